// Drawing for the browser build: takes the atlas the program painted (the same pixels as the
// desktop window's) as one texture, then draws the program's batch of quads each frame, with
// WebGL2 when the browser has it and Canvas 2D otherwise. The batch is twelve floats a quad:
// x, y, w, h (canvas pixels, top-left origin), u0, v0, u1, v1 (atlas), r, g, b, a. Keep it in
// step with WebRenderer.h.
Module['brickstormGfx'] = (function() {
  var FLOATS_PER_QUAD = 12, FLOATS_PER_VERTEX = 8;
  var kind = 0, gl = null, ctx2d = null, atlas = null, atlasWidth = 1, atlasHeight = 1;
  var glState = null, tinted = new Map();

  // Plain triangles rather than instancing: software WebGL (SwiftShader, what a phone
  // without a usable GPU driver and a headless browser get) pays dearly per instance but
  // little per vertex.
  var VERTEX = [
    '#version 300 es',
    'layout(location = 0) in vec2 position;',
    'layout(location = 1) in vec2 texCoord;',
    'layout(location = 2) in vec4 color;',
    'uniform vec2 screen;',
    'out vec2 uv;',
    'out vec4 tint;',
    'void main() {',
    '  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);',
    '  uv = texCoord;',
    '  tint = color;',
    '}'].join('\n');
  var FRAGMENT = [
    '#version 300 es',
    'precision mediump float;',
    'uniform sampler2D atlas;',
    'in vec2 uv;',
    'in vec4 tint;',
    'out vec4 outColor;',
    'void main() { outColor = texture(atlas, uv) * tint; }'].join('\n');

  function compile(type, source) {
    var s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  }

  function initGl(pixels, width, height) {
    var program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, VERTEX));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, FRAGMENT));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    var vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    var vertices = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, vertices);
    var stride = FLOATS_PER_VERTEX * 4;
    gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, stride, 0);
    gl.enableVertexAttribArray(1); gl.vertexAttribPointer(1, 2, gl.FLOAT, false, stride, 8);
    gl.enableVertexAttribArray(2); gl.vertexAttribPointer(2, 4, gl.FLOAT, false, stride, 16);
    var indices = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, indices);
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    // Sampled as the window samples it: linear, no mipmaps, so both show the same pixels.
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.useProgram(program);
    gl.uniform1i(gl.getUniformLocation(program, 'atlas'), 0);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    glState = { vertices: vertices, indices: indices, capacity: 0, data: null,
                screen: gl.getUniformLocation(program, 'screen') };
  }

  function growGl(count) {
    var capacity = Math.max(1024, glState.capacity);
    while (capacity < count) capacity *= 2;
    var index = new Uint32Array(capacity * 6);
    for (var q = 0; q < capacity; q++) {
      var v = q * 4, o = q * 6;
      index[o] = v; index[o + 1] = v + 1; index[o + 2] = v + 2;
      index[o + 3] = v + 2; index[o + 4] = v + 1; index[o + 5] = v + 3;
    }
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, index, gl.STATIC_DRAW);
    gl.bufferData(gl.ARRAY_BUFFER, capacity * 4 * FLOATS_PER_VERTEX * 4, gl.DYNAMIC_DRAW);
    glState.data = new Float32Array(capacity * 4 * FLOATS_PER_VERTEX);
    glState.capacity = capacity;
  }

  function drawGl(heap, offset, count, width, height, r, g, b) {
    gl.viewport(0, 0, width, height);
    gl.clearColor(r, g, b, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (count === 0) return;
    if (count > glState.capacity) growGl(count);
    var d = glState.data;
    for (var i = 0; i < count; i++) {
      var o = offset + i * FLOATS_PER_QUAD, v = i * 4 * FLOATS_PER_VERTEX;
      var x0 = heap[o], y0 = heap[o + 1], x1 = x0 + heap[o + 2], y1 = y0 + heap[o + 3];
      var u0 = heap[o + 4], v0 = heap[o + 5], u1 = heap[o + 6], v1 = heap[o + 7];
      var cr = heap[o + 8], cg = heap[o + 9], cb = heap[o + 10], ca = heap[o + 11];
      d[v] = x0; d[v + 1] = y0; d[v + 2] = u0; d[v + 3] = v0; d[v + 4] = cr; d[v + 5] = cg; d[v + 6] = cb; d[v + 7] = ca;
      d[v + 8] = x1; d[v + 9] = y0; d[v + 10] = u1; d[v + 11] = v0; d[v + 12] = cr; d[v + 13] = cg; d[v + 14] = cb; d[v + 15] = ca;
      d[v + 16] = x0; d[v + 17] = y1; d[v + 18] = u0; d[v + 19] = v1; d[v + 20] = cr; d[v + 21] = cg; d[v + 22] = cb; d[v + 23] = ca;
      d[v + 24] = x1; d[v + 25] = y1; d[v + 26] = u1; d[v + 27] = v1; d[v + 28] = cr; d[v + 29] = cg; d[v + 30] = cb; d[v + 31] = ca;
    }
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, d, 0, count * 4 * FLOATS_PER_VERTEX);
    gl.uniform2f(glState.screen, width, height);
    gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, 0);
  }

  // Canvas 2D can't tint an image, so each piece of the atlas and colour pair is made once
  // and kept.
  function tintedPiece(sx, sy, sw, sh, r, g, b) {
    var key = [sx, sy, sw, sh, r, g, b].join(',');
    var found = tinted.get(key);
    if (found) return found;
    var c = document.createElement('canvas');
    c.width = sw; c.height = sh;
    var x = c.getContext('2d');
    x.drawImage(atlas, sx, sy, sw, sh, 0, 0, sw, sh);
    x.globalCompositeOperation = 'multiply';
    x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    x.fillRect(0, 0, sw, sh);
    x.globalCompositeOperation = 'destination-in';
    x.drawImage(atlas, sx, sy, sw, sh, 0, 0, sw, sh);
    tinted.set(key, c);
    return c;
  }

  function draw2d(heap, offset, count, width, height, r, g, b) {
    var c = ctx2d;
    c.globalAlpha = 1;
    c.fillStyle = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    c.fillRect(0, 0, width, height);
    for (var i = 0; i < count; i++) {
      var o = offset + i * FLOATS_PER_QUAD;
      var sx = Math.round(heap[o + 4] * atlasWidth), sy = Math.round(heap[o + 5] * atlasHeight);
      var sw = Math.max(1, Math.round(heap[o + 6] * atlasWidth) - sx), sh = Math.max(1, Math.round(heap[o + 7] * atlasHeight) - sy);
      var cr = Math.round(heap[o + 8] * 255), cg = Math.round(heap[o + 9] * 255), cb = Math.round(heap[o + 10] * 255);
      c.globalAlpha = heap[o + 11];
      var image = cr === 255 && cg === 255 && cb === 255 ? null : tintedPiece(sx, sy, sw, sh, cr, cg, cb);
      if (image) c.drawImage(image, heap[o], heap[o + 1], heap[o + 2], heap[o + 3]);
      else c.drawImage(atlas, sx, sy, sw, sh, heap[o], heap[o + 1], heap[o + 2], heap[o + 3]);
    }
    c.globalAlpha = 1;
  }

  return {
    // pixels: the atlas, RGBA rows from the top; returns 2 for WebGL2, 1 for Canvas 2D, 0 for neither.
    init: function(canvas, pixels, width, height) {
      atlasWidth = width; atlasHeight = height;
      var wantsCanvas2d = /[?&]renderer=2d/.test(location.search);
      gl = wantsCanvas2d ? null : canvas.getContext('webgl2', { alpha: false, antialias: false, preserveDrawingBuffer: true });
      if (gl) {
        try { initGl(pixels, width, height); kind = 2; } catch (e) { console.error('WebGL2 setup failed: ' + e); gl = null; }
      }
      if (!gl) {
        ctx2d = canvas.getContext('2d', { alpha: false });
        if (ctx2d) {
          atlas = document.createElement('canvas');
          atlas.width = width; atlas.height = height;
          atlas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
        }
        kind = ctx2d ? 1 : 0;
      }
      return kind;
    },
    draw: function(heap, offset, count, width, height, r, g, b) {
      if (kind === 2) drawGl(heap, offset, count, width, height, r, g, b);
      else if (kind === 1) draw2d(heap, offset, count, width, height, r, g, b);
    },
    kind: function() { return kind === 2 ? 'webgl2' : kind === 1 ? 'canvas2d' : 'none'; }
  };
})();

// Drawing for the browser build: takes the atlas the program painted (the same pixels as the
// desktop window's) as one texture, then draws the program's quads each frame, with WebGL2
// when the browser has it and Canvas 2D otherwise. A vertex is sixteen bytes: x, y (float,
// canvas pixels, top-left origin), u, v (16-bit, the atlas from 0 to 65535), r, g, b, a (8-bit);
// a quad is four vertices, top-left, top-right, bottom-left, bottom-right. A quad whose colour
// is (255, 0, 0, 0) stands for an instance, its number in u (low 16 bits) and v
// (WorldLayers::instanceIn). An instance is twelve bytes: its centre x, y (float, canvas
// pixels, bottom-left origin) and its look (16-bit, 0 for nothing); a look is twenty: width,
// height (float, pixels), u0, v0, u1, v1 (16-bit), r, g, b, a (8-bit); the instance is drawn as
// the quad WorldLayers::instanceQuad makes. Each frame the program hands over one block of
// nineteen 32-bit integers (WebRenderer::m_Frame): the world's vertices (their address, their
// quads, 1 when all of them changed, the address and count of the runs of vertices that did,
// the address and count of the runs of quads to draw, back to front; a run is two integers,
// first and count), the user interface's vertices (address and quads), the screen's width and
// height, 1 when the user interface's vertices are the same as the last frame's (then they are
// not uploaded again while they are where they were), the world's instances (address, count,
// the first and count of those that changed; the count is a whole number of rows of 64) and
// their looks (address, count, and a count that changes with them). WebGL2 keeps the world's
// vertices and instances and takes only what changed; the world is moved by the camera's
// shake (offset), the user interface is not. Keep it in step with WebRenderer.h and
// WorldLayers.h.
Module['brickstormGfx'] = (function() {
  var BYTES_PER_VERTEX = 16, BYTES_PER_QUAD = 64, BYTES_PER_INSTANCE = 12, BYTES_PER_LOOK = 20, LOOKS = 64;
  var INSTANCES_A_ROW = 64;
  var kind = 0, gl = null, ctx2d = null, atlas = null, atlasWidth = 1, atlasHeight = 1;
  var glState = null, tinted = new Map(), background = { key: -1, style: '' };

  // The instances are a texture of 32-bit texels, three to an instance and 64 instances to a
  // row, which the vertex of a quad standing for one reads; its look's size, place and colour
  // are from a small table. So the balls are drawn in the same draws as the quads around
  // them. Instanced draws (a divisor on the attributes) would draw the same, but software
  // WebGL (SwiftShader, what a phone without a usable GPU driver and a headless browser get)
  // pays dearly for every instance: 1,800 balls drew at a third of the frame rate.
  var VERTEX = [
    '#version 300 es',
    'layout(location = 0) in vec2 position;',
    'layout(location = 1) in vec2 texCoord;',
    'layout(location = 2) in vec4 color;',
    'uniform highp usampler2D instances;',
    'uniform vec4 lookSize[' + LOOKS + '];',
    'uniform vec4 lookPlace[' + LOOKS + '];',
    'uniform vec4 lookTint[' + LOOKS + '];',
    'uniform vec2 screen;',
    'uniform vec2 offset;',
    'out vec2 uv;',
    'out vec4 tint;',
    'void main() {',
    '  vec2 p = position;',
    '  uv = texCoord;',
    '  tint = color;',
    '  if (color.a == 0.0 && color.r == 1.0) {',
    '    int instance = int(texCoord.x * 65535.0 + 0.5) + (int(texCoord.y * 65535.0 + 0.5) << 16);',
    '    ivec2 at = ivec2((instance % ' + INSTANCES_A_ROW + ') * 3, instance / ' + INSTANCES_A_ROW + ');',
    '    vec2 centre = vec2(uintBitsToFloat(texelFetch(instances, at, 0).r),',
    '                       uintBitsToFloat(texelFetch(instances, at + ivec2(1, 0), 0).r));',
    '    uint look = texelFetch(instances, at + ivec2(2, 0), 0).r & 65535u;',
    '    vec2 size = lookSize[look].xy;',
    '    vec4 place = lookPlace[look];',
    '    float left = centre.x - 0.5 * size.x;',
    '    float top = screen.y - (centre.y - 0.5 * size.y + size.y);',
    '    bool right = (gl_VertexID & 1) == 1;',  // the quad's corners in their order
    '    bool below = (gl_VertexID & 2) == 2;',
    '    p = vec2(right ? left + size.x : left, below ? top + size.y : top);',
    '    uv = vec2(right ? place.z : place.x, below ? place.w : place.y);',
    '    tint = lookTint[look];',
    '  }',
    '  p += offset;',
    '  gl_Position = vec4(p.x / screen.x * 2.0 - 1.0, 1.0 - p.y / screen.y * 2.0, 0.0, 1.0);',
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
    gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, BYTES_PER_VERTEX, 0);
    gl.enableVertexAttribArray(1); gl.vertexAttribPointer(1, 2, gl.UNSIGNED_SHORT, true, BYTES_PER_VERTEX, 8);
    gl.enableVertexAttribArray(2); gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, BYTES_PER_VERTEX, 12);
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
    gl.uniform1i(gl.getUniformLocation(program, 'instances'), 1);
    // The atlas stays on unit 0; the instances' texture is the one on the active unit, 1.
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    glState = { capacity: 0, screen: gl.getUniformLocation(program, 'screen'),
                offset: gl.getUniformLocation(program, 'offset'), width: 0, height: 0, ox: 0, oy: 0,
                r: -1, g: -1, b: -1, uiAt: -1, rows: 0, lookChanges: -1,
                lookSize: gl.getUniformLocation(program, 'lookSize'),
                lookPlace: gl.getUniformLocation(program, 'lookPlace'),
                lookTint: gl.getUniformLocation(program, 'lookTint'),
                sizes: new Float32Array(LOOKS * 4), places: new Float32Array(LOOKS * 4), tints: new Float32Array(LOOKS * 4) };
  }

  // A larger buffer starts empty: the caller uploads the whole world again.
  function growGl(quads) {
    var capacity = Math.max(1024, glState.capacity);
    while (capacity < quads) capacity *= 2;
    var index = new Uint32Array(capacity * 6);
    for (var q = 0; q < capacity; q++) {
      var v = q * 4, o = q * 6;
      index[o] = v; index[o + 1] = v + 1; index[o + 2] = v + 2;
      index[o + 3] = v + 2; index[o + 4] = v + 1; index[o + 5] = v + 3;
    }
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, index, gl.STATIC_DRAW);
    gl.bufferData(gl.ARRAY_BUFFER, capacity * BYTES_PER_QUAD, gl.DYNAMIC_DRAW);
    glState.capacity = capacity;
  }

  function drawQuadsGl(first, count) {
    if (count > 0) gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, first * 6 * 4);
  }

  function setOffset(ox, oy) {
    if (ox === glState.ox && oy === glState.oy) return;
    gl.uniform2f(glState.offset, ox, oy);
    glState.ox = ox; glState.oy = oy;
  }

  // The looks as the vertex reads them, when they changed.
  function setLooks(u8, u16, f32, looks, count, changes) {
    var st = glState;
    if (changes === st.lookChanges) return;
    st.lookChanges = changes;
    for (var l = 0; l < count; l++) {
      var a = looks + l * BYTES_PER_LOOK, h = a >> 1, o = l * 4;
      st.sizes[o] = f32[a >> 2]; st.sizes[o + 1] = f32[(a >> 2) + 1];
      st.places[o] = u16[h + 4] / 65535; st.places[o + 1] = u16[h + 5] / 65535;
      st.places[o + 2] = u16[h + 6] / 65535; st.places[o + 3] = u16[h + 7] / 65535;
      st.tints[o] = u8[a + 16] / 255; st.tints[o + 1] = u8[a + 17] / 255; st.tints[o + 2] = u8[a + 18] / 255;
      st.tints[o + 3] = u8[a + 19] / 255;
    }
    if (count === 0) return;
    gl.uniform4fv(st.lookSize, st.sizes, 0, count * 4);
    gl.uniform4fv(st.lookPlace, st.places, 0, count * 4);
    gl.uniform4fv(st.lookTint, st.tints, 0, count * 4);
  }

  // The rows of instances that changed go up in one call, straight from the program's memory;
  // a larger texture takes all of them.
  function uploadInstances(u32, instances, count, first, changed) {
    var st = glState, rows = count / INSTANCES_A_ROW, rowBytes = INSTANCES_A_ROW * BYTES_PER_INSTANCE;
    if (rows > st.rows) {
      st.rows = Math.max(32, rows);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.R32UI, 3 * INSTANCES_A_ROW, st.rows, 0, gl.RED_INTEGER, gl.UNSIGNED_INT, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      first = 0; changed = count;
    }
    if (changed <= 0) return;
    var row = Math.floor(first / INSTANCES_A_ROW), end = Math.ceil((first + changed) / INSTANCES_A_ROW);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, row, 3 * INSTANCES_A_ROW, end - row, gl.RED_INTEGER, gl.UNSIGNED_INT,
                     u32, (instances + row * rowBytes) >> 2);
  }

  function drawGl(u8, u16, i32, u32, f32, f, ox, oy, r, g, b) {
    var world = i32[f], worldQuads = i32[f + 1], whole = i32[f + 2], runs = i32[f + 3] >> 2, runCount = i32[f + 4];
    var draws = i32[f + 5] >> 2, drawCount = i32[f + 6];
    var ui = i32[f + 7], uiQuads = i32[f + 8], width = i32[f + 9], height = i32[f + 10], uiKept = i32[f + 11];
    // Every call into WebGL costs the page more than its few bytes: what did not change since
    // the last frame (the screen, the background, the shake, the looks) is not said again.
    var st = glState;
    if (width !== st.width || height !== st.height) {
      gl.viewport(0, 0, width, height);
      gl.uniform2f(st.screen, width, height);
      st.width = width; st.height = height;
    }
    if (r !== st.r || g !== st.g || b !== st.b) { gl.clearColor(r, g, b, 1); st.r = r; st.g = g; st.b = b; }
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (worldQuads + uiQuads > glState.capacity) { growGl(worldQuads + uiQuads); whole = 1; uiKept = 0; }
    if (whole) {
      if (worldQuads > 0) gl.bufferSubData(gl.ARRAY_BUFFER, 0, u8, world, worldQuads * BYTES_PER_QUAD);
    } else {
      for (var i = 0; i < runCount; i++) {
        var start = i32[runs + 2 * i] * BYTES_PER_VERTEX, bytes = i32[runs + 2 * i + 1] * BYTES_PER_VERTEX;
        gl.bufferSubData(gl.ARRAY_BUFFER, start, u8, world + start, bytes);
      }
    }
    // Kept only where the world ended last frame too: the interface is uploaded right after it.
    if (uiQuads > 0 && !(uiKept && st.uiAt === worldQuads)) {
      gl.bufferSubData(gl.ARRAY_BUFFER, worldQuads * BYTES_PER_QUAD, u8, ui, uiQuads * BYTES_PER_QUAD);
    }
    st.uiAt = worldQuads;
    uploadInstances(u32, i32[f + 12], i32[f + 13], i32[f + 14], i32[f + 15]);
    setLooks(u8, u16, f32, i32[f + 16], i32[f + 17], i32[f + 18]);
    setOffset(ox, oy);
    for (var d = 0; d < drawCount; d++) drawQuadsGl(i32[draws + 2 * d], i32[draws + 2 * d + 1]);
    setOffset(0, 0);
    drawQuadsGl(worldQuads, uiQuads);
  }

  // Canvas 2D can't tint an image, so each piece of the atlas and colour pair is made once
  // and kept, looked up by numbers (a piece's place and size, then its colour).
  function tintedPiece(sx, sy, sw, sh, r, g, b) {
    var piece = ((sx * 4096 + sy) * 2048 + sw) * 8192 + sh, colour = (r * 256 + g) * 256 + b;
    var colours = tinted.get(piece);
    if (!colours) { colours = new Map(); tinted.set(piece, colours); }
    var found = colours.get(colour);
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
    colours.set(colour, c);
    return c;
  }

  // One piece of the atlas (its place u0 to v1, 0 to 65535) tinted into a rectangle.
  function drawPiece2d(x0, y0, x1, y1, u0, v0, u1, v1, cr, cg, cb, alpha) {
    if (x1 <= x0 || y1 <= y0) return;
    var sx = Math.round(u0 / 65535 * atlasWidth), sy = Math.round(v0 / 65535 * atlasHeight);
    var sw = Math.max(1, Math.round(u1 / 65535 * atlasWidth) - sx);
    var sh = Math.max(1, Math.round(v1 / 65535 * atlasHeight) - sy);
    var c = ctx2d;
    c.globalAlpha = alpha / 255;
    if (cr === 255 && cg === 255 && cb === 255) c.drawImage(atlas, sx, sy, sw, sh, x0, y0, x1 - x0, y1 - y0);
    else c.drawImage(tintedPiece(sx, sy, sw, sh, cr, cg, cb), x0, y0, x1 - x0, y1 - y0);
  }

  // One quad at byte address `a`. Pieces of the user interface are put on whole pixels (snap):
  // the nine slices of a frame share their edges, and Canvas 2D smooths a fractional edge
  // into a half-covered row of pixels on each side, which showed as a faint line across every
  // button where two slices met. Snapped, the edges of neighbours fall on the same pixel
  // boundary and meet exactly, at any pixel ratio.
  function drawQuad2d(u8, u16, f32, a, ox, oy, snap) {
    var alpha = u8[a + 15];
    if (alpha === 0) return;
    var x0 = f32[a >> 2] + ox, y0 = f32[(a >> 2) + 1] + oy;
    var x1 = f32[(a + 48) >> 2] + ox, y1 = f32[(a + 52) >> 2] + oy;
    if (snap) { x0 = Math.round(x0); y0 = Math.round(y0); x1 = Math.round(x1); y1 = Math.round(y1); }
    drawPiece2d(x0, y0, x1, y1, u16[(a + 8) >> 1], u16[(a + 10) >> 1], u16[(a + 56) >> 1], u16[(a + 58) >> 1],
                u8[a + 12], u8[a + 13], u8[a + 14], alpha);
  }

  // The instance at byte address `a`, its look in the table at `looks`: the quad the program
  // makes of it, in its single-precision sums (Math.fround), so both draw the same pixels.
  function drawInstance2d(u8, u16, f32, a, looks, height, ox, oy) {
    var look = u16[(a + 8) >> 1];
    if (look === 0) return;
    var l = looks + look * BYTES_PER_LOOK, alpha = u8[l + 19];
    if (alpha === 0) return;
    var fr = Math.fround, w = f32[l >> 2], h = f32[(l >> 2) + 1];
    var left = fr(f32[a >> 2] - fr(0.5 * w)), top = fr(height - fr(fr(f32[(a >> 2) + 1] - fr(0.5 * h)) + h));
    drawPiece2d(left + ox, top + oy, fr(left + w) + ox, fr(top + h) + oy, u16[(l + 8) >> 1], u16[(l + 10) >> 1],
                u16[(l + 12) >> 1], u16[(l + 14) >> 1], u8[l + 16], u8[l + 17], u8[l + 18], alpha);
  }

  function draw2d(u8, u16, i32, f32, f, ox, oy, r, g, b) {
    var world = i32[f], draws = i32[f + 5] >> 2, drawCount = i32[f + 6], ui = i32[f + 7], uiQuads = i32[f + 8];
    var width = i32[f + 9], height = i32[f + 10], instances = i32[f + 12], looks = i32[f + 16];
    var c = ctx2d;
    c.globalAlpha = 1;
    var key = (Math.round(r * 255) * 256 + Math.round(g * 255)) * 256 + Math.round(b * 255);
    if (key !== background.key) {
      background = { key: key, style: 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')' };
    }
    c.fillStyle = background.style;
    c.fillRect(0, 0, width, height);
    for (var d = 0; d < drawCount; d++) {
      var first = i32[draws + 2 * d], end = first + i32[draws + 2 * d + 1];
      for (var q = first; q < end; q++) {
        var a = world + q * BYTES_PER_QUAD;
        // A quad standing for an instance (see the top).
        if (u8[a + 15] === 0 && u8[a + 12] === 255) {
          var n = u16[(a + 8) >> 1] + u16[(a + 10) >> 1] * 65536;
          drawInstance2d(u8, u16, f32, instances + n * BYTES_PER_INSTANCE, looks, height, ox, oy);
        } else {
          drawQuad2d(u8, u16, f32, a, ox, oy, false);
        }
      }
    }
    for (var u = 0; u < uiQuads; u++) drawQuad2d(u8, u16, f32, ui + u * BYTES_PER_QUAD, 0, 0, true);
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
    // frame: the address of the program's block of nineteen integers (see the top).
    draw: function(u8, u16, i32, u32, f32, frame, ox, oy, r, g, b) {
      if (kind === 2) drawGl(u8, u16, i32, u32, f32, frame >> 2, ox, oy, r, g, b);
      else if (kind === 1) draw2d(u8, u16, i32, f32, frame >> 2, ox, oy, r, g, b);
    },
    kind: function() { return kind === 2 ? 'webgl2' : kind === 1 ? 'canvas2d' : 'none'; }
  };
})();

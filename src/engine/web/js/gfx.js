// Drawing for the browser build: paints the atlas of procedural pictures once, then draws the
// engine's batch of quads each frame, with WebGL2 when the browser has it and Canvas 2D
// otherwise. The batch is nine floats a quad: x, y, w, h (canvas pixels, top-left origin),
// atlas cell, r, g, b, a. Keep the cell layout in step with WebRenderer.h.
Module['brickstormGfx'] = (function() {
  var CELL = 128, COLUMNS = 16, SIZE = CELL * COLUMNS;
  var FIRST_GLYPH = 64, GLYPH_FONT = 96, GLYPH_PAD = 16;
  var FONT = 'bold ' + GLYPH_FONT + 'px system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';
  var atlas = null, kind = 0, gl = null, ctx2d = null, canvasEl = null;
  var glState = null, tinted = new Map();

  function roundRect(c, x, y, w, h, r) {
    c.beginPath();
    c.moveTo(x + r, y);
    c.arcTo(x + w, y, x + w, y + h, r);
    c.arcTo(x + w, y + h, x, y + h, r);
    c.arcTo(x, y + h, x, y, r);
    c.arcTo(x, y, x + w, y, r);
    c.closePath();
  }

  function label(c, text, size, color) {
    c.fillStyle = color;
    c.font = 'bold ' + size + 'px sans-serif';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    c.fillText(text, CELL / 2, CELL / 2 + 2);
  }

  function item(c, color, symbol) {
    var g = c.createLinearGradient(0, 30, 0, 98);
    g.addColorStop(0, '#ffffff');
    g.addColorStop(0.25, color);
    g.addColorStop(1, color);
    roundRect(c, 6, 30, 116, 68, 34);
    c.fillStyle = g;
    c.fill();
    c.lineWidth = 5;
    c.strokeStyle = 'rgba(0,0,0,0.45)';
    c.stroke();
    symbol(c);
  }

  function speaker(c) {
    c.fillStyle = '#ffffff';
    c.beginPath();
    c.moveTo(18, 50); c.lineTo(42, 50); c.lineTo(70, 24); c.lineTo(70, 104); c.lineTo(42, 78); c.lineTo(18, 78);
    c.closePath();
    c.fill();
  }

  // Pictures are light so the engine's colour tints them; the items and result pictures
  // carry their own colours and are drawn with a white tint.
  var PAINTERS = {
    block: function(c) {
      c.fillStyle = '#ffffff'; c.fillRect(0, 0, CELL, CELL);
      c.fillStyle = 'rgba(0,0,0,0.35)'; c.fillRect(0, CELL - 14, CELL, 14); c.fillRect(CELL - 14, 0, 14, CELL);
      c.fillStyle = '#d8d8d8'; c.fillRect(14, 14, CELL - 28, CELL - 28);
      c.fillStyle = 'rgba(0,0,0,0.55)';
      c.fillRect(0, 0, CELL, 4); c.fillRect(0, 0, 4, CELL); c.fillRect(0, CELL - 4, CELL, 4); c.fillRect(CELL - 4, 0, 4, CELL);
    },
    // A white face in a dark rim, so a ball reads over any block colour.
    ball: function(c) {
      c.fillStyle = '#1a1a24'; c.beginPath(); c.arc(64, 64, 61, 0, Math.PI * 2); c.fill();
      var g = c.createRadialGradient(50, 46, 6, 64, 64, 50);
      g.addColorStop(0, '#ffffff'); g.addColorStop(0.75, '#f2f2f2'); g.addColorStop(1, '#d4d4d4');
      c.fillStyle = g; c.beginPath(); c.arc(64, 64, 48, 0, Math.PI * 2); c.fill();
    },
    racket: function(c) {
      var g = c.createLinearGradient(0, 0, 0, CELL);
      g.addColorStop(0, '#ffffff'); g.addColorStop(0.5, '#c8d4e8'); g.addColorStop(1, '#7f8ca8');
      roundRect(c, 0, 8, CELL, CELL - 16, 40); c.fillStyle = g; c.fill();
    },
    missile: function(c) {
      c.fillStyle = '#ffffff';
      c.beginPath(); c.moveTo(64, 2); c.lineTo(100, 44); c.lineTo(100, 126); c.lineTo(28, 126); c.lineTo(28, 44); c.closePath(); c.fill();
      c.fillStyle = '#b0b0b0'; c.fillRect(28, 96, 72, 30);
    },
    back_plate: function(c) {
      var g = c.createLinearGradient(0, 0, 0, CELL);
      g.addColorStop(0, '#ffffff'); g.addColorStop(1, '#c0c0c0');
      c.fillStyle = g; c.fillRect(0, 0, CELL, CELL);
    },
    item_speed: function(c) { item(c, '#e05020', function(c) { label(c, '>>', 44, '#ffffff'); }); },
    item_multiball: function(c) {
      item(c, '#2f6fe0', function(c) {
        c.fillStyle = '#ffffff';
        [40, 64, 88].forEach(function(x) { c.beginPath(); c.arc(x, 64, 11, 0, Math.PI * 2); c.fill(); });
      });
    },
    item_wide: function(c) { item(c, '#2aa84a', function(c) { label(c, '<->', 40, '#ffffff'); }); },
    item_missile: function(c) {
      item(c, '#8a3fd0', function(c) {
        c.fillStyle = '#ffffff';
        [48, 80].forEach(function(x) { c.beginPath(); c.moveTo(x, 40); c.lineTo(x + 10, 60); c.lineTo(x + 10, 88); c.lineTo(x - 10, 88); c.lineTo(x - 10, 60); c.closePath(); c.fill(); });
      });
    },
    item_life: function(c) {
      item(c, '#e0407a', function(c) {
        c.fillStyle = '#ffffff';
        c.beginPath(); c.moveTo(64, 88);
        c.bezierCurveTo(20, 60, 40, 30, 64, 50); c.bezierCurveTo(88, 30, 108, 60, 64, 88); c.fill();
      });
    },
    item_split: function(c) { item(c, '#10a8b8', function(c) { label(c, 'Y', 48, '#ffffff'); }); },
    item_gothrough: function(c) { item(c, '#d8a800', function(c) { label(c, '->|', 40, '#ffffff'); }); },
    item_magnet: function(c) {
      item(c, '#707a88', function(c) {
        c.lineWidth = 14; c.strokeStyle = '#ff4040';
        c.beginPath(); c.arc(64, 58, 20, Math.PI, 0, true); c.stroke();
        c.fillStyle = '#ffffff'; c.fillRect(37, 50, 14, 12); c.fillRect(77, 50, 14, 12);
      });
    },
    // A plain face for texts to sit on; tinted, its colour is exactly the tint.
    plate: function(c) { roundRect(c, 0, 0, CELL, CELL, 30); c.fillStyle = '#ffffff'; c.fill(); },
    // The ring around the chosen one of a group of buttons.
    highlight: function(c) {
      roundRect(c, 6, 6, CELL - 12, CELL - 12, 34); c.lineWidth = 12; c.strokeStyle = '#ffffff'; c.stroke();
    },
    bar: function(c) { roundRect(c, 0, 48, CELL, 32, 16); c.fillStyle = '#ffffff'; c.fill(); },
    // Effects: white so the tint is the colour.
    fragment: function(c) {
      roundRect(c, 6, 6, CELL - 12, CELL - 12, 22); c.fillStyle = '#b4b4b4'; c.fill();
      roundRect(c, 6, 6, CELL - 28, CELL - 28, 22); c.fillStyle = '#ffffff'; c.fill();
    },
    spark: function(c) {
      var g = c.createRadialGradient(64, 64, 0, 64, 64, 64);
      g.addColorStop(0, 'rgba(255,255,255,0.6)'); g.addColorStop(1, 'rgba(255,255,255,0)');
      c.fillStyle = g; c.fillRect(0, 0, CELL, CELL);
      c.fillStyle = '#ffffff';
      roundRect(c, 58, 6, 12, 116, 6); c.fill(); roundRect(c, 6, 58, 116, 12, 6); c.fill();
      c.beginPath(); c.arc(64, 64, 17, 0, Math.PI * 2); c.fill();
    },
    glow: function(c) {
      var g = c.createRadialGradient(64, 64, 4, 64, 64, 64);
      g.addColorStop(0, 'rgba(255,255,255,1)'); g.addColorStop(1, 'rgba(255,255,255,0)');
      c.fillStyle = g; c.fillRect(0, 0, CELL, CELL);
    },
    ring: function(c) { c.lineWidth = 10; c.strokeStyle = '#ffffff'; c.beginPath(); c.arc(64, 64, 54, 0, Math.PI * 2); c.stroke(); },
    flash: function(c) {
      c.filter = 'blur(8px)'; roundRect(c, 16, 16, 96, 96, 16); c.fillStyle = '#ffffff'; c.fill(); c.filter = 'none';
    },
    // Clear in the middle, full at the edges: stretched over the screen and tinted.
    vignette: function(c) {
      for (var i = 0; i < 24; i++) {
        c.strokeStyle = 'rgba(255,255,255,' + (0.09 * (1 - i / 24)) + ')';
        c.lineWidth = 2; c.strokeRect(1 + i, 1 + i, CELL - 2 - 2 * i, CELL - 2 - 2 * i);
      }
    },
    arrow: function(c) {
      c.fillStyle = '#ffffff';
      c.beginPath(); c.moveTo(28, 14); c.lineTo(108, 64); c.lineTo(28, 114); c.lineTo(44, 64); c.closePath(); c.fill();
    },
    cursor: function(c) {
      c.fillStyle = '#ffffff';
      c.beginPath(); c.moveTo(20, 30); c.lineTo(108, 30); c.lineTo(64, 104); c.closePath(); c.fill();
    },
    lock: function(c) {
      c.lineWidth = 14; c.strokeStyle = '#ffffff';
      c.beginPath(); c.arc(64, 54, 24, Math.PI, 0); c.lineTo(88, 64); c.moveTo(40, 64); c.lineTo(40, 54); c.stroke();
      roundRect(c, 26, 62, 76, 56, 10); c.fillStyle = '#ffffff'; c.fill();
      c.fillStyle = '#606060'; c.beginPath(); c.arc(64, 86, 8, 0, Math.PI * 2); c.fill(); c.fillRect(60, 88, 8, 16);
    },
    button: function(c) {
      var g = c.createLinearGradient(0, 0, 0, CELL);
      g.addColorStop(0, '#ffffff'); g.addColorStop(1, '#c4c4c4');
      roundRect(c, 3, 3, CELL - 6, CELL - 6, 22); c.fillStyle = g; c.fill();
      c.lineWidth = 6; c.strokeStyle = 'rgba(0,0,0,0.5)'; c.stroke();
    },
    panel: function(c) {
      roundRect(c, 2, 2, CELL - 4, CELL - 4, 20); c.fillStyle = 'rgba(255,255,255,0.88)'; c.fill();
      c.lineWidth = 4; c.strokeStyle = '#ffffff'; c.stroke();
    },
    sound_on: function(c) {
      speaker(c);
      c.lineWidth = 8; c.strokeStyle = '#ffffff';
      c.beginPath(); c.arc(72, 64, 22, -0.9, 0.9); c.stroke();
      c.beginPath(); c.arc(72, 64, 40, -0.9, 0.9); c.stroke();
    },
    // A plain round spot, for the corners of rounded rectangles and round buttons.
    disc: function(c) {
      c.fillStyle = '#ffffff'; c.beginPath(); c.arc(64, 64, 63, 0, Math.PI * 2); c.fill();
    },
    sound_off: function(c) {
      speaker(c);
      c.lineWidth = 10; c.strokeStyle = '#ffffff';
      c.beginPath(); c.moveTo(84, 44); c.lineTo(116, 84); c.moveTo(116, 44); c.lineTo(84, 84); c.stroke();
    }
  };

  // The title in the field's own blocks, BRICK over STORM, five by seven blocks a letter,
  // the rows in the colours of a stage's bands, as the window paints it; in the atlas's last
  // two rows (see WebRenderer::LOGO_CELL), 14 pixels a block.
  var LOGO_LETTERS = {
    B: '####.#...##...#####.#...##...#####.', R: '####.#...##...#####.#.#..#..#.#...#',
    I: '#####..#....#....#....#....#..#####', C: '.#####....#....#....#....#.....####',
    K: '#...##..#.#.#..##...#.#..#..#.#...#', S: '.#####....#.....###.....#....#####.',
    T: '#####..#....#....#....#....#....#..', O: '.###.#...##...##...##...##...#.###.',
    M: '#...###.###.#.##.#.##...##...##...#'
  };
  var LOGO_ROWS = ['#ff2929', '#ff941a', '#ffe626', '#4df24d', '#33e6f2', '#738cff', '#d959ff'];
  var LOGO_BLOCK = 14, LOGO_WIDTH = 31 * LOGO_BLOCK, LOGO_HEIGHT = 17 * LOGO_BLOCK;
  function paintLogo(c, x0, y0) {
    var lines = ['BRICK', 'STORM'], b = LOGO_BLOCK;
    // A dark rim around every letter first, then the blocks, touching as in the field.
    for (var pass = 0; pass < 2; pass++) {
      for (var n = 0; n < 2; n++) {
        for (var l = 0; l < 5; l++) {
          var shape = LOGO_LETTERS[lines[n][l]];
          for (var row = 0; row < 7; row++) {
            for (var col = 0; col < 5; col++) {
              if (shape[row * 5 + col] !== '#') continue;
              var x = x0 + (1 + l * 6 + col) * b, y = y0 + (1 + n * 8 + row) * b;
              if (pass === 0) { c.fillStyle = '#1a1a24'; roundRect(c, x - 3, y - 3, b + 6, b + 7, 4); c.fill(); continue; }
              c.fillStyle = LOGO_ROWS[row]; c.fillRect(x, y, b, b);
              c.fillStyle = 'rgba(0,0,0,0.3)'; c.fillRect(x, y + b - 2, b, 2); c.fillRect(x + b - 2, y, 2, b);
              c.fillStyle = 'rgba(255,255,255,0.25)'; c.fillRect(x, y, b, 2); c.fillRect(x, y, 2, b);
            }
          }
        }
      }
    }
  }
  var LOGO_CELL = 224;

  // Texture rectangle of a cell, as fractions of the atlas; the logo spans its row.
  function cellRect(cell) {
    if (cell === LOGO_CELL) {
      var top = (COLUMNS - 2) / COLUMNS;
      return [0, top, LOGO_WIDTH / SIZE, top + LOGO_HEIGHT / SIZE];
    }
    var u0 = ((cell % COLUMNS) + INSET) / COLUMNS, v0 = (Math.floor(cell / COLUMNS) + INSET) / COLUMNS;
    return [u0, v0, u0 + (1 - 2 * INSET) / COLUMNS, v0 + (1 - 2 * INSET) / COLUMNS];
  }

  function paintAtlas(names) {
    var canvas = document.createElement('canvas');
    canvas.width = SIZE; canvas.height = SIZE;
    var c = canvas.getContext('2d');
    c.fillStyle = '#ffffff';
    c.fillRect(0, 0, CELL, CELL);  // cell 0: plain white, for tinted rectangles
    names.forEach(function(name, i) {
      var painter = PAINTERS[name];
      if (!painter) return;
      var cell = i + 1;
      c.save();
      c.translate((cell % COLUMNS) * CELL, Math.floor(cell / COLUMNS) * CELL);
      c.beginPath(); c.rect(0, 0, CELL, CELL); c.clip();
      painter(c);
      c.restore();
    });
    paintLogo(c, 0, CELL * (COLUMNS - 2));
    var advances = [];
    c.font = FONT;
    c.textAlign = 'left';
    c.textBaseline = 'middle';
    c.fillStyle = '#ffffff';
    // A dark rim that no tint lightens keeps white labels readable on the light buttons.
    c.strokeStyle = 'rgba(20,24,40,0.85)';
    c.lineWidth = 10;
    c.lineJoin = 'round';
    for (var g = 0; g < 96; g++) {
      var ch = g < 95 ? String.fromCharCode(32 + g) : '\u00b7', cell = FIRST_GLYPH + g;
      var gx = (cell % COLUMNS) * CELL + GLYPH_PAD, gy = Math.floor(cell / COLUMNS) * CELL + CELL / 2;
      advances.push(c.measureText(ch).width / GLYPH_FONT);
      c.strokeText(ch, gx, gy);
      c.fillText(ch, gx, gy);
    }
    return { canvas: canvas, advances: advances };
  }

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
  var FLOATS_PER_VERTEX = 8;

  function compile(type, source) {
    var s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  }

  function initGl(image) {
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
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
    // Balls are a few pixels across on a phone: mipmaps keep them round, a capped chain keeps
    // neighbouring cells from bleeding in.
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAX_LEVEL, 4);
    gl.generateMipmap(gl.TEXTURE_2D);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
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

  var INSET = 0.012;  // of a cell: keeps linear filtering inside the picture's own cell

  function drawGl(heap, offset, count, width, height) {
    gl.viewport(0, 0, width, height);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (count === 0) return;
    if (count > glState.capacity) growGl(count);
    var d = glState.data;
    for (var i = 0; i < count; i++) {
      var o = offset + i * 9, v = i * 4 * FLOATS_PER_VERTEX;
      var x0 = heap[o], y0 = heap[o + 1], x1 = x0 + heap[o + 2], y1 = y0 + heap[o + 3], cell = heap[o + 4];
      var t = cellRect(cell), u0 = t[0], v0 = t[1], u1 = t[2], v1 = t[3];
      var r = heap[o + 5], g = heap[o + 6], b = heap[o + 7], a = heap[o + 8];
      d[v] = x0; d[v + 1] = y0; d[v + 2] = u0; d[v + 3] = v0; d[v + 4] = r; d[v + 5] = g; d[v + 6] = b; d[v + 7] = a;
      d[v + 8] = x1; d[v + 9] = y0; d[v + 10] = u1; d[v + 11] = v0; d[v + 12] = r; d[v + 13] = g; d[v + 14] = b; d[v + 15] = a;
      d[v + 16] = x0; d[v + 17] = y1; d[v + 18] = u0; d[v + 19] = v1; d[v + 20] = r; d[v + 21] = g; d[v + 22] = b; d[v + 23] = a;
      d[v + 24] = x1; d[v + 25] = y1; d[v + 26] = u1; d[v + 27] = v1; d[v + 28] = r; d[v + 29] = g; d[v + 30] = b; d[v + 31] = a;
    }
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, d, 0, count * 4 * FLOATS_PER_VERTEX);
    gl.uniform2f(glState.screen, width, height);
    gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, 0);
  }

  // Canvas 2D can't tint an image, so each picture and colour pair is made once and kept.
  function tintedCell(cell, r, g, b) {
    var key = cell * 16777216 + r * 65536 + g * 256 + b;
    var found = tinted.get(key);
    if (found) return found;
    var c = document.createElement('canvas');
    c.width = CELL; c.height = CELL;
    var x = c.getContext('2d');
    var sx = (cell % COLUMNS) * CELL, sy = Math.floor(cell / COLUMNS) * CELL;
    x.drawImage(atlas, sx, sy, CELL, CELL, 0, 0, CELL, CELL);
    x.globalCompositeOperation = 'multiply';
    x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    x.fillRect(0, 0, CELL, CELL);
    x.globalCompositeOperation = 'destination-in';
    x.drawImage(atlas, sx, sy, CELL, CELL, 0, 0, CELL, CELL);
    tinted.set(key, c);
    return c;
  }

  function drawCell2d(c, cell, x, y, w, h) {
    if (cell === LOGO_CELL) {
      c.drawImage(atlas, 0, SIZE - 2 * CELL, LOGO_WIDTH, LOGO_HEIGHT, x, y, w, h);
    } else {
      c.drawImage(atlas, (cell % COLUMNS) * CELL, Math.floor(cell / COLUMNS) * CELL, CELL, CELL, x, y, w, h);
    }
  }

  function draw2d(heap, offset, count, width, height) {
    var c = ctx2d;
    c.globalAlpha = 1;
    c.fillStyle = '#000000';
    c.fillRect(0, 0, width, height);
    for (var i = 0; i < count; i++) {
      var o = offset + i * 9;
      var x = heap[o], y = heap[o + 1], w = heap[o + 2], h = heap[o + 3], cell = heap[o + 4];
      var r = Math.round(heap[o + 5] * 255), g = Math.round(heap[o + 6] * 255), b = Math.round(heap[o + 7] * 255);
      c.globalAlpha = heap[o + 8];
      if (cell === 0) {
        c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        c.fillRect(x, y, w, h);
      } else if ((r === 255 && g === 255 && b === 255) || cell === LOGO_CELL) {
        drawCell2d(c, cell, x, y, w, h);
      } else {
        c.drawImage(tintedCell(cell, r, g, b), x, y, w, h);
      }
    }
    c.globalAlpha = 1;
  }

  return {
    init: function(canvas, names) {
      canvasEl = canvas;
      var painted = paintAtlas(names);
      atlas = painted.canvas;
      var wantsCanvas2d = /[?&]renderer=2d/.test(location.search);
      gl = wantsCanvas2d ? null : canvas.getContext('webgl2', { alpha: false, antialias: false, preserveDrawingBuffer: true });
      if (gl) {
        try { initGl(atlas); kind = 2; } catch (e) { console.error('WebGL2 setup failed: ' + e); gl = null; }
      }
      if (!gl) {
        ctx2d = canvas.getContext('2d', { alpha: false });
        kind = ctx2d ? 1 : 0;
      }
      return { kind: kind, advances: painted.advances };
    },
    draw: function(heap, offset, count, width, height) {
      if (kind === 2) drawGl(heap, offset, count, width, height);
      else if (kind === 1) draw2d(heap, offset, count, width, height);
    },
    kind: function() { return kind === 2 ? 'webgl2' : kind === 1 ? 'canvas2d' : 'none'; }
  };
})();

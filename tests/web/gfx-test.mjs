// The page's Canvas 2D drawing, run under node on a recording canvas: the nine slices of a
// frame must meet exactly, on whole pixels, at any pixel ratio. Canvas 2D smooths a
// fractional edge into a half-covered row, and two slices meeting there left a faint line
// across every button in Firefox and WebKit; Chromium's canvas hides it, so no browser test
// of ours would see it. The world's quads stay where they are, as WebGL2 draws them.
//
//   node gfx-test.mjs
//
// Exit code 0 when every case held.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const script = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../../src/engine/web/js/gfx.js'), 'utf8');
let failed = 0;
const check = (condition, what, detail) => {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${condition ? '' : ` (${detail})`}`);
  if (!condition) failed++;
};

// A 2D context that records where each picture went (the last four numbers of drawImage).
function recordingContext(drawn) {
  return {
    globalAlpha: 1, fillStyle: '', globalCompositeOperation: '',
    fillRect() {}, putImageData() {},
    drawImage(...a) { const [x, y, w, h] = a.slice(-4); drawn.push({ x, y, w, h }); },
  };
}

function loadGfx(drawn) {
  // The page's canvas records; the atlas and the tinted pieces the script makes do not.
  const canvas = (into) => ({ width: 0, height: 0, getContext: (kind) => (kind === '2d' ? recordingContext(into) : null) });
  const context = { Module: {}, location: { search: '?renderer=2d' }, document: { createElement: () => canvas([]) },
    ImageData: class { constructor(data, w, h) { this.data = data; this.width = w; this.height = h; } },
    Uint8ClampedArray, Map, Math, console };
  vm.runInNewContext(script, context);
  const gfx = context.Module.brickstormGfx;
  if (gfx.init(canvas(drawn), new Uint8Array(64 * 64 * 4), 64, 64) !== 1) throw new Error('no Canvas 2D without WebGL2');
  return gfx;
}

// The program's heap: the frame block at 0, the interface's vertices at 256 (see gfx.js).
function frameOf(quads, width, height) {
  const heap = new ArrayBuffer(256 + quads.length * 64);
  const i32 = new Int32Array(heap), f32 = new Float32Array(heap), u16 = new Uint16Array(heap), u8 = new Uint8Array(heap);
  i32.set([256, 0, 1, 0, 0, 0, 0, 256, quads.length, width, height]);
  quads.forEach(([left, top, right, bottom], q) => {
    [[left, top], [right, top], [left, bottom], [right, bottom]].forEach(([x, y], v) => {
      const a = 256 + q * 64 + v * 16;
      f32[a >> 2] = x; f32[(a >> 2) + 1] = y;
      u16[(a + 8) >> 1] = 0; u16[(a + 10) >> 1] = 65535;
      u8.set([255, 200, 100, 255], a + 12);  // tinted, so each piece is its own cached picture
    });
  });
  return { u8, u16, i32, f32 };
}

// A button's frame at a phone's pixel ratio: 36 reference pixels of corner, placed where the
// layout puts it (nothing on whole pixels), cut as WebRenderer::drawFrame cuts it.
function nineSlices(ratio) {
  const x = 37.3 * ratio, y = 401.7 * ratio, w = 301.9 * ratio, h = 61.45 * ratio, b = 0.36 * 36 * ratio;
  const xs = [x, x + b, x + w - b, x + w], ys = [y, y + b, y + h - b, y + h];
  const pieces = [];
  for (let row = 0; row < 3; row++) for (let col = 0; col < 3; col++) pieces.push([xs[col], ys[row], xs[col + 1], ys[row + 1]]);
  return pieces;
}

for (const ratio of [1, 1.5, 2, 2.625, 3, 3.5]) {
  const drawn = [];
  const gfx = loadGfx(drawn);
  const { u8, u16, i32, f32 } = frameOf(nineSlices(ratio), 1500, 3000);
  gfx.draw(u8, u16, i32, new Uint32Array(i32.buffer), f32, 0, 0, 0, 0.02, 0.02, 0.04);
  const whole = drawn.every((d) => [d.x, d.y, d.w, d.h].every(Number.isInteger));
  let meet = drawn.length === 9;
  for (let row = 0; row < 3 && meet; row++) {
    for (let col = 0; col < 3 && meet; col++) {
      const d = drawn[row * 3 + col];
      if (col < 2) meet = d.x + d.w === drawn[row * 3 + col + 1].x && d.y === drawn[row * 3 + col + 1].y;
      if (row < 2 && meet) meet = d.y + d.h === drawn[row * 3 + col + 3].y && d.x === drawn[row * 3 + col + 3].x;
    }
  }
  check(whole && meet, `pixel ratio ${ratio}: the nine slices lie on whole pixels and meet edge to edge`,
    drawn.map((d) => `${d.x},${d.y} ${d.w}x${d.h}`).join('; '));
}
// A ball drawn as an instance (its slot's quad standing for it, WorldLayers::instanceIn) lands
// on the pixels its own quad would, shaken alike: the quad made as WorldLayers::writeQuad
// makes it, in single precision, beside one standing for instance 1 with the same centre and look.
{
  const fr = Math.fround, height = 2402, cx = fr(517.3), cy = fr(1203.77), w = fr(14.7), h = fr(14.7);
  const heap = new ArrayBuffer(4096);
  const i32 = new Int32Array(heap), f32 = new Float32Array(heap), u16 = new Uint16Array(heap), u8 = new Uint8Array(heap);
  i32.set([256, 2, 1, 0, 0, 128, 1, 0, 0, 1082, height, 0, 512, 64, 0, 0, 768, 2, 1]);
  i32.set([0, 2], 128 >> 2);
  const left = fr(cx - fr(0.5 * w)), top = fr(height - fr(fr(cy - fr(0.5 * h)) + h));
  const corners = [[left, top], [fr(left + w), top], [left, fr(top + h)], [fr(left + w), fr(top + h)]];
  corners.forEach(([x, y], v) => {
    const a = 256 + v * 16;
    f32[a >> 2] = x; f32[(a >> 2) + 1] = y;
    u16[(a + 8) >> 1] = v % 2 ? 30000 : 1000; u16[(a + 10) >> 1] = v < 2 ? 2000 : 31000;
    u8.set([255, 200, 100, 255], a + 12);
    u16[(a + 64 + 8) >> 1] = 1; u16[(a + 64 + 10) >> 1] = 0;  // the quad standing for instance 1
    u8.set([255, 0, 0, 0], a + 64 + 12);
  });
  f32.set([cx, cy], (512 + 12) >> 2); u16[(512 + 12 + 8) >> 1] = 1;
  f32.set([w, h], (768 + 20) >> 2); u16.set([1000, 2000, 30000, 31000], (768 + 20 + 8) >> 1);
  u8.set([255, 200, 100, 255], 768 + 20 + 16);
  const drawn = [];
  loadGfx(drawn).draw(u8, u16, i32, new Uint32Array(heap), f32, 0, 3.25, -1.5, 0.02, 0.02, 0.04);
  const same = drawn.length === 2 && ['x', 'y', 'w', 'h'].every((k) => drawn[0][k] === drawn[1][k]);
  check(same, 'Canvas 2D draws a ball\'s instance on its quad\'s pixels', drawn.map((d) => `${d.x},${d.y} ${d.w}x${d.h}`).join('; '));
}
process.exit(failed === 0 ? 0 : 1);

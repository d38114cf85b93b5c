// Draws the page's icons from the game's own art: a symbol rendered large by the desktop build
// (pelloria --render), cropped to its pixels and set, premultiplied-correct and box-filtered,
// on the page's pink in the middle 70% (the safe zone of a maskable icon).
// usage: node make_icons.js RENDERED.png OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { readPng, writePng } = require('./png.js');

function icon(art, size) {
  // The art's box: every pixel with some alpha.
  let x0 = art.width, y0 = art.height, x1 = -1, y1 = -1;
  for (let y = 0; y < art.height; y++)
    for (let x = 0; x < art.width; x++)
      if (art.pixels[(y * art.width + x) * 4 + 3] > 8) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      }
  const boxW = x1 - x0 + 1, boxH = y1 - y0 + 1;
  const scale = (size * 0.7) / Math.max(boxW, boxH);
  const left = (size - boxW * scale) / 2, top = (size - boxH * scale) / 2;
  const out = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      // The page's pink, lighter in the middle.
      const d = Math.hypot(x - size / 2, y - size / 2) / (size * 0.7);
      let r = 255, g = Math.round(227 - 87 * d), b = Math.round(241 - 43 * d);
      // The art over it: the mean of the source pixels under this one (premultiplied).
      const sx0 = Math.floor(x0 + (x - left) / scale), sx1 = Math.ceil(x0 + (x + 1 - left) / scale);
      const sy0 = Math.floor(y0 + (y - top) / scale), sy1 = Math.ceil(y0 + (y + 1 - top) / scale);
      let ar = 0, ag = 0, ab = 0, aa = 0, n = 0;
      for (let sy = Math.max(sy0, y0); sy < Math.min(sy1, y1 + 1); sy++)
        for (let sx = Math.max(sx0, x0); sx < Math.min(sx1, x1 + 1); sx++) {
          const i = (sy * art.width + sx) * 4, alpha = art.pixels[i + 3] / 255;
          ar += art.pixels[i] * alpha; ag += art.pixels[i + 1] * alpha; ab += art.pixels[i + 2] * alpha; aa += alpha;
        }
      n = Math.max(1, (sx1 - sx0) * (sy1 - sy0));
      if (aa > 0) {
        const alpha = aa / n;
        r = Math.round(ar / n + r * (1 - alpha)); g = Math.round(ag / n + g * (1 - alpha)); b = Math.round(ab / n + b * (1 - alpha));
      }
      out.set([r, g, b, 255], (y * size + x) * 4);
    }
  }
  return out;
}

const [rendered, outDir] = process.argv.slice(2);
const art = readPng(rendered);
fs.mkdirSync(outDir, { recursive: true });
for (const size of [192, 512]) writePng(path.join(outDir, `icon-${size}.png`), size, size, icon(art, size));

// The browser build played in headless Chromium: the page against the desktop build's pictures
// of the same screens, touch on the level select, the store across a reload, offline play, and
// the demo played in the page to every station's congratulation.
// usage: node web_test.js SITE_DIR DESKTOP_SHOTS_DIR LAYOUT.json
// LAYOUT.json holds the desktop build's bounds of the elements the cases touch (run.sh asks
// the desktop build's automation for them), so the cases follow the content.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { readPng } = require(path.join(__dirname, '../../tools/web/png.js'));

const [siteDir, shotsDir, layoutFile] = process.argv.slice(2);
const layout = require(path.resolve(layoutFile));
const width = 1280, height = 800;

// How far two screens may differ: the mean colour difference over 16 x 16 pixel cells, and the
// share of cells that differ clearly. Animations that run at a different phase (twinkles, a
// wave) stay under these; another screen, a missing layer or wrong text does not.
const kMeanLimit = 0.04, kCellLimit = 0.08, kCellDiff = 0.2;

function compare(a, b) {
  const cell = 16, cols = Math.floor(a.width / cell), rows = Math.floor(a.height / cell);
  let sum = 0, far = 0;
  for (let cy = 0; cy < rows; cy++)
    for (let cx = 0; cx < cols; cx++) {
      let d = 0;
      for (let c = 0; c < 3; c++) {
        let sa = 0, sb = 0;
        for (let y = cy * cell; y < (cy + 1) * cell; y++)
          for (let x = cx * cell; x < (cx + 1) * cell; x++) {
            sa += a.pixels[(y * a.width + x) * 4 + c];
            sb += b.pixels[(y * b.width + x) * 4 + c];
          }
        d += Math.abs(sa - sb) / (cell * cell * 255 * 3);
      }
      sum += d;
      if (d > kCellDiff) far++;
    }
  return { mean: sum / (cols * rows), cells: far / (cols * rows) };
}

const alike = (diff) => diff.mean < kMeanLimit && diff.cells < kCellLimit;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });

// Waits until the page shows what the desktop build showed in `shot`; fails with the closest
// difference seen.
async function waitForScreen(page, shot, seconds) {
  const reference = readPng(path.join(shotsDir, shot));
  let best = null, last = null;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    last = await page.screenshot({ type: 'png' });
    const diff = compare(readPng(Buffer.from(last)), reference);
    if (!best || diff.mean < best.mean) best = diff;
    if (alike(diff)) return diff;
    await sleep(250);
  }
  // What the page showed instead, for whoever reads the failure.
  if (process.env.WEB_TEST_OUT && last) fs.writeFileSync(path.join(process.env.WEB_TEST_OUT, 'web-failed-' + shot), last);
  throw new Error(`the page never looked like the desktop's ${shot} (closest: mean ${best.mean.toFixed(3)}, ` +
    `cells ${best.cells.toFixed(3)})`);
}

const gameSeconds = (page) => page.evaluate(() => window.pelloria.gameSeconds);

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

async function started(page) {
  await page.waitForFunction(() => window.pelloriaStarted === true, { timeout: 60000 });
}

// The store files the page keeps in IndexedDB, by path.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/store');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(files);
        if (at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
    };
  }));
}

const cases = {
  // The title after the splash, then the level select after Start, look as on the desktop; a
  // touch swipe moves the strip one place, to the desktop's next picture of it.
  async 'title, level select and a swipe look as on the desktop'(page, url) {
    await page.goto(url);
    await started(page);
    await waitForScreen(page, '02_title.png', 30);
    const tapped = await gameSeconds(page);
    await tap(page, centre(layout.start));
    // The strip slides in for 4 s of game time (the desktop's picture is from 4.5 s); then a
    // finger crosses 150 design units to the left.
    await page.waitForFunction((from) => window.pelloria.gameSeconds >= from + 4.5, { timeout: 30000 }, tapped);
    await waitForScreen(page, '07_level_select_0.png', 15);
    const card = layout.centreCard;
    const y = card.y + card.h / 2;
    // Chromium hands touch moves to the page once a frame: two moves keep the press-to-release
    // within a swipe's half second even when frames are slow.
    await page.touchscreen.touchStart(card.x + 10, y);
    await page.touchscreen.touchMove(card.x + 10 - 75, y);
    await page.touchscreen.touchMove(card.x + 10 - 150, y);
    await page.touchscreen.touchEnd();
    await waitForScreen(page, '08_level_select_1.png', 10);
  },

  // A station opened from the level select looks as on the desktop.
  async 'a station looks as on the desktop'(page, url) {
    await page.goto(url);
    await started(page);
    await waitForScreen(page, '02_title.png', 30);
    await tap(page, centre(layout.start));
    await waitForScreen(page, '07_level_select_0.png', 15);
    await tap(page, centre(layout.firstStation));
    await waitForScreen(page, layout.firstStationShot, 15);
  },

  // The rate prompt's "yes" opens the store's page and is stored; IndexedDB holds the store
  // whole, and after a reload the game's folder has it again.
  async 'the store survives a reload'(page, url, browser) {
    await page.goto(url);
    await started(page);
    await waitForScreen(page, '02_title.png', 30);
    await tap(page, centre(layout.rate));
    await waitForScreen(page, '04_rate_prompt.png', 10);
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await tap(page, centre(layout.rateYes));
    const tab = await Promise.race([opened, sleep(5000).then(() => null)]);
    if (!tab) throw new Error('"yes" opened no tab');
    // The store's page took the front: it goes, and the game comes back to it.
    const popup = await tab.page();
    if (popup) await popup.close();
    await page.bringToFront();
    let files = {};
    for (const end = Date.now() + 5000; Date.now() < end && Object.keys(files).length === 0;) {
      await sleep(200);
      files = await storedFiles(page);
    }
    const names = Object.keys(files);
    if (names.length !== 1) throw new Error('expected one store file in IndexedDB, found ' + JSON.stringify(names));
    const before = files[names[0]];
    JSON.parse(before);
    await page.reload();
    await started(page);
    // The game's own folder holds it again, read back from IndexedDB before the game started.
    const read = await page.evaluate((file) => window.pelloria.FS.readFile(file, { encoding: 'utf8' }), names[0]);
    if (read !== before) throw new Error(`the game's store after the reload is ${read}, not ${before}`);
  },

  // After one visit the service worker has every file: with the network cut the page loads,
  // and plays to the level select.
  async 'the page plays offline after the first visit'(page, url) {
    await page.goto(url);
    await started(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker is installed once its cache holds every file (addAll is all or nothing).
    await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length > 5, { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    await started(page);
    await waitForScreen(page, '02_title.png', 30);
    await tap(page, centre(layout.start));
    await waitForScreen(page, '07_level_select_0.png', 15);
  },

  // The demo, played in the page by the real frame loop, takes the path the desktop's does: into
  // every station and on to its congratulation.
  async 'the demo in the page reaches every station\'s congratulation'(page, url) {
    const stations = demoStations();
    const missing = stations.filter((s) => !s.congratulation).map((s) => s.label);
    if (stations.length !== 6 || missing.length)
      throw new Error(`the desktop demo played ${stations.length} stations, without a congratulation: ${missing}`);
    await page.goto(url + '?demo');
    // It ends by itself; a demo that takes no screenshot for a minute is stuck.
    let progress = null;
    for (let shots = -1, since = Date.now(); ; await sleep(500)) {
      progress = await page.evaluate(() => window.pelloriaDemo || null);
      if (!progress || progress.status !== null && progress.status !== undefined) break;
      if (progress.shots.length !== shots) shots = progress.shots.length, since = Date.now();
      if (Date.now() - since > 60000) break;
    }
    if (!progress) throw new Error('the page with ?demo has no demo');
    const shot = (name) => progress.shots.some((taken) => taken.endsWith('_' + name));
    const notReached = stations.filter((s) => !shot(s.congratulation)).map((s) =>
      shot('station_' + s.label) ? `${s.label} (entered)` : s.label);
    if (notReached.length || progress.status !== 0)
      throw new Error(`no congratulation in ${notReached.join(', ') || 'none missing'}; the demo ended with ` +
        `${progress.status === null ? 'stuck' : 'status ' + progress.status}` +
        `${progress.failure ? ': ' + progress.failure : ''} after ${progress.shots.length} screenshots ` +
        `(the desktop's: ${fs.readdirSync(shotsDir).length})`);
  },
};

// The desktop demo's screenshots, in order, name the stations it entered ("NN_station_Label")
// and each station's congratulation ("NN_..._congratulation") before the next station.
function demoStations() {
  const stations = [];
  for (const file of fs.readdirSync(shotsDir).sort()) {
    const name = file.replace(/^\d+_/, '').replace(/\.png$/, '');
    const entered = /^station_(\w+)$/.exec(name);
    if (entered) stations.push({ label: entered[1], congratulation: null });
    else if (name.endsWith('_congratulation') && stations.length) stations[stations.length - 1].congratulation = name;
  }
  return stations;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../tools/web/serve.py'), '--port', '0', '--dir', siteDir],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (data) => {
      const match = /http:\/\/[\d.]+:(\d+)\//.exec(String(data));
      if (match) resolve({ server, url: `http://localhost:${match[1]}/` });
    });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

async function main() {
  const only = process.env.WEB_TEST_FILTER;
  let failed = 0;
  for (const [name, run] of Object.entries(cases)) {
    if (only && !name.includes(only)) continue;
    // Each case gets a fresh server, browser and profile: no worker, cache or store of another.
    const { server, url } = await serve();
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
    });
    const errors = [];
    try {
      const page = await browser.newPage();
      page.on('pageerror', (error) => errors.push(String(error)));
      page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
      await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isLandscape: true });
      const begun = Date.now();
      await run(page, url, browser);
      const fatal = errors.filter((e) => !/net::ERR_|Failed to load resource/.test(e));
      if (fatal.length) throw new Error('the page reported: ' + fatal.join(' | '));
      console.log(`ok   ${name} (${((Date.now() - begun) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error.message}`);
      if (errors.length) console.log('     page: ' + errors.join(' | '));
    } finally {
      await browser.close();
      server.kill();
    }
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

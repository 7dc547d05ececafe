// The browser build in headless Chromium: it loads without console errors,
// level 1's solution played with touch events wins, the win survives a
// reload, the level comes from the URL, and the page shows a picture.
//
//   node --test tests/web/            (after scripts/web.sh; RI_WEB_BUILD=dir, default build-web)
// Chromium: RI_CHROMIUM, else the first chromium on PATH.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const buildDir = path.resolve(root, process.env.RI_WEB_BUILD || 'build-web');
const solution = JSON.parse(fs.readFileSync(path.join(root, 'data/LevelData/src/Level1.solution.json'), 'utf8'));
const viewport = { width: 540, height: 960 };

function findChromium() {
  if (process.env.RI_CHROMIUM) return process.env.RI_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set RI_CHROMIUM)');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
let server, base, browser;

before(async () => {
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    assert.ok(fs.existsSync(path.join(buildDir, f)), `${f} in ${buildDir} (run scripts/web.sh first)`);
  }
  server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(buildDir, path.normalize(name));
    if (!file.startsWith(buildDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  base = `http://127.0.0.1:${server.address().port}/index.html`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((ok) => (server ? server.close(ok) : ok()));
});

// A page that records every console error, uncaught exception and failed request.
async function openPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  return { page, problems };
}

// The service lines the game has posted, parsed, that match `event` (and `stage` in its parts).
async function serviceEvents(page, event, stage) {
  const lines = await page.evaluate(() => (window.riWeb.lines && window.riWeb.lines.services) || []);
  return lines.map((l) => JSON.parse(l)).filter((e) => e.event === event && (!stage || (e.parts || []).includes(stage)));
}

async function waitForEvent(page, event, stage, timeout = 30000) {
  try {
    await page.waitForFunction(
      ([ev, st]) => ((window.riWeb.lines && window.riWeb.lines.services) || [])
        .map((l) => JSON.parse(l)).some((e) => e.event === ev && (!st || (e.parts || []).includes(st))),
      [event, stage], { timeout, polling: 50 });
  } catch (e) {
    const seen = (await page.evaluate(() => window.riWeb.lines.services || [])).filter((l) => /Progression/.test(l));
    throw new Error(`no ${event} ${stage || ''} within ${timeout} ms; progression seen: ${seen.join(' ') || 'none'}`);
  }
}

// Until the cover page takes taps.
async function waitForCover(page) {
  await page.waitForFunction(() => (window.riWeb.lines && window.riWeb.lines.game || []).includes('cover') ||
    window.riWeb.aborted, null, { timeout: 90000 });
  assert.equal(await page.evaluate(() => window.riWeb.aborted), undefined, 'the game aborted');
}

// A mouse click held for a few frames, as a finger's tap is.
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitFrames(page, 3);
  await page.mouse.up();
}

// The cover page starts on one tap anywhere.
async function tapCover(page) {
  await tap(page, viewport.width / 2, viewport.height / 2);
}

// Resolves once the game's frame loop has run `count` more times.
async function waitFrames(page, count) {
  const start = await page.evaluate(() => window.riWeb.frames);
  await page.waitForFunction((n) => window.riWeb.frames >= n, start + count, { timeout: 60000, polling: 'raf' });
}

// The level's solution as one finger on the touch screen. The page may draw
// far fewer frames a second than the game steps (software rendering), so the
// events are paced by frames: each one reaches the game in a frame of its own.
async function playSolution(page) {
  const cdp = await page.context().newCDPSession(page);
  let last = null;
  for (const e of solution.filter((ev) => ev.type !== 'key')) {
    if (e.world) {
      last = await page.evaluate(([x, z]) => window.riWeb.worldToPage(x, z), e.world);
      assert.ok(last, 'the game has a camera to place the solution');
    }
    const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[e.type];
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: last.x, y: last.y, id: 1 }],
    });
    await waitFrames(page, 2);
  }
}

let savedContext;

test('level 1 loads with no console errors; its solution, played by touch, wins and NEXT starts level 2', async () => {
  savedContext = await browser.newContext({ viewport, hasTouch: true });
  const { page, problems } = await openPage(savedContext);
  await page.goto(base);
  await waitForCover(page);
  await tapCover(page);
  await waitForEvent(page, 'ProgressionStart', '001');
  // The level takes input once its start delay is over (the solution waits a
  // game second; a frame is at least one step).
  await waitFrames(page, 90);
  await playSolution(page);
  await waitForEvent(page, 'ProgressionComplete', '001', 60000);
  // NEXT on the complete page (wherever the page lays it out) moves on to
  // level 2; it takes taps once the reward has flown in.
  for (let i = 0; i < 20 && (await serviceEvents(page, 'ProgressionStart', '002')).length === 0; ++i) {
    const next = await page.evaluate(() => window.riWeb.buttonToPage('NextLevelBtn'));
    if (next) await tap(page, next.x, next.y);
    await waitFrames(page, 20);
  }
  await waitForEvent(page, 'ProgressionStart', '002');
  // The new level index is written to the browser's storage.
  await page.waitForFunction(() => window.riWeb.saves > 0 && window.riWeb.savesPending === 0, null, { timeout: 10000 });
  assert.deepEqual(problems, []);
  assert.deepEqual(await page.evaluate(() => window.riWeb.errors), []);
  await page.close();
});

test('a reload keeps the progress: the page starts at level 2 again', async () => {
  assert.ok(savedContext, 'runs after the win above');
  const { page, problems } = await openPage(savedContext);
  await page.goto(base);
  await waitForCover(page);
  assert.ok((await page.evaluate(() => window.riWeb.savesLoaded)).includes('prefs.sqlite'), 'the saves were read back');
  await tapCover(page);
  await waitForEvent(page, 'ProgressionStart', '002');
  assert.equal((await serviceEvents(page, 'ProgressionStart', '001')).length, 0, 'level 1 was not started again');
  assert.deepEqual(problems, []);
  await savedContext.close();
});

test('the level comes from the URL', async () => {
  const context = await browser.newContext({ viewport, hasTouch: true });
  const { page, problems } = await openPage(context);
  await page.goto(`${base}?level=14`);
  await waitForCover(page);
  await tapCover(page);
  await waitForEvent(page, 'ProgressionStart', '014');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page shows the game, not a blank canvas', async () => {
  const context = await browser.newContext({ viewport, hasTouch: true });
  const { page } = await openPage(context);
  await page.goto(base);
  await waitForCover(page);
  await page.waitForFunction(() => window.riWeb.frames > 60, null, { timeout: 30000 });
  const shot = await page.screenshot({ path: path.join(buildDir, 'screenshot.png') });
  // Count the colours of the shot, drawn into a plain 2D canvas.
  const colours = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, shot.toString('base64'));
  assert.ok(colours > 50, `the screenshot has ${colours} colours`);
  await context.close();
});

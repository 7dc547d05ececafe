// The atlas page opened from disk in headless Chromium: it loads without a
// console error, a failed request or an exception, shows a card with a loaded
// picture for every level, sorts by difficulty and family, and its
// screenshot has the page's size and is not blank.
//
//   node --test tests/web/atlas-page.mjs   (RI_ATLAS_DIR: the folder `atlas --out` wrote;
//                                           RI_ATLAS_LEVELS: how many cards to expect)
// tests/web/atlas.sh builds the atlas for the fixture folder and runs this.
// Chromium: RI_CHROMIUM, else the first chromium on PATH.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const dir = process.env.RI_ATLAS_DIR;
const expected = Number(process.env.RI_ATLAS_LEVELS);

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

let browser, page;
const problems = [];

before(async () => {
  assert.ok(dir && fs.existsSync(path.join(dir, 'index.html')), `index.html in RI_ATLAS_DIR (${dir})`);
  assert.ok(expected > 0, 'RI_ATLAS_LEVELS');
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--disable-gpu'],
  });
  page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.goto(pathToFileURL(path.join(dir, 'index.html')).href, { waitUntil: 'load' });
});

after(async () => {
  await browser?.close();
});

test('the page loads from disk with no console error and a card with a picture for every level', async () => {
  const cards = await page.$$eval('.card', (cs) => cs.map((c) => ({
    number: Number(c.dataset.number),
    title: c.querySelector('h2')?.textContent,
    picture: c.querySelector('img') ? c.querySelector('img').complete && c.querySelector('img').naturalWidth : 0,
    visible: c.getBoundingClientRect().width > 0,
  })));
  assert.deepEqual(problems, []);
  assert.equal(cards.length, expected);
  for (const c of cards) {
    assert.equal(c.title, `Level${c.number}`);
    assert.ok(c.picture > 0, `${c.title}'s picture loads`);
    assert.ok(c.visible, `${c.title} is shown`);
  }
});

test('the cards sort by difficulty, by family and back by number', async () => {
  const order = (key) => page.$$eval('.card', (cs, k) => cs.map((c) => c.dataset[k]), key);
  await page.click('button[data-key="difficulty"]');
  const d = (await order('difficulty')).map(Number);
  assert.deepEqual(d, [...d].sort((a, b) => a - b));
  await page.click('button[data-key="family"]');
  const f = await order('family');
  assert.deepEqual(f, [...f].sort((a, b) => a.localeCompare(b)));
  await page.click('button[data-key="number"]');
  const n = (await order('number')).map(Number);
  assert.deepEqual(n, [...n].sort((a, b) => a - b));
  assert.equal(n.length, expected);
  assert.deepEqual(problems, []);
});

test('a screenshot of the whole page has its size and is not blank', async () => {
  const shot = await page.screenshot({ fullPage: true });
  fs.writeFileSync(path.join(dir, 'screenshot.png'), shot);
  const size = await page.evaluate(() => ({ w: document.documentElement.scrollWidth, h: document.documentElement.scrollHeight }));
  // The screenshot, decoded by the page itself: its size and how many colours it holds.
  const seen = await page.evaluate(async (url) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let k = 0; k < px.length && colours.size < 64; k += 4 * 97) colours.add((px[k] << 16) | (px[k + 1] << 8) | px[k + 2]);
    return { w: img.naturalWidth, h: img.naturalHeight, colours: colours.size };
  }, `data:image/png;base64,${shot.toString('base64')}`);
  assert.equal(seen.w, size.w);
  assert.equal(seen.h, size.h);
  assert.ok(seen.colours >= 8, `the screenshot holds ${seen.colours} colours`);
});

// Plays the browser build in headless chromium as a phone would: serves build-web/ on
// 127.0.0.1, opens level 1 on a touch screen, draws the level's solution with one finger, waits
// for the game to report the win, compares the page with the committed picture, reloads and
// checks that the won level and gold were kept in the browser's storage.
//
//   node run.mjs [BUILD_DIR]          the test (exit 0 when every check holds)
//   node run.mjs BUILD_DIR --update   also rewrites the reference picture
//   node run.mjs BUILD_DIR --measure  prints the frame cost of level 1 in the browser
//   node run.mjs BUILD_DIR --serve    only serves the page and prints its address
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const buildDir = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(root, 'build-web'));
const update = args.includes('--update');
const measure = args.includes('--measure');
const reference = path.join(here, 'reference', 'level1-won.png');
const outDir = path.join(buildDir, 'test-web');

// A phone held upright: 390 x 844 CSS pixels, touch, no mouse.
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// The game's camera: 4.507 world units across the 750 x 1664 picture, centred on (0, 1).
const kPictureW = 750, kPictureH = 1664, kUnitsAcross = 4.507, kCameraY = 1.0;

function fail(message) {
  console.error(`test-web: FAIL: ${message}`);
  process.exitCode = 1;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

function readReplay(file) {
  const events = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const t = line.trim();
    if (!t || t.startsWith('#')) continue;
    const [time, kind, x, y] = t.split(/\s+/);
    events.push({ time: Number(time), kind, x: Number(x), y: Number(y) });
  }
  return events;
}

// World units to the page's CSS pixels, through where the canvas sits on the page.
function toPage(box, x, y) {
  const px = kPictureW / 2 + (x * kPictureW) / kUnitsAcross;
  const unitsHigh = (kUnitsAcross * kPictureH) / kPictureW;
  const py = kPictureH / 2 - ((y - kCameraY) * kPictureH) / unitsHigh;
  return { x: box.x + (px * box.width) / kPictureW, y: box.y + (py * box.height) / kPictureH };
}

function waitForLine(lines, pattern, timeoutMs) {
  return new Promise((resolve, reject) => {
    const start = Date.now();
    const timer = setInterval(() => {
      const hit = lines.find((l) => pattern.test(l));
      if (hit) { clearInterval(timer); resolve(hit); }
      else if (Date.now() - start > timeoutMs) {
        clearInterval(timer);
        reject(new Error(`no console line matching ${pattern} within ${timeoutMs} ms`));
      }
    }, 50);
  });
}

async function openPage(browser, url, lines) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile inkguard-test' });
  page.on('console', (m) => {
    lines.push(m.text());
    if (process.env.INKGUARD_WEB_VERBOSE) console.log(`page: ${m.text()}`);
  });
  page.on('pageerror', (e) => { lines.push(`pageerror: ${e.message}`); });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function drawReplay(page, events) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  let last = null;
  for (const e of events) {
    if (last !== null) await new Promise((r) => setTimeout(r, Math.max(0, (e.time - last) * 1000)));
    last = e.time;
    const p = toPage(box, e.x, e.y);
    if (e.kind === 'down') await page.touchscreen.touchStart(p.x, p.y);
    else if (e.kind === 'move') await page.touchscreen.touchMove(p.x, p.y);
    else if (e.kind === 'up') await page.touchscreen.touchEnd();
  }
}

function comparePictures(actualFile, referenceFile) {
  const a = PNG.sync.read(fs.readFileSync(actualFile));
  const b = PNG.sync.read(fs.readFileSync(referenceFile));
  if (a.width !== b.width || a.height !== b.height)
    return { ok: false, why: `size ${a.width}x${a.height}, reference ${b.width}x${b.height}` };
  // The picture moves (the hero cheers, confetti flies): most pixels must match closely.
  let off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
                       Math.abs(a.data[i + 2] - b.data[i + 2]));
    if (d > 48) ++off;
  }
  const share = off / (a.width * a.height);
  return { ok: share < 0.08, why: `${(share * 100).toFixed(2)}% of the pixels differ (limit 8%)` };
}

async function readSave(page) {
  return page.evaluate(() => {
    try { return FS.readFile('/save/prefs.txt', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
}

function prefValue(text, key) {
  const m = text.match(new RegExp(`^${key}=(-?\\d+)$`, 'm'));
  return m ? Number(m[1]) : null;
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'index.html'))) throw new Error(`${buildDir}/index.html missing: run make web`);
  const server = await serve(buildDir);
  if (args.includes('--serve')) {
    console.log(`Inkguard is served at ${server.url} (Ctrl-C ends)`);
    return new Promise(() => {});
  }
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inkguard-chromium-'));
  const flags = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
                 '--no-first-run', '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: findChromium(), args: flags, userDataDir: profile });
  try {
    const lines = [];
    if (measure) {
      const page = await openPage(browser, `${server.url}/?level=1&fullscreen=0&measure=1`, lines);
      await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
      const stats = await page.evaluate(() => new Promise((resolve) => {
        setTimeout(() => resolve(window.inkguardFrameStats()), 5000);
      }));
      console.log(`browser: level 1, ${stats.frames} frames, median ${stats.median.toFixed(3)} ms, ` +
                  `p95 ${stats.p95.toFixed(3)} ms a frame (game and drawing, no waiting)`);
      return;
    }

    // 1. Level 1, the solution drawn with a finger.
    const page = await openPage(browser, `${server.url}/?level=1&fullscreen=0`, lines);
    await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
    await new Promise((r) => setTimeout(r, 500));
    await drawReplay(page, readReplay(path.join(root, 'tests/e2e/solutions/level-1.replay')));
    const result = await waitForLine(lines, /^result: /, 60000);
    if (!/^result: won level=1\b/.test(result)) fail(`the game reported "${result}"`);
    else console.log(`test-web: ${result}`);

    // 2. The page as a phone shows it, once the success window is up.
    await new Promise((r) => setTimeout(r, 2500));
    const shot = path.join(outDir, 'level1-won.png');
    await page.screenshot({ path: shot });
    if (update || !fs.existsSync(reference)) {
      fs.mkdirSync(path.dirname(reference), { recursive: true });
      fs.copyFileSync(shot, reference);
      console.log(`test-web: reference picture written to ${path.relative(root, reference)}`);
    } else {
      const cmp = comparePictures(shot, reference);
      if (!cmp.ok) fail(`the page differs from ${path.relative(root, reference)}: ${cmp.why} (see ${shot})`);
      else console.log(`test-web: picture matches (${cmp.why})`);
    }
    const saved = await readSave(page);
    const gold = prefValue(saved, 'SV_Gold');
    if (!(gold > 0)) fail(`no gold saved after the win:\n${saved}`);

    // 3. A reload keeps the progress: the next level and the gold come back from the storage.
    // (Reloaded without ?level, which would choose the level itself.)
    lines.length = 0;
    await page.goto(`${server.url}/?fullscreen=0`, { waitUntil: 'load' });
    await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
    const again = await readSave(page);
    if (prefValue(again, 'SV_Level') !== 2) fail(`after a reload SV_Level is not 2:\n${again}`);
    if (prefValue(again, 'SV_Gold') !== gold) fail(`after a reload SV_Gold is not ${gold}:\n${again}`);
    if (!process.exitCode) console.log(`test-web: after a reload the save holds level 2 and ${gold} gold`);
    const errors = lines.filter((l) => l.startsWith('pageerror'));
    if (errors.length) fail(`the page raised errors:\n${errors.join('\n')}`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.close();
  }
  if (!process.exitCode) console.log('test-web: passed');
}

main().catch((e) => { fail(e.stack || String(e)); process.exit(1); });

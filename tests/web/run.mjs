// Plays the deployed browser game (build-web/site) in headless chromium as a phone would, at
// three device pixels per CSS pixel: serves it on 127.0.0.1, opens level 1 on a touch screen,
// checks that the canvas has the screen's device pixels, draws the level's solution with one
// finger, waits for the game to report the win and compares the page with the committed
// picture. Then: a hidden page is silent and sound comes back with it; the manifest and its
// icons are served; build files outside the site are refused; a reload keeps the won level and
// gold and downloads nothing but revalidations; held sideways the game keeps its full height
// beside a sign; and with the network cut off the page still loads and level 1 is won again.
// Any console error or warning of the normal load, round and reload fails the test.
//
//   node run.mjs [BUILD_DIR]          the test (exit 0 when every check holds)
//   node run.mjs BUILD_DIR --update   also rewrites the reference picture
//   node run.mjs BUILD_DIR --measure  prints the bytes of a first and a second visit and the
//                                     frame cost of level 1 at device scale 3
//   node run.mjs BUILD_DIR --serve    only serves the site and prints its address
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { httpGet } from './http.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const buildDir = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(root, 'build-web'));
const update = args.includes('--update');
const measure = args.includes('--measure');
const reference = path.join(here, 'reference', 'level1-won.png');
const siteDir = path.join(buildDir, 'site');
const outDir = path.join(buildDir, 'test-web');

// A phone held upright: 390 x 844 CSS pixels at three device pixels each, touch, no mouse.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { ...phone, width: 844, height: 390, isLandscape: true };
// The game writes this error line on every start (the deep-link callback logs its empty error at
// error level); it is the one console error a normal load has.
const kStartErrorLine = '-------------====-------';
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

// Watches what the page's audio makes: every AudioNode connected to the speakers goes through an
// analyser, and the page can tell how loud the last stretch of output was and whether the audio
// clock ran at all. A suspended context makes nothing; a running one shows its samples.
function watchAudio() {
  const taps = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(target, ...rest) {
    if (target instanceof AudioDestinationNode && !(this instanceof AnalyserNode)) {
      const tap = this.context.createAnalyser();
      tap.fftSize = 2048;
      connect.call(this, tap);
      connect.call(tap, target);
      taps.push(tap);
      return target;
    }
    return connect.call(this, target, ...rest);
  };
  window.inkguardAudioProbe = () => {
    let peak = 0;
    const samples = new Float32Array(2048);
    for (const tap of taps) {
      tap.getFloatTimeDomainData(samples);
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
    }
    const ctx = taps[0]?.context;
    return { taps: taps.length, peak, time: ctx ? ctx.currentTime : 0, state: ctx ? ctx.state : 'none' };
  };
}

// Console messages of every kind, with their level; errors the page raised; failed requests.
function record(page, lines, troubles) {
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (process.env.INKGUARD_WEB_VERBOSE) console.log(`page ${m.type()}: ${text}`);
    if (['error', 'warn', 'warning', 'assert'].includes(m.type()) && text !== kStartErrorLine)
      troubles.push(`console ${m.type()}: ${text}`);
  });
  page.on('pageerror', (e) => { lines.push(`pageerror: ${e.message}`); troubles.push(`page error: ${e.message}`); });
  page.on('response', (r) => { if (r.status() >= 400) troubles.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on('requestfailed', (r) => troubles.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
}

async function openPage(browser, url, lines, troubles) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile inkguard-test' });
  await page.evaluateOnNewDocument(watchAudio);
  record(page, lines, troubles);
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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The canvas as laid out, and its own size in pixels.
function canvasBox(page) {
  return page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, pixelsW: c.width, pixelsH: c.height,
             dpr: window.devicePixelRatio };
  });
}

// The canvas holds the screen's device pixels: its size is its CSS size times the pixel ratio.
async function checkDevicePixels(page, when) {
  // A resize reaches the game on its next frame.
  let box;
  for (let i = 0; i < 40; ++i) {
    box = await canvasBox(page);
    if (Math.abs(box.pixelsW - box.width * box.dpr) <= 1 && Math.abs(box.pixelsH - box.height * box.dpr) <= 1) break;
    await sleep(50);
  }
  const ok = box.dpr === phone.deviceScaleFactor && Math.abs(box.pixelsW - box.width * box.dpr) <= 1 &&
             Math.abs(box.pixelsH - box.height * box.dpr) <= 1;
  if (!ok) fail(`${when}: the canvas is ${box.pixelsW} x ${box.pixelsH} pixels for ${box.width} x ${box.height} CSS pixels at ratio ${box.dpr}`);
  else console.log(`test-web: ${when}: the canvas has ${box.pixelsW} x ${box.pixelsH} device pixels`);
  return box;
}

async function playLevel1(page, lines) {
  await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
  await sleep(500);
  await drawReplay(page, readReplay(path.join(root, 'tests/e2e/solutions/level-1.replay')));
  return waitForLine(lines, /^result: /, 60000);
}

// Sound plays, stops while the page is hidden (another tab in front) and comes back with it.
async function checkQuietWhenHidden(browser, page) {
  const probe = () => page.evaluate(() => window.inkguardAudioProbe());
  let before = await probe();
  for (let i = 0; i < 40 && !(before.peak > 0.001); ++i) { await sleep(100); before = await probe(); }
  if (!(before.taps > 0 && before.peak > 0.001)) {
    fail(`no sound came out of the page before it was hidden (${JSON.stringify(before)})`);
    return;
  }
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(300);
  const hiddenAt = await probe();
  await sleep(1000);
  const hiddenLater = await probe();
  const state = await page.evaluate(() => document.visibilityState);
  // Silent: either the audio clock stood still (nothing was made) or what was made is zeros.
  const silent = hiddenLater.time === hiddenAt.time || hiddenLater.peak === 0;
  if (state !== 'hidden') fail(`the page did not become hidden (${state})`);
  else if (!silent) fail(`a hidden page still makes sound: ${JSON.stringify({ hiddenAt, hiddenLater })}`);
  else console.log(`test-web: hidden, the page is silent (audio ${hiddenLater.state})`);
  await other.close();
  await page.bringToFront();
  let back = await probe();
  for (let i = 0; i < 40 && !(back.state === 'running' && back.time > hiddenLater.time && back.peak > 0.001); ++i) {
    await sleep(100);
    back = await probe();
  }
  if (!(back.state === 'running' && back.peak > 0.001)) fail(`the sound did not come back with the page: ${JSON.stringify(back)}`);
  else console.log('test-web: shown again, the sound is back');
}

// The page names a manifest that makes the game installable: a name, an upright full-screen
// display, and PNG icons of the sizes it claims (a maskable one among them); the favicon loads.
async function checkManifest(page, url) {
  const links = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel=manifest]')?.href,
    icon: document.querySelector('link[rel=icon]')?.href,
  }));
  if (!links.manifest || !links.icon) { fail(`the page links no manifest or no icon: ${JSON.stringify(links)}`); return; }
  const res = await httpGet(links.manifest);
  if (res.status !== 200 || res.headers['content-type'] !== 'application/manifest+json') {
    fail(`the manifest is served as ${res.status} ${res.headers['content-type']}`);
    return;
  }
  const m = JSON.parse(res.body.toString('utf8'));
  const problems = [];
  if (!m.name || !m.short_name) problems.push('no name');
  if (!['standalone', 'fullscreen'].includes(m.display)) problems.push(`display ${m.display}`);
  if (m.orientation !== 'portrait') problems.push(`orientation ${m.orientation}`);
  if (new URL(m.start_url, links.manifest).origin !== new URL(url).origin) problems.push('start_url elsewhere');
  const sizes = new Set();
  for (const icon of m.icons ?? []) {
    const r = await httpGet(new URL(icon.src, links.manifest).href);
    if (r.status !== 200 || r.headers['content-type'] !== 'image/png') { problems.push(`${icon.src}: ${r.status}`); continue; }
    const png = PNG.sync.read(r.body);
    if (`${png.width}x${png.height}` !== icon.sizes) problems.push(`${icon.src} is ${png.width}x${png.height}, claims ${icon.sizes}`);
    sizes.add(`${icon.sizes} ${icon.purpose ?? 'any'}`);
  }
  for (const want of ['192x192 any', '512x512 any', '512x512 maskable'])
    if (!sizes.has(want)) problems.push(`no ${want} icon`);
  const ico = await httpGet(links.icon);
  if (ico.status !== 200 || ico.body.readUInt16LE(2) !== 1 || ico.body.readUInt16LE(4) < 1) problems.push('the favicon is not an icon');
  if (problems.length) fail(`the manifest: ${problems.join('; ')}`);
  else console.log(`test-web: the manifest names ${m.icons.length} icons, all served at their sizes; the favicon loads`);
}

// Only the deployed files are served: the build folder's own files are not.
async function checkRefused(url) {
  const bad = [];
  for (const p of ['/CMakeCache.txt', '/compile_commands.json', '/index.wasm', '/site.txt', '/../CMakeCache.txt',
                   '/%2e%2e/CMakeCache.txt', '/app/CMakeFiles/inkguard.dir/link.txt'])
    if ((await httpGet(url + p)).status !== 404) bad.push(p);
  if (bad.length) fail(`served although not deployed: ${bad.join(', ')}`);
  else console.log('test-web: CMakeCache.txt and the other build files are refused');
}

// Held sideways: the upright game at the full height in the middle, the sign beside it; upright
// again: no sign. The canvas keeps its device pixels through both turns.
async function checkSideways(page) {
  await page.setViewport(sideways);
  const box = await checkDevicePixels(page, 'sideways');
  const sign = await page.$eval('#turn', (el) => {
    const r = el.getBoundingClientRect();
    return { shown: getComputedStyle(el).display !== 'none' && r.width > 0, left: r.left, right: r.right, text: el.textContent };
  });
  const centred = Math.abs(box.x + box.width / 2 - sideways.width / 2) <= 1;
  if (Math.abs(box.height - sideways.height) > 1 || !centred)
    fail(`sideways, the game is ${box.width} x ${box.height} at x ${box.x}, not centred at the full height`);
  if (!sign.shown || !/turn your phone/i.test(sign.text) || sign.left < box.x + box.width || sign.right > sideways.width)
    fail(`sideways, no sign beside the game: ${JSON.stringify(sign)}`);
  else console.log('test-web: sideways, the game keeps the full height and the sign says to turn the phone');
  await page.setViewport(phone);
  await checkDevicePixels(page, 'upright again');
  if (await page.$eval('#turn', (el) => getComputedStyle(el).display !== 'none')) fail('upright, the sign still shows');
}

function launchFlags() {
  // The machine's network is closed: no background traffic. GPU compositing on SwiftShader keeps
  // the WebGL canvas on the GPU side (with --disable-gpu chromium reads it back every frame and
  // warns of the stall).
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
                 '--no-first-run', '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');  // chromium refuses root otherwise
  return flags;
}

async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
    if (navigator.serviceWorker.controller) resolve();
    else navigator.serviceWorker.addEventListener('controllerchange', () => resolve());
  })));
}

// First visit (a fresh browser), the worker in place, then a second visit: what each sent.
async function measureVisits(browser, server) {
  const lines = [];
  const troubles = [];
  server.sent(true);
  const page = await openPage(browser, `${server.url}/?level=1&fullscreen=0&measure=1`, lines, troubles);
  await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
  await waitForWorker(page);
  await sleep(500);
  const first = server.sent(true);
  await page.goto(`${server.url}/?level=1&fullscreen=0&measure=1`, { waitUntil: 'load' });
  lines.length = 0;
  await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
  await sleep(500);
  const second = server.sent(true);
  const box = await canvasBox(page);
  const stats = await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => resolve(window.inkguardFrameStats()), 5000);
  }));
  console.log(`browser: first visit ${first.bytes} bytes in ${first.requests} requests, second visit ` +
              `${second.bytes} bytes in ${second.requests} requests (${second.full} sent in full)`);
  console.log(`browser: level 1 at ${box.pixelsW} x ${box.pixelsH} device pixels (ratio ${box.dpr}), ` +
              `${stats.frames} frames, median ${stats.median.toFixed(3)} ms, p95 ${stats.p95.toFixed(3)} ms a frame ` +
              '(game and drawing, no waiting)');
  if (troubles.length) console.log(`browser: console troubles:\n${troubles.join('\n')}`);
}

// Serves a changed page and a worker of another build name from the copy of the site.
async function checkNewBuild(page, server, lines) {
  const worker = fs.readFileSync(path.join(server.dir, 'sw.js'), 'utf8');
  const build = worker.match(/const BUILD = "([0-9a-f]+)";/);
  if (!build) { fail('sw.js names no build'); return; }
  fs.writeFileSync(path.join(server.dir, 'sw.js'), worker.replace(build[0], 'const BUILD = "0000newbuild";'));
  const html = fs.readFileSync(path.join(server.dir, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(server.dir, 'index.html'), html.replace('<head>', '<head><meta name="inkguard-build" content="new">'));
  for (const name of ['sw.js', 'index.html'])  // their compressed forms are of the old build
    for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(server.dir, name + suffix), { force: true });
  lines.length = 0;
  await page.goto(`${server.url}/?fullscreen=0`, { waitUntil: 'load' });
  await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
  const seen = await page.evaluate(() => document.querySelector('meta[name=inkguard-build]')?.content);
  // The browser checks the worker for a new build after a page's loads, when it sees fit; the
  // test asks at once, as that check does. The new worker stores its files, then takes over.
  const asked = await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r.update()).then(() => 'checked', (e) => `the check failed: ${e}`));
  if (asked !== 'checked') fail(`the worker's update: ${asked}`);
  let stores = [];
  for (let i = 0; i < 100; ++i) {
    stores = await page.evaluate(() => caches.keys());
    if (stores.length === 1 && stores[0] === 'inkguard-0000newbuild') break;
    await sleep(100);
  }
  if (seen !== 'new') fail('the new build\'s page was not shown');
  else if (!(stores.length === 1 && stores[0] === 'inkguard-0000newbuild'))
    fail(`the new build's worker did not replace the old store: ${JSON.stringify(stores)}`);
  else console.log('test-web: a new build is shown at once and its worker replaces the old store');
}

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) throw new Error(`${siteDir}/index.html missing: run make web`);
  // A copy of the site is served, so that a test may change it as a new build would.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'inkguard-site-'));
  fs.cpSync(siteDir, served, { recursive: true });
  let server = await serve(served);
  server.dir = served;
  if (args.includes('--serve')) {
    console.log(`Inkguard is served at ${server.url} (Ctrl-C ends)`);
    return new Promise(() => {});
  }
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inkguard-chromium-'));
  const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchFlags(), userDataDir: profile });
  try {
    if (measure) {
      await measureVisits(browser, server);
      return;
    }
    const lines = [];
    const troubles = [];

    // 1. Level 1 on a sharp canvas, the solution drawn with a finger.
    const page = await openPage(browser, `${server.url}/?level=1&fullscreen=0`, lines, troubles);
    await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
    await checkDevicePixels(page, 'upright');
    const result = await playLevel1(page, lines);
    if (!/^result: won level=1\b/.test(result)) fail(`the game reported "${result}"`);
    else console.log(`test-web: ${result}`);

    // 2. The page as a phone shows it, once the success window is up.
    await sleep(2500);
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

    // 3. Silent while hidden; the manifest and icons; nothing but the site is served.
    await checkQuietWhenHidden(browser, page);
    await checkManifest(page, server.url);
    await checkRefused(server.url);

    // 4. A reload keeps the progress: the next level and the gold come back from the storage
    // (reloaded without ?level, which would choose the level itself). A second visit of that
    // address, with the worker in place, is sent nothing in full: revalidations only.
    await waitForWorker(page);
    lines.length = 0;
    await page.goto(`${server.url}/?fullscreen=0`, { waitUntil: 'load' });
    await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
    const again = await readSave(page);
    if (prefValue(again, 'SV_Level') !== 2) fail(`after a reload SV_Level is not 2:\n${again}`);
    if (prefValue(again, 'SV_Gold') !== gold) fail(`after a reload SV_Gold is not ${gold}:\n${again}`);
    else console.log(`test-web: after a reload the save holds level 2 and ${gold} gold`);
    await sleep(500);
    server.sent(true);
    lines.length = 0;
    await page.goto(`${server.url}/?fullscreen=0`, { waitUntil: 'load' });
    await waitForLine(lines, /Scene loaded: SampleScene/, 60000);
    await sleep(500);
    const second = server.sent(true);
    if (second.full !== 0) fail(`the second visit was sent ${second.full} files in full (${second.bytes} bytes)`);
    else console.log(`test-web: the second visit took ${second.requests} revalidations, ${second.bytes} bytes`);
    if (troubles.length) fail(`the console of a normal load and round was not clean:\n${troubles.join('\n')}`);
    else console.log('test-web: no console error or warning on the load, the round and the reload');

    // 5. Held sideways and upright again.
    await checkSideways(page);

    // 6. Offline (the server stopped: the worker's own requests fail too, which the browser's
    // offline emulation would let through): the worker's copy loads and level 1 is won again.
    await server.close();
    lines.length = 0;
    await page.goto(`${server.url}/?level=1&fullscreen=0`, { waitUntil: 'load' });
    const offline = await playLevel1(page, lines);
    if (!/^result: won level=1\b/.test(offline)) fail(`offline, the game reported "${offline}"`);
    else console.log(`test-web: offline, ${offline}`);
    server = await serve(served, Number(new URL(server.url).port));
    server.dir = served;

    // 7. A new build served: the page is the new one at once, and its worker replaces the
    // stored files of the old one.
    await checkNewBuild(page, server, lines);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
    await server.close();
  }
  if (!process.exitCode) console.log('test-web: passed');
}

main().catch((e) => { fail(e.stack || String(e)); process.exit(1); });

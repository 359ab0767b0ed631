// The engine's page services (engine/platform/src/web/page.js) with stand-ins for the browser.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '../../../engine/platform/src/web/page.js'), 'utf8');

// The file's functions, loaded without a page (its installing part needs Module and document).
function load() {
  const context = {};
  vm.runInNewContext(source, context);
  return context;
}

describe('console levels', () => {
  const cases = [
    ['[info] Scene loaded: SampleScene', 'info', 'Scene loaded: SampleScene'],
    ['[error] Sound "bgm" is missing', 'error', 'Sound "bgm" is missing'],
    ['warning: something from a library', 'warn', 'warning: something from a library'],
    ['[info]no space', 'warn', '[info]no space'],
    ['', 'warn', ''],
  ];
  for (const [line, level, text] of cases)
    test(`${JSON.stringify(line)} -> ${level}`, () => {
      const out = load().inkguardConsoleLine(line);
      assert.equal(out.level, level);
      assert.equal(out.text, text);
    });
});

describe('storage sync', () => {
  // A stand-in for FS.syncfs whose copies finish when the test says.
  function fakeSyncfs() {
    const calls = [];
    const syncfs = (populate, done) => calls.push({ populate, done });
    return { calls, syncfs };
  }

  test('one request makes one copy to the storage', () => {
    const fs = fakeSyncfs();
    const sync = load().inkguardStorageSync(fs.syncfs, () => assert.fail('no error expected'));
    sync.request();
    assert.equal(fs.calls.length, 1);
    assert.equal(fs.calls[0].populate, false);
    assert.equal(sync.busy(), true);
    fs.calls[0].done(null);
    assert.equal(sync.busy(), false);
    assert.equal(fs.calls.length, 1);
  });

  test('requests during a copy never overlap it and fold into one more copy', () => {
    const fs = fakeSyncfs();
    const sync = load().inkguardStorageSync(fs.syncfs, () => {});
    sync.request();
    sync.request();
    sync.request();
    sync.request();
    assert.equal(fs.calls.length, 1, 'a second copy started while the first ran');
    fs.calls[0].done(null);
    assert.equal(fs.calls.length, 2, 'the writes made during the first copy were not copied');
    assert.equal(sync.busy(), true);
    fs.calls[1].done(null);
    assert.equal(fs.calls.length, 2);
    assert.equal(sync.busy(), false);
    sync.request();
    assert.equal(fs.calls.length, 3);
  });

  test('a failed copy is reported and does not stop the next one', () => {
    const fs = fakeSyncfs();
    const errors = [];
    const sync = load().inkguardStorageSync(fs.syncfs, (e) => errors.push(e));
    sync.request();
    sync.request();
    fs.calls[0].done('quota exceeded');
    assert.deepEqual(errors, ['quota exceeded']);
    assert.equal(fs.calls.length, 2);
    fs.calls[1].done(null);
    assert.equal(sync.busy(), false);
  });

  test('a copy that finishes at once still lets a later request through', () => {
    let calls = 0;
    const sync = load().inkguardStorageSync((populate, done) => { ++calls; done(null); }, () => {});
    sync.request();
    sync.request();
    assert.equal(calls, 2);
    assert.equal(sync.busy(), false);
  });
});

describe('quiet when hidden', () => {
  function fakePage() {
    const listeners = {};
    const target = () => ({ addEventListener: (type, fn) => { (listeners[type] ??= []).push(fn); } });
    const doc = Object.assign(target(), { visibilityState: 'visible' });
    const ticks = [];
    const win = Object.assign(target(), { setInterval: (fn) => ticks.push(fn) });
    const fire = (type) => (listeners[type] ?? []).forEach((fn) => fn());
    const tick = () => ticks.forEach((fn) => fn());
    const ctx = { state: 'running', log: [],
                  suspend() { this.state = 'suspended'; this.log.push('suspend'); },
                  resume() { this.state = 'running'; this.log.push('resume'); } };
    return { doc, win, fire, tick, ctx };
  }

  const cases = [
    { name: 'hidden, then shown', steps: [['hidden', 'visibilitychange'], ['visible', 'visibilitychange']],
      log: ['suspend', 'resume'], state: 'running' },
    { name: 'left, then back from the history', steps: [['hidden', 'pagehide'], ['visible', 'pageshow']],
      log: ['suspend', 'resume'], state: 'running' },
    { name: 'hidden and left: one suspension', steps: [['hidden', 'visibilitychange'], ['hidden', 'pagehide']],
      log: ['suspend'], state: 'suspended' },
    { name: 'a page shown while still hidden stays quiet', steps: [['hidden', 'visibilitychange'], ['hidden', 'pageshow']],
      log: ['suspend'], state: 'suspended' },
    { name: 'shown without having been hidden: nothing', steps: [['visible', 'visibilitychange']],
      log: [], state: 'running' },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const p = fakePage();
      load().inkguardQuietWhenHidden(p.doc, p.win, () => p.ctx);
      for (const [visibility, event] of c.steps) {
        p.doc.visibilityState = visibility;
        p.fire(event);
      }
      assert.deepEqual(p.ctx.log, c.log);
      assert.equal(p.ctx.state, c.state);
    });
  }

  test('a context the page did not suspend is not resumed by it', () => {
    const p = fakePage();
    p.ctx.state = 'suspended';  // never allowed to start (no gesture yet)
    load().inkguardQuietWhenHidden(p.doc, p.win, () => p.ctx);
    p.doc.visibilityState = 'hidden';
    p.fire('visibilitychange');
    p.doc.visibilityState = 'visible';
    p.fire('visibilitychange');
    assert.deepEqual(p.ctx.log, []);
  });

  test('audio started while the page is already hidden is silenced, and plays once shown', () => {
    const p = fakePage();
    let ctx;
    p.doc.visibilityState = 'hidden';
    load().inkguardQuietWhenHidden(p.doc, p.win, () => ctx);
    p.tick();  // no audio yet
    ctx = p.ctx;  // made in the background, running
    p.tick();
    assert.equal(ctx.state, 'suspended');
    p.doc.visibilityState = 'visible';
    p.fire('visibilitychange');
    assert.deepEqual(ctx.log, ['suspend', 'resume']);
    p.tick();  // visible: left alone
    assert.deepEqual(ctx.log, ['suspend', 'resume']);
  });

  test('no audio yet: hiding and showing do nothing', () => {
    const p = fakePage();
    load().inkguardQuietWhenHidden(p.doc, p.win, () => undefined);
    p.doc.visibilityState = 'hidden';
    p.fire('visibilitychange');
    p.doc.visibilityState = 'visible';
    p.fire('visibilitychange');
  });
});

describe('worklet output', () => {
  // The processor class, registered against stand-ins for the worklet's globals.
  function processor() {
    const context = { registered: {} };
    context.AudioWorkletProcessor = class { constructor() { this.port = { sent: [], postMessage(m) { this.sent.push(m); } }; } };
    context.registerProcessor = (name, cls) => { context.registered[name] = cls; };
    vm.runInNewContext(source, context);
    vm.runInNewContext('inkguardOutputProcessor()', context);
    return new context.registered['inkguard-output']();
  }
  const block = (values) => [Float32Array.from(values), Float32Array.from(values.map((v) => -v))];
  const outputs = (frames) => [[new Float32Array(frames), new Float32Array(frames)]];

  test('plays queued blocks across render quanta in order and asks for one per block used', () => {
    const p = processor();
    p.port.onmessage({ data: block([1, 2, 3]) });
    p.port.onmessage({ data: block([4, 5, 6]) });
    const out = outputs(4);
    assert.equal(p.process([], out), true);
    assert.deepEqual([...out[0][0]], [1, 2, 3, 4]);
    assert.deepEqual([...out[0][1]], [-1, -2, -3, -4]);
    assert.deepEqual(p.port.sent, [1]);
    const next = outputs(4);
    p.process([], next);
    assert.deepEqual([...next[0][0]], [5, 6, 0, 0]);  // the queue ran dry: silence, not old samples
    assert.deepEqual(p.port.sent, [1, 1]);
  });

  test('a mono block feeds every output channel', () => {
    const p = processor();
    p.port.onmessage({ data: [Float32Array.from([0.5, 0.25])] });
    const out = outputs(2);
    p.process([], out);
    assert.deepEqual([...out[0][1]], [0.5, 0.25]);
  });

  test('the stand-in node calls the game into fresh blocks once the module is loaded', async () => {
    const page = load();
    const posted = [];
    const connected = [];
    const worklet = { port: { postMessage: (data) => posted.push(data) }, connect: (t) => connected.push(t),
                      disconnect: () => connected.push('off') };
    const ctx = { audioWorklet: { addModule: async () => {} } };
    const node = page.inkguardWorkletOutput(ctx, 4, 2, () => worklet, 'blob:x', 3, () => assert.fail('no fallback'));
    let calls = 0;
    node.onaudioprocess = (e) => {
      ++calls;
      assert.equal(e.outputBuffer.numberOfChannels, 2);
      for (let c = 0; c < 2; ++c) e.outputBuffer.getChannelData(c).fill(calls + c / 10);
    };
    node.connect('speakers');
    assert.deepEqual(connected, []);  // not before the worklet exists
    await node.ready;
    assert.deepEqual(connected, ['speakers']);
    assert.equal(posted.length, 3);
    assert.deepEqual([...posted[2][1]], [3.1, 3.1, 3.1, 3.1].map(Math.fround));
    worklet.port.onmessage();  // the worklet used a block
    assert.equal(posted.length, 4);
    node.disconnect();
    assert.deepEqual(connected, ['speakers', 'off']);
  });

  test('a module that cannot be loaded leaves the browser\'s own node playing the game', async () => {
    const page = load();
    const own = { connected: [], connect(t) { this.connected.push(t); } };
    const ctx = { audioWorklet: { addModule: async () => { throw new Error('refused'); } } };
    const node = page.inkguardWorkletOutput(ctx, 4, 1, () => assert.fail('no worklet'), 'blob:x', 3, () => own);
    let heard = null;
    node.onaudioprocess = (e) => { heard = e; };
    node.connect('speakers');
    await node.ready;
    assert.deepEqual(own.connected, ['speakers']);
    own.onaudioprocess('block');
    assert.equal(heard, 'block');
  });
});

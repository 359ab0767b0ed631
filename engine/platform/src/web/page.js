// The engine's services in the page, run before the program starts (linked with --pre-js):
// log lines at their console level, the save folder copied to the browser's storage one sync at
// a time, sound through an AudioWorklet, and silence while the page is hidden. Each piece is a plain function of what it touches,
// so that tests/web/unit can drive it with stand-ins.

// An engine log line ("[info] ...", "[error] ...") goes to the console method of its level, without
// its level mark; anything else on stderr (a library's own complaint) is a warning.
function inkguardConsoleLine(text) {
  if (text.startsWith('[info] ')) return { level: 'info', text: text.slice(7) };
  if (text.startsWith('[error] ')) return { level: 'error', text: text.slice(8) };
  return { level: 'warn', text: text };
}

// Copies the save folder to the browser's storage with `syncfs(false, done)`, one copy at a time:
// requests that come while one runs are folded into a single copy made after it, which sees every
// write made before it starts. `report(err)` hears of a failed copy.
function inkguardStorageSync(syncfs, report) {
  var running = false;
  var again = false;
  function start() {
    running = true;
    again = false;
    syncfs(false, function(err) {
      if (err) report(err);
      if (again) start();
      else running = false;
    });
  }
  return {
    request: function() {
      if (running) again = true;
      else start();
    },
    busy: function() { return running; }
  };
}

// Suspends the page's audio context while the page is hidden or left and resumes it when the page
// comes back: music and effects stop with the game, which the browser already stops drawing. A
// context the page did not suspend itself (never allowed to start, say) is left as it is.
function inkguardQuietWhenHidden(doc, win, contextOf) {
  var suspendedHere = false;
  function quiet() {
    var ctx = contextOf();
    if (!ctx || ctx.state !== 'running') return;
    suspendedHere = true;
    ctx.suspend();
  }
  function wake() {
    var ctx = contextOf();
    if (!ctx || !suspendedHere || doc.visibilityState === 'hidden') return;
    suspendedHere = false;
    ctx.resume();
  }
  doc.addEventListener('visibilitychange', function() {
    if (doc.visibilityState === 'hidden') quiet();
    else wake();
  });
  win.addEventListener('pagehide', quiet);
  win.addEventListener('pageshow', wake);
  // A context made while the page is already hidden (opened in a background tab) had no event
  // to hear: a look once a second catches it.
  win.setInterval(function() {
    if (doc.visibilityState === 'hidden') quiet();
  }, 1000);
  return { quiet: quiet, wake: wake };
}

// SDL's browser audio pulls its samples through a ScriptProcessorNode, which browsers have
// deprecated (and warn of on every load). The same pull runs here through an AudioWorklet: the
// worklet plays a queue of blocks and asks for one more each time it has used one up; the page
// answers by calling the game's onaudioprocess into a fresh block. A few blocks are queued ahead
// so that a long frame on the page does not starve the speakers.
function inkguardOutputProcessor() {
  class InkguardOutput extends AudioWorkletProcessor {
    constructor() {
      super();
      this.queue = [];
      this.offset = 0;
      this.port.onmessage = (e) => { this.queue.push(e.data); };
    }
    process(inputs, outputs) {
      const out = outputs[0];
      const frames = out[0].length;
      let at = 0;
      while (at < frames && this.queue.length) {
        const block = this.queue[0];
        const take = Math.min(frames - at, block[0].length - this.offset);
        for (let c = 0; c < out.length; ++c)
          out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + take), at);
        at += take;
        this.offset += take;
        if (this.offset === block[0].length) {
          this.queue.shift();
          this.offset = 0;
          this.port.postMessage(1);
        }
      }
      return true;  // an empty queue plays silence until blocks come again
    }
  }
  registerProcessor('inkguard-output', InkguardOutput);
}

// Stands in for context.createScriptProcessor(size, 0, channels): an object with the node's
// onaudioprocess, connect and disconnect, playing through the worklet once its module loads, or
// through `fallback()` (the browser's own node) when the module cannot be loaded.
function inkguardWorkletOutput(ctx, size, channels, makeNode, moduleUrl, queuedAhead, fallback) {
  var node = { onaudioprocess: null, worklet: null, target: null };
  function fill() {
    if (!node.worklet || !node.onaudioprocess) return;
    var data = [];
    for (var c = 0; c < channels; ++c) data.push(new Float32Array(size));
    node.onaudioprocess({ outputBuffer: { numberOfChannels: channels, length: size,
                                          getChannelData: function(c) { return data[c]; } } });
    node.worklet.port.postMessage(data, data.map(function(d) { return d.buffer; }));
  }
  node.connect = function(target) {
    node.target = target;
    if (node.worklet) node.worklet.connect(target);
  };
  node.disconnect = function() {
    node.target = null;
    if (node.worklet) node.worklet.disconnect();
  };
  node.ready = ctx.audioWorklet.addModule(moduleUrl).then(function() {
    node.worklet = makeNode(ctx, channels);
    node.worklet.port.onmessage = fill;
    if (node.target) node.worklet.connect(node.target);
    for (var i = 0; i < queuedAhead; ++i) fill();
  }).catch(function() {
    var own = fallback();
    own.onaudioprocess = function(e) { if (node.onaudioprocess) node.onaudioprocess(e); };
    node.worklet = own;
    if (node.target) own.connect(node.target);
  });
  return node;
}

// Makes every context of the page hand out worklet outputs where the page may use worklets (a
// secure page: https or this machine); elsewhere the browser's own node stays.
function inkguardUseWorkletOutput(scope) {
  if (typeof scope.AudioWorkletNode === 'undefined' || typeof scope.AudioContext === 'undefined') return false;
  var source = '(' + inkguardOutputProcessor.toString() + ')();';
  var url = scope.URL.createObjectURL(new scope.Blob([source], { type: 'text/javascript' }));
  var original = scope.AudioContext.prototype.createScriptProcessor;
  scope.AudioContext.prototype.createScriptProcessor = function(size, inputs, channels) {
    if (!this.audioWorklet) return original.call(this, size, inputs, channels);
    return inkguardWorkletOutput(this, size, channels, function(ctx, n) {
      return new scope.AudioWorkletNode(ctx, 'inkguard-output',
                                        { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [n] });
    }, url, 4, original.bind(this, size, inputs, channels));
  };
  return true;
}

if (typeof Module !== 'undefined' && typeof document !== 'undefined') {
  Module.print = Module.print || function(text) { console.info(text); };
  Module.printErr = Module.printErr || function(text) {
    var line = inkguardConsoleLine(text);
    console[line.level](line.text);
  };
  Module.inkguardStorage = inkguardStorageSync(
    function(populate, done) { FS.syncfs(populate, done); },
    function(err) { console.error('inkguard: the save could not be written to the browser storage: ' + err); });
  inkguardUseWorkletOutput(window);
  Module.inkguardAudio = inkguardQuietWhenHidden(document, window, function() {
    return Module.SDL2 && Module.SDL2.audioContext;
  });
}

// Loads the game into the page with a real progress bar, keeps the page from fighting play, and
// offers the game's automation as window.salon.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');

  // `again`: a failure the next try may not meet (the network), for which a button loads the
  // page again; the app on the home screen has no reload control of its own.
  function fail(text, again = false) {
    message.textContent = text;
    message.hidden = false;
    loading.querySelector('.bar').hidden = true;
    if (again) document.getElementById('reload').hidden = false;
  }

  // The game stopped in play (the device would not give it more memory, or a fault): its cover
  // comes back over the stage with a way to start again; nothing of the game runs from then on.
  const reload = document.getElementById('reload');
  reload.addEventListener('click', () => location.reload());
  let stopped = null;
  function stopGame(text) {
    if (stopped) return;
    stopped = text;
    fail(text);
    loading.hidden = false;
    canvas.hidden = true;
    reload.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot play Quillaby Salon: it has no WebAssembly. ' +
         'A current Chrome, Firefox, Safari or Edge plays it.');
    return;
  }

  // Nothing of the page reacts to fingers: no scrolling, zooming, long-press menu or selection.
  const stop = (e) => e.preventDefault();
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'])
    document.addEventListener(type, stop, { passive: false });

  // Full screen and landscape at the first tap, where the browser allows it.
  function goFullScreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      try {
        const p = request.call(root, { navigationUI: 'hide' });
        if (p && p.catch) p.catch(() => {});
      } catch (e) { /* not allowed here: play in the page */ }
    }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
  }
  document.addEventListener('pointerup', goFullScreen, { once: true, capture: true });

  // After one visit the game is kept on the device and plays offline. A new build is fetched in
  // the background and waits; it takes over, and the page starts again on it (never old and new
  // files together), only where no play is lost: while the game is still loading, or on the
  // title with no grown-ups' check open. Never in the middle of play.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    const idle = () => !loading.hidden ||
      (!!window.Module && !!window.Module.ccall && window.Module.ccall('salon_idle_on_title', 'number', [], []) === 1);
    let handingOver = false;
    const handOver = (worker) => {
      if (handingOver || worker.state !== 'installed' || !navigator.serviceWorker.controller) return;
      if (!idle()) { setTimeout(() => handOver(worker), 2000); return; }
      handingOver = true;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      worker.postMessage('take-over');
    };
    const whenInstalled = (worker) => {
      if (!worker) return;
      handOver(worker);
      worker.addEventListener('statechange', () => handOver(worker));
    };
    navigator.serviceWorker.register('sw.js').then((registration) => {
      whenInstalled(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => whenInstalled(registration.installing));
    }).catch(() => {});
  }

  // Bytes of everything the first visit downloads, for the progress bar (written by the build),
  // then the title's art, which the game makes before it shows the title: the last part of the bar.
  let site = null;
  let total = 0;  // of the files this page loads: the art, the sounds, and one language's words
  const loaded = {};
  const artShare = 0.2;
  let artDone = 0;
  function showProgress() {
    if (!site) return;
    let done = 0;
    for (const k in loaded) done += loaded[k];
    const part = Math.min(1, (1 - artShare) * Math.min(1, done / (total || site.total)) + artShare * artDone);
    progress.style.width = (part * 100).toFixed(1) + '%';
    progress.parentElement.setAttribute('aria-valuenow', Math.round(part * 100));
  }

  async function fetchWithProgress(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const expected = (site && site.files[name]) || 0;
    if (!response.body || !response.body.getReader) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      loaded[name] = expected || bytes.length;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      size += value.length;
      // Compressed transfers count the bytes of the file as it arrives unpacked.
      loaded[name] = expected ? Math.min(size, expected) : size;
      showProgress();
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    loaded[name] = expected || size;
    showProgress();
    return bytes;
  }

  let readyResolve, readyReject;
  const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
  ready.catch(() => {});

  // The game's memory, made here rather than by the module so that its maximum suits the device:
  // a phone's browser reserves the maximum up front, and some refuse to start a module that asks
  // for more than 512 MB; a tablet's bigger screen draws its art at more pixels and gets 1 GB.
  const MiB = 2 ** 20, page = 64 * 1024;
  function memoryMaximum() {
    const shortSide = Math.min(window.screen.width || 0, window.screen.height || 0);
    return shortSide > 0 && shortSide < 600 ? 512 * MiB : 1024 * MiB;
  }

  // A browser that cannot reserve the maximum gets a smaller one rather than no game.
  function makeMemory() {
    for (const maximum of [memoryMaximum(), 512 * MiB, 256 * MiB]) {
      if (maximum > memoryMaximum()) continue;
      try {
        return new WebAssembly.Memory({ initial: (64 * MiB) / page, maximum: maximum / page });
      } catch (e) { /* try a smaller one */ }
    }
    return undefined;  // the module then makes its own
  }

  function startGame(assets, wasm) {
    const Module = {
      canvas,
      wasmMemory: makeMemory(),
      salonLanguage: window.salon.language,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module), (e) => {
          fail('The game could not start: ' + e.message);
          readyReject(e);
        });
        return {};
      },
      preRun: [() => {
        for (const [path, bytes] of assets) {
          const file = '/' + path;
          Module.FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
          Module.FS.writeFile(file, bytes);
        }
      }],
      onArtProgress(part) {
        artDone = Math.max(artDone, Math.min(1, part));
        showProgress();
      },
      onGameReady() {
        artDone = 1;
        showProgress();
        window.salon.readyAt = performance.now();  // the first title frame is on the canvas
        loading.hidden = true;
        readyResolve();
      },
      onGameFailed(text) {
        fail('The game could not start: ' + text);
        readyReject(new Error(text));
      },
      // Linked so that a refused memory growth aborts at once ("OOM") rather than leave the game
      // half drawn on a failed allocation.
      onAbort(what) {
        stopGame(String(what).includes('OOM')
          ? 'This device could not give the game enough memory. Close other apps or tabs, then reload to play again.'
          : 'Something went wrong and the game stopped. Reload to play again.');
        readyReject(new Error(String(what)));
      },
    };
    window.Module = Module;
    const script = document.createElement('script');
    script.src = 'game.js';
    script.onerror = () => fail('The game could not be loaded. Check the connection and try again.', true);
    document.body.appendChild(script);
  }

  // The words of a language other than English (English is in the game itself).
  const wordsOf = (code) => ['assets/lang/' + code + '.po', 'assets/text/' + code + '.bundle'];
  const isWords = (name) => name.startsWith('assets/lang/') || name.startsWith('assets/text/');

  // The game's language: ?lang=CODE, else the one a grown-up picked on this device, else the
  // first of the browser's languages the game speaks, else English.
  function chooseLanguage() {
    const speaks = new Set(['en']);
    for (const n of Object.keys(site.files)) {
      const m = /^assets\/lang\/([a-z]+)\.po$/.exec(n);
      if (m) speaks.add(m[1]);
    }
    let kept = null;
    try { kept = localStorage.getItem('quillaby-salon.language'); } catch (e) { /* no storage here */ }
    const wanted = [new URLSearchParams(location.search).get('lang'), kept,
      ...(navigator.languages || [navigator.language])];
    for (const w of wanted) {
      const code = String(w || '').toLowerCase().split(/[-_.@]/)[0];
      if (speaks.has(code)) return code;
    }
    return 'en';
  }

  // A replay script in another language than the page's needs that language's words first.
  const wordsLoaded = new Set(['en']);
  async function loadWordsOf(script) {
    const m = /^[ \t]*language[ \t]+([a-z]+)/m.exec(script);
    if (!m || wordsLoaded.has(m[1]) || !site.files[wordsOf(m[1])[0]]) return;
    for (const name of wordsOf(m[1])) {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status);
      window.Module.FS.mkdirTree('/' + name.substring(0, name.lastIndexOf('/')));
      window.Module.FS.writeFile('/' + name, new Uint8Array(await response.arrayBuffer()));
    }
    wordsLoaded.add(m[1]);
  }

  async function load() {
    const response = await fetch('site.json', { cache: 'no-cache' });
    if (!response.ok) throw new Error('site.json: ' + response.status);
    site = await response.json();
    window.salon.version = site.version;
    const language = chooseLanguage();
    window.salon.language = language;
    wordsLoaded.add(language);
    const names = Object.keys(site.files).filter((n) => n.startsWith('assets/') &&
      (!isWords(n) || wordsOf(language).includes(n)));
    total = site.files['game.wasm'] + names.reduce((sum, n) => sum + site.files[n], 0);
    const [wasm, ...files] = await Promise.all([fetchWithProgress('game.wasm'), ...names.map(fetchWithProgress)]);
    startGame(names.map((n, i) => [n, files[i]]), wasm);
  }
  load().catch((e) => {
    fail('The game could not be loaded (' + e.message + '). Check the connection and try again.', true);
    readyReject(e);
  });

  // The game's automation: the same scripts and dump as salon-replay.
  // A game that stopped answers nothing: its memory may be half written.
  const live = () => { if (stopped) throw new Error('the game has stopped: ' + stopped); return window.Module; };
  const call = (name, ...args) => live().ccall(name, 'string', args.map(() => 'string'), args);
  const json = (name, ...args) => JSON.parse(call(name, ...args));
  window.salon = {
    ready,
    // Runs a script on a game of its own, without a window; resolves with the script's dump. Its
    // look-book is a fresh one, or with {keptLooks: true} the one kept on this device.
    replay(script, options = {}) {
      return ready.then(() => loadWordsOf(String(script))).then(() => new Promise((resolve, reject) => setTimeout(() => {
        const r = json(options.keptLooks ? 'salon_replay_kept_looks' : 'salon_replay', String(script));
        if (r.exit === 0) return resolve(r.dump);
        const error = new Error(r.message || 'the script stopped with exit code ' + r.exit);
        error.exitCode = r.exit;
        error.dump = r.dump;
        reject(error);
      })));
    },
    dump: () => json('salon_dump'),
    // Settles once the look-book's latest changes are in the site's storage (or were refused).
    looksSaved: () => ready.then(() => window.Module.looksSaved ? window.Module.looksSaved() : undefined),
    // Runs script lines on the game on screen; resolves when they ran, rejects when one failed.
    command(lines) {
      const r = json('salon_command', String(lines));
      if (r.exit !== 0) throw Object.assign(new Error(r.message || 'exit code ' + r.exit), { exitCode: r.exit });
    },
    pointFor: (path) => json('salon_point_for', String(path)),
    // Where a stage point is in the page (CSS pixels from the viewport's corner).
    toClient(x, y) {
      const m = json('salon_mapping');
      const rect = canvas.getBoundingClientRect();
      const k = rect.width / canvas.width;
      return { x: rect.left + (m.offsetX + x * m.scale) * k, y: rect.top + (m.offsetY + y * m.scale) * k };
    },
    hold: (held) => live().ccall('salon_hold', null, ['number'], [held ? 1 : 0]),
    advance: (ticks) => live().ccall('salon_advance', null, ['number'], [ticks | 0]),
    playDemo: () => live().ccall('salon_play_demo', null, [], []),
  };
  if (new URLSearchParams(location.search).has('demo')) ready.then(() => window.salon.playDemo(), () => {});
})();

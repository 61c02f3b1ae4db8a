// The page around dressduel.wasm: turns the query into the program's flags, mounts the phone
// storage on IndexedDB, fetches a script, sizes the canvas to the viewport, sends the first
// finger, the mouse, the wheel and the back key to the game, pauses it while the page is hidden,
// and gives scripts and tests window.dressDuel (see the README's "The web page"). The files come
// through loader.js (its loading screen counts their bytes); quitting leaves the goodbye page.
// The wasm comes in two modules: the first screen's code, then the rest (joined to the first as
// soon as it is compiled; scenes beyond the first ones and driver commands wait for it).
// The game calls the functions of Module.page; the page calls the game's dd_* exports.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const noticeBox = document.getElementById('notice');
  const logLines = [];
  const waitingForLine = [];

  // ---- Messages in the page ----
  function notice(text, detail, options) {
    options = options || {};
    noticeBox.textContent = text;
    if (detail) {
      const pre = document.createElement('pre');
      pre.textContent = detail;
      noticeBox.appendChild(pre);
    }
    if (options.dismiss) {
      const ok = document.createElement('button');
      ok.textContent = 'OK';
      ok.onclick = () => { noticeBox.hidden = true; };
      noticeBox.appendChild(ok);
    }
    noticeBox.classList.toggle('full', !!options.full);
    noticeBox.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    notice('Dress Duel cannot run in this browser: it has no WebAssembly.',
           'Open the page in a current browser (Chrome, Firefox, Safari or Edge).', {full: true});
    return;
  }
  // The game is built with wasm SIMD; a browser without it would fail to compile the download and
  // look like a broken network. This module is one function returning a v128 constant.
  const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 22, 1, 20, 0,
                                     253, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11]);
  if (typeof WebAssembly.validate === 'function' && !WebAssembly.validate(SIMD_PROBE)) {
    notice('Dress Duel cannot run in this browser: its WebAssembly is too old (no SIMD).',
           'Open the page in a current browser (Chrome, Firefox, Safari or Edge).', {full: true});
    return;
  }

  // ---- Flags: ?seed=7&ads=fill&script=contest.dds -> --seed 7 --ads fill --script ... ----
  const SWITCHES = new Set(['headless', 'autoplay', 'ads-autoclose', 'help', 'version']);
  const query = new URLSearchParams(location.search);
  const args = [];
  let scriptUrl = null;
  let fixedSize = null;
  for (const [name, value] of query) {
    const flag = '--' + name.replace(/^-+/, '');
    if (name === 'script' && value !== '-' && value !== '') {
      scriptUrl = value;
      continue;
    }
    if (name === 'size') {
      const m = /^(\d+)x(\d+)$/.exec(value);
      if (m) fixedSize = {w: +m[1], h: +m[2]};
    }
    if (SWITCHES.has(name) && (value === '' || value === '1' || value === 'true')) {
      args.push(flag);
    } else if (SWITCHES.has(name) && (value === '0' || value === 'false')) {
      continue;
    } else {
      args.push(flag + '=' + value);  // the program checks every value and names a bad one
    }
  }
  const headless = args.includes('--headless');
  const startScene = query.get('scene');

  // ---- The page's side of the game ----
  const page = {
    get persistent() { return !!window.ddStorage && window.ddStorage.kept; },
    running: false,
    exitCode: null,
    firstPaintAt: null,
    audioUnlocked: false,
    outfitsArrived: false,
    shared: [],    // {name, type, bytes, how: 'share' | 'download'}
    pointerTypes: new Set(),  // kinds of pointer the player used (touch, mouse, pen)
    opened: [],    // addresses opened in a new tab
    commands: new Map(),
    nextCommand: 1,
    syncWaiters: [],
    syncing: false,

    // The game hands the changed rectangles (x, y, w, h in `rects`) of its w x h RGBA picture;
    // a canvas of another size is resized, which clears it, so it receives all of the picture.
    present(pixels, w, h, rects) {
      let whole = false;
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
        page.context = null;
        whole = true;
      }
      if (!page.context) page.context = canvas.getContext('2d', {alpha: false});
      const data = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
      const image = new ImageData(data, w, h);
      let area = 0;
      if (whole || !rects) {
        page.context.putImageData(image, 0, 0);
        area = w * h;
      } else {
        for (let i = 0; i + 3 < rects.length; i += 4) {
          page.context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
          area += rects[i + 2] * rects[i + 3];
        }
      }
      page.presentedShare = area / (w * h);
      page.presents = (page.presents || 0) + 1;
      if (page.firstPaintAt === null) {
        page.firstPaintAt = performance.now();
        if (page.onFirstPaint) page.onFirstPaint();
      }
    },

    openTab(url) {
      if (!/^https?:\/\//i.test(url)) return false;
      page.opened.push(url);
      const w = window.open(url, '_blank', 'noopener,noreferrer');
      // With noopener the browser returns null even when the tab opened.
      return w !== undefined;
    },

    offerFile(share, name, type, bytes) {
      const file = new File([bytes], name, {type: type});
      const entry = {name: name, type: type, bytes: bytes, how: 'download'};
      page.shared.push(entry);
      if (share && navigator.canShare && navigator.canShare({files: [file]})) {
        entry.how = 'share';
        navigator.share({files: [file]}).catch((e) => {
          if (e && e.name === 'AbortError') return;  // the player closed the sheet
          console.warn('[warn] sharing ' + name + ' failed (' + e + '); downloading it instead');
          entry.how = 'download';
          download(file);
        });
        return;
      }
      download(file);
    },

    // One copy to IndexedDB (web/storage.js); the game hears how it went.
    syncStorage() {
      page.syncing = true;
      window.ddStorage.sync((code, text) => {
        page.syncing = false;
        const buf = allocString(text);
        Module._dd_storage_synced(code, buf);
        Module._free(buf);
        settleSyncWaiters();
      });
    },

    pauseAudio(paused) {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (!audio) return;
      if (paused) audio.suspend();
      else if (page.audioUnlocked) audio.resume();
    },

    // The scene now on screen (window.dressDuel.scene: tests follow the game without the driver,
    // whose code may not have arrived yet).
    sceneLoaded(name) {
      page.scene = name;
    },

    // A scene waits for the outfit art: the loading screen shows its real progress over the game.
    waitingForArt() {
      if (!page.outfitsArrived) loader.showLater(true);
    },

    // The player finished a contest: the save is worth keeping, so the page asks the browser not
    // to evict its storage (once; the browser may say no).
    contestPlayed() {
      if (page.persistAsked || !navigator.storage || !navigator.storage.persist) return;
      page.persistAsked = true;
      navigator.storage.persist().then((granted) => {
        page.storagePersisted = granted;
      }, () => {
        page.storagePersisted = false;
      });
    },

    commandEnded(id, ok, printed, failure) {
      const c = page.commands.get(id);
      if (!c) return;
      page.commands.delete(id);
      if (ok) c.resolve(printed.replace(/\n$/, ''));
      else c.reject(new Error(failure));
    },

    runEnded(code, scripted, started) {
      page.running = false;
      page.exitCode = code;
      releaseBackGesture();
      whenStorageIdle().then(() => {
        if (scripted) Module.print('script finished: exit ' + code);
        page.ended = true;
        if (!started) {
          const text = logLines.filter((l) => !l.startsWith('[')).join('\n');
          if (code !== 0) notice('Dress Duel could not start with these settings.', text, {full: true});
          else notice('Dress Duel', text, {full: true, dismiss: true});
        } else if (!scripted) {
          // The player quit: a page of its own, never a frozen picture of the last frame.
          document.getElementById('stage').hidden = true;
          document.getElementById('bye').hidden = false;
          document.getElementById('play-again').focus();
        }
        for (const w of page.endWaiters || []) w(code);
      });
    },
  };

  function download(file) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function allocString(text) {
    const bytes = new TextEncoder().encode(text);
    const ptr = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, ptr);
    Module.HEAPU8[ptr + bytes.length] = 0;
    return ptr;
  }

  function storageIdle() {
    return !page.syncing && (!Module._dd_storage_idle || Module._dd_storage_idle() === 1);
  }
  function settleSyncWaiters() {
    if (!storageIdle()) return;
    const waiters = page.syncWaiters;
    page.syncWaiters = [];
    for (const w of waiters) w();
  }
  function whenStorageIdle() {
    if (storageIdle()) return Promise.resolve();
    return new Promise((resolve) => page.syncWaiters.push(resolve));
  }

  // ---- Console: every line of the log and of the driver ----
  // A message of several lines (a downloaded catalogue) arrives one line at a time in one task;
  // the lines after a prefixed one go to the console with it, as one entry at its level.
  let entry = null;
  function flushEntry() {
    if (!entry) return;
    const {method, lines} = entry;
    entry = null;
    console[method](lines.join('\n'));
  }
  function output(level) {
    return (text) => {
      logLines.push(text);
      if (logLines.length > 5000) logLines.splice(0, 1000);
      const prefixed = /^\[(info|warn|error)\] /.exec(text);
      if (entry && entry.prefixed && !prefixed && entry.level === level && text !== '') {
        entry.lines.push(text);
      } else {
        flushEntry();
        // The log's information lines and the driver's output are plain; warnings and everything
        // else said on stderr (errors, a script's failing line, command-line mistakes) stand out.
        let method = 'error';
        if (level !== 'err' || text === '' || (prefixed && prefixed[1] === 'info')) method = 'log';
        else if (prefixed && prefixed[1] === 'warn') method = 'warn';
        // The glue's own lines about a placeholder call: the page goes on (see codeNow).
        else if (/^(placeholder function called|instantiated deferred module)/.test(text)) method = 'warn';
        entry = {level, method, prefixed: !!prefixed, lines: [text]};
        queueMicrotask(flushEntry);
      }
      for (let i = waitingForLine.length - 1; i >= 0; --i) {
        if (text.includes(waitingForLine[i].text)) {
          waitingForLine[i].resolve(text);
          waitingForLine.splice(i, 1);
        }
      }
    };
  }

  // ---- The canvas: the whole portrait screen, as large as the viewport allows, sharp ----
  // A phone from 9:16 to 9:21 is filled to every edge (the game's layouts anchor their controls
  // to the edges or keep them in the middle 9:16); a wider window (a tablet, a desktop) shows
  // the 9:16 game in the middle of the page's backdrop. One backing pixel per device pixel up
  // to a device pixel ratio of 3; beyond that the browser scales.
  const MIN_CSS_WIDTH = 180;  // below this the buttons are too small to hit
  const SHAPE = 1280 / 720, TALLEST = 21 / 9, MAX_DPR = 3;
  function fit() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const dpr = Math.min(MAX_DPR, window.devicePixelRatio || 1);
    let cssW, cssH;
    if (fixedSize) {
      const tall = fixedSize.h / fixedSize.w;
      cssW = Math.min(vw, vh / tall);
      cssH = cssW * tall;
    } else {
      const tall = Math.min(TALLEST, Math.max(SHAPE, vh / vw));
      cssW = Math.min(vw, vh / tall);
      cssH = Math.min(vh, cssW * tall);
    }
    if (!fixedSize && page.running) {
      const bw = Math.max(16, Math.round(cssW * dpr));
      const bh = Math.max(16, Math.round(cssH * dpr));
      Module._dd_canvas_screen(bw, bh);
      cssW = bw / dpr;
      cssH = bh / dpr;
    }
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    if (cssW < MIN_CSS_WIDTH) {
      notice('The window is too small to play Dress Duel.',
             'Make it at least ' + MIN_CSS_WIDTH + ' × ' + Math.ceil(MIN_CSS_WIDTH * SHAPE) + ' pixels.', {full: true});
      page.tooSmall = true;
    } else if (page.tooSmall) {
      page.tooSmall = false;
      noticeBox.hidden = true;
    }
    if (page.running) Module._dd_canvas_repaint();
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  fit();

  // ---- The player's hand: the first finger, or the mouse ----
  let activePointer = null;
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height];
  }
  function unlockAudio() {
    if (!page.audioUnlocked && page.running) Module._dd_page_touched();
    page.audioUnlocked = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running' && !document.hidden) audio.resume();
  }
  canvas.addEventListener('pointerdown', (e) => {
    unlockAudio();
    e.preventDefault();
    if (!page.running || activePointer !== null) return;  // only the first finger counts
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    page.pointerTypes.add(e.pointerType);
    activePointer = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* an already released pointer */ }
    Module._dd_canvas_pointer(0, ...at(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== activePointer || !page.running) return;
    Module._dd_canvas_pointer(1, ...at(e));
  });
  function pointerEnd(kind) {
    return (e) => {
      if (e.pointerId !== activePointer) return;
      activePointer = null;
      if (page.running) Module._dd_canvas_pointer(kind, ...at(e));
    };
  }
  canvas.addEventListener('pointerup', pointerEnd(2));
  canvas.addEventListener('pointercancel', pointerEnd(3));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!page.running || !page.codeArrived) return;  // no first screen scrolls
    const unit = e.deltaMode === 1 ? 1 / 3 : e.deltaMode === 2 ? 3 : 1 / 100;  // lines, pages, pixels
    Module._dd_canvas_wheel(...at(e), -e.deltaX * unit, -e.deltaY * unit);
  }, {passive: false});

  // ---- The back key: Escape, and the browser's back gesture while the game runs ----
  window.addEventListener('keydown', (e) => {
    unlockAudio();
    if ((e.key === 'Escape' || e.key === 'BrowserBack' || e.key === 'GoBack') && page.running) {
      e.preventDefault();
      back();
    }
  });
  let backTrapped = false;
  function trapBackGesture() {
    // One extra history entry: going back pops it and reaches the game, which pushes it again.
    history.pushState({dressDuel: true}, '');
    backTrapped = true;
  }
  function releaseBackGesture() { backTrapped = false; }
  window.addEventListener('popstate', () => {
    if (!backTrapped || !page.running) return;
    back();
    history.pushState({dressDuel: true}, '');
  });
  // The back key opens dialogs the first screen's code does not hold: it waits for the rest.
  function back() {
    whenCode().then(() => {
      if (page.running) Module._dd_canvas_back();
    });
  }

  // ---- A hidden page: no frames, no clock, no sound ----
  document.addEventListener('visibilitychange', () => {
    if (Module._dd_page_visibility) Module._dd_page_visibility(document.hidden ? 0 : 1);
  });
  // Closing the tab (or a page kept in the back-forward cache) may skip visibilitychange.
  window.addEventListener('pagehide', () => {
    if (Module._dd_page_visibility) Module._dd_page_visibility(0);
  });
  window.addEventListener('pageshow', (e) => {
    if (e.persisted && Module._dd_page_visibility) Module._dd_page_visibility(document.hidden ? 0 : 1);
  });

  // ---- The program ----
  const loader = window.ddLoader;
  // The tap on the game's Quit can end the run before the browser sends that tap's click, which
  // then lands on this button where Quit was: only a press that began on the button (or the
  // keyboard, detail 0) plays again.
  const playAgain = document.getElementById('play-again');
  let pressedPlayAgain = false;
  playAgain.addEventListener('pointerdown', () => { pressedPlayAgain = true; });
  playAgain.addEventListener('click', (e) => {
    if (e.detail !== 0 && !pressedPlayAgain) return;
    location.reload();
  });

  // Storage: the phone storage root lives under /persist, on IndexedDB when the browser has it;
  // the start waits until this tab may play (web/storage.js).
  function mountStorage() {
    window.ddStorage.mount(Module, memoryOnly);
  }
  function memoryOnly(why) {
    notice('Progress will not be kept: ' + why + ' (a private window?).',
           'You can play, but coins and unlocked items are lost when the tab closes.', {dismiss: true});
  }

  // A script named in the query comes from this page's server.
  function fetchScript() {
    if (!scriptUrl) return;
    let url;
    try { url = new URL(scriptUrl, location.href); } catch (e) { url = null; }
    const name = '/scripts/' + (url ? url.pathname.split('/').pop() || 'script.dds' : 'script.dds');
    args.push('--script=' + name);
    if (!url || url.origin !== location.origin) {
      console.error('[error] the script ' + scriptUrl + ' is not on this page\'s server; not fetched');
      return;
    }
    Module.addRunDependency('dd-script');
    fetch(url.href, {cache: 'no-store'}).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then((body) => {
      Module.FS.mkdirTree('/scripts');
      Module.FS.writeFile(name, new Uint8Array(body));
    }).catch((e) => {
      console.error('[error] could not fetch the script ' + url.href + ': ' + e.message);
    }).finally(() => Module.removeRunDependency('dd-script'));
  }

  function start() {
    page.running = true;
    loader.starting();
    trapBackGesture();
    try {
      Module.callMain(args);
    } catch (e) {
      if (e !== 'unwind') {
        console.error('[error] the game stopped: ' + e);
        notice('Dress Duel stopped because of an error.', String(e), {full: true});
      }
    }
    if (!Module._dd_page_running()) {
      loader.done();
      return;
    }
    fit();
    // The later files follow the first paint (their bytes never hold it up), or a moment after
    // the start where no frame is painted (a hidden tab).
    setTimeout(loadOutfits, 2000);
    if (page.audioUnlocked) Module._dd_page_touched();
    if (page.screensArrived) Module._dd_page_screens_arrived();
    if (page.codeArrived) Module._dd_page_code_arrived();
    if (page.outfitsArrived) Module._dd_page_outfits_arrived();
  }

  // ---- The rest of the game's code (dressduel.deferred.wasm) ----
  // It arrives after the first screen's files and is joined to the running module at once: its
  // functions take the places of the placeholders in the first module's table. Until then the
  // scenes beyond the first ones wait with the outfit art (which is fetched after it), and
  // driver commands and the back key wait for it. A placeholder that is still called (code the
  // first screen's list lacks) gets the module at once, fetched synchronously if it is not here.
  const code = {module: null, instance: null, fetching: null, waiters: []};
  page.codeArrived = !loader.deferredWasm;
  page.codeArrivedAt = null;
  page.placeholderCalls = [];
  function fetchCode() {
    if (!loader.deferredWasm) return Promise.resolve();
    if (!code.fetching) {
      code.fetching = loader.deferred().then((module) => {
        code.module = code.module || module;
        if (Module.asm) joinCode(Module.asm);
      });
    }
    return code.fetching;
  }
  function joinCode(primary) {
    if (code.instance || !code.module) return;
    code.instance = new WebAssembly.Instance(code.module, {primary});
    page.codeArrived = true;
    page.codeArrivedAt = performance.now();
    if (page.running) Module._dd_page_code_arrived();
    for (const w of code.waiters.splice(0)) w();
  }
  function whenCode() {
    if (page.codeArrived) return Promise.resolve();
    return new Promise((resolve) => code.waiters.push(resolve));
  }
  function codeNow(what) {
    page.placeholderCalls.push(String(what));
    try {
      if (!code.module) {
        console.warn('[warn] the game needed code that had not arrived yet (function ' + what + '); fetching it now');
        const xhr = new XMLHttpRequest();
        xhr.open('GET', loader.url(loader.deferredWasm), false);
        xhr.overrideMimeType('text/plain; charset=x-user-defined');
        xhr.send(null);
        if (xhr.status !== 200) throw new Error('HTTP ' + xhr.status + (xhr.statusText ? ' ' + xhr.statusText : ''));
        const text = xhr.responseText;
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
        code.module = new WebAssembly.Module(bytes);
      }
      joinCode(Module.asm);
    } catch (e) {
      const why = String((e && e.message) || e);
      console.error('[error] the rest of the game\'s code could not be loaded: ' + why);
      notice('Dress Duel stopped: the rest of its code could not be downloaded (' + why + ').',
             'Check the connection and reload the page to play again. Your progress is saved.', {full: true});
      const reload = document.createElement('button');
      reload.textContent = 'Reload';
      reload.onclick = () => location.reload();
      noticeBox.appendChild(reload);
      throw new Error('the rest of the game\'s code could not be loaded: ' + why);
    }
  }

  // The packages' own scripts look for their data here before fetching it themselves.
  const packages = new Map();  // plain name -> ArrayBuffer
  function packageBytes(name) {
    return loader.bytes(name).then((b) => packages.set(name, b));
  }
  function loadPackage(name) {
    return packageBytes(name + '.data').then(() => loader.script(name + '.js'));
  }

  // After the first paint's files: the other first screens' art, then the code (a scene that shows
  // the outfits also runs it), then the outfits.
  function loadOutfits() {
    if (page.outfitsRequested) return;
    page.outfitsRequested = true;
    loadPackage('screens').then(fetchCode).then(() => loadPackage('outfits'));
  }

  const removeDependency = (id) => {
    if (id === 'datafile_screens.data') {
      page.screensArrived = true;
      if (page.running && Module._dd_page_screens_arrived) Module._dd_page_screens_arrived();
    }
    if (id === 'datafile_outfits.data') {
      page.outfitsArrived = true;
      loader.showLater(false);
      // Every file of the build is in the browser's cache now: the worker keeps them from there,
      // without a second download.
      loader.registerWorker();
      if (page.running && Module._dd_page_outfits_arrived) Module._dd_page_outfits_arrived();
    }
  };

  // Headless runs and scenes opened directly need every picture and all the code before the
  // first frame; a script runs the driver from its first frame, so it needs the code too.
  const outfitsFirst = headless || (startScene && startScene !== 'Consent');
  const codeFirst = outfitsFirst || !!scriptUrl;
  let firstFiles = loadPackage('first');
  if (codeFirst) firstFiles = firstFiles.then(fetchCode);
  if (outfitsFirst) firstFiles = firstFiles.then(() => loadPackage('screens')).then(() => loadPackage('outfits'));
  if (outfitsFirst) page.outfitsRequested = true;

  window.Module = {
    canvas: canvas,
    page: page,
    print: output('out'),
    printErr: output('err'),
    preRun: [mountStorage, fetchScript],
    onRuntimeInitialized: () => {
      if (code.module) joinCode(Module.asm);
      setTimeout(start, 0);
    },
    onAbort: (what) => notice('Dress Duel stopped because of an error.', String(what), {full: true}),
    locateFile: (path) => loader.url(path),
    getPreloadedPackage: (url) => {
      for (const [name, bytes] of packages) {
        if (url === loader.url(name) || url.endsWith('/' + loader.url(name))) {
          packages.delete(name);
          return bytes;
        }
      }
      return null;
    },
    // The wasm compiles while it downloads; the program starts once the first package is in too.
    instantiateWasm: (imports, receive) => {
      Promise.all([loader.wasm(imports), firstFiles]).then(([result]) => {
        if (codeFirst) joinCode(result.instance.exports);
        receive(result.instance);
      });
      return {};
    },
    // A call into a placeholder: the glue asks for the second module (its own way would fetch it
    // synchronously by a name of its own making).
    loadSplitModule: (file, imports, what) => codeNow(what),
  };
  page.onFirstPaint = () => {
    loader.done();
    loadOutfits();
  };
  // The outfits package says it has arrived by removing its run dependency; the hook goes in
  // before any package can have said so (preInit runs before the packages' preRun steps).
  Module.preInit = [() => {
    const original = Module.removeRunDependency;
    Module.removeRunDependency = (id) => {
      original(id);
      removeDependency(id);
    };
  }];

  // ---- window.dressDuel: the interface for scripts and tests ----
  window.dressDuel = {
    // Runs one driver line as `--script -` does; resolves with what it printed.
    command(line) {
      if (!page.running) return Promise.reject(new Error('the game is not running'));
      return whenCode().then(() => new Promise((resolve, reject) => {
        if (!page.running) {
          reject(new Error('the game is not running'));
          return;
        }
        const id = page.nextCommand++;
        page.commands.set(id, {resolve, reject});
        const buf = allocString(String(line));
        Module._dd_page_command(buf, id);
        Module._free(buf);
      }));
    },
    // The second module of the wasm: whether the build has one, whether it has been joined (and
    // when, in ms since navigation), and the placeholders called (each should be none).
    code() {
      return {split: !!loader.deferredWasm, arrived: page.codeArrived, arrivedAt: page.codeArrivedAt,
              placeholderCalls: page.placeholderCalls.slice()};
    },
    // A file of the page's file system (a screenshot, a dump, the save) as bytes, or null.
    readFile(path) {
      try { return Module.FS.readFile(path); } catch (e) { return null; }
    },
    // The game's logical screen in pixels.
    screen() { return {width: canvas.width, height: canvas.height}; },
    // Resolves once every write has reached IndexedDB.
    whenStored: whenStorageIdle,
    // Resolves with the first log line that contains the text (also one already printed).
    waitForLine(text) {
      const seen = logLines.find((l) => l.includes(text));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve) => waitingForLine.push({text, resolve}));
    },
    // Resolves with the exit code when the run has ended.
    whenEnded() {
      if (page.ended) return Promise.resolve(page.exitCode);
      return new Promise((resolve) => (page.endWaiters = (page.endWaiters || []).concat([resolve])));
    },
    audio() {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      return {state: audio ? audio.state : 'none', unlocked: page.audioUnlocked,
              clipsMade: page.running ? Module._dd_page_clips_made() : null,
              clips: page.running ? Module._dd_page_clip_count() : null};
    },
    heapBytes() { return Module.HEAPU8 ? Module.HEAPU8.length : 0; },
    get log() { return logLines.slice(); },
    get persistent() { return page.persistent; },
    get running() { return page.running; },
    get scene() { return page.scene || null; },
    get exitCode() { return page.exitCode; },
    get firstPaintAt() { return page.firstPaintAt; },
    get shared() { return page.shared.slice(); },
    get opened() { return page.opened.slice(); },
    get pointerTypes() { return [...page.pointerTypes]; },
    // Whether the page asked for persistent storage, and the browser's answer (null: none yet).
    get persistAsked() { return !!page.persistAsked; },
    get storagePersisted() { return page.storagePersisted === undefined ? null : page.storagePersisted; },
    // How many times the game handed the canvas pictures, and the share of the canvas the last
    // one repainted.
    get presents() { return page.presents || 0; },
    get presentedShare() { return page.presentedShare || 0; },
  };

  loader.script('dressduel.js');
})();

// The page's loading screen and downloads: fetches the game's files with a count of every byte
// as it arrives, shows what has arrived over the sizes the build wrote into index.html, as the
// server sends them (compressed: "Downloading… 0.3 of 0.8 MB" is what the link carries), says
// when a download failed and offers Retry (only the failed files are asked for again), and
// registers the service worker once every file has arrived. page.js asks it for files by their
// plain names (window.ddLoader); it knows their published names. It does not start the game:
// page.js does, once the files it needs are here.
(function () {
  'use strict';

  const build = (() => {
    try {
      return JSON.parse(document.getElementById('dd-build').textContent || '{}');
    } catch (e) {
      return {};
    }
  })();
  const names = build.names || {};
  const sizes = build.sizes || {};
  const served = build.served || {};
  const screen = document.getElementById('loading');
  const bar = document.getElementById('loading-fill');
  const text = document.getElementById('loading-text');
  const errorBox = document.getElementById('loading-error');
  const retryButton = document.getElementById('loading-retry');

  const MB = 1024 * 1024;
  const mb = (n) => (n / MB).toFixed(1);

  // The second module of the wasm (null: a build in one piece, as the split profile's run is).
  const deferredWasm = build.deferred === undefined ? 'dressduel.deferred.wasm' : build.deferred;
  // The bytes a file takes on the link: its copy in the encoding the server chose, else its own
  // size. Before the answer says which, a secure page (which browsers offer brotli) counts brotli.
  const guessedCoding = window.isSecureContext ? 'br' : 'gzip';
  function onTheLink(name, coding) {
    const copies = served[coding === undefined ? guessedCoding : coding];
    if (copies && copies[name]) return copies[name];
    return sizes[name] || 0;
  }

  // One group of files shown together: the first paint's, or the rest of the game's (the other
  // first screens' art, the deferred code, then the outfit art). `link` holds each file's size on the link, `got` its
  // arrived share of that, counted from the bytes the body gives (those are decompressed, so
  // they count in proportion).
  function group(label, files) {
    const g = {label, files, link: new Map(), got: new Map()};
    for (const f of files) g.link.set(f, onTheLink(f));
    return g;
  }
  // An unpublished page (the build folder served as it is) has no build record: the same files.
  const firstFiles = build.first || ['dressduel.js', 'dressduel.wasm', 'first.js', 'first.data'];
  const laterFiles = ['screens.js', 'screens.data'].concat(deferredWasm ? [deferredWasm] : [], ['outfits.js', 'outfits.data']);
  const groups = {first: group('Downloading…', firstFiles), later: group('Downloading outfits…', laterFiles)};
  let shown = groups.first;
  const failed = [];  // {name, again()} of downloads that failed, asked for again by Retry

  const sum = (m) => {
    let n = 0;
    for (const v of m.values()) n += v;
    return n;
  };
  function paint() {
    const g = shown;
    const got = sum(g.got), total = sum(g.link);
    const fraction = total > 0 ? Math.min(1, got / total) : 0;
    bar.style.transform = 'scaleX(' + fraction.toFixed(4) + ')';
    if (got > 0 && window.ddLoader && window.ddLoader.firstProgressAt === null) window.ddLoader.firstProgressAt = performance.now();
    screen.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    if (failed.length) return;
    if (g.starting) text.textContent = 'Starting…';
    else text.textContent = total > 0 ? g.label + ' ' + mb(got) + ' of ' + mb(total) + ' MB' : g.label;
  }

  function groupOf(name) {
    return groups.first.files.includes(name) ? groups.first : groups.later;
  }

  // A Response whose body counts its bytes into the group as they pass.
  function counted(name, response) {
    const g = groupOf(name);
    const coding = response.headers.get('Content-Encoding');
    const length = Number(response.headers.get('Content-Length') || 0);
    // What this answer takes on the link: what the server says it sends, else the build's size
    // of the copy in that encoding.
    const link = length || (coding ? onTheLink(name, coding) : sizes[name] || 0);
    g.link.set(name, link);
    const raw = coding ? (sizes[name] || 0) : link;  // the bytes the body gives
    g.got.set(name, 0);
    if (!response.body || typeof TransformStream !== 'function') return response;
    let got = 0;
    const counter = new TransformStream({
      transform(chunk, controller) {
        got += chunk.byteLength;
        g.got.set(name, raw > 0 ? Math.min(link, (got * link) / raw) : 0);
        paint();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), {status: response.status, statusText: response.statusText,
                                                             headers: response.headers});
  }

  function url(name) {
    return names[name] || name;
  }

  // Fetches a file of the build; resolves with a Response whose body counts into the bar.
  function fetchCounted(name) {
    return fetch(url(name), {credentials: 'same-origin'}).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status + (r.statusText ? ' ' + r.statusText : ''));
      return counted(name, r);
    });
  }

  // Runs `attempt` (a function returning a Promise) until it succeeds: each failure is shown
  // with Retry, which runs every failed attempt again.
  function withRetry(name, attempt) {
    return new Promise((resolve) => {
      const run = () => attempt().then((v) => {
        const g = groupOf(name);
        g.got.set(name, g.link.get(name) || 0);
        paint();
        resolve(v);
      }, (e) => {
        groupOf(name).got.set(name, 0);
        failed.push({name, again: run, why: String((e && e.message) || e)});
        showFailure();
      });
      run();
    });
  }

  function showFailure() {
    const what = failed.map((f) => f.name + ' (' + f.why + ')').join(', ');
    screen.hidden = false;
    screen.classList.add('failed');
    text.textContent = 'The download failed. Check the connection and try again.';
    errorBox.textContent = 'Could not download ' + what + '.';
    errorBox.hidden = false;
    retryButton.hidden = false;
    console.warn('[warn] could not download ' + what + '; waiting for Retry');
  }
  retryButton.addEventListener('click', () => {
    const again = failed.splice(0, failed.length);
    screen.classList.remove('failed');
    errorBox.hidden = true;
    retryButton.hidden = true;
    paint();
    for (const f of again) f.again();
  });

  function bytes(name) {
    return withRetry(name, () => fetchCounted(name).then((r) => r.arrayBuffer()));
  }

  // Runs a script of the build from its text, so its bytes count like the others.
  function script(name) {
    return withRetry(name, () => fetchCounted(name).then((r) => r.text())).then((code) => {
      const s = document.createElement('script');
      s.text = code + '\n//# sourceURL=' + url(name);
      document.head.appendChild(s);
    });
  }

  // Compiles the wasm while it downloads; falls back to the whole bytes where the browser cannot.
  function wasm(imports) {
    const name = 'dressduel.wasm';
    return withRetry(name, () => fetchCounted(name).then((r) => {
      if (typeof WebAssembly.instantiateStreaming === 'function') {
        const typed = new Response(r.body, {headers: {'Content-Type': 'application/wasm'}});
        return WebAssembly.instantiateStreaming(typed, imports);
      }
      return r.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
    }));
  }

  // The rest of the game's code, compiled while it downloads; resolves with the WebAssembly.Module.
  function deferred() {
    return withRetry(deferredWasm, () => fetchCounted(deferredWasm).then((r) => {
      if (typeof WebAssembly.compileStreaming === 'function') {
        return WebAssembly.compileStreaming(new Response(r.body, {headers: {'Content-Type': 'application/wasm'}}));
      }
      return r.arrayBuffer().then((b) => WebAssembly.compile(b));
    }));
  }

  window.ddLoader = {
    build,
    deferredWasm,
    deferred,
    firstProgressAt: null,  // when the bar first showed bytes that had arrived
    url,
    bytes,
    script,
    wasm,
    // The first screen's files are here: the game is starting.
    starting() {
      groups.first.starting = true;
      paint();
    },
    // The game painted its first frame: the loading screen goes.
    done() {
      screen.hidden = true;
      shown = groups.later;
    },
    // A scene waits for the outfit art: the same screen shows its download.
    showLater(on) {
      shown = groups.later;
      if (on) {
        screen.hidden = false;
        screen.classList.add('over');
        paint();
      } else if (!failed.length) {
        screen.hidden = true;
      }
    },
    get failed() { return failed.map((f) => f.name); },
  };
  paint();

  // Offline starts and cached visits: the service worker keeps this build's files.
  window.ddLoader.registerWorker = () => {
    if (!('serviceWorker' in navigator) || !build.id || location.protocol === 'file:' || window.ddLoader.workerAsked) return;
    window.ddLoader.workerAsked = true;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('[warn] no offline start: ' + e.message));
  };
})();

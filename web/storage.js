// The page's storage and its one playing tab. The phone storage under /persist lives in the
// browser's IndexedDB (emscripten's IDBFS): this file opens it, copies the game's writes to it in
// one transaction each, reports every failure by its real reason, forgets a closed or broken
// connection so the next copy opens it again, and starts the game on memory when the database
// does not answer within 5 s, picking it up when it answers later. With the Web Locks API only
// one tab of a browser profile plays: a second one offers "Play here", and the first hands over
// by saving, stopping and saying so. The game retries failed copies (PageStorage.cpp); page.js
// calls window.ddStorage.mount and .sync. Nothing here knows the game's files but their folder.
(function () {
  'use strict';

  const MOUNT = '/persist';
  const LOCK = 'dress-duel-game';
  const CHANNEL = 'dress-duel-tabs';
  const OPEN_ALLOWANCE_MS = 5000;
  const ANSWER_ALLOWANCE_MS = 15000;
  const HAND_OVER_ALLOWANCE_MS = 10000;

  const state = {
    Module: null,
    mounted: false,      // /persist is an IDBFS mount
    persistent: false,   // the database answered and holds what the game wrote
    waiting: false,      // the database did not answer in time; the game plays on memory
    remote: null,        // path -> timestamp (ms) as the database holds it; null: unknown
    syncing: false,
    handedOver: false,   // another tab plays now; this one writes nothing more
    release: null,       // lets go of the tab's lock
    channel: null,
  };

  function say(level, text) { (level === 'warn' ? console.warn : console.log)('[' + level + '] ' + text); }
  function reasonOf(err) { return err ? String(err.message || err.name || err) : 'unknown error'; }

  // ---- The database connection ----
  function forgetDatabase() {
    const IDBFS = state.Module && state.Module.IDBFS;
    state.remote = null;
    if (!IDBFS) return;
    const db = IDBFS.dbs[MOUNT];
    delete IDBFS.dbs[MOUNT];
    if (db) { try { db.close(); } catch (e) { /* already closed */ } }
  }

  // The database's layout, as emscripten's IDBFS makes it (its DB_VERSION and store names).
  const DB_VERSION = 21;
  const STORE = 'FILE_DATA';
  function upgrade(e) {
    const db = e.target.result;
    const tx = e.target.transaction;
    const store = db.objectStoreNames.contains(STORE) ? tx.objectStore(STORE) : db.createObjectStore(STORE);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
  }
  // A connection the browser closes (site data cleared, storage evicted) is opened anew by the
  // next copy, which then writes every file again.
  function watch(db, name) {
    const forget = () => {
      const IDBFS = state.Module && state.Module.IDBFS;
      if (IDBFS && IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
      state.remote = null;
    };
    db.onclose = () => {
      forget();
      say('warn', 'the browser closed the game\'s database; the next save opens it again');
    };
    db.onversionchange = () => {
      db.close();
      forget();
    };
    return db;
  }

  // emscripten's IDBFS keeps a connection for ever, lets db.transaction() throw out of a callback
  // when the connection was closed (storage cleared, evicted), and passes a refused or aborted
  // transaction on as no error at all, or never: these replacements answer every time, with the
  // browser's own reason.
  function patchIdbfs(IDBFS) {
    IDBFS.getDB = (name, callback) => {
      const cached = IDBFS.dbs[name];
      if (cached) return callback(null, cached);
      let req;
      try {
        req = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
      } catch (e) {
        return callback(e);
      }
      if (!req) return callback(new Error('the browser gave no database'));
      req.onupgradeneeded = upgrade;
      req.onsuccess = () => {
        IDBFS.dbs[name] = watch(req.result, name);
        callback(null, req.result);
      };
      req.onerror = (e) => {
        e.preventDefault();
        callback(req.error || new Error('the database could not be opened'));
      };
    };

    IDBFS.getRemoteSet = (mount, callback) => {
      let answered = false;
      const answer = (err, set) => {
        if (answered) return;
        answered = true;
        callback(err, set);
      };
      IDBFS.getDB(mount.mountpoint, (err, db) => {
        if (err) return answer(err);
        const entries = {};
        try {
          const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
          tx.onerror = (e) => { e.preventDefault(); answer(tx.error || e.target.error || new Error('cannot read the database')); };
          tx.onabort = () => answer(tx.error || new Error('reading the database was aborted'));
          const cursor = tx.objectStore(IDBFS.DB_STORE_NAME).index('timestamp').openKeyCursor();
          cursor.onsuccess = (e) => {
            const c = e.target.result;
            if (!c) return answer(null, {type: 'remote', db: db, entries: entries});
            entries[c.primaryKey] = {timestamp: c.key};
            c.continue();
          };
        } catch (e) {
          answer(e);
        }
      });
    };

    IDBFS.reconcile = (src, dst, callback) => {
      const create = Object.keys(src.entries).filter((key) => {
        const there = dst.entries[key];
        return !there || src.entries[key].timestamp.getTime() !== there.timestamp.getTime();
      });
      const remove = Object.keys(dst.entries).filter((key) => !src.entries[key]);
      if (!create.length && !remove.length) return callback(null);
      let settled = false;
      const done = (err) => {
        if (settled) return;
        settled = true;
        callback(err);
      };
      const db = src.type === 'remote' ? src.db : dst.db;
      let tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      tx.onerror = (e) => { e.preventDefault(); done(tx.error || e.target.error || new Error('the database refused a write')); };
      tx.onabort = () => done(tx.error || new Error('the database aborted the write'));
      tx.oncomplete = () => done(null);
      const failed = (err) => {
        if (!err) return;
        try { tx.abort(); } catch (e) { /* already over */ }
        done(err);
      };
      try {
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of create.sort()) {
          if (dst.type === 'local') {
            IDBFS.loadRemoteEntry(store, path, (err, entry) => (err ? failed(err) : IDBFS.storeLocalEntry(path, entry, failed)));
          } else {
            IDBFS.loadLocalEntry(path, (err, entry) => (err ? failed(err) : IDBFS.storeRemoteEntry(store, path, entry, failed)));
          }
        }
        for (const path of remove.sort().reverse()) {
          if (dst.type === 'local') IDBFS.removeLocalEntry(path, failed);
          else IDBFS.removeRemoteEntry(store, path, failed);
        }
        // Every request is made: the browser may commit now, before the page goes away.
        if (dst.type === 'remote' && typeof tx.commit === 'function') tx.commit();
      } catch (e) {
        failed(e);
      }
    };

    IDBFS.storeRemoteEntry = (store, path, entry, callback) => {
      let req;
      try {
        req = store.put(entry, path);
      } catch (e) {
        return callback(e);
      }
      req.onsuccess = () => callback(null);
      req.onerror = (e) => {
        e.preventDefault();
        callback(req.error || new Error('cannot store ' + path));
      };
    };
    IDBFS.removeRemoteEntry = (store, path, callback) => {
      let req;
      try {
        req = store.delete(path);
      } catch (e) {
        return callback(e);
      }
      req.onsuccess = () => callback(null);
      req.onerror = (e) => {
        e.preventDefault();
        callback(req.error || new Error('cannot remove ' + path));
      };
    };
  }

  function mountNode(Module) { return Module.FS.lookupPath(MOUNT).node.mount; }
  function timestamps(set) {
    const out = {};
    for (const key of Object.keys(set.entries)) out[key] = set.entries[key].timestamp.getTime();
    return out;
  }

  // Copies what changed under /persist to the database in one transaction. The database's list
  // of files is read once and then kept, so that a copy started as the page goes away makes all
  // its requests at once.
  function copyOut(callback) {
    const Module = state.Module;
    const IDBFS = Module.IDBFS;
    const mount = mountNode(Module);
    IDBFS.getLocalSet(mount, (err, local) => {
      if (err) return callback(err);
      const write = (remote) => {
        IDBFS.reconcile(local, remote, (err2) => {
          if (!err2) state.remote = timestamps(local);
          callback(err2);
        });
      };
      if (state.remote) {
        IDBFS.getDB(MOUNT, (err2, db) => {
          if (err2) return callback(err2);
          const entries = {};
          for (const key of Object.keys(state.remote)) entries[key] = {timestamp: new Date(state.remote[key])};
          write({type: 'remote', db: db, entries: entries});
        });
      } else {
        IDBFS.getRemoteSet(mount, (err2, remote) => (err2 ? callback(err2) : write(remote)));
      }
    });
  }

  // ---- What page.js calls ----

  // One copy to the database; done(code, reason): 1 stored, 0 failed, 2 a file changed while it
  // was being copied (the game simply copies again).
  function sync(done) {
    let settled = false;
    let watchdog = null;
    const finish = (code, text) => {
      if (settled) return;
      settled = true;
      clearTimeout(watchdog);
      state.syncing = false;
      done(code, text || '');
    };
    if (state.handedOver) return finish(0, 'the game is playing in another tab');
    if (state.waiting) return finish(0, 'the browser\'s storage has not answered yet');
    if (!state.persistent) return finish(0, 'the page has no database');
    state.syncing = true;
    // A transaction the browser never ends may never call back.
    watchdog = setTimeout(() => {
      forgetDatabase();
      finish(0, 'the browser\'s storage did not answer within ' + ANSWER_ALLOWANCE_MS / 1000 + ' s');
    }, ANSWER_ALLOWANCE_MS);
    try {
      copyOut((err) => {
        if (!err) return finish(1);
        if (err.errno !== undefined) return finish(2, reasonOf(err));  // a file system race
        forgetDatabase();
        finish(0, reasonOf(err));
      });
    } catch (e) {
      forgetDatabase();
      finish(0, reasonOf(e));
    }
  }

  // The tab is claimed and the database opened as soon as this file runs, while the game's files
  // are still arriving, so that the 5 s a database may take count from the page's start.
  const early = {claimed: false, db: null, error: null, timedOut: false, started: false, memoryOnly: null};

  function begin() {
    claimTab(() => {
      early.claimed = true;
      let idb = null;
      try { idb = window.indexedDB; } catch (e) { idb = null; }
      if (!idb) return proceed();  // mount says so
      setTimeout(() => {
        early.timedOut = true;
        proceed();
      }, OPEN_ALLOWANCE_MS);
      let req;
      try {
        req = idb.open(MOUNT, DB_VERSION);
      } catch (e) {
        early.error = e;
        return proceed();
      }
      req.onupgradeneeded = upgrade;
      req.onsuccess = () => {
        early.db = watch(req.result, MOUNT);
        proceed();
      };
      req.onerror = (e) => {
        e.preventDefault();
        early.error = req.error || new Error('the database could not be opened');
        proceed();
      };
    });
  }

  // Mounts /persist and holds the start until this tab may play and the database has answered
  // (or 5 s have passed). memoryOnly(why) is page.js's message for a page that keeps nothing.
  function mount(Module, memoryOnly) {
    state.Module = Module;
    const FS = Module.FS;
    FS.mkdir(MOUNT);
    Module.ENV.XDG_DATA_HOME = MOUNT;
    let idb = null;
    try { idb = window.indexedDB; } catch (e) { idb = null; }
    if (!idb) {
      memoryOnly('this browser gives the page no IndexedDB');
      return;
    }
    patchIdbfs(Module.IDBFS);
    FS.mount(Module.IDBFS, {}, MOUNT);
    state.mounted = true;
    early.memoryOnly = memoryOnly;
    Module.addRunDependency('dd-storage');
    proceed();
  }

  // Moves the start on as far as what has happened allows; called by each event of the start.
  function proceed() {
    const Module = state.Module;
    if (!Module || !state.mounted || !early.claimed) return;
    const IDBFS = Module.IDBFS;
    const start = () => {
      if (early.started) return;
      early.started = true;
      Module.removeRunDependency('dd-storage');
    };
    if (early.db && IDBFS.DB_VERSION === DB_VERSION && !IDBFS.dbs[MOUNT]) IDBFS.dbs[MOUNT] = early.db;
    if (early.started) {
      if (!state.waiting) return;
      if (early.db) {
        early.db = null;
        pickUpLate(Module);
      } else if (early.error) {
        say('warn', 'the browser\'s storage answered with an error (' + reasonOf(early.error) + '); the next save tries again');
        state.waiting = false;
        state.persistent = true;  // the game's copies retry and open it again
      }
      return;
    }
    if (early.error) {
      try { Module.FS.unmount(MOUNT); } catch (e) { /* not mounted */ }
      state.mounted = false;
      early.memoryOnly('its storage could not be opened (' + reasonOf(early.error) + ')');
      return start();
    }
    if (early.db) {
      early.db = null;
      // In time: the files come into memory before the game reads any of them.
      const mountpoint = mountNode(Module);
      IDBFS.getRemoteSet(mountpoint, (err, remote) => {
        if (err) {
          say('warn', 'could not read the browser\'s storage (' + reasonOf(err) + '); the game starts on memory');
          forgetDatabase();
          state.persistent = true;
          return start();
        }
        IDBFS.getLocalSet(mountpoint, (err2, local) => {
          IDBFS.reconcile(remote, local, (err3) => {
            if (err2 || err3) say('warn', 'could not read everything from the browser\'s storage: ' + reasonOf(err2 || err3));
            state.persistent = true;
            start();
          });
        });
      });
      return;
    }
    if (early.timedOut) {
      state.waiting = true;
      say('warn', 'the browser\'s storage did not answer within ' + OPEN_ALLOWANCE_MS / 1000 +
          ' s; the game starts on memory and keeps its progress once the storage answers');
      start();
    }
  }

  // The database answered after the game had started on memory. If it holds an earlier game,
  // that game is the player's: its files replace the ones of the few seconds on memory and the
  // game reads them again; otherwise what the game wrote goes to it.
  function pickUpLate(Module) {
    const mountpoint = mountNode(Module);
    // Copies keep waiting until the database's own files are in place.
    const settled = () => {
      state.waiting = false;
      state.persistent = true;
    };
    Module.IDBFS.getRemoteSet(mountpoint, (err, remote) => {
      if (err) {
        settled();
        say('warn', 'the browser\'s storage answered late with an error (' + reasonOf(err) + '); the next save tries again');
        forgetDatabase();
        return;
      }
      const hasGame = Object.keys(remote.entries).some((k) => /\/SavedGame\.json$/.test(k));
      if (!hasGame) {
        settled();
        say('info', 'the browser\'s storage answered late; the progress made so far goes to it now');
        if (Module._dd_storage_flush) Module._dd_storage_flush();
        return;
      }
      Module.IDBFS.getLocalSet(mountpoint, (err2, local) => {
        if (err2) return settled();
        Module.IDBFS.reconcile(remote, local, (err3) => {
          settled();
          if (err3) {
            say('warn', 'could not read the browser\'s storage: ' + reasonOf(err3));
            return;
          }
          state.remote = timestamps(remote);
          say('info', 'the browser\'s storage answered late and holds an earlier game; loading it');
          if (Module._dd_storage_arrived) Module._dd_storage_arrived();
        });
      });
    });
  }

  // ---- One playing tab ----
  function claimTab(onClaimed) {
    if (!navigator.locks || typeof BroadcastChannel !== 'function') {
      say('warn', 'this browser cannot keep a second tab from playing at the same time (no Web Locks)');
      onClaimed();
      return;
    }
    // "Play here" in a tab that had handed the game over reloads it to take the game back.
    let again = false;
    try {
      again = sessionStorage.getItem('dd-take-over') === '1';
      sessionStorage.removeItem('dd-take-over');
    } catch (e) { /* no session storage */ }
    if (again) {
      takeOver(onClaimed);
      return;
    }
    navigator.locks.request(LOCK, {ifAvailable: true}, (lock) => {
      if (!lock) {
        showElsewhere(() => takeOver(onClaimed));
        return undefined;
      }
      return hold(onClaimed);
    }).catch((e) => {
      say('warn', 'the tab lock failed (' + reasonOf(e) + '); playing without it');
      onClaimed();
    });
  }

  // Holds the lock until this tab hands the game over; listens for a tab that wants it.
  function hold(onClaimed) {
    return new Promise((release) => {
      state.release = release;
      state.channel = new BroadcastChannel(CHANNEL);
      state.channel.onmessage = (e) => {
        if (e.data && e.data.type === 'take-over' && !state.handedOver) handOver();
      };
      onClaimed();
    });
  }

  function takeOver(onClaimed) {
    say('info', 'taking the game over from the other tab');
    const ask = new BroadcastChannel(CHANNEL);
    ask.postMessage({type: 'take-over'});
    ask.close();
    navigator.locks.request(LOCK, (lock) => hold(() => {
      hideElsewhere();
      onClaimed();
    }));
  }

  // Another tab takes the game: what this one holds is saved first (the pause credits a payout
  // being counted and saves), its copies reach the database, then it stops for good.
  function handOver() {
    const Module = state.Module;
    say('info', 'another tab takes the game over: saving and stopping here');
    const pause = Module && Module._dd_page_visibility;
    if (pause) pause(0);
    // Nothing may start this tab's frames again; its record would be older than the other's.
    if (Module) Module._dd_page_visibility = () => {};
    if (Module && Module._dd_storage_flush) Module._dd_storage_flush();
    const began = Date.now();
    const finish = () => {
      state.handedOver = true;
      forgetDatabase();
      if (state.channel) state.channel.close();
      showElsewhere(() => {
        try { sessionStorage.setItem('dd-take-over', '1'); } catch (e) { /* asks again after the reload */ }
        location.reload();
      });
      const release = state.release;
      state.release = null;
      if (release) release();
    };
    const wait = () => {
      const idle = !state.syncing && (!Module || !Module._dd_storage_idle || Module._dd_storage_idle() === 1);
      if (idle || !state.persistent) return finish();
      if (Date.now() - began > HAND_OVER_ALLOWANCE_MS) {
        say('warn', 'the last save did not reach the browser\'s storage in time; handing over anyway');
        return finish();
      }
      setTimeout(wait, 20);
    };
    wait();
  }

  let elsewhere = null;
  function showElsewhere(onPlayHere) {
    hideElsewhere();
    elsewhere = document.createElement('div');
    elsewhere.id = 'dd-elsewhere';
    elsewhere.setAttribute('role', 'alertdialog');
    elsewhere.style.cssText = 'position:fixed;inset:0;z-index:20;display:flex;flex-direction:column;align-items:center;' +
        'justify-content:center;gap:18px;background:#1d1029;color:#f6eefc;text-align:center;padding:24px;' +
        'font:18px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif';
    const text = document.createElement('p');
    text.id = 'dd-elsewhere-text';
    text.style.margin = '0';
    text.textContent = 'Dress Duel is open in another tab';
    const button = document.createElement('button');
    button.id = 'dd-play-here';
    button.type = 'button';
    button.textContent = 'Play here';
    button.style.cssText = 'font:inherit;font-weight:600;padding:12px 28px;border-radius:24px;border:0;' +
        'background:#e6458c;color:#fff';
    button.onclick = () => {
      button.disabled = true;
      onPlayHere();
    };
    elsewhere.append(text, button);
    document.body.appendChild(elsewhere);
  }
  function hideElsewhere() {
    if (elsewhere) elsewhere.remove();
    elsewhere = null;
  }

  // A page going away may get no other chance: the game saves (page.js's pause does that) and
  // its copy starts at once instead of after the current event. Listening on window, after the
  // document's own listeners, and pausing here too, so the order of the two files does not matter.
  function leaving() {
    const Module = state.Module;
    if (!Module || state.handedOver) return;
    if (Module._dd_page_visibility) Module._dd_page_visibility(0);
    if (Module._dd_storage_flush) Module._dd_storage_flush();
  }
  window.addEventListener('visibilitychange', () => { if (document.hidden) leaving(); });
  window.addEventListener('pagehide', leaving);

  begin();

  window.ddStorage = {
    mount,
    sync,
    // /persist is backed by the database (or will be, once it answers).
    get kept() { return state.mounted; },
    get persistent() { return state.persistent; },
    get waiting() { return state.waiting; },
    get handedOver() { return state.handedOver; },
  };
})();

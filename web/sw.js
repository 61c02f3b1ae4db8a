// The page's service worker: keeps one build's files (their names carry their digest, so a name
// always means the same bytes) in a cache of that build, so that a second visit starts from the
// cache and a visit with the network off starts at all. index.html is asked of the network first
// and comes from the cache only when the network fails, so a new build is picked up at the next
// online visit; its own files have new names, and the old build's cache is dropped once the new
// one is complete, so the files of two builds never meet in one page.
'use strict';
const BUILD = 'unpublished';  // web/publish.mjs writes the build's id and its files here
const FILES = [];
const CACHE = 'dress-duel-' + BUILD;
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(['index.html', ...FILES])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('dress-duel-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isPage(url) {
  const path = url.pathname.slice(scope.pathname.length);
  return path === '' || path === 'index.html';
}

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (req.mode === 'navigate' && isPage(url)) {
    event.respondWith(fetch(req).then((r) => {
      // Only this build's page goes into this build's cache; a newer one waits for its worker.
      if (r.ok) {
        const copy = r.clone();
        copy.text().then((html) => {
          if (html.includes('"id":"' + BUILD + '"')) caches.open(CACHE).then((c) => c.put('index.html', new Response(html, {headers: r.headers})));
        });
      }
      return r;
    }).catch(() => caches.open(CACHE).then((c) => c.match('index.html')).then((r) => r || Response.error())));
    return;
  }
  const name = url.pathname.slice(scope.pathname.length);
  if (!FILES.includes(name)) return;  // scripts, catalogues, anything not of the build: the network's
  event.respondWith(caches.match(name, {cacheName: CACHE}).then((hit) => hit || fetch(req)));
});

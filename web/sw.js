// Keeps the page's files for play without a network. The build stamps the version from the game's and the solver's
// files' hashes, so an updated page brings a new worker that fetches every changed file. The new worker waits until the
// page asks it to take over (the player's "restart to update"), so a browser never mixes a new index.js with an
// old index.wasm, and the page reloads into the new files at once.
const CACHE = 'kaede-@KAEDE_VERSION@';
// The files the page fetches by their hash (index.js?v=HASH, ...), with their hashes, as the build wrote them.
const VERSIONS = JSON.parse('@KAEDE_FILE_VERSIONS@');
const FILES = ['./', 'index.html', 'manifest.webmanifest',
               ...[32, 64, 128, 256].map((size) => `icons/hicolor/${size}x${size}/apps/kaede.png`)];
// The solver's files (the editor's "can it be cleared?") are kept the first time the page fetches them, so that a
// first visit does not carry them; from then on the search works without a network too.
const LATER = ['solver-worker.js', 'solver.js', 'solver.wasm', 'solver.data'];

// The page and its plain-named files straight from the server: a copy the browser's own cache kept could be older.
// A file named by its hash cannot be another version, so it may come from the browser's cache: the very copy the page
// has just loaded, on a first visit, instead of a second download.
self.addEventListener('install', (event) => {
  const hashed = Object.keys(VERSIONS).filter((name) => !LATER.includes(name))
    .map((name) => new Request(`${name}?v=${VERSIONS[name]}`));
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll([...FILES.map((file) => new Request(file, { cache: 'reload' })), ...hashed])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('kaede-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'skip-waiting') self.skipWaiting();
});

// The page's own files come from the kept set (their addresses carry ?v= or ?args=); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const name = url.pathname.substring(url.pathname.lastIndexOf('/') + 1);
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request).then((response) => {
      if (response.ok && LATER.includes(name)) cache.put(new URL(name, self.registration.scope).href, response.clone());
      return response;
    }))));
});

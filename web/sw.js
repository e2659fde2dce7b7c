// Keeps the page's files for play without a network. The build stamps the version from the four files'
// hashes, so an updated page brings a new worker that fetches every file again. The new worker waits until the
// page asks it to take over (the player's "restart to update"), so a browser never mixes a new index.js with an
// old index.wasm, and the page reloads into the new files at once.
const CACHE = 'kaede-@KAEDE_VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               ...[32, 64, 128, 256].map((size) => `icons/hicolor/${size}x${size}/apps/kaede.png`)];

// Every file straight from the server: a copy the browser's own cache kept would mix versions.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('kaede-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'skip-waiting') self.skipWaiting();
});

// The page's own files come from the kept set (its address may carry ?args=); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});

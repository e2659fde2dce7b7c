// Keeps the page's files for play without a network. The build stamps the version from the four files'
// hashes, so an updated page brings a new worker that fetches every file again; it takes over only once no
// tab runs the old page, so a browser never mixes a new index.js with an old index.wasm.
const CACHE = 'kaede-@KAEDE_VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               ...[32, 64, 128, 256].map((size) => `icons/hicolor/${size}x${size}/apps/kaede.png`)];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('kaede-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page's own files come from the kept set (its address may carry ?args=); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});

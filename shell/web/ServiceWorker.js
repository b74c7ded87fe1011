// The page's service worker: on the first visit it keeps every file of the
// page in a cache named after this build, and from then on answers the
// page's requests from that cache, so the page loads with the server gone.
// A new build writes this file with another name (a hash of the files), the
// browser sees it changed and installs it, and the old build's cache is
// deleted once the new one is complete. It deliberately caches nothing the
// page did not ship and never answers from another build's cache.
'use strict';

const CACHE = 'numora-@NUMORA_PAGE_VERSION@';
const FILES = [@NUMORA_PAGE_FILES@];

self.addEventListener('install', (event) => {
  // Revalidated, not taken from the browser's HTTP cache unchecked: the
  // files just loaded are usually there and cost a 304, but a file cached
  // from the previous build must not be kept under this build's name.
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith('numora-') && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The server's Vary: Accept-Encoding is for caches on the way; what was
  // kept here is the file itself, whichever way it came.
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true, ignoreVary: true}))
      .then((cached) => cached || fetch(event.request)));
});

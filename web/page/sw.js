// Keeps the whole game on the device after one visit, so it starts and plays with no network.
// Each build has its own cache, named after the build's version (written in by the build): a new
// build is fetched whole before it takes over, and the old one's cache is then deleted, so old
// and new files never mix. A new build waits until the page hands over to it (where no play is
// lost); one that cannot be fetched whole leaves no cache behind. The words of each language are
// kept as they are first loaded: a device keeps its player's language, not all ten.
'use strict';
const VERSION = 'SITE_VERSION';
const FILES = SITE_FILES;
const CACHE = 'quillaby-salon-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .catch((error) => caches.delete(CACHE).then(() => { throw error; })));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quillaby-salon-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const words = /\/assets\/(text|lang)\//.test(new URL(request.url).pathname);
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((cached) => cached || fetch(request).then((response) => {
      if (words && response.ok) cache.put(request, response.clone()).catch(() => {});
      return response;
    }))));
});

'use strict';
// The service worker: one version of the site (the build's files, listed below by scripts/web.sh)
// kept whole in a cache of its own name, and every request for one of them answered from it, so
// that the page opens and plays without a network and never mixes one version's code with
// another's data. A new version installs beside the old one (all its files, or none), waits until
// a page lets it in before its game starts, then drops the old copy.
const kVersion = '@VERSION@';
const kCache = `ironvale-${kVersion}`;
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('ironvale-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!kFiles.includes(name)) return;  // not the site's (a test's script, say): the network's
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(request)));
});

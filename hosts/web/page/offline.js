'use strict';
// Offline play: a service worker (worker.js) keeps one whole version of the site once a visit has
// had all of it, and later visits start from that copy, with or without a network. A new version
// is fetched whole beside the old one and waits; it is let in only when a page starts, before its
// game does (never under a game being played), and the page then loads again from it.
window.ironvaleOffline = (() => {
  const supported = 'serviceWorker' in navigator && window.isSecureContext;

  // After the whole site has come (the worker's copy is then answered by the HTTP cache).
  function keep() {
    if (!supported) return Promise.resolve(null);
    return navigator.serviceWorker.register('worker.js').catch((error) => {
      console.warn(`ironvale: the page will not play offline: ${error.message}`);
      return null;
    });
  }

  // A version still being fetched when the page starts is waited for a moment (the browser looks
  // for one as the page loads); one that takes longer is let in the next time.
  const kInstallingMillis = 5000;
  function installed(worker) {
    if (!worker || worker.state !== 'installing') return Promise.resolve();
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, kInstallingMillis);
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installing') return;
        clearTimeout(timer);
        resolve();
      });
    });
  }

  // Called with the save held, before the game starts: true when a new version is taking over
  // and the page is loading again.
  async function takeWaitingVersion() {
    if (!supported || !navigator.serviceWorker.controller) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return false;
    await installed(registration.installing);
    if (!registration.waiting) return false;
    const changed = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
    });
    registration.waiting.postMessage('take-over');
    await changed;
    location.reload();
    return true;
  }

  return { keep, takeWaitingVersion };
})();

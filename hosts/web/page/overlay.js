'use strict';
// What the page shows over the game: the stand-in advertisements, the save's notices and the
// refusal of a second tab.
//
// A rewarded advertisement covers the page: a countdown, then a close button that reports the
// reward earned (watched to the end) and the advertisement closed; closing before the countdown
// ends (the close button is there from the start, as the back key is) reports only the close. A
// full-screen advertisement closes by itself after a moment, with the music stopped meanwhile
// (the music must stop, then may play). While one
// is open it takes every touch and key.
window.ironvaleOverlay = (() => {
  const kRewardedMillis = 5000;
  const kFullScreenMillis = 1500;
  const kNoticeMillis = 8000;
  // The host protocol's events and the method that shows a full-screen advertisement: copies of
  // the game's protocol/HostProtocol.h, which a test compares with it.
  const kEventRewardEarned = 1;
  const kEventAdvertisementClosed = 2;
  const kEventMusicMayPlay = 4;
  const kEventMusicMustStop = 5;
  const kMethodShowFullScreen = 'fullads2';

  const overlay = document.getElementById('overlay');
  const notice = document.getElementById('notice');
  let report = () => {};  // (code) => the host event reaches the game between frames
  let open = null;  // {kind: 'rewarded' | 'full', since, timer}
  let noticeTimer = null;

  function show(lines, withClose) {
    overlay.replaceChildren();
    for (const line of lines) {
      const p = document.createElement('div');
      p.textContent = line;
      overlay.appendChild(p);
    }
    if (withClose) {
      const close = document.createElement('button');
      close.type = 'button';
      close.textContent = '\u00d7';
      close.setAttribute('aria-label', 'close');
      close.addEventListener('click', (event) => { event.stopPropagation(); closeRewarded(); });
      overlay.appendChild(close);
    }
    overlay.hidden = false;
  }

  function hide() {
    if (open && open.timer) clearInterval(open.timer);
    open = null;
    overlay.hidden = true;
    overlay.replaceChildren();
  }

  function closeRewarded() {
    if (!open || open.kind !== 'rewarded') return;
    const watched = performance.now() - open.since >= kRewardedMillis;
    hide();
    if (watched) report(kEventRewardEarned);
    report(kEventAdvertisementClosed);
  }

  function openRewarded() {
    if (open) hide();
    open = { kind: 'rewarded', since: performance.now(), timer: null };
    const tick = () => {
      const left = Math.ceil((kRewardedMillis - (performance.now() - open.since)) / 1000);
      show(['A short advertisement', left > 0 ? `${left}` : 'Thank you for watching'], true);
    };
    tick();
    open.timer = setInterval(tick, 250);
  }

  function openFullScreen() {
    if (open) return;  // over a rewarded one, or a second while one shows: nothing new
    open = { kind: 'full', since: performance.now(), timer: null };
    show(['Advertisement'], false);
    report(kEventMusicMustStop);
    open.timer = setInterval(() => {
      if (performance.now() - open.since < kFullScreenMillis) return;
      hide();
      report(kEventMusicMayPlay);
    }, 100);
  }

  for (const event of ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'wheel']) {
    overlay.addEventListener(event, (e) => { if (e.target === overlay) e.preventDefault(); }, { passive: false });
  }

  return {
    setReporter(fn) { report = fn; },
    isOpen() { return open !== null; },
    showAd(method) {
      if (method === kMethodShowFullScreen) openFullScreen(); else openRewarded();
    },
    back() { closeRewarded(); },
    // The save's own words, shown for a while, or for as long as progress is not being saved.
    storeNotice(text, lasting) {
      if (noticeTimer) clearTimeout(noticeTimer);
      notice.textContent = `${lasting ? 'Progress is not being saved' : 'About your save'}\n${text}`;
      notice.classList.toggle('lasting', lasting);
      notice.hidden = false;
      noticeTimer = lasting ? null : setTimeout(() => { notice.hidden = true; }, kNoticeMillis);
    },
    refuse(text) {
      hide();
      overlay.replaceChildren();
      const p = document.createElement('div');
      p.textContent = text;
      overlay.appendChild(p);
      overlay.hidden = false;
      overlay.dataset.refused = '1';
    },
  };
})();

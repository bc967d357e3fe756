'use strict';
// Music and effects through Web Audio. Browsers let a page make sound only after the player has
// touched it: until then the context is suspended and the music waits, then plays from its start.
// Each file is decoded once, from the packed assets, on its first preload or play that finds it.
window.ironvaleAudio = (() => {
  let context = null;
  let readFile = null;  // (path) => bytes, once the program's file system is there
  const decoded = new Map();  // file -> Promise<AudioBuffer or null>
  const effects = new Set();  // the effects sounding now
  let music = null;  // {file, loop, source, startedAt, offset, paused}
  let background = false;

  function ensureContext() {
    if (!context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      context = new Context();
    }
    return context;
  }

  function buffer(file) {
    if (!decoded.has(file)) {
      const ctx = ensureContext();
      let bytes = null;
      try { bytes = readFile ? readFile(`/assets/${file}`) : null; } catch (error) { bytes = null; }
      // A missing or undecodable file is silent, as the engine promises; a missing one is looked
      // for again next time (it may be streaming in still).
      if (!ctx || !bytes) return Promise.resolve(null);
      decoded.set(file, ctx.decodeAudioData(bytes.slice().buffer).catch(() => null));
    }
    return decoded.get(file);
  }

  function startMusic() {
    if (!music || music.paused || music.source || background) return;
    const current = music;
    buffer(current.file).then((audio) => {
      if (!audio || music !== current || current.paused || current.source || background) return;
      const source = context.createBufferSource();
      source.buffer = audio;
      source.loop = current.loop;
      source.connect(context.destination);
      const offset = current.offset % audio.duration;
      source.start(0, offset);
      current.source = source;
      current.startedAt = context.currentTime - offset;
    });
  }

  function stopSource() {
    if (music && music.source) {
      music.offset = context.currentTime - music.startedAt;
      try { music.source.stop(); } catch (error) { /* it had ended */ }
      music.source.disconnect();
      music.source = null;
    }
  }

  function unlock() {
    const ctx = ensureContext();
    if (ctx && ctx.state === 'suspended' && !background) ctx.resume();
  }
  for (const event of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(event, unlock, { capture: true, passive: true });
  }

  return {
    attach(read) { readFile = read; },
    preload(file) { buffer(file); },
    playMusic(file, loop) {
      if (music) stopSource();
      music = { file, loop, source: null, startedAt: 0, offset: 0, paused: false };
      startMusic();
    },
    stopMusic() {
      if (music) stopSource();
      music = null;
    },
    pauseMusic() {
      if (!music) return;
      stopSource();
      music.paused = true;
    },
    resumeMusic() {
      if (!music) return;
      music.paused = false;
      startMusic();
    },
    playEffect(file, loop, pitch, pan, gain) {
      if (!ensureContext() || background) return;
      buffer(file).then((audio) => {
        if (!audio) return;
        const source = context.createBufferSource();
        source.buffer = audio;
        source.loop = loop;
        source.playbackRate.value = pitch > 0 ? pitch : 1;
        const level = context.createGain();
        level.gain.value = gain;
        let last = level;
        if (context.createStereoPanner) {
          const panner = context.createStereoPanner();
          panner.pan.value = Math.max(-1, Math.min(1, pan));
          level.connect(panner);
          last = panner;
        }
        source.connect(level);
        last.connect(context.destination);
        effects.add(source);
        source.onended = () => effects.delete(source);
        source.start();
      });
    },
    // Effects last a moment: pausing them ends them.
    pauseEffects() {
      for (const source of effects) { try { source.stop(); } catch (error) { /* ended */ } }
      effects.clear();
    },
    resumeEffects() {},
    // A hidden page makes no sound at all; a visible one picks the music up where it was.
    setBackground(hidden) {
      background = hidden;
      if (!context) return;
      if (hidden) {
        stopSource();
        context.suspend();
      } else {
        if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) context.resume();
        startMusic();
      }
    },
  };
})();

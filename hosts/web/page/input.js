'use strict';
// The player's hands: pointers (every finger with an id of its own, and the mouse) in the
// canvas's drawing-buffer pixels, Escape and the browser's back gesture as the back key, and the
// page's visibility as the game's background and foreground.
window.ironvaleInput = (() => {
  const kBackKey = 6;  // the engine's engine::kKeyBack, which a test compares it with
  const kPhase = { down: 0, move: 1, up: 2, cancel: 3 };

  function attach(canvas, game) {
    const fingers = new Map();  // pointerId -> the game's finger id (the smallest free one)

    function finger(pointerId) {
      const taken = new Set(fingers.values());
      let id = 0;
      while (taken.has(id)) id += 1;
      fingers.set(pointerId, id);
      return id;
    }

    function pixels(event) {
      const box = canvas.getBoundingClientRect();
      return [(event.clientX - box.left) * canvas.width / box.width,
              (event.clientY - box.top) * canvas.height / box.height];
    }

    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== undefined && event.button > 0) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      game.touch(kPhase.down, finger(event.pointerId), ...pixels(event));
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!fingers.has(event.pointerId)) return;
      event.preventDefault();
      game.touch(kPhase.move, fingers.get(event.pointerId), ...pixels(event));
    });
    for (const [name, phase] of [['pointerup', kPhase.up], ['pointercancel', kPhase.cancel]]) {
      canvas.addEventListener(name, (event) => {
        if (!fingers.has(event.pointerId)) return;
        event.preventDefault();
        game.touch(phase, fingers.get(event.pointerId), ...pixels(event));
        fingers.delete(event.pointerId);
      });
    }
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    window.addEventListener('keyup', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        game.back();
      }
    });
    // The back gesture walks back through the page's history: one step is kept in hand, so that
    // going back stays on the page and reaches the game as its back key.
    history.pushState({ ironvale: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ ironvale: true }, '');
      game.back();
    });

    document.addEventListener('visibilitychange', () => game.visible(!document.hidden));
  }

  return { attach, backKey: kBackKey };
})();

// The web page of the game (index.html): sizes the canvas to a portrait column of the browser's
// window, starts the module, resumes sound at the first touch, and shows what the page must tell
// the player (loading, a browser that keeps no saves, a game that stopped). The page's own
// scripts (the browser test) reach the game through Module.tollkeep.
var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var notice = document.getElementById('notice');

  // The largest portrait column (at most 9 : 16, the game's own shape) in the window.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    w = Math.min(w, Math.round(h * 9 / 16));
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    return [w, h];
  }
  var size = fit();
  // The game draws at the screen's own pixels (SDL's high-density canvas: two or three to a CSS
  // pixel on a phone), up to the height of its 1080 x 1920 reference canvas.
  var screenRatio = window.devicePixelRatio || 1;
  var drawnRatio = Math.max(1, Math.min(screenRatio, 1920 / size[1]));
  if (drawnRatio !== screenRatio) {
    Object.defineProperty(window, 'devicePixelRatio', { get: function () { return drawnRatio; }, configurable: true });
  }
  window.addEventListener('resize', fit);

  function tell(text) {
    notice.textContent = text;
    notice.hidden = false;
  }
  notice.addEventListener('click', function () { notice.hidden = true; });

  // Browsers start sound only after the player touches the page.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });

  // A phone's back gesture (and the browser's back button) is the game's back key: the page keeps
  // one step of history to catch it, and hands SDL an Escape press in its place. Once the game
  // has stopped, back leaves the page as usual.
  var backTrap = true;
  history.pushState({ tollkeep: 'back' }, '');
  window.addEventListener('popstate', function () {
    if (!backTrap) return;
    history.pushState({ tollkeep: 'back' }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
    });
  });

  var ready = [];
  var module = {
    canvas: canvas,
    arguments: ['--size', size[0] + 'x' + size[1]],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (text) status.textContent = text.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading…';
      status.hidden = !text;
    },
    onSavesRefused: function () {
      tell('This browser keeps no saves for this page (private browsing, or storage turned off). ' +
           'Play on: your progress lasts until the page is closed. Tap here to hide this.');
    },
    onGameReady: function () {
      status.hidden = true;
      module.tollkeep.ready = true;
      ready.splice(0).forEach(function (f) { f(); });
    },
    // The game closed (its quit dialog) or cannot go on: a tap starts it again.
    onGameStopped: function (why) {
      status.textContent = (why === 'the game was closed' ? 'The game is closed.' : 'The game has stopped: ' + why) +
                           ' Tap to play again.';
      status.hidden = false;
      canvas.style.visibility = 'hidden';
      module.tollkeep.stopped = why;
      backTrap = false;
      document.addEventListener('click', function () { location.reload(); }, { once: true });
    },
    onAbort: function (what) { module.onGameStopped(String(what)); },
    tollkeep: {
      ready: false,
      stopped: '',
      // Calls f once the game's first frame has run.
      whenReady: function (f) { if (module.tollkeep.ready) f(); else ready.push(f); },
      // Runs an automation script (docs/automation.md) at once: {status, out, err}.
      run: function (script) {
        return JSON.parse(module.ccall('tollkeep_run_script', 'string', ['string'], [script]));
      },
      // The point [x, y] of the canvas (CSS pixels from its top-left corner) that shows a world point.
      worldToScreen: function (x, y) {
        var at = JSON.parse(module.ccall('tollkeep_world_to_screen', 'string', ['number', 'number'], [x, y]));
        var rect = canvas.getBoundingClientRect();
        return [at[0] * rect.width / canvas.width, at[1] * rect.height / canvas.height];
      },
      saves: function () { return module.tollkeepSaves; }
    }
  };
  return module;
})();

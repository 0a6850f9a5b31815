// The browser test's player (tests/web/browser_test.py puts it into the page, after page.js and
// before the game's module). The phase comes in the address: ?phase=play, reload or nostorage.
// Every step is reported to the test's server at once (synchronously, so a report made just
// before a reload is never lost).
(function () {
  var phase = new URLSearchParams(location.search).get('phase') || 'play';
  var lines = [];

  function report(what) {
    what.phase = phase;
    var xhr = new XMLHttpRequest();
    xhr.open('POST', '/__test/report', false);
    xhr.setRequestHeader('Content-Type', 'application/json');
    xhr.send(JSON.stringify(what));
  }
  function fail(why) { report({ step: 'failed', why: String(why), log: lines.slice(-40) }); }
  window.addEventListener('error', function (e) { fail('page error: ' + e.message); });

  // A browser without storage: what private mode or a refusing browser gives the page.
  if (phase === 'nostorage') {
    var refuse = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    Object.defineProperty(window, 'indexedDB', { get: refuse, configurable: true });
    Object.defineProperty(window, 'localStorage', { get: refuse, configurable: true });
  }

  var print = Module.print, printErr = Module.printErr;
  Module.print = function (t) { lines.push(t); print(t); };
  Module.printErr = function (t) { lines.push(t); printErr(t); };
  var stopped = Module.onGameStopped;
  Module.onGameStopped = function (why) { stopped(why); fail('the game stopped: ' + why); };

  var game = Module.tollkeep;
  function run(name, script) {
    var started = performance.now();
    var r = game.run(script);
    report({ step: name, status: r.status, out: r.out, err: r.err, ms: Math.round(performance.now() - started) });
    if (r.status !== 0) throw new Error(name + ' ended with status ' + r.status + ': ' + r.err);
    return r;
  }
  function frames(n, then) { if (n <= 0) then(); else requestAnimationFrame(function () { frames(n - 1, then); }); }
  function savesState() {
    var s = game.saves();
    return { durable: s.durable, journal: s.journal, kept: s.kept.length, copies: s.copies, seq: s.seq };
  }

  // A finger on the canvas at a world point: touch events as a phone sends them.
  function touch(type, x, y) {
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    var t = new Touch({ identifier: 7, target: canvas, clientX: rect.left + x, clientY: rect.top + y,
                        pageX: rect.left + x, pageY: rect.top + y, screenX: rect.left + x, screenY: rect.top + y });
    canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: type === 'touchend' ? [] : [t],
                                                targetTouches: type === 'touchend' ? [] : [t], changedTouches: [t] }));
  }

  // The loader scene first, then the main scene behind its loading cover, then the home screen.
  var home = 'until call ScreenQuery Shown == ["Home"] 60\n';
  var steps = {
    play: function () {
      // From the start of the page's navigation: the first frame (the loader), then the home
      // screen as the game reaches it in real time (read between frames, none advanced here).
      report({ step: 'ready', startMs: Math.round(performance.now()), saves: savesState(),
               viewport: [window.innerWidth, window.innerHeight], canvas: [Module.canvas.width, Module.canvas.height] });
      (function home() {
        var shown = JSON.parse(game.run('call ScreenQuery Shown\n').out).value;
        if (JSON.stringify(shown) !== '["Home"]' && performance.now() < 60000) {
          setTimeout(home, 20);
          return;
        }
        report({ step: 'home', homeMs: Math.round(performance.now()) });
        try { steps.level(); } catch (e) { fail(e); }
      })();
    },
    level: function () {
      run('level', home + 'expect pref-int TotalUnlockedLevel_Block == null\n' +
          'call @Controller PlayChallenge 1 Block\nwait 2\nexpect count @TouchPin >= 1\n');
      // Block level 1's one pin, pulled with a finger through the browser's touch events.
      var at = game.worldToScreen(0, -0.9);
      touch('touchstart', at[0], at[1]);
      frames(3, function () {
        touch('touchend', at[0], at[1]);
        frames(10, function () {
          try {
            run('win', 'until get @GameController isLevelDone == true 20\n' +
                'expect pref-int TotalUnlockedLevel_Block == 2\n' +
                'expect call PrefInfo GetLevelStats 1 Block == "31"\n' +
                'until active /Main/UI/Panels/ResultPanel == true 10\nwait 1.5\nscreenshot /tmp/win.png\n');
            var png = Module.FS.readFile('/tmp/win.png');
            var bin = '';
            for (var i = 0; i < png.length; i += 0x8000) bin += String.fromCharCode.apply(null, png.subarray(i, i + 0x8000));
            report({ step: 'screenshot', png: btoa(bin) });
            // Reloaded at once, in this same task: the copy of the win to IndexedDB has not even
            // begun, so only what the page kept at the write can bring it back.
            report({ step: 'reloading', saves: savesState() });
            location.replace(location.pathname + '?phase=reload');
          } catch (e) { fail(e); }
        });
      });
    },
    reload: function () {
      report({ step: 'ready', saves: savesState() });
      run('saved', 'expect pref-int TotalUnlockedLevel_Block == 2\nexpect call PrefInfo GetLevelStats 1 Block == "31"\n' + home);
      // The browser's back (a phone's back gesture) is the game's back key: on the home screen
      // it asks whether to quit.
      history.back();
      setTimeout(function () {
        frames(5, function () {
          try {
            run('back', 'until call ScreenQuery Shown == ["Home","QuitPanel"] 2\n');
            settle(0);
          } catch (e) { fail(e); }
        });
      }, 100);
      function settle(waited) {
        var s = savesState();
        if ((s.copies > 0 && s.kept === 0) || waited > 100) {
          report({ step: 'settled', saves: s, log: lines.filter(function (l) { return /save/.test(l); }) });
          location.replace(location.pathname + '?phase=nostorage');
          return;
        }
        setTimeout(function () { settle(waited + 1); }, 50);
      }
    },
    nostorage: function () {
      var notice = document.getElementById('notice');
      report({ step: 'ready', saves: savesState(), notice: notice.hidden ? '' : notice.textContent });
      run('plays on', home + 'expect pref-int TotalUnlockedLevel_Block == null\n' +
          'call @Controller PlayChallenge 1 Block\nwait 2\ntap 0 -0.9\n' +
          'until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_Block == 2\n');
      report({ step: 'done' });
    }
  };
  game.whenReady(function () {
    try { steps[phase](); } catch (e) { fail(e); }
  });
})();

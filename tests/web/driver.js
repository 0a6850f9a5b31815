// The browser test's player (tests/web/browser_test.py puts it into the page, after page.js and
// before the game's module). The phase comes in the address: ?phase=play, reload, damaged,
// nostorage or idberror.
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
  // Waits until the test has taken its screenshot of the page, then calls then.
  function hold(name, then) {
    fetch('/__test/go?phase=' + phase + '&step=' + encodeURIComponent(name)).then(function (r) { return r.text(); })
      .then(function (answer) {
        if (answer === 'go') then();
        else setTimeout(function () { hold(name, then); }, 50);
      }).catch(function (e) { fail(e); });
  }
  function fail(why) { report({ step: 'failed', why: String(why), log: lines.slice(-40) }); }
  window.addEventListener('error', function (e) { fail('page error: ' + e.message); });

  // A browser without storage: what private mode or a refusing browser gives the page. Some
  // refuse to hand out IndexedDB or local storage at all; others (older Firefox in private
  // mode) hand out IndexedDB and fail every database it opens, a moment later.
  var KEPT = 'tollkeep.saves.kept';
  if (phase === 'nostorage') {
    var refuse = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    Object.defineProperty(window, 'indexedDB', { get: refuse, configurable: true });
    Object.defineProperty(window, 'localStorage', { get: refuse, configurable: true });
  } else if (phase === 'idberror') {
    var failing = {
      open: function () {
        var request = { result: undefined, error: null };
        setTimeout(function () {
          request.error = new DOMException('A mutation operation was attempted on a database that did not allow mutations.',
                                           'InvalidStateError');
          if (request.onerror) request.onerror.call(request, { target: request, preventDefault: function () {} });
        }, 10);
        return request;
      }
    };
    Object.defineProperty(window, 'indexedDB', { get: function () { return failing; }, configurable: true });
  } else if (phase === 'damaged') {
    // The list of kept writes damaged (cut short) since the last visit.
    localStorage.setItem(KEPT, '{"seq": 4, "kept": [{"n": 4, "w": {"k": "TotalUnlockedLevel_Block", "i"');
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
      // From here on no copy to IndexedDB lands before the reload (each is started and never
      // ends), as when the page goes away in the middle of one: only what the page kept at each
      // write can bring the win back.
      var syncfs = Module.FS.syncfs, held = 0;
      Module.FS.syncfs = function (populate, done) {
        if (populate) return syncfs.apply(this, arguments);
        held++;
      };
      // Block level 1's one pin, pulled with a finger: the test touches the screen there, as the
      // browser's own input (a touch that goes down, stays a moment and lifts).
      var at = game.worldToScreen(0, -0.9), rect = Module.canvas.getBoundingClientRect();
      report({ step: 'finger', at: [rect.left + at[0], rect.top + at[1]] });
      hold('finger', function () {
        frames(10, function () {
          try {
            run('win', 'until get @GameController isLevelDone == true 20\n' +
                'expect pref-int TotalUnlockedLevel_Block == 2\n' +
                'expect call PrefInfo GetLevelStats 1 Block == "31"\n' +
                'until active /Main/UI/Panels/ResultPanel == true 10\nwait 1.5\nscreenshot /tmp/win.png\n');
            var png = Module.FS.readFile('/tmp/win.png');
            var bin = '';
            for (var i = 0; i < png.length; i += 0x8000) bin += String.fromCharCode.apply(null, png.subarray(i, i + 0x8000));
            report({ step: 'screenshot', png: btoa(bin), canvas: [Module.canvas.width, Module.canvas.height] });
          } catch (e) { fail(e); return; }
          hold('screenshot', function () {
            report({ step: 'reloading', saves: savesState(), held: held });
            location.replace(location.pathname + '?phase=reload');
          });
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
          location.replace(location.pathname + '?phase=damaged');
          return;
        }
        setTimeout(function () { settle(waited + 1); }, 50);
      }
    },
    // The damaged list is set aside; the progress IndexedDB holds is all there, and the page
    // keeps new writes as before.
    damaged: function () {
      report({ step: 'ready', saves: savesState(), setAside: localStorage.getItem(KEPT + '.damaged'),
               log: lines.filter(function (l) { return /saves:/.test(l); }) });
      run('saved', 'expect pref-int TotalUnlockedLevel_Block == 2\nexpect call PrefInfo GetLevelStats 1 Block == "31"\n' + home);
      run('writes on', 'pref-set-int WebCheck 7\n');
      report({ step: 'kept', saves: savesState(), kept: JSON.parse(localStorage.getItem(KEPT) || 'null') });
      location.replace(location.pathname + '?phase=nostorage');
    },
    nostorage: function () { playsOn('idberror'); },
    idberror: function () { playsOn(null); }
  };
  // A browser that keeps nothing: the page's notice, and a fresh game that plays a level.
  function playsOn(next) {
    var notice = document.getElementById('notice');
    run('home', home + 'wait 1\n');
    report({ step: 'ready', saves: savesState(), notice: notice.hidden ? '' : notice.textContent });
    hold('ready', function () {
      try { playOn(next); } catch (e) { fail(e); }
    });
  }
  // The pin pulled by the test: a finger, or (idberror) a mouse's click, as a desktop browser on a
  // high-density screen sends it.
  function playOn(next) {
    run('level', home + 'expect pref-int TotalUnlockedLevel_Block == null\n' +
        'call @Controller PlayChallenge 1 Block\nwait 2\n');
    var at = game.worldToScreen(0, -0.9), rect = Module.canvas.getBoundingClientRect();
    report({ step: 'finger', at: [rect.left + at[0], rect.top + at[1]], mouse: phase === 'idberror' });
    hold('finger', function () {
      frames(10, function () {
        try {
          run('plays on', 'until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_Block == 2\n');
          report({ step: 'done' });
          if (next) location.replace(location.pathname + '?phase=' + next);
        } catch (e) { fail(e); }
      });
    });
  }
  game.whenReady(function () {
    try { steps[phase](); } catch (e) { fail(e); }
  });
})();

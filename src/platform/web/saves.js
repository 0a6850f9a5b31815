// The saves of the web build, the page's side (linked into tollkeep.js ahead of the game; the
// game's side is src/platform/save/BrowserSaves.cpp).
//
// Before the game starts, /saves is mounted on IndexedDB and IndexedDB's copy is read in, so the
// store opens on what the last visit left. After every write the store commits, the folder is
// copied out again (one copy at a time; writes made meanwhile start one more when it ends). Until
// a copy that includes a write has landed, the write is also kept in local storage (written at
// once); the next start hands those to the game, which writes them again: a reload in the middle
// of a copy loses nothing that was acknowledged. Without IndexedDB (private mode, storage turned
// off or refused) the folder lives in memory, the page says so and the game plays on.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var KEPT = 'tollkeep.saves.kept';
  // Into the game's log (the page's printErr), where the page's scripts read it.
  function warn(text) { (Module.printErr || console.warn)(text); }
  var saves = {
    durable: false,     // IndexedDB holds the folder across reloads
    journal: false,     // local storage keeps the writes not yet copied
    why: '',            // why the browser keeps nothing, when it does not
    seq: 0,             // the last write kept
    copied: 0,          // the last write that a landed copy includes
    copying: false,
    again: false,
    copies: 0,          // copies landed in this visit
    stamp: 0,           // the file time of the last copy
    kept: [],

    pendingText: function () { return JSON.stringify(this.kept.map(function (e) { return e.w; })); },

    committed: function (text) {
      if (!this.durable) return;  // nothing outlives the page anyway
      var entry = { n: ++this.seq, w: JSON.parse(text) };
      this.kept.push(entry);
      this.store();
      this.copy();
    },

    store: function () {
      if (!this.journal) return;
      try {
        localStorage.setItem(KEPT, JSON.stringify({ seq: this.seq, kept: this.kept }));
      } catch (e) {
        warn('saves: local storage refused the kept writes: ' + e);
      }
    },

    copy: function () {
      if (!this.durable) return;
      if (this.copying) { this.again = true; return; }
      this.copying = true;
      var upTo = this.seq, self = this;
      // IndexedDB takes a file whose time differs from its copy's; two writes in one millisecond
      // would look alike, so every copy gets a time of its own.
      this.stamp = Math.max(Date.now(), this.stamp + 1);
      FS.readdir('/saves').forEach(function (name) {
        var path = '/saves/' + name;
        try { if (FS.isFile(FS.stat(path).mode)) FS.utime(path, self.stamp, self.stamp); } catch (e) {}
      });
      FS.syncfs(false, function (err) {
        self.copying = false;
        if (err) {
          warn('saves: the copy to IndexedDB failed (kept for the next one): ' + err);
        } else {
          self.copies++;
          self.copied = Math.max(self.copied, upTo);
          self.kept = self.kept.filter(function (e) { return e.n > upTo; });
          self.store();
        }
        if (self.again) { self.again = false; self.copy(); }
      });
    },

    // Reads what an earlier visit kept; the numbering goes on from it.
    // A damaged list (not the page's JSON) is set aside under another name and the journal
    // goes on without it.
    load: function () {
      var text = null;
      try {
        localStorage.setItem('tollkeep.saves.probe', '1');
        localStorage.removeItem('tollkeep.saves.probe');
        this.journal = true;
        text = localStorage.getItem(KEPT);
      } catch (e) {
        this.journal = false;
        return;
      }
      if (text === null) return;
      var old = null;
      try { old = JSON.parse(text); } catch (e) {}
      if (old && typeof old === 'object' && Array.isArray(old.kept)) {
        this.kept = old.kept.filter(function (e) { return e && typeof e === 'object' && typeof e.n === 'number'; });
        this.seq = Math.max(old.seq | 0, this.kept.reduce(function (m, e) { return Math.max(m, e.n); }, 0));
        return;
      }
      warn('saves: the writes kept in local storage (' + KEPT + ') are damaged: set aside as ' +
                   KEPT + '.damaged, none written again');
      try {
        localStorage.setItem(KEPT + '.damaged', text);
        localStorage.removeItem(KEPT);
      } catch (e) {}
    },

    refuse: function (why) {
      // Nothing is kept in local storage either: it would only grow.
      this.durable = false;
      this.journal = false;
      this.kept = [];
      this.why = String(why);
      warn('saves: this browser keeps no saves for the page (' + this.why + '); progress lasts until it closes');
      if (Module.onSavesRefused) Module.onSavesRefused(this.why);
    }
  };
  Module.tollkeepSaves = saves;

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir('/saves');
    saves.load();
    var idb = null;
    try { idb = window.indexedDB || null; } catch (e) { saves.refuse(e); return; }
    if (!idb) { saves.refuse('no IndexedDB'); return; }
    FS.mount(IDBFS, {}, '/saves');
    addRunDependency('tollkeep-saves');
    var answered = false;
    var answer = function (err) {
      if (answered) return;
      answered = true;
      if (err) {
        // The folder stays as it is, in memory; nothing is copied out.
        saves.refuse(err && err.message ? err.message : err);
      } else {
        saves.durable = true;
      }
      removeRunDependency('tollkeep-saves');
    };
    // A browser that neither opens IndexedDB nor says no would hold the game at its start.
    setTimeout(function () { answer('IndexedDB did not answer'); }, 5000);
    try { FS.syncfs(true, answer); } catch (e) { answer(e); }
  });

  // A page going away copies what it has (the kept writes cover a copy that does not land).
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', function () { if (saves.kept.length) saves.copy(); });
  }
})();

// The save folder lives in the browser's IndexedDB. It is mounted and filled before main() runs,
// so the game's first read of its settings already sees the saved ones; Module.veskSpeichern()
// writes it back (the game calls it after each save) and never runs two copies at once.
// One tab owns the saves: it holds the Web Lock "vesk3417-spielstand" for as long as it lives (the
// browser frees it when the tab closes or crashes). A second tab plays without saving, so that
// its older copy of the folder never overwrites the first tab's progress; the game tells the
// player (Module.veskZweitesFenster, read by engine::save_folder_lock).
// The path must match engine::user_data::WEB_FOLDER.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/home/web_user/.local/share/vesk3417';
  var path = '';
  folder.split('/').forEach(function (part) {
    if (!part) return;
    path += '/' + part;
    try { FS.mkdir(path); } catch (e) { /* exists */ }
  });
  FS.mount(IDBFS, {}, folder);
  Module.veskZweitesFenster = false;
  if (navigator.locks && navigator.locks.request) {
    addRunDependency('vesk-sperre');
    var entschieden = function () {
      if (entschieden.fertig) return;
      entschieden.fertig = true;
      removeRunDependency('vesk-sperre');
    };
    navigator.locks.request('vesk3417-spielstand', { ifAvailable: true }, function (lock) {
      Module.veskZweitesFenster = !lock;
      entschieden();
      if (lock) return new Promise(function () {}); // held until the tab goes
    }).catch(function (e) {
      console.warn('Web Lock nicht verfügbar: ' + e);
      entschieden();
    });
  }
  Module.veskSpeicherBereit = false;
  addRunDependency('vesk-speicher');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window, say) the game still starts, saving in memory only.
    if (err) console.warn('Spielstände bleiben nur bis zum Schließen: ' + err);
    Module.veskSpeicherBereit = true;
    removeRunDependency('vesk-speicher');
  });

  var busy = false, again = false;
  Module.veskSpeichern = function () {
    if (Module.veskZweitesFenster) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('Speichern im Browser fehlgeschlagen: ' + err);
      Module.veskGespeichert = (Module.veskGespeichert || 0) + (err ? 0 : 1);
      if (again) { again = false; Module.veskSpeichern(); }
    });
  };
});

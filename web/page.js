// Runs inside the game's module, before main.
//
// Saves: the folder /save is the browser's storage (IndexedDB). It is read in
// before the game starts, and the game asks for it to be written back after
// every change of a stored file (Module.riPersist); a change that comes while
// a write is under way is written right after it.
(function () {
  var hook = (window.riWeb = window.riWeb || { lines: {}, errors: [] });
  hook.saves = 0;         // writes of the saves folder finished
  hook.savesPending = 0;  // asked for and not finished yet
  var busy = false, again = false;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('ri-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('rescue-isle: cannot read the saves: ' + err);
      hook.savesLoaded = FS.readdir('/save').filter(function (n) { return n[0] !== '.'; });
      removeRunDependency('ri-saves');
    });
  });

  // The game's frame loop keeps main's frames alive: the stack goes on below
  // them (see FrameLoop.cpp).
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (Module.riStackFloor) stackRestore(Module.riStackFloor);
  });

  function write() {
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('rescue-isle: cannot write the saves: ' + err);
      else hook.saves++;
      if (again) { again = false; write(); } else hook.savesPending = 0;
    });
  }
  Module.riPersist = function () {
    hook.savesPending++;
    if (busy) again = true; else write();
  };

  // Where the game shows the ground point (x, 0, z), in the canvas's CSS
  // pixels from its top-left corner; null while there is no camera.
  function screenToPage(at) {
    var px = HEAPF32[at], py = HEAPF32[at + 1];
    if (isNaN(px)) return null;
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    var sx = canvas.width / rect.width, sy = canvas.height / rect.height;
    return { x: rect.left + px / sx, y: rect.top + (canvas.height - 1 - py) / sy };
  }
  hook.worldToPage = function (x, z) {
    return screenToPage(Module._ri_world_to_screen(x, z) >> 2);
  };
  // Where the UI shows the button (a named UI object) now; null while it is
  // not shown.
  hook.buttonToPage = function (name) {
    return screenToPage(Module.ccall('ri_button_to_screen', 'number', ['string'], [name]) >> 2);
  };
})();

// Runs in the page before the game: the helper programs the game starts (the stage solver behind the editor's "can
// it be cleared?") run as their own WebAssembly builds in a Web Worker each, so the game's frames go on at full pace.
// The worker gets the program's arguments and every file they name, and hands back what it printed and, at its end,
// every file its arguments name, which the game then reads as it reads a helper's files on a desktop.
Module.childPrograms = { kaede_solver: 'solver-worker.js' };

Module.hasChildProgram = function (name) {
  return Object.prototype.hasOwnProperty.call(Module.childPrograms, name) && typeof Worker === 'function';
};

Module.startChildProgram = (function () {
  var running = null;

  function fileAt(path) {
    try {
      if (path.charAt(0) === '/' && FS.isFile(FS.stat(path).mode)) return FS.readFile(path);
    } catch (e) {
      // not a file of the game's: an option's value or a folder
    }
    return null;
  }

  function keep(path, bytes) {
    try {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      FS.writeFile(path, bytes);
    } catch (e) {
      console.error('the helper\'s file ' + path + ' could not be kept:', e);
    }
  }

  function stop() {
    if (running) running.terminate();
    running = null;
  }
  Module.stopChildProgram = stop;

  return function (args) {
    stop();
    var name = args[0];
    if (!Module.hasChildProgram(name)) return false;
    var files = {};
    args.slice(1).forEach(function (arg) {
      var bytes = fileAt(arg);
      if (bytes) files[arg] = bytes;
    });
    var worker;
    try {
      worker = new Worker(Module.locateFile(Module.childPrograms[name], ''));
    } catch (e) {
      console.error('the page cannot start ' + name + ':', e);
      return false;
    }
    running = worker;
    worker.onmessage = function (event) {
      if (worker !== running) return;  // a stopped helper's last words
      var said = event.data;
      if (typeof said.output === 'string') Module.ccall('KaedeChildProgramOutput', null, ['string'], [said.output]);
      if (typeof said.memory === 'number' && Module.onChildProgramMemory) Module.onChildProgramMemory(said.memory);
      if (typeof said.exit === 'number') {
        Object.keys(said.files || {}).forEach(function (path) { keep(path, said.files[path]); });
        stop();
        Module.ccall('KaedeChildProgramEnded', null, ['number'], [said.exit]);
      }
    };
    worker.onerror = function (event) {
      if (worker !== running) return;
      console.error(name + ' failed in its worker:', event.message);
      stop();
      Module.ccall('KaedeChildProgramEnded', null, ['number'], [-1]);
    };
    worker.postMessage({ args: args, files: files, versions: Module.fileVersions || {} });
    return true;
  };
})();

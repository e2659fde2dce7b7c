// The stage solver in a Web Worker: its WebAssembly build (solver.js, which makes KaedeSolver, solver.wasm, and
// solver.data with the stages and the script at /game) runs once with the arguments the game gave, in files of its
// own; what it prints goes back line by line, and at its end its exit status with every file its arguments name.
/* global importScripts */
self.onmessage = function (event) {
  self.onmessage = null;  // one run per worker
  var args = event.data.args;
  var files = event.data.files || {};
  var versions = event.data.versions || {};
  function locate(path) { return path + (versions[path] ? '?v=' + versions[path] : ''); }

  function tell(text) { self.postMessage({ output: text + '\n' }); }

  function run(Module) {
    var FS = Module.FS;
    Object.keys(files).forEach(function (path) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      FS.writeFile(path, files[path]);
    });
    var status;
    try {
      status = Module.callMain(args.slice(1));
    } catch (e) {
      status = typeof e.status === 'number' ? e.status : -1;
      if (typeof e.status !== 'number') tell(String(e));
    }
    var back = {};
    args.slice(1).forEach(function (arg) {
      try {
        if (arg.charAt(0) === '/' && arg.indexOf('/game/') !== 0 && FS.isFile(FS.stat(arg).mode)) {
          back[arg] = FS.readFile(arg);
        }
      } catch (e) {
        // not written
      }
    });
    // The most memory the search took: the WebAssembly memory only grows.
    self.postMessage({ memory: Module.HEAP8.buffer.byteLength });
    self.postMessage({ exit: typeof status === 'number' ? status : 0, files: back });
  }

  importScripts(locate('solver.js'));
  self.KaedeSolver({ noInitialRun: true, print: tell, printErr: tell, locateFile: locate }).then(run);
};

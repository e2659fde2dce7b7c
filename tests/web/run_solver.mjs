// Runs the page's solver build (SITE_DIR/solver.js) once under node, as web/solver-worker.js runs it in the page:
// the arguments after the site folder go to the solver, and its exit status is this program's. The WebAssembly
// memory it ended with is printed last ("memory N").
//
//   node tests/web/run_solver.mjs SITE_DIR SOLVER_ARGUMENTS...
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [site, ...args] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const makeSolver = require(path.resolve(site, 'solver.js'));
makeSolver({
  noInitialRun: true,
  // Handed over whole: this emscripten would fetch() the file by its path, which node's fetch refuses.
  wasmBinary: fs.readFileSync(path.resolve(site, 'solver.wasm')),
  locateFile: (name) => path.resolve(site, name),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
}).then((solver) => {
  let status;
  try {
    status = solver.callMain(args);
  } catch (e) {
    status = typeof e.status === 'number' ? e.status : -1;
    if (status === -1) console.error(String(e));
  }
  console.log(`memory ${solver.HEAP8.buffer.byteLength}`);
  process.exit(typeof status === 'number' ? status : 0);
});

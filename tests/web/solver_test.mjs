// The page's stage solver (its WebAssembly build, run here by node as the page's worker runs it) against the
// native one on every story stage and difficulty, with the editor's own search limits: both must find a clear, or
// both none. The answers do not depend on a clock (the search is the same steps on any machine); the time each took
// and the page solver's memory are printed for the benchmarks.
//
//   node tests/web/solver_test.mjs SITE_DIR NATIVE_SOLVER GAME_DIR [STAGE/DIFFICULTY ...]
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const [site, nativeSolver, gameDir] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const only = process.argv.slice(5);
const here = path.dirname(fileURLToPath(import.meta.url));
// The editor's search: a minute of play at most (kSolveMostFrames).
const limits = ['--max-frames', '3600'];

function run(program, args) {
  const started = process.hrtime.bigint();
  return new Promise((resolve) => {
    execFile(program, args, { maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
      const seconds = Number(process.hrtime.bigint() - started) / 1e9;
      const status = error ? (typeof error.code === 'number' ? error.code : -1) : 0;
      const cleared = /cleared in (\d+) play frames/.exec(stdout);
      const memory = /memory (\d+)/.exec(stdout) || /peak (\d+)/.exec(stderr);
      const bytes = memory ? Number(memory[1]) * (memory[0].startsWith('peak') ? 1024 : 1) : null;
      resolve({ status, frames: cleared ? Number(cleared[1]) : null, seconds, memory: bytes,
                said: (stdout + stderr).trim().split('\n').slice(-1)[0] });
    });
  });
}

const cases = [];
for (let stage = 1; stage <= 15; stage++) {
  for (const difficulty of [1, 2]) {
    if (only.length === 0 || only.includes(`${stage}/${difficulty}`)) cases.push({ stage, difficulty });
  }
}

let failures = 0;
// The native solver's peak memory where GNU time is at hand (its resident set, in kilobytes).
const timed = fs.existsSync('/usr/bin/time');
const mb = (bytes) => (bytes ? (bytes / 1048576).toFixed(0) : '?');
console.log('stage  native: frames, s, MB   page: frames, s, MB');
// The native and the page solver of a stage run side by side, on the machine's two cores.
async function one({ stage, difficulty }) {
  const args = ['--stage', String(stage), '--difficulty', String(difficulty), ...limits];
  const out = path.join(fs.mkdtempSync('/tmp/kaede-solver-test-'), 'run.txt');
  const [native, page] = await Promise.all([
    timed ? run('/usr/bin/time', ['-f', 'peak %M', nativeSolver, '--game', gameDir, ...args, '--out', out])
          : run(nativeSolver, ['--game', gameDir, ...args, '--out', out]),
    run(process.execPath, [path.join(here, 'run_solver.mjs'), site, '--game', '/game', ...args, '--out', '/tmp/run.txt']),
  ]);
  // A clear found (status 0 with its frames), none (status 1), or a failure to run at all.
  const answer = (r) => (r.status === 0 && r.frames !== null ? 'clear' : r.status === 1 ? 'none' : 'failed');
  const agree = answer(native) === answer(page) && answer(native) !== 'failed';
  const name = `${String(stage).padStart(2)} ${difficulty === 1 ? 'N' : 'H'}`;
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
  console.log(`${agree ? 'ok  ' : 'FAIL'} ${name}   ${native.frames ?? 'none'}, ${native.seconds.toFixed(1)}, ${mb(native.memory)}   ` +
              `${page.frames ?? 'none'}, ${page.seconds.toFixed(1)}, ${mb(page.memory)}` +
              (agree ? '' : `   native said "${native.said}" (${native.status}), page said "${page.said}" (${page.status})`));
  if (!agree) failures++;
}
for (const c of cases) await one(c);
console.log(failures ? `${failures} of ${cases.length} stages answered differently` : `all ${cases.length} stages agree`);
process.exit(failures ? 1 : 0);

// The browser build end to end in headless Chromium: the title matches the native runner's picture of the
// same frame, keys reach stage 1, a #stage= link opens its stage, a progress save survives a reload, and the game keeps its 60 frames per
// second with the browser's frame-rate limit off; a stage made, shared, handed to a second tab and kept, a code
// pasted from the clipboard, and an update restarted into. With --bench it measures instead of testing.
//
//   node tests/web/browser_test.mjs SITE_DIR NATIVE_BINARY GAME_DIR OUT_DIR [--bench]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [site, nativeBinary, gameDir, outDir] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const bench = process.argv.includes('--bench');
const solution = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../tools/content/solutions/stage01-normal.txt');
fs.mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// Set when the network is gone: the server answers nothing but errors.
let offline = false;
// The body bytes the main server sent, and the files it was asked for, for the first visit's weight.
let bytesSent = 0;
let filesAsked = [];
let encodingsAccepted = '';
// Serves the page as docs/HOSTING.md says: a file's brotli or gzip copy when the browser accepts it, addresses with
// ?v= (the files named by their hash) kept a year, everything else checked at each visit. `plain` serves the files
// as they lie, for a copy of the site a check changes.
function serve(root = site, { plain = false } = {}) {
  const server = http.createServer((req, res) => {
    if (offline) {
      res.writeHead(503);
      res.end();
      return;
    }
    const address = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(address.pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': address.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    const accepted = String(req.headers['accept-encoding'] || '');
    let sent = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!plain && accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        sent = file + suffix;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(sent).size;
    res.writeHead(200, headers);
    if (root === site) {
      bytesSent += headers['Content-Length'];
      filesAsked.push(file);
      encodingsAccepted = accepted;
    }
    fs.createReadStream(sent).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
let passes = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (ok) passes++; else failures++;
}

// Opens the page with the runner's options, writes any input script into the page's files, puts or takes away
// the player's files (a name to its text, or to null) and starts it.
async function startGame(page, base, args, inputScript, playerFiles = {}) {
  await page.goto(`${base}/?args=${encodeURIComponent(args)}`);
  await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
  await page.evaluate((script, files) => {
    window.gameEnded = new Promise((resolve) => { Module.onGameEnded = resolve; });
    window.savesSynced = 0;
    Module.onPlayerFilesSynced = () => { window.savesSynced++; };
    if (script !== null) Module.FS.writeFile('/tmp/input.txt', script);
    for (const [file, bytes] of Object.entries(files)) {
      if (bytes === null) {
        try { Module.FS.unlink(file); } catch (e) { /* not there */ }
      } else {
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        Module.FS.writeFile(file, new Uint8Array(bytes));
      }
    }
  }, inputScript ?? null, Object.fromEntries(Object.entries(playerFiles).map(([n, b]) => [`${playerFolder}/${n}`, b === null ? null : Array.from(b)])));
  await page.click('#start');
}

// Where the page keeps the player's folder.
const playerFolder = '/user/kaede-fuwaring';
async function playerFileExists(page, name) {
  return page.evaluate((file) => {
    try { Module.FS.stat(file); return true; } catch (e) { return false; }
  }, `${playerFolder}/${name}`);
}

// Input scripts frame by frame: each frame's held keys ('' for none), and back to "COUNT KEYS" lines.
function scriptFrames(text) {
  const frames = [];
  for (const raw of text.split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter((w) => w.length > 0);
    if (words.length === 0) continue;
    for (let i = 0; i < Number(words[0]); i++) frames.push(words.slice(1).join(' '));
  }
  return frames;
}
function scriptText(frames) {
  const lines = [];
  for (const keys of frames) {
    const last = lines[lines.length - 1];
    if (last && last.keys === keys) last.count++; else lines.push({ count: 1, keys });
  }
  return lines.map((l) => `${l.count}${l.keys ? ' ' + l.keys : ''}\n`).join('');
}
// Presses: each key held one frame, then three frames of nothing.
function presses(...keys) { return keys.flatMap((k) => [k, '', '', '']); }

// The last line of the page's trace, as the game state after the latest frame.
async function lastState(page) {
  return page.evaluate(() => {
    try {
      const lines = Module.FS.readFile('/tmp/trace.jsonl', { encoding: 'utf8' }).trim().split('\n');
      return JSON.parse(lines[lines.length - 1]);
    } catch (e) {
      return null;
    }
  });
}

async function waitForState(page, predicate, timeoutMs, keys = null) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const state = await lastState(page);
    if (state && predicate(state)) return state;
    if (keys) await keys();
    await new Promise((r) => setTimeout(r, 100));
  }
  return lastState(page);
}

async function canvasPng(page, file) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// A folder for the native game: its data, without edit slots.
function nativeWork() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kaede-native-'));
  for (const folder of ['image', 'sound', 'stage', 'dat', 'locale']) fs.cpSync(path.join(gameDir, folder), path.join(work, folder), { recursive: true });
  for (const f of fs.readdirSync(path.join(work, 'stage'))) if (f.startsWith('edit')) fs.rmSync(path.join(work, 'stage', f));
  return work;
}
const nativeEnv = { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } };

// The native game's trace of a run without drawing on an input script, as states.
function nativeTrace(work, args, script, frames) {
  fs.writeFileSync(path.join(work, 'input.txt'), script);
  const trace = path.join(work, 'trace.jsonl');
  fs.rmSync(trace, { force: true });
  execFileSync(nativeBinary, ['--headless', '--no-draw', '--workdir', work, '--input', path.join(work, 'input.txt'), '--trace', trace,
                              '--frames', String(frames), ...args], nativeEnv);
  return fs.readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
}

function nativeScreenshot(frame, file, extraArgs) {
  const work = nativeWork();
  execFileSync(nativeBinary, ['--headless', '--workdir', work, '--frames', String(frame), '--screenshot', `${frame}:${file}`, ...extraArgs],
               nativeEnv);
  fs.rmSync(work, { recursive: true });
}

function pixelDifference(a, b) {
  try {
    execFileSync('compare', ['-metric', 'AE', a, b, 'null:'], { stdio: 'pipe' });
    return 0;
  } catch (e) {
    return Number(String(e.stderr).trim().split(/\s/)[0]) || -1;
  }
}

async function frameRate(page, seconds) {
  const start = await page.evaluate(() => [performance.now(), Module._KaedeCurrentFrame()]);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = await page.evaluate(() => [performance.now(), Module._KaedeCurrentFrame()]);
  return { frames: end[1] - start[1], ms: end[0] - start[0] };
}

// Lighthouse's four scores for the page on its phone (mobile) and desktop presets.
async function runLighthouse(address) {
  const { default: lighthouse } = await import('lighthouse');
  const { default: desktopConfig } = await import('lighthouse/core/config/desktop-config.js');
  const auditing = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
  });
  try {
    const port = Number(new URL(auditing.wsEndpoint()).port);
    for (const [preset, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
      const run = await lighthouse(`${address}/`, { port, output: 'json', logLevel: 'error' }, config);
      const scores = Object.fromEntries(Object.entries(run.lhr.categories).map(([k, v]) => [k, Math.round(v.score * 100)]));
      const failing = Object.values(run.lhr.audits)
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id);
      fs.writeFileSync(path.join(outDir, `lighthouse-${preset}.json`), JSON.stringify(run.lhr));
      check(`Lighthouse on the ${preset} preset: accessibility, best practices and SEO at 100`,
            scores.accessibility === 100 && scores['best-practices'] === 100 && scores.seo === 100,
            `performance ${scores.performance}, accessibility ${scores.accessibility}, best practices ${scores['best-practices']}, ` +
            `SEO ${scores.seo}${failing.length ? `; failing audits: ${failing.join(', ')}` : ''}`);
    }
  } finally {
    await auditing.close();
  }
}

// axe-core, injected into a page: the serious and critical violations it finds there, with the elements they name.
// The rule that a control's name holds its visible text is experimental in axe, so it is asked for by name.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function seriousViolations(tab) {
  await tab.addScriptTag({ content: axeSource });
  return tab.evaluate(async () => {
    const result = await window.axe.run(document, { rules: { 'label-content-name-mismatch': { enabled: true } } });
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// The layout shifts the page has made so far (none from the player's input), as the browser measured them.
function layoutShifts(tab) {
  return tab.evaluate(() => new Promise((resolve) => {
    const shifts = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (!e.hadRecentInput) shifts.push(Number(e.value.toFixed(4)));
    }).observe({ type: 'layout-shift', buffered: true });
    setTimeout(() => resolve(shifts), 500);
  }));
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kaede-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  protocolTimeout: 60000,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--disable-frame-rate-limit', '--disable-gpu-vsync',
         '--autoplay-policy=no-user-gesture-required'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.on('pageerror', (e) => console.error('page error:', e.message));

  if (bench) {
    const t0 = Date.now();
    await page.goto(`${base}/`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    const loadedMs = Date.now() - t0;
    // The page notes, at each of its display callbacks, when it first sees the boot frame run and the title's first
    // picture drawn (the frame after the boot frame), in its own clock from the start of the navigation: no round
    // trip to this script is counted, nor a task the page runs after the picture is shown.
    await page.evaluate(() => {
      window.seenAt = {};
      const look = () => {
        const frame = Module._KaedeCurrentFrame();
        if (frame >= 1 && !window.seenAt.boot) window.seenAt.boot = performance.now();
        if (frame >= 2) window.seenAt.title = performance.now(); else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.click('#start');
    await page.waitForFunction(() => window.seenAt.title, { timeout: 60000 });
    const seenAt = await page.evaluate(() => window.seenAt);
    const firstFrameMs = Math.round(seenAt.boot);
    const titleMs = Math.round(seenAt.title);
    const rate = await frameRate(page, 10.5);
    let gzipBytes = 0;
    for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) gzipBytes += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    // The game's WebAssembly memory after ten seconds of the title (it only grows).
    const wasmBytes = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
    console.log(JSON.stringify({ loadedMs, firstFrameMs, titleMs, framesIn10s: rate.frames * 10000 / rate.ms, secondsFor600: 600 * rate.ms / rate.frames / 1000, gzipBytes, wasmBytes }));
  } else {
    // A load that fails says what failed and what to try, within 5 s, instead of waiting forever.
    for (const file of ['index.wasm', 'index.data']) {
      const broken = await browser.newPage();
      // The offline worker a first load registers would serve the file the check takes away.
      await broken.setBypassServiceWorker(true);
      await broken.setRequestInterception(true);
      // The page asks for its files by their hash (index.wasm?v=...).
      broken.on('request', (r) => (new URL(r.url()).pathname.endsWith(`/${file}`) ? r.respond({ status: 404, body: '' }) : r.continue()));
      await broken.goto(`${base}/`);
      const shown = await broken.waitForFunction(() => {
        const box = document.getElementById('error');
        return !box.hidden && document.getElementById('start').hidden && box.textContent;
      }, { timeout: 5000 }).then((h) => h.jsonValue()).catch(() => '');
      check(`${file} missing: the page says so within 5 s`, shown.includes(file) && /reload/.test(shown), shown.slice(0, 80) || 'no message');
      await broken.screenshot({ path: path.join(outDir, `page-missing-${file.replace('.', '-')}.png`) });
      await broken.close();
    }

    // Any window: the picture lies wholly inside the visible area and fills at least 85 % of its limiting side,
    // on phones (touch, three device pixels to a CSS pixel) as on desktop windows.
    for (const [width, height, phone] of [[390, 844, true], [844, 390, true], [1366, 650, false], [1920, 970, false]]) {
      await page.setViewport({ width, height, isMobile: phone, hasTouch: phone, deviceScaleFactor: phone ? 3 : 1 });
      await page.goto(`${base}/`);
      await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
      const fit = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        const v = window.visualViewport;
        return { x: r.left, y: r.top, w: r.width, h: r.height, vx: v.offsetLeft, vy: v.offsetTop, vw: v.width, vh: v.height };
      });
      const inside = fit.x >= fit.vx && fit.y >= fit.vy && fit.x + fit.w <= fit.vx + fit.vw + 0.01 && fit.y + fit.h <= fit.vy + fit.vh + 0.01;
      const fills = Math.max(fit.w / fit.vw, fit.h / fit.vh);
      check(`${width} x ${height}: the picture lies inside the visible area and fills its limiting side`, inside && fills >= 0.85,
            `${fit.w.toFixed(1)} x ${fit.h.toFixed(1)} at ${fit.x.toFixed(1)},${fit.y.toFixed(1)} in ${fit.vw} x ${fit.vh} (${(fills * 100).toFixed(1)} %)`);
      await page.screenshot({ path: path.join(outDir, `page-fit-${width}x${height}.png`) });
    }
    // Full screen from the button, and Alt+Enter back out of it.
    const fullscreen = async (act) => { await act(); await new Promise((r) => setTimeout(r, 500)); return page.evaluate(() => !!document.fullscreenElement); };
    const screens = [await fullscreen(() => page.click('#fullscreen'))];
    await page.screenshot({ path: path.join(outDir, 'page-fullscreen.png') });
    screens.push(await fullscreen(async () => { await page.keyboard.down('Alt'); await page.keyboard.press('Enter'); await page.keyboard.up('Alt'); }));
    check('the full-screen button fills the screen and Alt+Enter leaves it', screens.join() === 'true,false', screens.join(' -> '));

    // Touch alone on a phone: a tap on the start button, a tap on decide for each line of the opening
    // conversation, and into stage 1, where a finger put on brake and slid onto rise lifts the heroine. (In this
    // tab: a second one would find the game open elsewhere.)
    const phone = page;
    await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await phone.goto(`${base}/?args=${encodeURIComponent('--lang ja --trace /tmp/trace.jsonl')}`);
    await phone.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    await phone.tap('#start');
    const centre = (selector) => phone.$eval(selector, (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
    });
    const tapButton = async (selector) => {
      const c = await centre(selector);
      await phone.touchscreen.touchStart(c.x, c.y);
      await new Promise((r) => setTimeout(r, 80));
      await phone.touchscreen.touchEnd();
      await new Promise((r) => setTimeout(r, 120));
    };
    const tapDecide = () => tapButton('#touch [data-button="rise"]');
    await waitForState(phone, (s) => s.func_state === 1, 20000);
    const shownButtons = '#touch button:not([hidden])';
    const buttons = await phone.$$eval(shownButtons, (all) => all.filter((b) => b.getClientRects().length > 0).map((b) => {
      const r = b.getBoundingClientRect();
      return { key: b.dataset.button || b.dataset.key, w: r.width, h: r.height, opacity: Number(getComputedStyle(b).opacity), bottom: r.bottom };
    }));
    const canvasBottom = await phone.$eval('#canvas', (c) => c.getBoundingClientRect().bottom);
    // Every button wholly inside the visible area, none over another.
    const laidOut = () => phone.evaluate(() => {
      const v = window.visualViewport;
      const boxes = Array.from(document.querySelectorAll('#touch button')).filter((b) => b.getClientRects().length > 0)
        .map((b) => b.getBoundingClientRect());
      const inside = boxes.every((r) => r.left >= 0 && r.top >= 0 && r.right <= v.width && r.bottom <= v.height);
      const apart = boxes.every((a, i) => boxes.every((b, j) => i === j || a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top));
      return inside && apart;
    });
    const portrait = await laidOut();
    check('a phone shows touch controls, each a thumb wide, half transparent, apart, inside the screen and below the picture in portrait',
          portrait && buttons.length === 9 && buttons.every((b) => b.w >= 34 && b.h >= 34 && b.opacity < 1 && b.bottom > canvasBottom),
          buttons.map((b) => `${b.key} ${b.w.toFixed(0)}x${b.h.toFixed(0)}`).join(', '));
    await phone.screenshot({ path: path.join(outDir, 'page-touch-portrait.png') });
    // The help line is the game's, from player 1's keys (the page's own text names the default keys in English).
    const help = await phone.$eval('#keys', (k) => k.textContent);
    check('the help line is the one the game tells, from the player\'s keys', help.includes('Ｃ：うく・けってい'), help);
    // The key screens by touch alone: CONFIG, the 1P keyboard's assignment screen, where save and cancel take the
    // menu buttons' place, cancel, and back to the title.
    const scene = async (wanted, taps) => {
      for (const tap of taps) await tapButton(`#touch [data-${tap}]`);
      const s = await waitForState(phone, (t) => t.func_state === wanted, 5000);
      return s ? s.func_state : 'none';
    };
    const configScenes = [await scene(30, ['button="down"', 'button="down"', 'button="rise"']),
                          await scene(32, ['button="rise"', 'button="down"', 'button="rise"'])];
    const assigning = await phone.evaluate(() => ({
      save: document.querySelector('#touch [data-key="Enter"]').getClientRects().length > 0,
      pause: document.querySelector('#touch [data-button="pause"]').getClientRects().length > 0,
    }));
    await phone.screenshot({ path: path.join(outDir, 'page-touch-keys.png') });
    configScenes.push(await scene(31, ['key=" "']), await scene(30, ['button="up"', 'button="up"', 'button="rise"']),
                      await scene(1, ['button="down"', 'button="rise"']));
    check('the key screens go by touch: in, the assignment screen with save and cancel, out to the title',
          configScenes.join() === '30,32,31,30,1' && assigning.save && !assigning.pause,
          `scenes ${configScenes.join(' -> ')}, save shown ${assigning.save}, pause shown ${assigning.pause}`);
    await tapButton('#touch [data-button="down"]');
    await tapDecide();
    const touchTalk = await waitForState(phone, (s) => s.func_state === 80, 10000);
    check('a tap on decide starts a game into the opening conversation', touchTalk && touchTalk.func_state === 80);
    const touchPlay = await waitForState(phone, (s) => s.func_state === 100, 60000, tapDecide);
    check('taps carry the game through the conversation to stage 1', touchPlay && touchPlay.func_state === 100 && touchPlay.stageNumber === 1,
          touchPlay ? `scene ${touchPlay.func_state}, stage ${touchPlay.stageNumber}` : 'no trace');
    await new Promise((r) => setTimeout(r, 300));
    const before = await lastState(phone);
    const brake = await centre('#touch [data-button="brake"]');
    const rise = await centre('#touch [data-button="rise"]');
    await phone.touchscreen.touchStart(brake.x, brake.y);
    await phone.touchscreen.touchMove(rise.x, rise.y);
    await new Promise((r) => setTimeout(r, 600));
    const touchRisen = await lastState(phone);
    const held = await phone.$$eval('#touch .held', (all) => all.map((b) => b.dataset.button).join());
    await phone.screenshot({ path: path.join(outDir, 'page-touch-held.png') });
    await phone.touchscreen.touchEnd();
    check('a finger slid from brake onto rise holds rise alone and lifts the heroine',
          held === 'rise' && touchRisen && before && touchRisen.heroine && before.heroine && touchRisen.heroine.y < before.heroine.y,
          touchRisen && touchRisen.heroine && before && before.heroine ? `held ${held}, y ${before.heroine.y} -> ${touchRisen.heroine.y}` : 'no heroine in the trace');
    // Landscape: the controls lie over the picture's lower corners.
    await phone.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await new Promise((r) => setTimeout(r, 500));
    check('in landscape the touch controls lie apart inside the visible area', await laidOut());
    await phone.screenshot({ path: path.join(outDir, 'page-touch-landscape.png') });
    // A key hides the controls; the next touch brings them back.
    await phone.keyboard.press('ArrowLeft');
    const hiddenByKey = await phone.$eval('#touch', (t) => t.hidden);
    await phone.touchscreen.tap(422, 40);
    const shownByTouch = await phone.$eval('#touch', (t) => !t.hidden);
    check('a key hides the touch controls and a touch shows them again', hiddenByKey && shownByTouch, `hidden ${hiddenByKey}, shown ${shownByTouch}`);
    await page.setViewport({ width: 800, height: 600 });

    // The title in each language: the page stops at frame 120 and its picture matches the native runner's
    // frame 120 (the page's fonts are cut down to the game's characters, the native ones are whole).
    for (const lang of ['ja', 'en']) {
      await startGame(page, base, `--frames 120 --lang ${lang}`, null);
      if (lang === 'ja') {
        // The bar followed the data's download to its end.
        const bar = await page.evaluate(() => { const p = document.getElementById('progress'); return { max: p.max, value: p.value }; });
        // The download is the copy the server sent: plain, or compressed when the browser accepted it.
        const sizes = ['', '.br', '.gz'].map((suffix) => path.join(site, `index.data${suffix}`))
          .filter((f) => fs.existsSync(f)).map((f) => fs.statSync(f).size);
        check('the progress bar followed the data to its end', sizes.includes(bar.max) && bar.value === bar.max,
              `${bar.value} of ${bar.max}, the data's copies ${sizes.join(', ')} bytes`);
      }
      const ended = await page.evaluate(() => Promise.race([window.gameEnded, new Promise((r) => setTimeout(r, 30000))]));
      const marks = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { lang: document.documentElement.lang, label: c.getAttribute('aria-label'), focused: document.activeElement === c,
                 outline: getComputedStyle(c).outlineStyle };
      });
      check(`${lang}: the page is marked with the game's language, the canvas labelled and drawn without a focus ring`,
            marks.lang === lang && /\S/.test(marks.label || '') && marks.focused && marks.outline === 'none', JSON.stringify(marks));
      const webTitle = path.join(outDir, `web-title-${lang}.png`);
      const nativeTitle = path.join(outDir, `native-title-${lang}.png`);
      await canvasPng(page, webTitle);
      nativeScreenshot(120, nativeTitle, ['--lang', lang]);
      check(`${lang}: the page stops at the frame it was told`, ended === 120, `ended at ${ended}`);
      const differing = pixelDifference(webTitle, nativeTitle);
      check(`${lang}: the title matches the native picture pixel for pixel`, differing === 0, `${differing} pixels differ`);
      await page.screenshot({ path: path.join(outDir, `page-title-${lang}.png`) });
    }

    // Settings by touch on a phone: the title's pause button opens them, Right on the language line turns the game and
    // the page English at once; after a reload the page is English before its start and the title after it is the
    // English one, pixel for pixel.
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    // A player the game speaks Japanese to (this browser's own language is English).
    await startGame(page, base, '--trace /tmp/trace.jsonl', null, { 'settings.txt': Buffer.from('language=ja\n') });
    const touchAt = async (selector) => {
      const r = await page.$eval(selector, (b) => { const box = b.getBoundingClientRect(); return { x: box.left + box.width / 2, y: box.top + box.height / 2 }; });
      await page.touchscreen.touchStart(r.x, r.y);
      await new Promise((done) => setTimeout(done, 80));
      await page.touchscreen.touchEnd();
      await new Promise((done) => setTimeout(done, 120));
    };
    const titleShown = await waitForState(page, (t) => t.func_state === 1, 20000);
    await touchAt('#touch [data-button="pause"]');
    const settingsShown = await waitForState(page, (t) => t.func_state === 61, 5000);
    const syncsBefore = await page.evaluate(() => window.savesSynced);
    await touchAt('#touch [data-button="right"]');
    const pageEnglish = await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: 5000 }).then(() => true, () => false);
    const settingsSaved = await page.waitForFunction((n) => window.savesSynced > n, { timeout: 10000 }, syncsBefore).then(() => true, () => false);
    await page.screenshot({ path: path.join(outDir, 'page-settings-en.png') });
    await page.goto('about:blank');
    await page.goto(`${base}/?args=${encodeURIComponent('--frames 120')}`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    const langBeforeStart = await page.evaluate(() => document.documentElement.lang);
    await page.evaluate(() => { window.gameEnded = new Promise((resolve) => { Module.onGameEnded = resolve; }); });
    // Started with the mouse: a page started by a tap names the touch buttons in its hints, the native title the keys.
    await page.click('#start');
    const endedAgain = await page.evaluate(() => Promise.race([window.gameEnded, new Promise((r) => setTimeout(r, 30000))]));
    const reloadedTitle = path.join(outDir, 'web-title-after-settings.png');
    await canvasPng(page, reloadedTitle);
    const titleDiffers = pixelDifference(reloadedTitle, path.join(outDir, 'native-title-en.png'));
    check('settings by touch: English at once, kept over a reload, <html lang="en"> before the start and the English title after it',
          titleShown && settingsShown && settingsShown.func_state === 61 && pageEnglish && settingsSaved && langBeforeStart === 'en' &&
            endedAgain === 120 && titleDiffers === 0,
          `settings ${settingsShown ? settingsShown.func_state : '?'}, page English ${pageEnglish}, saved ${settingsSaved}, lang before start ${langBeforeStart}, ended ${endedAgain}, ${titleDiffers} pixels differ from the English title`);

    // The loudest sample the mixer hands the browser over a second (the device opens just after the title shows).
    const loudestSample = () => page.evaluate(async () => {
      const until = performance.now() + 5000;
      const node = () => Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
      while (!node() && performance.now() < until) await new Promise((r) => setTimeout(r, 50));
      if (!node()) return -1;
      const own = node().onaudioprocess;
      let loudest = 0;
      node().onaudioprocess = (e) => {
        own(e);
        for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c) {
          for (const v of e.outputBuffer.getChannelData(c)) loudest = Math.max(loudest, Math.abs(v));
        }
      };
      await new Promise((r) => setTimeout(r, 1000));
      node().onaudioprocess = own;
      return loudest;
    });

    // Keys: C picks START, then carries the opening conversation on to stage 1's play.
    await startGame(page, base, '--lang ja --trace /tmp/trace.jsonl', null);
    await waitForState(page, (s) => s.func_state === 1, 20000);
    const titleSong = await loudestSample();
    const pressDecide = async () => { await page.keyboard.down('c'); await new Promise((r) => setTimeout(r, 50)); await page.keyboard.up('c'); };
    await pressDecide();
    const talk = await waitForState(page, (s) => s.func_state === 80, 10000);
    check('the decide key starts a game into the opening conversation', talk && talk.func_state === 80);
    await page.screenshot({ path: path.join(outDir, 'page-conversation.png') });
    const play = await waitForState(page, (s) => s.func_state === 100, 60000, pressDecide);
    check('keys carry the game on to stage 1', play && play.func_state === 100 && play.stageNumber === 1,
          play ? `scene ${play.func_state}, stage ${play.stageNumber}` : 'no trace');
    await page.keyboard.down('c');
    await new Promise((r) => setTimeout(r, 600));
    const risen = await lastState(page);
    await page.keyboard.up('c');
    await page.screenshot({ path: path.join(outDir, 'page-stage1.png') });
    check('holding C lifts the heroine', risen && play && risen.heroine && play.heroine && risen.heroine.y < play.heroine.y,
          risen && risen.heroine ? `y ${play.heroine.y} -> ${risen.heroine.y}` : 'no heroine in the trace');
    // Both songs stream from their MP3 files: the title's is asked for before the page's device opens.
    const stageSong = await loudestSample();
    check('the title song and the stage song are heard', titleSong > 0.05 && stageSong > 0.05,
          `loudest samples ${titleSong.toFixed(3)}, ${stageSong.toFixed(3)}`);

    // A hidden tab: the sound stops while it is hidden and comes back with it.
    const audioAfter = (hidden) => page.evaluate(async (h) => {
      if (h !== null) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
        await new Promise((r) => setTimeout(r, 300));
      }
      return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no audio';
    }, hidden);
    const audio = [await audioAfter(null), await audioAfter(true), await audioAfter(false)];
    check('the sound is suspended while the tab is hidden and resumes with it',
          audio.join() === 'running,suspended,running', audio.join(' -> '));

    // A shared stage's link: the native game gives stage 1's screen as an edit slot's code, and the page opened
    // at index.html#stage=CODE shows it on the opened-stage screen, whose decide plays it, the heroine where the
    // native --open of the code puts her (decide is pressed there too, in case the native game also stops first).
    const codeWork = nativeWork();
    const stageOne = fs.readFileSync(path.join(codeWork, 'stage', 'stage1.dat'));
    fs.copyFileSync(path.join(codeWork, 'stage', 'stage1.dat'), path.join(codeWork, 'stage', 'edit1.dat'));
    const code = execFileSync(nativeBinary, ['--headless', '--workdir', codeWork, '--stage-code', '1'], nativeEnv).toString().trim();
    const nativePlay = nativeTrace(codeWork, ['--open', code], '30\n1 C\n', 240).find((s) => s.func_state === 100);
    fs.rmSync(codeWork, { recursive: true });
    await page.goto('about:blank');
    await page.goto(`${base}/index.html?args=${encodeURIComponent('--trace /tmp/trace.jsonl')}#stage=${code}`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    await page.click('#start');
    const landed = await waitForState(page, (s) => s.func_state === 70 || s.func_state === 100, 20000);
    // Decide until the opened-stage screen is left, then the stage's first frame of play.
    await waitForState(page, (s) => s.func_state !== 70, 10000, pressDecide);
    const opened = await waitForState(page, (s) => s.func_state === 100, 20000);
    check('a #stage= link lands on the opened-stage screen, and decide plays its stage in test play',
          landed && landed.func_state === 70 && opened && opened.func_state === 100 && opened.stageNumber === 0 && opened.quitTarget === 51,
          `first scene ${landed ? landed.func_state : 'none'}, then ${opened ? `scene ${opened.func_state}, stage ${opened.stageNumber}, quit to ${opened.quitTarget}` : 'no trace'}`);
    check('the heroine starts where the stage puts her', opened && nativePlay && opened.heroine && opened.heroine.x === nativePlay.heroine.x &&
          opened.heroine.y === nativePlay.heroine.y, opened && opened.heroine ? `at ${opened.heroine.x},${opened.heroine.y}` : 'no heroine');
    await page.screenshot({ path: path.join(outDir, 'page-shared-stage.png') });

    // Pacing: with the browser's frame-rate limit off the game still runs at 60 frames per second.
    const rate = await frameRate(page, 3);
    const fps = (rate.frames * 1000) / rate.ms;
    check('the game keeps 60 frames per second with the frame-rate limit off', fps > 54 && fps < 66, `${fps.toFixed(1)} frames/s`);

    // A progress save survives a reload: clear stage 1 with its stored solution, reload, read the progress.
    await startGame(page, base, '--stage 1 --difficulty 1 --input /tmp/input.txt --trace /tmp/trace.jsonl',
                    fs.readFileSync(solution, 'utf8'));
    const cleared = await waitForState(page, (s) => s.progress && s.progress[1] >= 1, 90000);
    await page.waitForFunction(() => window.savesSynced > 0, { timeout: 10000 }).catch(() => {});
    check('stage 1 is cleared in the page', cleared && cleared.progress && cleared.progress[1] >= 1);
    await startGame(page, base, '--frames 3 --trace /tmp/trace.jsonl', null);
    await page.evaluate(() => window.gameEnded);
    const reloaded = await lastState(page);
    check('the progress save survives a reload', reloaded && reloaded.progress && reloaded.progress[1] >= 1,
          reloaded ? `progress ${JSON.stringify(reloaded.progress)}` : 'no trace');

    // One save at a time: tab A (this one) saves; tab B finds the game open elsewhere and starts nothing; A saves
    // again; B takes over, reading A's latest files, and from then on A's saves stay in A. After both close,
    // the files are A's latest save, with nothing of A's after the take-over.
    const save = (tab, name, text) => tab.evaluate((n, t) => {
      Module.FS.writeFile(`/user/${n}`, t);
      const before = window.savesSynced;
      Module.syncPlayerFiles();
      return new Promise((r) => setTimeout(() => r(window.savesSynced > before), 1000));
    }, name, text);
    await startGame(page, base, '--lang en', null);
    const firstSave = await save(page, 'tab-a.txt', 'first');
    const second = await browser.newPage();
    await second.goto(`${base}/`);
    const told = await second.waitForFunction(() => !document.getElementById('elsewhere').hidden && document.getElementById('start').hidden,
                                              { timeout: 60000 }).then(() => true).catch(() => false);
    check('a second tab says the game is open elsewhere and does not start', told);
    await second.screenshot({ path: path.join(outDir, 'page-second-tab.png') });
    const secondSave = await save(page, 'tab-a.txt', 'second');
    await second.click('#takeover');
    await second.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 10000 }).catch(() => {});
    await page.waitForFunction(() => !document.getElementById('lost').hidden, { timeout: 5000 }).catch(() => {});
    const lostShown = await page.evaluate(() => !document.getElementById('lost').hidden);
    check('taking over tells the first tab it no longer saves', lostShown);
    await page.bringToFront();
    await page.screenshot({ path: path.join(outDir, 'page-taken-over.png') });
    await second.evaluate(() => {
      window.savesSynced = 0;
      Module.onPlayerFilesSynced = () => { window.savesSynced++; };
    });
    const takenSave = await save(second, 'tab-b.txt', 'b');
    const lateSave = await save(page, 'tab-a-late.txt', 'late');
    await second.close();
    await page.goto('about:blank');
    await page.goto(`${base}/`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    const kept = await page.evaluate(() => ['tab-a.txt', 'tab-a-late.txt', 'tab-b.txt'].map((n) => {
      try { return Module.FS.readFile(`/user/${n}`, { encoding: 'utf8' }); } catch (e) { return null; }
    }));
    check("the first tab's save survives the second tab's, and a tab taken over saves nothing",
          firstSave && secondSave && !lateSave && takenSave && kept.join() === 'second,,b', `kept ${JSON.stringify(kept)}`);

    // Offline: the worker the page registered keeps its files, so with the network gone (the server failing
    // every request, the browser offline) a reload still plays the title.
    const worker = await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
                                                           new Promise((r) => setTimeout(() => r(false), 30000))]));
    offline = true;
    await page.setOfflineMode(true);
    await startGame(page, base, '--frames 120', null);
    const offlineEnded = await page.evaluate(() => Promise.race([window.gameEnded, new Promise((r) => setTimeout(r, 30000))]));
    await page.screenshot({ path: path.join(outDir, 'page-offline.png') });
    check('offline, a reload still plays the title', worker && offlineEnded === 120, `worker ${worker}, ended at ${offlineEnded}`);
    await page.setOfflineMode(false);
    offline = false;

    // Sharing by touch on a phone. The native game, on the same input, finds the frames the page's script needs:
    // stage 1's screen in edit slot 1, test-played from the slot screen with stage 1's stored solution (its play
    // frames from the first frame of play), once to the checkpoint and given up from the pause menu, once to the
    // clear, back on the slot screen.
    const tryWork = nativeWork();
    fs.writeFileSync(path.join(tryWork, 'stage', 'edit1.dat'), stageOne);
    const story = nativeTrace(tryWork, ['--stage', '1', '--difficulty', '1'], fs.readFileSync(solution, 'utf8'), 3000);
    const solutionFrames = scriptFrames(fs.readFileSync(solution, 'utf8'));
    const storyPlay = story.find((t) => t.func_state === 100);
    const storyCheckpoint = story.find((t) => t.func_state === 100 && t.checkpointReached);
    const toTestPlay = ['', ...presses('C', 'RIGHT', 'C')];
    const fromBoot = [...Array(30).fill(''), ...presses('3'), ...Array(10).fill(''), ...toTestPlay.slice(1)];
    // The frames of a script up to a try's first frame of play, found natively; null when the try never starts.
    const untilPlay = (frames, after) => {
      const states = nativeTrace(tryWork, [], scriptText([...frames, ...Array(600).fill('')]), frames.length + 600);
      const first = states.find((t) => t.frame > after && t.func_state === 100);
      return first ? [...frames, ...Array(Math.max(0, first.frame - 1 - frames.length)).fill('')] : null;
    };
    let tries = null;
    let nativeEnd = null;
    if (storyPlay && storyCheckpoint) {
      const play = solutionFrames.slice(storyPlay.frame - 1);
      const toCheckpoint = storyCheckpoint.frame - storyPlay.frame + 10;
      const firstTry = untilPlay(fromBoot, 0);
      const givenUp = firstTry && [...firstTry, ...play.slice(0, toCheckpoint), '', '', ...presses('2', 'RIGHT', 'C'), ...Array(10).fill('')];
      const secondTry = givenUp && untilPlay([...givenUp, ...toTestPlay], givenUp.length);
      if (secondTry) {
        tries = [...secondTry, ...play, ...Array(400).fill('')];
        nativeEnd = nativeTrace(tryWork, [], scriptText(tries), tries.length);
      }
    }
    fs.rmSync(tryWork, { recursive: true });
    const nativeGaveUp = nativeEnd && nativeEnd.some((t) => t.func_state === 92 && t.checkpointReached);
    const nativeCleared = nativeEnd && nativeEnd.some((t) => t.func_state === 99) && nativeEnd[nativeEnd.length - 1].func_state === 51;
    check('natively, the script test-plays slot 1 to the checkpoint, gives up, and clears it back to the slot screen',
          nativeGaveUp && nativeCleared,
          !storyPlay || !storyCheckpoint ? 'the stored solution reaches no play or no checkpoint' : !nativeEnd ? 'a test play never started'
            : `paused at the checkpoint ${nativeGaveUp}, cleared ${nativeCleared}, last scene ${nativeEnd[nativeEnd.length - 1].func_state}`);
    await page.goto('about:blank');
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await browser.defaultBrowserContext().overridePermissions(base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.evaluateOnNewDocument(() => {
      window.sharedWith = [];
      navigator.share = (data) => {
        window.sharedWith.push(data);
        return Promise.resolve();
      };
    });
    await startGame(page, base, '--input /tmp/input.txt --trace /tmp/trace.jsonl', scriptText(tries || ['']),
                    { 'stage/edit1.dat': stageOne, 'stage/edit2.dat': null, 'stage/edit3.dat': null });
    const backOnSlots = await waitForState(page, (t) => t.frame >= (tries || []).length && t.func_state === 51, 120000);
    check('the page plays the same script to the same end: on the slot screen after the clear',
          tries && backOnSlots && backOnSlots.func_state === 51 && backOnSlots.frame >= tries.length,
          backOnSlots ? `scene ${backOnSlots.func_state} at frame ${backOnSlots.frame} of ${tries ? tries.length : 'no script'}` : 'no trace');
    await tapButton('#touch [data-button="editor"]');
    const shownLink = await page.waitForFunction(() => !document.getElementById('share').hidden && document.getElementById('share-link').textContent,
                                                 { timeout: 10000 }).then((h) => h.jsonValue()).catch(() => '');
    const shareSeen = await page.evaluate(() => {
      const link = document.getElementById('share-link');
      const range = document.createRange();
      range.selectNodeContents(link);
      const selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      const box = link.getBoundingClientRect();
      return { selected: selection.toString(), sharedWith: window.sharedWith, fontPx: parseFloat(getComputedStyle(link).fontSize),
               inside: box.width > 0 && box.right <= window.visualViewport.width + 0.5 };
    });
    const clipboard = await page.evaluate(() => navigator.clipboard.readText().catch((e) => `refused: ${e}`));
    await page.screenshot({ path: path.join(outDir, 'page-share.png') });
    const isLink = shownLink.startsWith(`${base}/`) && /#stage=KF1\./.test(shownLink);
    check('share by touch shows the link under the picture as text that selects whole, readable on the phone',
          isLink && shareSeen.selected === shownLink && shareSeen.fontPx >= 12 && shareSeen.inside,
          `link ${shownLink.slice(0, 60)}…, selected ${shareSeen.selected.length} of ${shownLink.length} characters, ${shareSeen.fontPx} px, inside ${shareSeen.inside}`);
    check('share puts the link on the system clipboard', isLink && clipboard === shownLink, `clipboard ${clipboard.slice(0, 60)}…`);
    check('share opens the share sheet with the link', isLink && shareSeen.sharedWith.some((d) => d.url === shownLink || String(d.text).includes(shownLink)),
          JSON.stringify(shareSeen.sharedWith).slice(0, 120));
    await page.tap('#share-close');

    // The link opened in a new tab while this one plays: the new tab says it carries a stage and sends it over;
    // this tab opens it, its maker's clear verifies, and keep (down, decide) by touch puts it in an empty slot.
    const linkTab = await browser.newPage();
    await linkTab.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await linkTab.goto(isLink ? shownLink : `${base}/#stage=none`);
    const carried = await linkTab.waitForFunction(() => !document.getElementById('elsewhere').hidden && !document.getElementById('carried').hidden,
                                                  { timeout: 60000 }).then(() => true).catch(() => false);
    await linkTab.tap('#handoff');
    const sentSaid = await linkTab.waitForFunction(() => /Sent/.test(document.getElementById('handoff-said').textContent) &&
                                                   document.getElementById('handoff-said').textContent,
                                                   { timeout: 5000 }).then((h) => h.jsonValue()).catch(() => '');
    await linkTab.screenshot({ path: path.join(outDir, 'page-link-tab.png') });
    const saidThen = await linkTab.$eval('#handoff-said', (p) => p.textContent);
    check('a second tab opened by the link says it carries a stage, sends it, and is told it arrived', carried && sentSaid !== '',
          `carries ${carried}, says "${saidThen}"`);
    await linkTab.close();
    await page.bringToFront();
    const arrived = await waitForState(page, (t) => t.func_state === 70 && t.openedClear === 'verified', 30000);
    await page.screenshot({ path: path.join(outDir, 'page-opened-stage.png') });
    check("the open tab shows the handed stage on the opened-stage screen, and its maker's clear verifies",
          arrived && arrived.func_state === 70 && arrived.openedClear === 'verified',
          arrived ? `scene ${arrived.func_state}, clear ${arrived.openedClear}` : 'no trace');
    const keepSlot = arrived ? arrived.openedSlot : 0;
    const slotWasEmpty = keepSlot > 1 && !(await playerFileExists(page, `stage/edit${keepSlot}.dat`));
    await tapButton('#touch [data-button="down"]');
    const onKeep = await lastState(page);
    await tapButton('#touch [data-button="rise"]');
    const keptState = await waitForState(page, (t) => t.func_state === 51, 10000);
    const keptFile = keepSlot > 0 && (await playerFileExists(page, `stage/edit${keepSlot}.dat`));
    check('keep by touch (down, decide) puts the stage into the first empty slot and returns to the slot screen',
          slotWasEmpty && onKeep && onKeep.openedChoice === 1 && keptState && keptState.func_state === 51 && keptFile,
          `slot ${keepSlot} empty before ${slotWasEmpty}, choice ${onKeep ? onKeep.openedChoice : '?'}, scene ${keptState ? keptState.func_state : '?'}, file ${keptFile}`);

    // A stage made on a 390 x 844 phone by touch alone: slot 3 (an empty stage in it) chosen and opened by taps on
    // the picture, "作る" by a tap, a goal, the start, the partner and a floor each chosen by a tap on the palette and
    // placed by a tap in the enlarged view, one step undone and redone by the page's buttons, saved with the back
    // button (labelled save there), and back to the title. The touch buttons say what they do in each scene, and the
    // help lines the game draws on the way (its draw log) name no keyboard key. axe-core finds no serious or critical
    // fault before the start and in the enlarged view, and loading moved nothing.
    const emptyStage = Buffer.alloc(10804);
    for (let cell = 0; cell < 3 * 20 * 15; cell++) emptyStage.writeInt32LE(-1, cell * 12);
    await page.goto('about:blank');
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await page.goto(`${base}/?args=${encodeURIComponent('--lang ja --trace /tmp/trace.jsonl --draw-log /tmp/draw.jsonl')}`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    const phoneLoadShifts = await layoutShifts(page);
    const phoneBeforeStart = await seriousViolations(page);
    await page.evaluate((folder, bytes) => {
      Module.FS.mkdirTree(`${folder}/stage`);
      Module.FS.writeFile(`${folder}/stage/edit3.dat`, new Uint8Array(bytes));
    }, playerFolder, Array.from(emptyStage));
    await page.tap('#start');
    // A tap on a point of the 640 x 480 picture, wherever the page shows it.
    const tapPicture = async (x, y) => {
      const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return { left: b.left, top: b.top, width: b.width, height: b.height }; });
      await page.touchscreen.touchStart(r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / 480);
      await new Promise((done) => setTimeout(done, 80));
      await page.touchscreen.touchEnd();
      await new Promise((done) => setTimeout(done, 150));
    };
    // The labels the touch buttons show now, by the page's name of each.
    const touchLabels = () => page.evaluate(() => {
      const labels = {};
      document.querySelectorAll('#touch button').forEach((b) => {
        if (b.getClientRects().length > 0 && !b.classList.contains('idle')) labels[b.dataset.button || b.dataset.key] = b.textContent;
      });
      return labels;
    });
    const steps = [];  // what each step saw, for the message
    const step = async (what, act, until, timeoutMs = 5000) => {
      if (act) await act();
      const s = await waitForState(page, until, timeoutMs);
      const ok = !!s && until(s);
      steps.push(`${what} ${ok ? 'ok' : `stuck (scene ${s ? s.func_state : '?'})`}`);
      return ok ? s : null;
    };
    const madeSteps = [
      await step('title', null, (s) => s.func_state === 1, 20000),
      await step('the editor hint', () => tapPicture(540, 470), (s) => s.func_state === 51),
      await step('slot 3 chosen', () => tapPicture(300, 116), (s) => s.func_state === 51 && s.slotCursor[0] === 2 && s.slotCursor[1] === 0),
      await step('slot 3 opened', () => tapPicture(300, 116), (s) => s.func_state === 55),
      await step('作る', () => tapPicture(260, 462), (s) => s.func_state === 52),
    ];
    const selectLabels = await touchLabels();
    // The enlarged view's cell: a fingertip (26.5 CSS pixels) at the page's scale, as the game works it out.
    const zoomedCell = await page.$eval('#canvas', (c) => Math.min(96, Math.max(24, Math.ceil(26.5 / (c.getBoundingClientRect().width / 640)))));
    const entries = [['goal', 520, 24, 9, 6], ['floor', 550, 24, 2, 7], ['start', 610, 64, 2, 6], ['partner', 520, 350, 5, 6]];
    let placeLabels = {};
    let zoomedAxe = null;
    for (const [name, px, py, column, row] of entries) {
      madeSteps.push(await step(`${name} chosen`, () => tapPicture(px, py), (s) => s.func_state === 53 && s.editor.zoomed));
      if (name === 'partner') {
        placeLabels = await touchLabels();
        zoomedAxe = await seriousViolations(page);
        await page.screenshot({ path: path.join(outDir, 'page-touch-editor-zoomed.png') });
      }
      madeSteps.push(await step(`${name} placed`, () => tapPicture(column * zoomedCell + zoomedCell / 2, row * zoomedCell + zoomedCell / 2),
                                (s) => s.editor.cells[name] === 1 && s.func_state === 53));
      madeSteps.push(await step(`${name}: back to the palette`, () => touchAt('#touch [data-button="back"]'), (s) => s.func_state === 52));
    }
    const placed = await lastState(page);
    madeSteps.push(await step('undo', () => touchAt('#touch [data-button="undo"]'),
                              (s) => s.editor.cells.partner === 0 && s.editor.redo === 1 && placed && s.editor.undo === placed.editor.undo - 1));
    madeSteps.push(await step('redo', () => touchAt('#touch [data-button="redo"]'),
                              (s) => s.editor.cells.partner === 1 && s.editor.redo === 0 && placed && s.editor.undo === placed.editor.undo));
    // "Can it be cleared?" by touch: the page's search (the solver's build in a worker) finds a run, the same button
    // watches it, and the watched run ends back in block selection.
    madeSteps.push(await step('can it be cleared? asked and answered', () => touchAt('#touch [data-button="solve"]'),
                              (s) => s.func_state === 52 && s.editor.solve === 'clearable', 60000));
    madeSteps.push(await step('its run watched', () => touchAt('#touch [data-button="solve"]'), (s) => s.func_state !== 52));
    madeSteps.push(await step('back from the run', null, (s) => s.func_state === 52, 60000));
    madeSteps.push(await step('saved', () => touchAt('#touch [data-button="back"]'), (s) => s.func_state === 51));
    const savedSlot = await page.evaluate((file) => { try { return Array.from(Module.FS.readFile(file)); } catch (e) { return null; } },
                                          `${playerFolder}/stage/edit3.dat`);
    const savedChanged = !!savedSlot && savedSlot.length === emptyStage.length && savedSlot.some((b, i) => b !== emptyStage[i]);
    madeSteps.push(await step('back to the title', () => touchAt('#touch [data-button="back"]'), (s) => s.func_state === 1));
    await new Promise((r) => setTimeout(r, 500));
    check('a phone by touch alone: slot 3 and 作る by taps, goal, start, partner and floor placed in the enlarged view, undo and redo, can it be cleared? answered and its run watched, saved, back to the title',
          madeSteps.every((s) => s) && savedChanged, `${steps.join(', ')}; slot 3 saved with the cells ${savedChanged}`);
    check('the touch buttons say what they do: choose and save in block selection; place, clear, HARD, undo, redo and test in placement',
          selectLabels.rise === '選ぶ' && selectLabels.back === '保存' && placeLabels.rise === '置く' && placeLabels.brake === '消す' &&
            placeLabels.pause === 'HARD' && placeLabels.back === '戻る' && placeLabels.undo === '戻す' && placeLabels.redo === 'やり直し' &&
            placeLabels.solve === '検証',
          `block selection ${JSON.stringify(selectLabels)}, placement ${JSON.stringify(placeLabels)}`);
    const drawnTexts = await page.evaluate(() => {
      let log = '';
      try { log = Module.FS.readFile('/tmp/draw.jsonl', { encoding: 'utf8' }); } catch (e) { return null; }
      const seen = new Set();
      for (const line of log.split('\n')) {
        if (!line.includes('"op":"text"')) continue;
        try { seen.add(JSON.parse(line).text); } catch (e) { /* the last line, cut where the log's buffer stood */ }
      }
      return [...seen];
    });
    // A key named in a help line: Ctrl+, S: or W:, the key screens' Space and Return, a key label (full-width letters
    // and digits, arrows) before a colon.
    const keyNamed = /Ctrl\+|(^|\s)[SW]:|スペースキー|リターンキー|[Ａ-Ｚ０-９←→↑↓][:：]/;
    const keyed = (drawnTexts || []).filter((t) => keyNamed.test(t));
    const touchHelp = ['決定：けってい', '編集：ステージエディット', '選ぶ:ブロック選択', '置く:ブロック配置', '検証:クリアできる？'];
    const keysHidden = await page.$eval('#keys', (k) => getComputedStyle(k).display === 'none');
    check('on that run the help lines name the touch buttons and no keyboard key (nor does the page\'s key line show)',
          drawnTexts && keyed.length === 0 && touchHelp.every((t) => drawnTexts.includes(t)) && keysHidden,
          drawnTexts ? `keys named in ${JSON.stringify(keyed.slice(0, 6))}, touch help missing ${JSON.stringify(touchHelp.filter((t) => !drawnTexts.includes(t)))}, key line hidden ${keysHidden}`
            : 'no draw log');
    const phoneAfterStart = await seriousViolations(page);

    // The same page on a desktop: axe-core before and after the start, and no layout shift while it loads.
    await page.goto('about:blank');
    await page.setViewport({ width: 1366, height: 650 });
    await page.goto(`${base}/?args=${encodeURIComponent('--trace /tmp/trace.jsonl')}`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    const desktopLoadShifts = await layoutShifts(page);
    const desktopBeforeStart = await seriousViolations(page);
    await page.click('#start');
    await waitForState(page, (s) => s.func_state === 1, 20000);
    const desktopAfterStart = await seriousViolations(page);
    const axeFound = { phoneBeforeStart, phoneAfterStart, phoneZoomedEditor: zoomedAxe, desktopBeforeStart, desktopAfterStart };
    check('axe-core: no serious or critical violation before and after the start, on a phone (title and enlarged editor) and a desktop',
          Object.values(axeFound).every((v) => Array.isArray(v) && v.length === 0),
          Object.entries(axeFound).filter(([, v]) => !Array.isArray(v) || v.length > 0).map(([k, v]) => `${k}: ${v ? v.join('; ') : 'not run'}`).join(' | '));
    check('loading moves nothing on a phone or a desktop (the status rows keep their room)',
          phoneLoadShifts.length === 0 && desktopLoadShifts.length === 0,
          `phone shifts ${JSON.stringify(phoneLoadShifts)}, desktop shifts ${JSON.stringify(desktopLoadShifts)}`);

    // A landscape tablet (1180 x 820) by touch: on the title and in block selection (the editor's three buttons
    // more), no touch button covers one of the picture's 3 x 3-cell corners, where the heroine starts; there is room
    // beside the picture there, so none covers the picture at all.
    await page.goto('about:blank');
    await page.setViewport({ width: 1180, height: 820, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.goto(`${base}/?args=${encodeURIComponent('--trace /tmp/trace.jsonl')}`);
    await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
    await page.evaluate((folder) => { try { Module.FS.unlink(`${folder}/stage/edit4.dat`); } catch (e) { /* not there */ } }, playerFolder);
    await page.tap('#start');
    const tabletCorners = () => page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const w = c.width * 96 / 640, h = c.height * 96 / 480;
      const corners = [[c.left, c.top], [c.right - w, c.top], [c.left, c.bottom - h], [c.right - w, c.bottom - h]]
        .map(([x, y]) => ({ left: x, top: y, right: x + w, bottom: y + h }));
      const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      const shown = Array.from(document.querySelectorAll('#touch button')).filter((b) => b.getClientRects().length > 0);
      const name = (b) => b.dataset.button || b.dataset.key;
      return { shown: shown.length, picture: `${c.width.toFixed(0)} x ${c.height.toFixed(0)} at ${c.left.toFixed(0)},${c.top.toFixed(0)}`,
               overCorners: shown.filter((b) => corners.some((k) => meet(b.getBoundingClientRect(), k))).map(name),
               overPicture: shown.filter((b) => meet(b.getBoundingClientRect(), c)).map(name) };
    });
    const tabletTitle = await step('tablet title', null, (s) => s.func_state === 1, 20000) && await tabletCorners();
    await page.screenshot({ path: path.join(outDir, 'page-touch-tablet.png') });
    await step('tablet editor hint', () => tapPicture(540, 470), (s) => s.func_state === 51);
    await step('tablet slot 4 chosen', () => tapPicture(420, 116), (s) => s.slotCursor[0] === 3);
    const tabletOpened = await step('tablet slot 4 opened', () => tapPicture(420, 116), (s) => s.func_state === 52 || s.func_state === 55);
    if (tabletOpened && tabletOpened.func_state === 55) await step('tablet 作る', () => tapPicture(260, 462), (s) => s.func_state === 52);
    const tabletLast = await lastState(page);
    const tabletEditor = !!tabletLast && tabletLast.func_state === 52 && await tabletCorners();
    await page.screenshot({ path: path.join(outDir, 'page-touch-tablet-editor.png') });
    check('a 1180 x 820 touch tablet: no touch button over the picture\'s 3 x 3-cell corners, on the title and in the editor',
          tabletTitle && tabletEditor && tabletTitle.shown >= 9 && tabletEditor.shown > tabletTitle.shown &&
            tabletTitle.overCorners.length === 0 && tabletEditor.overCorners.length === 0,
          `title ${JSON.stringify(tabletTitle)}, editor ${JSON.stringify(tabletEditor)}`);
    check('a 1180 x 820 touch tablet has room beside the picture: the touch buttons keep off it',
          tabletTitle && tabletEditor && tabletTitle.overPicture.length === 0 && tabletEditor.overPicture.length === 0,
          `over the picture: title ${tabletTitle ? tabletTitle.overPicture.join() : '?'}, editor ${tabletEditor ? tabletEditor.overPicture.join() : '?'}`);

    // Ctrl+V on a desktop's slot screen: the page reads the system clipboard (allowed) into the game, which puts
    // the code into the empty slot under the cursor.
    await page.setViewport({ width: 1366, height: 650 });
    await startGame(page, base, '--trace /tmp/trace.jsonl', null, { 'stage/edit1.dat': null });
    await waitForState(page, (t) => t.func_state === 1, 20000);
    await page.keyboard.press('3');
    const slots = await waitForState(page, (t) => t.func_state === 51, 5000);
    const emptyBefore = !(await playerFileExists(page, 'stage/edit1.dat'));
    const onClipboard = await page.evaluate((c) => navigator.clipboard.writeText(c).then(() => true, () => false), code);
    await page.focus('#canvas');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    const pasted = await page.waitForFunction((f) => { try { Module.FS.stat(f); return true; } catch (e) { return false; } },
                                              { timeout: 5000 }, `${playerFolder}/stage/edit1.dat`).then(() => true).catch(() => false);
    await page.screenshot({ path: path.join(outDir, 'page-pasted.png') });
    check('Ctrl+V on the slot screen pastes the code on the system clipboard into the slot under the cursor',
          slots && slots.func_state === 51 && emptyBefore && onClipboard && pasted,
          `slot screen ${slots ? slots.func_state === 51 : false}, slot empty before ${emptyBefore}, code on the clipboard ${onClipboard}, slot file after ${pasted}`);

    // The editor's search in the page: the solver's own build runs in a Web Worker, answers HARD stage 15 with a
    // clear, and the game keeps its 60 frames per second meanwhile (the game is on its title, drawing every frame).
    await startGame(page, base, '', null);
    const searched = await page.evaluate(async () => {
      const started = performance.now();
      const frameAtStart = Module._KaedeCurrentFrame();
      let memory = 0;
      Module.onChildProgramMemory = (bytes) => { memory = bytes; };
      const ok = Module.startChildProgram(['kaede_solver', '--game', '/game', '--stage', '15', '--difficulty', '2',
                                           '--max-frames', '3600', '--out', '/tmp/solved15.txt']);
      const answer = await new Promise((resolve) => {
        const look = () => {
          let text = null;
          try { text = Module.FS.readFile('/tmp/solved15.txt', { encoding: 'utf8' }); } catch (e) { /* not yet */ }
          if (text !== null || performance.now() - started > 120000) resolve(text); else setTimeout(look, 100);
        };
        look();
      });
      const ms = performance.now() - started;
      return { ok, answer: answer ? answer.split('\n')[0] : null, ms, memory,
               fps: (Module._KaedeCurrentFrame() - frameAtStart) * 1000 / ms };
    });
    check('the page\'s solver, in a worker, answers HARD stage 15 with a clear while the game keeps 60 frames per second',
          // One of the machine's two cores searches; the game holds its pace within a few frames on the other.
          searched.ok && /a clear found/.test(searched.answer || '') && searched.fps > 50,
          `${searched.answer ? searched.answer.replace(/^# /, '').slice(0, 60) : 'no answer'}, in ${(searched.ms / 1000).toFixed(1)} s, ` +
          `${(searched.memory / 1048576).toFixed(0)} MB of WebAssembly memory, the game at ${searched.fps.toFixed(1)} frames/s`);

    // A first visit's weight, as a server that follows docs/HOSTING.md sends it: every file the page and its offline
    // worker fetch, compressed, in a browser that has never seen the page.
    {
      // A browser of its own with a new profile: an incognito context keeps its cache in memory, where a file as big as
      // the data is not kept at all, so the offline worker would have to download it again.
      const visitProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'kaede-visit-'));
      const fresh = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: visitProfile,
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
      });
      const visit = await fresh.newPage();
      await visit.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
      bytesSent = 0;
      filesAsked = [];
      await visit.goto(`${base}/`);
      await visit.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
      // The page's own load ends here: what it needed before the game can start. The offline worker then keeps the
      // page's files in the background.
      const startable = filesAsked.length;
      await visit.evaluate(() => navigator.serviceWorker.ready);
      await visit.waitForFunction(async () => (await caches.keys()).length > 0 &&
        (await (await caches.open((await caches.keys())[0])).keys()).length >= 10, { timeout: 60000 }).catch(() => {});
      await new Promise((r) => setTimeout(r, 1000));
      const sent = bytesSent;
      await fresh.close();
      fs.rmSync(visitProfile, { recursive: true, force: true });
      // What a browser accepting brotli receives is counted from the same requests, whatever this one accepted.
      const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : 0);
      const weigh = (files) => files.reduce((sum, f) => sum + (size(`${f}.br`) || size(f)), 0);
      const pageBytes = weigh(filesAsked.slice(0, startable));
      const workerBytes = weigh(filesAsked.slice(startable));
      const big = /\/index\.(js|wasm|data)$/;
      const twice = filesAsked.filter((f, i) => filesAsked.indexOf(f) !== i && big.test(f)).map((f) => path.basename(f));
      // The offline worker keeps the very copies the page loaded: none of the big files is downloaded a second time.
      check('a first visit moves at most 2.5 MB with compression before the game can start, and each big file once',
            pageBytes > 0 && pageBytes <= 2.5e6 && twice.length === 0,
            `${(pageBytes / 1e6).toFixed(2)} MB with brotli in ${startable} requests; then the offline worker ${(workerBytes / 1e6).toFixed(2)} MB` +
            `${twice.length ? ` (fetched again: ${twice.join(', ')})` : ''}; sent here ${(sent / 1e6).toFixed(2)} MB in all (accepted "${encodingsAccepted}")`);
    }

    // Lighthouse (pinned in package.json) on a phone and a desktop, in a browser of its own: accessibility, best
    // practices and search at 100; performance is measured and printed (its figure depends on the machine's load).
    await runLighthouse(base);

    // An update: a copy of the site, loaded twice so that its worker keeps and serves it; then a byte of a packed
    // file changes in index.data and the worker's cache name with it. The page says an update is ready, and its
    // button brings the changed byte in one reload.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kaede-site-'));
    for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest', 'icons',
                     'solver-worker.js', 'solver.js', 'solver.wasm', 'solver.data']) {
      fs.cpSync(path.join(site, f), path.join(copy, f), { recursive: true });
    }
    const copyServer = await serve(copy, { plain: true });
    const copyBase = `http://127.0.0.1:${copyServer.address().port}`;
    const updating = await browser.newPage();
    await updating.setViewport({ width: 1366, height: 650 });
    try {
      await updating.goto(`${copyBase}/`);
      await updating.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
      await updating.evaluate(() => navigator.serviceWorker.ready);
      await updating.reload();
      await updating.waitForFunction(() => !document.getElementById('start').hidden && navigator.serviceWorker.controller, { timeout: 60000 });
      const packed = [...fs.readFileSync(path.join(copy, 'index.js'), 'utf8')
        .matchAll(/"filename":\s*"([^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g)]
        .map((m) => ({ name: m[1], start: Number(m[2]), end: Number(m[3]) })).find((f) => f.end > f.start);
      const data = fs.readFileSync(path.join(copy, 'index.data'));
      const oldByte = packed ? data[packed.start] : -1;
      const newByte = oldByte ^ 0xff;
      const readByte = (tab) => tab.evaluate((name) => Module.FS.readFile(name)[0], packed ? packed.name : '/none').catch((e) => `unreadable: ${e}`);
      const before = await readByte(updating);
      if (packed) {
        data[packed.start] = newByte;
        fs.writeFileSync(path.join(copy, 'index.data'), data);
      }
      // A changed file is fetched by a new hash, which index.html and the offline worker name; the worker's cache name
      // carries the build's version, and a new one makes a new worker.
      const worker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
      const version = /kaede-[0-9a-f]{16}/;
      const html = fs.readFileSync(path.join(copy, 'index.html'), 'utf8');
      const table = /Module\.fileVersions=(\{[^<]*\})/.exec(html);
      const dataHash = table ? JSON.parse(table[1])['index.data'] : null;
      if (dataHash) {
        fs.writeFileSync(path.join(copy, 'index.html'), html.split(dataHash).join('0changed0000'));
      }
      fs.writeFileSync(path.join(copy, 'sw.js'),
                       worker.replace(version, 'kaede-changed-0000000000').split(dataHash || 'no hash').join('0changed0000'));
      const hiddenAtFirst = await updating.$eval('#update', (u) => u.hidden);
      await updating.reload();
      const offered = await updating.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 60000 }).then(() => true).catch(() => false);
      await updating.screenshot({ path: path.join(outDir, 'page-update.png') });
      let loads = 0;
      updating.on('load', () => { loads++; });
      if (offered) {
        await Promise.all([updating.waitForNavigation({ timeout: 30000 }).catch(() => {}), updating.click('#update-restart')]);
        await updating.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 }).catch(() => {});
        await new Promise((r) => setTimeout(r, 1000));
      }
      const after = await readByte(updating);
      check('a new version served over the old page: the page offers it, and its button brings the new files in one reload',
            packed && dataHash && version.test(worker) && hiddenAtFirst && before === oldByte && offered && loads === 1 && after === newByte,
            `${dataHash ? '' : 'no hash of index.data in index.html; '}${packed ? packed.name : 'no packed file found in index.js'}: byte ${before} (file ${oldByte}) -> ${after} (file now ${newByte}), ` +
            `line hidden before the change ${hiddenAtFirst}, offered ${offered}, reloads ${loads}`);
    } finally {
      await updating.close();
      copyServer.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (!bench) console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);

import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path'; import os from 'node:os';
import puppeteer from 'puppeteer-core';
const site = path.resolve(process.argv[2]);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }); fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'ffp-')),
  args: ['--no-sandbox', '--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync', '--autoplay-policy=no-user-gesture-required'] });
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 600 });
const t0 = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 60000 });
const loaded = Date.now() - t0;
console.log(await page.evaluate(() => {
  const n = performance.getEntriesByType('navigation')[0];
  const r = performance.getEntriesByType('resource').map((e) => `${e.name.split('/').pop()} ${e.startTime.toFixed(0)}-${e.responseEnd.toFixed(0)}`);
  return `nav responseEnd ${n.responseEnd.toFixed(0)} domContentLoaded ${n.domContentLoadedEventEnd.toFixed(0)} now ${performance.now().toFixed(0)} | ` + r.join(', ');
}));
await page.evaluate(() => {
  window.marks = [];
  const orig = Module.callMain;
  Module.callMain = function (a) { const t = performance.now(); window.marks.push(['click', t]); try { return orig.call(this, a); } finally { window.marks.push(['callMain done', performance.now()]); } };
  const step = () => { const f = Module._KaedeCurrentFrame ? Module._KaedeCurrentFrame() : 0; if (f >= 1 && !window.f1) { window.f1 = 1; window.marks.push(['frame>=1', performance.now()]); } if (f >= 2 && !window.f2) { window.f2 = 1; window.marks.push(['frame>=2', performance.now()]); } if (f >= 3 && !window.f3) { window.f3 = 1; window.marks.push(['frame>=3', performance.now()]); return; } requestAnimationFrame(step); };
  requestAnimationFrame(step);
});
await page.click('#start');
await page.waitForFunction(() => window.f3, { timeout: 20000 });
const marks = await page.evaluate(() => window.marks);
const c = marks[0][1];
console.log(`loaded ${loaded} ms, first frame seen ${Date.now() - t0} ms; ` + marks.map(([n, t]) => `${n} +${(t - c).toFixed(0)}`).join(', '));
await browser.close(); server.close();

// Drives the web build in headless Chromium: the page loads without console errors, the canvas
// shows a drawn frame, a key press reaches the game, a phone's touches reach the touch path in
// portrait and landscape, and a beacon arrives at the local server.
//   node web/test/run.js build/web
'use strict';
const { chromium, devices } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(process.argv[2] || 'build/web');
const port = 8700 + Math.floor(Math.random() * 200);
const beaconLog = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-web-')), 'beacons.log');
const shotDir = process.env.VESK_WEB_SHOTS || os.tmpdir();
let passed = 0, failed = 0;

function check(name, ok, detail) {
  if (ok) { passed++; console.log('ok   ' + name); }
  else { failed++; console.log('FAIL ' + name + (detail ? ': ' + detail : '')); }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function status(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('vesk_status', 'number', [], []))));
}

async function waitFrames(page, n, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const ready = await page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun);
    if (ready) {
      const s = await status(page);
      if (s.frames >= n) return s;
    }
    await sleep(100);
  }
  return null;
}

// Mean colour of the canvas, decoded inside the page (no image package needed).
async function canvasStats(page, file) {
  const png = await page.locator('#canvas').screenshot({ path: file });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let sum = 0, lit = 0;
    for (let i = 0; i < d.length; i += 4) {
      const v = d[i] + d[i + 1] + d[i + 2];
      sum += v;
      if (v > 0) lit++;
    }
    return { mean: sum / (d.length / 4) / 3, lit: lit / (d.length / 4), w: img.width, h: img.height };
  }, png.toString('base64'));
}

function watchConsole(page, errors) {
  page.on('pageerror', (e) => errors.push('pageerror: ' + e.message));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const t = m.text();
    if (/favicon|ScriptProcessorNode/.test(t)) return;
    errors.push(t);
  });
}

async function main() {
  const server = spawn('python3', [path.join(__dirname, 'server.py'), root, String(port), beaconLog],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve) => server.stdout.once('data', resolve));
  const url = `http://127.0.0.1:${port}/index.html`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'] });
  try {
    // Desktop page.
    {
      const ctx = await browser.newContext({ viewport: { width: 960, height: 540 } });
      const page = await ctx.newPage();
      const errors = [];
      watchConsole(page, errors);
      await page.goto(url);
      const s = await waitFrames(page, 30);
      check('desktop page starts and draws frames', !!s, 'no frames within 20 s');
      if (s) {
        const st = await canvasStats(page, path.join(shotDir, 'vesk3417-web.png'));
        check('canvas is not blank', st.lit > 0.5 && st.w > 100, JSON.stringify(st));
        await page.locator('#canvas').click();
        await page.keyboard.down('KeyW');
        await sleep(300);
        const held = await status(page);
        await page.keyboard.up('KeyW');
        check('a key press reaches the game', held.aktionen.includes('vor') && held.geraet === 'tastatur',
              JSON.stringify(held));
        const sent = await page.evaluate(() => Module.ccall('vesk_beacon_probe', 'number', [], []));
        await sleep(500);
        const log = fs.existsSync(beaconLog) ? fs.readFileSync(beaconLog, 'utf8') : '';
        check('a beacon arrives at the site path', sent === 1 && log.includes('/vesk-log.php') && log.includes('probe'),
              log || 'nothing logged');
      }
      check('no console errors on the desktop page', errors.length === 0, errors.join(' | '));
      await ctx.close();
    }
    // Phone, portrait then landscape.
    for (const landscape of [false, true]) {
      const dev = devices['Pixel 7'];
      const vp = landscape ? { width: dev.viewport.height, height: dev.viewport.width } : dev.viewport;
      const ctx = await browser.newContext({ ...dev, viewport: vp });
      const page = await ctx.newPage();
      const errors = [];
      watchConsole(page, errors);
      await page.goto(url);
      const s = await waitFrames(page, 20);
      const name = landscape ? 'phone landscape' : 'phone portrait';
      check(name + ': page starts', !!s);
      if (s) {
        const cdp = await ctx.newCDPSession(page);
        const x = Math.round(vp.width * 0.2), y = Math.round(vp.height * 0.7);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x + 30, y, id: 1 }] });
        await sleep(200);
        const t = await status(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        check(name + ': a touch reaches the touch path', t.geraet === 'touch', JSON.stringify(t));
        await page.screenshot({ path: path.join(shotDir, `vesk3417-web-${landscape ? 'quer' : 'hoch'}.png`) });
      }
      check(name + ': no console errors', errors.length === 0, errors.join(' | '));
      await ctx.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); console.log(`${passed} passed, ${failed + 1} failed`); process.exit(1); });

// Drives the web build in headless Chromium: the page loads without console errors, the canvas
// shows a drawn frame, the city comes out as on the desktop, a key press reaches the game, models
// import, a phone's touches reach the touch path in portrait and landscape, a beacon arrives at
// the local server, a save survives a reload, a picture comes down as a PNG file, the page hooks
// answer, a tone played through the game's mixer reaches the page's audio output after a click,
// and the loading line and the game speak the browser's language.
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

// A generous deadline: on a loaded machine the software renderer draws a phone page slowly.
async function waitFrames(page, n, ms = 90000) {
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

// A value the game publishes under `key`, polled until `good` holds or the deadline passes.
async function waitValue(page, key, good, ms = 30000) {
  const end = Date.now() + ms;
  let v = null;
  while (Date.now() < end) {
    v = ((await status(page)).values || {})[key] || null;
    if (v && good(v)) return v;
    await sleep(100);
  }
  return v ? Object.assign({ timedOut: true }, v) : { timedOut: true };
}

// The menu's state as the game publishes it, polled until `good` holds or the deadline passes.
async function waitMenu(page, good, ms = 60000) {
  const end = Date.now() + ms;
  let m = null;
  while (Date.now() < end) {
    m = ((await status(page)).values || {}).menue || null;
    if (m && good(m)) return m;
    await sleep(100);
  }
  return m ? Object.assign({ timedOut: true }, m) : null;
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

// Taps every node that feeds the speakers with an AnalyserNode, so the page can measure what plays.
function tapAudio() {
  const connect = AudioNode.prototype.connect;
  window.__veskTaps = [];
  AudioNode.prototype.connect = function (dest, ...rest) {
    if (dest instanceof AudioDestinationNode) {
      const an = this.context.createAnalyser();
      an.fftSize = 4096;
      connect.call(this, an);
      window.__veskTaps.push(an);
    }
    return connect.call(this, dest, ...rest);
  };
}

// Loudest RMS over a few reads of the taps, with its zero-crossing frequency and the context state.
async function listen(page) {
  return page.evaluate(async () => {
    let best = { rms: 0, hz: 0, state: 'none' };
    for (let k = 0; k < 6; k++) {
      for (const an of window.__veskTaps || []) {
        const d = new Float32Array(an.fftSize);
        an.getFloatTimeDomainData(d);
        let sq = 0, cross = 0;
        for (let i = 0; i < d.length; i++) {
          sq += d[i] * d[i];
          if (i > 0 && (d[i - 1] < 0) !== (d[i] < 0)) cross++;
        }
        const rms = Math.sqrt(sq / d.length);
        // The loudest bin of the spectrum names the tone even with music under it.
        const f = new Float32Array(an.frequencyBinCount);
        an.getFloatFrequencyData(f);
        let top = 0;
        for (let i = 1; i < f.length; i++) if (f[i] > f[top]) top = i;
        const peakHz = top * an.context.sampleRate / an.fftSize;
        if (rms >= best.rms) best = { rms, hz: cross / 2 / (d.length / an.context.sampleRate), peakHz, state: an.context.state };
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    return best;
  });
}

const call = (page, fn, types, args) => page.evaluate(([f, t, a]) => Module.ccall(f, 'number', t, a), [fn, types, args]);

function watchConsole(page, errors) {
  page.on('pageerror', (e) => errors.push('pageerror: ' + e.message));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const t = m.text();
    if (/favicon|ScriptProcessorNode/.test(t)) return;
    errors.push(t);
  });
}

// Polls the game's published values until `good` holds or the deadline passes.
async function waitValues(page, good, ms = 30000) {
  const end = Date.now() + ms;
  let v = {};
  while (Date.now() < end) {
    v = (await status(page)).values || {};
    if (good(v)) return v;
    await sleep(100);
  }
  return Object.assign({ timedOut: true }, v);
}

// Upright during play: the blocker shows and holds the game paused; turned back, play resumes.
async function phonePortrait(page) {
  const up = await waitValues(page, (v) => v.hochkant && v.hochkant.gezeigt && v.menue && v.menue.gestartet &&
                                          v.hochkant.pausiert && v.menue.pausiert, 60000);
  check('phone portrait: the blocker shows and pauses play', !up.timedOut, JSON.stringify(up));
  await page.setViewportSize({ width: 915, height: 412 });
  const back = await waitValues(page, (v) => v.hochkant && !v.hochkant.gezeigt && v.menue && !v.menue.pausiert);
  check('phone portrait: turned to landscape the game runs on', !back.timedOut, JSON.stringify(back));
}

// Layer units of the touch controls to page pixels.
function onPage(v, p, vp) {
  const b = v.touch.bildschirm;
  return { x: Math.round(p[0] * vp.width / b[0]), y: Math.round(p[1] * vp.height / b[1]) };
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Landscape play with the touch controls: Schlag punches, the stick walks her to her car, letting
// go stops her, and the Auto button puts her in the car with the car layout.
async function phonePlay(page, cdp, vp) {
  const ready = await waitValues(page, (v) => v.touch && v.touch.an && v.touch.knoepfe.Schlag && v.heldin &&
                                             v.menue && v.menue.gestartet && !v.menue.pausiert &&
                                             !(v.hochkant && v.hochkant.gezeigt), 60000);
  check('phone landscape: the touch controls show', !ready.timedOut, JSON.stringify(ready.touch));
  if (ready.timedOut) return;
  const schlag = onPage(ready, ready.touch.knoepfe.Schlag, vp);
  await touch(cdp, 'touchStart', [{ x: schlag.x, y: schlag.y, id: 7 }]);
  const punch = await waitValues(page, (v) => v.heldin && (v.heldin.kombo >= 0 || v.heldin.beschaeftigt), 10000);
  await touch(cdp, 'touchEnd', []);
  check('phone landscape: the Schlag button punches', !punch.timedOut, JSON.stringify(punch.heldin));
  await sleep(800);
  await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-quer-zu-fuss.png') });

  // Walk to her car, steering the stick toward it from where she is and where the camera looks.
  const CAR = [-156, 116.3];
  let v = (await status(page)).values;
  const start = v.heldin.ort.slice();
  const centre = onPage(v, v.touch.stick, vp);
  const reach = v.touch.stick[2] * vp.width / v.touch.bildschirm[0] * 0.8;
  await touch(cdp, 'touchStart', [{ x: centre.x, y: centre.y, id: 8 }]);
  let moved = 0;
  const end = Date.now() + 40000;
  while (Date.now() < end) {
    v = (await status(page)).values;
    const o = v.heldin.ort;
    moved = Math.hypot(o[0] - start[0], o[1] - start[1]);
    if (v.touch.knoepfe.Auto && Math.hypot(CAR[0] - o[0], CAR[1] - o[1]) < 3.0) break;
    const d = [CAR[0] - o[0], CAR[1] - o[1]];
    const l = Math.hypot(d[0], d[1]) || 1;
    const c = Math.cos(v.heldin.kamera_dreh), s = Math.sin(v.heldin.kamera_dreh);
    const sx = (d[0] * c - d[1] * s) / l, sy = (d[0] * s + d[1] * c) / l;
    await touch(cdp, 'touchMove', [{ x: centre.x + sx * reach, y: centre.y + sy * reach, id: 8 }]);
    await sleep(150);
  }
  check('phone landscape: a drag on the stick moves her', moved > 1, JSON.stringify({ start, now: v.heldin.ort }));
  await touch(cdp, 'touchEnd', []);
  const MOVE = ['links', 'rechts', 'vor', 'zurueck'];
  let st = await status(page);
  for (const e = Date.now() + 5000; Date.now() < e && st.actions.some((a) => MOVE.includes(a));) {
    await sleep(100);
    st = await status(page);
  }
  await sleep(600);
  const a = (await status(page)).values.heldin.ort;
  await sleep(800);
  const b = (await status(page)).values.heldin.ort;
  check('phone landscape: releasing the finger stops her',
        !st.actions.some((x) => MOVE.includes(x)) && Math.hypot(a[0] - b[0], a[1] - b[1]) < 0.05,
        JSON.stringify({ actions: st.actions, a, b }));

  // Into the car with the Auto button.
  v = await waitValues(page, (x) => x.touch.knoepfe.Auto, 5000);
  check('phone landscape: the Auto button shows beside her car', !v.timedOut, JSON.stringify(v.touch));
  if (v.timedOut) return;
  const auto = onPage(v, v.touch.knoepfe.Auto, vp);
  await touch(cdp, 'touchStart', [{ x: auto.x, y: auto.y, id: 9 }]);
  await sleep(150);
  await touch(cdp, 'touchEnd', []);
  const car = await waitValues(page, (x) => x.heldin.im_auto && x.touch.auto_modus, 15000);
  const k = car.touch ? car.touch.knoepfe : {};
  check('phone landscape: getting into her car switches the layout',
        !car.timedOut && !!k.Gas && !!k.Bremse && !k.Block && !k.Rolle, JSON.stringify(car.touch));
  await sleep(1500);
  await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-quer-auto.png') });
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
      const ctx = await browser.newContext({ viewport: { width: 960, height: 540 }, acceptDownloads: true });
      await ctx.addInitScript(tapAudio);
      const page = await ctx.newPage();
      const errors = [];
      watchConsole(page, errors);
      await page.goto(url);
      const s = await waitFrames(page, 30);
      check('desktop page starts and draws frames', !!s, 'no frames within 90 s');
      if (s) {
        const st = await canvasStats(page, path.join(shotDir, 'vesk3417-web.png'));
        check('canvas is not blank', st.lit > 0.5 && st.w > 100, JSON.stringify(st));
        // The page builds the desktop's city: its digest is the one the desktop test pins in this file.
        const desktop = fs.readFileSync(path.join(__dirname, '../../tests/fixtures/stadt_pruefsumme.txt'), 'utf8').trim();
        let values = (await status(page)).values || {};
        for (const end = Date.now() + 10000; Date.now() < end && !values.stadt;) {
          await sleep(100);
          values = (await status(page)).values || {};
        }
        check('the city built in the page is the desktop city', values.stadt === desktop,
              JSON.stringify({ page: values.stadt, desktop }));
        // Headless Chromium counts the test's navigation as a gesture, so audio may run before the
        // click. After it the city music plays (quietly, under everything); a tone from the mixer
        // rises above it and goes again.
        await page.locator('#canvas').click();
        let music = { rms: 0 };
        for (const end = Date.now() + 15000; Date.now() < end && music.rms < 0.004;) music = await listen(page);
        check('the music is heard after a click', music.state === 'running' && music.rms > 0.004 && music.rms < 0.3,
              JSON.stringify(music));
        await call(page, 'vesk_tone_probe', ['number'], [1]);
        const heard = await listen(page);
        await call(page, 'vesk_tone_probe', ['number'], [0]);
        await sleep(300);
        const after = await listen(page);
        check('a tone from the mixer is heard after a click', heard.state === 'running' && heard.rms > 0.2 &&
              Math.abs(heard.peakHz - 440) < 25 && after.rms < heard.rms * 0.6,
              JSON.stringify({ music, heard, after }));
        await page.keyboard.down('KeyW');
        let held = await status(page);
        for (const end = Date.now() + 10000; Date.now() < end && !held.actions.includes('vor');) {
          await sleep(50);
          held = await status(page);
        }
        await page.keyboard.up('KeyW');
        check('a key press reaches the game', held.actions.includes('vor') && held.device === 'keyboard',
              JSON.stringify(held));
        // Figures, clips and cars from the data package go through the same importer as on the desktop.
        // The asset pack's own table says which bones every figure has and how long each clip runs.
        const table = JSON.parse(fs.readFileSync(path.join(__dirname, '../../tools/assets/clips.json'), 'utf8'));
        const sameBones = (m) => table.bones.every((b) => m.bones.includes(b));
        const models = [
          ['figure with skin', '/assets/figuren/zahra.fbx', (m) => m.ok && m.meshes > 0 && sameBones(m)],
          ['clip file', '/assets/figuren/idle.fbx', (m) => m.ok && sameBones(m) && Object.keys(m.clips).length === 1 &&
            Math.abs(Object.values(m.clips)[0] - table.clips.idle.seconds) < 1e-3],
          ['car', '/assets/fahrzeuge/fairheaven_taxi.glb', (m) => m.ok && m.meshes > 0],
          ['missing file', '/assets/figuren/fehlt.fbx', (m) => !m.ok && /no such file/.test(m.error)],
        ];
        for (const [what, file, good] of models) {
          const m = await page.evaluate((f) => JSON.parse(Module.UTF8ToString(
            Module.ccall('vesk_model_probe', 'number', ['string'], [f]))), file);
          check('model import in the page: ' + what, good(m), JSON.stringify(m));
        }
        const ready = await call(page, 'vesk_hook_probe', ['string'], ['bereit']);
        // The menu called the page's veskBereit by itself at start-up; the probe calls it once more.
        const calls = await page.evaluate(() => window.veskBereitGerufen || 0);
        check('the ready hook reaches the page', ready === 1 && calls >= 2, JSON.stringify({ ready, calls }));
        const refused = [];
        for (const name of ['eval', 'vesk.constructor.constructor', 'veskBereit.constructor', 'Function', 'setTimeout'])
          refused.push(await call(page, 'vesk_hook_probe', ['string'], [name]));
        await sleep(100);
        check('the bridge refuses names outside its list', refused.every((r) => r === 0) &&
              await page.evaluate(() => window.veskUebernommen === undefined), JSON.stringify(refused));
        await page.locator('#canvas').click();
        const full = await call(page, 'vesk_hook_probe', ['string'], ['vollbild']);
        await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 3000 }).catch(() => {});
        check('the full-screen request reaches the page after a click',
              full === 1 && await page.evaluate(() => !!document.fullscreenElement));
        await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());

        // A photo comes down as a file when the browser has no share sheet for files.
        const [dl, offered] = await Promise.all([
          page.waitForEvent('download', { timeout: 5000 }).catch(() => null),
          call(page, 'vesk_picture_probe', [], [])]);
        const bytes = dl ? fs.readFileSync(await dl.path()) : Buffer.alloc(0);
        const size = bytes.length ? await page.evaluate(async (b64) => {
          const img = new Image();
          img.src = 'data:image/png;base64,' + b64;
          await img.decode();
          return [img.width, img.height];
        }, bytes.toString('base64')).catch(() => null) : null;
        check('a picture downloads as a PNG file', offered === 1 && dl && dl.suggestedFilename() === 'vesk3417_probe.png' &&
              size && size[0] === 8 && size[1] === 4, JSON.stringify({ offered, name: dl && dl.suggestedFilename(), size }));

        const sent = await page.evaluate(() => Module.ccall('vesk_beacon_probe', 'number', [], []));
        await sleep(500);
        const log = fs.existsSync(beaconLog) ? fs.readFileSync(beaconLog, 'utf8') : '';
        check('a beacon arrives at the site path', sent === 1 && log.includes('/vesk-log.php') && log.includes('probe'),
              log || 'nothing logged');
      }

      // A save made through atomic_write is back after a reload: the folder lives in IndexedDB.
      if (s) {
        const fresh = await call(page, 'vesk_save_probe', ['number'], [-1]);
        const value = 1000 + Math.floor(Math.random() * 9000);
        const done = await page.evaluate(() => Module.veskGespeichert || 0);
        const wrote = await call(page, 'vesk_save_probe', ['number'], [value]);
        await page.waitForFunction((n) => (Module.veskGespeichert || 0) > n, done, { timeout: 5000 }).catch(() => {});
        await page.reload();
        const again = await waitFrames(page, 5);
        const read = again ? await call(page, 'vesk_save_probe', ['number'], [-1]) : null;
        check('a settings save survives a page reload', fresh === -1 && wrote === value && read === value,
              JSON.stringify({ fresh, wrote, read }));

        // A second tab of the same site sees the saves but writes none: its older copy of the folder
        // would otherwise overwrite the first tab's progress. The first tab keeps saving.
        if (again) {
          const second = await ctx.newPage();
          await second.goto(url);
          const s2 = await waitFrames(second, 5);
          const flags = s2 ? await Promise.all([page, second].map((p) => p.evaluate(() => Module.veskZweitesFenster)))
                           : null;
          const seen = s2 ? await call(second, 'vesk_save_probe', ['number'], [-1]) : null;
          const refused = s2 ? await call(second, 'vesk_save_probe', ['number'], [value + 1]) : null;
          const still = await call(page, 'vesk_save_probe', ['number'], [value + 2]);
          check('a second tab plays without saving', flags && flags[0] === false && flags[1] === true &&
                seen === value && refused === -1 && still === value + 2,
                JSON.stringify({ flags, seen, refused, still }));
          await second.close();
        }
      }
      // The menu: a first run plays at once; with the introduction seen the start page follows the
      // loading picture, a click on "SPIELEN" starts play, a hidden page pauses and "Weiter" resumes.
      if (s) {
        const first = await waitMenu(page, (m) => m.gestartet && !m.pausiert);
        check('a first run plays at once', first && !first.timedOut, JSON.stringify(first));
        const before = await page.evaluate(() => Module.veskGespeichert || 0);
        await page.evaluate(() => {
          FS.writeFile('/home/web_user/.local/share/vesk3417/einstellungen.cfg', '[spiel]\neinfuehrung_gesehen=true\n');
          Module.veskSpeichern();
        });
        await page.waitForFunction((n) => (Module.veskGespeichert || 0) > n, before, { timeout: 10000 }).catch(() => {});
        await page.reload();
        await waitFrames(page, 2);
        const loading = await waitMenu(page, (m) => m.seite === 'start' && m.ladebild, 60000);
        await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-ladebild.png') });
        const start = await waitMenu(page, (m) => m.seite === 'start' && !m.ladebild, 60000);
        check('the start page appears after the loading picture', loading && !loading.timedOut && start && !start.timedOut &&
              !start.gestartet && start.pausiert, JSON.stringify({ loading, start }));
        await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-start.png') });
        if (start && !start.timedOut) {
          const box = await page.locator('#canvas').boundingBox();
          const x = box.x + start.spielen[0] / start.ansicht[0] * box.width;
          const y = box.y + start.spielen[1] / start.ansicht[1] * box.height;
          await page.mouse.click(x, y);
          const play = await waitMenu(page, (m) => m.gestartet && !m.pausiert && m.seite === '');
          check('a click on SPIELEN starts play', play && !play.timedOut, JSON.stringify(play));
          await page.evaluate(() => {
            Object.defineProperty(document, 'hidden', { value: true, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
          });
          const hidden = await waitMenu(page, (m) => m.seite === 'pause' && m.pausiert);
          await page.evaluate(() => {
            Object.defineProperty(document, 'hidden', { value: false, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
          });
          // Back on the page, "Weiter" (focused) resumes: at once outside a fight, after 3-2-1 in one.
          await page.keyboard.press('Enter');
          const back = await waitMenu(page, (m) => m.seite === '' && !m.pausiert && !m.countdown, 30000);
          check('a hidden page pauses and play follows the return', hidden && !hidden.timedOut && back && !back.timedOut,
                JSON.stringify({ hidden, back }));

          // Fast travel from the pause page by the keys: "Schnellreise" is below "Weiter", and
          // "Zurück" has the focus on the screen, so Enter leaves it over the pause page again.
          await page.keyboard.press('Escape');
          const paused = await waitMenu(page, (m) => m.seite === 'pause' && m.pausiert);
          await page.keyboard.press('ArrowDown');
          await page.keyboard.press('Enter');
          const reise = await waitValue(page, 'schnellreise', (r) => r.offen);
          await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-schnellreise.png') });
          await page.keyboard.press('Enter');
          const reiseZu = await waitValue(page, 'schnellreise', (r) => !r.offen);
          const pauseWieder = await waitMenu(page, (m) => m.seite === 'pause' && m.pausiert);
          check('the fast-travel page opens from the pause page and "Zurück" leaves it',
                paused && !paused.timedOut && !reise.timedOut && reise.wahrzeichen.length === 5 && reise.fokus_zurueck &&
                !reiseZu.timedOut && pauseWieder && !pauseWieder.timedOut,
                JSON.stringify({ paused, reise, reiseZu, pauseWieder }));

          // The shop behind "Mehr ▸" (the fifth button), then "Laden" (focused). Its "Zurück"
          // ends the list: the wheel brings it into view, a click closes the shop and the page
          // beneath stays.
          for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
          await page.keyboard.press('Enter');
          const mehr = await waitMenu(page, (m) => m.seite === 'pause_mehr');
          await page.keyboard.press('Enter');
          const laden = await waitValue(page, 'laden', (l) => l.offen && l.zurueck[1] > 0);
          await page.screenshot({ path: path.join(shotDir, 'vesk3417-web-laden.png') });
          let ladenZu = { timedOut: true }, unten = { timedOut: true };
          if (!laden.timedOut && mehr && mehr.ansicht) {
            const box = await page.locator('#canvas').boundingBox();
            const [vw, vh] = mehr.ansicht;
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            for (const end = Date.now() + 20000; Date.now() < end;) {
              await page.mouse.wheel(0, 400);
              unten = await waitValue(page, 'laden', (l) => l.zurueck[1] < vh - 30, 1000);
              if (!unten.timedOut) break;
            }
            if (!unten.timedOut) {
              await page.mouse.click(box.x + unten.zurueck[0] / vw * box.width, box.y + unten.zurueck[1] / vh * box.height);
              ladenZu = await waitValue(page, 'laden', (l) => !l.offen);
            }
          }
          const mehrWieder = await waitMenu(page, (m) => m.seite === 'pause_mehr' && m.pausiert);
          check('the shop opens from the pause menu, scrolls, and a click on its "Zurück" closes it',
                mehr && !mehr.timedOut && !laden.timedOut && laden.training.length === 4 && !unten.timedOut &&
                /^(Dein Konto|Your account): {2}\$ /.test(laden.konto) && !ladenZu.timedOut && mehrWieder && !mehrWieder.timedOut,
                JSON.stringify({ mehr, laden, unten, ladenZu, mehrWieder }));
        }
      }
      check('no console errors on the desktop page', errors.length === 0, errors.join(' | '));
      await ctx.close();
    }
    // The page's loading line and the game's language follow the browser's language. The game's
    // code is held back until the line has been read, so there is a line to read.
    for (const [locale, line, lang] of [['de-DE', 'Lade …', 'de'], ['en-US', 'Loading …', 'en']]) {
      const ctx = await browser.newContext({ viewport: { width: 480, height: 270 }, locale });
      const page = await ctx.newPage();
      let release;
      const held = new Promise((r) => { release = r; });
      await page.route('**/index.wasm', async (route) => { await held; await route.continue(); });
      await page.goto(url);
      const shown = await page.waitForFunction(() => {
        const el = document.getElementById('laden');
        return el && el.textContent;
      }, null, { timeout: 5000 }).then((h) => h.jsonValue()).catch(() => null);
      release();
      const s = await waitFrames(page, 3);
      check(`${locale}: the loading line reads "${line}" and the game speaks ${lang}`,
            !!shown && shown.startsWith(line) && !!s && s.locale === lang, JSON.stringify({ shown, locale: s && s.locale }));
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
        check(name + ': a touch reaches the touch path', t.device === 'touch', JSON.stringify(t));
        await page.screenshot({ path: path.join(shotDir, `vesk3417-web-${landscape ? 'quer' : 'hoch'}.png`) });
        const px = (await status(page)).pixels || [0, 0];
        check(name + ': the canvas starts at a pixel ratio of 1.5 at most', px[0] > 0 && px[0] <= vp.width * 1.5 + 1,
              JSON.stringify({ px, vp }));
        if (landscape) await phonePlay(page, cdp, vp);
        else await phonePortrait(page);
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

'use strict';
// What the browser tests of the live page share: `qorhost serve CONTROL FOLDER` started and
// stopped, Debian's Chromium through playwright-core on its page, the host's look-ups (/locate,
// /render), the page's settled hooks, the browser's screenshots against the platform's own
// Render of each window, and the session's requests.log.
//
// Environment (set by ctest): QORHOST the qorhost program, QOR_SAMPLES Host/samples, QOR_OUT a
// folder of the build tree for the screenshots and the host's files, CHROMIUM (optional) the
// browser, QOR_NODE_MODULES where playwright-core and pngjs were installed.
//
//   const live = harness('calendar', 'calendar');   // the control, the sample folder
//   before(() => live.start()); after(() => live.stop());
//   await live.click('control frmFilter cmdOK');

const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const modules = process.env.QOR_NODE_MODULES || '';
const need = (name) => require(modules ? path.join(modules, name) : name);

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // not this name: try the next
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The browser's flags: no network of its own, colours as they are, one pixel a pixel.
const BROWSER_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--force-color-profile=srgb', '--force-device-scale-factor=1'];

// Starts `qorhost ARGS` (a serve command of CONTROL) and answers once it printed its page's
// address: { proc, exit, url }, exit a promise of { code, signal, stderr }. Every line it prints
// goes to onOutput as it comes; its errors go on to ours.
function startQorhost(args, control, onOutput = () => {}) {
  const proc = spawn(process.env.QORHOST, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  let text = '';
  proc.stderr.on('data', (d) => { stderr += d; process.stderr.write(d); });
  proc.stdout.on('data', (d) => { text += d; onOutput(String(d)); });
  const exit = new Promise((resolve) => proc.on('exit', (code, signal) => resolve({ code, signal, stderr })));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('qorhost printed no address: ' + text + stderr)), 60000);
    const look = () => {
      const m = new RegExp(`serving ${control} on (http://[^\\s]+)`).exec(text);
      if (!m) return;
      clearTimeout(timer);
      proc.stdout.off('data', look);
      resolve({ proc, exit, url: new URL(m[1]) });
    };
    proc.stdout.on('data', look);
    proc.on('exit', () => reject(new Error('qorhost ended: ' + stderr)));
  });
}

// A GET of ours on loopback with the headers given (Host and Origin among them), answered as
// status, headers and body (a Buffer).
function httpGet(port, pathAndQuery, headers = {}, timeoutMs = 20000) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: pathAndQuery, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.setTimeout(timeoutMs, () => req.destroy(new Error('timed out: ' + pathAndQuery)));
    req.end();
  });
}

// The page's list of requests (the heads "N Name (rows)") names each once, in the order they
// came, however early the page joined.
function expectListedOnceInOrder(heads) {
  assert.ok(heads.length > 0, 'the page lists requests');
  const numbers = heads.map((t) => parseInt(t, 10));
  for (let i = 1; i < numbers.length; ++i) {
    assert.ok(numbers[i] > numbers[i - 1], `the page lists request ${numbers[i]} after ${numbers[i - 1]}: ${heads.slice(0, 8).join(' | ')}`);
  }
}

function harness(control, folder, options = {}) {
  const { chromium } = need('playwright-core');
  const { PNG } = need('pngjs');
  const out = process.env.QOR_OUT || fs.mkdtempSync(`/tmp/qor-live-${control}-`);
  fs.mkdirSync(out, { recursive: true });
  const hostOut = fs.mkdtempSync(path.join(out, 'host-'));
  const viewport = options.viewport || { width: 1700, height: 960 };
  const h = {
    control, out, hostOut, server: null, serverExit: null, origin: '', token: '', entryToken: '', port: 0,
    browser: null, context: null, page: null, pageErrors: [], sleep,
  };

  // Starts the server and answers its printed address once it came.
  async function startServer() {
    const args = ['serve', control, path.join(process.env.QOR_SAMPLES, folder), '--port', '0', '--out', hostOut,
      '--seconds', String(options.seconds || 600)];
    const started = await startQorhost(args, control);
    h.server = started.proc;
    h.serverExit = started.exit;
    return started.url;
  }

  h.start = async () => {
    const url = await startServer();
    h.origin = url.origin;
    h.port = Number(url.port);
    h.entryToken = url.searchParams.get('token');
    h.browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
    h.context = await h.browser.newContext({ viewport, acceptDownloads: true });
    h.page = await h.context.newPage();
    h.page.on('pageerror', (e) => h.pageErrors.push(e.message));
    await h.page.goto(url.href);
    // The printed address may be an entry that sends the browser on to a session's own
    // address, whose token the session's requests carry.
    h.token = new URL(h.page.url()).searchParams.get('token');
  };

  h.stop = async () => {
    // What the page showed is checked before it goes; the browser and the server stop whatever
    // the checks found.
    let listed = null;
    if (h.page && !h.page.isClosed()) listed = await h.page.$$eval('#requests summary', (heads) => heads.map((e) => e.textContent));
    if (h.browser) await h.browser.close();
    if (h.server && h.server.exitCode === null) h.server.kill('SIGTERM');
    if (h.serverExit) {
      const end = await h.serverExit;
      assert.equal(end.code, 0, 'qorhost serve stops cleanly: ' + end.stderr);
    }
    assert.deepEqual(h.pageErrors, [], 'the page ran without script errors');
    if (listed) expectListedOnceInOrder(listed);
  };

  // A GET of ours with the headers given, answered as status, headers and body.
  h.get = (pathAndQuery, headers = {}) => httpGet(h.port, pathAndQuery, headers);

  // Where a script's target lies now, in the page's pixels; null when nothing shows it.
  h.locate = async (target, page = h.page) => {
    const r = await h.get(`/locate?target=${encodeURIComponent(target)}&token=${h.token}`);
    if (r.status !== 200) return null;
    const p = JSON.parse(r.body.toString());
    const box = await page.locator('#screen').boundingBox();
    return { x: box.x + p.x, y: box.y + p.y };
  };

  h.waitFor = async (target, ms = 30000) => {
    const until = Date.now() + ms;
    for (;;) {
      const p = await h.locate(target);
      if (p) return p;
      if (Date.now() > until) throw new Error('nothing shows ' + target);
      await sleep(100);
    }
  };

  // Until the host has handled every message the page sent and the page has drawn every picture.
  // A page that never settles says how far it got: its counts, the windows it shows and its
  // status line.
  h.settle = async (page = h.page) => {
    try {
      await page.waitForFunction(() => {
        const d = document.body.dataset;
        return d.sent === d.input && d.pending === '0';
      }, null, { timeout: 30000 });
    } catch (e) {
      const seen = await page.evaluate(() => ({
        counts: { ...document.body.dataset },
        windows: [...document.querySelectorAll('canvas')].map((c) => c.dataset.caption || c.dataset.id),
        status: document.querySelector('#statusline')?.innerText,
      })).catch((why) => ({ unreadable: String(why) }));
      throw new Error(e.message + ' (the page: ' + JSON.stringify(seen) + ')', { cause: e });
    }
  };

  h.click = async (target, clickOptions = {}) => {
    const p = await h.waitFor(target);
    await h.page.mouse.click(p.x, p.y, clickOptions);
    await h.settle();
  };

  // The size in pixels of the control of that name in the window in front (from where its
  // corner and its middle lie).
  h.sizeOf = async (name) => {
    const corner = await h.waitFor(`pixel ${name} 0 0`);
    const middle = await h.waitFor(name);
    return { w: Math.round(2 * (middle.x - corner.x)), h: Math.round(2 * (middle.y - corner.y)), x: corner.x, y: corner.y };
  };

  // Whether the page shows that area of a control (control pixels) in one colour only: a box
  // with no text in it.
  h.showsNothingIn = async (name, left, top, right, bottom) => {
    await h.settle();
    const c = await h.sizeOf(name);
    const shot = PNG.sync.read(await h.page.screenshot({
      clip: { x: c.x + left, y: c.y + top, width: c.w - left - right, height: c.h - top - bottom },
      animations: 'disabled', caret: 'initial',
    }));
    for (let i = 4; i < shot.data.length; i += 4) {
      if (shot.data[i] !== shot.data[0] || shot.data[i + 1] !== shot.data[1] || shot.data[i + 2] !== shot.data[2]) return false;
    }
    return true;
  };

  // A notch of the browser's wheel where the pointer is. The wheel's event reaches the page
  // later than the call returns (playwright does not wait for it): the page has sent it first,
  // then it settles.
  h.wheel = async (dy, page = h.page) => {
    const before = Number(await page.evaluate(() => document.body.dataset.sent));
    await page.mouse.wheel(0, dy);
    await page.waitForFunction((b) => Number(document.body.dataset.sent) > b, before, { timeout: 30000 });
    await h.settle(page);
  };

  h.dblclick = async (target) => {
    const p = await h.waitFor(target);
    await h.page.mouse.dblclick(p.x, p.y);
    await h.settle();
  };

  // Typed with the browser's own keys into what has the focus.
  h.type = async (text) => {
    await h.page.keyboard.type(text);
    await h.settle();
  };

  h.press = async (key) => {
    await h.page.keyboard.press(key);
    await h.settle();
  };

  // The windows the page shows now: id, place and caption.
  h.windows = () => h.page.$$eval('#screen canvas', (cs) => cs.map((c) => ({
    id: Number(c.dataset.id), x: c.offsetLeft, y: c.offsetTop, w: c.width, h: c.height,
    caption: c.dataset.caption, modal: c.dataset.modal === '1', z: Number(c.style.zIndex),
  })));

  // Until a window whose caption passes test is shown (a RegExp or a text); answers it.
  h.waitForWindow = async (caption, ms = 30000) => {
    const passes = (c) => (caption instanceof RegExp ? caption.test(c) : c === caption);
    const until = Date.now() + ms;
    for (;;) {
      await h.settle();
      const w = (await h.windows()).find((x) => passes(x.caption));
      if (w) return w;
      if (Date.now() > until) throw new Error(`no window ${caption}: ${JSON.stringify(await h.windows())}`);
      await sleep(100);
    }
  };

  h.screenshot = async (name) => {
    await h.settle();
    await h.page.screenshot({ path: path.join(out, `${name}.png`) });
  };

  // The pointer off the screen area (onto the side panel), so no tool tip shows and nothing is
  // under it.
  h.pointerAway = async (page = h.page) => {
    const side = await page.locator('#side').boundingBox();
    await page.mouse.move(side.x + side.width / 2, side.y + 4);
    await h.settle(page);
  };

  // The browser's screenshot of each window against the platform's own Render of it, over the
  // part of the window that no window in front of it covers and the screen area shows; a
  // timer's repaint between the two is allowed another try.

  h.expectScreenMatchesRender = async (name, only = null) => {
    await h.pointerAway();
    const shown = await h.windows();
    let checked = 0;
    for (const w of shown) {
      if (only && !only(w)) continue;
      const over = shown.filter((o) => o.z > w.z);
      // What a window in front covers, and what lies past the screen area's edges (a dialog
      // placed by its owner may stand partly off the screen), nobody sees.
      const area = await h.page.locator('#screen').boundingBox();
      const covered = (x, y) => w.x + x < 0 || w.y + y < 0 || w.x + x >= area.width || w.y + y >= area.height ||
        over.some((o) => w.x + x >= o.x && w.x + x < o.x + o.w && w.y + y >= o.y && w.y + y < o.y + o.h);
      let diff = -1;
      let compared = 0;
      // Timers (a blinking icon, a caret) repaint on their own: a screenshot counts when the
      // window's Render was the same just before and after it, and the page had time to draw
      // what came before. On a loaded machine one try can outlast a timer's period several
      // times over, so the tries go on for a time rather than a count.
      const until = Date.now() + 45000;
      for (let attempt = 0; (attempt < 10 || Date.now() < until) && diff !== 0; ++attempt) {
        const before = await h.get(`/render/${w.id}.png?token=${h.token}`);
        assert.equal(before.status, 200, `render of window ${w.id}`);
        await sleep(attempt < 10 ? 150 : 20);
        await h.settle();
        const box = await h.page.locator(`#screen canvas[data-id="${w.id}"]`).boundingBox();
        const shotPng = await h.page.screenshot({
          clip: { x: box.x, y: box.y, width: w.w, height: w.h }, animations: 'disabled', caret: 'initial',
        });
        const r = await h.get(`/render/${w.id}.png?token=${h.token}`);
        if (!before.body.equals(r.body)) continue;
        fs.writeFileSync(path.join(out, `${name}-${w.id}-browser.png`), shotPng);
        fs.writeFileSync(path.join(out, `${name}-${w.id}-render.png`), r.body);
        const shot = PNG.sync.read(shotPng);
        const own = PNG.sync.read(r.body);
        assert.equal(shot.width, own.width);
        assert.equal(shot.height, own.height);
        diff = 0;
        compared = 0;
        for (let y = 0; y < own.height; ++y) {
          for (let x = 0; x < own.width; ++x) {
            if (covered(x, y)) continue;
            ++compared;
            const i = (y * own.width + x) * 4;
            if (own.data[i] !== shot.data[i] || own.data[i + 1] !== shot.data[i + 1] || own.data[i + 2] !== shot.data[i + 2]) ++diff;
          }
        }
      }
      assert.ok(compared > 0, `window ${w.id} (${w.caption}) shows some pixels (${name})`);
      assert.equal(diff, 0, `${diff} of ${compared} pixels of window ${w.id} (${w.caption}) differ from its Render (${name})`);
      ++checked;
    }
    assert.ok(checked > 0, `some window was compared (${name})`);
  };

  // The session's requests.log: the host's own, or the first session's folder of it.
  h.requestsLog = () => {
    for (const file of [path.join(hostOut, 'session-1', 'requests.log'), path.join(hostOut, 'requests.log')]) {
      if (fs.existsSync(file)) return fs.readFileSync(file, 'utf8');
    }
    return '';
  };

  // The blocks of requests.log of one request kind.
  h.blocks = (kind) => h.requestsLog().split(/\n(?=\d+ )/).filter((b) => new RegExp(`^\\d+ ${kind} `).test(b));

  // Until a block of that kind passes test; answers it.
  h.waitForBlock = async (kind, test = () => true, ms = 30000) => {
    const until = Date.now() + ms;
    for (;;) {
      const b = h.blocks(kind).find(test);
      if (b) return b;
      if (Date.now() > until) throw new Error(`requests.log has no ${kind} block as asked:\n${h.requestsLog().slice(-3000)}`);
      await sleep(100);
    }
  };

  return h;
}

module.exports = { harness, findChromium, sleep, startQorhost, httpGet, BROWSER_ARGS };

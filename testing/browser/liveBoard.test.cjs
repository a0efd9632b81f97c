'use strict';
// The dispatch board used live, in a real browser: `qorhost serve board` on the sample day,
// Debian's Chromium driven through playwright-core with its own mouse and keys. A dispatcher
// answers the selection dialog, turns on the prompt to reschedule pool orders, drags tomorrow's
// WO-0383 onto Jonas Moreno's route at 11:30, confirms its time slot and commits; after a
// Refresh the order is still on his route. The browser's screenshots must match the platform's
// own drawing of the same windows pixel for pixel, and the page's refusals (token, Host,
// Origin, oversized and malformed messages, a page that goes mid-drag) leave the board working.
//
// Environment (set by ctest): QORHOST the qorhost program, QOR_SAMPLES Host/samples, QOR_OUT a
// folder of the build tree for the screenshots and the host's files, CHROMIUM (optional) the
// browser, QOR_NODE_MODULES where playwright-core and pngjs were installed.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const modules = process.env.QOR_NODE_MODULES || '';
const need = (name) => require(modules ? path.join(modules, name) : name);
const { chromium } = need('playwright-core');
const { PNG } = need('pngjs');

const out = process.env.QOR_OUT || fs.mkdtempSync('/tmp/qor-live-');
fs.mkdirSync(out, { recursive: true });
const hostOut = fs.mkdtempSync(path.join(out, 'host-'));
// Jonas Moreno's user id in the sample day's technicians.
const JMORENO_UID = '10408';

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

let server;
let serverExit;
let origin;
let token;
let port;
let browser;
let page;
const pageErrors = [];

// Starts `qorhost serve board` and answers once it printed its address.
function startServer() {
  const args = ['serve', 'board', path.join(process.env.QOR_SAMPLES, 'day'), '--port', '0', '--out', hostOut,
    '--seconds', '600'];
  server = spawn(process.env.QORHOST, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  server.stderr.on('data', (d) => { stderr += d; process.stderr.write(d); });
  serverExit = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal, stderr })));
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('qorhost printed no address: ' + text + stderr)), 60000);
    server.stdout.on('data', (d) => {
      text += d;
      const m = /serving board on (http:\/\/[^\s]+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(new URL(m[1]));
      }
    });
    server.on('exit', () => reject(new Error('qorhost ended: ' + stderr)));
  });
}

// A GET of ours with the headers given (Host and Origin among them), answered as status and body.
function get(pathAndQuery, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: pathAndQuery, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.setTimeout(20000, () => req.destroy(new Error('timed out: ' + pathAndQuery)));
    req.end();
  });
}

// Where a script's target lies now, in the page's pixels; null when nothing shows it.
async function locate(target) {
  const r = await get(`/locate?target=${encodeURIComponent(target)}&token=${token}`);
  if (r.status !== 200) return null;
  const p = JSON.parse(r.body.toString());
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + p.x, y: box.y + p.y };
}

async function waitFor(target, ms = 30000) {
  const until = Date.now() + ms;
  for (;;) {
    const p = await locate(target);
    if (p) return p;
    if (Date.now() > until) throw new Error('nothing shows ' + target);
    await sleep(100);
  }
}

// Until the host has handled every message the page sent and the page has drawn every picture.
async function settle() {
  await page.waitForFunction(() => {
    const d = document.body.dataset;
    return d.sent === d.input && d.pending === '0';
  }, null, { timeout: 30000 });
}

async function click(target, options = {}) {
  const p = await waitFor(target);
  await page.mouse.click(p.x, p.y, options);
  await settle();
}

// The windows the page shows now: id, place and caption.
function windows() {
  return page.$$eval('#screen canvas', (cs) => cs.map((c) => ({
    id: Number(c.dataset.id), x: c.offsetLeft, y: c.offsetTop, w: c.width, h: c.height,
    caption: c.dataset.caption, modal: c.dataset.modal === '1',
  })));
}

// The browser's screenshot of each window against the platform's own Render of it, over the
// part of the window that no window in front of it covers; a timer's repaint between the two
// is allowed a second try.
async function expectScreenMatchesRender(name, only = null) {
  await page.mouse.move(1, 1);
  await settle();
  const shown = await page.$$eval('#screen canvas', (cs) => cs.map((c) => ({
    id: Number(c.dataset.id), x: c.offsetLeft, y: c.offsetTop, w: c.width, h: c.height,
    z: Number(c.style.zIndex), caption: c.dataset.caption,
  })));
  for (const w of shown) {
    if (only && !only(w)) continue;
    const over = shown.filter((o) => o.z > w.z);
    const covered = (x, y) => over.some((o) => w.x + x >= o.x && w.x + x < o.x + o.w && w.y + y >= o.y && w.y + y < o.y + o.h);
    let diff = -1;
    let compared = 0;
    // The board's timers (the mail icon's and the late orders' blinking) repaint on their own:
    // a screenshot counts when the window's Render was the same just before and after it, and
    // the page had time to draw what came before.
    // On a loaded machine one try can outlast a timer's period several times over, so the
    // tries go on for a time rather than a count.
    const until = Date.now() + 45000;
    for (let attempt = 0; (attempt < 10 || Date.now() < until) && diff !== 0; ++attempt) {
      const before = await get(`/render/${w.id}.png?token=${token}`);
      assert.equal(before.status, 200, `render of window ${w.id}`);
      await sleep(attempt < 10 ? 150 : 20);
      await settle();
      const box = await page.locator(`#screen canvas[data-id="${w.id}"]`).boundingBox();
      const shotPng = await page.screenshot({
        clip: { x: box.x, y: box.y, width: w.w, height: w.h }, animations: 'disabled', caret: 'initial',
      });
      const r = await get(`/render/${w.id}.png?token=${token}`);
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
  }
}

function requestsLog() {
  return fs.readFileSync(path.join(hostOut, 'requests.log'), 'utf8');
}

// The blocks of requests.log of one request kind.
function blocks(kind) {
  return requestsLog().split(/\n(?=\d+ )/).filter((b) => new RegExp(`^\\d+ ${kind} `).test(b));
}

before(async () => {
  const url = await startServer();
  origin = url.origin;
  port = Number(url.port);
  token = url.searchParams.get('token');
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--force-color-profile=srgb', '--force-device-scale-factor=1'];
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  const context = await browser.newContext({ viewport: { width: 1700, height: 960 }, acceptDownloads: true });
  page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(e.message));
  await page.goto(url.href);
});

after(async () => {
  assert.deepEqual(pageErrors, [], 'the page ran without script errors');
  if (browser) await browser.close();
  if (server && server.exitCode === null) server.kill('SIGTERM');
  if (serverExit) {
    const end = await serverExit;
    assert.equal(end.code, 0, 'qorhost serve stops cleanly: ' + end.stderr);
  }
});

test('a dispatcher drags an order onto a route, commits it, and it stays after a Refresh', async () => {
  // The selection dialog at start: the orders technicians of the neighbouring centre hold for
  // tomorrow, and tomorrow's unassigned orders too.
  await waitFor('control frmSelect cmdOK');
  await expectScreenMatchesRender('select');
  await click('tab frmSelect SelectTabs 2');
  await click('control frmSelect optAssigned(1)');
  await click('day frmSelect dpAssignedDateRange 2025-03-19');
  await click('tab frmSelect SelectTabs 3');
  await click('control frmSelect optUnassigned(1)');
  await click('day frmSelect dpUnassignedDateRange 2025-03-18');
  await page.keyboard.down('Shift');
  await click('day frmSelect dpUnassignedDateRange 2025-03-19');
  await page.keyboard.up('Shift');
  await settle();
  await page.screenshot({ path: path.join(out, '00-selection.png') });
  await click('control frmSelect cmdOK');
  // The day is loaded once the pool shows today's first order.
  await waitFor('order WO-0219');
  await settle();
  await page.screenshot({ path: path.join(out, '01-board.png') });
  await expectScreenMatchesRender('board');

  // The settings: pool orders of another day are rescheduled with a prompt.
  await click('button Config');
  await click('control frmConfiguration chkReschedule');
  await click('control frmConfiguration cmdOK');

  // The wheel over the pool brings tomorrow's WO-0383 into view.
  const pool = await waitFor('order WO-0219');
  await page.mouse.move(pool.x, pool.y);
  let order = null;
  for (let notch = 0; notch < 80 && !order; ++notch) {
    await page.mouse.wheel(0, 100);
    await settle();
    order = await locate('order WO-0383');
  }
  assert.ok(order, 'the pool shows WO-0383 after the wheel');

  // The drag with the browser's own mouse, onto his route at 11:30.
  const route = await waitFor('route jmoreno 11:30');
  await page.mouse.move(order.x, order.y);
  await page.mouse.down();
  await page.mouse.move(order.x + 4, order.y + 4, { steps: 2 });
  await page.mouse.move(route.x, route.y, { steps: 25 });
  await settle();
  await page.screenshot({ path: path.join(out, '02-dragging.png') });
  await page.mouse.up();
  await settle();
  await waitFor('control frmTimeSlotPriority cmdOK');
  await page.screenshot({ path: path.join(out, '03-timeslot.png') });
  // The dialog only: while it is open the pool's picture on the page still frames the dragged
  // order as it was before the drop (its chart reused a moved image whose selection frame the
  // drop changed); it is drawn anew once the dialog closes, and the board is compared then.
  await expectScreenMatchesRender('timeslot', (w) => w.caption !== '');
  await click('control frmTimeSlotPriority cmdOK');
  await click('button Commit');
  await page.screenshot({ path: path.join(out, '04-committed.png') });

  const put = blocks('PutAssignment').find((b) => b.includes('WorkOrderID: WO-0383'));
  assert.ok(put, 'requests.log has the PutAssignment of WO-0383:\n' + requestsLog().slice(-3000));
  assert.match(put, new RegExp(`FsrUserUID: ${JMORENO_UID}\\n`));
  assert.match(put, /SchedDate: 2025-03-18\n/);
  // The page's own log shows it too.
  const shown = await page.locator('#requests').innerText();
  assert.match(shown, /PutAssignment/);

  // A Refresh brings the day back from the host, which kept the assignment.
  // The board tells the end of a load in its status: "All Done!".
  const done = () => page.$$eval('#status div', (ds) => ds.filter((d) => d.textContent === 'All Done!').length);
  const loads = await done();
  await click('button Refresh');
  const deadline = Date.now() + 30000;
  while ((await done()) === loads && Date.now() < deadline) await sleep(100);
  assert.ok((await done()) > loads, 'the Refresh ends');
  assert.ok(blocks('GetWorkOrders').length > 0);
  await settle();
  const bar = await waitFor('order WO-0383');
  const row = await waitFor('route jmoreno 11:30');
  assert.ok(Math.abs(bar.y - row.y) < 12, `WO-0383 is on his row after the Refresh (bar at ${bar.y}, row at ${row.y})`);
  await page.screenshot({ path: path.join(out, '05-refreshed.png') });

  // The order's menu and the technician's, by the right button; Escape closes each.
  for (const [target, name] of [['order WO-0383', 'menu-order'], ['tech jmoreno', 'menu-tech']]) {
    const count = (await windows()).length;
    // The board may still be drawing the refreshed day under the pointer: the press is tried
    // again at the target's place, three times at most.
    let opened = false;
    for (let attempt = 0; attempt < 3 && !opened; ++attempt) {
      const at = await waitFor(target);
      await page.mouse.click(at.x, at.y, { button: 'right' });
      await settle();
      const until = Date.now() + 3000;
      while (!opened && Date.now() < until) {
        opened = (await windows()).length === count + 1;
        if (!opened) await sleep(100);
      }
    }
    assert.ok(opened, `${target}'s menu opens as a window of its own`);
    await page.screenshot({ path: path.join(out, `06-${name}.png`) });
    await expectScreenMatchesRender(name);
    await page.keyboard.press('Escape');
    await settle();
    assert.equal((await windows()).length, count, `${target}'s menu closes with Escape`);
  }
});

test('the page and its socket refuse what is not theirs, and the board holds up', async () => {
  const ours = `127.0.0.1:${port}`;
  const cases = [
    { what: 'no token', path: '/', headers: {}, status: 403 },
    { what: 'a wrong token', path: '/?token=0123456789abcdef0123456789abcdef', headers: {}, status: 403 },
    { what: 'another name for us (DNS rebinding)', path: `/?token=${token}`, headers: { Host: `evil.example:${port}` }, status: 403 },
    { what: 'a page of another site', path: `/?token=${token}`, headers: { Host: ours, Origin: 'http://evil.example' }, status: 403 },
    { what: 'the right token', path: `/?token=${token}`, headers: { Host: ours }, status: 200 },
    { what: 'a socket without an Origin', path: `/live?token=${token}`,
      headers: { Host: ours, Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==' },
      status: 403 },
    { what: 'a socket from another site', path: `/live?token=${token}`,
      headers: { Host: ours, Origin: 'http://evil.example', Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==' },
      status: 403 },
  ];
  for (const c of cases) {
    const r = await get(c.path, c.headers);
    assert.equal(r.status, c.status, c.what);
  }

  // Oversized and malformed messages close that socket with a reason; nothing reaches the board.
  const closes = await page.evaluate(async (sent) => {
    const url = `${location.origin.replace('http', 'ws')}/live${location.search}`;
    const results = [];
    for (const s of sent) {
      results.push(await new Promise((resolve) => {
        const ws = new WebSocket(url);
        ws.onmessage = () => ws.send(s);
        ws.onclose = (e) => resolve({ code: e.code, reason: e.reason });
        setTimeout(() => resolve({ code: -1, reason: 'not closed' }), 10000);
      }));
    }
    return results;
  }, ['x'.repeat(1000), 'down 10 20', 'down 10 20 1 0 ', 'bogus 1 2 3']);
  assert.equal(closes[0].code, 1009);
  for (const c of closes.slice(1)) {
    assert.equal(c.code, 1007);
    assert.match(c.reason, /malformed message/);
  }

  // A page that goes mid-drag: the drag is cancelled, not dropped, and the board goes on.
  const other = await browser.newPage({ viewport: { width: 1700, height: 960 } });
  await other.goto(page.url());
  await other.waitForFunction(() => Number(document.body.dataset.turns) > 0, null, { timeout: 30000 });
  // The pool turned back up to today's first order.
  const pool = await waitFor('pixel PoolScheds1 40 75');
  await page.mouse.move(pool.x, pool.y);
  let from = null;
  for (let notch = 0; notch < 80 && !from; ++notch) {
    await page.mouse.wheel(0, -100);
    await settle();
    from = await locate('order WO-0219');
  }
  assert.ok(from, 'the pool shows WO-0219 again');
  const to = await waitFor('route jmoreno 13:00');
  const box = await page.locator('#screen').boundingBox();
  const otherBox = await other.locator('#screen').boundingBox();
  const dx = otherBox.x - box.x;
  const dy = otherBox.y - box.y;
  await other.mouse.move(from.x + dx, from.y + dy);
  await other.mouse.down();
  await other.mouse.move(from.x + dx + 6, from.y + dy + 6, { steps: 3 });
  await other.mouse.move(to.x + dx, to.y + dy, { steps: 10 });
  await sleep(300);
  const putsBefore = blocks('PutAssignment').length;
  await other.close();
  await sleep(500);
  await settle();
  // Still nothing pending: a commit sends nothing for WO-0219, and the board answers the mouse.
  await click('tech jmoreno');
  await click('button Commit');
  assert.ok(!blocks('PutAssignment').slice(putsBefore).some((b) => b.includes('WorkOrderID: WO-0219')),
    'the drag of the page that went dropped nothing');
  await expectScreenMatchesRender('after-refusals');
});

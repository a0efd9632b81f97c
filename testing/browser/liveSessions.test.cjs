'use strict';
// Several people at once on `qorhost serve board`, in a real browser: each browser context is a
// person, whom the entry address sends on to a session of their own, with a worker process of
// its own. Two dispatchers drop different pool orders on the same route: each sees only their
// own pending change, and each session's requests.log holds only its own commit. A third person
// past --max-sessions is told so. A reload in the middle of the settings dialog comes back to
// the same dialog of the same worker. A worker killed with SIGKILL ends only its session: its
// page says so and offers a new one, while the other dispatcher goes on.
//
// Environment (set by ctest): QORHOST the qorhost program, QOR_SAMPLES Host/samples, QOR_OUT a
// folder of the build tree for the screenshots and the host's files, CHROMIUM (optional) the
// browser, QOR_NODE_MODULES where playwright-core was installed.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const modules = process.env.QOR_NODE_MODULES || '';
const need = (name) => require(modules ? path.join(modules, name) : name);
const { chromium } = need('playwright-core');
const { findChromium, sleep, startQorhost, httpGet, BROWSER_ARGS } = require('./liveHarness.cjs');

const out = process.env.QOR_OUT || fs.mkdtempSync('/tmp/qor-sessions-');
fs.mkdirSync(out, { recursive: true });
const hostOut = fs.mkdtempSync(path.join(out, 'host-'));
const MAX_SESSIONS = 2;

let server;
let serverExit;
let serverText = '';
let entry;
let port;
let browser;
const pageErrors = [];

async function startServer() {
  const args = ['serve', 'board', path.join(process.env.QOR_SAMPLES, 'day'), '--port', '0', '--out', hostOut,
    '--seconds', '600', '--max-sessions', String(MAX_SESSIONS)];
  const started = await startQorhost(args, 'board', (d) => { serverText += d; });
  server = started.proc;
  serverExit = started.exit;
  return started.url;
}

// The worker's process id the front printed for session n.
async function workerOf(n) {
  const until = Date.now() + 10000;
  for (;;) {
    const m = new RegExp(`^session ${n}: worker (\\d+)$`, 'm').exec(serverText);
    if (m) return Number(m[1]);
    if (Date.now() > until) throw new Error(`no worker printed for session ${n}:\n${serverText}`);
    await sleep(50);
  }
}

function get(pathAndQuery, headers = {}) {
  return httpGet(port, pathAndQuery, headers);
}

// One person: a browser context of their own on the entry address.
async function person(name) {
  const context = await browser.newContext({ viewport: { width: 1500, height: 900 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(`${name}: ${e.message}`));
  await page.goto(entry.href);
  const p = { name, context, page, token: new URL(page.url()).searchParams.get('token') };
  await page.waitForFunction(() => Number(document.body.dataset.turns) > 0, null, { timeout: 30000 });
  return p;
}

async function locate(p, target) {
  const r = await get(`/locate?target=${encodeURIComponent(target)}&token=${p.token}`);
  if (r.status !== 200) return null;
  const at = JSON.parse(r.body.toString());
  const box = await p.page.locator('#screen').boundingBox();
  return { x: box.x + at.x, y: box.y + at.y };
}

async function waitFor(p, target, ms = 30000) {
  const until = Date.now() + ms;
  for (;;) {
    const at = await locate(p, target);
    if (at) return at;
    if (Date.now() > until) throw new Error(`${p.name}: nothing shows ${target}`);
    await sleep(100);
  }
}

async function settle(p) {
  await p.page.waitForFunction(() => {
    const d = document.body.dataset;
    return d.sent === d.input && d.pending === '0';
  }, null, { timeout: 30000 });
}

async function click(p, target) {
  const at = await waitFor(p, target);
  await p.page.mouse.click(at.x, at.y);
  await settle(p);
}

function modalCaptions(p) {
  return p.page.$$eval('#screen canvas', (cs) => cs.filter((c) => c.dataset.modal === '1').map((c) => c.dataset.caption));
}

function requestsLog(n) {
  const file = path.join(hostOut, `session-${n}`, 'requests.log');
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
}

function puts(n) {
  return requestsLog(n).split(/\n(?=\d+ )/).filter((b) => /^\d+ PutAssignment /.test(b));
}

// Answers the selection dialog with what it proposes; the day is loaded once the pool shows
// its first order.
async function loadDay(p) {
  await click(p, 'control frmSelect cmdOK');
  await waitFor(p, 'order WO-0219');
  await settle(p);
}

// Drags order onto Jonas Moreno's route at 13:00 with the browser's own mouse and answers the
// time-slot dialog when one opens.
async function drop(p, order) {
  const from = await waitFor(p, `order ${order}`);
  const to = await waitFor(p, 'route jmoreno 13:00');
  await p.page.mouse.move(from.x, from.y);
  await p.page.mouse.down();
  await p.page.mouse.move(from.x + 5, from.y + 5, { steps: 2 });
  await p.page.mouse.move(to.x, to.y, { steps: 15 });
  await p.page.mouse.up();
  await settle(p);
  const until = Date.now() + 3000;
  while (Date.now() < until) {
    if (await locate(p, 'control frmTimeSlotPriority cmdOK')) {
      await click(p, 'control frmTimeSlotPriority cmdOK');
      break;
    }
    await sleep(100);
  }
}

// Whether order's bar lies on Jonas Moreno's row.
async function onHisRoute(p, order) {
  const bar = await locate(p, `order ${order}`);
  const row = await waitFor(p, 'route jmoreno 13:00');
  return bar !== null && Math.abs(bar.y - row.y) < 12;
}

before(async () => {
  entry = await startServer();
  port = Number(entry.port);
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
});

after(async () => {
  assert.deepEqual(pageErrors, [], 'the pages ran without script errors');
  if (browser) await browser.close();
  if (server && server.exitCode === null) server.kill('SIGTERM');
  if (serverExit) {
    const end = await serverExit;
    assert.equal(end.code, 0, 'qorhost serve stops cleanly: ' + end.stderr);
  }
});

test('two dispatchers at once each have a board, a worker and files of their own', async () => {
  const a = await person('a');
  const b = await person('b');
  assert.notEqual(a.token, b.token, 'each person has a session token of their own');
  const pidA = await workerOf(1);
  const pidB = await workerOf(2);
  assert.notEqual(pidA, pidB, 'each session has a worker process of its own');

  // Past the bound, a person is told so.
  const third = await get(entry.pathname + entry.search);
  assert.equal(third.status, 503);
  assert.match(third.body.toString(), /Too many sessions: this server takes 2 people at once/);

  // The front's own answers: the entry token opens sessions and nothing else, a token of no
  // session reaches nothing, the rules of Host and Origin hold at the front too.
  const entryToken = entry.searchParams.get('token');
  const refusals = [
    { what: 'the entry token beyond the page', path: `/download/1?token=${entryToken}`, status: 404 },
    { what: 'the entry token for a picture', path: `/render/1.png?token=${entryToken}`, status: 404 },
    { what: 'no session\'s token', path: `/?token=${'0'.repeat(32)}`, status: 403 },
    { what: 'no token', path: '/', status: 403 },
    { what: 'another site\'s name for the entry', path: entry.pathname + entry.search, headers: { Host: `evil.example:${port}` }, status: 403 },
    { what: 'another site\'s page', path: `/?token=${a.token}`, headers: { Origin: 'http://evil.example' }, status: 403 },
    { what: 'a live session has not ended', path: `/ended?token=${a.token}`, status: 404 },
  ];
  for (const r of refusals) assert.equal((await get(r.path, r.headers)).status, r.status, r.what);

  // Each session's folder, its socket and its output are its owner's alone.
  const folders = {};
  for (const pid of [pidA, pidB]) {
    const argv = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
    const folder = argv[argv.indexOf('--worker') + 1];
    folders[pid] = folder;
    assert.ok(!argv.some((arg) => arg.includes(a.token) || arg.includes(b.token)), 'no token on a command line');
    assert.equal(fs.statSync(folder).mode & 0o777, 0o700, `${folder} is for its owner alone`);
    assert.equal(fs.statSync(path.join(folder, 'live.sock')).mode & 0o077, 0, 'the worker\'s socket too');
    const env = fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
    assert.ok(env.includes(`TMPDIR=${path.join(folder, 'tmp')}`), 'the worker\'s temporary files are in its folder');
    assert.ok(env.includes(`QOR_SETTINGS_DIR=${path.join(folder, 'settings')}`), 'and its settings');
  }
  for (const n of [1, 2]) assert.equal(fs.statSync(path.join(hostOut, `session-${n}`)).mode & 0o077, 0);

  await loadDay(a);
  await loadDay(b);
  await drop(a, 'WO-0219');
  // B's order: the first of these the pool shows.
  let other = null;
  for (const o of ['WO-0224', 'WO-0230', 'WO-0231', 'WO-0233', 'WO-0235', 'WO-0236', 'WO-0238', 'WO-0244'])
    if (!other && await locate(b, `order ${o}`)) other = o;
  assert.ok(other, 'the pool shows a second order');
  await drop(b, other);
  await a.page.screenshot({ path: path.join(out, 'sessions-a-dropped.png') });
  await b.page.screenshot({ path: path.join(out, 'sessions-b-dropped.png') });

  // Each sees only their own pending change.
  assert.ok(await onHisRoute(a, 'WO-0219'), 'a sees WO-0219 on his route');
  assert.ok(!(await onHisRoute(a, other)), `a does not see ${other} there`);
  assert.ok(await onHisRoute(b, other), `b sees ${other} on his route`);
  assert.ok(!(await onHisRoute(b, 'WO-0219')), 'b does not see WO-0219 there');

  // Each commit reaches only its own session's log.
  await click(a, 'button Commit');
  await click(b, 'button Commit');
  const has = (n, o) => puts(n).some((blk) => blk.includes(`WorkOrderID: ${o}`));
  const until = Date.now() + 15000;
  while (!(has(1, 'WO-0219') && has(2, other)) && Date.now() < until) await sleep(100);
  assert.ok(has(1, 'WO-0219'), 'session 1 logged its PutAssignment of WO-0219:\n' + requestsLog(1).slice(-2000));
  assert.ok(!has(1, other), `session 1 logged nothing of ${other}`);
  assert.ok(has(2, other), `session 2 logged its PutAssignment of ${other}`);
  assert.ok(!has(2, 'WO-0219'), 'session 2 logged nothing of WO-0219');

  // A session's token reaches only its own worker's pictures: the render of a window is the
  // session's own, and a token of no session reaches nothing.
  const ids = await a.page.$$eval('#screen canvas', (cs) => cs.map((c) => Number(c.dataset.id)));
  assert.equal((await get(`/render/${ids[0]}.png?token=${a.token}`)).status, 200);
  assert.equal((await get(`/render/${ids[0]}.png?token=${'0'.repeat(32)}`)).status, 403);
  assert.equal((await get(`/download/1?token=${b.token}`)).status, 404, 'b has no printout, whoever printed');

  // --- a reload in the middle of a dialog ----------------------------------------------
  await click(a, 'button Config');
  await waitFor(a, 'control frmConfiguration cmdOK');
  const before = await modalCaptions(a);
  assert.equal(before.length, 1, 'the settings dialog is open');
  await a.page.reload();
  assert.equal(new URL(a.page.url()).searchParams.get('token'), a.token, 'the reload keeps the session');
  await a.page.waitForFunction(() => Number(document.body.dataset.turns) > 0, null, { timeout: 30000 });
  await settle(a);
  assert.deepEqual(await modalCaptions(a), before, 'the reload shows the same dialog again');
  await waitFor(a, 'control frmConfiguration cmdOK');
  await a.page.screenshot({ path: path.join(out, 'sessions-a-reloaded.png') });
  // The reloaded page drew the dialog whole: its canvas holds the platform's own Render of it.
  const differ = await a.page.evaluate(async () => {
    const canvas = document.querySelector('#screen canvas[data-modal="1"]');
    const r = await fetch(`/render/${canvas.dataset.id}.png${location.search}`);
    const picture = await createImageBitmap(await r.blob());
    const own = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
    own.drawImage(picture, 0, 0);
    const want = own.getImageData(0, 0, picture.width, picture.height).data;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    if (want.length !== have.length) return -1;
    let n = 0;
    for (let i = 0; i < want.length; i += 4) if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) ++n;
    return n;
  });
  assert.equal(differ, 0, 'the reloaded dialog\'s pixels are its Render\'s');
  assert.doesNotMatch(serverText, /^session 3:/m, 'the reload started no new control');
  assert.equal(await workerOf(1), pidA);
  await click(a, 'control frmConfiguration cmdOK');
  assert.deepEqual(await modalCaptions(a), [], 'the dialog closes as before the reload');

  // --- a worker killed ---------------------------------------------------------------------
  process.kill(pidB, 'SIGKILL');
  await b.page.waitForFunction(() => getComputedStyle(document.getElementById('overlay')).display !== 'none', null,
    { timeout: 15000 });
  const why = await b.page.locator('#why').innerText();
  assert.match(why, /^The session has ended: its worker was killed \(signal 9/);
  await b.page.screenshot({ path: path.join(out, 'sessions-b-killed.png') });
  const ended = await get(`/?token=${b.token}`);
  assert.equal(ended.status, 410, 'the ended session\'s address says it ended');
  assert.match(ended.body.toString(), /The session has ended/);
  const m = new RegExp('^session 2: ended \\((.*)\\)$', 'm').exec(serverText);
  assert.ok(m, 'the front tells that session 2 ended:\n' + serverText);
  // Reaped, so no zombie is left, and its private folder is gone.
  const reaped = Date.now() + 10000;
  while (fs.existsSync(`/proc/${pidB}`) && Date.now() < reaped) await sleep(50);
  assert.ok(!fs.existsSync(`/proc/${pidB}`), 'the killed worker was reaped');
  assert.ok(!fs.existsSync(folders[pidB]), 'its folder was removed');
  assert.ok(fs.existsSync(folders[pidA]), 'the other session\'s folder stays');

  // The other dispatcher goes on: a Refresh loads the day again.
  const done = () => a.page.$$eval('#status div', (ds) => ds.filter((d) => d.textContent === 'All Done!').length);
  const loads = await done();
  await click(a, 'button Refresh');
  const refreshed = Date.now() + 30000;
  while ((await done()) === loads && Date.now() < refreshed) await sleep(100);
  assert.ok((await done()) > loads, 'a\'s Refresh ends');
  assert.ok(await onHisRoute(a, 'WO-0219'), 'a\'s committed order is still on his route');

  // The killed session's page offers a new session, which starts a new worker.
  await b.page.click('#again');
  await b.page.waitForFunction(() => Number(document.body.dataset.turns) > 0, null, { timeout: 30000 });
  const fresh = new URL(b.page.url()).searchParams.get('token');
  assert.notEqual(fresh, b.token);
  b.token = fresh;
  const pidB2 = await workerOf(3);
  assert.notEqual(pidB2, pidB);
  await waitFor(b, 'control frmSelect cmdOK');
  await b.page.screenshot({ path: path.join(out, 'sessions-b-new.png') });
});

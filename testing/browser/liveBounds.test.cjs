'use strict';
// What one person (or nobody at all) may cost `qorhost serve` on loopback, without a browser:
// each case sends what a session holder or a crowd could send, and checks that the worker and
// the front stay within their bounds while a second person's page and socket still answer.
//
// Printed, for each case: what was sent, the worker's and the front's peak resident memory
// (VmHWM) and open descriptors, and how long the second person's page (a GET) and socket (a
// message to its turn) took to answer; asserted: the bounds (the worker's memory, the refused
// sockets, the 503s, the ended sessions and their reasons), not the times.
//
// Environment: QORHOST the qorhost program, QOR_SAMPLES Host/samples, QOR_OUT a folder of the
// build tree. Run with node --experimental-websocket (Node 20's WebSocket client).

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { sleep, httpGet } = require('./liveHarness.cjs');

const out = process.env.QOR_OUT || fs.mkdtempSync('/tmp/qor-bounds-');
fs.mkdirSync(out, { recursive: true });
const runOut = fs.mkdtempSync(path.join(out, 'bounds-'));
// The fronts' temporary folder, where a killed front's folders are looked for: a short path of
// the system's own, for the sessions' sockets (a socket's path holds 107 bytes at most).
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-bounds-'));
const MiB = 1024 * 1024;

const fronts = [];
after(async () => {
  for (const f of fronts) if (f.proc.exitCode === null && f.proc.signalCode === null) f.proc.kill('SIGTERM');
  await Promise.all(fronts.map((f) => f.exit));
  fs.rmSync(tmp, { recursive: true, force: true });
});

// `qorhost serve CONTROL` with args, its output kept; answers once it printed its address.
async function startFront(control, folder, args = []) {
  const proc = spawn(process.env.QORHOST, ['serve', control, path.join(process.env.QOR_SAMPLES, folder), '--port', '0',
    '--out', fs.mkdtempSync(path.join(runOut, 'out-')), '--seconds', '300', ...args],
  { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, TMPDIR: tmp } });
  const f = { proc, text: '', stderr: '' };
  f.exit = new Promise((resolve) => proc.on('exit', (code, signal) => resolve({ code, signal })));
  proc.stdout.on('data', (d) => { f.text += d; });
  proc.stderr.on('data', (d) => { f.stderr += d; });
  fronts.push(f);
  for (let i = 0; i < 600 && !/serving \S+ on /.test(f.text); ++i) await sleep(50);
  const m = /serving \S+ on (\S+)/.exec(f.text);
  assert.ok(m, 'the front printed its address: ' + f.stderr);
  f.url = new URL(m[1]);
  f.port = Number(f.url.port);
  f.origin = `http://127.0.0.1:${f.port}`;
  f.entry = f.url.pathname + f.url.search;
  return f;
}

async function get(f, target, timeoutMs = 20000) {
  const r = await httpGet(f.port, target, {}, timeoutMs);
  return { ...r, body: r.body.toString() };
}

// A session's token and its worker's process id.
async function openSession(f) {
  const r = await get(f, f.entry);
  assert.equal(r.status, 303, 'the entry address sends the person on: ' + r.body);
  const token = new URL(r.headers.location, f.url).searchParams.get('token');
  const n = (f.text.match(/^session \d+: worker \d+$/gm) || []).length;
  const pid = Number([...f.text.matchAll(/^session (\d+): worker (\d+)$/gm)][n - 1][2]);
  return { token, pid };
}

function status(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const kib = (name) => Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(text)[1]);
    return { hwm: kib('VmHWM') / 1024, size: kib('VmSize') / 1024, fds: fs.readdirSync(`/proc/${pid}/fd`).length };
  } catch (e) {
    return null;  // gone
  }
}
const mib = (s) => (s ? `${s.hwm.toFixed(0)} MiB peak, ${s.fds} descriptors` : 'gone');

// A page of the live socket that reads every frame (Node's WebSocket): its messages answered by
// their turns.
class Page {
  async open(f, token) {
    this.socket = new WebSocket(`ws://127.0.0.1:${f.port}/live?token=${token}`, { headers: { Origin: f.origin } });
    this.socket.binaryType = 'arraybuffer';
    this.texts = [];
    this.handled = 0;
    this.sent = 0;
    this.closed = null;
    this.socket.onmessage = (e) => {
      if (typeof e.data !== 'string') return;
      const m = JSON.parse(e.data);
      this.texts.push(m);
      if (m.t === 'turn') this.handled = m.input;
    };
    this.socket.onclose = (e) => { this.closed = { code: e.code, reason: e.reason }; };
    await new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('the live socket did not open'));
    });
    return this;
  }
  // Sends a message and waits for its turn: the milliseconds it took (Infinity: none in 20 s).
  async answer(text) {
    const n = ++this.sent;
    const started = Date.now();
    this.socket.send(text);
    while (this.handled < n && this.closed === null && Date.now() - started < 20000) await sleep(5);
    return this.handled >= n ? Date.now() - started : Infinity;
  }
  async until(what, ms = 20000) {
    const end = Date.now() + ms;
    while (!what() && Date.now() < end) await sleep(20);
    return what();
  }
}

// A live socket spoken by hand over TCP, so that it can stop reading (Node's own always reads).
class RawSocket {
  constructor(f, token) {
    this.frames = [];
    this.closed = null;
    this.buffer = Buffer.alloc(0);
    this.upgraded = false;
    this.socket = net.connect(f.port, '127.0.0.1');
    this.ready = new Promise((resolve, reject) => {
      this.socket.once('connect', () => {
        const key = crypto.randomBytes(16).toString('base64');
        this.socket.write(`GET /live?token=${token} HTTP/1.1\r\nHost: 127.0.0.1:${f.port}\r\nOrigin: ${f.origin}\r\n` +
          `Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      this.socket.on('data', (d) => {
        this.buffer = Buffer.concat([this.buffer, d]);
        if (!this.upgraded) {
          const end = this.buffer.indexOf('\r\n\r\n');
          if (end < 0) return;
          const head = this.buffer.subarray(0, end).toString();
          this.buffer = this.buffer.subarray(end + 4);
          this.upgraded = true;
          this.accepted = /^HTTP\/1.1 101/.test(head);
          if (!this.accepted) return reject(new Error(head.split('\r\n')[0]));
          resolve();
        }
        this.parse();
      });
      this.socket.on('error', () => {});
      this.socket.on('close', () => { if (!this.closed) this.closed = { code: 0, reason: 'dropped' }; });
    });
  }
  parse() {
    for (;;) {
      if (this.buffer.length < 2) return;
      let length = this.buffer[1] & 0x7f;
      let at = 2;
      if (length === 126) { if (this.buffer.length < 4) return; length = this.buffer.readUInt16BE(2); at = 4; }
      if (length === 127) { if (this.buffer.length < 10) return; length = Number(this.buffer.readBigUInt64BE(2)); at = 10; }
      if (this.buffer.length < at + length) return;
      const opcode = this.buffer[0] & 0x0f;
      const payload = this.buffer.subarray(at, at + length);
      this.buffer = this.buffer.subarray(at + length);
      if (opcode === 8) this.closed = { code: payload.length >= 2 ? payload.readUInt16BE(0) : 1005, reason: payload.subarray(2).toString() };
      else this.frames.push(opcode);
    }
  }
  send(text) {
    const payload = Buffer.from(text);
    const mask = crypto.randomBytes(4);
    const masked = Buffer.from(payload.map((b, i) => b ^ mask[i % 4]));
    this.socket.write(Buffer.concat([Buffer.from([0x81, 0x80 | payload.length]), mask, masked]));
  }
}

// A person: a session, its page's socket, and the page's size sent and answered.
async function person(f, size) {
  const p = await openSession(f);
  p.page = await new Page().open(f, p.token);
  assert.ok(Number.isFinite(await p.page.answer(`size ${size}`)), `'size ${size}' is answered`);
  return p;
}

// How long the second person's page and socket take to answer now.
async function secondPerson(f, person) {
  const started = Date.now();
  const r = await get(f, `/?token=${person.token}`).catch(() => ({ status: 0 }));
  const pageMs = Date.now() - started;
  const socketMs = await person.page.answer('move 5 5 0 0');
  return { page: r.status, pageMs, socketMs };
}

const rows = [];
function report(sent, worker, front, second) {
  const row = `${sent} | worker: ${mib(worker)} | front: ${mib(front)} | second person: page ${second.page} in ` +
    `${second.pageMs} ms, socket in ${second.socketMs} ms${second.pageMs <= 1000 && second.socketMs <= 1000 ? '' : ' (over 1 s)'}`;
  rows.push(row);
  console.log(row);
}
after(() => { for (const row of rows) console.log('bounds: ' + row); });

test('one session cannot take the machine: its screen, its sockets, its bytes', { timeout: 240000 }, async () => {
  const f = await startFront('board', 'day', ['--max-sessions', '3']);
  const second = await person(f, '1200 800');

  // The size the page asks for is cut to 3840 x 2160.
  const holder = await person(f, '32767 32767');
  const { page } = holder;
  assert.ok(await page.until(() => page.texts.some((m) => m.t === 'windows' && m.list.some((w) => w.w === 3840 && w.h === 2160))),
    'the control\'s window is cut to 3840 x 2160');
  assert.ok(page.texts.every((m) => m.t !== 'windows' || m.list.every((w) => w.w <= 3840 && w.h <= 2160)));
  const sized = status(holder.pid);
  report('size 32767 32767', sized, status(f.proc.pid), await secondPerson(f, second));
  assert.ok(sized.hwm < 512, `the worker stays small: ${sized.hwm} MiB`);

  // 100 sockets of the session that never read, and 700 refreshes among them.
  const windowsSent = () => page.texts.filter((m) => m.t === 'windows').length;
  const windowsBefore = windowsSent();
  // Past 8 pages (the page above is one) the worker closes a socket with the reason, and past
  // 16 connections of the session at once the front answers 503.
  const raws = [];
  let turnedAway = 0;
  for (let i = 0; i < 100; ++i) {
    const raw = new RawSocket(f, holder.token);
    raws.push(raw);
    await raw.ready.catch((e) => {
      assert.equal(e.message, 'HTTP/1.1 503 Service Unavailable');
      ++turnedAway;
    });
  }
  await sleep(500);
  const refused = raws.filter((r) => r.closed && r.closed.code === 1008);
  assert.equal(refused.length + turnedAway, 100 - 7, 'past 8 pages every socket is refused');
  assert.ok(refused.length > 0);
  assert.equal(refused[0].closed.reason, 'too many pages of this session: it takes 8 pages at once');
  const kept = raws.filter((r) => r.accepted && !r.closed);
  assert.equal(kept.length, 7);
  for (const r of kept) r.socket.pause();
  for (let i = 0; i < 700; ++i) kept[i % kept.length].send('refresh');
  await sleep(3000);
  const flooded = status(holder.pid);
  report('100 sockets of one session, 700 refresh, none read', flooded, status(f.proc.pid), await secondPerson(f, second));
  assert.ok(flooded.hwm < 512, `the worker's memory stays bounded: ${flooded.hwm} MiB`);
  // The page that reads is sent nothing of the others' joining and refreshes.
  assert.equal(windowsSent(), windowsBefore, 'the page is sent no windows for the others');
  for (const r of raws) r.socket.destroy();

  // Neither token is in the worker's environment.
  const environ = fs.readFileSync(`/proc/${holder.pid}/environ`, 'utf8');
  assert.ok(!environ.includes(holder.token), 'the session token is not in the environment');
  assert.ok(!environ.includes(f.url.searchParams.get('token')), 'the entry token is not in the environment');
  page.socket.close();
  second.page.socket.close();
});

test('a worker that reaches its memory ceiling ends alone and its page hears why', { timeout: 120000 }, async () => {
  const f = await startFront('board', 'day', ['--worker-memory', '900']);
  const second = await person(f, '640 480');
  const holder = await person(f, '640 480');
  const { page } = holder;
  const limits = fs.readFileSync(`/proc/${holder.pid}/limits`, 'utf8');
  assert.match(limits, new RegExp(`^Max address space\\s+${900 * MiB}\\s+${900 * MiB}\\s+bytes`, 'm'));
  // The ceiling brought down to what the worker has now, once that has settled, and a little
  // more (as a worker that grew to its ceiling would stand): a screen of 3840 x 2160 needs a
  // fresh mapping of 33 MB for each copy of the control's window, more than that.
  let size = status(holder.pid).size;
  for (let i = 0; i < 50; ++i) {
    await sleep(200);
    const now = status(holder.pid).size;
    if (now === size) break;
    size = now;
  }
  const ceiling = Math.ceil(size) + 4;
  const lowered = spawn('prlimit', ['--pid', String(holder.pid), `--as=${ceiling * MiB}:${ceiling * MiB}`]);
  assert.equal(await new Promise((resolve) => lowered.on('exit', resolve)), 0);
  page.socket.send('size 3840 2160');
  assert.ok(await page.until(() => page.closed !== null), 'the worker ended');
  const why = `it ran out of memory (its ceiling is ${ceiling} MiB)`;
  assert.deepEqual(page.texts.filter((m) => m.t === 'ended'), [{ t: 'ended', reason: why }], 'the page is told why');
  // The front hears of the end once the worker is gone, a moment after its page.
  let ended = await get(f, `/ended?token=${holder.token}`);
  for (let i = 0; i < 100 && ended.status === 404; ++i) {
    await sleep(50);
    ended = await get(f, `/ended?token=${holder.token}`);
  }
  assert.equal(ended.status, 200);
  assert.equal(JSON.parse(ended.body).reason, why);
  assert.ok(await page.until(() => f.text.includes(`ended (${why})`)), f.text);
  report(`size 3840 2160 with ${ceiling} MiB of address space`, status(holder.pid), status(f.proc.pid), await secondPerson(f, second));
  assert.equal(second.page.closed, null, 'the other session goes on');
  second.page.socket.close();
});

test('entry requests nobody follows and idle connections keep no places', { timeout: 120000 }, async () => {
  const f = await startFront('entry', 'entry', ['--max-sessions', '3', '--join-seconds', '1']);
  const second = await person(f, '800 600');
  // Two entry requests that no page follows, and the place they would keep.
  await openSession(f);
  await openSession(f);
  assert.equal((await get(f, f.entry)).status, 503, 'every place is taken');
  for (let i = 0; i < 100 && (f.text.match(/ended \(no page joined it within 1 second\)/g) || []).length < 2; ++i) await sleep(50);
  assert.equal((f.text.match(/ended \(no page joined it within 1 second\)/g) || []).length, 2, f.text);
  assert.match(f.text, /^session 1: worker \d+$/m);
  assert.doesNotMatch(f.text, /^session 1: ended/m, 'the session a page joined goes on');
  const again = await get(f, f.entry);
  assert.equal(again.status, 303, 'the places are free again');

  // Connections that never send a request: past the front's bound the oldest is told 503 and
  // closed, and a page that comes now is served.
  const idle = [];
  for (let i = 0; i < 1100; ++i) {
    const s = net.connect(f.port, '127.0.0.1');
    s.on('error', () => {});
    s.answer = '';
    s.on('data', (d) => { s.answer += d; });
    idle.push(s);
  }
  await sleep(1500);
  const busy = idle.filter((s) => s.answer.startsWith('HTTP/1.1 503'));
  const frontNow = status(f.proc.pid);
  report('1100 idle connections, no request', status(Number(/^session 1: worker (\d+)$/m.exec(f.text)[1])), frontNow,
    await secondPerson(f, second));
  assert.ok(busy.length >= 1100 - 1024, `the connections past the bound are told 503 (${busy.length})`);
  assert.equal(rows[rows.length - 1].includes('page 200'), true, 'the second person\'s page is served');
  assert.ok(frontNow.fds < 1100, `the front holds fewer descriptors than it was sent connections (${frontNow.fds})`);
  assert.equal(second.page.closed, null, 'the second person\'s socket goes on');
  for (const s of idle) s.destroy();
  await sleep(500);
  assert.equal((await get(f, `/?token=${second.token}`)).status, 200, 'the page answers once they are gone');
  second.page.socket.close();
});

test('a front that starts removes what a killed front left', { timeout: 60000 }, async () => {
  const folders = () => fs.readdirSync(tmp).filter((n) => n.startsWith('qorhost-serve-'));
  const running = folders();  // the other fronts' (they still run)
  const killed = await startFront('entry', 'entry');
  await openSession(killed);
  const left = folders().filter((n) => !running.includes(n));
  assert.equal(left.length, 1);
  assert.ok(fs.readdirSync(path.join(tmp, left[0])).includes('session-1'));
  killed.proc.kill('SIGKILL');
  await killed.exit;
  await sleep(300);
  for (const n of left) assert.ok(fs.existsSync(path.join(tmp, n)), 'a killed front leaves its folder');
  const next = await startFront('entry', 'entry');
  for (const n of left) assert.ok(!fs.existsSync(path.join(tmp, n)), `${n} is removed`);
  assert.match(next.text, /left by a front that no longer runs/);
  for (const n of running) assert.ok(fs.existsSync(path.join(tmp, n)), `the running front's ${n} stays`);
  next.proc.kill('SIGTERM');
});

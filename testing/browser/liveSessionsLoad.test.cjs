'use strict';
// The load of many people at once on `qorhost serve board`, on loopback, without a browser:
// each person is a WebSocket speaking the page's own messages. First one session works alone,
// then 20 at once, each for QOR_LOAD_SECONDS (60 unless told): a click on a pool order, then a
// drag of it towards Jonas Moreno's route that Escape cancels (so the day never changes), over
// and over, each message sent once the screen has answered the one before, as a person waits
// for the screen. A message's time is from its sending to the turn that reports it handled,
// after the changed pixels it caused.
//
// Printed: each session's median and 99th percentile, the single session's beside them, the
// goal (the 99th percentile of the 20 within 2 times the single session's) with met or MISSED,
// and the workers' memory (RSS). Asserted: every session gets its own token and worker, every
// message is answered, no socket closes, every worker lives to the end and the front stops
// cleanly; in a full run, the lone session, idle since its phase, ends after the idle minute
// (--idle-minutes 1). The timing goal is printed, not asserted: a machine with two cores runs
// it too.
//
// Environment: QORHOST the qorhost program, QOR_SAMPLES Host/samples, QOR_OUT a folder of the
// build tree, QOR_LOAD_SECONDS the seconds of each phase, QOR_LOAD_SESSIONS (20) the people.
// Run with node --experimental-websocket (Node 20's WebSocket client).

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { sleep, startQorhost, httpGet } = require('./liveHarness.cjs');

const SECONDS = Number(process.env.QOR_LOAD_SECONDS || 60);
const SESSIONS = Number(process.env.QOR_LOAD_SESSIONS || 20);
const out = process.env.QOR_OUT || fs.mkdtempSync('/tmp/qor-load-');
fs.mkdirSync(out, { recursive: true });
const hostOut = fs.mkdtempSync(path.join(out, 'load-'));
const ANSWER_MS = 30000;  // a message not answered within this is a failure


let server;
let serverExit;
let serverText = '';
let port;

async function startServer() {
  const args = ['serve', 'board', path.join(process.env.QOR_SAMPLES, 'day'), '--port', '0', '--out', hostOut,
    '--max-sessions', String(SESSIONS + 1), '--idle-minutes', '1'];
  const started = await startQorhost(args, 'board', (d) => { serverText += d; });
  server = started.proc;
  serverExit = started.exit;
  return started.url;
}

async function get(pathAndQuery) {
  const r = await httpGet(port, pathAndQuery, {}, 60000);
  return { ...r, body: r.body.toString() };
}

// One person: a session from the entry address, and its live socket.
class Person {
  constructor(entry) {
    this.entry = entry;
    this.sent = 0;
    this.handled = 0;
    this.pixels = 0;
    this.times = [];
    this.waiting = null;
    this.closed = null;
  }

  async open() {
    const r = await get(this.entry.pathname + this.entry.search);
    assert.equal(r.status, 303, 'the entry address sends the person on: ' + r.body);
    this.token = new URL(r.headers.location, this.entry).searchParams.get('token');
    const origin = `http://127.0.0.1:${port}`;
    this.socket = new WebSocket(`ws://127.0.0.1:${port}/live?token=${this.token}`, { headers: { Origin: origin } });
    this.socket.binaryType = 'arraybuffer';
    this.socket.onmessage = (e) => this.heard(e.data);
    this.socket.onclose = (e) => { this.closed = `${e.code} ${e.reason}`; };
    await new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('the live socket did not open'));
    });
    await this.send('size 1400 900');
  }

  heard(data) {
    if (typeof data !== 'string') {
      ++this.pixels;
      return;
    }
    const m = JSON.parse(data);
    if (m.t !== 'turn') return;
    this.handled = m.input;
    if (this.waiting && this.handled >= this.waiting.n) {
      const w = this.waiting;
      this.waiting = null;
      w.resolve();
    }
  }

  // Sends one message and waits for the turn that reports it handled; answers the time taken.
  send(text) {
    const n = ++this.sent;
    const started = process.hrtime.bigint();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no turn for '${text}' within ${ANSWER_MS} ms (closed: ${this.closed})`)),
        ANSWER_MS);
      this.waiting = { n, resolve: () => { clearTimeout(timer); resolve(Number(process.hrtime.bigint() - started) / 1e6); } };
      this.socket.send(text);
    });
  }

  async locate(target, ms = 60000) {
    const until = Date.now() + ms;
    for (;;) {
      const r = await get(`/locate?target=${encodeURIComponent(target)}&token=${this.token}`);
      if (r.status === 200) return JSON.parse(r.body);
      if (Date.now() > until) throw new Error(`nothing shows ${target}`);
      await sleep(100);
    }
  }

  async click(at) {
    await this.send(`move ${at.x} ${at.y} 0 0`);
    await this.send(`down ${at.x} ${at.y} 1 0`);
    await this.send(`up ${at.x} ${at.y} 1 0`);
  }

  // The selection dialog answered as it proposes; the day is loaded when the pool shows it.
  async loadDay() {
    await this.click(await this.locate('control frmSelect cmdOK'));
    this.order = await this.locate('order WO-0219');
    this.route = await this.locate('route jmoreno 13:00');
  }

  // Clicks and drags for the given seconds, timing every message.
  async work(seconds) {
    const end = Date.now() + seconds * 1000;
    const { x, y } = this.order;
    while (Date.now() < end) {
      this.times.push(await this.send(`move ${x} ${y} 0 0`));
      this.times.push(await this.send(`down ${x} ${y} 1 0`));
      this.times.push(await this.send(`up ${x} ${y} 1 0`));
      await sleep(100);
      this.times.push(await this.send(`down ${x} ${y} 1 0`));
      for (let step = 1; step <= 12; ++step) {
        const px = Math.round(x + (this.route.x - x) * step / 12);
        const py = Math.round(y + (this.route.y - y) * step / 12);
        this.times.push(await this.send(`move ${px} ${py} 1 0`));
        await sleep(16);
      }
      // Escape ends the drag without a drop, so the day stays as it was.
      this.times.push(await this.send('keydown 27 0'));
      this.times.push(await this.send('keyup 27 0'));
      this.times.push(await this.send(`up ${this.route.x} ${this.route.y} 1 0`));
      await sleep(100);
    }
  }
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function summary(times) {
  const s = [...times].sort((a, b) => a - b);
  return { median: percentile(s, 0.5), p99: percentile(s, 0.99), count: s.length };
}

const ms = (v) => `${v.toFixed(2)} ms`;

function rssKiB(pid) {
  const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
  return m ? Number(m[1]) : 0;
}

function workers() {
  return [...serverText.matchAll(/^session (\d+): worker (\d+)$/gm)].map((m) => ({ n: Number(m[1]), pid: Number(m[2]) }));
}

after(async () => {
  if (server && server.exitCode === null) server.kill('SIGTERM');
  if (serverExit) {
    const end = await serverExit;
    assert.equal(end.code, 0, 'qorhost serve stops cleanly: ' + end.stderr);
  }
});

test(`${SESSIONS} sessions at once click and drag for ${SECONDS} s each, beside one alone`, { timeout: (SECONDS * 2 + 480) * 1000 }, async () => {
  const entry = await startServer();
  port = Number(entry.port);

  const alone = new Person(entry);
  await alone.open();
  await alone.loadDay();
  await alone.work(SECONDS);
  const one = summary(alone.times);
  const aloneLast = Date.now();
  alone.socket.close();

  const people = Array.from({ length: SESSIONS }, () => new Person(entry));
  await Promise.all(people.map((p) => p.open()));
  assert.equal(new Set(people.map((p) => p.token)).size, SESSIONS, 'every person has a session of their own');
  await Promise.all(people.map((p) => p.loadDay()));
  // The lone session's worker is not among them: it idles from now on.
  const started = workers().filter((w) => w.n > 1);
  assert.equal(started.length, SESSIONS, 'a worker per session');
  await Promise.all(people.map((p) => p.work(SECONDS)));

  // The workers' memory while they all stand, the lone session's among them.
  const rss = started.map((w) => ({ ...w, kib: rssKiB(w.pid) }));
  for (const p of people) assert.equal(p.closed, null, 'no socket closed under the load');
  assert.ok(rss.every((w) => w.kib > 0), 'every worker lives to the end');

  console.log(`click-to-pixels, one session alone: median ${ms(one.median)}, 99th percentile ${ms(one.p99)} (${one.count} messages)`);
  people.forEach((p, i) => {
    const s = summary(p.times);
    console.log(`click-to-pixels, session ${i + 1} of ${SESSIONS}: median ${ms(s.median)}, 99th percentile ${ms(s.p99)} (${s.count} messages)`);
  });
  const all = summary(people.flatMap((p) => p.times));
  console.log(`click-to-pixels, all ${SESSIONS} sessions: median ${ms(all.median)}, 99th percentile ${ms(all.p99)} (${all.count} messages)`);
  const ratio = all.p99 / one.p99;
  const met = ratio <= 2;
  console.log(`${SESSIONS} sessions' 99th percentile click-to-pixels over one session's: ${ratio.toFixed(2)} (goal: at most 2) ` +
    `${met ? 'met' : `MISSED; ${ms(all.p99)} / ${ms(one.p99)}`}`);
  const kib = rss.map((w) => w.kib);
  const mean = kib.reduce((a, b) => a + b, 0) / kib.length;
  console.log(`workers' memory (RSS) per session: mean ${(mean / 1024).toFixed(1)} MiB, least ${(Math.min(...kib) / 1024).toFixed(1)} MiB, ` +
    `most ${(Math.max(...kib) / 1024).toFixed(1)} MiB over ${kib.length} workers; the front ${(rssKiB(server.pid) / 1024).toFixed(1)} MiB`);
  for (const p of people) p.socket.close();

  // The lone session, left without input, ends after the idle minute (a full run only: a short
  // one is over before that). When is the front's own clock's business: a busy machine may run
  // its timer late, so the wait is long, and what is checked is the order, that no session of
  // the load ended before the idle one (theirs end a minute after their own last input).
  if (SECONDS >= 60) {
    while (Date.now() - aloneLast < 240000 && !/^session 1: ended/m.test(serverText)) await sleep(200);
    console.log(`the idle session ended ${((Date.now() - aloneLast) / 1000).toFixed(1)} s after its last input`);
    assert.match(serverText, /^session 1: ended \(it was idle for 1 minute\)$/m, 'the idle session ended');
    const before = serverText.slice(0, serverText.search(/^session 1: ended/m));
    assert.doesNotMatch(before, /^session ([2-9]|\d\d): ended/m, 'no busy session ended before the idle one');
  }
});

'use strict';
// Where a click's time goes on the live page: the board on the sample day in Debian's Chromium,
// a dispatcher clicking technicians' rows in turn (QOR_CLICKS of them, 60 by default), each
// click timed inside the page from the browser's input event to the last picture it brought
// drawn on its canvas, in four parts:
//
//   input      the input event to the press's sending on the socket
//   host       the press's sending to the first frame of its answer: the trip through the front
//              to the session's worker and back, the board's work, the repaint and PNG encoding
//              of what changed
//   transfer   the first frame of the answer to the turn's end (the last frame)
//   decode     the turn's end to the last picture drawn on its canvas (the page decodes each
//              PNG, in order, and draws it)
//
// and, apart, the wait from that drawing to the start of the next frame the browser shows. It
// prints the median and the 90th percentile of each part and of the whole, with the bytes of
// pictures per click, and the goal (the whole within one frame, 16 ms, at the median) with met
// or MISSED; the timing is printed, not asserted. The clicks must have selected each row: the
// screenshot matches the platform's Render at the end.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { harness } = require('./liveHarness.cjs');

const CLICKS = Number(process.env.QOR_CLICKS || 60);
const TECHNICIANS = ['tduarte', 'rkowalski', 'fhaddad', 'jsorensen', 'eamadi', 'aoyelaran', 'inguyen', 'jmoreno'];

const live = harness('board', 'day');

// In the page, before its own script: the time of every mouse press, of every frame the socket
// brings (in the order the page hears them) and of every picture drawn, and the start of the
// frame after each drawing.
function hooks() {
  const t = { presses: [], frames: [], drawn: [], shown: [] };
  window.__timing = t;
  document.addEventListener('mousedown', (e) => t.presses.push(e.timeStamp), { capture: true });
  const onmessage = Object.getOwnPropertyDescriptor(WebSocket.prototype, 'onmessage');
  Object.defineProperty(WebSocket.prototype, 'onmessage', {
    configurable: true,
    get() { return onmessage.get.call(this); },
    set(handler) {
      onmessage.set.call(this, (e) => {
        const text = typeof e.data === 'string';
        t.frames.push({ at: performance.now(), text, bytes: text ? e.data.length : e.data.byteLength,
          turn: text && e.data.startsWith('{"t":"turn"') });
        handler(e);
      });
    },
  });
  const send = WebSocket.prototype.send;
  WebSocket.prototype.send = function (data) {
    if (typeof data === 'string' && data.startsWith('down ')) t.frames.push({ at: performance.now(), sent: true });
    return send.call(this, data);
  };
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    const r = drawImage.apply(this, args);
    t.drawn.push(performance.now());
    requestAnimationFrame((at) => t.shown.push(at));
    return r;
  };
}

before(async () => {
  await live.start();
  await live.page.addInitScript(hooks);
  await live.page.reload();
  live.token = new URL(live.page.url()).searchParams.get('token');
  await live.click('control frmSelect cmdOK');
  await live.waitFor('order WO-0219');
});

after(() => live.stop());

function percentile(values, p) {
  if (values.length === 0) return 0;
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
}

test('a click on a technician row, from the input event to its pictures on the canvas', async () => {
  const rows = [];
  for (const login of TECHNICIANS) {
    const p = await live.locate(`tech ${login}`);
    if (p) rows.push(p);
  }
  assert.ok(rows.length >= 4, 'the board shows the technicians\' rows');
  const parts = { input: [], host: [], transfer: [], decode: [], whole: [], 'next frame': [] };
  const bytes = [];
  for (let i = 0; i < CLICKS; ++i) {
    const row = rows[i % rows.length];
    await live.page.mouse.move(row.x, row.y);
    await live.settle();
    await live.page.evaluate(() => { const t = window.__timing; t.presses = []; t.frames = []; t.drawn = []; t.shown = []; });
    await live.page.mouse.click(row.x, row.y);
    await live.settle();
    // A frame after the last drawing has started.
    await live.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const t = await live.page.evaluate(() => window.__timing);
    const sent = t.frames.findIndex((f) => f.sent);
    const answer = t.frames.slice(sent + 1);
    const first = answer.find((f) => !f.sent);
    const turns = answer.filter((f) => f.turn);
    if (t.presses.length !== 1 || sent < 0 || !first || turns.length === 0 || t.drawn.length === 0) continue;
    const end = turns[turns.length - 1].at;
    const drawn = t.drawn[t.drawn.length - 1];
    const shown = t.shown[t.shown.length - 1];
    parts.input.push(t.frames[sent].at - t.presses[0]);
    parts.host.push(first.at - t.frames[sent].at);
    parts.transfer.push(end - first.at);
    parts.decode.push(Math.max(0, drawn - end));
    parts.whole.push(drawn - t.presses[0]);
    parts['next frame'].push(Math.max(0, shown - drawn));
    bytes.push(answer.filter((f) => !f.text && !f.sent).reduce((s, f) => s + f.bytes, 0));
  }
  assert.ok(parts.whole.length >= CLICKS / 2, `most clicks brought pictures (${parts.whole.length} of ${CLICKS})`);
  console.log(`clicks on technician rows timed: ${parts.whole.length} of ${CLICKS}; picture bytes per click: median ` +
    `${percentile(bytes, 0.5)}, most ${percentile(bytes, 1)}`);
  for (const [name, v] of Object.entries(parts))
    console.log(`${name.padEnd(10)} median ${percentile(v, 0.5).toFixed(2)} ms, 90th ${percentile(v, 0.9).toFixed(2)} ms`);
  const median = percentile(parts.whole, 0.5);
  console.log(`click, input event to its pictures drawn (median, ms): ${median.toFixed(2)} (goal: under 16) ` +
    (median < 16 ? 'met' : 'MISSED'));
  await live.expectScreenMatchesRender('after-clicks');
});

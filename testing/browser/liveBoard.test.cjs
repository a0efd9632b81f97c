'use strict';
// The dispatch board used live, in a real browser: `qorhost serve board` on the sample day,
// Debian's Chromium driven through playwright-core with its own mouse and keys. A dispatcher
// answers the selection dialog, turns on the prompt to reschedule pool orders, drags tomorrow's
// WO-0383 onto Jonas Moreno's route at 11:30, confirms its time slot and commits; after a
// Refresh the order is still on his route. The browser's screenshots must match the platform's
// own drawing of the same windows pixel for pixel, and the page's refusals (token, Host,
// Origin, oversized and malformed messages, a page that goes mid-drag) leave the board working.
// The technician list's scroll thumb is dragged with the mouse, and the chart follows the list.
// What a person meets in the first hour: tips beside the pointer (a technician's row, a toolbar
// button), a dialog centred on the board, a refused drop's reason in the status line, and a
// narrow window whose toolbar buttons stand clear of the icons. On a board of its own: a drop
// undone (by Reset, by the order's menu) puts the order back on its line of the pool, and a drop
// that re-times a route leaves the order in progress on it where it is, and unsent.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { harness, sleep } = require('./liveHarness.cjs');

// Jonas Moreno's user id in the sample day's technicians.
const JMORENO_UID = '10408';

const live = harness('board', 'day');
const { out } = live;
const { get, locate, waitFor, click, windows, expectScreenMatchesRender, requestsLog, blocks } = live;
// The page and the session's token, once the harness has started them.
let page;
let token;
let port;

async function settle() {
  await live.settle(page);
}

before(async () => {
  await live.start();
  ({ page, token, port } = live);
  // The printed address is the entry: it sends the browser on to its own session's address,
  // whose token every request of the session carries.
  assert.notEqual(token, live.entryToken, 'the session has a token of its own');
});

after(() => live.stop());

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
    await live.wheel(100);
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
  const other = await live.browser.newPage({ viewport: { width: 1700, height: 960 } });
  await other.goto(page.url());
  await other.waitForFunction(() => Number(document.body.dataset.turns) > 0, null, { timeout: 30000 });
  // The pool turned back up to today's first order.
  const pool = await waitFor('pixel PoolScheds1 40 75');
  await page.mouse.move(pool.x, pool.y);
  let from = null;
  for (let notch = 0; notch < 80 && !from; ++notch) {
    await live.wheel(-100);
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

test('the technician list scrolls by its thumb dragged with the mouse', async () => {
  const thumb = await waitFor('thumb grFSR');
  const row = await waitFor('tech jmoreno');
  await page.mouse.move(thumb.x, thumb.y);
  await page.mouse.down();
  await page.mouse.move(thumb.x, thumb.y + 80, { steps: 8 });
  await page.mouse.up();
  await settle();
  const moved = await locate('thumb grFSR');
  assert.ok(moved.y > thumb.y + 60, `the thumb followed the pointer: ${thumb.y} to ${moved.y}`);
  // Jonas Moreno's row went up the list, or out of it at the top.
  const after = await locate('tech jmoreno');
  assert.ok(!after || after.y < row.y, `his row moved up: ${row.y} to ${after && after.y}`);
  await page.screenshot({ path: path.join(out, '07-list-scrolled.png') });
  await expectScreenMatchesRender('list-scrolled');
  // The thumb dragged up to the bar's top brings the list back to its first row, and his
  // row into view again, as the tests after expect it.
  await page.mouse.move(moved.x, moved.y);
  await page.mouse.down();
  await page.mouse.move(moved.x, thumb.y - 40, { steps: 8 });
  await page.mouse.up();
  await settle();
  const back = await locate('tech jmoreno');
  assert.ok(back && back.y >= row.y, `his row shows again: ${row.y} to ${back && back.y}`);
});

// The tool tip shown now (the small window in front of every other), or null; waits up to ms.
async function waitForTip(before, ms = 4000) {
  const until = Date.now() + ms;
  for (;;) {
    await settle();
    const shown = await windows();
    const tip = shown.find((w) => !before.some((b) => b.id === w.id) && w.h < 60 && w.caption === '');
    if (tip || Date.now() > until) return tip || null;
    await sleep(50);
  }
}

test('a person sees tips at the pointer, a centred dialog, a refused drop\'s reason and a narrow toolbar', async () => {
  const box = await page.locator('#screen').boundingBox();
  await live.pointerAway();
  const before = await windows();

  // A technician's row of the list, then a toolbar button: each tip stands just below and right
  // of the pointer, not at the screen's corner.
  for (const [target, name] of [['tech jmoreno', 'tip-tech'], ['button Config', 'tip-toolbar']]) {
    const at = await waitFor(target);
    await page.mouse.move(at.x - 3, at.y);
    await page.mouse.move(at.x, at.y);
    const tip = await waitForTip(before);
    assert.ok(tip, `${target} shows a tip`);
    await page.screenshot({ path: path.join(out, `${name}.png`) });
    const px = at.x - box.x, py = at.y - box.y;
    assert.equal(tip.x, Math.round(px), `${target}'s tip starts at the pointer (${JSON.stringify(tip)})`);
    assert.ok(tip.y > py && tip.y <= py + 24, `${target}'s tip stands below the pointer (${JSON.stringify(tip)}, ${py})`);
    await live.pointerAway();
  }

  // The settings dialog opens centred on the board, which fills the screen area.
  await click('button Config');
  const dialog = await live.waitForWindow('Configuration');
  const board = (await windows()).find((w) => w.id === before[0].id);
  await page.screenshot({ path: path.join(out, 'dialog-centred.png') });
  assert.ok(Math.abs(dialog.x + dialog.w / 2 - (board.x + board.w / 2)) <= 1, `centred across: ${JSON.stringify(dialog)}`);
  assert.ok(Math.abs(dialog.y + dialog.h / 2 - (board.y + board.h / 2)) <= 1, `centred down: ${JSON.stringify(dialog)}`);
  await click('control frmConfiguration cmdCancel');

  // A drop the board refuses (his closed job WO-0039 moved to the afternoon) tells why in the
  // status line; the side list counts the drag's repeated texts on one line each.
  const from = await waitFor('order WO-0039');
  const to = await waitFor('route jmoreno 13:30');
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 6, from.y + 6, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 20 });
  await page.mouse.up();
  await settle();
  const line = await page.locator('#statusline').innerText();
  assert.match(line, /Rule Violation:.*Cannot move completed jobs/);
  await page.screenshot({ path: path.join(out, 'statusline.png') });
  const listed = await page.$$eval('#status div', (ds) => ds.map((d) => ({ text: d.textContent, repeat: Number(d.dataset.repeat || 1) })));
  for (let i = 1; i < listed.length; ++i) assert.notEqual(listed[i].text, listed[i - 1].text, 'no line repeats the one before it');
  const refused = listed.filter((l) => /Rule Violation/.test(l.text));
  assert.ok(refused.some((l) => l.repeat > 1), `the drag's refusal is counted on its line: ${JSON.stringify(refused)}`);

  // A 1,150-pixel window: the board is narrower than its toolbar's design; the Map button stands
  // clear of the icons at the row's right end (the last 50 pixels), and a click on it works.
  await page.setViewportSize({ width: 1150, height: 960 });
  const until = Date.now() + 15000;
  while ((await windows())[0].w !== 789 && Date.now() < until) await sleep(100);
  await settle();
  const narrow = (await windows())[0];
  assert.equal(narrow.w, 789, 'the board takes the narrower screen area');
  await page.screenshot({ path: path.join(out, 'narrow-1150.png') });
  const map = await waitFor('button Map');
  assert.ok(map.x - box.x < narrow.w - 50 - 15, `the Map button (${map.x - box.x}) stands clear of the icons`);
  await page.mouse.click(map.x, map.y);
  await settle();
  assert.ok(await waitFor('map-tech jmoreno'), 'the Map button shows the map');
  await click('button Gantt');
  await page.setViewportSize({ width: 1700, height: 960 });
  await settle();
});

// The order's menu as it shows for a pending order, line by line ('-' a separator): the lines
// the board hides for it (Stacked Jobs, Check Available Schedule) are not there.
const PENDING_ORDER_MENU = ['Quick Assign', '-', 'Show Detail', '-', 'Unassign Job', 'Unschedule Job', 'Not Done Job',
  'Cancel Job', 'Reschedule', 'Complete Job', 'Undo Pending Assignments', 'Commit Pending Assignments', '-',
  'Send Message to Tech', 'Send Box Hit', 'Send Next Status', 'Send Manual Call'];

// What a person does with the mouse on one harness's page.
function hands(h) {
  const { page } = h;
  const self = {
    // The line of that caption on a drawn menu of those lines is clicked, as a person reads
    // the menu and clicks there; the menu's height must be that of those lines (the
    // platform's 20 for an item, 7 for a separator, a pixel's border above and below), else
    // the menu shows others.
    async chooseOnMenu(menu, lines, caption) {
      const height = (l) => (l === '-' ? 7 : 20);
      assert.equal(menu.h, 2 + lines.reduce((sum, l) => sum + height(l), 0), `the menu shows ${lines.join(' | ')}`);
      let top = 1;
      for (const l of lines.slice(0, lines.indexOf(caption))) top += height(l);
      const box = await page.locator('#screen').boundingBox();
      const x = box.x + menu.x + menu.w / 2;
      const y = box.y + menu.y + top + 10;
      await page.mouse.move(x, y, { steps: 4 });
      await page.mouse.click(x, y);
      await h.settle();
    },
    // A drag goes straight to its target, as a person's quick hand does: a chart scrolls by
    // itself while a drag rests near its edge for a moment (1.5 s from the press), and a
    // slow path over the pool's edge would scroll the pool on a busy machine.
    async drag(fromTarget, toTarget) {
      const from = await h.waitFor(fromTarget);
      const to = await h.waitFor(toTarget);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 4, from.y + 4, { steps: 2 });
      await page.mouse.move(to.x + 1, to.y);
      await page.mouse.move(to.x, to.y);
      await page.mouse.up();
      await h.settle();
    },
    // The wheel turned a notch at a time over a target (up: direction 1, down: -1) until
    // another shows, 80 notches at most; answers where it shows.
    async wheelUntil(over, direction, target) {
      const at = await h.waitFor(over);
      await page.mouse.move(at.x, at.y);
      for (let notch = 0; notch < 80; ++notch) {
        const p = await h.locate(target);
        if (p) return p;
        await h.wheel(-100 * direction);
      }
      throw new Error(`the wheel over ${over} brings no ${target}`);
    },
    // The wheel turned a notch over a target.
    async wheel(over, direction) {
      const at = await h.waitFor(over);
      await page.mouse.move(at.x, at.y);
      await h.wheel(-100 * direction);
    },
  };
  return self;
}

test('an undone drop puts the order back in its line of the pool, and a re-timed route leaves the order in progress', async () => {
  // A board of its own, started as a new user starts it (the selection as the profile has it),
  // whatever the tests before chose and left pending on theirs.
  const own = harness('board', 'day');
  await own.start();
  try {
    const { page: ownPage } = own;
    const { chooseOnMenu, drag, wheelUntil, wheel } = hands(own);
    const shot = (name) => ownPage.screenshot({ path: path.join(out, `${name}.png`) });
    await own.click('control frmSelect cmdOK');
    await own.waitFor('order WO-0219');
    await own.settle();
    // The pool as the board opens it shows WO-0219 on its first line: Jonas O'Rourke's, then
    // Rosa Quintero's WO-0220, Victor Okonkwo's WO-0221 and Dmitri Quintero's WO-0222.
    const first = await own.waitFor('order WO-0219');
    const pitch = (await own.waitFor('order WO-0220')).y - first.y;
    const sixth = await own.waitFor('order WO-0224');
    assert.ok(pitch > 10 && sixth.y === first.y + 5 * pitch, `WO-0224 is the pool's sixth line (${JSON.stringify(sixth)})`);
    await shot('08-pool');

    // The pool's sixth order dropped on his route at 13:30 with the pool wheeled a notch down
    // (the optimiser on: his other orders re-timed and pending too), then undone: by Reset, by
    // the order's own menu, and by Reset with another drop pending before it.
    const cases = [
      { name: 'reset', before: [], undo: () => own.click('button Reset') },
      {
        name: 'menu', before: [], undo: async () => {
          const count = (await own.windows()).length;
          const at = await own.waitFor('order WO-0224');
          await ownPage.mouse.click(at.x, at.y, { button: 'right' });
          await own.settle();
          const shown = await own.windows();
          assert.equal(shown.length, count + 1, 'the order\'s menu opens');
          await shot('08-undo-menu');
          await chooseOnMenu(shown[shown.length - 1], PENDING_ORDER_MENU, 'Undo Pending Assignments');
          assert.equal((await own.windows()).length, count, 'the menu closes on its choice');
        },
      },
      { name: 'two-reset', before: [['order WO-0222', 'route jmoreno 13:00']], undo: () => own.click('button Reset') },
    ];
    for (const c of cases) {
      for (const [from, to] of c.before) await drag(from, to);
      const notched = await own.waitFor('order WO-0224');
      await wheel('order WO-0224', -1);
      const stood = await own.waitFor('order WO-0224');
      assert.ok(stood.y < notched.y, `the wheel moved the pool a notch down (${c.name})`);
      await drag('order WO-0224', 'route jmoreno 13:30');
      const dropped = await own.waitFor('order WO-0224');
      assert.ok(dropped.x > stood.x + 200, `WO-0224 went onto the chart (${c.name}: ${JSON.stringify(dropped)})`);
      await shot(`08-dropped-${c.name}`);
      await c.undo();
      const back = await own.waitFor('order WO-0224');
      await shot(`08-undone-${c.name}`);
      // With the other drop undone too, the pool has a line more above it than at the drag.
      if (c.before.length === 0) assert.deepEqual(back, stood, `WO-0224 stands where it stood in the pool after the undo (${c.name})`);
      // The notch turned back up: the pool as it opened.
      await wheel('order WO-0224', 1);
      assert.deepEqual(await own.locate('order WO-0219'), first, `WO-0219 is the pool's first line again (${c.name})`);
      assert.deepEqual(await own.locate('order WO-0224'), sixth, `WO-0224 is the pool's sixth line again, not its last (${c.name})`);
    }
    await own.expectScreenMatchesRender('undone');

    // WO-0035 is in progress on Ilse Nguyen's route (09:50, 45 minutes) though her statuses
    // name no order: a drop on her route re-times her other orders from the present, after it,
    // and leaves WO-0035 where it is, on the chart and at the host.
    await wheelUntil('tech jmoreno', 1, 'route inguyen 13:30');
    const inProgress = await own.waitFor('order WO-0035');
    await shot('09-in-progress');
    await drag('order WO-0222', 'route inguyen 13:30');
    await shot('09-dropped');
    const pending = await own.waitFor('order WO-0035');
    assert.equal(pending.x, inProgress.x, `WO-0035's bar stays where it was after the drop (${inProgress.x} to ${pending.x})`);
    const putsBefore = own.blocks('PutAssignment').length;
    await own.click('button Commit');
    await shot('09-committed');
    const sent = own.blocks('PutAssignment').slice(putsBefore);
    assert.ok(sent.some((b) => b.includes('WorkOrderID: WO-0222\n')), 'the Commit sends WO-0222:\n' + own.requestsLog().slice(-3000));
    assert.ok(!sent.some((b) => b.includes('WorkOrderID: WO-0035\n')), 'the Commit sends nothing for WO-0035:\n' + sent.join('\n'));
    for (const b of sent) {
      const start = /EstSTDateTime: (.*)\n/.exec(b);
      assert.ok(start && start[1] >= '2025-03-18 10:30', `a re-timed order starts after the present: ${b}`);
    }
    const committed = await own.waitFor('order WO-0035');
    assert.equal(committed.x, inProgress.x, 'WO-0035\'s bar stays where it was after the Commit');
    await own.expectScreenMatchesRender('in-progress-kept');
  } finally {
    await own.stop();
  }
});

'use strict';
// The technician calendar used live, in a real browser: `qorhost serve calendar` on the sample
// week, Debian's Chromium driven through playwright-core with its own mouse and keys. The
// scheduler takes the selection dialog as it opens, opens Anna Aalders's assignment editor
// from her Tuesday, adds an evening shift exception for 24 and 25 March through the schedule
// item dialog and a break of 45 minutes for a meal (the break type from the list its arrow
// opens), sees the next technician's new break open empty, and commits: the stand-in's log has
// the update with her rows. The print preview opens in a new tab of the browser, served under
// the session's token only. The browser's screenshots must match the platform's own drawing of
// the same windows pixel for pixel. The week is picked from the date picker's dropped calendar
// with the mouse and then with the keys, and the technician list is scrolled by dragging its
// thumb. Each drop-down of the toolbar opens its menu under its arrow, and its items switch the
// view or open their windows, the time-off policy window among them.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { harness } = require('./liveHarness.cjs');

// Anna Aalders's user id in the sample's technicians.
const AALDERS_UID = '1001';

// The height of a row of the shift view's technicians.
const ROW = 30;

const live = harness('calendar', 'calendar');

// A new break's boxes as the design holds them: the duration, the variance and the break type
// show nothing (the inner text boxes past their one-pixel frame; the break type left of its
// arrow).
async function expectNewBreak(what) {
  for (const [box, right] of [['txtDuration/txtTextBox', 2], ['txtVariance/txtTextBox', 2], ['lstBreakTypes', 20]]) {
    assert.ok(await live.showsNothingIn(box, 2, 2, right, 2), `${what}: ${box} is empty`);
  }
}
before(() => live.start());
after(() => live.stop());

test('a scheduler adds a shift exception in the assignment editor and commits it', async () => {
  await live.waitForWindow('Calendar Selection', 60000);
  await live.screenshot('00-selection');
  await live.expectScreenMatchesRender('selection', (w) => w.caption === 'Calendar Selection');
  await live.click('control frmFilter cmdOK');
  await live.screenshot('01-calendar');

  // Her Tuesday in the shift view opens the editor of her assignments.
  await live.dblclick('pixel picSched 360 15');
  await live.waitForWindow('Sched For Tech: aaalders');
  await live.click('tab FrmShift TabSched 2');
  await live.screenshot('02-editor');
  await live.expectScreenMatchesRender('editor', (w) => w.caption === 'Sched For Tech: aaalders');

  // The schedule item dialog: the evening shift from the 24th to the 25th.
  await live.click('control FrmShift cmdAdd(2)');
  await live.waitForWindow(/Shift Exception : aaalders/);
  await live.click('item lvShift E1');
  await live.click('day frmAddSchedule CalShiftException(1) 2025-03-24');
  await live.click('day frmAddSchedule CalShiftException(2) 2025-03-25');
  await live.screenshot('03-item');
  await live.expectScreenMatchesRender('item', (w) => /Shift Exception/.test(w.caption));
  const before = (await live.windows()).length;
  await live.click('control frmAddSchedule cmdApply(2)');
  // "Record has been saved": its OK, by the keyboard.
  const saved = await live.waitForWindow('qorhost');
  assert.ok(saved.modal, 'the message box is modal');
  await live.press('Enter');
  assert.equal((await live.windows()).length, before, 'the message box closed with Enter');
  await live.click('control frmAddSchedule cmdClose(2)');
  await live.screenshot('04-exception-listed');

  // A new break: its boxes and its break type are empty (the box does not show its own name);
  // 45 minutes of a meal, the type chosen from the list its arrow opens, by the keys.
  await live.click('tab FrmShift TabSched 3');
  await live.click('control FrmShift cmdAdd(3)');
  await live.waitForWindow(/Unavailable : aaalders/);
  await live.screenshot('05-new-break');
  await expectNewBreak('her first break');
  await live.click('txtDuration/txtTextBox');
  await live.type('45');
  const types = await live.sizeOf('lstBreakTypes');
  const windows = (await live.windows()).length;
  await live.click(`pixel lstBreakTypes ${types.w - 9} ${Math.floor(types.h / 2)}`);
  assert.equal((await live.windows()).length, windows + 1, 'the arrow opened the break types');
  await live.screenshot('06-break-types');
  await live.press('ArrowDown');
  await live.press('ArrowDown');
  await live.press('Enter');
  assert.equal((await live.windows()).length, windows, 'Enter closed the list');
  assert.equal(await live.showsNothingIn('lstBreakTypes', 3, 3, 20, 3), false, 'MEAL chosen');
  await live.screenshot('07-meal');
  await live.click('control frmAddSchedule cmdApply(3)');
  await live.waitForWindow('qorhost');  // "Record has been saved"
  await live.press('Enter');
  await live.click('control frmAddSchedule cmdClose(3)');
  await live.click('control FrmShift cmdClose(3)');

  // The next technician's new break starts empty again, not with her 45 minutes and meal.
  await live.dblclick(`pixel picSched 360 ${15 + ROW}`);
  const next = await live.waitForWindow(/Sched For Tech: /);
  assert.notEqual(next.caption, 'Sched For Tech: aaalders', 'another technician');
  await live.click('tab FrmShift TabSched 3');
  await live.click('control FrmShift cmdAdd(3)');
  await live.waitForWindow(/Unavailable : /);
  await live.screenshot('08-next-break');
  await expectNewBreak('the next technician\'s break');
  await live.click('control frmAddSchedule cmdClose(3)');
  await live.click('control FrmShift cmdClose(3)');
  await live.click('button Commit');
  await live.screenshot('05-committed');

  const put = await live.waitForBlock('PutMasterData', (b) => b.includes('<Name>UserShiftException</Name>'));
  assert.match(put, new RegExp(`<Row>${AALDERS_UID},2025-03-24,2025-03-25,E1</Row>`));
  assert.match(put, new RegExp(`<Row>${AALDERS_UID},2025-03-18,\\d\\d:\\d\\d,45,,0,,MEAL</Row>`));
  assert.match(put, /Action: #,#\n/);
  assert.doesNotMatch(put, /error \d+:/, 'the stand-in took the update');
  const shown = await live.page.locator('#requests').innerText();
  assert.match(shown, /PutMasterData/);
});

test('the print preview opens in a new tab, under the session\'s token only', async () => {
  const opened = live.context.waitForEvent('page', { timeout: 30000 });
  await live.click('button Print');
  await live.waitForWindow('qorhost');  // "Print": OK goes on
  await live.press('Enter');
  const tab = await opened;
  await tab.waitForLoadState();
  const url = new URL(tab.url());
  assert.match(url.pathname, /^\/view\/\d+$/);
  assert.equal(url.searchParams.get('token'), live.token);
  assert.equal(await tab.title(), 'Technician shifts');
  // Anna's block with the exception just committed.
  const text = await tab.locator('body').innerText();
  assert.match(text, /aaalders/);
  await tab.screenshot({ path: `${live.out}/06-print-preview.png` });
  await tab.close();
  assert.match(await live.page.locator('#downloads').innerText(), /mbview\.htm/);

  const cases = [
    { what: 'the page with the token', path: `${url.pathname}?token=${live.token}`, status: 200 },
    { what: 'no token', path: url.pathname, status: 403 },
    { what: 'a wrong token', path: `${url.pathname}?token=0123456789abcdef0123456789abcdef`, status: 403 },
    { what: 'a page never offered', path: `/view/99?token=${live.token}`, status: 404 },
  ];
  for (const c of cases) {
    const r = await live.get(c.path, { Host: `127.0.0.1:${live.port}` });
    assert.equal(r.status, c.status, c.what);
  }
  // The page itself may run nothing: its own policy comes first in its head.
  const page = (await live.get(`${url.pathname}?token=${live.token}`)).body.toString();
  assert.match(page, /^<!DOCTYPE html><html><head><meta http-equiv="Content-Security-Policy" content="default-src 'none';/);
});

test('the week comes from the date picker\'s calendar, by the mouse and the keys; the list\'s thumb drags', async () => {
  const { page } = live;
  const main = async () => (await live.windows()).find((w) => w.z === 0);
  const shot = async () => {
    const w = await main();
    await live.settle();
    return page.screenshot({ clip: { x: w.x, y: w.y, width: w.w, height: w.h } });
  };
  const before = await shot();
  // The button drops the month calendar, a window of its own under the picker.
  await live.click('dropdown Quenby1 DatePicker1');
  const shown = await live.windows();
  assert.equal(shown.length, 2, 'the calendar is a window of the page: ' + JSON.stringify(shown));
  const calendar = shown.find((w) => w.z > 0);
  const picker = await live.locate('DatePicker1');
  assert.ok(calendar.y > picker.y, 'the calendar stands under the picker');
  await live.screenshot('07-picker-dropped');
  await live.expectScreenMatchesRender('picker-dropped', (w) => w.id === calendar.id);
  // A click on the 27th picks it: the calendar goes, the week of the 27th shows.
  await live.click('day Quenby1 DatePicker1 2025-03-27');
  assert.equal((await live.windows()).length, 1, 'the calendar closed on the pick');
  const picked = await shot();
  assert.ok(!picked.equals(before), 'the calendar shows another week');
  await live.screenshot('08-week-picked');
  // The keys: Alt+Down drops it, Right moves the day, PageDown a month on, Escape closes it
  // as it was; F4, PageUp and Enter pick a day.
  await live.press('Alt+ArrowDown');
  assert.equal((await live.windows()).length, 2, 'Alt+Down drops the calendar');
  await live.press('PageDown');
  await live.press('Escape');
  assert.equal((await live.windows()).length, 1, 'Escape closes the calendar');
  assert.ok((await shot()).equals(picked), 'Escape changed nothing');
  await live.press('F4');
  await live.press('ArrowDown');
  await live.press('ArrowDown');
  await live.press('Enter');
  assert.equal((await live.windows()).length, 1, 'Enter closes the calendar');
  assert.ok(!(await shot()).equals(picked), 'two weeks on by the keys');
  await live.expectScreenMatchesRender('week-by-keys');

  // The technician list's thumb, dragged down with the mouse, scrolls the list.
  const thumb = await live.waitFor('thumb grFSR');
  await page.mouse.move(thumb.x, thumb.y);
  await page.mouse.down();
  await page.mouse.move(thumb.x, thumb.y + 60, { steps: 6 });
  await page.mouse.up();
  await live.settle();
  const moved = await live.locate('thumb grFSR');
  assert.ok(moved.y > thumb.y + 40, `the thumb followed the pointer: ${thumb.y} to ${moved.y}`);
  await live.screenshot('09-list-scrolled');
  await live.expectScreenMatchesRender('list-scrolled');
});

// The popup menu that the arrow of the toolbar button opened: the window in front without a
// caption, standing under the arrow.
async function openMenu(key) {
  const count = (await live.windows()).length;
  const arrow = await live.waitFor(`arrow ${key}`);
  await live.click(`arrow ${key}`);
  const shown = await live.windows();
  assert.equal(shown.length, count + 1, `${key}'s arrow opens a window of its own`);
  const menu = shown[shown.length - 1];
  assert.equal(menu.caption, '', `${key}'s menu is in front`);
  const box = await live.page.locator('#screen').boundingBox();
  assert.ok(box.x + menu.x <= arrow.x && arrow.x < box.x + menu.x + menu.w, `${key}'s menu stands under its arrow`);
  assert.ok(box.y + menu.y > arrow.y && box.y + menu.y - arrow.y < 20, `${key}'s menu opens just below the arrow`);
  return menu;
}

// A menu's lines are 20 pixels high inside a frame of one.
const MENU_LINE = 20;
const menuLines = (menu) => (menu.h - 2) / MENU_LINE;

async function chooseLine(menu, i) {
  const box = await live.page.locator('#screen').boundingBox();
  const x = box.x + menu.x + menu.w / 2;
  const y = box.y + menu.y + 1 + MENU_LINE * i + MENU_LINE / 2;
  await live.page.mouse.move(x, y);
  await live.page.mouse.click(x, y);
  await live.settle();
}

// The window name that lblDisplay shows: the title of the printed calendar.
async function windowName() {
  const opened = live.context.waitForEvent('page', { timeout: 30000 });
  await live.click('button Print');
  await live.waitForWindow('qorhost');
  await live.press('Enter');
  const tab = await opened;
  await tab.waitForLoadState();
  const title = await tab.title();
  await tab.close();
  return title;
}

test('each drop-down of the toolbar opens its menu under the arrow, and its items switch the view', async () => {
  const cases = [
    { key: 'MemberBU', lines: 7, choose: 2, name: 'Business unit quota areas' },
    { key: 'MemberUser', lines: 4, choose: 3, name: 'Technician market areas' },
    { key: 'MemberUser', lines: 4, choose: 1, name: 'Technician routing and shifts' },
  ];
  for (const c of cases) {
    const menu = await openMenu(c.key);
    assert.equal(menuLines(menu), c.lines, `${c.key}'s menu shows its items`);
    await live.screenshot(`07-menu-${c.key}-${c.choose}`);
    await live.expectScreenMatchesRender(`menu-${c.key}`, (w) => w.id === menu.id);
    await chooseLine(menu, c.choose);
    assert.equal((await live.windows()).filter((w) => w.id === menu.id).length, 0, 'the menu closed');
    assert.equal(await windowName(), c.name, `${c.key}'s item ${c.choose} shows its view`);
  }

  // In the routing view the attribute menu shows its routing and skill entries: Skills opens
  // the assignment editor on the technician's skills; its shown Close closes it.
  const attributes = await openMenu('ViewAttributes');
  assert.equal(menuLines(attributes), 2, 'the routing view shows two attribute entries');
  await chooseLine(attributes, 1);
  const editor = await live.waitForWindow(/Skill/);
  assert.ok(editor.modal, 'the editor is modal');
  await live.screenshot('08-skills');
  let closed = false;
  for (let i = 1; i <= 6 && !closed; ++i) {
    if (!(await live.locate(`control FrmShift cmdClose(${i})`))) continue;
    await live.click(`control FrmShift cmdClose(${i})`);
    closed = true;
  }
  assert.ok(closed, 'the editor shows a Close');

  // The keys: Escape closes a menu unchosen; Down and Enter choose its first item.
  const count = (await live.windows()).length;
  await openMenu('MemberUser');
  await live.press('Escape');
  assert.equal((await live.windows()).length, count, 'Escape closes the menu');
  await openMenu('MemberUser');
  await live.press('ArrowDown');
  await live.press('Enter');
  assert.equal((await live.windows()).length, count, 'Enter chooses and closes the menu');
  assert.equal(await windowName(), 'Technician shifts');

  // The time-off menu's policy window.
  const timeOff = await openMenu('PTO');
  assert.equal(menuLines(timeOff), 2);
  await live.screenshot('09-menu-PTO');
  await chooseLine(timeOff, 0);
  const policy = await live.waitForWindow(/Polic/);
  assert.ok(policy.modal, 'the policy window is modal');
  await live.screenshot('10-pto-policy');
  await live.click(`control frmPTOPolicy cmdClose`);
  assert.equal((await live.windows()).length, count, 'the policy window closed');
});

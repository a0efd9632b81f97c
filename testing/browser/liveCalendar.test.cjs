'use strict';
// The technician calendar used live, in a real browser: `qorhost serve calendar` on the sample
// week, Debian's Chromium driven through playwright-core with its own mouse and keys. The
// scheduler takes the selection dialog as it opens, opens Anna Aalders's assignment editor
// from her Tuesday, adds an evening shift exception for 24 and 25 March through the schedule
// item dialog and commits: the stand-in's log has the update with her row. The print preview
// opens in a new tab of the browser, served under the session's token only. The browser's
// screenshots must match the platform's own drawing of the same windows pixel for pixel.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { harness } = require('./liveHarness.cjs');

// Anna Aalders's user id in the sample's technicians.
const AALDERS_UID = '1001';

const live = harness('calendar', 'calendar');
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
  await live.click('control FrmShift cmdClose(2)');
  await live.click('button Commit');
  await live.screenshot('05-committed');

  const put = await live.waitForBlock('PutMasterData', (b) => b.includes('<Name>UserShiftException</Name>'));
  assert.match(put, new RegExp(`<Row>${AALDERS_UID},2025-03-24,2025-03-25,E1</Row>`));
  assert.match(put, /Action: #\n/);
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

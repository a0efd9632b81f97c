'use strict';
// The work-order entry control used live, in a real browser: `qorhost serve entry` on the
// sample, Debian's Chromium driven through playwright-core with its own mouse and keys. A
// dispatcher types a new installation order (job type and class typed into their boxes, the
// due date ticked, the zip code, the related order and the job points), submits it and
// confirms the host's id; the search finds it by that id, and it opens for editing with what
// was typed. The stand-in kept it: its log has the order's fields, the search's one row and
// the open's answer. The browser's screenshots must match the platform's own drawing.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { harness } = require('./liveHarness.cjs');

// The id and uid the stand-in gives its first stored order.
const NEW_ID = 'WO-268001';
const NEW_UID = '268001';

const live = harness('entry', 'entry');
before(() => live.start());
after(() => live.stop());

test('a dispatcher types a new order, submits it and finds it with the search', async () => {
  await live.waitFor('cmdSubmit', 60000);
  await live.waitForBlock('PostRequest', (b) => /RequestName: EmptyWorkOrder\n/.test(b));
  await live.screenshot('00-entry');

  // The arrow of the Job Type box, which takes typing too, opens its list as on every desktop:
  // the dropped list is a window of its own in front of the control; Escape closes it.
  const shownBefore = (await live.windows()).length;
  const jobType = await live.sizeOf('cmbJobType');
  await live.click(`pixel cmbJobType ${jobType.w - 9} ${Math.floor(jobType.h / 2)}`);
  const dropped = await live.windows();
  assert.equal(dropped.length, shownBefore + 1, 'a click on the arrow opened the list');
  assert.equal(dropped[dropped.length - 1].caption, '', 'the list is in front');
  await live.screenshot('00-job-type-list');
  await live.expectScreenMatchesRender('job-type-list');
  await live.press('Escape');
  assert.equal((await live.windows()).length, shownBefore, 'Escape closed the list');

  // What the dispatcher types, box by box: each is clicked first, then typed into; a combo
  // box's list, open from the click, is closed with Enter (it covers the boxes below it).
  const typed = [
    ['cmbJobType', 'INS-Installation'],
    ['cmbJobClass', 'RES-Residential'],
    ['txtZip', '90210'],
    ['txtRelatedWO', 'WO-266998'],
    ['txtJobPoints', '15'],
  ];
  for (const [box, text] of typed) {
    await live.click(box);
    await live.type(text);
    if (box.startsWith('cmb')) await live.press('Enter');
  }
  // The due date's box ticked: its date goes with the order.
  await live.click('pixel dpDueDate 8 10');
  await live.screenshot('01-typed');
  await live.expectScreenMatchesRender('typed');

  await live.click('cmdSubmit');
  const submitted = await live.waitForWindow('Ashgrove');
  assert.ok(submitted.modal, `"${NEW_ID} submitted!" waits for the dispatcher`);
  await live.screenshot('02-submitted');
  await live.press('Enter');
  const put = await live.waitForBlock('PostRequest', (b) => /RequestName: NewWorkOrder\n/.test(b));
  for (const line of ['JobType: INS', 'JobClass: RES', 'ZIP: 90210', 'RelatedWorkOrders: WO-266998', 'JobPoints: 15',
    'DueDateTime: 2026-12-17 09:30']) {
    assert.ok(put.includes(line + '\n'), `the new order's request has ${line}:\n${put}`);
  }

  // The search by its id finds the one order.
  await live.click('button SearchWO');
  await live.waitForWindow('Work Order Search');
  await live.click('control frmWOList txtWorkOrderID');
  await live.type(NEW_ID);
  await live.click('control frmWOList cmdWOSeachOK');
  const search = await live.waitForBlock('PostRequest', (b) => b.includes(`MatchWorkOrderID: ${NEW_ID}\n`));
  assert.match(search, /answer: WorkOrders\.xml, 1 table, 1 row\n/, 'the stand-in kept the order');
  await live.click('row lvWO 1');
  await live.screenshot('03-found');
  await live.expectScreenMatchesRender('found', (w) => w.caption === 'Work Order Search');

  // It opens for editing, with what was typed.
  await live.click('control frmWOList cmdEditWO');
  const open = await live.waitForBlock('PostRequest', (b) => b.includes(`MatchWorkOrderUID: ${NEW_UID}\n`));
  assert.match(open, /answer: WorkOrders\.xml, 3 tables, 1 row\n/);
  assert.equal((await live.windows()).length, 1, 'the search closed');
  await live.screenshot('04-opened');
  await live.expectScreenMatchesRender('opened');
});

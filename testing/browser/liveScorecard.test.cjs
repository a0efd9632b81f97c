'use strict';
// The productivity scorecard used live, in a real browser: `qorhost serve scorecard` on the
// sample, Debian's Chromium driven through playwright-core with its own mouse. The data
// server's figures of 8:20 reach it at start. A manager switches to the Regions profile in
// Manage Profiles (the Profiles button's menu), looks at the North region with its districts
// and areas and double-clicks its disconnections in jeopardy: the host's log has the profile's
// request and the drill-down's detail request with the units and the job type. Save keeps to
// the session's own files (a name that leads out is refused) and offers the grid's CSV as a
// download; after a save that failed it opens in those files again. Print gives the PDF. The browser's screenshots must match the platform's own drawing.
//
// Environment: as liveHarness.cjs says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { harness } = require('./liveHarness.cjs');

const live = harness('scorecard', 'scorecard');
before(() => live.start());
after(() => live.stop());

// The popup menu in front: a click on its item i of n (its lines are of one height).
async function chooseItem(i, n) {
  const shown = await live.windows();
  const menu = shown[shown.length - 1];
  assert.ok(shown.length > 1 && menu.caption === '', 'a popup menu is in front');
  const box = await live.page.locator('#screen').boundingBox();
  await live.page.mouse.click(box.x + menu.x + menu.w / 2, box.y + menu.y + (menu.h * (i + 0.5)) / n);
  await live.settle();
}

test('a manager switches profile and drills down to a unit\'s details', async () => {
  await live.waitFor('cmdView', 60000);
  const data = await live.waitForBlock('ReceiveMessage', (b) => b.includes('PLYData-0820.xml'));
  assert.match(data, /wmName: /, 'the data server\'s figures reached the scorecard at start');
  await live.screenshot('00-scorecard');

  // Manage Profiles, the third of the menu's four items; Regions chosen there.
  await live.click('button Profiles');
  await live.screenshot('01-menu');
  await chooseItem(2, 4);
  await live.waitForWindow('Manage Profiles');
  await live.click('entry lstProfiles Regions');
  await live.screenshot('02-profiles');
  await live.expectScreenMatchesRender('profiles', (w) => w.caption === 'Manage Profiles');
  await live.click('control frmProfiles cmdChoose');
  const profile = await live.waitForBlock('GetProfiles', (b) => /ProfileName: Regions\n/.test(b));
  assert.match(profile, /answer: the run's profiles/);

  // The North region with its districts and areas, viewed, and its disconnections in
  // jeopardy (column 5) double-clicked.
  await live.click('optBU(1)');
  await live.click('item lvBU _N');
  await live.click('cmdView');
  await live.screenshot('03-north');
  await live.expectScreenMatchesRender('north');
  await live.dblclick('cell vsFlex(0) DISC 5');
  const details = await live.waitForBlock('GetDetails', (b) => /JobType: DISC\n/.test(b));
  assert.match(details, /BUID: N\|N1\|N2\|N3\n/);
  assert.match(details, /JobStatus: WOJeopardy\n/);
  await live.screenshot('04-drilled');
  const shown = await live.page.locator('#requests').innerText();
  assert.match(shown, /GetDetails/);
});

test('save offers the grid as a CSV download, print the PDF', async () => {
  // The file dialog is kept to the session's own files folder: a name that leads out of it
  // (here the session's own log, one folder up) is refused and the dialog stays; a bare name
  // lands in that folder, which is new with each session.
  const file = path.join(live.hostOut, 'session-1', 'files', 'north.csv');
  await live.click('button SaveGrid');
  await live.waitForWindow('Save As');
  await live.click('txtFileName');
  await live.type('../requests.log');
  await live.click('cmdOK');
  const shown = await live.windows();
  assert.equal(shown.filter((w) => w.caption === 'Save As').length, 2, 'a message box over the dialog');
  await live.screenshot('05-refused');
  await live.press('Enter');
  const left = await live.windows();
  assert.equal(left.filter((w) => w.caption === 'Save As').length, 1, 'the dialog stays open');
  assert.match(live.requestsLog(), /GetDetails/, 'the log is as it was');

  const saved = live.page.waitForEvent('download', { timeout: 30000 });
  await live.click('txtFileName');
  await live.press('Home');
  await live.press('Shift+End');
  await live.type('north.csv');
  await live.screenshot('05-save-as');
  await live.click('cmdOK');
  const csv = await saved;
  assert.equal(csv.suggestedFilename(), 'north.csv');
  const text = fs.readFileSync(await csv.path(), 'utf8');
  assert.equal(text, fs.readFileSync(file, 'utf8'), 'the download is the file the scorecard wrote');
  assert.match(text, /Job Types and Classes/);

  // A save into a folder that is not there ("~" is none of the session's files) fails and is
  // reported; the next Save opens in the files folder, where north.csv lies, not in "files/~".
  await live.click('button SaveGrid');
  await live.waitForWindow('Save As');
  await live.click('txtFileName');
  await live.type('~/x.csv');
  await live.click('cmdOK');
  const reported = await live.windows();
  assert.equal(reported.filter((w) => w.caption === 'Save As').length, 0, 'the dialog took the name');
  assert.ok(reported[reported.length - 1].modal, 'the failure is reported');
  await live.screenshot('05-save-failed');
  await live.press('Enter');
  await live.click('button SaveGrid');
  await live.waitForWindow('Save As');
  await live.waitFor('entry lstFiles north.csv');
  await live.screenshot('05-save-again');
  await live.press('Escape');
  assert.equal((await live.windows()).filter((w) => w.caption === 'Save As').length, 0, 'Escape cancelled it');
  assert.ok(!fs.existsSync(path.join(live.hostOut, 'session-1', 'files', '~')), 'no folder "~" was made');

  const printed = live.page.waitForEvent('download', { timeout: 30000 });
  await live.click('button PrintGrid');
  await live.waitForWindow(/Print/);
  await live.press('Enter');
  const pdf = await printed;
  assert.match(pdf.suggestedFilename(), /^printout-\d+\.pdf$/);
  assert.equal(fs.readFileSync(await pdf.path()).subarray(0, 5).toString(), '%PDF-');
  assert.match(await live.page.locator('#downloads').innerText(), /north\.csv[\s\S]*printout-\d+\.pdf/);
});

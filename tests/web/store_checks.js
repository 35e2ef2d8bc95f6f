// The stored game directory under stress: two tabs of the page, a full
// store, and uploads of files the editor could never make.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { check, expect, sameBytes } = require('./checks.js');
const { openBrowser, openTab, sleep } = require('../../tools/web/page_driver.js');

const RecordBytes = 109;

// The tab in front; the other one is hidden, and does what a hidden page does.
async function toFront(page) {
  await page.page.bringToFront();
  await sleep(500);
}
const notice = (page) => page.page.$eval('#notice-text', (e) => e.textContent);
const waitForNotice = (page, pattern) => page.page.waitForFunction(
  `() => ${pattern}.test(document.getElementById('notice-text').textContent)`, { timeout: 10000 });

// Records: an orientation, 100 cell codes, 8 link bytes.
function record(orientation, cell = 0) {
  const bytes = Buffer.alloc(RecordBytes);
  bytes[0] = orientation;
  bytes.fill(cell, 1, 101);
  return bytes;
}
function randomRecords(count, seed) {
  const bytes = Buffer.alloc(count * RecordBytes);
  let state = seed;
  for (let i = 0; i < bytes.length; ++i) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

async function storeChecks({ url, profile, places }) {
  const query = '?BRIKO_SEED=7';
  const { browser, page: tabA } = await openBrowser(profile(), url);
  const storedList = () => tabA.storedFile('PATTERNS.BRK');
  const cutThree = [places.editorButton, ...Array(3).fill([places.cut, places.slot1]).flat(), places.exitBrowser];

  await check('two tabs: an untouched pattern browser does not write its old list over the other tab\'s', async () => {
    await tabA.open(960, 760, query);
    const original = await storedList();
    const tabB = await openTab(browser, url);
    await tabB.open(960, 760, query);
    await tabB.press('Enter');
    await tabB.click(...places.editorButton);
    await toFront(tabA);  // B, hidden, saves on leaving
    await tabA.press('Enter');
    await tabA.clicks(cutThree);
    await sleep(500);
    const cut = await storedList();
    expect(cut && cut.length === original.length - 3 * RecordBytes, 'tab A did not store its cut list');
    await toFront(tabB);
    await toFront(tabA);  // B saves on leaving again, after A's save
    expect(sameBytes(await storedList(), cut), 'tab B wrote its old list over tab A\'s');

    // Tab B changes its own list: it asks before writing over the newer one.
    await toFront(tabB);
    await tabB.clicks([places.cut, places.slot1, places.exitBrowser]);
    await waitForNotice(tabB, /Another tab has stored a newer pattern list/);
    expect(sameBytes(await storedList(), cut), 'tab B stored before the user chose');
    await tabB.page.evaluate(() => [...document.querySelectorAll('#notice-actions button')]
      .find((b) => b.textContent === 'Keep my list').click());
    await sleep(800);
    const kept = await storedList();
    expect(kept && kept.length === original.length - RecordBytes, `the stored list has ${kept && kept.length} bytes, `
      + `not tab B's ${original.length - RecordBytes}`);
    await tabB.page.close();
    await toFront(tabA);
  });

  await check('a full store is told in the page, offers the list as a download, and the game goes on', async () => {
    await tabA.reload();
    const { origin } = new URL(url);
    const client = await tabA.page.target().createCDPSession();
    await client.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await tabA.press('Enter');
    await tabA.clicks([places.editorButton, places.cut, places.slot1, places.exitBrowser]);
    await waitForNotice(tabA, /The browser refused to store your files/);
    await tabA.tap(...places.playButton);
    await sleep(1500);
    const early = await tabA.dump();
    await sleep(1500);
    expect(!sameBytes(early, await tabA.dump()), 'play mode does not run after the failed store');
    const into = fs.mkdtempSync(path.join(os.tmpdir(), 'briko-rescue-'));
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: into, eventsEnabled: true });
    await tabA.page.evaluate(() => document.querySelector('#notice-actions button').click());
    for (let i = 0; i < 50 && !fs.readdirSync(into).includes('PATTERNS.BRK'); ++i) await sleep(100);
    expect(fs.readdirSync(into).includes('PATTERNS.BRK'), `the offered download gave ${fs.readdirSync(into).join(', ')}`);
    await client.send('Storage.overrideQuotaForOrigin', { origin });
  });

  const uploadFile = async (name, bytes) => {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'briko-upload-')), name);
    fs.writeFileSync(file, bytes);
    await (await tabA.page.$('#upload')).uploadFile(file);
  };
  const Refused = [
    ['random whole records', randomRecords(40, 7), /record 1 has orientation \d+, and orientations go from 1 to 19/],
    ['a cell code above 5', Buffer.concat([record(3, 1), record(4, 6)]), /record 2 has cell code 6, and cell codes go from 0 to 5/],
    ['an orientation of 20', Buffer.concat([record(20)]), /record 1 has orientation 20/],
    ['only empty records', Buffer.alloc(RecordBytes * 4400), /it holds no pattern, only empty records/],
  ];
  await check('uploads the editor could never make are refused with the reason, and the list stays', async () => {
    await tabA.reload();
    const before = await storedList();
    for (const [what, bytes, reason] of Refused) {
      await tabA.page.evaluate(() => { document.getElementById('notice-text').textContent = ''; });
      await uploadFile('ODD.BRK', bytes);
      await waitForNotice(tabA, /ODD\.BRK/);
      const text = await notice(tabA);
      expect(reason.test(text) && /not a pattern file/.test(text), `${what}: the page says "${text}"`);
    }
    await tabA.reload();
    expect(sameBytes(await storedList(), before), 'the stored list changed');
  });

  await check('an upload shows its count without empty records, asks, and can be undone once', async () => {
    const before = await storedList();
    const uploaded = Buffer.concat([record(1, 1), record(0), record(5, 2), record(0)]);
    await uploadFile('FEW.BRK', uploaded);
    await waitForNotice(tabA, /FEW\.BRK holds 2 patterns\./);
    const navigation = tabA.page.waitForNavigation();
    await tabA.page.evaluate(() => [...document.querySelectorAll('#notice-actions button')]
      .find((b) => b.textContent === 'Replace my list').click());
    await navigation;
    await tabA.started();
    expect(sameBytes(await storedList(), uploaded), 'the upload is not the stored list');
    await waitForNotice(tabA, /Your list is now FEW\.BRK \(2 patterns\)/);
    const undone = tabA.page.waitForNavigation();
    await tabA.page.evaluate(() => document.querySelector('#notice-actions button').click());
    await undone;
    await tabA.started();
    expect(sameBytes(await storedList(), before), 'Undo did not bring the list back');
    expect(await tabA.page.evaluate(() => document.querySelector('#notice-actions button') === null),
      'Undo is offered again');
  });

  await browser.close();
}

module.exports = { storeChecks };

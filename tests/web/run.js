// The web build against the native one: the Node-run headless program gives
// the native dumps, and the real page, driven in headless Chromium, shows
// the native screens, plays, edits, keeps its list and maps clicks right.
// Needs the default and web builds. Ends with a count of passed checks in
// the form ctest uses.
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../../tools/web/serve.js');
const { openBrowser, sleep } = require('../../tools/web/page_driver.js');
const { check, expect, sameBytes, results } = require('./checks.js');
const { serverChecks } = require('./server_checks.js');
const { visitorChecks, transferChecks } = require('./visitor_checks.js');
const { storeChecks } = require('./store_checks.js');

const Root = path.resolve(__dirname, '..', '..');
const NativeGame = path.join(Root, 'build', 'game');
const Shipped = path.join(Root, 'build-web', 'shipped');
const NodeProgram = path.join(Root, 'build-web', 'briko-node.js');
const Site = path.join(Root, 'build', 'web');
const ScoreTool = path.join(Root, 'build', 'tools', 'briko-score');
const Seed = '7';
const RecordBytes = 109;

// ---- Places on the screens, for scripts and for the page -----------------
const Places = {
  editorButton: [145, 25], playButton: [140, 130], exitButton: [138, 170],
  cut: [116, 177], newPattern: [146, 177], insertBefore: [206, 177], exitBrowser: [266, 177],
  orientation2: [56, 33], swatch4: [236, 173], gridCell44: [142, 62], exitGrid: [264, 70], slot1: [28, 87],
};
const EditorClicks = ['editorButton', 'newPattern', 'orientation2', 'swatch4', 'gridCell44', 'exitGrid',
  'insertBefore', 'slot1', 'exitBrowser'].map((name) => Places[name]);
const CutClicks = ['editorButton', 'cut', 'slot1'].map((name) => Places[name]);
const scriptOf = (points) => points.map(([x, y]) => `click ${x} ${y}\n`).join('');

const editorScript = `key 13\n${scriptOf(EditorClicks.slice(0, -1))}dump browser.dump\n${scriptOf(EditorClicks.slice(-1))}` +
  `dump menu.dump\n${scriptOf([Places.exitButton])}`;
const scripts = {
  menu: `key 13\nwait 3000\ndump menu.dump\nsync\n${scriptOf([Places.exitButton])}`,
  play: `key 13\n${scriptOf([Places.playButton])}wait 2000\ndump early.dump\nwait 20000\ndump later.dump\nsync\n`,
  editor: editorScript,
};

// ---- Running the two headless programs ------------------------------------
function gameCopy(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'briko-web-'));
  for (const name of fs.readdirSync(Shipped)) fs.copyFileSync(path.join(Shipped, name), path.join(dir, name));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  return dir;
}

function runHeadless(command, args, script, { settings = {}, files = {} } = {}) {
  const dir = gameCopy(files);
  fs.writeFileSync(path.join(dir, 'run.script'), script);
  const run = spawnSync(command, args, {
    cwd: dir,
    env: { ...process.env, BRIKO_VIDEO: 'headless', BRIKO_SCRIPT: 'run.script', BRIKO_SEED: Seed, ...settings },
    timeout: 60000,
  });
  return { dir, code: run.status, output: run.stdout.toString() };
}
const runNative = (script, options = {}) =>
  runHeadless(path.join(NativeGame, 'briko'), options.args || [], script, options);
const runNode = (script) => runHeadless('node', ['--no-experimental-fetch', NodeProgram], script);

function filesOf(dir, pattern) {
  return fs.readdirSync(dir).filter((n) => pattern.test(n)).sort();
}

// The native program's dump after the script.
function nativeDump(script) {
  return fs.readFileSync(path.join(runNative(`${script}dump at.dump\n`).dir, 'at.dump'));
}

function score(dump) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'briko-score-')), 'score.dump');
  fs.writeFileSync(file, dump);
  return Number(execFileSync(ScoreTool, [file, path.join(Shipped, 'scores.bin')]).toString().trim());
}

// The dump's screen through its palette, as the monitor shows it.
function dumpRgb(dump) {
  const rgb = new Uint8Array(64000 * 3);
  for (let i = 0; i < 64000; ++i) {
    for (let c = 0; c < 3; ++c) rgb[3 * i + c] = Math.floor(((dump[64000 + 3 * dump[i] + c] & 63) * 255 + 31) / 63);
  }
  return rgb;
}

// ---- The checks ---------------------------------------------------------------
const tempDir = (name) => fs.mkdtempSync(path.join(os.tmpdir(), `briko-${name}-`));

async function nodeChecks() {
  for (const [name, script] of Object.entries(scripts)) {
    await check(`the Node-run headless build gives the native dumps (${name})`, async () => {
      const native = runNative(script);
      const web = runNode(script);
      expect(native.code === web.code, `exit codes ${native.code} and ${web.code}`);
      const dumps = filesOf(native.dir, /\.dump$/);
      expect(dumps.length > 0 && dumps.join() === filesOf(web.dir, /\.dump$/).join(), 'different dump files');
      for (const d of dumps) {
        expect(sameBytes(fs.readFileSync(path.join(native.dir, d)), fs.readFileSync(path.join(web.dir, d))),
          `${d} differs`);
      }
      if (name === 'editor') {
        expect(sameBytes(fs.readFileSync(path.join(native.dir, 'PATTERNS.BRK')),
          fs.readFileSync(path.join(web.dir, 'PATTERNS.BRK'))), 'PATTERNS.BRK differs');
      }
    });
  }
}

async function pageChecks(url) {
  const profile = tempDir('profile');
  let { browser, page } = await openBrowser(profile, url);
  const query = `?BRIKO_SEED=${Seed}`;
  const storedList = () => page.storedFile('PATTERNS.BRK');
  // A start chosen applies at once: the page starts again.
  const chooseStart = async (choice) => {
    const navigation = page.page.waitForNavigation();
    await page.page.select('#start-switch', choice);
    await navigation;
    await page.started();
  };

  await check('title, a key, the menu: the canvas is the native dump of the same moment', async () => {
    await page.open(960, 760, query);
    await page.press('Enter');
    await page.move(319, 199);  // the pointer's tip alone, in the corner
    await page.settle();
    const native = fs.readFileSync(path.join(runNative(scripts.menu).dir, 'menu.dump'));
    expect(sameBytes(await page.dump(), native), 'screen memory or DAC differ from the native menu');
    const expected = dumpRgb(native);
    const shown = await page.canvasRgb();
    let differing = 0;
    for (let i = 0; i < 64000 * 3; ++i) if (shown[i] !== expected[i] && Math.floor(i / 3) !== 64000 - 1) ++differing;
    expect(differing === 0, `${differing} colour components differ`);
  });

  await check('clicks land on the pixel aimed at, at two page sizes', async () => {
    for (const [width, height] of [[960, 760], [523, 911]]) {
      await page.page.setViewport({ width, height });
      await sleep(300);
      const plain = dumpRgb(await page.dump());
      for (const [x, y] of [[0, 0], [10, 190], [159, 100], [300, 7], [317, 150]]) {
        await page.move(x, y);
        await sleep(100);
        const shown = await page.canvasRgb();
        // The arrow's first white pixel is one right of its tip, two down.
        let first = -1;
        for (let i = 0; i < 64000 && first < 0; ++i) {
          const white = shown[3 * i] === 255 && shown[3 * i + 1] === 255 && shown[3 * i + 2] === 255;
          if (white && (plain[3 * i] !== 255 || plain[3 * i + 1] !== 255 || plain[3 * i + 2] !== 255)) first = i;
        }
        expect(first === (y + 2) * 320 + x + 1, `at ${width}x${height}, aimed at ${x},${y}, the pointer is ` +
          `at ${first % 320 - 1},${Math.floor(first / 320) - 2}`);
      }
    }
    await page.page.setViewport({ width: 960, height: 760 });
    await sleep(300);
  });

  await check('play mode plays: the score grows', async () => {
    await page.tap(...Places.playButton);
    await sleep(2500);
    const early = score(await page.dump());
    await sleep(3000);
    const later = score(await page.dump());
    expect(later > early, `score ${early}, then ${later}`);
  });

  const nativeList = fs.readFileSync(path.join(runNative(editorScript).dir, 'PATTERNS.BRK'));
  await check('the editor saves a list that a reload keeps, and the download is the native file', async () => {
    await page.reload();
    await page.press('Enter');
    await page.clicks(EditorClicks);
    await sleep(300);
    const stored = await storedList();
    expect(stored && sameBytes(stored, nativeList), 'the stored list is not the native program\'s');
    await page.reload();
    const file = await page.download('download-patterns', tempDir('download'));
    expect(path.basename(file) === 'PATTERNS.BRK', `downloaded as ${path.basename(file)}`);
    const downloaded = fs.readFileSync(file);
    expect(sameBytes(downloaded, nativeList), `the download (${downloaded.length} bytes) is not the native list`);
  });

  await check('the list survives a new browser session on the same profile', async () => {
    await browser.close();
    ({ browser, page } = await openBrowser(profile, url));
    await page.open(960, 760, query);
    const stored = await storedList();
    expect(stored && sameBytes(stored, nativeList), 'the stored list is gone or changed');
  });

  await check('a reload while the pattern browser is open keeps its list, as a quit does', async () => {
    // A quit keeps the list as the browser's Exit does.
    const native = runNative(`key 13\n${scriptOf([...CutClicks, Places.exitBrowser])}sync\n`,
      { files: { 'PATTERNS.BRK': nativeList } });
    const cutList = fs.readFileSync(path.join(native.dir, 'PATTERNS.BRK'));
    expect(cutList.length === nativeList.length - RecordBytes, 'the native program did not cut a pattern');
    await page.press('Enter');
    await page.clicks(CutClicks);
    await page.reload();
    const stored = await storedList();
    expect(stored && sameBytes(stored, cutList), `the stored list has ${stored && stored.length} bytes, ` +
      `not the ${cutList.length} the native quit saves`);
  });

  const uploadFile = (name, bytes) => {
    const file = path.join(tempDir('upload'), name);
    fs.writeFileSync(file, bytes);
    return page.page.$('#upload').then((input) => input.uploadFile(file));
  };
  const message = () => page.page.$eval('#notice-text', (e) => e.textContent);

  await check('a damaged upload is refused and the stored list is unchanged', async () => {
    const before = await storedList();
    await uploadFile('BROKEN.BRK', nativeList.subarray(0, RecordBytes * 3 + 50));
    await page.page.waitForFunction(() => document.getElementById('notice-text').textContent.length > 0,
      { timeout: 5000 });
    const text = await message();
    expect(/BROKEN\.BRK is not a pattern file: its length, 377 bytes, is not a whole number of 109-byte records/
      .test(text), `the message is "${text}"`);
    await sleep(300);
    expect(sameBytes(await storedList(), before), 'the stored list changed');
  });

  await check('an upload of a whole pattern file is the list of the next start', async () => {
    const uploaded = nativeList.subarray(0, RecordBytes * 40);
    await uploadFile('SMALL.BRK', uploaded);
    await page.page.waitForFunction(() => document.querySelector('#notice-actions button'), { timeout: 5000 });
    const question = await message();
    expect(/^SMALL\.BRK holds 40 patterns\. Replace your list \(\d+ patterns\) with it\?/.test(question),
      `the question is "${question}"`);
    const navigation = page.page.waitForNavigation();
    await page.page.click('#notice-actions button');
    await navigation;
    await page.started();
    const stored = await storedList();
    expect(stored && sameBytes(stored, uploaded), 'the stored list is not the uploaded file');
    const native = runNative(`key 13\n${scriptOf([Places.editorButton])}dump browser.dump\n`,
      { files: { 'PATTERNS.BRK': uploaded } });
    await page.press('Enter');
    await page.click(...Places.editorButton);
    await page.move(319, 199);
    await page.settle();
    expect(sameBytes(await page.dump(), fs.readFileSync(path.join(native.dir, 'browser.dump'))),
      'the pattern browser does not show the uploaded list');
  });

  await check('a game recorded with -s replays with -r as the native program replays it', async () => {
    await chooseStart('-s');
    await page.press('Enter');
    await page.tap(...Places.playButton);
    await sleep(1500);
    await page.press('Space');  // the game ends after its piece
    const file = await page.download('download-log', tempDir('log'));
    const log = fs.readFileSync(file);
    expect(path.basename(file) === 'BRIKO.LOG' && log.length > 0 && log.length % 2 === 0,
      `downloaded ${path.basename(file)}, ${log.length} bytes`);
    await chooseStart('-r');
    expect(await page.page.$eval('#start-switch', (e) => e.selectedOptions[0].textContent) ===
      'Replay the recorded game', 'the page does not show the start it made');
    await page.press('Enter');
    await page.tap(...Places.playButton);
    await page.settle(60000);
    const native = runNative(`key 13\n${scriptOf([Places.playButton])}wait 100000\ndump end.dump\n`,
      { args: ['-r'], files: { 'BRIKO.LOG': log, 'PATTERNS.BRK': Buffer.from(await storedList()) } });
    expect(sameBytes(await page.dump(), fs.readFileSync(path.join(native.dir, 'end.dump'))),
      'the replayed game ends on another screen');
    await chooseStart('');
  });

  await check('the menu\'s exit shows the console text and a button to start again', async () => {
    await page.reload();
    await page.page.focus('#stage');  // keys typed into the page's controls stay there
    await page.press('Enter');
    await page.tap(...Places.exitButton);
    await page.page.waitForFunction(() => document.getElementById('console').classList.contains('shown'),
      { timeout: 10000 });
    // The exit clears the text screen, as in a terminal.
    expect(await page.page.$eval('#console-text', (e) => e.textContent.trim()) === '', 'text left on the console');
    await page.page.click('#restart');
    await page.page.waitForFunction(() => Module.calledRun && !document.getElementById('console')
      .classList.contains('shown'), { timeout: 20000 });
  });

  await check('a run-time error shows in the page as the terminal shows it (UTF-8)', async () => {
    const native = runNative('', { settings: { BRIKO_HEAP: '1000' } });
    await page.page.settingsBeforeLoad({ BRIKO_HEAP: '1000' });
    await page.page.goto(url);
    await page.page.waitForFunction(() => document.getElementById('console').classList.contains('shown'),
      { timeout: 20000 });
    const text = await page.page.$eval('#console-text', (e) => e.textContent);
    expect(/Runtime error 203 at /.test(native.output), `the native program wrote "${native.output}"`);
    expect(text === native.output, `the page shows "${text}", the terminal "${native.output}"`);
  });

  await browser.close();
}

// A group's name as the argument runs that group alone (while working on it).
const only = process.argv[2];

(async () => {
  if (!only) await nodeChecks();
  const server = await serve(Site);
  await serverChecks(server.address().port);
  try {
    const url = `http://127.0.0.1:${server.address().port}/`;
    const setting = { url, profile: () => tempDir('profile'), places: Places, nativeDump, score };
    if (!only || only === 'page') await pageChecks(url);
    if (!only || only === 'visitor') await visitorChecks(setting);
    if (!only || only === 'transfer') await transferChecks(setting);
    if (!only || only === 'store') await storeChecks(setting);
  } catch (error) {
    results.push(false);
    console.log(`FAIL - the page could not be driven: ${error.message}`);
  }
  server.close();
  const failed = results.filter((r) => !r).length;
  console.log(`${Math.floor((100 * (results.length - failed)) / results.length)}% tests passed, ${failed} tests failed ` +
    `out of ${results.length}`);
  process.exit(failed === 0 ? 0 : 1);
})();

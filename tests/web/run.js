// The web build against the native one: the Node-run headless program gives
// the native dumps, and the real page, driven in headless Chromium, shows
// the native screens, plays, edits, keeps its list and maps clicks right.
// Needs the default and web builds. Ends with "N passed, N failed".
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/web/serve.js');

const Root = path.resolve(__dirname, '..', '..');
const NativeGame = path.join(Root, 'build', 'game');
const Shipped = path.join(Root, 'build-web', 'shipped');
const NodeProgram = path.join(Root, 'build-web', 'briko-node.js');
const Site = path.join(Root, 'build', 'web');
const ScoreTool = path.join(Root, 'build', 'tools', 'briko-score');
const Chromium = '/usr/lib/chromium/chromium';
const Seed = '7';

// ---- Scripts, as the screens lay their places down ----------------------
const click = (x, y) => `click ${x} ${y}\n`;
const OpenBrowser = `key 13\n${click(145, 25)}`;
const ExitProgram = click(138, 170);
const New = click(146, 177);
const InsertBefore = click(206, 177);
const ExitBrowser = click(266, 177);
const Orientation2 = click(56, 33);
const Swatch4 = click(236, 173);
const GridCell44 = click(107 + 30 + 5, 27 + 30 + 5);
const ExitGrid = click(264, 70);
const Slot1 = click(28, 87);
const EditorClicks = [[145, 25], [146, 177], [56, 33], [236, 173], [142, 62], [264, 70], [206, 177], [28, 87],
  [266, 177]];

// ---- Running the two headless programs ------------------------------------
function gameCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'briko-web-'));
  for (const name of fs.readdirSync(Shipped)) fs.copyFileSync(path.join(Shipped, name), path.join(dir, name));
  return dir;
}

function runHeadless(command, args, script, settings = {}) {
  const dir = gameCopy();
  fs.writeFileSync(path.join(dir, 'run.script'), script);
  const run = spawnSync(command, args, {
    cwd: dir,
    env: { ...process.env, BRIKO_VIDEO: 'headless', BRIKO_SCRIPT: 'run.script', BRIKO_SEED: Seed, ...settings },
    timeout: 60000,
  });
  return { dir, code: run.status, output: run.stdout.toString() };
}
const runNative = (script, settings) => runHeadless(path.join(NativeGame, 'briko'), [], script, settings);
const runNode = (script) => runHeadless('node', ['--no-experimental-fetch', NodeProgram], script);

function filesOf(dir, pattern) {
  return fs.readdirSync(dir).filter((n) => pattern.test(n)).sort();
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

// ---- The page ---------------------------------------------------------------
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: Chromium, headless: 'new', args, userDataDir: profile });
}

class Page {
  constructor(page, url) {
    this.page = page;
    this.url = url;
  }

  async open(width, height) {
    await this.page.setViewport({ width, height });
    await this.page.goto(`${this.url}?BRIKO_SEED=${Seed}`);
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
    await this.settle();
  }

  async dump() {
    return Uint8Array.from(await this.page.evaluate(() => Array.from(Module.brikoPage.screenDump())));
  }

  // Waits until screen memory and the DAC have held still for a while.
  async settle(quietMs = 1200, limitMs = 20000) {
    const start = Date.now();
    let last = '';
    let since = Date.now();
    while (Date.now() - start < limitMs) {
      const now = await this.page.evaluate(() => {
        const d = Module.brikoPage.screenDump();
        let h = 0;
        for (let i = 0; i < d.length; ++i) h = (h * 31 + d[i]) | 0;
        return String(h);
      });
      if (now !== last) {
        last = now;
        since = Date.now();
      } else if (Date.now() - since >= quietMs) {
        return;
      }
      await sleep(50);
    }
  }

  // The page point at the centre of screen pixel (x, y), from where the
  // canvas stands: independent of the program's own mapping.
  async pointOf(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + ((x + 0.5) * box.width) / 320, y: box.top + ((y + 0.5) * box.height) / 200 };
  }

  async click(x, y) {
    const p = await this.pointOf(x, y);
    await this.page.mouse.click(p.x, p.y, { delay: 40 });
    await this.settle();
  }

  async move(x, y) {
    const p = await this.pointOf(x, y);
    await this.page.mouse.move(p.x, p.y);
    await sleep(100);
  }

  async canvasRgb() {
    return Uint8Array.from(await this.page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
      const rgb = [];
      for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
      return rgb;
    }));
  }

  async storedFile(name) {
    return this.page.evaluate(async (file) => {
      const request = indexedDB.open('/briko');
      const db = await new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const get = store.get(`/briko/${file}`);
      const entry = await new Promise((resolve) => {
        get.onsuccess = () => resolve(get.result);
      });
      db.close();
      return entry && entry.contents ? Array.from(entry.contents) : null;
    }, name);
  }

  async download(buttonId, into) {
    const client = await this.page.target().createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: into, eventsEnabled: true });
    await this.page.click(`#${buttonId}`);
    for (let i = 0; i < 100 && filesOf(into, /^[^.].*[^d]$/).length === 0; ++i) await sleep(100);
    await sleep(300);
  }
}

// ---- The checks ---------------------------------------------------------------
const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL - ${name}: ${error.message}`);
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}
function sameBytes(a, b) {
  return a.length === b.length && Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}

const editorScript = OpenBrowser + New + Orientation2 + Swatch4 + GridCell44 + ExitGrid + InsertBefore + Slot1 +
  'dump browser.dump\n' + ExitBrowser + 'dump menu.dump\n' + ExitProgram;
const scripts = {
  menu: 'key 13\nwait 3000\ndump menu.dump\nsync\nclick 138 170\n',
  play: `key 13\n${click(140, 130)}wait 2000\ndump early.dump\nwait 20000\ndump later.dump\nsync\n`,
  editor: editorScript,
};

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
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'briko-profile-'));
  let browser = await launch(profile);
  let page = new Page(await browser.newPage(), url);

  await check('title, a key, the menu: the canvas is the native dump of the same moment', async () => {
    await page.open(960, 760);
    await page.page.keyboard.press('Enter');
    await page.settle();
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
        await sleep(150);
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
    await page.click(140, 130);
    await sleep(2000);
    const early = score(await page.dump());
    await sleep(4000);
    const later = score(await page.dump());
    expect(later > early, `score ${early}, then ${later}`);
  });

  const native = runNative(editorScript);
  const nativeList = fs.readFileSync(path.join(native.dir, 'PATTERNS.BRK'));
  await check('the editor saves a list that a reload keeps, and the download is the native file', async () => {
    await page.page.reload();
    await page.page.waitForFunction(() => Module.calledRun, { timeout: 20000 });
    await page.settle();
    await page.page.keyboard.press('Enter');
    await page.settle();
    for (const [x, y] of EditorClicks) await page.click(x, y);
    await sleep(500);
    const stored = await page.storedFile('PATTERNS.BRK');
    expect(stored && sameBytes(stored, nativeList), 'the stored list is not the native program\'s');
    await page.page.reload();
    await page.page.waitForFunction(() => Module.calledRun, { timeout: 20000 });
    const into = fs.mkdtempSync(path.join(os.tmpdir(), 'briko-download-'));
    await page.download('download-patterns', into);
    const downloaded = fs.readFileSync(path.join(into, 'PATTERNS.BRK'));
    expect(sameBytes(downloaded, nativeList), `the download (${downloaded.length} bytes) is not the native list`);
  });

  await check('the list survives a new browser session on the same profile', async () => {
    await browser.close();
    browser = await launch(profile);
    page = new Page(await browser.newPage(), url);
    await page.open(960, 760);
    const stored = await page.storedFile('PATTERNS.BRK');
    expect(stored && sameBytes(stored, nativeList), 'the stored list is gone or changed');
  });

  await check('a damaged upload is refused and the stored list is unchanged', async () => {
    const bad = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'briko-upload-')), 'BROKEN.BRK');
    fs.writeFileSync(bad, nativeList.subarray(0, 109 * 3 + 50));
    const input = await page.page.$('#upload');
    await input.uploadFile(bad);
    await page.page.waitForFunction(() => document.getElementById('message').textContent.length > 0,
      { timeout: 5000 });
    const text = await page.page.$eval('#message', (e) => e.textContent);
    expect(/not a pattern file/.test(text), `the message is "${text}"`);
    await sleep(500);
    const stored = await page.storedFile('PATTERNS.BRK');
    expect(stored && sameBytes(stored, nativeList), 'the stored list changed');
  });

  await check('the menu\'s exit shows the console text and a button to start again', async () => {
    await page.page.focus('#stage');  // keys typed into the page's controls stay there
    await page.page.keyboard.press('Enter');
    await page.settle();
    await page.click(138, 170);
    await page.page.waitForFunction(() => document.getElementById('console').classList.contains('shown'),
      { timeout: 10000 });
    // The exit clears the text screen, as in a terminal.
    expect(await page.page.$eval('#console-text', (e) => e.textContent.trim()) === '', 'text left on the console');
    await page.page.click('#restart');
    await page.page.waitForFunction(() => Module.calledRun && !document.getElementById('console')
      .classList.contains('shown'), { timeout: 20000 });
  });

  await check('a run-time error shows in the page as the terminal shows it (UTF-8)', async () => {
    const native = runNative('', { BRIKO_HEAP: '1000' });
    await page.page.goto(`${url}?BRIKO_HEAP=1000`);
    await page.page.waitForFunction(() => document.getElementById('console').classList.contains('shown'),
      { timeout: 20000 });
    const text = await page.page.$eval('#console-text', (e) => e.textContent);
    expect(/Runtime error 203 at /.test(native.output), `the native program wrote "${native.output}"`);
    expect(text === native.output, `the page shows "${text}", the terminal "${native.output}"`);
  });

  await browser.close();
}

(async () => {
  await nodeChecks();
  const server = await serve(Site);
  try {
    await pageChecks(`http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL - the page could not be driven: ${error.message}`);
  }
  server.close();
  const passed = results.filter((r) => r).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(results.length === passed ? 0 : 1);
})();

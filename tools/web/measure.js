// Measures the built page in headless Chromium: the sizes of what a visitor
// downloads and what a first visit and a reload transfer, the idle CPU of
// the page's main thread (the renderer's main thread, from /proc) at the
// title, menu, pattern browser and grid editor, the main thread's share in
// play mode in front and hidden (Chromium's performance metrics), and the
// frame timing of the fades and of play.
//   node tools/web/measure.js [SITE]   (after tools/web-build; tools/web-measure does both)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve.js');
const { openBrowser, openTab, transferred, sleep } = require('./page_driver.js');

const Site = process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web');
const PlaySeconds = 10;
const IdleSeconds = 10;
const FrameMs = 1000 / 70;

// Each file with the copy a browser taking brotli gets (built beside it).
function sizes() {
  let total = 0;
  let packed = 0;
  for (const name of fs.readdirSync(Site).filter((n) => !/\.(br|gz)$/.test(n)).sort()) {
    const file = path.join(Site, name);
    const bytes = fs.statSync(file).size;
    const brotli = fs.existsSync(`${file}.br`) ? fs.statSync(`${file}.br`).size : bytes;
    total += bytes;
    packed += brotli;
    console.log(`  ${name.padEnd(12)} ${String(bytes).padStart(8)} bytes, ${String(brotli).padStart(8)} as sent compressed`);
  }
  console.log(`  ${'all'.padEnd(12)} ${String(total).padStart(8)} bytes, ${String(packed).padStart(8)} as sent compressed`);
}

// CPU time (clock ticks) of the main thread of every renderer process.
function rendererMainTicks() {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const stat = fs.readFileSync(`/proc/${pid}/task/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch (error) {
      // a process that ended meanwhile
    }
  }
  return ticks;
}

async function idleCpu(page, where) {
  await page.settle();
  const ticksPerSecond = 100;
  const before = rendererMainTicks();
  const start = Date.now();
  await sleep(IdleSeconds * 1000);
  const seconds = (Date.now() - start) / 1000;
  const share = (rendererMainTicks() - before) / ticksPerSecond / seconds;
  console.log(`  ${where.padEnd(14)} ${(100 * share).toFixed(2)}% of a core over ${seconds.toFixed(1)} s`);
}

// The share of a core the page's main thread spent on tasks, from the
// browser's own metrics.
async function playCpu(page, where) {
  await page.page.send('Performance.enable', {});
  const taskSeconds = async () => (await page.page.send('Performance.getMetrics', {})).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = Date.now();
  await sleep(PlaySeconds * 1000);
  const seconds = (Date.now() - start) / 1000;
  const share = ((await taskSeconds()) - before) / seconds;
  console.log(`  ${where.padEnd(22)} ${(100 * share).toFixed(1)}% of a core over ${seconds.toFixed(1)} s`);
}

// Records every frame the page shows, with whether the DAC changed.
async function recordFrames(page) {
  await page.page.evaluate(() => {
    window.shownFrames = [];
    let last = '';
    window.pageShowFrame = window.pageShowFrame || Module.brikoPage.showFrame;
    const show = window.pageShowFrame;
    Module.brikoPage.showFrame = (rgb) => {
      const dac = Module.brikoPage.screenDump().subarray(64000).join();
      window.shownFrames.push({ at: performance.now(), dacChanged: dac !== last });
      last = dac;
      show(rgb);
    };
    HEAPU32.fill(0, Module._briko_web_wait_counts() >> 2, (Module._briko_web_wait_counts() >> 2) + 2);
  });
}
// The page's own frame shower again, so that the recording costs the
// measurements after it nothing.
async function stopRecordingFrames(page) {
  await page.page.evaluate(() => {
    Module.brikoPage.showFrame = window.pageShowFrame;
  });
}
async function waitCounts(page) {
  return page.page.evaluate(() => Array.from(HEAPU32.subarray(Module._briko_web_wait_counts() >> 2,
    (Module._briko_web_wait_counts() >> 2) + 2)));
}

// The fades among the frames shown: runs of DAC changes less than five
// frames apart, each with its length in frames (first change to last) and
// how many of its changes came one frame after the one before.
function fades(frames) {
  const changes = frames.filter((f) => f.dacChanged).map((f) => f.at);
  const found = [];
  let start = 0;
  for (let i = 1; i <= changes.length; ++i) {
    if (i < changes.length && changes[i] - changes[i - 1] < 5 * FrameMs) continue;
    const run = changes.slice(start, i);
    const apart = run.slice(1).filter((at, k) => Math.round((at - run[k]) / FrameMs) === 1).length;
    found.push(`${run.length} changes over ${Math.round((run[run.length - 1] - run[0]) / FrameMs) + 1} frames, ` +
      `${apart} of ${run.length - 1} one frame apart`);
    start = i;
  }
  return found;
}

(async () => {
  console.log(`What a visitor downloads (${Site}):`);
  sizes();
  const server = await serve(Site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, page } = await openBrowser(fs.mkdtempSync(path.join(os.tmpdir(), 'briko-measure-')), url);
  await page.page.send('Network.enable', {});
  await page.page.setViewport({ width: 960, height: 760 });
  const first = await transferred(page, async () => {
    await page.page.goto(`${url}?BRIKO_SEED=7`);
    await page.started();
  });
  const again = await transferred(page, () => page.reload());
  console.log(`Transferred through tools/web/serve.js: a first visit ${first.bytes} bytes, a reload ${again.bytes} bytes`);

  console.log(`Idle CPU of the page's main thread (${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)}):`);
  await idleCpu(page, 'title');
  await recordFrames(page);
  await page.press('Enter');
  const fadesSeen = fades(await page.page.evaluate(() => window.shownFrames));
  await stopRecordingFrames(page);
  const [waits, onTime] = await waitCounts(page);
  await idleCpu(page, 'menu');
  await page.click(145, 25);
  await idleCpu(page, 'browser');
  await page.click(146, 177);
  await page.click(56, 33);
  await idleCpu(page, 'grid editor');

  console.log('Frame timing:');
  console.log('  title to menu (a fade is 64 steps; its first changes nothing, so 63 changes over 63 frames):');
  for (const fade of fadesSeen) console.log(`    ${fade}`);
  console.log(`  waits for retrace edges and delays ended within the retrace's 1 ms: ${onTime} of ${waits}`);
  await page.click(264, 70);
  await page.click(266, 177);
  await recordFrames(page);
  await page.tap(140, 130);
  await sleep(8000);
  const [playWaits, playOnTime] = await waitCounts(page);
  console.log(`  8 s of play mode: waits ended within 1 ms of their deadline: ${playOnTime} of ${playWaits}`);
  await stopRecordingFrames(page);

  console.log('Main thread in play mode at 1x:');
  await playCpu(page, 'in front');
  const other = await openTab(browser, 'about:blank');
  await other.page.bringToFront();
  await playCpu(page, 'hidden (another tab)');
  await browser.close();
  server.close();
})();

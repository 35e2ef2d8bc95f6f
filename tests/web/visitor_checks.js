// The page as a visitor meets it: on a phone with touch alone, through a
// shared address, with the speed controls and the keyboard's focus, and
// what a first visit and a reload download.
const { check, expect } = require('./checks.js');
const { openBrowser, transferred, sleep } = require('../../tools/web/page_driver.js');

const Phone = { width: 390, height: 844 };

// Every page control a visitor can use, with its box.
function controlBoxes(page) {
  return page.page.evaluate(() => [...document.querySelectorAll('#bar button, #bar select, #bar .file')]
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => {
      const r = e.getBoundingClientRect();
      return { name: e.textContent.trim() || e.id, width: r.width, height: r.height, top: r.top };
    }));
}

// The menu's palette, and its picture but for the pointer.
function isMenu(dump, menu) {
  let differing = 0;
  for (let i = 0; i < 64000; ++i) if (dump[i] !== menu[i]) ++differing;
  return differing < 150 && Buffer.compare(Buffer.from(dump.subarray(64000)), menu.subarray(64000)) === 0;
}

async function tapElement(page, selector) {
  const centre = await page.page.evaluate((s) => {
    const element = document.querySelector(s);
    element.scrollIntoView({ block: 'center' });
    const r = element.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  await page.page.tap(centre.x, centre.y);
}
async function tapScreen(page, x, y) {
  await page.page.evaluate(() => document.getElementById('stage').scrollIntoView({ block: 'start' }));
  const p = await page.pointOf(x, y);
  await page.page.tap(p.x, p.y);
}

async function visitorChecks({ url, profile, places, nativeDump, score }) {
  const query = '?BRIKO_SEED=7';
  const phone = await openBrowser(profile(), url);
  let { page } = phone;

  await check('a touch-only phone goes title, menu, play mode, game ended, menu, with large controls', async () => {
    await page.page.emulatePhone(Phone);
    await page.page.goto(`${url}${query}`);
    await page.started();
    for (const box of await controlBoxes(page)) {
      expect(box.width >= 44 && box.height >= 44, `"${box.name}" is ${box.width} by ${box.height} px`);
    }
    const canvasWidth = await page.page.$eval('#screen', (e) => e.getBoundingClientRect().width);
    expect(canvasWidth >= 0.9 * Phone.width, `the picture is ${canvasWidth} px wide`);
    await tapElement(page, '#press-key');
    await page.settle();
    const menu = nativeDump('key 13\nwait 3000\n');
    expect(isMenu(await page.dump(), menu), 'the key control did not pass the title');
    await tapScreen(page, ...places.playButton);
    await sleep(2500);
    const early = score(await page.dump());
    await sleep(3000);
    const later = score(await page.dump());
    expect(later > early, `play mode does not play: score ${early}, then ${later}`);
    await tapElement(page, '#press-key');
    await page.settle(30000);
    const ended = await page.dump();
    await sleep(1500);
    expect(Buffer.compare(Buffer.from(await page.dump()), Buffer.from(ended)) === 0, 'the game goes on after the key');
    await tapScreen(page, 160, 100);
    await page.settle(30000);
    expect(isMenu(await page.dump(), menu), 'the tap after the game did not return to the menu');
  });

  await phone.browser.close();

  // A desktop (the phone's touch emulation stays with its browser).
  const desktop = await openBrowser(profile(), url);
  ({ page } = desktop);
  await check('an address sets only the seed, in any letter case, and names what it ignores', async () => {
    await page.page.setViewport({ width: 1280, height: 800 });
    await page.page.goto(`${url}?BRIKO_VIDEO=headless&BRIKO_SCRIPT=TITLE.PAL&briko_seed=7&BRIKO_HEAP=1`);
    await page.started();
    const env = await page.page.evaluate(() => ({ ...ENV }));
    expect(env.BRIKO_SEED === '7', `the seed is ${env.BRIKO_SEED}`);
    for (const name of ['BRIKO_VIDEO', 'BRIKO_SCRIPT', 'BRIKO_HEAP']) expect(!(name in env), `${name} was taken`);
    const text = await page.page.$eval('#notice-text', (e) => e.textContent);
    expect(/BRIKO_VIDEO, BRIKO_SCRIPT, BRIKO_HEAP/.test(text) && !/briko_seed/i.test(text.split('.')[0]),
      `the notice says "${text}"`);
    const title = nativeDump('wait 3000\n');
    expect(Buffer.compare(Buffer.from(await page.dump()), title) === 0, 'the page does not show the title');
  });

  await check('at 1280 px the controls stand on one row', async () => {
    const tops = (await controlBoxes(page)).map((b) => Math.round(b.top));
    expect(Math.max(...tops) - Math.min(...tops) < 10, `the controls stand at ${tops.join(', ')} px`);
  });

  await check('a control used with the mouse leaves Space and Enter to the game', async () => {
    const title = await page.dump();
    await page.page.click('#speed button[data-speed="4"]');
    await page.press('Enter');
    const after = await page.dump();
    expect(Buffer.compare(Buffer.from(after), Buffer.from(title)) !== 0, 'Enter did not reach the game');
    const active = await page.page.evaluate(() => document.activeElement.id);
    expect(active === 'stage', `the focus is on "${active}"`);
  });

  await check('the speed controls and F11 set the game\'s speed, and the page shows it', async () => {
    const shown = () => page.page.$eval('#speed-shown', (e) => e.textContent);
    expect(await shown() === '4x', `after 4x the page shows ${await shown()}`);
    await page.page.keyboard.press('F11');
    await sleep(200);
    expect(await shown() === '8x', `F11 after 4x shows ${await shown()}`);
    // The game's time: what play mode does in three seconds at 8x and at 1x.
    const playFor = async (speed) => {
      await page.reload();
      await page.press('Enter');
      await page.page.click(`#speed button[data-speed="${speed}"]`);
      await page.tap(...places.playButton);
      await sleep(4000);
      return score(await page.dump());
    };
    const fast = await playFor(8);
    const plain = await playFor(1);
    expect(fast > 2 * plain && fast > 0, `the score after 4 s is ${fast} at 8x and ${plain} at 1x`);
  });

  await desktop.browser.close();
}

async function transferChecks({ url, profile }) {
  const { browser, page } = await openBrowser(profile(), url);
  await page.page.send('Network.enable', {});
  await check('a first visit transfers at most 400,000 bytes, compressed, and a reload at most 20,000', async () => {
    await page.page.setViewport({ width: 1280, height: 800 });
    const first = await transferred(page, async () => {
      await page.page.goto(url);
      await page.started();
    });
    expect(first.bytes <= 400000, `the first visit transferred ${first.bytes} bytes`);
    for (const name of ['index.wasm', 'index.data', 'index.js']) {
      expect(first.encodings[name] === '200 br', `${name} came as ${first.encodings[name]}`);
    }
    const again = await transferred(page, () => page.reload());
    expect(again.bytes <= 20000, `the reload transferred ${again.bytes} bytes (${JSON.stringify(again.encodings)})`);
    const icon = await page.page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const answer = await fetch(link.href);
      return `${answer.status} ${answer.headers.get('content-type')}`;
    });
    expect(icon === '200 image/svg+xml', `the icon is answered ${icon}`);
  });
  await browser.close();
}

module.exports = { visitorChecks, transferChecks };

// Drives the built page in headless Chromium, for the tests and the
// measurements: start the browser, open the page, click on screen pixels,
// wait for the screen to settle, read screen memory, the canvas and the
// browser's store.
const fs = require('fs');
const path = require('path');
const chromium = require('./chromium.js');

const Chromium = '/usr/bin/chromium';
const { sleep } = chromium;

// Set once Chromium has said it finds no sandbox on this machine.
let noSandboxHere = false;

async function launch(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Its sandbox refuses to run as root; the page is our own.
  if (process.getuid?.() === 0 || noSandboxHere) args.push('--no-sandbox');
  try {
    return await chromium.launch(Chromium, args);
  } catch (error) {
    // A chroot or container may give a plain user no sandbox either (no user
    // namespaces, no setuid helper); the page is our own, so it then runs
    // without one, and says so once.
    if (args.includes('--no-sandbox') || !/No usable sandbox/.test(error.message)) throw error;
    noSandboxHere = true;
    console.error('chromium finds no usable sandbox here: the page is driven without it');
    return chromium.launch(Chromium, [...args, '--no-sandbox']);
  }
}

class Page {
  constructor(page, url) {
    this.page = page;
    this.url = url;
  }

  // Loads the page (query: the platform's settings) and waits for the
  // program to run and its screen to settle.
  async open(width, height, query = '') {
    await this.page.setViewport({ width, height });
    await this.page.goto(`${this.url}${query}`);
    await this.started();
  }

  async reload() {
    await this.page.reload();
    await this.started();
  }

  async started() {
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
    await this.settle();
  }

  async dump() {
    return Uint8Array.from(await this.page.evaluate(() => Array.from(Module.brikoPage.screenDump())));
  }

  // Waits until the program is idle: waiting for input, with the picture
  // up to date (twice in a row, a little apart).
  async settle(limitMs = 20000) {
    const start = Date.now();
    let idleBefore = false;
    while (Date.now() - start < limitMs) {
      const idle = await this.page.evaluate(() => Module.brikoPage.idle());
      if (idle && idleBefore) return;
      idleBefore = idle;
      await sleep(50);
    }
    throw new Error(`the program was not idle within ${limitMs / 1000} s`);
  }

  async press(key) {
    await this.page.keyboard.press(key);
    await this.settle();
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

  // A click, without waiting for what it starts.
  async tap(x, y) {
    const p = await this.pointOf(x, y);
    await this.page.mouse.click(p.x, p.y, { delay: 40 });
  }

  async click(x, y) {
    await this.tap(x, y);
    await this.settle();
  }

  async clicks(points) {
    for (const [x, y] of points) await this.click(x, y);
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

  // A file of the game directory as the browser's store holds it.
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

  // Clicks a download button; gives the path of the file saved.
  async download(buttonId, into) {
    const client = await this.page.target().createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: into, eventsEnabled: true });
    const done = new Promise((resolve) => client.on('Browser.downloadProgress', (e) => {
      if (e.state !== 'inProgress') resolve(e.state);
    }));
    await this.page.click(`#${buttonId}`);
    const state = await Promise.race([done, sleep(10000).then(() => 'timed out')]);
    if (state !== 'completed') throw new Error(`the download ${state}`);
    const names = fs.readdirSync(into);
    if (names.length !== 1) throw new Error(`downloaded: ${names.join(', ')}`);
    return path.join(into, names[0]);
  }
}

// A browser on a profile of its own, and one page of it at the address.
async function openBrowser(profile, url) {
  const browser = await launch(profile);
  return { browser, page: new Page(await browser.newPage(), url) };
}

// What the page's network did while load() ran: the bytes that came over
// it, and each file's status and encoding (Network.enable must be on).
async function transferred(page, load) {
  let bytes = 0;
  const encodings = {};
  const offFinished = page.page.connection.on(page.page.sessionId, 'Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
  });
  const offResponse = page.page.connection.on(page.page.sessionId, 'Network.responseReceived', (e) => {
    const name = path.basename(new URL(e.response.url).pathname) || 'index.html';
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    encodings[name] = `${e.response.status} ${headers['content-encoding'] || 'plain'}`;
  });
  await load();
  await sleep(500);
  offFinished();
  offResponse();
  return { bytes, encodings };
}

// Another page (tab) of the same browser, at the address.
async function openTab(browser, url) {
  return new Page(await browser.newPage(), url);
}

module.exports = { openBrowser, openTab, transferred, sleep };

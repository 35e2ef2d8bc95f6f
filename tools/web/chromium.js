// Headless Chromium over its DevTools protocol, with Debian's node-ws as
// the only library: just what the page's tests and measurements use (a
// page to open, reload and size, scripts to evaluate, keys, mouse clicks,
// form controls, file uploads and downloads).
const { spawn } = require('child_process');
const WebSocket = require('ws');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One WebSocket to the browser; pages are sessions on it.
class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.on('message', (data) => this.receive(JSON.parse(data.toString())));
    socket.on('close', () => {
      for (const { reject } of this.pending.values()) reject(new Error('the browser went away'));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners.slice()) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    });
  }

  // Calls handler(params) for each event of that name in the session.
  on(sessionId, method, handler) {
    const listener = (m) => {
      if (m.method === method && m.sessionId === sessionId) handler(m.params);
    };
    this.listeners.push(listener);
    return () => { this.listeners = this.listeners.filter((l) => l !== listener); };
  }

  once(sessionId, method) {
    return new Promise((resolve) => {
      const off = this.on(sessionId, method, (params) => { off(); resolve(params); });
    });
  }
}

// What a key press sends: the DOM key, its code and the Windows key code.
const Keys = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  F11: { key: 'F11', code: 'F11', windowsVirtualKeyCode: 122 },
  Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
};

class Tab {
  constructor(connection, sessionId, targetId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.mouse = {
      move: (x, y) => this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y }),
      click: async (x, y, { delay = 0 } = {}) => {
        const button = { x, y, button: 'left', buttons: 1, clickCount: 1 };
        await this.mouse.move(x, y);
        await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...button });
        if (delay) await sleep(delay);
        await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...button, buttons: 0 });
      },
    };
    this.keyboard = {
      press: async (name) => {
        const key = Keys[name];
        if (!key) throw new Error(`no key called ${name}`);
        await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
        const { text, ...up } = key;
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...up });
      },
    };
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  // The tab in front (visible); the one in front before goes to the background (hidden).
  bringToFront() {
    return this.connection.send('Target.activateTarget', { targetId: this.targetId });
  }

  close() {
    return this.connection.send('Target.closeTarget', { targetId: this.targetId });
  }

  // The value of fn(...args) evaluated in the page (promises awaited).
  async evaluate(fn, ...args) {
    const expression = `(${fn})(...${JSON.stringify(args)})`;
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      const { exception, text } = result.exceptionDetails;
      throw new Error(`in the page: ${(exception && exception.description) || text}`);
    }
    return result.result.value;
  }

  async waitForFunction(fn, { timeout = 30000 } = {}) {
    const start = Date.now();
    for (;;) {
      try {
        if (await this.evaluate(fn)) return;
      } catch (error) {
        // a page between two documents has nothing to evaluate in yet
      }
      if (Date.now() - start > timeout) throw new Error(`waited ${timeout / 1000} s for ${fn}`);
      await sleep(50);
    }
  }

  waitForNavigation() {
    return this.connection.once(this.sessionId, 'Page.loadEventFired');
  }

  async goto(url) {
    const loaded = this.waitForNavigation();
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
    await loaded;
  }

  async reload() {
    const loaded = this.waitForNavigation();
    await this.send('Page.reload', {});
    await loaded;
  }

  setViewport({ width, height }) {
    return this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  // A phone: its screen, touch input only, no mouse.
  async emulatePhone({ width, height }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
  }

  // A tap of one finger at a page point, as a touch screen sends it.
  async tap(x, y) {
    const points = [{ x, y }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await sleep(40);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Platform settings the page takes at its next loads (as a developer
  // would set Module.settings); an address cannot set them.
  settingsBeforeLoad(settings) {
    const source = `window.Module = Object.assign(window.Module || {}, { settings: ${JSON.stringify(settings)} });`;
    return this.send('Page.addScriptToEvaluateOnNewDocument', { source });
  }

  // The page as a PNG file.
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    require('fs').writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // The element's value and its input and change events, as a user's choice.
  select(selector, value) {
    return this.evaluate((s, v) => {
      const element = document.querySelector(s);
      element.value = v;
      element.dispatchEvent(new Event('input', { bubbles: true }));
      element.dispatchEvent(new Event('change', { bubbles: true }));
    }, selector, value);
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  $eval(selector, fn) {
    return this.evaluate(`(s) => (${fn})(document.querySelector(s))`, selector);
  }

  async click(selector) {
    const centre = await this.evaluate((s) => {
      const element = document.querySelector(s);
      element.scrollIntoView({ block: 'center' });
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    await this.mouse.click(centre.x, centre.y);
  }

  // A file input given a file, as when the user picks it.
  async $(selector) {
    const { root } = await this.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    if (!nodeId) return null;
    return { uploadFile: (file) => this.send('DOM.setFileInputFiles', { nodeId, files: [file] }) };
  }

  // The session itself, for commands of the protocol and their events.
  target() {
    return {
      createCDPSession: async () => ({
        send: (method, params) => this.send(method, params),
        on: (method, handler) => this.connection.on(this.sessionId, method, handler),
      }),
    };
  }
}

class Browser {
  constructor(child, connection) {
    this.child = child;
    this.connection = connection;
  }

  async newPage() {
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this.connection, sessionId, targetId);
    await tab.send('Page.enable', {});
    await tab.send('Runtime.enable', {});
    return tab;
  }

  // Closes the browser as a user would (so it writes its profile out).
  async close() {
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    if (this.child.exitCode === null) {
      await this.connection.send('Browser.close').catch(() => {});
      const gone = await Promise.race([exited.then(() => true), sleep(10000).then(() => false)]);
      if (!gone) this.child.kill('SIGKILL');
    }
    this.connection.socket.close();
  }
}

// Starts the browser with these arguments and connects to it.
async function launch(executable, args) {
  const child = spawn(executable, [...args, '--remote-debugging-port=0', 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`${executable} gave no DevTools address: ${said}`)), 30000);
    child.stderr.on('data', (data) => {
      said += data.toString();
      const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) {
        clearTimeout(timer);
        child.stderr.removeAllListeners('data');
        resolve(found[1]);
      }
    });
    child.once('exit', (code) => reject(new Error(`${executable} ended with ${code}: ${said}`)));
  });
  child.stderr.resume();
  const socket = new WebSocket(address, { perMessageDeflate: false, maxPayload: 256 * 1024 * 1024 });
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  return new Browser(child, new Connection(socket));
}

module.exports = { launch, sleep };

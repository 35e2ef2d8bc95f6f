// The page around the game: the canvas it shows, the events it takes, the
// sleeps that hand control to the browser, and the controls under the
// picture. The game directory is page_files.js's.
const SwitchKey = 'briko-start-switch';
// What an address may set: what a visitor chooses, never how the program runs.
const AddressSettings = ['BRIKO_SEED'];

// The same numbers as platform/web/page_events.h.
const PageEvent = { None: 0, Move: 1, Button: 2, Key: 3, Text: 4, Screenshot: 5, Exposed: 6, Speed: 7 };

// KeyboardEvent.code to the USB usage of the key, the position code the
// window's key table is indexed by (only the keys that table knows).
const KeyUsage = {
  Enter: 40, Escape: 41, Backspace: 42, Tab: 43,
  F1: 58, F2: 59, F3: 60, F4: 61, F5: 62, F6: 63, F7: 64, F8: 65, F9: 66, F10: 67,
  Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78,
  ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
  NumpadEnter: 88, Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93,
  Numpad6: 94, Numpad7: 95, Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99,
};
const ButtonBits = [1, 4, 2];  // left, middle, right

Module.brikoPage = (() => {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const consoleBox = document.getElementById('console');
  const consoleText = document.getElementById('console-text');
  const context = canvas.getContext('2d');
  const image = context.createImageData(320, 200);
  const events = [];
  let wake = null;
  let stageSize = [0, 0, 0, 0];
  let shots = 0;
  let output = '';

  // ---- Sleeps -------------------------------------------------------------
  // Once timers have set timers a few times over, the browser makes them
  // wait 4 ms or more, but a timer set from a message handler is not held
  // back: a short sleep sets its timer from a message. A sleep of less than
  // zero is a bare yield, over at that message. An event ends a sleep at
  // once, and one that waits already ends it before it starts.
  const UnclampedTimerMs = 4;
  const channel = new MessageChannel();
  let onMessage = null;
  channel.port1.onmessage = () => {
    const next = onMessage;
    onMessage = null;
    if (next) next();
  };
  // The program is idle when it waits for input with the picture up to
  // date: then nothing changes until input comes (for tests and measurements).
  let idle = false;
  function sleep(ms, idleWait) {
    idle = idleWait;
    return new Promise((resolve) => {
      let timer = null;
      const finish = (byEvent) => {
        wake = null;
        onMessage = null;
        clearTimeout(timer);
        resolve(byEvent ? 1 : 0);
      };
      const start = () => {
        timer = setTimeout(() => finish(false), ms);
      };
      wake = () => finish(true);
      if (events.length > 0) {
        finish(true);
      } else if (ms >= UnclampedTimerMs) {
        start();
      } else {
        onMessage = ms >= 0 ? start : () => finish(false);
        channel.port2.postMessage(0);
      }
    });
  }
  function queue(...event) {
    events.push(event);
    if (wake) wake();
  }
  function takeEvent(numbers, text, textSize) {
    const event = events.shift();
    if (!event) return PageEvent.None;
    for (let i = 0; i < 3; ++i) HEAP32[(numbers >> 2) + i] = typeof event[i + 1] === 'number' ? event[i + 1] : 0;
    stringToUTF8(typeof event[1] === 'string' ? event[1] : '', text, textSize);
    return event[0];
  }

  // ---- The picture --------------------------------------------------------
  function measureStage() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    stageSize = [width, height, Math.round(width * ratio), Math.round(height * ratio)];
    queue(PageEvent.Exposed);
  }
  new ResizeObserver(measureStage).observe(stage);
  window.addEventListener('resize', measureStage);
  measureStage();

  function placeCanvas(x, y, width, height) {
    const ratio = stageSize[2] / Math.max(1, stageSize[0]);
    canvas.style.left = `${x / ratio}px`;
    canvas.style.top = `${y / ratio}px`;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
  }
  // One 32-bit write a pixel (the canvas's bytes are R, G, B, A in memory,
  // so A is the high byte of a little-endian word).
  const imageWords = new Uint32Array(image.data.buffer);
  function showFrame(rgb) {
    const bytes = HEAPU8;
    for (let i = 0, j = rgb; i < imageWords.length; ++i, j += 3) {
      imageWords[i] = 0xff000000 | (bytes[j + 2] << 16) | (bytes[j + 1] << 8) | bytes[j];
    }
    context.putImageData(image, 0, 0);
  }
  // The screen without the pointer, at 4:3 (960 by 720), pixels kept square-edged.
  function saveScreenshot(rgb) {
    const frame = document.createElement('canvas');
    frame.width = 320;
    frame.height = 200;
    const pixels = new ImageData(320, 200);
    for (let i = 0, j = rgb; i < pixels.data.length; i += 4, j += 3) {
      pixels.data.set(HEAPU8.subarray(j, j + 3), i);
      pixels.data[i + 3] = 255;
    }
    frame.getContext('2d').putImageData(pixels, 0, 0);
    const shot = document.createElement('canvas');
    shot.width = 960;
    shot.height = 720;
    const shotContext = shot.getContext('2d');
    shotContext.imageSmoothingEnabled = false;
    shotContext.drawImage(frame, 0, 0, 960, 720);
    shot.toBlob((blob) => gameFiles.download(blob, `briko${String(++shots).padStart(3, '0')}.png`), 'image/png');
  }

  // ---- Input ----------------------------------------------------------------
  function stagePoint(e) {
    const box = stage.getBoundingClientRect();
    return [Math.floor(e.clientX - box.left), Math.floor(e.clientY - box.top)];
  }
  stage.addEventListener('mousemove', (e) => queue(PageEvent.Move, ...stagePoint(e)));
  function button(e, pressed) {
    if (e.button > 2) return;
    if (pressed) stage.focus();
    queue(PageEvent.Button, ...stagePoint(e), ButtonBits[e.button] | pressed);
    e.preventDefault();
  }
  stage.addEventListener('mousedown', (e) => button(e, 8));
  stage.addEventListener('mouseup', (e) => button(e, 0));
  stage.addEventListener('contextmenu', (e) => e.preventDefault());

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // [web-focus] A control used with the pointer gives the keys back to the
  // game: Space and Enter press only a control the keyboard went to.
  const bar = document.getElementById('bar');
  bar.addEventListener('click', (e) => {
    if (e.detail > 0 && e.target.closest('button')) stage.focus({ preventScroll: true });
  });
  bar.addEventListener('change', () => stage.focus({ preventScroll: true }));

  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    if (e.target instanceof HTMLButtonElement && (e.code === 'Enter' || e.code === 'Space')) return;
    if (e.code === 'Tab') return;  // the way to the page's controls
    e.preventDefault();
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
      toggleFullscreen();
      return;
    }
    if (e.code === 'F12') {
      queue(PageEvent.Screenshot);
      return;
    }
    if (e.code === 'F11') {
      if (!e.repeat) queue(PageEvent.Speed, -1);
      return;
    }
    if (e.code in KeyUsage) queue(PageEvent.Key, KeyUsage[e.code], e.getModifierState('NumLock') ? 1 : 0);
    if (e.key.length >= 1 && [...e.key].length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey)
      queue(PageEvent.Text, e.key);
  });

  // [web-key-control] A key for a page without a keyboard: Enter, which
  // ends the title and play mode as any key does.
  document.getElementById('press-key').addEventListener('click', () => queue(PageEvent.Key, KeyUsage.Enter, 0));

  // The speed, as the window's fast-forward key sets it (0: full speed).
  const speedButtons = [...document.querySelectorAll('#speed button')];
  for (const b of speedButtons) b.addEventListener('click', () => queue(PageEvent.Speed, Number(b.dataset.speed)));
  function showSpeed(speed) {
    for (const b of speedButtons) b.setAttribute('aria-pressed', String(Number(b.dataset.speed) === speed));
    document.getElementById('speed-shown').textContent = speed === 0 ? 'full speed' : `${speed}x`;
    document.title = speed === 1 ? 'briko' : `briko (${speed === 0 ? 'full speed' : `${speed}x speed`})`;
  }

  // [web-leave] Leaving: the open pattern browser keeps its list as a quit would. The
  // store is asynchronous, and a store begun once the page is hidden may be
  // dropped: the first of these events, while the page still stands, does it.
  function leave() {
    if (gameFiles.leaving() || !Module.calledRun) return;
    gameFiles.leave();
    try {
      Module._briko_web_leaving();
    } catch (error) {
      // the program has ended already
    }
    gameFiles.store({ atOnce: true });
  }
  window.addEventListener('beforeunload', leave);
  window.addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') leave();
    else gameFiles.shown();
  });

  // ---- Start and end --------------------------------------------------------
  // The start chosen applies at once: the page starts again with it.
  const switchChoice = document.getElementById('start-switch');
  switchChoice.value = localStorage.getItem(SwitchKey) || '';
  if (switchChoice.selectedIndex < 0) switchChoice.value = '';
  switchChoice.addEventListener('change', () => {
    localStorage.setItem(SwitchKey, switchChoice.value);
    location.reload();
  });
  Module.arguments = switchChoice.value ? [switchChoice.value] : [];

  // The console's text as a terminal shows it: a clear-screen sequence
  // drops what came before, other control sequences are not shown.
  function print(text) {
    output += `${text}\n`;
    const cleared = output.lastIndexOf('\x1b[2J');
    if (cleared >= 0) output = output.slice(cleared);
    output = output.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '');
  }
  Module.print = print;
  Module.printErr = print;
  async function showEnd(text) {
    if (text) print(text);
    await gameFiles.store();
    consoleText.textContent = output;
    consoleText.hidden = output.trim() === '';
    consoleBox.classList.add('shown');
    document.getElementById('restart').focus();
    document.title = 'briko (ended)';
  }
  Module.onExit = () => showEnd('');
  // The program's end comes long after the start returns (at its first
  // wait), so the page starts it itself and hears when it has ended.
  Module.noInitialRun = true;
  Module.onRuntimeInitialized = () => {
    callMain(Module.arguments);
    Asyncify.asyncPromiseHandlers = {
      resolve: (code) => {
        try {
          exit(code);
        } catch (end) {
          if (!(end instanceof ExitStatus)) throw end;
        }
      },
      reject: (error) => showEnd(`briko stopped: ${error}`),
    };
  };
  Module.onAbort = (what) => showEnd(`briko stopped: ${what}`);
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // After the shipped files' loader, which is also a step before the run.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    takeSettings();
    addRunDependency('briko-game-dir');
    gameFiles.open().then(() => removeRunDependency('briko-game-dir'));
  });
  stage.focus();

  // [web-address] The address sets only what a visitor may choose, in any
  // letter case; anything else is named and ignored. Settings a test or the
  // browser's console puts in Module.settings are taken as they are.
  function takeSettings() {
    const ignored = [];
    new URLSearchParams(location.search).forEach((value, name) => {
      const setting = AddressSettings.find((s) => s === name.toUpperCase());
      if (setting) ENV[setting] = value;
      else ignored.push(name);
    });
    Object.assign(ENV, Module.settings || {});
    if (ignored.length > 0) {
      pageNotice.say(`Ignored in the address: ${ignored.join(', ')}. An address can choose only the seed `
        + '(BRIKO_SEED=number).');
    }
  }

  // Loading: the data file's progress, as the toolchain reports it.
  const loading = document.getElementById('loading');
  Module.setStatus = (text) => {
    const found = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (found) {
      loading.querySelector('progress').value = Number(found[1]) / Number(found[2]);
      loading.querySelector('span').textContent = `Loading: ${Math.round((100 * found[1]) / found[2])} %`;
    } else if (text) {
      loading.querySelector('span').textContent = 'Starting…';
    }
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => { loading.hidden = true; });

  // Screen memory, then the DAC: the bytes of the headless program's dump.
  function screenDump() {
    const dump = new Uint8Array(64000 + 768);
    dump.set(HEAPU8.subarray(Module._briko_web_screen_memory(), Module._briko_web_screen_memory() + 64000));
    dump.set(HEAPU8.subarray(Module._briko_web_dac(), Module._briko_web_dac() + 768), 64000);
    return dump;
  }

  return {
    sleep, screenDump, takeEvent, idle: () => idle, placeCanvas, showFrame, saveScreenshot, showSpeed,
    storeFiles: gameFiles.store,
    stageSize: (sizes) => HEAP32.set(stageSize, sizes >> 2),
    filesChanged: () => (gameFiles.changed() ? 1 : 0),
  };
})();

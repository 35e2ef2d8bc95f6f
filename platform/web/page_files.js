// The game directory in the browser's store (IndexedDB), which every tab
// of the page shares: the stores, what a tab may write over another tab's
// list, the downloads and the checked uploads.
const GameDir = '/briko';
const ShippedDir = '/shipped';
const PatternFile = 'PATTERNS.BRK';
const LogFile = 'BRIKO.LOG';
const UploadFile = 'UPLOAD.BRK';  // an accepted upload, put in place at the next start
const ReplacedFile = 'REPLACED.BRK';  // the list an upload replaced, for its Undo
const PatternRecordBytes = 109;
const HighestOrientation = 19;
const HighestCellCode = 5;
// Which list the store holds: a mark each tab sets when it stores one, read
// at once by the others (localStorage is shared and synchronous).
const ListMarkKey = 'briko-list-mark';
const UndoOfferKey = 'briko-undo-offer';
const StoreTimeoutMs = 15000;

const gameFiles = (() => {
  const listPath = `${GameDir}/${PatternFile}`;
  let filesChanged = false;
  let leaving = false;
  let stored = null;  // the store's entries after the last store that completed (null: not known)
  let base = { mark: null, bytes: null };  // the list as this tab loaded or last stored it
  let storing = null;
  let storeAgain = false;
  let choosing = false;  // the user is asked about a newer list

  const exists = (path) => FS.analyzePath(path).exists;
  const readList = () => (exists(listPath) ? FS.readFile(listPath) : null);
  function sameBytes(a, b) {
    if (!a || !b) return a === b;
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }
  function storedMark() {
    try {
      return localStorage.getItem(ListMarkKey);
    } catch (error) {
      return null;
    }
  }
  function setStoredMark(mark) {
    try {
      localStorage.setItem(ListMarkKey, mark);
    } catch (error) {
      // without localStorage each tab is alone
    }
  }

  // A written file closed, a file renamed or removed: the store is behind.
  // (The game directory is the only place the program writes.)
  function watchFiles() {
    const wrap = (name, changes) => {
      const original = FS[name];
      FS[name] = function (...args) {
        if (changes(...args)) filesChanged = true;
        return original.apply(this, args);
      };
    };
    wrap('close', (stream) => (stream.flags & 3) !== 0);
    wrap('rename', () => true);
    wrap('unlink', () => true);
  }

  const gameMount = () => FS.lookupPath(GameDir).node.mount;
  function localFiles() {
    let files = null;
    IDBFS.getLocalSet(gameMount(), (error, set) => {
      if (error) throw error;
      files = set;
    });
    return files;
  }
  function remoteEntries() {
    return new Promise((resolve, reject) => IDBFS.getRemoteSet(gameMount(), (error, set) => (error ? reject(error) : resolve(set.entries))));
  }

  // The toolchain's reconcile hears of failed requests but not of a
  // transaction the browser aborts (a full store aborts at the commit):
  // the abort and a store that never answers end the write too.
  function write(localSet, entries) {
    return new Promise((resolve, reject) => {
      const db = IDBFS.dbs[GameDir];
      const timer = setTimeout(() => reject(new Error('the browser\'s storage did not answer')), StoreTimeoutMs);
      const end = (error) => {
        clearTimeout(timer);
        delete db.transaction;
        if (error) reject(error);
        else resolve();
      };
      db.transaction = function (...args) {
        const transaction = IDBDatabase.prototype.transaction.apply(this, args);
        transaction.addEventListener('abort', () => end(transaction.error || new Error('the write was aborted')));
        return transaction;
      };
      IDBFS.reconcile(localSet, { type: 'remote', db, entries }, (error) => end(error));
    });
  }

  // What changed since the last store, in one transaction, so the stored
  // directory is either the old one or the new one. Every request goes out
  // at once when the last store's result is known: a page being left has
  // no time for a round trip that reads the store first.
  // [web-newer-list] The list is written only when this tab's user changed
  // it, and not over a list another tab stored since, unless the user
  // says so: an untouched pattern browser's save on leaving writes nothing.
  function storeOnce() {
    filesChanged = false;
    const local = localFiles();
    const list = readList();
    const changed = !sameBytes(list, base.bytes);
    const overNewer = changed && storedMark() !== base.mark;
    if (overNewer && !leaving) askAboutNewerList();
    const keepStoredList = !changed || overNewer;
    const writeOver = (remote) => {
      const entries = Object.assign({}, remote);
      const localSet = Object.assign({}, local, { entries: Object.assign({}, local.entries) });
      const storedList = entries[listPath];
      if (keepStoredList) {
        delete localSet.entries[listPath];
        delete entries[listPath];
      }
      const written = write(localSet, entries);
      // Marked as the request goes out: the other tabs know at once.
      if (!keepStoredList) {
        base = { mark: `${Date.now()}-${Math.random().toString(36).slice(2)}`, bytes: list };
        setStoredMark(base.mark);
      }
      return written.then(() => {
        stored = Object.assign({}, localSet.entries);
        if (keepStoredList && storedList) stored[listPath] = storedList;
      });
    };
    const written = stored ? writeOver(stored) : remoteEntries().then(writeOver);
    return written.catch((error) => {
      stored = null;
      storageFailed(error);
    });
  }
  // One store at a time, and one more after it when asked meanwhile; a page
  // being left stores at once (the browser's store runs the writes in the
  // order they were issued).
  function store({ atOnce = false } = {}) {
    if (storing && !atOnce) {
      storeAgain = true;
      return storing;
    }
    const run = storeOnce().finally(() => {
      if (storing !== run) return;
      storing = null;
      if (storeAgain) {
        storeAgain = false;
        store();
      }
    });
    storing = run;
    return run;
  }

  async function askAboutNewerList() {
    if (choosing) return;
    choosing = true;
    const mine = 'Keep my list';
    const choice = await pageNotice.say('Another tab has stored a newer pattern list since this one started. '
      + 'Keep the list of this tab, or take the newer one (this tab starts again with it)?', [mine, 'Take the newer list']);
    choosing = false;
    if (choice === null) return;
    if (choice === mine) {
      base.mark = storedMark();
      filesChanged = true;
      pageNotice.say('Your list is kept: it is stored over the other tab\'s.');
      return;
    }
    base.bytes = readList();  // what this tab has is dropped, not stored
    leaving = true;
    location.reload();
  }

  // [web-storage-full] The game goes on; its files stay in this page.
  async function storageFailed(error) {
    const choice = await pageNotice.say(`The browser refused to store your files (${error.message || error}). `
      + 'The game goes on, but what it saves is kept only until this page closes.', ['Download my patterns']);
    if (choice) downloadGameFile(PatternFile);
  }

  // The shipped data in place; an accepted upload replaces the list by a
  // rename, so the stored list is whole before and after.
  function populate() {
    return new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) pageNotice.say(`The browser's storage could not be read: ${error}`);
      resolve();
    }));
  }
  async function open() {
    FS.mkdir(GameDir);
    FS.mount(IDBFS, {}, GameDir);
    await populate();
    base = { mark: storedMark(), bytes: readList() };
    for (const name of FS.readdir(ShippedDir)) {
      if (name === '.' || name === '..') continue;
      if (name === PatternFile && exists(listPath)) continue;
      FS.writeFile(`${GameDir}/${name}`, FS.readFile(`${ShippedDir}/${name}`));
    }
    if (exists(`${GameDir}/${UploadFile}`)) {
      if (exists(listPath)) FS.rename(listPath, `${GameDir}/${ReplacedFile}`);
      FS.rename(`${GameDir}/${UploadFile}`, listPath);
    }
    FS.chdir(GameDir);
    await store();
    watchFiles();
    offerUndo();
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  function downloadGameFile(name) {
    const path = `${GameDir}/${name}`;
    if (!exists(path)) {
      pageNotice.say(name === LogFile ? 'There is no recorded game yet: choose "Record the next game" and play.'
        : `There is no ${name} yet.`);
      return;
    }
    download(new Blob([FS.readFile(path)], { type: 'application/octet-stream' }), name);
  }
  document.getElementById('download-patterns').addEventListener('click', () => downloadGameFile(PatternFile));
  document.getElementById('download-log').addEventListener('click', () => downloadGameFile(LogFile));

  // [web-upload] Why the bytes are no pattern file the editor could have
  // made, or null; and how many patterns they hold.
  function uploadProblem(bytes) {
    if (bytes.length === 0) return 'it is empty';
    if (bytes.length % PatternRecordBytes !== 0) {
      return `its length, ${bytes.length} bytes, is not a whole number of ${PatternRecordBytes}-byte records`;
    }
    for (let at = 0; at < bytes.length; at += PatternRecordBytes) {
      const record = at / PatternRecordBytes + 1;
      if (bytes[at] > HighestOrientation) {
        return `record ${record} has orientation ${bytes[at]}, and orientations go from 1 to ${HighestOrientation}`;
      }
      for (let cell = 1; cell <= 100; ++cell) {
        const code = bytes[at + cell];
        if (code > HighestCellCode) {
          return `record ${record} has cell code ${code}, and cell codes go from 0 to ${HighestCellCode}`;
        }
      }
    }
    if (patternCount(bytes) === 0) return 'it holds no pattern, only empty records';
    return null;
  }
  function patternCount(bytes) {
    let count = 0;
    for (let at = 0; at < bytes.length; at += PatternRecordBytes) if (bytes[at] !== 0) ++count;
    return count;
  }
  const patternsText = (count) => `${count} pattern${count === 1 ? '' : 's'}`;

  // Read whole and checked before anything is written; the user confirms,
  // and the page starts again with the new list.
  async function upload(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      pageNotice.say(`${file.name} could not be read: your list is unchanged.`);
      return;
    }
    const problem = uploadProblem(bytes);
    if (problem) {
      pageNotice.say(`${file.name} is not a pattern file: ${problem}. Your list is unchanged.`);
      return;
    }
    const current = readList();
    const replace = 'Replace my list';
    const choice = await pageNotice.say(`${file.name} holds ${patternsText(patternCount(bytes))}. Replace your list `
      + `(${patternsText(current ? patternCount(current) : 0)}) with it? The page starts again.`, [replace, 'Cancel']);
    if (choice !== replace) {
      if (choice) pageNotice.say('Your list is unchanged.');
      return;
    }
    FS.writeFile(`${GameDir}/${UploadFile}.part`, bytes);
    FS.rename(`${GameDir}/${UploadFile}.part`, `${GameDir}/${UploadFile}`);
    await store();
    sessionStorage.setItem(UndoOfferKey, file.name);
    leaving = true;
    location.reload();
  }
  document.getElementById('upload').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) upload(file);
  });

  // Once, after an upload: the list it replaced can come back.
  async function offerUndo() {
    const name = sessionStorage.getItem(UndoOfferKey);
    sessionStorage.removeItem(UndoOfferKey);
    if (!name || !exists(`${GameDir}/${ReplacedFile}`)) return;
    const choice = await pageNotice.say(`Your list is now ${name} (${patternsText(patternCount(readList()))}).`, ['Undo']);
    if (!choice) return;
    FS.rename(`${GameDir}/${ReplacedFile}`, `${GameDir}/${UploadFile}`);
    await store();
    leaving = true;
    location.reload();
  }

  return {
    open,
    download,
    store,
    changed: () => filesChanged,
    leave: () => { leaving = true; },
    leaving: () => leaving,
    // Shown again after a leave: a change kept back from a newer list is asked about now.
    shown() {
      leaving = false;
      if (!sameBytes(readList(), base.bytes) && storedMark() !== base.mark) askAboutNewerList();
    },
  };
})();

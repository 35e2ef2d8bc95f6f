// A static file server for the built page, on 127.0.0.1 only.
//   node tools/web/serve.js [DIR] [PORT]   (PORT 0 or none: a free one)
// Prints the address to open. The tests start it in-process.
//
// Any page the user visits can send requests to 127.0.0.1, so every
// request is checked and a bad one gets a 4xx answer, never an end of the
// server. The build writes compressed copies beside the files (NAME.br,
// NAME.gz); they are sent to a browser that takes them. Every answer
// carries validators, so a reload costs a few hundred bytes a file.
const http = require('http');
const fs = require('fs');
const path = require('path');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
};
// Best first; each with the suffix of its copy beside the plain file.
const Encodings = [['br', '.br'], ['gzip', '.gz']];
const LongestUrl = 1024;

class Refusal extends Error {
  constructor(status, why) {
    super(why);
    this.status = status;
  }
}

// The file a request's target names, below the root; a Refusal else.
function fileOf(base, target) {
  if (target.length > LongestUrl) throw new Refusal(414, 'the address is too long');
  if (!target.startsWith('/')) throw new Refusal(400, 'the target is not a path');
  let name;
  try {
    name = decodeURIComponent(target.split(/[?#]/)[0]);
  } catch (error) {
    throw new Refusal(400, 'broken percent-encoding');
  }
  if (/[\0\\]/.test(name)) throw new Refusal(400, 'a NUL or a backslash in the path');
  if (name.split('/').some((part) => part === '..' || part === '.')) throw new Refusal(403, 'a climbing path');
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(base, `.${name}`);
  if (!file.startsWith(base + path.sep)) throw new Refusal(403, 'outside the site');
  return file;
}

// The compressed copy the browser accepts, else the plain file.
function variantOf(file, acceptEncoding) {
  const accepted = String(acceptEncoding || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [encoding, suffix] of Encodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      const stat = fs.statSync(file + suffix);
      if (stat.isFile()) return { file: file + suffix, stat, encoding };
    } catch (error) {
      // no such copy
    }
  }
  const stat = fs.statSync(file);
  if (!stat.isFile()) throw new Refusal(404, 'not a file');
  return { file, stat, encoding: null };
}

function notModified(request, etag, stat) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').map((t) => t.trim()).includes(etag);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

function answer(base, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileOf(base, request.url);
  let variant;
  try {
    variant = variantOf(file, request.headers['accept-encoding']);
  } catch (error) {
    if (error instanceof Refusal) throw error;
    throw new Refusal(404, 'no such file');
  }
  const { stat, encoding } = variant;
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
  const headers = {
    'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': new Date(stat.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (notModified(request, etag, stat)) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(variant.file).on('error', () => response.destroy()).pipe(response);
}

function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer({ maxHeaderSize: 16384 }, (request, response) => {
    try {
      answer(base, request, response);
    } catch (error) {
      const status = error instanceof Refusal ? error.status : 500;
      if (!response.headersSent) response.writeHead(status, { 'Content-Type': 'text/plain' });
      response.end(error instanceof Refusal ? `${error.message}\n` : '');
    }
  });
  // A request the parser cannot read: answered, and the connection closed.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web');
  serve(root, Number(process.argv[3] || 0)).then((server) => {
    console.log(`briko is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
  });
}

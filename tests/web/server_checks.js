// The page's server against requests a hostile page could send it: each
// gets a 4xx answer, and the server serves the page after every one.
const net = require('net');
const { check, expect } = require('./checks.js');

// The status of the answer to these raw bytes (0: the connection closed
// without one).
function statusOf(port, raw) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.write(raw));
    let said = '';
    socket.on('data', (data) => { said += data.toString('latin1'); });
    socket.on('error', () => {});
    socket.on('close', () => {
      const found = said.match(/^HTTP\/1\.[01] (\d{3})/);
      resolve(found ? Number(found[1]) : 0);
    });
    socket.setTimeout(5000, () => socket.destroy());
  });
}
const get = (target, method = 'GET') => `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;

const BadRequests = [
  ['a NUL byte', get('/index.html%00.png')],
  ['broken percent-encoding', get('/%E0%A4%A')],
  ['a lone percent sign', get('/%')],
  ['a climbing path', get('/../../etc/passwd')],
  ['a climbing path, encoded', get('/%2e%2e/%2e%2e/etc/passwd')],
  ['a climbing path with backslashes', get('/..%5c..%5cetc%5cpasswd')],
  ['an overlong path', get(`/${'a'.repeat(5000)}`)],
  ['an absolute address as the target', get('http://example.org/')],
  ['the method POST', get('/', 'POST')],
  ['the method DELETE', get('/index.html', 'DELETE')],
  ['a made-up method', get('/', 'BREW')],
  ['no file of that name', get('/no-such-file.js')],
  ['a directory', get('/..')],
  ['not HTTP at all', 'hello\r\n\r\n'],
  ['an overlong header', `GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX: ${'b'.repeat(40000)}\r\n\r\n`],
];

async function serverChecks(port) {
  await check('the server answers every malformed request with a 4xx and goes on serving', async () => {
    expect(await statusOf(port, get('/')) === 200, 'the page itself is not served');
    for (const [what, raw] of BadRequests) {
      const status = await statusOf(port, raw);
      expect(status >= 400 && status < 500, `${what}: answered ${status || 'nothing'}`);
      const after = await statusOf(port, get('/index.html'));
      expect(after === 200, `after ${what}, the page is answered ${after || 'nothing'}`);
    }
    expect(await statusOf(port, get('/', 'HEAD')) === 200, 'HEAD is refused');
  });
}

module.exports = { serverChecks };

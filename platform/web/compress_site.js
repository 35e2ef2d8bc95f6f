// Writes NAME.br and NAME.gz beside each file of the built site, so that
// a server (tools/web/serve.js or any static host) can send the smaller
// copy to a browser that takes it.
//   node compress_site.js SITE_DIR
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const site = process.argv[2];
for (const name of fs.readdirSync(site)) {
  if (!/\.(html|js|wasm|data|svg)$/.test(name)) continue;
  const file = path.join(site, name);
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

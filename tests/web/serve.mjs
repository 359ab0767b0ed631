// The web game's server: serves the deployed site (build-web/site, made by scripts/web/deploy.py)
// and nothing else. Files named by their content are kept by browsers for a year; the rest are
// revalidated on every use by their ETag. A file is sent in its precompressed brotli or gzip form
// when the browser takes it. Counts the bytes it sends, for the download figures.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// index.<12 hex digits>.js and the like: the name changes whenever the content does.
const contentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The served name of a request path, or null when it can name no deployed file: hidden names,
// the compressed forms themselves, a way out of the site and unknown kinds are all refused.
export function servedName(pathname) {
  let rel;
  try {
    rel = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (rel === '/' || rel === '') rel = '/index.html';
  const parts = rel.split('/').slice(1);
  if (parts.some((p) => p === '' || p.startsWith('.') || p.includes('\\') || p.includes('\0'))) return null;
  const name = parts.join('/');
  if (!(path.extname(name) in types)) return null;
  return name;
}

// Headers for a file: its type, how long it may be kept, and that the form depends on the
// Accept-Encoding header.
export function cacheHeaders(name) {
  return {
    'Content-Type': types[path.extname(name)],
    'Cache-Control': contentNamed.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
  };
}

// The encoding to send, given the request's Accept-Encoding and the forms that exist.
export function chooseEncoding(acceptEncoding, has) {
  const accepted = new Set(String(acceptEncoding ?? '').split(',')
    .map((e) => e.trim().split(';'))
    .filter(([, q]) => !q || Number(q.split('=')[1]) > 0)
    .map(([e]) => e.toLowerCase()));
  for (const [encoding, suffix] of encodings)
    if ((accepted.has(encoding) || accepted.has('*')) && has(suffix)) return { encoding, suffix };
  return { encoding: null, suffix: '' };
}

// Serves the site in `dir` on `port` (0: any free one); resolves to { url, close, sent }, where
// close() resolves once the port is free again.
// `sent()` gives { bytes, requests, full } since the last `sent(true)`: the bytes sent, the
// requests answered and how many of them had a file's body (a 304 has none).
export function serve(dir, port = 0, host = '127.0.0.1') {
  const rootDir = path.resolve(dir);
  const etags = new Map();  // file -> { key, tag }
  let bytes = 0;
  let requests = 0;
  let full = 0;  // files sent with their body
  const etagOf = (file, st) => {
    const key = `${st.size}:${st.mtimeMs}`;
    const known = etags.get(file);
    if (known && known.key === key) return known.tag;
    const tag = `"${crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 20)}"`;
    etags.set(file, { key, tag });
    return tag;
  };
  const server = http.createServer((req, res) => {
    ++requests;
    const count = (body) => { bytes += body; };
    const refuse = (status, text) => {
      res.writeHead(status, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' }).end(text);
      count(Buffer.byteLength(text));
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return refuse(405, 'method not allowed');
    const name = servedName(new URL(req.url, 'http://localhost').pathname);
    if (!name) return refuse(404, 'not found');
    const plain = path.join(rootDir, name);
    const isFile = (f) => { try { return fs.statSync(f).isFile(); } catch { return false; } };
    if (!isFile(plain)) return refuse(404, 'not found');
    const { encoding, suffix } = chooseEncoding(req.headers['accept-encoding'], (s) => isFile(plain + s));
    const file = plain + suffix;
    const st = fs.statSync(file);
    const tag = etagOf(file, st);
    const headers = { ...cacheHeaders(name), 'ETag': tag };
    if (encoding) headers['Content-Encoding'] = encoding;
    const seen = String(req.headers['if-none-match'] ?? '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (seen.includes(tag)) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    count(st.size);
    ++full;
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: p } = server.address();
      resolve({
        url: `http://${host}:${p}`,
        close: () => new Promise((done) => { server.close(() => done()); server.closeAllConnections?.(); }),
        sent: (reset = false) => {
          const now = { bytes, requests, full };
          if (reset) { bytes = 0; requests = 0; full = 0; }
          return now;
        },
      });
    });
  });
}

// `node serve.mjs SITE_DIR [PORT] [HOST]`: serves until Ctrl-C.
if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [dir = 'build-web/site', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: ${path.resolve(dir)}/index.html is missing (run make web)`);
    process.exit(1);
  }
  serve(dir, Number(port), host).then(({ url }) => {
    console.log(`Inkguard is served at ${url}/ (Ctrl-C ends)`);
  });
}

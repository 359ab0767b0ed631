// The web server against a small site of its own: what it refuses, how it caches and compresses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { httpGet as get } from '../http.mjs';
import { chooseEncoding, serve, servedName } from '../serve.mjs';

describe('servedName', () => {
  const cases = [
    ['/', 'index.html'],
    ['/index.html', 'index.html'],
    ['/index.0123456789ab.wasm', 'index.0123456789ab.wasm'],
    ['/icons/icon-192.png', 'icons/icon-192.png'],
    ['/manifest.webmanifest', 'manifest.webmanifest'],
    ['/CMakeCache.txt', null],
    ['/compile_commands.json', 'compile_commands.json'],  // a known kind: refused by not being in the site
    ['/index.wasm.br', null],
    ['/index.js.gz', null],
    ['/.git/config', null],
    ['/../CMakeCache.txt', null],
    ['/%2e%2e/site.txt', null],
    ['/icons//icon-192.png', null],
    ['/a%5c..%5cindex.html', null],
    ['/%E0%A4%A', null],
  ];
  for (const [request, expected] of cases)
    test(`${request} -> ${expected}`, () => assert.equal(servedName(request), expected));
});

describe('chooseEncoding', () => {
  const both = () => true;
  const gzOnly = (s) => s === '.gz';
  const cases = [
    ['gzip, deflate, br', both, 'br'],
    ['gzip, deflate, br', gzOnly, 'gzip'],
    ['gzip', both, 'gzip'],
    ['br;q=0, gzip', both, 'gzip'],
    ['identity', both, null],
    ['', both, null],
    [undefined, both, null],
    ['*', gzOnly, 'gzip'],
  ];
  for (const [accept, has, expected] of cases)
    test(`${accept} -> ${expected}`, () => assert.equal(chooseEncoding(accept, has).encoding, expected));
});

describe('the server', () => {
  let dir;
  let server;
  const wasm = Buffer.from('wasm bytes '.repeat(200));
  before(async () => {
    // A build folder with its site inside: only the site may be reached.
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkguard-serve-'));
    const site = path.join(dir, 'site');
    fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
    fs.writeFileSync(path.join(dir, 'CMakeCache.txt'), 'secret');
    fs.writeFileSync(path.join(dir, 'compile_commands.json'), '[]');
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html>page');
    fs.writeFileSync(path.join(site, 'index.0123456789ab.wasm'), wasm);
    fs.writeFileSync(path.join(site, 'index.0123456789ab.wasm.gz'), zlib.gzipSync(wasm));
    fs.writeFileSync(path.join(site, 'index.0123456789ab.wasm.br'), zlib.brotliCompressSync(wasm));
    fs.writeFileSync(path.join(site, 'icons', 'icon-192.png'), 'png');
    server = await serve(site);
  });
  after(() => {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test('nothing outside the site is served', async () => {
    for (const p of ['/CMakeCache.txt', '/compile_commands.json', '/../CMakeCache.txt', '/site/index.html',
                     '/index.0123456789ab.wasm.br', '/missing.js']) {
      const r = await get(server.url + p);
      assert.equal(r.status, 404, p);
      assert.doesNotMatch(r.body.toString(), /secret/);
    }
  });

  test('a content-named file is kept for a year and sent compressed as asked', async () => {
    const br = await get(`${server.url}/index.0123456789ab.wasm`, { 'Accept-Encoding': 'gzip, br' });
    assert.equal(br.status, 200);
    assert.equal(br.headers['content-type'], 'application/wasm');
    assert.equal(br.headers['content-encoding'], 'br');
    assert.match(br.headers['cache-control'], /max-age=31536000/);
    assert.match(br.headers['cache-control'], /immutable/);
    assert.equal(br.headers.vary, 'Accept-Encoding');
    assert.deepEqual(zlib.brotliDecompressSync(br.body), wasm);
    const gz = await get(`${server.url}/index.0123456789ab.wasm`, { 'Accept-Encoding': 'gzip' });
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.deepEqual(zlib.gunzipSync(gz.body), wasm);
    assert.notEqual(gz.headers.etag, br.headers.etag);
    const plain = await get(`${server.url}/index.0123456789ab.wasm`);
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.deepEqual(plain.body, wasm);
  });

  test('the page is revalidated: its ETag answers 304 with no body', async () => {
    const first = await get(`${server.url}/?level=2`);
    assert.equal(first.status, 200);
    assert.equal(first.headers['cache-control'], 'no-cache');
    assert.equal(first.headers['content-type'], 'text/html; charset=utf-8');
    assert.ok(first.headers.etag);
    server.sent(true);
    const again = await get(`${server.url}/`, { 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.deepEqual(server.sent(), { bytes: 0, requests: 1, full: 0 });
    const stale = await get(`${server.url}/`, { 'If-None-Match': '"something else"' });
    assert.equal(stale.status, 200);
  });

  test('the bytes sent are counted as they go on the wire', async () => {
    server.sent(true);
    await get(`${server.url}/index.0123456789ab.wasm`, { 'Accept-Encoding': 'br' });
    assert.equal(server.sent().bytes, zlib.brotliCompressSync(wasm).length);
  });
});

// The published page as a host serves it: each file in the encoding the browser accepts (brotli,
// else gzip, else as it is) with its Content-Encoding, a year's caching for the names that carry
// their digest and no-cache for index.html and the service worker; and a build in which one file
// changed gives only that file a new name.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {test} from 'node:test';

import {publish} from '../../web/publish.mjs';
import {PAGE_DIR, pageBuild, setUpPage} from './harness.mjs';

const BUILT = resolve(process.env.DD_WEB_BUILT || join(PAGE_DIR, '..', 'web-cmake', 'page'));
const build = pageBuild();
const env = setUpPage({browser: false});

function get(path, acceptEncoding) {
  return new Promise((resolveGet, reject) => {
    const headers = acceptEncoding === null ? {} : {'Accept-Encoding': acceptEncoding};
    request(env.server.url + path.replace(/^\//, ''), {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolveGet({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject).end();
  });
}

const IMMUTABLE = 'public, max-age=31536000, immutable';
const wasm = build.names['dressduel.wasm'];
test('every file is served in the encoding asked for, and decodes to its bytes', async () => {
  const raw = readFileSync(join(PAGE_DIR, wasm));
  for (const [accept, encoding, decode] of [
    ['gzip, deflate, br', 'br', brotliDecompressSync],
    ['gzip', 'gzip', gunzipSync],
    ['br;q=0, gzip', 'gzip', gunzipSync],
    [null, undefined, (b) => b],
  ]) {
    const r = await get('/' + wasm, accept);
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], encoding, `Accept-Encoding: ${accept}`);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.ok(decode(r.body).equals(raw), `the ${encoding || 'plain'} body is the wasm`);
    if (encoding) assert.ok(r.body.length < raw.length * 0.5, `${encoding} is much smaller (${r.body.length} of ${raw.length})`);
  }
  // Each file over 1 KB of the build has both copies beside it, or gains nothing from one.
  for (const name of Object.values(build.names)) {
    const r = await get('/' + name, 'br');
    const size = readFileSync(join(PAGE_DIR, name)).length;
    if (size > 1024 && !name.endsWith('.png')) assert.equal(r.headers['content-encoding'], 'br', name);
  }
});

test('digest names are cached for a year, index.html and the service worker are asked for each time', async () => {
  for (const [path, cache] of [['/', 'no-cache'], ['/index.html', 'no-cache'], ['/sw.js', 'no-cache'],
                               ['/' + wasm, IMMUTABLE], ['/' + build.names['first.data'], IMMUTABLE],
                               ['/' + build.names['manifest.webmanifest'], IMMUTABLE]]) {
    const r = await get(path, 'br');
    assert.equal(r.status, 200, path);
    assert.equal(r.headers['cache-control'], cache, path);
  }
  const manifest = await get('/' + build.names['manifest.webmanifest'], null);
  assert.equal(manifest.headers['content-type'], 'application/manifest+json');
  assert.equal((await get('/../../etc/passwd', null)).status, 404);
  assert.equal((await get('/%E0%A4%A', null)).status, 400, 'a broken escape is refused, the server stays up');
  assert.equal((await get('/index.html', null)).status, 200);
});

test('a build with one changed file renames only that file, and index.html and the worker follow', async (t) => {
  const work = mkdtempSync(join(tmpdir(), 'dd-publish-'));
  t.after(() => rmSync(work, {recursive: true, force: true}));
  cpSync(BUILT, join(work, 'built'), {recursive: true});
  const first = publish(join(work, 'built'), join(work, 'a'), {compress: false});
  writeFileSync(join(work, 'built', 'logo.svg'), readFileSync(join(work, 'built', 'logo.svg'), 'utf8') + '<!-- new -->\n');
  const second = publish(join(work, 'built'), join(work, 'b'), {compress: false});
  const changed = Object.keys(first.names).filter((f) => first.names[f] !== second.names[f]);
  assert.deepEqual(changed, ['logo.svg']);
  assert.notEqual(first.id, second.id, 'a new build id');
  const html = readFileSync(join(work, 'b', 'index.html'), 'utf8');
  assert.ok(html.includes(`src="${second.names['logo.svg']}"`) && !html.includes(first.names['logo.svg']));
  const sw = readFileSync(join(work, 'b', 'sw.js'), 'utf8');
  assert.ok(sw.includes(`'${second.id}'`) && sw.includes(second.names['logo.svg']) && !sw.includes(first.names['logo.svg']));
});

// Turns the page the build made (plain names) into the folder a host serves: every file but
// index.html and the service worker gets a name carrying a digest of its content, so a host may
// cache it for a year; index.html learns the names and sizes (raw and as served, compressed: the
// loading screen's total), the service worker the list it caches; a brotli and a gzip -9 copy go
// beside every file over 1 KB that they make smaller. Uses Debian's brotli and gzip programs, run without a shell.
//   node web/publish.mjs BUILT_DIR OUT_DIR
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {basename, extname, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

// Files of the built page that index.html names; the rest of the folder is not published.
export const PAGE_FILES = ['loader.js', 'storage.js', 'page.js', 'dressduel.js', 'dressduel.wasm', 'dressduel.deferred.wasm',
                           'first.js', 'first.data', 'screens.js', 'screens.data', 'outfits.js', 'outfits.data', 'manifest.webmanifest', 'logo.svg', 'icon-192.png',
                           'icon-512.png'];
// The files a player's first screen needs, in the loading screen's total.
export const FIRST_FILES = ['dressduel.js', 'dressduel.wasm', 'first.js', 'first.data'];
// The code of everything after the first screens, fetched right after them.
export const DEFERRED_WASM = 'dressduel.deferred.wasm';
const KEEP_NAME = new Set(['index.html', 'sw.js']);
const MIN_COMPRESS = 1024;

export function digestName(name, bytes) {
  const digest = createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const ext = extname(name);
  return basename(name, ext) + '.' + digest + ext;
}

function compress(path) {
  const size = statSync(path).size;
  if (size <= MIN_COMPRESS) return;
  // -k keeps the original, -f replaces a copy left from an earlier run.
  execFileSync('brotli', ['-q', '11', '-k', '-f', '-o', path + '.br', path]);
  const gz = execFileSync('gzip', ['-9', '-n', '-c', path], {maxBuffer: 1 << 30});
  writeFileSync(path + '.gz', gz);
  // An already compressed picture gains nothing: its copies would only cost the host space.
  for (const ext of ['.br', '.gz']) {
    if (statSync(path + ext).size >= size) rmSync(path + ext);
  }
}

// compress: false skips the copies (tests that only look at the names).
export function publish(builtDir, outDir, {compress: withCopies = true} = {}) {
  const src = resolve(builtDir), out = resolve(outDir);
  if (!existsSync(join(src, 'index.html'))) throw new Error(`no index.html in ${src}`);
  rmSync(out, {recursive: true, force: true});
  mkdirSync(out, {recursive: true});
  const names = {}, sizes = {};
  // The manifest names the icons, so they go first; the manifest's own name follows its text.
  const order = PAGE_FILES.filter((f) => f !== 'manifest.webmanifest').concat(['manifest.webmanifest']);
  for (const f of order) {
    const from = join(src, f);
    if (!existsSync(from)) throw new Error(`the built page has no ${f}`);
    let bytes = readFileSync(from);
    if (f === 'manifest.webmanifest') {
      const m = JSON.parse(bytes.toString('utf8'));
      for (const icon of m.icons || []) icon.src = names[icon.src] || icon.src;
      bytes = Buffer.from(JSON.stringify(m, null, 2) + '\n');
    }
    names[f] = digestName(f, bytes);
    sizes[f] = bytes.length;
    writeFileSync(join(out, names[f]), bytes);
  }
  const build = createHash('sha256').update(JSON.stringify(names)).digest('hex').slice(0, 12);
  if (withCopies) for (const f of readdirSync(out)) compress(join(out, f));
  // What a browser receives of each file in each encoding (a file without a copy: its own bytes).
  const served = {br: {}, gzip: {}};
  for (const [f, name] of Object.entries(names)) {
    for (const [coding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      const copy = join(out, name + ext);
      served[coding][f] = existsSync(copy) ? statSync(copy).size : sizes[f];
    }
  }
  const info = {id: build, names, sizes, served, first: FIRST_FILES, deferred: DEFERRED_WASM};
  let html = readFileSync(join(src, 'index.html'), 'utf8');
  // index.html refers to its files by their plain names in src and href attributes.
  html = html.replace(/(src|href)="([^"?#]+)"/g, (m, attr, file) => (names[file] ? `${attr}="${names[file]}"` : m));
  html = html.replace('<script id="dd-build" type="application/json">{}</script>',
                      `<script id="dd-build" type="application/json">${JSON.stringify(info)}</script>`);
  writeFileSync(join(out, 'index.html'), html);
  const sw = readFileSync(join(src, 'sw.js'), 'utf8')
    .replace("const BUILD = 'unpublished';", `const BUILD = '${build}';`)
    .replace('const FILES = [];', `const FILES = ${JSON.stringify(Object.values(names))};`);
  writeFileSync(join(out, 'sw.js'), sw);
  if (withCopies) for (const f of ['index.html', 'sw.js']) compress(join(out, f));
  for (const k of KEEP_NAME) if (!existsSync(join(out, k))) throw new Error(`${k} was not published`);
  return info;
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [built, out] = process.argv.slice(2);
  if (!built || !out) {
    console.error('usage: node web/publish.mjs BUILT_DIR OUT_DIR');
    process.exit(2);
  }
  const info = publish(built, out);
  let total = 0, br = 0;
  for (const f of FIRST_FILES) {
    total += info.sizes[f];
    br += info.served.br[f];
  }
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`published build ${info.id} in ${resolve(out)} (first screen ${mb(total)} MB raw, ${mb(br)} MB brotli; ` +
              `the rest of the code ${mb(info.sizes[DEFERRED_WASM])} MB raw, ${mb(info.served.br[DEFERRED_WASM])} MB brotli)`);
}

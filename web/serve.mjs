// A static server for the published page on 127.0.0.1, as any static host should serve it: the
// files with their types (wasm as application/wasm, so the browser compiles it while it
// downloads), the pre-compressed copy (.br, else .gz) the browser accepts with its
// Content-Encoding, a year's caching for the files whose names carry their digest and no-cache
// (ask each time) for index.html and the service worker. The browser tests and
// `scripts/web --serve` use it.
//   node web/serve.mjs DIR [PORT]     (PORT 0 or none: a free port); prints the address
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.dds': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// A name with a digest of its content (web/publish.mjs) never changes its bytes.
const DIGEST_NAME = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
export function cacheControlFor(path) {
  return DIGEST_NAME.test(path) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The encodings of the copies beside a file, in the order they are preferred.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
function accepts(header, coding) {
  return header.split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return name.trim().toLowerCase() === coding && !(q && Number(q.slice(2)) === 0);
  });
}

// Serves `root`; `extra` maps absolute request paths (a trailing '*' matches every path that
// starts so) to {status?, type?, body} or to a function (req, res) that answers itself (tests add
// scripts and failing servers this way). Resolves with {server, port, url, close()} once
// listening; close() also drops connections left open.
export async function startServer({root, port = 0, extra = {}} = {}) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400, {'Content-Type': 'text/plain; charset=utf-8'});
      return res.end('a malformed address');
    }
    let special = extra[path];
    if (special === undefined) {
      const prefix = Object.keys(extra).find((k) => k.endsWith('*') && path.startsWith(k.slice(0, -1)));
      if (prefix) special = extra[prefix];
    }
    if (typeof special === 'function') return special(req, res);
    if (special) {
      res.writeHead(special.status || 200, {'Content-Type': special.type || 'text/plain; charset=utf-8',
                                            'Cache-Control': 'no-store'});
      return res.end(special.body);
    }
    const file = normalize(join(base, path === '/' ? 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403);
      return res.end('outside the page');
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                       'Cache-Control': cacheControlFor(file), 'Vary': 'Accept-Encoding'};
      let body = null;
      const accepted = String(req.headers['accept-encoding'] || '');
      for (const [coding, ext] of ENCODINGS) {
        if (!accepts(accepted, coding)) continue;
        try {
          body = await readFile(file + ext);
        } catch (e) {
          continue;
        }
        headers['Content-Encoding'] = coding;
        break;
      }
      if (!body) body = await readFile(file);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'});
      res.end('not found: ' + path);
    }
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  const actual = server.address().port;
  return {
    server,
    port: actual,
    url: `http://127.0.0.1:${actual}/`,
    close: () => new Promise((ok) => {
      server.closeAllConnections?.();
      server.close(() => ok());
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const s = await startServer({root: dir, port: Number(port || 0)});
  console.log(`serving ${resolve(dir)} at ${s.url} (Ctrl-C stops)`);
}

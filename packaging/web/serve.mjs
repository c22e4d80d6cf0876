// Serves the built page on this machine only: node serve.mjs FOLDER [PORT].
// Port 0 takes a free one; the address is printed either way, on one line of
// its own, once the server listens.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.bmp': 'image/bmp',
};

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);

const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) {
        name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    // Nothing outside the folder, however the path is spelt.
    if (file !== root && !file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
    }
    try {
        const info = await fs.stat(file);
        if (!info.isFile()) {
            throw new Error('not a file');
        }
        response.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            'Content-Length': info.size,
            'Cache-Control': 'no-cache',
        });
        if (request.method === 'HEAD') {
            response.end();
        } else {
            createReadStream(file).pipe(response);
        }
    } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
    }
});

server.listen(port, '127.0.0.1', () => {
    console.log(`Hedgerow: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
});

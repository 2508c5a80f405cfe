// What the browser tests share: a static file server on 127.0.0.1 and
// headless Chromium with software WebGL, in a profile of its own.

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of `root`, and `extra` (URL path -> file or {body}),
// on a free port; resolves to {server, url}.
export function serveStatic(root, extra = {}) {
    const server = http.createServer((request, response) => {
        const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const fromExtra = extra[urlPath];
        let file = null;
        if (fromExtra && typeof fromExtra === 'object') {
            response.writeHead(200, {'Content-Type': fromExtra.type || kTypes['.html']});
            response.end(fromExtra.body);
            return;
        }
        if (fromExtra) {
            file = fromExtra;
        } else if (root) {
            file = path.join(root, path.normalize(urlPath === '/' ? '/index.html' : urlPath));
            if (!file.startsWith(path.resolve(root) + path.sep))
                file = null;
        }
        if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve({server, url: `http://127.0.0.1:${server.address().port}`}));
    });
}

// Headless Chromium (CHROMIUM, or Debian's /usr/bin/chromium) and a fresh
// profile that is removed on close.
export async function launchChromium() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-chromium-'));
    const args = [
        '--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        `--user-data-dir=${profile}`,
    ];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        userDataDir: profile,
        protocolTimeout: 600000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Runs one Qt Test program built for WebAssembly in headless Chromium and
// passes or fails as the test does, reading Qt Test's output from the
// page's console.
// Usage: node run-qt-test.mjs TEST.js QTLOADER.js [NAME=VALUE...]
// Each NAME=VALUE goes into the program's environment.

import path from 'node:path';
import {launchChromium, serveStatic} from './browser.mjs';

const [testJs, qtLoader, ...assignments] = process.argv.slice(2);
if (!testJs || !qtLoader || assignments.some((a) => !a.includes('='))) {
    console.error('usage: node run-qt-test.mjs TEST.js QTLOADER.js [NAME=VALUE...]');
    process.exit(2);
}
const environment = Object.fromEntries(assignments.map((a) => [a.slice(0, a.indexOf('=')), a.slice(a.indexOf('=') + 1)]));
const timeoutMs = 240 * 1000;
const name = path.basename(testJs, '.js');

const page = `<!doctype html>
<html><head><meta charset="utf-8"><title>${name}</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden } canvas { width: 100%; height: 100% }</style>
</head><body><canvas id="screen"></canvas>
<script src="qtloader.js"></script>
<script>
  const loader = QtLoader({
    canvasElements: [document.querySelector('#screen')],
    environment: ${JSON.stringify(environment)},
    showError: (text) => console.error('LOADER ERROR: ' + text),
    showExit: () => console.log('PROGRAM EXIT ' + loader.exitCode + ' ' + (loader.exitText || '')),
  });
  loader.loadEmscriptenModule(${JSON.stringify(name)});
</script></body></html>`;

const {server, url} = await serveStatic(path.dirname(path.resolve(testJs)), {
    '/': {body: page},
    '/qtloader.js': path.resolve(qtLoader),
    '/favicon.ico': {body: '', type: 'image/x-icon'},
});
const browser = await launchChromium();
let status = 1;
try {
    const tab = await browser.newPage();
    await tab.setViewport({width: 1024, height: 768});
    const outcome = new Promise((resolve) => {
        tab.on('console', (message) => {
            const text = message.text();
            console.log(text);
            const totals = /^Totals: (\d+) passed, (\d+) failed/.exec(text);
            if (totals)
                resolve(Number(totals[2]) === 0 && Number(totals[1]) > 0 ? 0 : 1);
            else if (/^(LOADER ERROR|PROGRAM EXIT)|Aborted\(/.test(text))
                resolve(1);
        });
        tab.on('pageerror', (error) => {
            console.log(`page error: ${error.message}`);
            resolve(1);
        });
    });
    const timeout = new Promise((resolve) => setTimeout(() => {
        console.log(`${name}: no Qt Test totals after ${timeoutMs / 1000} s`);
        resolve(1);
    }, timeoutMs));
    await tab.goto(url + '/');
    status = await Promise.race([outcome, timeout]);
} finally {
    await browser.close();
    server.close();
}
console.log(`${name} in Chromium: ${status === 0 ? 'PASSED' : 'FAILED'}`);
process.exit(status);

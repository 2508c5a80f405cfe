// Figures of the page in headless Chromium from a local server; prints,
// asserts nothing:
// - every file of a first visit (what the page and its service worker
//   fetch), raw and with gzip -9, and the total;
// - from navigation until "Провери" can be clicked: the median of 10 loads,
//   each in a fresh browser context with an empty cache;
// - a check of 27 under the second rule (112 lines): the median of 10, from
//   the click reaching the page until the page's handler has returned.
// Usage: node bench/page_bench.mjs PAGE_DIR

import fs from 'node:fs';
import zlib from 'node:zlib';
import {launchChromium, serveStatic} from '../tests/web/browser.mjs';

const pageDir = process.argv[2];
if (!pageDir) {
    console.error('usage: node bench/page_bench.mjs PAGE_DIR');
    process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kCheck = 'main button';

const {server, url} = await serveStatic(pageDir);
const browser = await launchChromium();
try {
    // The first visit, until the service worker has kept the files.
    let context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.goto(`${url}/`, {waitUntil: 'load'});
    await page.evaluate(() => navigator.serviceWorker.ready);
    let raw = 0, gzipped = 0;
    // Files sent whole; a 304 (the service worker asking again for what the
    // page has just loaded) carries no body.
    const whole = server.sent.filter((s) => s.status === 200);
    console.log(`first visit: ${whole.length} files sent, ${server.sent.length - whole.length} answered "not modified"`);
    console.log(`${'file'.padStart(35)} ${'bytes'.padStart(8)} ${'gzip -9'.padStart(8)}`);
    for (const {path: file, file: local} of whole) {
        const bytes = fs.readFileSync(local);
        const packed = zlib.gzipSync(bytes, {level: 9}).length;
        raw += bytes.length;
        gzipped += packed;
        console.log(`${file.padStart(35)} ${String(bytes.length).padStart(8)} ${String(packed).padStart(8)}`);
    }
    console.log(`${'total'.padStart(35)} ${String(raw).padStart(8)} ${String(gzipped).padStart(8)}`);
    await context.close();

    const loads = [];
    for (let i = 0; i < 10; ++i) {
        context = await browser.createBrowserContext();
        page = await context.newPage();
        await page.setCacheEnabled(false);
        // The moment the button is in the page, enabled, and the wasm's
        // handler is behind it (the program adds both together).
        await page.evaluateOnNewDocument((selector) => {
            new MutationObserver((records, observer) => {
                if (document.querySelector(selector)) {
                    window.clickableAt = performance.now();
                    observer.disconnect();
                }
            }).observe(document, {childList: true, subtree: true});
        }, kCheck);
        await page.goto(`${url}/`, {waitUntil: 'load'});
        await page.waitForFunction(() => window.clickableAt !== undefined);
        loads.push(await page.evaluate(() => window.clickableAt));
        await context.close();
    }
    console.log(`navigation to "Провери" clickable: median ${median(loads).toFixed(1)} ms of 10 (${loads.map((t) => t.toFixed(0)).join(' ')})`);

    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.goto(`${url}/`, {waitUntil: 'load'});
    await page.click('fieldset label:nth-of-type(2)');
    await page.click('input[type=text]', {clickCount: 3});
    await page.keyboard.type('27');
    // Before the page's listener (capture on the window) and after it (a
    // listener added later on the same button).
    await page.evaluate((selector) => {
        const button = document.querySelector(selector);
        window.addEventListener('click', () => { window.clickStart = performance.now(); }, true);
        button.addEventListener('click', () => { window.checkTimes.push(performance.now() - window.clickStart); });
        window.checkTimes = [];
    }, kCheck);
    for (let i = 0; i < 10; ++i)
        await page.click(kCheck);
    const times = await page.evaluate(() => window.checkTimes);
    const lines = await page.evaluate(() => document.querySelector('textarea').value.split('\n').length - 1);
    console.log(`check of 27 under rule 1 (${lines} lines): median ${median(times).toFixed(2)} ms of 10 (${times.map((t) => t.toFixed(2)).join(' ')})`);
    await context.close();
} finally {
    await browser.close();
    server.close();
}

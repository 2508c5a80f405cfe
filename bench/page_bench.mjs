// Figures of the page in headless Chromium from a local server; prints,
// asserts nothing:
// - every file of a first visit (what the page and its service worker
//   fetch), raw and with gzip -9, and the total;
// - from navigation until "Провери" can be clicked (the program has taken
//   the window over), and until the first contentful paint: the median of
//   10 first visits, each in a fresh browser context with an empty cache;
//   with --networks also under Chromium's network presets Slow 4G
//   (1.44 Mbit/s, 562.5 ms round trip) and 3G (400 kbit/s, 2 s round trip),
//   a first visit and a second one (from what the service worker keeps):
//   medians of 3, of 1 for 3G's first visit (half a minute more);
// - a check of 27 under the second rule (112 lines): the median of 10, from
//   the click reaching the page until the page's handler has returned;
// - the task's interval [2..2002] under each rule, with its picture and
//   its induction: the median of 10, from the click until the picture is
//   drawn (the page's own measure "interval"), and the longest task in that
//   time (the page answers between its slices; Chromium reports tasks of
//   50 ms or more);
//   with --slow-cpu also with Chromium's CPU 6 times slower, as on a slow
//   phone (a median of 5).
// Usage: node bench/page_bench.mjs [--networks] [--slow-cpu] PAGE_DIR

import fs from 'node:fs';
import zlib from 'node:zlib';
import {PredefinedNetworkConditions, kProgramReady, launchChromium, serveStatic} from '../tests/web/browser.mjs';

const kOptions = ['--networks', '--slow-cpu'];
const options = process.argv.slice(2, -1);
const pageDir = process.argv.length > 2 && !kOptions.includes(process.argv.at(-1)) ? process.argv.at(-1) : null;
if (!pageDir || options.some((o) => !kOptions.includes(o))) {
    console.error('usage: node bench/page_bench.mjs [--networks] [--slow-cpu] PAGE_DIR');
    process.exit(2);
}
const networks = options.includes('--networks');
const slowCpu = options.includes('--slow-cpu');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kCheck = 'main button';
const kNetworks = [
    {name: 'Slow 4G', conditions: PredefinedNetworkConditions['Slow 4G'], firstRuns: 3},
    {name: '3G', conditions: PredefinedNetworkConditions['Slow 3G'], firstRuns: 1},
];

// The moment the program lets the user work the controls, from the start.
function watchForTheProgram(page) {
    return page.evaluateOnNewDocument((ready) => {
        new MutationObserver((records, observer) => {
            if (document.querySelector(ready)) {
                window.clickableAt = performance.now();
                observer.disconnect();
            }
        }).observe(document, {childList: true, subtree: true, attributes: true, attributeFilter: ['inert']});
    }, kProgramReady);
}

// From navigation: until "Провери" can be clicked, and the first
// contentful paint.
async function timesOf(page) {
    await page.waitForFunction(() => window.clickableAt !== undefined &&
        performance.getEntriesByName('first-contentful-paint').length > 0, {timeout: 120000});
    return page.evaluate(() => ({clickable: window.clickableAt,
                                 paint: performance.getEntriesByName('first-contentful-paint')[0].startTime}));
}

// A visit in a fresh context: the first, or (second) the one after it.
async function visit(browser, url, {conditions = null, second = false} = {}) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await watchForTheProgram(page);
        if (second) {
            await page.goto(url, {waitUntil: 'load'});
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.waitForFunction(() => !!navigator.serviceWorker.controller);
        }
        if (conditions)
            await page.emulateNetworkConditions(conditions);
        if (second)
            await page.reload({waitUntil: 'load', timeout: 120000});
        else
            await page.goto(url, {waitUntil: 'load', timeout: 120000});
        return await timesOf(page);
    } finally {
        await context.close();
    }
}

function report(label, runs) {
    const ms = (values) => `${median(values).toFixed(0)} ms`;
    const each = (key) => runs.map((r) => r[key].toFixed(0)).join(' ');
    console.log(`${label.padEnd(28)} first contentful paint ${ms(runs.map((r) => r.paint)).padStart(8)}, ` +
                `"Провери" clickable ${ms(runs.map((r) => r.clickable)).padStart(8)}  ` +
                `(median of ${runs.length}: ${each('paint')} / ${each('clickable')})`);
}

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

    const local = [];
    for (let i = 0; i < 10; ++i)
        local.push(await visit(browser, `${url}/`));
    report('local, first visit', local);
    for (const network of networks ? kNetworks : []) {
        const first = [];
        for (let i = 0; i < network.firstRuns; ++i)
            first.push(await visit(browser, `${url}/`, {conditions: network.conditions}));
        report(`${network.name}, first visit`, first);
        const second = [];
        for (let i = 0; i < 3; ++i)
            second.push(await visit(browser, `${url}/`, {conditions: network.conditions, second: true}));
        report(`${network.name}, second visit`, second);
    }

    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.goto(`${url}/`, {waitUntil: 'load'});
    await page.waitForSelector(kProgramReady);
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
    await page.evaluate(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
            .observe({type: 'longtask'});
    });
    for (const [slowdown, runs] of slowCpu ? [[1, 10], [6, 5]] : [[1, 10]]) {
        await page.emulateCPUThrottling(slowdown === 1 ? null : slowdown);
        const cpu = slowdown === 1 ? '' : `, the CPU ${slowdown} times slower`;
        for (const rule of [1, 2]) {
            await page.click(`fieldset label:nth-of-type(${rule})`);
            await page.evaluate(() => { window.longTasks = []; });
            const intervals = [];
            for (let i = 0; i < runs; ++i) {
                await page.evaluate(() => performance.clearMeasures('interval'));
                await page.click('#IntervalButton');
                await page.waitForFunction(() => performance.getEntriesByName('interval').length > 0);
                intervals.push(await page.evaluate(() => performance.getEntriesByName('interval')[0].duration));
            }
            const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
            console.log(`interval [2..2002] under rule ${rule - 1} with its picture and induction${cpu}: median ${median(intervals).toFixed(1)} ms of ${runs} ` +
                        `(${intervals.map((t) => t.toFixed(1)).join(' ')}); the longest task ` +
                        `${longest ? `${longest.toFixed(0)} ms` : 'under 50 ms'}`);
        }
    }
    await context.close();
} finally {
    await browser.close();
    server.close();
}

// A new build reaches a pupil who has visited once, in headless Chromium,
// Firefox or WebKit, from a plain static server that sends no cache headers (Python's
// http.server, as the README serves the page): a first visit to OLD_PAGE_DIR,
// its files an hour old, until the service worker keeps them; then
// NEW_PAGE_DIR, a real build that differs in its caption, takes their place
// on the server, and the pupil loads the page again. The new caption must be
// shown on the first or the second load, and a check must work there.
// Usage: node page_update.mjs OLD_PAGE_DIR NEW_PAGE_DIR chromium|firefox|webkit

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {Checks, commandLine, kProgramReady, launchBrowser, openPage, runChecks} from './browser.mjs';

const [oldDir, newDir, kind] = commandLine('node page_update.mjs OLD_PAGE_DIR NEW_PAGE_DIR chromium|firefox|webkit');
const checks = new Checks(`page update in ${kind}`);
const read = (dir, file, pattern) => fs.readFileSync(path.join(dir, file), 'utf8').match(pattern)[1];
const caption = (dir) => read(dir, 'index.html', /<span>([^<]*)<\/span><\/header>/);
const cacheName = (dir) => read(dir, 'service-worker.js', /const kCache = '([^']+)'/);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Puts a build's files on the site, modified `age` seconds ago.
function publish(dir, site, age) {
    fs.rmSync(site, {recursive: true, force: true});
    fs.cpSync(dir, site, {recursive: true});
    const when = new Date(Date.now() - age * 1000);
    for (const file of fs.readdirSync(site))
        fs.utimesSync(path.join(site, file), when, when);
}

function freePort() {
    return new Promise((resolve) => {
        const probe = net.createServer().listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

async function until(condition, what, seconds = 30) {
    for (let waited = 0; waited < seconds * 10; ++waited) {
        if (await condition())
            return true;
        await pause(100);
    }
    return checks.check(false, `${what} within ${seconds} s`);
}

const titleBar = (page) => page.evaluate(() => document.querySelector('.title-bar').textContent);
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-site-'));
const port = await freePort();
const url = `http://127.0.0.1:${port}`;
publish(oldDir, site, 3600);
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
    {stdio: 'ignore'});
let browser;
await runChecks(checks, async () => {
    checks.check(caption(oldDir) !== caption(newDir), `the two builds differ in their caption (${caption(newDir)})`);
    await until(() => fetch(`${url}/`).then((r) => r.ok, () => false), 'the server answers');
    browser = await launchBrowser(kind);
    const page = await openPage(browser, `${url}/`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');
    checks.equal(await titleBar(page), caption(oldDir), 'the first visit shows the old build');

    publish(newDir, site, 0);
    const shown = [];
    for (let load = 1; load <= 2; ++load) {
        await page.reload({waitUntil: 'load'});
        await page.waitForSelector(kProgramReady);
        shown.push(await titleBar(page));
        // What the browser does between two visits: the new service worker,
        // fetched on the load, keeps the new files.
        await until(() => page.evaluate(async (name) => JSON.stringify(await caches.keys()) === JSON.stringify([name]), cacheName(newDir)),
            `load ${load}: the new build's service worker alone keeps files`);
    }
    const arrived = shown.indexOf(caption(newDir)) + 1;
    checks.check(arrived === 1 || arrived === 2, `the new build is shown on load ${arrived || 'neither'} (${JSON.stringify(shown)})`);
    await page.click('main button');
    checks.check((await page.evaluate(() => document.querySelector('textarea').value)).startsWith('Проверявам за: 7'),
        'and a check works in it');
    checks.equal(page.errors, [], 'no error on the page');
}, async () => {
    if (browser)
        await browser.close();
    server.kill();
    fs.rmSync(site, {recursive: true, force: true});
});

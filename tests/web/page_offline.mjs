// The page after one visit, with the network off (in Chromium; in WebKit,
// whose WebDriver has no such switch, the server gone): it opens again from
// what its service worker kept and a check of 7 works. Chromium finds it
// installable as an app; a link to a number opens too, and the teacher's
// guide once it has been read. Also the first visit's
// download: every file that the page and its service worker fetched, with
// gzip -9, must come to at most 100 kB, fonts included; the script that a
// page opened from a folder takes the program from is not among them, nor
// the teacher's guide.
// Usage: node page_offline.mjs PAGE_DIR FORM_FACTS_JS [chromium|webkit]

import fs from 'node:fs';
import zlib from 'node:zlib';
import {Checks, commandLine, facts, kProgramReady, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind = 'chromium'] = commandLine('node page_offline.mjs PAGE_DIR FORM_FACTS_JS [chromium|webkit]');
const checks = new Checks(`page offline in ${kind}`);
const table = facts(tool, 'table');
const kBudget = 100 * 1000;

const {server, url} = await serveStatic(pageDir);
const browser = await launchBrowser(kind);
await runChecks(checks, async () => {
    const page = await openPage(browser, `${url}/`);
    const cacheNames = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
    });
    checks.check(cacheNames.length === 1 && /^inductive-proof-[0-9a-f]{16}$/.test(cacheNames[0]),
        `the service worker keeps the files under a name from their hash (${cacheNames})`);

    // The files sent whole; the service worker's second asking for what the
    // page has already loaded is answered "not modified", without a body.
    // (WebKit's service worker, in WebDriver's session, asks for each file
    // anew without a condition: the download is measured in Chromium.)
    if (kind === 'chromium') {
        const whole = server.sent.filter((s) => s.status === 200);
        const total = whole.reduce((sum, s) => sum + zlib.gzipSync(fs.readFileSync(s.file), {level: 9}).length, 0);
        checks.check(total <= kBudget, `a first visit (${whole.map((s) => s.path).join(' ')}) is ${total} bytes with gzip -9, at most ${kBudget}`);
    }
    checks.check(!server.sent.some((s) => s.path.endsWith('-wasm.js')),
        'the program\'s bytes as a script, for a page opened from a folder, are not fetched');
    checks.check(!server.sent.some((s) => /\/guide\.(html|css)$/.test(s.path)), 'nor the teacher\'s guide');

    // The guide, read once, is kept for the next time.
    await page.goto(`${url}/guide.html`, {waitUntil: 'load'});
    await page.waitForFunction(() => caches.keys()
        .then((names) => caches.open(names[0])).then((cache) => cache.match('guide.html')).then((kept) => !!kept));
    await page.goto(`${url}/`, {waitUntil: 'load'});
    await page.waitForSelector(kProgramReady);

    if (kind === 'chromium') {
        const session = await page.createCDPSession();
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        checks.equal(installabilityErrors.map((e) => e.errorId), [], 'Chromium finds the page installable as an app');
        const manifest = await session.send('Page.getAppManifest');
        checks.check(manifest.errors.length === 0 && /"lang": "bg"/.test(manifest.data) && /индуктивно доказателство/.test(manifest.data),
            'its manifest has no error and a Bulgarian name');
        await session.detach();
        await page.setOfflineMode(true);
    } else {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
    await page.reload({waitUntil: 'load'});
    await page.waitForSelector(kProgramReady);
    await page.click(`::-p-aria(${table.controls.find((c) => c.name === 'Command1' && c.index === 0).accessibleName})`);
    const box = await page.evaluate(() => document.querySelector('textarea').value);
    checks.equal(box, facts(tool, 'check', '0', '7').transcript.replace(/\r\n/g, '\n'),
        'offline, the page opens again and a check of 7 gives the transcript');
    await page.goto(`${url}/?n=27&rule=1`, {waitUntil: 'load'});
    await page.waitForSelector(kProgramReady);
    checks.equal(await page.evaluate(() => document.querySelector('textarea').value),
        facts(tool, 'check', '1', '27').transcript.replace(/\r\n/g, '\n'), 'offline, a link to 27 opens the page with 27 checked');
    await page.goto(`${url}/guide.html`, {waitUntil: 'load'});
    checks.check(/45 минути/.test(await page.evaluate(() => document.title)), 'offline, the guide read before opens again');
    checks.equal(page.errors, [], 'no error on the page');
}, async () => {
    await browser.close();
    if (server.listening)
        server.close();
});

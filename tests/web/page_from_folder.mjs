// The page opened from a folder, as a teacher opens index.html from a USB
// stick or a network share (a file: URL), in headless Chromium, Firefox or WebKit:
// the program loads (from inductive-proof-wasm.js, since no browser fetches
// a .wasm for a file: URL), a check of 7 gives the transcript, nothing is
// logged as an error, nothing violates the page's Content-Security-Policy,
// and no service worker is asked for.
// Usage: node page_from_folder.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit

import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {Checks, commandLine, facts, launchBrowser, openPage, runChecks} from './browser.mjs';

const [pageDir, tool, kind] = commandLine('node page_from_folder.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit');
const checks = new Checks(`page from a folder in ${kind}`);
const table = facts(tool, 'table');
const address = pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href;

// Every attempt at a service worker, from the start.
function watchServiceWorkers() {
    window.serviceWorkerAsks = [];
    const container = navigator.serviceWorker;
    if (container) {
        const register = container.register.bind(container);
        container.register = (...args) => {
            window.serviceWorkerAsks.push(String(args[0]));
            return register(...args);
        };
    }
}

const browser = await launchBrowser(kind);
await runChecks(checks, async () => {
    const page = await openPage(browser, address, {beforeGoto: (p) => p.evaluateOnNewDocument(watchServiceWorkers)});
    checks.check(await page.evaluate(() => typeof self.inductiveProofWasm === 'string' && self.inductiveProofFetch === undefined &&
                                            !document.querySelector('main').inert),
        `${address} opens, and the program, from inductive-proof-wasm.js (the .wasm is not fetched), takes its window over`);
    await page.click(`::-p-aria(${table.controls.find((c) => c.name === 'Command1' && c.index === 0).accessibleName})`);
    checks.equal(await page.evaluate(() => document.querySelector('textarea').value),
        facts(tool, 'check', '0', '7').transcript.replace(/\r\n/g, '\n'), 'a check of 7 gives the transcript');
    checks.equal(await page.evaluate(() => window.serviceWorkerAsks), [], 'no service worker is asked for');
    checks.equal(await page.evaluate(() => window.policyViolations), [], 'no Content-Security-Policy violation');
    // Errors come late too: a failed fetch of a manifest, say.
    await new Promise((resolve) => setTimeout(resolve, 500));
    checks.equal(page.errors, [], 'no error on the page or its console');
}, async () => {
    await browser.close();
});

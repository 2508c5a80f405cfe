// What the browser tests share: a static file server on 127.0.0.1, headless
// Chromium or Firefox in a profile of their own, or WebKitGTK (webkit.mjs), what the description and
// the engine say (form_facts under Node), and a way to count checks and
// failures.

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer, {PredefinedNetworkConditions} from 'puppeteer-core';
import {execFileSync} from 'node:child_process';
import {launchWebKit} from './webkit.mjs';

// Chromium's network presets, for the figures (bench/page_bench.mjs).
export {PredefinedNetworkConditions};

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.webmanifest': 'application/manifest+json',
};

// The types that a web server compresses, as they come to it.
const kCompressible = new Set(['.html', '.js', '.mjs', '.wasm', '.svg', '.txt', '.css', '.webmanifest']);

// Serves the files of `root`, and `extra` (URL path -> file or {body}),
// on a free port; resolves to {server, url}. server.sent lists the answers.
// With gzip, the files of a compressible type go with gzip to a browser
// that accepts it, as a web server's usual settings send them.
export function serveStatic(root, extra = {}, {gzip = false} = {}) {
    root = root && path.resolve(root);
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
            if (!file.startsWith(root + path.sep))
                file = null;
        }
        if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        // As a plain static server does: the browser keeps what it got and
        // asks again whether it changed (no-cache), and a 304 carries no body.
        const modified = fs.statSync(file).mtime;
        const since = Date.parse(request.headers['if-modified-since'] || '');
        const headers = {'Last-Modified': modified.toUTCString(), 'Cache-Control': 'no-cache'};
        if (!Number.isNaN(since) && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000)) {
            response.writeHead(304, headers);
            response.end();
            server.sent.push({path: urlPath, status: 304});
            return;
        }
        headers['Content-Type'] = kTypes[path.extname(file)] || 'application/octet-stream';
        if (gzip && kCompressible.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
            response.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'});
            fs.createReadStream(file).pipe(zlib.createGzip()).pipe(response);
        } else {
            response.writeHead(200, headers);
            fs.createReadStream(file).pipe(response);
        }
        server.sent.push({path: urlPath, status: 200, file});
    });
    // What the server sent, in order: {path, status, file}.
    server.sent = [];
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve({server, url: `http://127.0.0.1:${server.address().port}`}));
    });
}

// Headless Chromium (CHROMIUM, or Debian's /usr/bin/chromium) and a fresh
// profile that is removed on close. `args` are added to Chromium's own;
// `env` is its environment (e.g. a FONTCONFIG_FILE); `minimumFontSize` is
// the smallest text in CSS pixels that it shows, as its settings set it.
export async function launchChromium({args: extra = [], env = process.env, minimumFontSize = 0} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-chromium-'));
    if (minimumFontSize) {
        fs.mkdirSync(path.join(profile, 'Default'));
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
            JSON.stringify({webkit: {webprefs: {minimum_font_size: minimumFontSize}}}));
    }
    const args = [
        '--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--disable-quic', `--user-data-dir=${profile}`, ...extra,
    ];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        // The page's scroll bars are part of its look.
        ignoreDefaultArgs: ['--hide-scrollbars'],
        env,
        userDataDir: profile,
        protocolTimeout: 120000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    browser.kind = 'chromium';
    return browser;
}

// Headless Firefox (FIREFOX, or Debian's /usr/bin/firefox-esr) through
// WebDriver BiDi, in a fresh profile; the options as for Chromium, and
// `prefs` added to Firefox's own. Its first tab has no focus: open pages
// with browser.newPage().
export async function launchFirefox({env = process.env, minimumFontSize = 0, prefs: extra = {}} = {}) {
    const prefs = {
        ...extra,
        // The clipboard for the tests' paste, without a user's gesture.
        'dom.events.testing.asyncClipboard': true,
        // Off, as for Chromium: what a browser fetches of its own accord.
        'app.update.enabled': false,
        'browser.safebrowsing.downloads.remote.enabled': false,
        // A tap of the automation, its finger lifted late on a busy
        // machine, is never taken for a long press, which clicks nothing.
        'ui.click_hold_context_menus.delay': 10000,
    };
    if (minimumFontSize) {
        for (const script of ['x-cyrillic', 'x-western', 'x-unicode'])
            prefs[`font.minimum-size.${script}`] = minimumFontSize;
    }
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        env,
        extraPrefsFirefox: prefs,
        protocolTimeout: 120000,
    });
    browser.kind = 'firefox';
    return browser;
}

// The browser that a test names on its command line: chromium, firefox or
// webkit. With reducedMotion, Chromium and Firefox report that the user
// asked for reduced motion (prefers-reduced-motion: reduce).
export function launchBrowser(kind, {reducedMotion = false, ...options} = {}) {
    if (kind === 'firefox') {
        const prefs = reducedMotion ? {...options.prefs, 'ui.prefersReducedMotion': 1} : options.prefs;
        return launchFirefox({...options, prefs});
    }
    if (kind === 'chromium') {
        const args = reducedMotion ? [...(options.args || []), '--force-prefers-reduced-motion'] : options.args;
        return launchChromium({...options, args});
    }
    if (kind === 'webkit')
        return launchWebKit(options);
    throw new Error(`no such browser: ${kind} (chromium, firefox or webkit)`);
}

// The screens that a browser kind can show, of those a test names: WebDriver
// classic sets a window's size but neither a device scale nor touch, so in
// WebKit each size is shown once, in CSS pixels at scale 1.
export function screensIn(kind, screens) {
    if (kind !== 'webkit')
        return screens;
    const sizes = new Map(screens.map(({width, height}) => [`${width}x${height}`, {width, height, deviceScaleFactor: 1}]));
    return [...sizes.values()];
}

// The window's client area once the program has taken its controls over.
export const kProgramReady = 'main:not([inert])';

// What the description and the engine say: form_facts.js, built with
// emscripten from the engine and the layout table, run under Node.
export function facts(tool, ...args) {
    return JSON.parse(execFileSync(process.execPath, [tool, ...args], {encoding: 'utf8'}));
}

// The test's arguments, as many as `usage` names before any in [brackets];
// else prints the usage line and ends the process.
export function commandLine(usage) {
    const needed = usage.split(' ').slice(2).filter((word) => !word.startsWith('[')).length;
    const args = process.argv.slice(2);
    if (args.length < needed) {
        console.error(`usage: ${usage}`);
        process.exit(2);
    }
    return args;
}

// Runs the test's body, an exception counting as a failed check, then its
// cleanup, and ends the process with the tally.
export async function runChecks(checks, body, cleanup) {
    try {
        await body();
    } catch (error) {
        checks.check(false, `the test ran to its end (${error.stack})`);
    } finally {
        await cleanup();
    }
    checks.finish();
}

// Counts checks; prints one line for each and the closing tally.
export class Checks {
    constructor(name) {
        this.name = name;
        this.passed = 0;
        this.failed = [];
    }
    check(condition, what) {
        console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
        if (condition)
            ++this.passed;
        else
            this.failed.push(what);
        return condition;
    }
    equal(actual, expected, what) {
        const same = JSON.stringify(actual) === JSON.stringify(expected);
        return this.check(same, same ? what : `${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
    }
    finish() {
        console.log(`${this.name}: ${this.passed} passed, ${this.failed.length} failed`);
        process.exit(this.failed.length === 0 && this.passed > 0 ? 0 : 1);
    }
}

// What the page shows of the layout table's rows: each row's element,
// found by its accessible name as a user's tools find it (an option
// button's box is the label that holds its radio), with its box from its
// container's corner and on the page, whether its caption fits, and its
// colour and font; the client area's; the page's title and its title bar's.
export async function measureControls(page, rows) {
    return page.evaluate((rows) => {
        const byName = (name) => document.querySelector(`[aria-label="${CSS.escape(name)}"]`);
        const client = document.querySelector('main');
        const box = (element, container) => {
            const r = element.getBoundingClientRect();
            const c = container.getBoundingClientRect();
            return {left: r.left - c.left, top: r.top - c.top, width: r.width, height: r.height};
        };
        const style = (element) => {
            const s = getComputedStyle(element);
            return {background: s.backgroundColor, family: s.fontFamily, size: s.fontSize, weight: s.fontWeight};
        };
        const clientRect = client.getBoundingClientRect();
        return {
            client: {width: clientRect.width, height: clientRect.height, ...style(client)},
            controls: rows.map((row) => {
                let element = byName(row.accessibleName);
                if (row.kind === 'OptionButton')
                    element = element.closest('label');
                const container = row.container ? byName(rows.find((r) => r.name === row.container).accessibleName) : client;
                // A caption fits when nothing of it is scrolled out of sight.
                const captionBox = row.kind === 'Frame' ? element.querySelector('legend') : element;
                const fits = row.kind === 'MultiLineTextBox' ||
                    (captionBox.scrollWidth <= captionBox.clientWidth && captionBox.scrollHeight <= captionBox.clientHeight &&
                     (row.kind !== 'Frame' || captionBox.getBoundingClientRect().right <= element.getBoundingClientRect().right));
                return {box: box(element, container), onPage: element.getBoundingClientRect().toJSON(), fits, ...style(element)};
            }),
            title: document.title,
            titleBar: document.querySelector('.title-bar').textContent,
            screen: {width: innerWidth, coarsePointer: matchMedia('(pointer: coarse)').matches},
        };
    }, rows);
}

// How many times larger than the table's pixels the page should draw the
// window on a screen `width` CSS px wide: 1 where the window flows (less
// than 1.25 times its width); on a desktop 1.25, as the Windows program at
// 120 DPI, so that every control is a target of 24 px; on a touch screen as
// large as the width allows, in eighths, up to twice.
export function windowScale(table, {width, coarsePointer}) {
    if (width < table.window.width * 1.25)
        return 1;
    let scale = 1.25;
    while (coarsePointer && scale < 2 && table.window.width * (scale + 0.125) <= width)
        scale += 0.125;
    return scale;
}

// Opens the page in a new tab and waits until the program has taken it
// over; keeps the page's errors in page.errors, and its policy violations
// in the page's window.policyViolations. beforeGoto(page) runs before the
// page is opened.
export async function openPage(browser, url, {viewport = {width: 800, height: 600, deviceScaleFactor: 1}, beforeGoto} = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error')
            page.errors.push(message.text());
    });
    // Every violation of the page's Content-Security-Policy, from the start.
    await page.evaluateOnNewDocument(() => {
        window.policyViolations = [];
        document.addEventListener('securitypolicyviolation',
            (event) => window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
    });
    if (beforeGoto)
        await beforeGoto(page);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForSelector(kProgramReady);
    return page;
}

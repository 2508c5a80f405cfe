// WebKitGTK, the engine of Safari, for the page tests: Debian's
// WebKitWebDriver (webkit2gtk-driver) driving its MiniBrowser on a virtual
// display of its own, through WebDriver classic (JSON over HTTP, spoken with
// Node's fetch). It gives the little of puppeteer's Browser and Page that the
// test programs use, so that the same programs run in it:
// newPage/close, setViewport (in CSS pixels: WebDriver sets no device scale),
// goto/reload, evaluate/$eval, click/focus, keyboard, mouse (move and click
// at a place of the viewport), waitForSelector and
// page.errors (brought up to date by each evaluate). WebDriver classic has
// no script that runs before the page's own, so evaluateOnNewDocument's
// scripts run once the page has loaded, and the page's errors are watched
// from then on.

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const kMiniBrowser = process.env.WEBKIT_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kDriver = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const kTimeout = 60000;

// WebDriver's key values for the names that puppeteer's keyboard takes.
const kKeys = {
    Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C',
    Backspace: '\uE003', ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014',
    Space: ' ', Home: '\uE011', End: '\uE010',
};
const keyValue = (name) => kKeys[name] || (/^Key[A-Z]$/.test(name) ? name.slice(3).toLowerCase() : name);

// puppeteer's ::-p-aria(NAME) as CSS: every control of the page carries its
// accessible name in aria-label.
function cssOf(selector) {
    const aria = /^::-p-aria\((.*)\)$/.exec(selector);
    return aria ? `[aria-label="${aria[1].replace(/["\\]/g, '\\$&')}"]` : selector;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => resolve(port));
        });
    });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Xvfb on a free display, which it picks itself (-displayfd): no race with
// the other tests' displays.
function startDisplay() {
    return new Promise((resolve, reject) => {
        const xvfb = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1920x1200x24'],
            {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
        let said = '';
        let errors = '';
        xvfb.stderr.on('data', (data) => { errors += data; });
        xvfb.stdio[3].on('data', (data) => {
            said += data;
            if (said.includes('\n'))
                resolve({xvfb, display: `:${said.trim()}`});
        });
        xvfb.on('error', reject);
        xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it had a display: ${errors}`)));
    });
}

class WebDriverError extends Error {}

// One WebDriver session: its HTTP commands.
class Session {
    constructor(base) {
        this.base = base;
    }
    async command(method, what, body) {
        const response = await fetch(`${this.base}${what}`, {
            method,
            headers: body === undefined ? {} : {'Content-Type': 'application/json; charset=utf-8'},
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(kTimeout),
        });
        const answer = await response.json();
        if (!response.ok) {
            const {error, message} = answer.value || {};
            throw new WebDriverError(`WebDriver ${method} ${what}: ${error}: ${message}`);
        }
        return answer.value;
    }
}

// The page's errors, watched from the moment this runs: uncaught errors,
// unhandled rejections and console.error.
function watchErrors() {
    if (window.pageErrors)
        return;
    window.pageErrors = [];
    addEventListener('error', (event) => window.pageErrors.push(event.message));
    addEventListener('unhandledrejection', (event) => window.pageErrors.push(String(event.reason)));
    const error = console.error.bind(console);
    console.error = (...args) => {
        window.pageErrors.push(args.map(String).join(' '));
        error(...args);
    };
}

class WebKitPage {
    constructor(browser, handle) {
        this.browser = browser;
        this.session = browser.session;
        this.handle = handle;
        this.errors = [];
        this.onNewDocument = [];
        // The pointer at a place of the viewport, in CSS pixels.
        const pointer = (actions) => this.session.command('POST', '/actions', {actions: [{type: 'pointer', id: 'mouse',
            parameters: {pointerType: 'mouse'}, actions}]});
        const at = (x, y) => ({type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0});
        this.mouse = {
            move: async (x, y) => {
                await this.front();
                await pointer([at(x, y)]);
            },
            click: async (x, y) => {
                await this.front();
                await pointer([at(x, y), {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]);
            },
        };
        this.keyboard = {
            down: (key) => this.keys([{type: 'keyDown', value: keyValue(key)}]),
            up: (key) => this.keys([{type: 'keyUp', value: keyValue(key)}]),
            press: (key) => this.keys([{type: 'keyDown', value: keyValue(key)}, {type: 'keyUp', value: keyValue(key)}]),
            type: (text) => this.keys([...text].flatMap((c) => [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}])),
        };
    }
    async front() {
        if (this.browser.current !== this.handle) {
            await this.session.command('POST', '/window', {handle: this.handle});
            this.browser.current = this.handle;
        }
    }
    // Runs fn(...args) in the page, awaited, and takes the page's errors along.
    evaluate(fn, ...args) {
        return this.run(fn.toString(), args);
    }
    // The same for a function's source: the page's policy forbids eval, which
    // the automation's own scripts are free of.
    async run(source, args) {
        await this.front();
        const script = `const done = arguments[arguments.length - 1];
            const args = Array.prototype.slice.call(arguments, 0, -1);
            Promise.resolve().then(() => (${source}).apply(null, args))
                .then((value) => done({value: value === undefined ? null : value, errors: window.pageErrors || []}),
                      (error) => done({thrown: String(error && error.stack || error), errors: window.pageErrors || []}));`;
        const answer = await this.session.command('POST', '/execute/async', {script, args});
        this.errors = answer.errors;
        if (answer.thrown)
            throw new Error(`in the page: ${answer.thrown}`);
        return answer.value === null ? undefined : answer.value;
    }
    $eval(selector, fn, ...args) {
        return this.run(`(selector, ...args) => (${fn})(document.querySelector(selector), ...args)`, [cssOf(selector), ...args]);
    }
    async $(selector) {
        const found = await this.evaluate((s) => document.querySelector(s) !== null, cssOf(selector));
        return found ? {selector} : null;
    }
    async keys(actions) {
        await this.front();
        await this.session.command('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
    }
    async element(selector) {
        await this.front();
        const found = await this.session.command('POST', '/element', {using: 'css selector', value: cssOf(selector)});
        return Object.values(found)[0];
    }
    // A click in the middle of the element, as a mouse gives it; the element
    // scrolled into view first where it is not, as puppeteer's click does.
    async click(selector) {
        await this.evaluate((s) => {
            const target = document.querySelector(s);
            const box = target && target.getBoundingClientRect();
            if (box && (box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth))
                target.scrollIntoView({block: 'center', inline: 'center'});
        }, cssOf(selector));
        const element = await this.element(selector);
        const origin = {'element-6066-11e4-a52e-4f735466cecf': element};
        await this.session.command('POST', '/actions', {actions: [{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: [
            {type: 'pointerMove', origin, x: 0, y: 0, duration: 0}, {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]}]});
    }
    focus(selector) {
        return this.evaluate((s) => document.querySelector(s).focus(), cssOf(selector));
    }
    // The viewport's size after a resize from `before`: once it is the one
    // wanted, or once it has changed and then stayed the same for a fifth of
    // a second (at most 5 s in all).
    async settledSize(inner, wanted, before) {
        const deadline = Date.now() + 5000;
        const same = (a, b) => a.width === b.width && a.height === b.height;
        let last = await inner();
        let since = Date.now();
        while (!wanted(last) && Date.now() < deadline && (same(last, before) || Date.now() - since < 200)) {
            await new Promise((resolve) => setTimeout(resolve, 25));
            const now = await inner();
            if (!same(now, last))
                since = Date.now();
            last = now;
        }
        return last;
    }
    // The window's size for a viewport of this many CSS pixels; the device
    // scale and touch stay the desktop's (see screensIn in browser.mjs).
    async setViewport({width, height}) {
        await this.front();
        const inner = () => this.evaluate(() => ({width: innerWidth, height: innerHeight}));
        const wanted = (size) => size.width === width && size.height === height;
        let seen = await inner();
        for (let attempt = 0; attempt < 5 && !wanted(seen); ++attempt) {
            const outer = await this.session.command('GET', '/window/rect');
            await this.session.command('POST', '/window/rect', {
                width: outer.width + width - seen.width, height: outer.height + height - seen.height});
            // The page learns of the new size a moment later, the later the
            // busier the machine: measured before it settles, the next step
            // would correct a size that is already gone.
            seen = await this.settledSize(inner, wanted, seen);
        }
        if (!wanted(seen))
            throw new Error(`WebKit's viewport is ${seen.width} x ${seen.height}, not ${width} x ${height}`);
    }
    evaluateOnNewDocument(fn) {
        this.onNewDocument.push(fn);
    }
    async loaded() {
        await this.evaluate(watchErrors);
        for (const fn of this.onNewDocument)
            await this.evaluate(fn);
    }
    async goto(url) {
        await this.front();
        await this.session.command('POST', '/url', {url});
        await this.loaded();
    }
    async reload() {
        await this.front();
        await this.session.command('POST', '/refresh', {});
        await this.loaded();
    }
    async waitForSelector(selector, {timeout = 30000} = {}) {
        const until = Date.now() + timeout;
        while (!(await this.evaluate((s) => document.querySelector(s) !== null, cssOf(selector)))) {
            if (Date.now() > until)
                throw new Error(`no ${selector} after ${timeout} ms`);
            await sleep(20);
        }
    }
    async waitForFunction(fn, {timeout = 30000} = {}, ...args) {
        const until = Date.now() + timeout;
        while (!(await this.evaluate(fn, ...args))) {
            if (Date.now() > until)
                throw new Error(`${fn} not true after ${timeout} ms`);
            await sleep(20);
        }
    }
    // puppeteer's page events that the tests listen to come through page.errors.
    on() {}
    async close() {
        await this.front();
        if (this.handle === this.browser.home) {
            await this.session.command('POST', '/url', {url: 'about:blank'});
            this.browser.homeInUse = false;
            return;
        }
        await this.session.command('DELETE', '/window');
        // WebDriver's commands need a window of the session's to work in.
        await this.session.command('POST', '/window', {handle: this.browser.home});
        this.browser.current = this.browser.home;
    }
}

// MiniBrowser under WebKitWebDriver on a display of its own. `env` is the
// browser's environment (e.g. a FONTCONFIG_FILE); `minimumFontSize` the
// smallest text in CSS pixels that it shows; `settings` are added to
// MiniBrowser's command line (its WebKitSettings: --enable-webgl=false).
// The clipboard is open to the tests' paste, without a user's gesture.
export async function launchWebKit({env = process.env, minimumFontSize = 0, settings: extra = []} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-webkit-'));
    // Its command line takes only the settings that are a yes or a no or a
    // text; a number goes in its configuration file.
    const config = path.join(profile, 'MiniBrowser.ini');
    fs.writeFileSync(config, `[websettings]\nminimum-font-size=${minimumFontSize}\n`);
    const settings = [`--config=${config}`, ...extra];
    const {xvfb, display} = await startDisplay();
    let driver = null;
    const stop = async () => {
        for (const child of [driver, xvfb]) {
            if (child && child.exitCode === null && child.signalCode === null) {
                const ended = new Promise((resolve) => child.once('exit', resolve));
                child.kill();
                await ended;
            }
        }
        // The browser's last processes may still be writing there, for a moment.
        for (let attempt = 0; ; ++attempt) {
            try {
                fs.rmSync(profile, {recursive: true, force: true});
                break;
            } catch (error) {
                if (attempt === 50)
                    throw error;
                await sleep(100);
            }
        }
    };
    try {
        // MiniBrowser's toolbar would keep its window wider than a phone.
        fs.mkdirSync(path.join(profile, 'config', 'gtk-3.0'), {recursive: true});
        fs.writeFileSync(path.join(profile, 'config', 'gtk-3.0', 'gtk.css'),
            '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n');
        // Without a GPU, OpenGL compositing in software costs WebKit half its
        // time on two cores; layout is the same without it.
        const childEnv = {...env, DISPLAY: display, XDG_CACHE_HOME: path.join(profile, 'cache'),
            XDG_DATA_HOME: path.join(profile, 'data'), XDG_CONFIG_HOME: path.join(profile, 'config'),
            MESA_SHADER_CACHE_DISABLE: 'true', WEBKIT_DISABLE_COMPOSITING_MODE: '1'};
        let base = null;
        // A port that is free now may be taken before the driver listens on
        // it: then another.
        for (let attempt = 0; attempt < 5 && !base; ++attempt) {
            const port = await freePort();
            driver = spawn(kDriver, [`--port=${port}`], {env: childEnv, stdio: ['ignore', 'ignore', 'inherit']});
            const until = Date.now() + 20000;
            while (driver.exitCode === null && Date.now() < until) {
                try {
                    const status = await (await fetch(`http://127.0.0.1:${port}/status`)).json();
                    if (status.value && status.value.ready !== undefined) {
                        base = `http://127.0.0.1:${port}`;
                        break;
                    }
                } catch {
                    // Not listening yet.
                }
                await sleep(50);
            }
        }
        if (!base)
            throw new Error(`${kDriver} did not start`);
        const session = await new Session(base).command('POST', '/session', {capabilities: {alwaysMatch: {
            'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation', '--javascript-can-access-clipboard=true', ...settings]},
            pageLoadStrategy: 'normal',
            timeouts: {script: kTimeout, pageLoad: kTimeout},
        }}});
        const browser = {
            kind: 'webkit',
            home: null,
            session: new Session(`${base}/session/${session.sessionId}`),
            current: null,
            homeInUse: false,
            // A page in the session's first window, while no other page is
            // there (a new window's first clicks wait a second for it); else
            // in a window of its own. The first window stays open, as closing
            // the last would end the session.
            async newPage() {
                if (!this.homeInUse) {
                    this.homeInUse = true;
                    return new WebKitPage(this, this.home);
                }
                const {handle} = await this.session.command('POST', '/window/new', {type: 'window'});
                return new WebKitPage(this, handle);
            },
            async close() {
                try {
                    await this.session.command('DELETE', '');
                } finally {
                    await stop();
                }
            },
        };
        browser.home = await browser.session.command('GET', '/window');
        browser.current = browser.home;
        return browser;
    } catch (error) {
        await stop();
        throw error;
    }
}

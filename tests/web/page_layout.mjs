// The page's layout against the window's design, in headless Chromium,
// Firefox or WebKit (at scale 1 alone): every control's box at its place in the shared cases
// (tests/cases: twips, 15 to a CSS pixel), drawn as many times larger as
// the screen calls for (windowScale: 1.25 on a desktop, up to twice on a
// touch screen), within a pixel of the table's, and the window's size in
// device pixels, at every tested DPI (device scale factors 1 to 2) and on
// a 768 x 1024 tablet, where the window fits; the colours and fonts, read
// with getComputedStyle; every caption whole, also in a browser whose only
// fonts are DejaVu, so that the page's own Liberation Serif is the face in
// use. The same window, in the same places, before the program has loaded
// (the page's own HTML and CSS), and not one box moves when the program
// takes it over (in Chromium). In Chromium, prints the face that each
// control is drawn with (CDP CSS.getPlatformFontsForNode), and with DejaVu
// alone finds every text of the picture, those that the program puts
// together included, drawn with the page's own face.
// Usage: node page_layout.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [SCREENSHOT.png]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Checks, commandLine, facts, kProgramReady, launchBrowser, measureControls, openPage, runChecks, screensIn, serveStatic, windowScale} from './browser.mjs';

const [pageDir, tool, kind, screenshot] = commandLine('node page_layout.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [SCREENSHOT.png]');
const checks = new Checks(`page layout in ${kind}`);
const table = facts(tool, 'table');
const cases = facts(tool, 'cases');
const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;
const kTwipsPerPixel = 15;
const rowOf = ({name, index}) => table.controls.find((r) => r.name === name && r.index === index);

async function fontsUsed(page) {
    const session = await page.createCDPSession();
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const {root} = await session.send('DOM.getDocument', {depth: -1});
    const used = {};
    // A textarea's text lies in its shadow tree, out of CDP's reach here.
    for (const row of table.controls.filter((r) => r.kind !== 'MultiLineTextBox')) {
        const name = row.kind === 'OptionButton' ? row.text : row.accessibleName;
        const selector = row.kind === 'OptionButton' ? 'fieldset label span' : `[aria-label="${name}"]`;
        const {nodeIds} = await session.send('DOM.querySelectorAll', {nodeId: root.nodeId, selector});
        const fonts = new Set();
        for (const nodeId of nodeIds) {
            const {fonts: platform} = await session.send('CSS.getPlatformFontsForNode', {nodeId});
            platform.forEach((f) => fonts.add(`${f.familyName}${f.isCustomFont ? ' (the page\'s own)' : ''}`));
        }
        used[`${row.name}${row.index >= 0 ? `(${row.index})` : ''}`] = [...fonts];
    }
    await session.detach();
    return used;
}

// The faces that the picture's texts are drawn with, after a check of 27
// under the second rule, the interval and a point pointed at: each text
// that the program puts together, as well as the fixed ones.
async function pictureFontsUsed(page) {
    await page.click('fieldset label:nth-of-type(2)');
    await page.click('input[type=text]', {clickCount: 3});
    await page.keyboard.type('27');
    await page.click(`::-p-aria(${table.controls.find((r) => r.name === 'Command1' && r.index === 0).accessibleName})`);
    await page.click('#IntervalButton');
    await page.waitForSelector('#IntervalSummary:not([hidden])');
    await page.$eval('#IntervalChart', (chart) => chart.scrollIntoView({block: 'center'}));
    const box = await page.$eval('#IntervalChart svg', (svg) => svg.getBoundingClientRect().toJSON());
    await page.mouse.move(box.left + box.width / 2, box.top + box.height / 2);
    await page.evaluate(() => document.fonts.ready);
    const session = await page.createCDPSession();
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const {root} = await session.send('DOM.getDocument', {depth: -1});
    const {nodeIds} = await session.send('DOM.querySelectorAll', {nodeId: root.nodeId,
        selector: '#picture h2, #picture p, #picture button, #picture label span, #picture a, #picture svg text'});
    const faces = new Set();
    for (const nodeId of nodeIds) {
        const {fonts} = await session.send('CSS.getPlatformFontsForNode', {nodeId});
        fonts.forEach((f) => faces.add(`${f.familyName}${f.isCustomFont ? ' (the page\'s own)' : ''}`));
    }
    await session.detach();
    return {faces: [...faces], elements: nodeIds.length};
}

const within1 = (a, b) => Math.abs(a - b) <= 1;

async function checkLayout(page, label, deviceScaleFactor) {
    await page.evaluate(() => document.fonts.ready);
    const seen = await measureControls(page, table.controls);
    const scale = windowScale(table, seen.screen);
    // Within one of the table's pixels, drawn larger.
    const near = (a, b) => Math.abs(a - b) <= Math.max(1, scale);
    const width = table.window.width * scale;
    const height = table.window.height * scale;
    checks.check(near(seen.client.width, width) && near(seen.client.height, height),
        `${label}: the client area is ${width} x ${height}, ${scale} times the table's (${seen.client.width} x ${seen.client.height})`);
    const size = cases.windowSizes.find((s) => s.dpi === deviceScaleFactor * scale * 96);
    if (size) {
        checks.check(within1(seen.client.width * deviceScaleFactor, size.width) && within1(seen.client.height * deviceScaleFactor, size.height),
            `${label}: ${size.width} x ${size.height} device pixels, as the window at ${size.dpi} DPI`);
    }
    checks.equal(seen.client.background, rgb(table.window.background), `${label}: the window's background`);
    for (const placement of cases.placements) {
        const row = rowOf(placement.control);
        const got = seen.controls[table.controls.indexOf(row)];
        const id = `${label}: ${row.name}${row.index >= 0 ? `(${row.index})` : ''}`;
        const want = Object.fromEntries(['left', 'top', 'width', 'height'].map((k) => [k, placement[k] / kTwipsPerPixel * scale]));
        checks.check(Object.keys(want).every((k) => near(got.box[k], want[k])),
            `${id} at ${JSON.stringify(want)} (${JSON.stringify(got.box)})`);
        if (row.background)
            checks.equal(got.background, rgb(row.background), `${id}: background`);
        checks.check(got.family.includes(row.font.family) && within1(parseFloat(got.size), row.font.pointSize * 4 / 3) &&
            got.weight === (row.font.bold ? '700' : '400'), `${id}: font ${JSON.stringify(row.font)} (${got.family} ${got.size} ${got.weight})`);
        checks.check(got.fits, `${id}: its caption fits`);
    }
    return seen;
}

// The page as its own files show it while the program is still on its
// way, then once the program has taken it over.
async function checkBeforeTheProgram(browser, url) {
    // A first visit: no service worker yet, which would answer for the
    // network.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    page.on('request', (request) => {
        if (request.url().endsWith('/inductive-proof.js'))
            held.then(() => request.continue());
        else
            request.continue();
    });
    // The program's script is deferred: the document is not loaded until it
    // has run, but the page is shown as soon as its style sheet is there.
    const navigation = page.goto(`${url}/`, {waitUntil: 'load'});
    await page.waitForFunction(() => [...document.styleSheets].some((sheet) => sheet.href && sheet.href.endsWith('/page.css')) &&
                                     document.querySelector('dialog'));
    const label = 'before the program has loaded';
    checks.check(await page.$('main[inert]') !== null, `${label}: the controls wait, inert, for the program`);
    const before = await checkLayout(page, label, 1);
    checks.equal(before.title, table.window.caption.replace(/ +/g, ' '), `${label}: the page's title is the window's caption`);
    checks.equal(before.titleBar, table.window.caption, `${label}: and so is its title bar's`);
    release();
    await navigation;
    await page.waitForSelector(kProgramReady);
    const after = await measureControls(page, table.controls);
    const moved = table.controls.filter((row, i) => ['left', 'top', 'width', 'height'].some(
        (k) => Math.abs(before.controls[i].onPage[k] - after.controls[i].onPage[k]) > 0.01));
    checks.equal(moved.map((row) => row.name + (row.index >= 0 ? `(${row.index})` : '')), [],
        'the program takes the window over without moving a box');
    checks.equal(page.errors || [], [], 'no error on the page');
    await context.close();
}

const {server, url} = await serveStatic(pageDir);
// A fontconfig that knows DejaVu alone: no Times New Roman, no Liberation.
const fontHome = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-fonts-'));
fs.writeFileSync(path.join(fontHome, 'fonts.conf'), `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${fontHome}/cache</cachedir></fontconfig>
`);
const machines = [
    {label: 'the machine\'s fonts', env: process.env},
    {label: 'DejaVu only', env: {...process.env, FONTCONFIG_FILE: path.join(fontHome, 'fonts.conf')}, ownFont: true},
];
// The tested DPIs on a desktop, and a tablet on which the window fits.
const screens = screensIn(kind, [
    ...cases.layoutDpis.map((dpi) => ({width: 800, height: 600, deviceScaleFactor: dpi / 96})),
    {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
]);
await runChecks(checks, async () => {
    for (const machine of machines) {
        const browser = await launchBrowser(kind, {env: machine.env});
        try {
            for (const viewport of screens) {
                const page = await openPage(browser, `${url}/`, {viewport});
                const label = `${machine.label}, ${viewport.width} x ${viewport.height} at scale ${viewport.deviceScaleFactor}`;
                await checkLayout(page, label, viewport.deviceScaleFactor);
                if (viewport === screens[0] && kind === 'chromium') {
                    const used = await fontsUsed(page);
                    console.log(`fonts in use, ${machine.label}: ${JSON.stringify(used)}`);
                    if (machine.ownFont) {
                        checks.check(Object.values(used).every((faces) => faces.length > 0 && faces.every((f) => f === 'Liberation Serif (the page\'s own)')),
                            `${label}: every control is drawn with the page's own Liberation Serif`);
                        const picture = await pictureFontsUsed(page);
                        checks.equal(picture.faces, ['Liberation Serif (the page\'s own)'],
                            `${label}: every text of the picture (${picture.elements} elements) too`);
                    }
                    if (screenshot && !machine.ownFont) {
                        const frame = await page.$('.window');
                        await frame.screenshot({path: screenshot});
                        console.log(`screenshot: ${screenshot}`);
                    }
                }
                checks.equal(page.errors, [], `${label}: no error on the page`);
                await page.close();
            }
            // A request held back and then let go ends Firefox's navigation
            // through BiDi; what the page's own files show is the same there.
            if (!machine.ownFont && kind === 'chromium')
                await checkBeforeTheProgram(browser, url);
        } finally {
            await browser.close();
        }
    }
}, async () => {
    server.close();
    fs.rmSync(fontHome, {recursive: true, force: true});
});

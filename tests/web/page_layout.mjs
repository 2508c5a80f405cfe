// The page's layout against the layout table (form_facts under Node): every
// control's box at the table's pixels within 1 px, at device scale factors
// 1, 1.25 and 1.5; the colours and fonts, read with getComputedStyle; and
// every caption whole, also in a Chromium whose only fonts are DejaVu, so
// that the page's own Liberation Serif is the face in use. Prints the face
// that each control is drawn with (CDP CSS.getPlatformFontsForNode).
// Usage: node page_layout.mjs PAGE_DIR FORM_FACTS_JS [SCREENSHOT.png]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Checks, facts, launchChromium, openPage, serveStatic} from './browser.mjs';

const [pageDir, tool, screenshot] = process.argv.slice(2);
if (!pageDir || !tool) {
    console.error('usage: node page_layout.mjs PAGE_DIR FORM_FACTS_JS [SCREENSHOT.png]');
    process.exit(2);
}
const checks = new Checks('page layout');
const table = facts(tool, 'table');
const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

// Each row's element, found by its accessible name as a user's tools find
// it; an option button's box is the label that holds its radio.
async function measure(page) {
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
                return {box: box(element, container), fits, ...style(element)};
            }),
        };
    }, table.controls);
}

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

const within1 = (a, b) => Math.abs(a - b) <= 1;

async function checkLayout(page, label) {
    await page.evaluate(() => document.fonts.ready);
    const seen = await measure(page);
    checks.check(within1(seen.client.width, table.window.width) && within1(seen.client.height, table.window.height),
        `${label}: the client area is ${table.window.width} x ${table.window.height} (${seen.client.width} x ${seen.client.height})`);
    checks.equal(seen.client.background, rgb(table.window.background), `${label}: the window's background`);
    table.controls.forEach((row, i) => {
        const got = seen.controls[i];
        const id = `${label}: ${row.name}${row.index >= 0 ? `(${row.index})` : ''}`;
        const want = {left: row.left, top: row.top, width: row.width, height: row.height};
        checks.check(Object.keys(want).every((k) => within1(got.box[k], want[k])),
            `${id} at ${JSON.stringify(want)} (${JSON.stringify(got.box)})`);
        if (row.background)
            checks.equal(got.background, rgb(row.background), `${id}: background`);
        checks.check(got.family.includes(row.font.family) && within1(parseFloat(got.size), row.font.pointSize * 4 / 3) &&
            got.weight === (row.font.bold ? '700' : '400'), `${id}: font ${JSON.stringify(row.font)} (${got.family} ${got.size} ${got.weight})`);
        checks.check(got.fits, `${id}: its caption fits`);
    });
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
try {
    for (const machine of machines) {
        const browser = await launchChromium({env: machine.env});
        try {
            for (const deviceScaleFactor of [1, 1.25, 1.5]) {
                const page = await openPage(browser, `${url}/`, {viewport: {width: 800, height: 600, deviceScaleFactor}});
                const label = `${machine.label}, scale ${deviceScaleFactor}`;
                await checkLayout(page, label);
                if (deviceScaleFactor === 1) {
                    const used = await fontsUsed(page);
                    console.log(`fonts in use, ${machine.label}: ${JSON.stringify(used)}`);
                    if (machine.ownFont) {
                        checks.check(Object.values(used).every((faces) => faces.length > 0 && faces.every((f) => f === 'Liberation Serif (the page\'s own)')),
                            `${label}: every control is drawn with the page's own Liberation Serif`);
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
        } finally {
            await browser.close();
        }
    }
} catch (error) {
    checks.check(false, `the test ran to its end (${error.stack})`);
} finally {
    server.close();
    fs.rmSync(fontHome, {recursive: true, force: true});
}
checks.finish();

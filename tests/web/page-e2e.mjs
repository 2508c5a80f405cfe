// The web page end to end, through the real program in headless Chromium:
// it loads, "Провери" gives the transcript of 7, "9e99" shows the overflow
// message and leaves the box empty, and the check after it works. Prints
// the time from navigation to the window drawn and the program's size.
// Usage: node page-e2e.mjs DIST_DIR

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launchChromium, serveStatic} from './browser.mjs';

const dist = process.argv[2];
if (!dist) {
    console.error('usage: node page-e2e.mjs DIST_DIR');
    process.exit(2);
}

const kCaption = 'www.example.org Математика  - индуктивно доказателство';
const kSevenTranscript = 'Проверявам за: 7\n8\n4\n2\n1\n';
const kOverflowMessage = 'Грешка при изпълнение 6: Препълване.';
const kLavender = [192, 192, 255];
const kGreen = [0, 255, 0];
// Places in the window's client area, in pixels (the layout's twips / 15).
const kCheckButton = {x: 184 + 52, y: 72 + 16};
const kNumberBox = {x: 272 + 48, y: 32 + 16};
const kTranscriptBox = {x: 16, y: 120, width: 449, height: 153};

const failures = [];
function check(condition, what) {
    console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
    if (!condition)
        failures.push(what);
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The screenshot's pixels, decoded by the page itself.
async function pixels(page) {
    const png = await page.screenshot({encoding: 'base64'});
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return {width: image.width, height: image.height,
                data: Array.from(context.getImageData(0, 0, image.width, image.height).data)};
    }, png);
}
function colourAt(shot, x, y) {
    const i = (y * shot.width + x) * 4;
    return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
}
const same = (a, b) => a.every((value, i) => value === b[i]);

// The top-left corner of the window's client area: its first pixel of the
// window's background colour, once the check button is drawn in its place.
function clientOrigin(shot) {
    for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
            if (!same(colourAt(shot, x, y), kLavender))
                continue;
            // Near the button's corner, away from its caption.
            const button = {x: x + 184 + 8, y: y + 72 + 8};
            if (button.x < shot.width && button.y < shot.height && same(colourAt(shot, button.x, button.y), kGreen))
                return {x, y};
            return null;
        }
    }
    return null;
}

// The critical icon of a message box: the bounding box of strong reds below
// the window's title bar, away from the clear button.
function redIcon(shot, origin) {
    let left = Infinity, right = -1, top = Infinity, bottom = -1;
    for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
            const [r, g, b] = colourAt(shot, x, y);
            const inClearButton = x >= origin.x + 352 - 2 && x < origin.x + 457 + 2 && y >= origin.y + 72 - 2 &&
                                  y < origin.y + 105 + 2;
            if (y > origin.y && !inClearButton && r > 180 && g < 90 && b < 90) {
                left = Math.min(left, x);
                right = Math.max(right, x);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y);
            }
        }
    }
    if (right < 0 || right - left > 64 || bottom - top > 64) {
        console.log(`no icon: reds in ${left},${top} to ${right},${bottom}`);
        return null;
    }
    return {right, middle: Math.round((top + bottom) / 2)};
}

// The client area's size: the background colour's run along the bottom
// margin, below the transcript box, and down the left margin.
function clientSize(shot, origin) {
    let width = 0;
    while (same(colourAt(shot, origin.x + width, origin.y + kTranscriptBox.y + kTranscriptBox.height + 2), kLavender))
        ++width;
    let height = 0;
    while (same(colourAt(shot, origin.x + 2, origin.y + height), kLavender))
        ++height;
    return {width, height};
}

// No text in the transcript box: its inside (past the border and the text
// cursor, short of the scroll bar) is plain white.
function transcriptBoxIsBlank(shot, origin) {
    for (let y = 6; y < kTranscriptBox.height - 6; ++y) {
        for (let x = 8; x < kTranscriptBox.width - 24; ++x) {
            const [r, g, b] = colourAt(shot, origin.x + kTranscriptBox.x + x, origin.y + kTranscriptBox.y + y);
            if (r < 240 || g < 240 || b < 240)
                return false;
        }
    }
    return true;
}

async function withControl(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

async function clipboardText(page) {
    return page.evaluate(async () => {
        try {
            return await navigator.clipboard.readText();
        } catch (error) {
            return `(clipboard: ${error})`;
        }
    });
}

// What the transcript box holds, as a user gets it: select all, copy.
async function copiedTranscript(page, origin) {
    await page.evaluate(() => navigator.clipboard.writeText('(nothing copied)'));
    await page.mouse.click(origin.x + kTranscriptBox.x + 200, origin.y + kTranscriptBox.y + 60);
    await withControl(page, 'KeyA');
    await withControl(page, 'KeyC');
    await pause(300);
    return clipboardText(page);
}

async function typeNumber(page, origin, text) {
    await page.mouse.click(origin.x + kNumberBox.x, origin.y + kNumberBox.y);
    await withControl(page, 'KeyA');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

const {server, url} = await serveStatic(path.resolve(dist));
const browser = await launchChromium();
try {
    await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    page.on('pageerror', (error) => check(false, `no error on the page (${error.message})`));
    page.on('console', (message) => {
        if (/Aborted\(|exception/i.test(message.text()))
            check(false, `no abort on the page (${message.text()})`);
    });

    const started = Date.now();
    await page.goto(`${url}/inductive-proof.html`, {waitUntil: 'domcontentloaded'});
    const loading = await page.$eval('#status', (element) => element.textContent);
    check(loading === 'Програмата се зарежда…', `while loading the page says so in Bulgarian ("${loading}")`);

    let origin = null;
    while (!origin && Date.now() - started < 120000) {
        origin = clientOrigin(await pixels(page));
        if (!origin)
            await pause(50);
    }
    const drawnMs = Date.now() - started;
    check(origin !== null, 'the window is drawn');
    if (!origin)
        throw new Error('the window never came up');

    const size = clientSize(await pixels(page), origin);
    check(size.width === 467 && size.height === 278, `the window is drawn at its fixed size (${size.width} x ${size.height})`);

    // The browser gives the title with runs of blanks collapsed.
    const title = await page.title();
    check(title === kCaption.replace(/\s+/g, ' '), `the page's title is the window's caption ("${title}")`);

    await page.mouse.click(origin.x + kCheckButton.x, origin.y + kCheckButton.y);
    await pause(200);
    check(!transcriptBoxIsBlank(await pixels(page), origin), 'the transcript is shown');
    let transcript = await copiedTranscript(page, origin);
    check(transcript === kSevenTranscript, `"Провери" gives the transcript of 7 (${JSON.stringify(transcript)})`);

    await typeNumber(page, origin, '9e99');
    await page.mouse.click(origin.x + kCheckButton.x, origin.y + kCheckButton.y);
    await pause(500);
    // The message box: its icon's red, and
    // right of it the message, which is selected and copied as a user would.
    const icon = redIcon(await pixels(page), origin);
    check(icon !== null, 'a message box with the critical icon comes up');
    await page.evaluate(() => navigator.clipboard.writeText('(nothing copied)'));
    if (icon) {
        await page.mouse.click(icon.right + 30, icon.middle);
        await withControl(page, 'KeyA');
        await withControl(page, 'KeyC');
        await pause(300);
    }
    const message = await clipboardText(page);
    check(message.includes(kOverflowMessage), `"9e99" shows the overflow message (${JSON.stringify(message)})`);
    await page.keyboard.press('Enter');
    await pause(300);
    check(transcriptBoxIsBlank(await pixels(page), origin), 'the overflow leaves the transcript box empty');

    await typeNumber(page, origin, '7');
    await page.mouse.click(origin.x + kCheckButton.x, origin.y + kCheckButton.y);
    await pause(200);
    transcript = await copiedTranscript(page, origin);
    check(transcript === kSevenTranscript, `after Enter closed the message, the next check works (${JSON.stringify(transcript)})`);

    const wasm = fs.readFileSync(path.join(dist, 'inductive-proof.wasm'));
    const gzipped = zlib.gzipSync(wasm, {level: 9});
    console.log(`page: window drawn ${drawnMs} ms after navigation`);
    console.log(`page: inductive-proof.wasm ${wasm.length} bytes raw, ${gzipped.length} bytes gzip -9`);
} catch (error) {
    check(false, `the test ran to its end (${error.message})`);
} finally {
    await browser.close();
    server.close();
}
console.log(failures.length === 0 ? 'page e2e: PASSED' : `page e2e: FAILED (${failures.length})`);
process.exit(failures.length === 0 ? 0 : 1);

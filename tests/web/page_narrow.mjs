// The page on phones and a tablet, in headless Chromium, Firefox or WebKit: at
// 320 x 640, 360 x 800 and 412 x 915 (scale 3, touch), where the window is
// wider than the screen, and at 768 x 1024, where it fits:
// - no horizontal scrolling, and every control whole on the first screen;
// - every text at least the size that the table gives it, every caption
//   whole;
// - on the narrow screens, touch targets (the text boxes, the buttons, each
//   option's box) of at least 44 x 44 CSS px, with space between them, and
//   the controls in the same reading order as in the window (top to
//   bottom, then left to right), which is also their Tab order
//   (page_keyboard.mjs walks it);
// - where the window fits, its client area at the table's size times the
//   screen's scale (windowScale; page_layout checks every place there).
// A check of 7 works on each. Prints the smallest target and gap. And on a
// desktop with the text enlarged alone (a minimum font size of 24 and of
// 32 px): no horizontal scrolling, every control whole across the screen,
// every caption whole, no two controls overlapping.
// Usage: node page_narrow.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [PHONE_SCREENSHOT.png]

import {Checks, commandLine, facts, launchBrowser, measureControls, openPage, runChecks, serveStatic, windowScale} from './browser.mjs';

const [pageDir, tool, kind, screenshot] = commandLine('node page_narrow.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [PHONE_SCREENSHOT.png]');
const checks = new Checks(`page on narrow screens in ${kind}`);
const table = facts(tool, 'table');
const kTarget = 44;
const phone = (width, height, deviceScaleFactor) => ({width, height, deviceScaleFactor, isMobile: true, hasTouch: true});
const screens = [phone(320, 640, 3), phone(360, 800, 3), phone(412, 915, 3), phone(768, 1024, 2)];
const kScreenshotOf = 360;
const label = (row) => `${row.name}${row.index >= 0 ? `(${row.index})` : ''}`;
// The controls that a finger works: the frame holds two of them.
const targets = table.controls.filter((row) => row.kind !== 'Label' && row.kind !== 'Frame');
const topLevel = table.controls.filter((row) => !row.container);

// A before B when A lies wholly above B, or beside it and to its left.
function readsBefore(a, b) {
    if (a.top + a.height <= b.top + 0.5)
        return true;
    const overlap = a.top < b.top + b.height && b.top < a.top + a.height;
    return overlap && a.left + a.width <= b.left + 0.5;
}
const readingOrder = (boxes) => [...topLevel.keys()].sort((i, j) => (readsBefore(boxes[i], boxes[j]) ? -1 : readsBefore(boxes[j], boxes[i]) ? 1 : 0))
    .map((i) => label(topLevel[i]));

// The gap between two boxes: 0 where they touch or overlap.
function gap(a, b) {
    const across = Math.max(b.left - (a.left + a.width), a.left - (b.left + b.width), 0);
    const down = Math.max(b.top - (a.top + a.height), a.top - (b.top + b.height), 0);
    return Math.hypot(across, down);
}

const {server, url} = await serveStatic(pageDir);
const browser = await launchBrowser(kind);
await runChecks(checks, async () => {
    // The reading order of the window itself, on a desktop.
    let page = await openPage(browser, `${url}/`);
    const desktop = await measureControls(page, table.controls);
    const windowOrder = readingOrder(topLevel.map((row) => desktop.controls[table.controls.indexOf(row)].onPage));
    console.log(`the window's reading order: ${windowOrder.join(', ')}`);
    await page.close();

    for (const viewport of screens) {
        const at = `${viewport.width} x ${viewport.height}`;
        page = await openPage(browser, `${url}/`, {viewport});
        await page.evaluate(() => document.fonts.ready);
        const seen = await measureControls(page, table.controls);
        const screen = await page.evaluate(() => ({width: innerWidth, height: innerHeight,
            scrollWidth: Math.max(document.documentElement.scrollWidth, document.body.scrollWidth),
            titleBar: document.querySelector('.title-bar').getBoundingClientRect().toJSON(),
            titleFont: parseFloat(getComputedStyle(document.querySelector('.title-bar')).fontSize)}));
        checks.check(screen.scrollWidth <= screen.width, `${at}: no horizontal scrolling (${screen.scrollWidth} px wide)`);
        checks.check(screen.titleBar.left >= 0 && screen.titleBar.right <= screen.width, `${at}: the title bar whole across the screen`);
        checks.check(screen.titleFont >= table.window.font.pointSize * 4 / 3 - 0.01, `${at}: the title bar's text at the table's size`);
        const scale = windowScale(table, seen.screen);
        const fits = scale > 1;
        table.controls.forEach((row, i) => {
            const got = seen.controls[i];
            const box = got.onPage;
            checks.check(box.left >= 0 && box.top >= 0 && box.right <= screen.width && box.bottom <= screen.height,
                `${at}: ${label(row)} whole on the screen (${Math.round(box.left)}, ${Math.round(box.top)} to ${Math.round(box.right)}, ${Math.round(box.bottom)})`);
            checks.check(parseFloat(got.size) >= row.font.pointSize * 4 / 3 - 0.01, `${at}: ${label(row)} in ${got.size}, at least the table's size`);
            checks.check(got.fits, `${at}: ${label(row)}: its caption whole`);
        });
        if (fits) {
            checks.check(Math.abs(seen.client.width - table.window.width * scale) <= scale &&
                         Math.abs(seen.client.height - table.window.height * scale) <= scale,
                `${at}: the window fits, at ${scale} times the table's size (${seen.client.width} x ${seen.client.height})`);
        } else {
            const boxes = targets.map((row) => seen.controls[table.controls.indexOf(row)].onPage);
            const smallest = Math.min(...boxes.flatMap((b) => [b.width, b.height]));
            checks.check(smallest >= kTarget, `${at}: every touch target at least ${kTarget} x ${kTarget} px (the smallest side: ${smallest.toFixed(1)})`);
            let closest = Infinity;
            boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => { closest = Math.min(closest, gap(a, b)); }));
            checks.check(closest >= 4, `${at}: space between every two targets (at least ${closest.toFixed(1)} px)`);
            const order = readingOrder(topLevel.map((row) => seen.controls[table.controls.indexOf(row)].onPage));
            checks.equal(order, windowOrder, `${at}: the controls read in the window's order`);
        }
        if (screenshot && viewport.width === kScreenshotOf) {
            // At half its device pixels, for a picture that is not too big.
            await page.screenshot({path: screenshot, clip: {x: 0, y: 0, width: viewport.width, height: viewport.height, scale: 0.5}});
            console.log(`screenshot: ${screenshot}`);
        }
        await page.click(`::-p-aria(${table.controls.find((r) => r.name === 'Command1' && r.index === 0).accessibleName})`);
        checks.equal(await page.evaluate(() => document.querySelector('textarea').value),
            facts(tool, 'check', '0', '7').transcript.replace(/\r\n/g, '\n'), `${at}: a check of 7 works`);
        checks.equal(page.errors, [], `${at}: no error on the page`);
        await page.close();
    }
    for (const minimumFontSize of [24, 32]) {
        const at = `text of at least ${minimumFontSize} px`;
        const enlarged = await launchBrowser(kind, {minimumFontSize});
        try {
            page = await openPage(enlarged, `${url}/`);
            await page.evaluate(() => document.fonts.ready);
            const seen = await measureControls(page, table.controls);
            const screen = await page.evaluate(() => ({width: innerWidth,
                scrollWidth: Math.max(document.documentElement.scrollWidth, document.body.scrollWidth)}));
            checks.check(screen.scrollWidth <= screen.width, `${at}: no horizontal scrolling (${screen.scrollWidth} px wide)`);
            const boxes = topLevel.map((row) => seen.controls[table.controls.indexOf(row)].onPage);
            table.controls.forEach((row, i) => {
                const box = seen.controls[i].onPage;
                checks.check(box.left >= 0 && box.right <= screen.width, `${at}: ${label(row)} whole across the screen`);
                checks.check(seen.controls[i].fits, `${at}: ${label(row)}: its caption whole`);
            });
            const overlapping = [];
            boxes.forEach((a, i) => boxes.forEach((b, j) => {
                if (i < j && a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
                    overlapping.push(`${label(topLevel[i])} and ${label(topLevel[j])}`);
            }));
            checks.equal(overlapping, [], `${at}: no two controls overlap`);
            checks.equal(page.errors, [], `${at}: no error on the page`);
        } finally {
            await enlarged.close();
        }
    }
}, async () => {
    await browser.close();
    server.close();
});

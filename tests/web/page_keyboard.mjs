// The page with the keyboard alone, in headless Chromium, Firefox or WebKit, on a
// desktop and on a phone's narrow screen: the focus starts in the
// transcript box, Tab walks the controls as the shared tab walks say
// (tests/cases), the arrow keys change the rule, Enter and Space press the
// buttons, Enter in the number box checks, and Return closes the error
// dialog, the focus going back to the number box.
// Usage: node page_keyboard.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit

import {Checks, commandLine, facts, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind] = commandLine('node page_keyboard.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit');
const checks = new Checks(`page keyboard in ${kind}`);
const table = facts(tool, 'table');
const {tabWalks} = facts(tool, 'cases');
const row = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index);
const focusedName = (page) => page.evaluate(() => document.activeElement && document.activeElement.getAttribute('aria-label'));
const boxText = (page) => page.evaluate(() => document.querySelector('textarea').value);
const expected = (rule, input) => facts(tool, 'check', String(rule), input).transcript.replace(/\r\n/g, '\n');
const isChecked = (page, index) =>
    page.evaluate((name) => document.querySelector(`[aria-label="${name}"]`).checked, row('Option1', index).accessibleName);

async function shiftTab(page, times = 1) {
    await page.keyboard.down('Shift');
    for (let i = 0; i < times; ++i)
        await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
}

// Each walk from the transcript box: Tab through the controls up to the
// last, after which the browser's own controls come before the walk's
// return to the box.
async function checkTabWalks(browser, url, viewport, label) {
    for (const walk of tabWalks) {
        const page = await openPage(browser, `${url}/`, {viewport});
        if (walk.selectedRule !== 0) {
            await page.click(`::-p-aria(${row('Option1', walk.selectedRule).accessibleName})`);
            await page.focus('textarea');
        }
        checks.equal(await focusedName(page), row('Text1', 0).accessibleName, `${label}, rule ${walk.selectedRule}: the walk starts in Text1(0)`);
        const want = walk.order.map(({name, index}) => row(name, index).accessibleName);
        checks.equal(want[want.length - 1], row('Text1', 0).accessibleName, `${label}: the shared walk comes back to Text1(0)`);
        const walked = [];
        for (let i = 1; i < want.length; ++i) {
            await page.keyboard.press('Tab');
            walked.push(await focusedName(page));
        }
        checks.equal(walked, want.slice(0, -1), `${label}, rule ${walk.selectedRule}: Tab goes through the controls in the table's order`);
        await shiftTab(page, walked.length - 1);
        checks.equal(await focusedName(page), want[0], `${label}, rule ${walk.selectedRule}: Shift+Tab walks back`);
        checks.equal(page.errors, [], `${label}: no error on the page`);
        await page.close();
    }
}

const {server, url} = await serveStatic(pageDir);
const browser = await launchBrowser(kind);
await runChecks(checks, async () => {
    await checkTabWalks(browser, url, {width: 800, height: 600, deviceScaleFactor: 1}, 'on a desktop');
    await checkTabWalks(browser, url, {width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        'on a 320 px phone');

    const page = await openPage(browser, `${url}/`);
    checks.equal(await focusedName(page), row('Text1', 0).accessibleName, 'at start the focus is in Text1(0)');
    // To the option group, which Tab enters at its selected button.
    for (let i = 0; i < 4; ++i)
        await page.keyboard.press('Tab');
    checks.equal(await focusedName(page), row('Option1', 0).accessibleName, 'Tab reaches the selected rule');
    await page.keyboard.press('ArrowDown');
    checks.equal(await focusedName(page), row('Option1', 1).accessibleName, 'an arrow key moves to the other rule');
    checks.check(await isChecked(page, 1), 'and selects it');
    await shiftTab(page, 2);
    checks.equal(await focusedName(page), row('Command1', 0).accessibleName, 'Shift+Tab goes back to "Провери"');
    await page.keyboard.press('Enter');
    checks.equal(await boxText(page), expected(1, '7'), 'Enter on "Провери" checks under the rule the arrow chose');
    await page.keyboard.press('Tab');
    await page.keyboard.press(' ');
    checks.equal(await boxText(page), '', 'Space on "Изчисти" clears');
    await shiftTab(page);
    await page.keyboard.press(' ');
    checks.equal(await boxText(page), expected(1, ''), 'Space on "Провери" checks');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press(' ');
    checks.check(await isChecked(page, 0), 'the arrow and Space choose the first rule again');
    await shiftTab(page, 3);
    checks.equal(await focusedName(page), row('Text2').accessibleName, 'Shift+Tab reaches the number box');
    await page.keyboard.type('9e99');
    await page.keyboard.press('Enter');
    checks.check(await page.evaluate(() => document.querySelector('dialog').contains(document.activeElement)),
        'Enter with 9e99 opens the dialog, which takes the focus');
    await page.keyboard.press('Enter');
    checks.check(!(await page.evaluate(() => document.querySelector('dialog').open)), 'Return closes it');
    checks.equal(await focusedName(page), row('Text2').accessibleName, 'and the focus is back in the number box');
    checks.equal(page.errors, [], 'no error on the page');
}, async () => {
    await browser.close();
    server.close();
});

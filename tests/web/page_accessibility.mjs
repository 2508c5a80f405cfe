// The page for a screen reader and a keyboard: axe-core finds no violation
// at start, after a check and with the error dialog open; Chromium's
// accessibility tree names every control in Bulgarian with its role, the
// radios' states, the number box's value and the task statement; and a run
// with the keyboard alone goes through the controls in the table's order,
// changes the rule, checks, and closes the dialog.
// Usage: node page_accessibility.mjs PAGE_DIR FORM_FACTS_JS

import fs from 'node:fs';
import {createRequire} from 'node:module';
import {Checks, facts, launchChromium, openPage, serveStatic} from './browser.mjs';

const [pageDir, tool] = process.argv.slice(2);
if (!pageDir || !tool) {
    console.error('usage: node page_accessibility.mjs PAGE_DIR FORM_FACTS_JS');
    process.exit(2);
}
const checks = new Checks('page accessibility');
const table = facts(tool, 'table');
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const row = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index);
const asShown = (text) => text.replace(/\r\n/g, '\n');
const kRoles = {MultiLineTextBox: 'textbox', Label: 'heading', SingleLineTextBox: 'textbox', CommandButton: 'button',
                Frame: 'group', OptionButton: 'radio'};

async function axe(page, label) {
    // Through the debugging protocol, which the page's policy does not bind.
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
    const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    checks.equal(violations, [], `${label}: axe-core finds no violation`);
}

async function axTree(page) {
    const session = await page.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((n) => !n.ignored).map((n) => {
        const property = (name) => (n.properties || []).find((p) => p.name === name)?.value.value;
        return {role: n.role?.value, name: n.name?.value, value: n.value?.value, checked: property('checked')};
    });
}

const focusedName = (page) => page.evaluate(() => document.activeElement && document.activeElement.getAttribute('aria-label'));
const boxText = (page) => page.evaluate(() => document.querySelector('textarea').value);
const expected = (rule, input) => asShown(facts(tool, 'check', String(rule), input).transcript);

const {server, url} = await serveStatic(pageDir);
const browser = await launchChromium();
try {
    // axe-core in the three states.
    let page = await openPage(browser, `${url}/`);
    await axe(page, 'at start');

    const tree = await axTree(page);
    for (const control of table.controls) {
        const node = tree.find((n) => n.name === control.accessibleName);
        checks.equal(node && node.role, kRoles[control.kind], `the tree has ${control.name}${control.index >= 0 ? `(${control.index})` : ''} "${control.accessibleName}" as ${kRoles[control.kind]}`);
        if (control.kind === 'OptionButton')
            checks.equal(node && node.checked, control.index === 0 ? 'true' : 'false', `its state: ${control.index === 0 ? 'checked' : 'not checked'}`);
        if (control.kind === 'SingleLineTextBox')
            checks.equal(node && node.value, control.text, 'its value');
        if (control.kind === 'MultiLineTextBox')
            checks.equal(node && node.value, asShown(table.taskStatement), 'its text: the task statement');
    }
    checks.check(tree.some((n) => n.role === 'RootWebArea' && n.name === table.window.caption.replace(/ +/g, ' ')),
        'the page is named by the window\'s caption');

    await page.click(`::-p-aria(${row('Command1', 0).accessibleName})`);
    await axe(page, 'after a check');
    await page.click(`::-p-aria(${row('Text2').accessibleName})`, {clickCount: 3});
    await page.keyboard.type('9e99');
    await page.keyboard.press('Enter');
    checks.check(await page.evaluate(() => document.querySelector('dialog').open), 'the dialog is open');
    await axe(page, 'with the dialog open');
    const dialogTree = await axTree(page);
    checks.check(dialogTree.some((n) => n.role === 'alertdialog' && n.name === table.window.caption.replace(/ +/g, ' ')),
        'the tree has the dialog as an alert dialog named by the window\'s caption');
    checks.check(dialogTree.some((n) => n.role === 'button' && n.name === table.okCaption), `and its button "${table.okCaption}"`);
    checks.equal(page.errors, [], 'no error on the page');
    await page.close();

    // The keyboard alone.
    page = await openPage(browser, `${url}/`);
    checks.equal(await focusedName(page), row('Text1', 0).accessibleName, 'at start the focus is in Text1(0)');
    // The table's order, less the controls that take no focus; Tab enters
    // the option group at its selected button.
    const order = table.controls.filter((c) => c.kind !== 'Label' && c.kind !== 'Frame' && !(c.kind === 'OptionButton' && c.index !== 0));
    const walked = [];
    for (let i = 1; i < order.length; ++i) {
        await page.keyboard.press('Tab');
        walked.push(await focusedName(page));
    }
    checks.equal(walked, order.slice(1).map((c) => c.accessibleName), 'Tab goes through the controls in the table\'s order');
    await page.keyboard.press('ArrowDown');
    checks.equal(await focusedName(page), row('Option1', 1).accessibleName, 'an arrow key moves to the other rule');
    checks.check(await page.evaluate((name) => document.querySelector(`[aria-label="${name}"]`).checked, row('Option1', 1).accessibleName),
        'and selects it');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    checks.equal(await focusedName(page), row('Command1', 0).accessibleName, 'Shift+Tab goes back to "Провери"');
    await page.keyboard.press('Enter');
    checks.equal(await boxText(page), expected(1, '7'), 'Enter on "Провери" checks under the rule the arrow chose');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    checks.equal(await boxText(page), '', 'Space on "Изчисти" clears');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Space');
    checks.equal(await boxText(page), expected(1, ''), 'Space on "Провери" checks');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Space');
    checks.check(await page.evaluate((name) => document.querySelector(`[aria-label="${name}"]`).checked, row('Option1', 0).accessibleName),
        'the arrow and Space choose the first rule again');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 3; ++i)
        await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    checks.equal(await focusedName(page), row('Text2').accessibleName, 'Shift+Tab reaches the number box');
    await page.keyboard.type('9e99');
    await page.keyboard.press('Enter');
    checks.check(await page.evaluate(() => document.querySelector('dialog').contains(document.activeElement)),
        'Enter with 9e99 opens the dialog, which takes the focus');
    await page.keyboard.press('Enter');
    checks.check(!(await page.evaluate(() => document.querySelector('dialog').open)), 'Return closes it');
    checks.equal(await focusedName(page), row('Text2').accessibleName, 'and the focus is back in the number box');
    checks.equal(page.errors, [], 'no error on the page');
} catch (error) {
    checks.check(false, `the test ran to its end (${error.stack})`);
} finally {
    await browser.close();
    server.close();
}
checks.finish();

// The page for a screen reader, in headless Chromium: axe-core finds no
// violation (WCAG 2.2's target size among the rules) at start, after a
// check and with the error dialog open, on a desktop, on a phone and on a
// tablet; Chromium's accessibility tree (CDP) names every
// control in Bulgarian with its role, the radios' states, the number box's
// value and the task statement; after a check a polite live region holds
// the result in the transcript's own words, its header line and its last
// value, and the overflow's dialog is an alert dialog. (The keyboard:
// page_keyboard.mjs.)
// Usage: node page_accessibility.mjs PAGE_DIR FORM_FACTS_JS

import fs from 'node:fs';
import {createRequire} from 'node:module';
import {Checks, commandLine, facts, launchChromium, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool] = commandLine('node page_accessibility.mjs PAGE_DIR FORM_FACTS_JS');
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
    // With WCAG 2.2's target size, which Lighthouse audits and axe-core
    // leaves off unless asked.
    const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations'], rules: {'target-size': {enabled: true}}}));
    const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    checks.equal(violations, [], `${label}: axe-core finds no violation`);
}

// The tree's nodes that are not ignored; each with the texts of what lies
// inside it (its static text nodes, in order).
async function axTree(page) {
    const session = await page.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const texts = (n) => n.role?.value === 'StaticText' ? [n.name?.value]
        : (n.childIds || []).flatMap((id) => (byId.has(id) ? texts(byId.get(id)) : []));
    return nodes.filter((n) => !n.ignored).map((n) => {
        const property = (name) => (n.properties || []).find((p) => p.name === name)?.value.value;
        return {role: n.role?.value, name: n.name?.value, value: n.value?.value, checked: property('checked'),
                live: property('live'), atomic: property('atomic'), texts: texts(n)};
    });
}

// What a screen reader is told of a transcript: its header line and its
// last value.
function announced(transcript) {
    const lines = transcript.split('\r\n').slice(0, -1);
    return lines.length > 2 ? [lines[0], lines[lines.length - 1]] : lines;
}
const liveRegions = (tree) => tree.filter((n) => n.live && n.live !== 'off');

const {server, url} = await serveStatic(pageDir);
const browser = await launchChromium();
await runChecks(checks, async () => {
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

    checks.equal(liveRegions(tree).map((n) => [n.role, n.live, n.texts]), [['status', 'polite', []]],
        'one polite live region, empty at start');

    // After a check under each rule, and after a long one.
    for (const [rule, input] of [[0, '7'], [1, '7'], [1, '27']]) {
        await page.click(`::-p-aria(${row('Option1', rule).accessibleName})`);
        await page.click(`::-p-aria(${row('Text2').accessibleName})`, {clickCount: 3});
        await page.keyboard.type(input);
        await page.click(`::-p-aria(${row('Command1', 0).accessibleName})`);
        const want = announced(facts(tool, 'check', String(rule), input).transcript);
        const regions = liveRegions(await axTree(page));
        checks.equal(regions.map((n) => [n.role, n.live, n.atomic, n.texts]), [['status', 'polite', true, want]],
            `after a check of ${input} under rule ${rule}, the polite live region holds ${JSON.stringify(want)}`);
    }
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

    // On a phone.
    page = await openPage(browser, `${url}/`, {viewport: {width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
    await axe(page, 'on a 360 px phone');
    await page.click(`::-p-aria(${row('Command1', 0).accessibleName})`);
    await axe(page, 'on a 360 px phone, after a check');
    checks.equal(page.errors, [], 'no error on the page');
    await page.close();

    // On a tablet, where the window is drawn larger.
    page = await openPage(browser, `${url}/`, {viewport: {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true}});
    await axe(page, 'on a 1024 px tablet');
    checks.equal(page.errors, [], 'no error on the page');

}, async () => {
    await browser.close();
    server.close();
});

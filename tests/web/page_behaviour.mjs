// The page at work, through its real controls in headless Chromium with the
// GPU and WebGL off: one table of cases, each typed, clicked and keyed as a
// user would, the transcript box then compared with the engine's transcript
// for what the number box holds (form_facts under Node). Also counts the
// page's Content-Security-Policy violations, which must be none.
// Usage: node page_behaviour.mjs PAGE_DIR FORM_FACTS_JS

import {Checks, facts, launchChromium, openPage, serveStatic} from './browser.mjs';

const [pageDir, tool] = process.argv.slice(2);
if (!pageDir || !tool) {
    console.error('usage: node page_behaviour.mjs PAGE_DIR FORM_FACTS_JS');
    process.exit(2);
}
const checks = new Checks('page behaviour');
const table = facts(tool, 'table');
const nameOf = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index).accessibleName;
const kNumberBox = `::-p-aria(${nameOf('Text2')})`;
const kCheck = `::-p-aria(${nameOf('Command1', 0)})`;
const kClear = `::-p-aria(${nameOf('Command1', 1)})`;
const kRule = (index) => `::-p-aria(${nameOf('Option1', index)})`;

// The engine ends every line with CR LF. A textarea's value gives its line
// breaks as LF whatever was put in (HTML normalizes CR LF and a lone CR to
// LF), so the page's box is compared with the engine's transcript read the
// same way, after making sure that CR LF is the only line end the engine
// wrote: nothing else is lost in the reading.
function expected(rule, input) {
    const result = facts(tool, 'check', String(rule), input);
    checks.check(!/\r(?!\n)|(?<!\r)\n/.test(result.transcript), `the engine's transcript of ${JSON.stringify(input)} ends its lines with CR LF only`);
    return {box: result.transcript.replace(/\r\n/g, '\n'), error: result.error};
}

// What a user does.
const user = {
    async type(page, text) {
        await page.click(kNumberBox, {clickCount: 3});
        await page.keyboard.press('Backspace');
        await page.keyboard.type(text);
    },
    async paste(page, text) {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await page.click(kNumberBox, {clickCount: 3});
        await page.keyboard.press('Backspace');
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyV');
        await page.keyboard.up('Control');
    },
    rule: (page, index) => page.click(kRule(index)),
    check: (page) => page.click(kCheck),
    clear: (page) => page.click(kClear),
    enter: (page) => page.focus(kNumberBox).then(() => page.keyboard.press('Enter')),
};

const state = (page) => page.evaluate(() => {
    const dialog = document.querySelector('dialog');
    return {
        box: document.querySelector('textarea').value,
        input: document.querySelector('input[type=text]').value,
        dialogOpen: !!dialog && dialog.open,
        dialogRole: dialog && dialog.getAttribute('role'),
        dialogText: dialog && dialog.innerText,
        focusInDialog: !!dialog && dialog.contains(document.activeElement),
        focused: document.activeElement && document.activeElement.getAttribute('aria-label'),
    };
});

// Each case: what the user does, the rule and number box it leaves, and
// for an overflow how the dialog is closed and where the focus returns.
const kCases = [
    {name: '7 under rule 0', rule: 0, input: '7', act: (p) => user.type(p, '7').then(() => user.rule(p, 0)).then(() => user.check(p))},
    {name: '7 under rule 1', rule: 1, input: '7', act: (p) => user.type(p, '7').then(() => user.rule(p, 1)).then(() => user.check(p))},
    {name: 'the empty input', rule: 0, input: '', act: (p) => user.type(p, '').then(() => user.check(p))},
    {name: '1', rule: 0, input: '1', act: (p) => user.type(p, '1').then(() => user.check(p))},
    {name: '-6', rule: 1, input: '-6', act: (p) => user.rule(p, 1).then(() => user.type(p, '-6')).then(() => user.check(p))},
    {name: '2.5', rule: 0, input: '2.5', act: (p) => user.type(p, '2.5').then(() => user.check(p))},
    {name: 'abc', rule: 0, input: 'abc', act: (p) => user.type(p, 'abc').then(() => user.check(p))},
    {name: '9e99, closed with Return', rule: 0, input: '9e99', close: 'Enter', focusBack: nameOf('Command1', 0),
     act: (p) => user.type(p, '9e99').then(() => user.check(p))},
    {name: '3e9 by Enter, closed with Escape', rule: 1, input: '3e9', close: 'Escape', focusBack: nameOf('Text2'),
     act: (p) => user.rule(p, 1).then(() => user.type(p, '3e9')).then(() => user.enter(p))},
    {name: 'Изчисти, then Провери', rule: 0, input: '', cleared: true,
     act: (p) => user.check(p).then(() => user.clear(p)).then(() => user.check(p))},
    {name: 'two checks in a row', rule: 1, input: '7', act: (p) => user.rule(p, 1).then(() => user.check(p)).then(() => user.check(p))},
    {name: 'a fifth typed character ignored', rule: 0, input: '1234', act: (p) => user.type(p, '12345').then(() => user.check(p))},
    {name: 'a pasted long text cut to 4', rule: 1, input: '9876', act: (p) => user.rule(p, 1).then(() => user.paste(p, '98765432')).then(() => user.check(p))},
    {name: 'Enter in the number box', rule: 1, input: '27', act: (p) => user.rule(p, 1).then(() => user.type(p, '27')).then(() => user.enter(p))},
];

const {server, url} = await serveStatic(pageDir);
const browser = await launchChromium({args: ['--disable-gpu', '--disable-webgl']});
try {
    await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    for (const c of kCases) {
        console.log(`-- ${c.name}`);
        const page = await openPage(browser, `${url}/`);
        if (c.name === kCases[0].name) {
            checks.check(await page.evaluate(() => !document.createElement('canvas').getContext('webgl')),
                'the browser has no WebGL, and the page works without it');
            const start = await state(page);
            checks.equal(start.box, table.taskStatement.replace(/\r\n/g, '\n'), 'at start the box shows the task statement');
            checks.equal(start.input, table.controls.find((r) => r.name === 'Text2').text, 'at start the number box holds the table\'s text');
        }
        await c.act(page);
        const want = expected(c.rule, c.input);
        let after = await state(page);
        checks.equal(after.input, c.input, `${c.name}: the number box holds ${JSON.stringify(c.input)}`);
        if (want.error) {
            checks.check(after.dialogOpen && after.dialogRole === 'alertdialog', `${c.name}: a modal alert dialog opens`);
            checks.check(after.dialogText && after.dialogText.includes(want.error), `${c.name}: it says ${JSON.stringify(want.error)}`);
            checks.check(after.dialogText && after.dialogText.includes(table.window.caption.replace(/ +/g, ' ').slice(0, 20)) &&
                after.dialogText.includes(table.okCaption), `${c.name}: with the window's caption and the button ${table.okCaption}`);
            checks.check(after.focusInDialog, `${c.name}: the dialog has the focus`);
            checks.equal(after.box, '', `${c.name}: the box stays empty`);
            await page.keyboard.press(c.close);
            after = await state(page);
            checks.check(!after.dialogOpen, `${c.name}: ${c.close} closes the dialog`);
            checks.equal(after.focused, c.focusBack, `${c.name}: the focus goes back`);
            await user.type(page, '7');
            await user.check(page);
            after = await state(page);
            checks.equal(after.box, expected(c.rule, '7').box, `${c.name}: the next check works`);
        } else {
            checks.check(!after.dialogOpen, `${c.name}: no dialog`);
            checks.equal(after.box, want.box, `${c.name}: the box holds the engine's transcript`);
        }
        checks.equal(await page.evaluate(() => window.policyViolations), [], `${c.name}: no Content-Security-Policy violation`);
        checks.equal(page.errors, [], `${c.name}: no error on the page`);
        await page.close();
    }
} catch (error) {
    checks.check(false, `the test ran to its end (${error.stack})`);
} finally {
    await browser.close();
    server.close();
}
checks.finish();

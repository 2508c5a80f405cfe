// The page at work, in headless Chromium, Firefox or WebKit with no GPU and no
// WebGL: every behaviour case of the window (tests/cases, printed by
// form_facts under Node) typed, pasted, clicked and keyed as a user would,
// then the number box, the transcript box and the error dialog compared with
// what the case says, and the live region with the result in the
// transcript's own words (its header line and its last value); after each
// error a check of 7 and "Изчисти" must work. Also counts
// the page's errors and Content-Security-Policy violations, which must be
// none, and the loads of the program's .wasm: one, asked for by the script
// in the page's head.
// Usage: node page_behaviour.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit

import {Checks, commandLine, facts, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind] = commandLine('node page_behaviour.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit');
const checks = new Checks(`page behaviour in ${kind}`);
const table = facts(tool, 'table');
const cases = facts(tool, 'cases').behaviour;
const nameOf = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index).accessibleName;
const kNumberBox = `::-p-aria(${nameOf('Text2')})`;
const kCheck = `::-p-aria(${nameOf('Command1', 0)})`;
const kClear = `::-p-aria(${nameOf('Command1', 1)})`;
const kRule = (index) => `::-p-aria(${nameOf('Option1', index)})`;

// The engine ends every line with CR LF. A textarea's value gives its line
// breaks as LF whatever was put in (HTML normalizes CR LF and a lone CR to
// LF), so the page's box is compared with the transcript read the same way,
// after making sure that CR LF is the only line end in it: nothing else is
// lost in the reading.
function asShown(transcript, what) {
    checks.check(!/\r(?!\n)|(?<!\r)\n/.test(transcript), `${what}: the transcript ends its lines with CR LF only`);
    return transcript.replace(/\r\n/g, '\n');
}

// What a screen reader is told: the header line and, past it, the last line.
function announced(transcript) {
    const lines = transcript.split('\r\n').filter((line, i, all) => i < all.length - 1 || line !== '');
    return lines.length > 2 ? [lines[0], lines[lines.length - 1]] : lines;
}

// What a user does, step by step.
async function withControl(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}
async function emptyNumberBox(page) {
    await page.click(kNumberBox);
    await withControl(page, 'KeyA');
    await page.keyboard.press('Backspace');
}
const user = {
    async Type(page, {text}) {
        await emptyNumberBox(page);
        await page.keyboard.type(text);
    },
    async Paste(page, {text}) {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await emptyNumberBox(page);
        await withControl(page, 'KeyV');
    },
    ChooseRule: (page, {rule}) => page.click(kRule(rule)),
    PressCheck: (page) => page.click(kCheck),
    PressClear: (page) => page.click(kClear),
    PressEnter: (page) => page.focus(kNumberBox).then(() => page.keyboard.press('Enter')),
};
// Where the focus goes back when the error dialog closes: to the control
// whose event raised the error.
const kRaisedBy = {PressCheck: nameOf('Command1', 0), PressEnter: nameOf('Text2')};

const state = (page) => page.evaluate(() => {
    const dialog = document.querySelector('dialog');
    const live = document.querySelector('[role=status]');
    return {
        box: document.querySelector('textarea').value,
        input: document.querySelector('input[type=text]').value,
        dialogOpen: !!dialog && dialog.open,
        dialogRole: dialog && dialog.getAttribute('role'),
        dialogText: dialog && dialog.innerText,
        focusInDialog: !!dialog && dialog.contains(document.activeElement),
        focused: document.activeElement && document.activeElement.getAttribute('aria-label'),
        live: live ? {polite: live.matches('[role=status]:not([aria-live]), [aria-live=polite]'),
                      lines: [...live.children].map((p) => p.textContent)} : null,
    };
});

const {server, url} = await serveStatic(pageDir);
const browser = await launchBrowser(kind, {args: ['--disable-gpu', '--disable-webgl'],
                                           prefs: {'webgl.disabled': true, 'layers.acceleration.disabled': true},
                                           settings: ['--enable-webgl=false']});
await runChecks(checks, async () => {
    if (kind === 'chromium')
        await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    let errorCases = 0;
    for (const c of cases) {
        console.log(`-- ${c.name}`);
        const page = await openPage(browser, `${url}/`);
        if (c === cases[0]) {
            checks.check(await page.evaluate(() => !document.createElement('canvas').getContext('webgl')),
                'the browser has no WebGL, and the page works without it');
            const start = await state(page);
            checks.equal(start.box, table.taskStatement.replace(/\r\n/g, '\n'), 'at start the box shows the task statement');
            checks.equal(start.input, table.controls.find((r) => r.name === 'Text2').text, 'at start the number box holds the table\'s text');
            checks.equal(start.live && start.live.lines, [], 'at start the live region is there, and empty');
            // The head's script, which the page's policy allows by its hash,
            // asked for the .wasm, and the program took that answer.
            const wasm = await page.evaluate(() => [self.inductiveProofFetch instanceof Promise,
                performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.wasm')).length]);
            checks.equal(wasm, [true, 1], 'the head asks for the program\'s .wasm, which is loaded once');
        }
        for (const step of c.steps)
            await user[step.what](page, step);
        let after = await state(page);
        checks.equal(after.input, c.number, `${c.name}: the number box holds ${JSON.stringify(c.number)}`);
        // By its name in the page: while the modal dialog is open, the
        // window is out of the accessibility tree.
        checks.check(await page.$eval(`input[aria-label="${nameOf('Option1', c.rule)}"]`, (radio) => radio.checked),
            `${c.name}: the option of rule ${c.rule} is selected`);
        const box = asShown(c.transcript, c.name);
        checks.equal(after.box, box, `${c.name}: the box holds the case's transcript`);
        if (c.error) {
            checks.check(after.dialogOpen && after.dialogRole === 'alertdialog', `${c.name}: a modal alert dialog opens`);
            checks.check(after.dialogText && after.dialogText.includes(c.error), `${c.name}: it says ${JSON.stringify(c.error)}`);
            checks.check(after.dialogText && after.dialogText.includes(table.window.caption.replace(/ +/g, ' ').slice(0, 20)) &&
                after.dialogText.includes(table.okCaption), `${c.name}: with the window's caption and the button ${table.okCaption}`);
            checks.check(after.focusInDialog, `${c.name}: the dialog has the focus`);
            checks.equal(after.live && after.live.lines, [], `${c.name}: the live region leaves the word to the dialog`);
            // Return for one error, Escape for the next.
            const close = errorCases++ % 2 === 0 ? 'Enter' : 'Escape';
            await page.keyboard.press(close);
            after = await state(page);
            checks.check(!after.dialogOpen, `${c.name}: ${close} closes the dialog`);
            checks.equal(after.focused, kRaisedBy[c.steps[c.steps.length - 1].what], `${c.name}: the focus goes back`);
            await user.Type(page, {text: '7'});
            await user.PressCheck(page);
            after = await state(page);
            const seven = facts(tool, 'check', String(c.rule), '7').transcript;
            checks.equal(after.box, asShown(seven, `${c.name}, then 7`), `${c.name}: the next check works`);
            checks.equal(after.live.lines, announced(seven), `${c.name}: and the live region has its result`);
            await user.PressClear(page);
            checks.equal((await state(page)).box, '', `${c.name}: and so does ${table.controls.find((r) => r.name === 'Command1' && r.index === 1).text}`);
        } else {
            checks.check(!after.dialogOpen, `${c.name}: no dialog`);
            checks.check(after.live && after.live.polite, `${c.name}: the live region is polite`);
            checks.equal(after.live && after.live.lines, announced(c.transcript), `${c.name}: the live region holds the result`);
        }
        checks.equal(await page.evaluate(() => window.policyViolations), [], `${c.name}: no Content-Security-Policy violation`);
        checks.equal(page.errors, [], `${c.name}: no error on the page`);
        await page.close();
    }
}, async () => {
    await browser.close();
    server.close();
});

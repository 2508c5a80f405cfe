// What the page gives a teacher to pass on, in headless Chromium, Firefox or
// WebKit, from a server and from a folder (a file: URL):
// - a link to a number: ?n=27&rule=1 opens the page with 27 checked under
//   the second rule (?n=27 under the first); a bad or missing value leaves
//   the start state, with no error; the address follows each check, and
//   loses its number after "Изчисти" and after an error;
// - the interval's results as a CSV file: its bytes (UTF-8 with a byte
//   order mark, ";" between the fields, CR LF, a header row and a row per
//   number with its steps, highest value and fall step, against the
//   engine's figures) and its name; in Chromium and Firefox the file that
//   the browser saves, the same bytes;
// - the teacher's guide, linked from the page: in Bulgarian, no error, no
//   policy violation, a way back, and its figures those of the engine.
// Usage: node page_link.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {Checks, commandLine, facts, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind] = commandLine('node page_link.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit');
const checks = new Checks(`the page's links and files in ${kind}`);
const table = facts(tool, 'table');
const nameOf = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index).accessibleName;
const kNumberBox = `::-p-aria(${nameOf('Text2')})`;
const kCheck = `::-p-aria(${nameOf('Command1', 0)})`;
const kClear = `::-p-aria(${nameOf('Command1', 1)})`;
const kRule = (index) => `::-p-aria(${nameOf('Option1', index)})`;
const asShown = (transcript) => transcript.replace(/\r\n/g, '\n');
const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
const kHeader = 'Проверявам за: ';
const valuesOf = (transcript) => transcript.split('\r\n').filter((line) => line !== '')
    .map((line) => Number(line.startsWith(kHeader) ? line.slice(kHeader.length) : line));
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-downloads-'));

// Good links, each with the number and rule it opens; bad ones, which leave
// the start state.
const goodLinks = [
    {query: '?n=27&rule=1', number: '27', rule: 1, address: '?n=27&rule=1'},
    {query: '?n=27', number: '27', rule: 0, address: '?n=27&rule=0'},
    {query: '?rule=1&n=703', number: '703', rule: 1, address: '?n=703&rule=1'},
    {query: '?n=%32%37&rule=0', number: '27', rule: 0, address: '?n=27&rule=0'},
];
const badLinks = ['', '?', '?n=', '?n=abc', '?n=0', '?n=027', '?n=-5', '?n=2.5', '?n=12345', '?n=9e99', '?n=27&rule=2',
    '?n=27&rule=x', '?n=27&rule=', '?rule=1', '#27'];

const state = (page) => page.evaluate(() => ({
    number: document.querySelector('input[type=text]').value,
    rule: [...document.querySelectorAll('fieldset input[type=radio]')].findIndex((r) => r.checked),
    box: document.querySelector('textarea').value,
    dialogOpen: document.querySelector('dialog').open,
    figures: !document.getElementById('Steps').hidden,
    search: location.search,
}));

async function typeAndCheck(page, text) {
    await page.click(kNumberBox);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
    await page.click(kCheck);
}

async function checkLinks(browser, base, where) {
    for (const link of goodLinks) {
        const page = await openPage(browser, `${base}${link.query}`);
        const seen = await state(page);
        const transcript = asShown(facts(tool, 'check', String(link.rule), link.number).transcript);
        checks.equal([seen.number, seen.rule, seen.box, seen.figures, seen.dialogOpen], [link.number, link.rule, transcript, true, false],
            `${where}: ${link.query} opens the page with ${link.number} checked under rule ${link.rule}`);
        checks.equal(seen.search, link.address, `${where}: and the address names it as ${link.address}`);
        checks.equal(page.errors, [], `${where}: ${link.query}: no error`);
        await page.close();
    }
    for (const query of badLinks) {
        const page = await openPage(browser, `${base}${query}`);
        const seen = await state(page);
        checks.equal([seen.number, seen.rule, seen.box, seen.figures, seen.dialogOpen], [table.controls.find((c) => c.name === 'Text2').text, 0, asShown(table.taskStatement), false, false],
            `${where}: "${query}" leaves the start state`);
        checks.equal(page.errors, [], `${where}: "${query}": no error`);
        await page.close();
    }
    // The address follows the checks.
    const page = await openPage(browser, `${base}?n=27&rule=1`);
    const file = await page.evaluate(() => location.pathname);
    await page.click(kRule(1));
    await typeAndCheck(page, '97');
    checks.equal((await state(page)).search, '?n=97&rule=1', `${where}: after a check of 97 the address names it`);
    await page.click(kRule(0));
    await typeAndCheck(page, '97');
    checks.equal((await state(page)).search, '?n=97&rule=0', `${where}: and its rule`);
    await page.click(kClear);
    checks.equal((await state(page)).search, '', `${where}: "Изчисти" takes the number away`);
    await typeAndCheck(page, '5');
    await typeAndCheck(page, '9e99');
    checks.check((await state(page)).dialogOpen, `${where}: 9e99 opens the error box`);
    await page.click('dialog button');
    checks.equal((await state(page)).search, '', `${where}: and an error takes the number away`);
    checks.equal(await page.evaluate(() => location.pathname), file, `${where}: the page's own address throughout`);
    checks.equal(page.errors, [], `${where}: no error`);
    checks.equal(await page.evaluate(() => window.policyViolations), [], `${where}: no policy violation`);
    await page.close();
}

// The file that the page makes, as the page hands it to the browser: the
// blob's bytes and the name of the link it is saved through.
function watchDownloads() {
    window.savedFiles = [];
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
        const address = createObjectURL(blob);
        blobs.set(address, blob);
        return address;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        const blob = blobs.get(this.href);
        if (blob) {
            window.savedFiles.push(blob.arrayBuffer().then((bytes) => {
                let text = '';
                for (const byte of new Uint8Array(bytes))
                    text += String.fromCharCode(byte);
                return {name: this.download, type: blob.type, bytes: btoa(text)};
            }));
        }
        return click.call(this);
    };
}

function checkCsv(bytes, name, rule, where) {
    const expected = facts(tool, 'interval', String(rule));
    checks.equal(name, expected.csvName, `${where}: the file's name`);
    checks.equal([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], `${where}: UTF-8 with a byte order mark`);
    const text = bytes.subarray(3).toString('utf8');
    checks.check(Buffer.from(text, 'utf8').equals(bytes.subarray(3)), `${where}: valid UTF-8`);
    const rows = text.split('\r\n');
    checks.equal(rows.pop(), '', `${where}: CR LF after every row`);
    checks.check(!rows.some((row) => row.includes('\n')), `${where}: no other line end`);
    checks.equal(rows[0], 'число;стъпки;най-голяма стойност;стъпка на падане', `${where}: the header row`);
    checks.equal(rows.length - 1, expected.size, `${where}: a row per number (${expected.size})`);
    const wrong = rows.slice(1).findIndex((row, i) => {
        const [number, steps, peak, fall] = row.split(';');
        const values = i < 3 || Number(number) === expected.highestPeak.number
            ? valuesOf(facts(tool, 'check', String(rule), number).transcript) : null;
        return Number(number) !== expected.first + i || Number(steps) !== expected.steps[i] ||
            fall !== (expected.fallSteps[i] > 0 ? String(expected.fallSteps[i]) : '') ||
            (values && Number(peak) !== Math.max(...values)) || !/^\d+$/.test(peak);
    });
    checks.check(wrong < 0, `${where}: each row the number, its steps, highest value and fall step${wrong < 0 ? '' : ` (row ${wrong + 1}: ${rows[wrong + 1]})`}`);
    const peakRow = rows.find((row) => row.startsWith(`${expected.highestPeak.number};`));
    checks.equal(peakRow && Number(peakRow.split(';')[2]), expected.highestPeak.value, `${where}: the highest value's row`);
    console.log(`${where}: the file's first lines: ${JSON.stringify(rows.slice(0, 4))}`);
}

// Where the browser saves a download, and the file once it is there.
async function allowDownloads(browser, page) {
    if (kind !== 'chromium')
        return;
    const session = await browser.target().createCDPSession();
    // Kept open: the setting goes with the session.
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
}
async function savedFile(name) {
    const file = path.join(downloads, name);
    for (let i = 0; i < 200 && !fs.existsSync(file); ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
    // Written whole: its size stays.
    let size = -1;
    while (fs.existsSync(file) && fs.statSync(file).size !== size) {
        size = fs.statSync(file).size;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

async function checkDownload(browser, base, where) {
    const page = await openPage(browser, base, {beforeGoto: (p) => p.evaluateOnNewDocument(watchDownloads)});
    await allowDownloads(browser, page);
    for (const rule of [1, 0]) {
        await page.click(kRule(rule));
        await page.click('#IntervalButton');
        await page.waitForSelector('#IntervalCsv:not([hidden])');
        const name = facts(tool, 'interval', String(rule)).csvName;
        fs.rmSync(path.join(downloads, name), {force: true});
        await page.click('#IntervalCsv');
        await page.waitForFunction(() => window.savedFiles.length > 0);
        const made = await page.evaluate(() => window.savedFiles.pop());
        const bytes = Buffer.from(made.bytes, 'base64');
        checkCsv(bytes, made.name, rule, `${where}, the CSV under rule ${rule}`);
        checks.equal(made.type, 'text/csv;charset=utf-8', `${where}: the CSV's type`);
        if (kind !== 'webkit') {
            const saved = await savedFile(name);
            checks.check(saved !== null && saved.equals(bytes), `${where}: the browser saves ${name}, the same ${bytes.length} bytes`);
        }
    }
    // With another rule chosen, the results and their file go.
    await page.click(kRule(1));
    checks.check(await page.$eval('#IntervalCsv', (button) => button.hidden), `${where}: another rule takes the file's button away`);
    checks.equal(page.errors, [], `${where}: no error`);
    await page.close();
}

async function checkGuide(browser, base, where) {
    const page = await openPage(browser, base);
    const link = await page.$eval('a.guide', (a) => [a.textContent, a.getAttribute('href')]);
    checks.equal(link, ['Ръководство за учителя', 'guide.html'], `${where}: the page links to the guide`);
    await page.goto(new URL('guide.html', base.replace(/\?.*$/, '')).href, {waitUntil: 'load'});
    const guide = await page.evaluate(() => ({lang: document.documentElement.lang, title: document.title,
        back: document.querySelector('.back a').getAttribute('href'), words: document.body.textContent.replace(/\s+/g, ' '),
        policy: document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
        page: getComputedStyle(document.documentElement).backgroundColor, text: getComputedStyle(document.querySelector('main')).backgroundColor}));
    checks.check(guide.lang === 'bg' && /45 минути/.test(guide.title), `${where}: the guide, in Bulgarian: "${guide.title}"`);
    checks.equal(guide.back, './', `${where}: and a way back to the page`);
    checks.check(guide.page === 'rgb(232, 232, 238)' && guide.text === 'rgb(255, 255, 255)' && /default-src 'none'/.test(guide.policy),
        `${where}: in the page's look, from its own style sheet, under its policy`);
    // Its figures, as the engine works them out.
    const check = (rule, n) => valuesOf(facts(tool, 'check', String(rule), String(n)).transcript);
    const seven = check(0, 7);
    const [add27, triple27] = [check(0, 27), check(1, 27)];
    const fall27 = triple27.findIndex((v) => v < 27);
    const [i0, i1] = [facts(tool, 'interval', '0'), facts(tool, 'interval', '1')];
    const figures = [
        `Програмата записва всяка стъпка: ${seven.slice(1).join(', ')}`,
        `Под 7 за пръв път на стъпка ${seven.findIndex((v) => v < 7)}: ${seven[seven.findIndex((v) => v < 7)]}`,
        `по „нечетно + 1“ това са ${add27.length - 1} стъпки, по „3*нечетно + 1“ – ${triple27.length - 1} стъпки, а пътят минава през ${grouped(Math.max(...triple27))}`,
        `индукцията има нужда от ${grouped(i0.inductionSteps)} стъпки общо, а пълните записи до 1 – от ${grouped(i0.transcriptSteps)}`,
        `за пръв път на стъпка ${fall27}, до ${triple27[fall27]}`,
        `И ${i1.size}-те числа стигат до 1`,
        `най-много стъпки: ${i1.mostSteps.number}, със ${i1.mostSteps.steps} стъпки`,
        `при ${i1.highestPeak.number}, която стига до ${grouped(i1.highestPeak.value)}`,
        `най-късно пада под себе си ${i1.longestFall.number}: на стъпка ${i1.longestFall.step}, до ${i1.longestFall.value}`,
        `${grouped(i1.inductionSteps)} стъпки общо срещу ${grouped(i1.transcriptSteps)}`,
        `записва ${i1.size} реда`,
    ].map((f) => f.replace(/\s+/g, ' '));
    checks.equal(figures.filter((f) => !guide.words.includes(f)), [], `${where}: the guide's figures are the engine's (${figures.length})`);
    checks.equal(page.errors, [], `${where}: the guide: no error`);
    checks.equal(await page.evaluate(() => window.policyViolations), [], `${where}: the guide: no policy violation`);
    await page.close();
}

const {server, url} = await serveStatic(pageDir);
const folder = pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href;
// Firefox saves a CSV without asking, in the tests' folder.
const prefs = {'browser.download.folderList': 2, 'browser.download.dir': downloads, 'browser.download.useDownloadDir': true,
    'browser.helperApps.neverAsk.saveToDisk': 'text/csv', 'browser.download.always_ask_before_handling_new_types': false};
const browser = await launchBrowser(kind, {prefs});
await runChecks(checks, async () => {
    for (const [base, where] of [[`${url}/`, 'from a server'], [folder, 'from a folder']]) {
        await checkLinks(browser, base, where);
        await checkDownload(browser, base, where);
        await checkGuide(browser, base, where);
    }
}, async () => {
    await browser.close();
    server.close();
    fs.rmSync(downloads, {recursive: true, force: true});
});

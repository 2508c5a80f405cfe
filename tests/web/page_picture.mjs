// The proof as a picture beside the page's window, in headless Chromium or
// Firefox, through what a user does, against what the engine says
// (form_facts): for each case of a table (27 under both rules, 97, 1, "abc",
// "9e99" and then 7) the figures "Стъпки" and "Най-голяма стойност", the
// chart's accessible name, and its points read back through its own ticks,
// on the linear and on the logarithmic scale: the transcript's values in
// order, the highest point the peak; an overflow clears the picture and the
// next check draws it again; "Изчисти" clears it. Then the task's interval
// under both rules: how many reach 1, the records, the mean, a point per
// number read back as its steps, pointing at a point and clicking it, and a
// record's button loading its number into the window. On phones of 320 and
// 412 px: no sideways scrolling, every text of the picture as large as the
// window's, and a tap beside a point takes the nearest within 24 px. A printout of 27 under the second rule to PDF (A4): one page, every
// line of the transcript, the figures, no button. axe-core finds nothing after a check, after the interval and on the
// phone. No script error, no policy violation.
// With PICTURE_DIR, also takes the pictures of the page after a check of 27
// (page-check.png) and after the interval (page-interval.png) there.
// Usage: node page_picture.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox [PICTURE_DIR]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {Checks, commandLine, facts, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind, pictureDir] = commandLine('node page_picture.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox [PICTURE_DIR]');
const checks = new Checks(`the page's picture in ${kind}`);
const table = facts(tool, 'table');
const nameOf = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index).accessibleName;
const ruleCaption = (rule) => table.controls.find((c) => c.name === 'Option1' && c.index === rule).text;
const kNumberBox = `::-p-aria(${nameOf('Text2')})`;
const kCheck = `::-p-aria(${nameOf('Command1', 0)})`;
const kClear = `::-p-aria(${nameOf('Command1', 1)})`;
const kRule = (index) => `::-p-aria(${nameOf('Option1', index)})`;
const kLogScale = '::-p-aria(логаритмична скала)';
const kInterval = '::-p-aria(Провери интервала [2..2002])';
const kReach = 24;
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function axe(page, label) {
    // Through the browser's automation, which the page's policy does not bind.
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
    const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    checks.equal(violations, [], `${label}: axe-core finds no violation`);
}

const cases = [
    {input: '27', rule: 1}, {input: '27', rule: 0}, {input: '97', rule: 1},
    {input: '1', rule: 0}, {input: 'abc', rule: 1}, {input: '9e99', rule: 0, then: '7'},
];

// Bulgarian digit groups: a no-break space between groups of three.
const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
const stepsWord = (n) => (n === 1 ? 'стъпка' : 'стъпки');
const kHeader = 'Проверявам за: ';
function valuesOf(transcript) {
    return transcript.split('\r\n').filter((line) => line !== '')
        .map((line) => Number(line.startsWith(kHeader) ? line.slice(kHeader.length) : line));
}

async function typeAndCheck(page, text) {
    await page.click(kNumberBox);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
    await page.click(kCheck);
}

// What the chart shows: its name, its y ticks and its points, in the units
// of its viewBox.
const chartOf = (page, id) => page.evaluate((id) => {
    const svg = document.getElementById(id);
    const ticks = [...svg.querySelectorAll('text.y')].map((t) => ({value: Number(t.textContent.replace(/\u00a0/g, '')), y: Number(t.getAttribute('y'))}));
    let points = [...svg.querySelectorAll('circle.dot')].map((c) => ({x: Number(c.getAttribute('cx')), y: Number(c.getAttribute('cy'))}));
    const dots = svg.querySelector('path.dots');
    if (dots)
        points = [...dots.getAttribute('d').matchAll(/M([-\d.]+) ([-\d.]+)h0/g)].map((m) => ({x: Number(m[1]), y: Number(m[2])}));
    const box = svg.getBoundingClientRect();
    return {name: svg.getAttribute('aria-label'), children: svg.childElementCount, ticks, points,
            rect: {left: box.left, top: box.top, width: box.width}, viewWidth: svg.viewBox.baseVal.width};
}, id);

// A point's value read back through the first and last tick; on a
// logarithmic scale through their logarithms. The markup keeps whole units
// (CSS px): the value is known to half a unit's share of the scale.
function readBack(chart, log) {
    const first = chart.ticks[0];
    const last = chart.ticks[chart.ticks.length - 1];
    const f = log ? Math.log10 : (v) => v;
    const perUnit = (f(last.value) - f(first.value)) / (first.y - last.y);
    return chart.points.map((p) => {
        const scaled = f(first.value) + (first.y - p.y) * perUnit;
        return {value: log ? 10 ** scaled : scaled, tolerance: log ? 10 ** scaled * (10 ** (0.51 * perUnit) - 1) : 0.51 * perUnit};
    });
}

function checkPoints(chart, values, log, what) {
    checks.equal(chart.points.length, values.length, `${what}: a point per value (${values.length})`);
    const read = readBack(chart, log);
    const shown = log ? values.map((v) => Math.max(v, 1)) : values;
    const wrong = read.findIndex((r, i) => Math.abs(r.value - shown[i]) > r.tolerance + 1e-9);
    checks.check(wrong < 0, `${what}: the points are the transcript's values in order${wrong < 0 ? '' : ` (point ${wrong}: ${read[wrong].value}, expected ${shown[wrong]})`}`);
    checks.check(chart.points.every((p, i) => i === 0 || p.x > chart.points[i - 1].x), `${what}: one step to the right per value`);
    // On a logarithmic scale the peak may share its height with a value
    // next to it, to the markup's whole unit.
    const highest = Math.min(...chart.points.map((p) => p.y));
    const peakAt = chart.points[values.indexOf(Math.max(...values))].y;
    checks.check(peakAt <= highest + (log ? 1 : 0), `${what}: the highest point is the peak (at ${peakAt}; the highest at ${highest})`);
}

const figures = (page) => page.evaluate(() => ({
    hidden: document.getElementById('figures').hidden,
    steps: document.getElementById('steps').textContent,
    peak: document.getElementById('peak').textContent,
    number: document.querySelector('input[type=text]').value,
    box: document.querySelector('textarea').value,
}));

async function checkFigures(page, rule, input, what) {
    const expected = facts(tool, 'check', String(rule), input);
    const values = valuesOf(expected.transcript);
    const steps = values.length - 1;
    const peak = Math.max(...values);
    const seen = await figures(page);
    checks.check(!seen.hidden, `${what}: the figures are shown`);
    checks.equal(seen.steps, `Стъпки: ${grouped(steps)}`, `${what}: the steps`);
    checks.equal(seen.peak, `Най-голяма стойност: ${grouped(peak)}`, `${what}: the peak`);
    const name = `${grouped(values[0])} по правило ${ruleCaption(rule)}: ${grouped(steps)} ${stepsWord(steps)}, най-голяма стойност ${grouped(peak)}`;
    checks.check(!!(await page.$(`::-p-aria(${name})`)), `${what}: the chart is named "${name}"`);
    checkPoints(await chartOf(page, 'sequence-chart'), values, false, `${what}, linear scale`);
    await page.click(kLogScale);
    checkPoints(await chartOf(page, 'sequence-chart'), values, true, `${what}, logarithmic scale`);
    await page.click(kLogScale);
    return expected;
}

async function checkCleared(page, what) {
    const seen = await figures(page);
    const chart = await chartOf(page, 'sequence-chart');
    checks.check(seen.hidden && chart.children === 0 && chart.name === null, `${what}: the picture is cleared`);
}

// The interval's points nearest to where the user points, within reach, as
// the page is to find them: the nearest and any within a unit of it, since
// the markup keeps the points to whole units. Their numbers' indexes.
function nearest(chart, clientX, clientY) {
    const scale = chart.viewWidth / chart.rect.width;
    const at = {x: (clientX - chart.rect.left) * scale, y: (clientY - chart.rect.top) * scale};
    const distances = chart.points.map((p) => Math.hypot(p.x - at.x, p.y - at.y));
    const least = Math.min(...distances);
    if (least > kReach * scale + 1)
        return [];
    return distances.map((d, i) => (d <= least + 1 ? i : -1)).filter((i) => i >= 0);
}
const onScreen = (chart, point) => ({x: chart.rect.left + point.x * chart.rect.width / chart.viewWidth,
                                     y: chart.rect.top + point.y * chart.rect.width / chart.viewWidth});

// The printout's text (poppler's pdftotext) and its number of pages.
async function printout(page) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-print-')), 'page.pdf');
    fs.writeFileSync(file, await page.pdf({format: 'A4'}));
    const text = execFileSync('pdftotext', [file, '-'], {encoding: 'utf8'});
    const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], {encoding: 'utf8'}))[1]);
    fs.rmSync(path.dirname(file), {recursive: true, force: true});
    return {text, pages};
}

async function checkPrintout(page, rule, input, what) {
    const expected = facts(tool, 'check', String(rule), input);
    const {text, pages} = await printout(page);
    checks.equal(pages, 1, `${what}: printed on one A4 page`);
    const words = text.split(/\s+/);
    const lines = expected.transcript.split('\r\n').filter((line) => line !== '');
    const count = (list, word) => list.filter((w) => w === word).length;
    const missing = lines.slice(1).filter((line) => count(words, line) < count(lines.slice(1), line));
    checks.equal(missing, [], `${what}: the printout holds every line of the transcript (${lines.length})`);
    checks.check(text.replace(/\s+/g, ' ').includes(lines[0]), `${what}: and its header "${lines[0]}"`);
    checks.check(text.includes('Стъпки:') && text.includes('Най-голяма стойност:'), `${what}: and the figures`);
    const buttons = ['Провери интервала', nameOf('Command1', 1)].filter((caption) => text.includes(caption));
    checks.equal(buttons, [], `${what}: and no button`);
}

async function runInterval(page, rule) {
    await page.click(kRule(rule));
    await page.click(kInterval);
    await page.waitForSelector('#interval-results:not([hidden])');
    return facts(tool, 'interval', String(rule));
}

const {server, url} = await serveStatic(pageDir);
const browser = await launchBrowser(kind);
const pages = [];
await runChecks(checks, async () => {
    const page = await openPage(browser, `${url}/`, {viewport: {width: 1000, height: 900, deviceScaleFactor: 1}});
    pages.push(page);
    await checkCleared(page, 'at start');
    for (const c of cases) {
        const what = `"${c.input}" under ${ruleCaption(c.rule)}`;
        await page.click(kRule(c.rule));
        await typeAndCheck(page, c.input);
        const expected = facts(tool, 'check', String(c.rule), c.input);
        if (expected.error) {
            checks.check(await page.$eval('dialog', (d) => d.open), `${what}: the error box is open`);
            await page.click('dialog button');
            await checkCleared(page, `${what}, after the error box`);
            await typeAndCheck(page, c.then);
            await checkFigures(page, c.rule, c.then, `"${c.then}" after "${c.input}"`);
        } else {
            await checkFigures(page, c.rule, c.input, what);
            if (c.input === '27' && c.rule === 1) {
                await checkPrintout(page, c.rule, c.input, what);
                if (pictureDir)
                    await page.screenshot({path: `${pictureDir}/page-check.png`, fullPage: true});
            }
        }
    }
    await axe(page, 'after a check');
    await page.click(kClear);
    await checkCleared(page, 'after "Изчисти"');

    for (const rule of [0, 1]) {
        const what = `the interval under ${ruleCaption(rule)}`;
        const expected = await runInterval(page, rule);
        await axe(page, `${what}: shown`);
        if (pictureDir && rule === 1) {
            await (await page.$('#interval-results')).screenshot({path: `${pictureDir}/page-interval.png`});
        }
        const seen = await page.evaluate(() => ({
            summary: document.getElementById('interval-summary').textContent,
            steps: document.getElementById('record-steps').textContent,
            peak: document.getElementById('record-peak').textContent,
            mean: document.getElementById('interval-mean').textContent,
        }));
        checks.equal(seen.summary, `${expected.reachedOne} от ${expected.size} числа стигат до 1`, `${what}: how many reach 1`);
        checks.equal(seen.steps, `${expected.mostSteps.number}: ${grouped(expected.mostSteps.steps)} ${stepsWord(expected.mostSteps.steps)}`, `${what}: the most steps`);
        checks.equal(seen.peak, `${expected.highestPeak.number}: ${grouped(expected.highestPeak.value)}`, `${what}: the highest value`);
        checks.equal(seen.mean, `Средно стъпки: ${expected.meanSteps.toFixed(2).replace('.', ',')}`, `${what}: the mean`);
        await page.$eval('#interval-chart', (svg) => svg.scrollIntoView({block: 'center'}));
        const chart = await chartOf(page, 'interval-chart');
        checks.check(chart.name && chart.name.includes(ruleCaption(rule)), `${what}: the chart is named (${chart.name})`);
        checks.equal(chart.points.length, expected.size, `${what}: a point per number`);
        const read = readBack(chart, false);
        const wrong = read.findIndex((r, i) => Math.abs(r.value - expected.steps[i]) > r.tolerance + 1e-9);
        checks.check(wrong < 0, `${what}: each point at its number's steps${wrong < 0 ? '' : ` (${expected.first + wrong})`}`);

        // Pointing at the record's point names it; a click loads it.
        const recordIndex = expected.mostSteps.number - expected.first;
        const at = onScreen(chart, chart.points[recordIndex]);
        const pointed = {x: Math.round(at.x) + 3, y: Math.round(at.y) + 2};
        const candidates = nearest(chart, pointed.x, pointed.y);
        await page.mouse.move(pointed.x, pointed.y);
        const named = await page.$eval('#interval-point', (p) => p.textContent);
        const index = candidates.find((i) => named === `Число ${expected.first + i}: ${grouped(expected.steps[i])} ${stepsWord(expected.steps[i])}`);
        checks.check(index !== undefined, `${what}: pointing names the nearest point (${named}; one of ${candidates.map((i) => expected.first + i)})`);
        const number = expected.first + (index ?? candidates[0]);
        await page.mouse.click(pointed.x, pointed.y);
        checks.equal((await figures(page)).number, String(number), `${what}: a click loads ${number} into the number box`);
        const loaded = facts(tool, 'check', String(rule), String(number));
        checks.equal((await figures(page)).box, loaded.transcript.replace(/\r\n/g, '\n'), `${what}: and checks it`);

        // The record's button does the same, for the keyboard.
        await page.focus('#record-peak');
        await page.keyboard.press('Enter');
        const peakNumber = String(expected.highestPeak.number);
        checks.equal((await figures(page)).number, peakNumber, `${what}: the highest value's button loads ${peakNumber}`);
        await checkFigures(page, rule, peakNumber, `${what}: ${peakNumber} from its record`);
    }
    checks.equal(page.errors, [], 'no script error');
    checks.equal(await page.evaluate(() => window.policyViolations), [], 'no Content-Security-Policy violation');

    // Phones of 320 and 412 px: the picture fits, and a tap beside a point
    // takes the nearest within a finger's reach.
    for (const [screenWidth, screenHeight] of [[320, 640], [412, 915]]) {
        const screen = `${screenWidth} px`;
        const phone = await openPage(browser, `${url}/`, {viewport: {width: screenWidth, height: screenHeight, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
        pages.push(phone);
        await phone.tap(kRule(1));
        await typeAndCheck(phone, '27');
        const expected = await runInterval(phone, 1);
        const width = await phone.evaluate(() => Math.max(document.documentElement.scrollWidth, document.body.scrollWidth));
        checks.check(width <= screenWidth, `${screen}: no sideways scrolling (${width} px)`);
        // Every text of the picture as large as the window's, the charts'
        // numbers as drawn on the screen; every box within the screen.
        const sizes = await phone.evaluate(() => [...document.querySelectorAll('#picture *')].filter((e) => e.childNodes.length && [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
            .map((e) => {
                const svg = e.closest('svg');
                const size = parseFloat(getComputedStyle(e).fontSize) * (svg ? svg.getBoundingClientRect().width / svg.viewBox.baseVal.width : 1);
                const box = e.getBoundingClientRect();
                return {text: e.textContent.slice(0, 20), size, inside: box.left >= -0.5 && box.right <= innerWidth + 0.5};
            }));
        const smallest = sizes.reduce((a, b) => (b.size < a.size ? b : a));
        checks.check(smallest.size >= table.window.font.pointSize * 4 / 3 - 0.01, `${screen}: every text of the picture at least the window's size (the smallest: "${smallest.text}", ${smallest.size.toFixed(1)} px)`);
        const outside = sizes.filter((s) => !s.inside).map((s) => s.text);
        checks.equal(outside, [], `${screen}: every text of the picture within the screen`);
        const chart = await chartOf(phone, 'interval-chart');
        const record = onScreen(chart, chart.points[expected.mostSteps.number - expected.first]);
        const tapped = {x: Math.round(record.x) + 10, y: Math.round(record.y) - 8};
        await phone.evaluate((y) => window.scrollTo(0, y - 300), tapped.y + (await phone.evaluate(() => scrollY)));
        const scrolled = await chartOf(phone, 'interval-chart');
        const tapAt = {x: tapped.x, y: tapped.y - (chart.rect.top - scrolled.rect.top)};
        const candidates = nearest(scrolled, tapAt.x, tapAt.y).map((i) => String(expected.first + i));
        checks.check(candidates.length > 0, `${screen}: a point within ${kReach} px of the tap`);
        const before = (await figures(phone)).number;
        await phone.touchscreen.tap(tapAt.x, tapAt.y);
        // Firefox may fire a tap's click after the tap has returned: the
        // number is awaited, for a while, before it is read.
        await phone.waitForFunction((old) => document.querySelector('input[type=text]').value !== old, {timeout: 5000}, before)
            .catch(() => {});
        const loaded = (await figures(phone)).number;
        checks.check(candidates.includes(loaded), `${screen}: the tap loads the nearest point's number (${loaded}; one of ${candidates})`);
        await axe(phone, `${screen}, after the interval`);
        checks.equal(phone.errors, [], `${screen}: no script error`);
    }
}, async () => {
    for (const page of pages)
        await page.close();
    await browser.close();
    server.close();
});

// The proof as a picture beside the page's window, in headless Chromium,
// Firefox or WebKit, through what a user does, against what the engine and
// the shared cases say (form_facts):
// - every picture case (tests/cases, form_facts picture-cases) done through
//   the page's real controls, the mouse pointing at and clicking the
//   interval's points: the number box and the rule after it, each item shown
//   or hidden with its text, each chart's series and its mark (read back in
//   the data's units through the chart's own ticks), and the chart's name
//   saying where the sequence first falls;
// - on a 1920 x 1080 screen (a projector) the picture beside the window,
//   both drawn larger alike, as large as the screen allows, the window whole
//   on the screen, and a record loaded with its transcript in view.
// In Chromium and Firefox, whose automation also taps and prints, and with
// the user's wish for reduced motion (so that a click is never made while
// the page scrolls):
// - for a table of checks (27 under both rules, 97, 1, "abc", "9e99" and
//   then 7) the figures "Стъпки" and "Най-голяма стойност", the chart's
//   accessible name, and its points read back through its own ticks, on the
//   linear and on the logarithmic scale: the transcript's values in order,
//   the highest point the peak, the start's level; an overflow clears the
//   picture and the next check draws it again; "Изчисти" clears it;
// - the task's interval under both rules, its results naming their rule: how
//   many reach 1, the records, the mean, a point per number read back as its
//   steps and a second series of its fall steps, pointing at a point and
//   clicking it, and a record's button loading its number into the window;
// - on phones of 320 and 412 px: no sideways scrolling, every text of the
//   picture as large as the window's, and a tap beside a point takes the
//   nearest within 24 px;
// - printouts to PDF (A4, read back with poppler): before any check the
//   task statement; after a check of 27 under the second rule one page with
//   every line of the transcript and the figures; after the interval a
//   second page with its results, records, induction and chart; never a
//   button, and no text cursor;
// - a record loaded below the window scrolls the window into view: at once
//   with reduced motion, smoothly without;
// - axe-core finds nothing after a check, after the interval and on the
//   phone. No script error, no policy violation.
// With PICTURE_DIR, also takes the pictures of the page after a check of 27
// and after the interval, on a desktop and on a 1920 px screen
// (page-check.png, page-interval.png, page-wide-check.png,
// page-wide-interval.png) there.
// Usage: node page_picture.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [PICTURE_DIR]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {Checks, commandLine, facts, launchBrowser, openPage, runChecks, serveStatic} from './browser.mjs';

const [pageDir, tool, kind, pictureDir] = commandLine('node page_picture.mjs PAGE_DIR FORM_FACTS_JS chromium|firefox|webkit [PICTURE_DIR]');
const checks = new Checks(`the page's picture in ${kind}`);
const table = facts(tool, 'table');
const picture = facts(tool, 'picture');
const pictureCases = facts(tool, 'picture-cases');
const nameOf = (name, index = -1) => table.controls.find((c) => c.name === name && c.index === index).accessibleName;
const ruleCaption = (rule) => table.controls.find((c) => c.name === 'Option1' && c.index === rule).text;
const kindOf = (item) => picture.items.find((i) => i.name === item).kind;
const kNumberBox = `::-p-aria(${nameOf('Text2')})`;
const kCheck = `::-p-aria(${nameOf('Command1', 0)})`;
const kClear = `::-p-aria(${nameOf('Command1', 1)})`;
const kRule = (index) => `::-p-aria(${nameOf('Option1', index)})`;
const kLogScale = '#LogScale input';
const kInterval = '#IntervalButton';
const kReach = 24;
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// What a tap and a printout need of the automation.
const full = kind !== 'webkit';

async function axe(page, label) {
    // Through the browser's automation, which the page's policy does not bind.
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
    const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    checks.equal(violations, [], `${label}: axe-core finds no violation`);
}

const checkCases = [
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
// Where a sequence first falls below its start, worked out here.
function fallOf(values) {
    const step = values.findIndex((v) => v < values[0]);
    return step > 0 ? {step, value: values[step]} : null;
}

async function typeNumber(page, text) {
    await page.click(kNumberBox);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}
async function typeAndCheck(page, text) {
    await typeNumber(page, text);
    await page.click(kCheck);
}

// What a chart shows: its name, its ticks, each series' points and the
// mark, in the units of its viewBox, and its box on the screen.
// (As JSON: Firefox's automation drops an answer of thousands of objects.)
const chartOf = async (page, item) => JSON.parse(await page.evaluate((item) => {
    const svg = document.querySelector(`#${item} svg`);
    const ticks = (axis, at) => [...svg.querySelectorAll(`text.${axis}`)]
        .map((t) => ({value: Number(t.textContent.replace(/\u00a0/g, '')), at: Number(t.getAttribute(at))}));
    const circles = (selector) => [...svg.querySelectorAll(selector)].map((c) => ({x: Number(c.getAttribute('cx')), y: Number(c.getAttribute('cy'))}));
    const dots = (path) => (path ? [...path.getAttribute('d').matchAll(/M([-\d.]+) ([-\d.]+)h0/g)].map((m) => ({x: Number(m[1]), y: Number(m[2])})) : []);
    const series = [];
    if (svg.querySelector('path.line-path:not(.second)'))
        series.push(circles('circle.dot:not(.second)'));
    else if (svg.querySelector('path.dots:not(.second)'))
        series.push(dots(svg.querySelector('path.dots:not(.second)')));
    if (svg.querySelector('path.dots.second'))
        series.push(dots(svg.querySelector('path.dots.second')));
    const level = svg.querySelector('path.level');
    const box = svg.getBoundingClientRect();
    return JSON.stringify({name: svg.getAttribute('aria-label'), children: svg.childElementCount, yTicks: ticks('y', 'y'),
            xTicks: ticks('x', 'x'), series, points: series[0] || [], mark: circles('circle.mark')[0] || null,
            level: level ? Number(/^M[-\d.]+ ([-\d.]+)H/.exec(level.getAttribute('d'))[1]) : null,
            titles: [...svg.querySelectorAll('text.title')].map((t) => t.textContent),
            rect: {left: box.left, top: box.top, width: box.width}, viewWidth: svg.viewBox.baseVal.width});
}, item));

// A place on an axis read back as a value through its first and last tick;
// on a logarithmic scale through their logarithms. The markup keeps whole
// units (CSS px): the value is known to half a unit's share of the scale.
function axisReader(ticks, log) {
    const first = ticks[0];
    const last = ticks[ticks.length - 1];
    const f = log ? Math.log10 : (v) => v;
    const perUnit = (f(last.value) - f(first.value)) / (last.at - first.at);
    return (at) => {
        const scaled = f(first.value) + (at - first.at) * perUnit;
        return {value: log ? 10 ** scaled : scaled,
                tolerance: log ? 10 ** scaled * (10 ** (0.51 * Math.abs(perUnit)) - 1) : 0.51 * Math.abs(perUnit)};
    };
}
const readBack = (chart, points, log) => points.map((p) => axisReader(chart.yTicks, log)(p.y));

// One step to the right per value; in the interval's chart, where a
// thousand numbers share a few hundred px, never to the left.
function checkPoints(chart, values, log, what, points = chart.points, apart = true) {
    checks.equal(points.length, values.length, `${what}: a point per value (${values.length})`);
    const read = readBack(chart, points, log);
    const shown = log ? values.map((v) => Math.max(v, 1)) : values;
    const wrong = read.findIndex((r, i) => Math.abs(r.value - shown[i]) > r.tolerance + 1e-9);
    checks.check(wrong < 0, `${what}: the points are the values in order${wrong < 0 ? '' : ` (point ${wrong}: ${read[wrong].value}, expected ${shown[wrong]})`}`);
    checks.check(points.every((p, i) => i === 0 || p.x > points[i - 1].x || (!apart && p.x === points[i - 1].x)),
        `${what}: ${apart ? 'one step to the right per value' : 'from left to right'}`);
}

function checkPeak(chart, values, log, what) {
    // On a logarithmic scale the peak may share its height with a value
    // next to it, to the markup's whole unit.
    const highest = Math.min(...chart.points.map((p) => p.y));
    const peakAt = chart.points[values.indexOf(Math.max(...values))].y;
    checks.check(peakAt <= highest + (log ? 1 : 0), `${what}: the highest point is the peak (at ${peakAt}; the highest at ${highest})`);
}

// The mark and the level in the data's units.
function markOf(chart, log) {
    if (!chart.mark)
        return null;
    return {x: axisReader(chart.xTicks, false)(chart.mark.x), y: axisReader(chart.yTicks, log)(chart.mark.y)};
}
const near = (read, value) => Math.abs(read.value - value) <= read.tolerance + 1e-9;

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

// The interval chart's point of index `index` on the screen, the chart
// scrolled into view first.
async function intervalPoint(page, index) {
    await page.$eval('#IntervalChart', (chart) => chart.scrollIntoView({block: 'center'}));
    const chart = await chartOf(page, 'IntervalChart');
    const at = onScreen(chart, chart.points[index]);
    return {x: Math.round(at.x), y: Math.round(at.y)};
}

const windowState = (page) => page.evaluate(() => ({
    number: document.querySelector('input[type=text]').value,
    rule: [...document.querySelectorAll('fieldset input[type=radio]')].findIndex((r) => r.checked),
    box: document.querySelector('textarea').value,
}));

// The items as the page shows them: hidden or not, and their text (the
// check box's caption; a text's paragraphs, a line each).
const itemsOf = (page, names) => page.evaluate((names) => Object.fromEntries(names.map((name) => {
    const element = document.getElementById(name);
    const text = element.matches('section') ? [...element.querySelectorAll('p')].map((p) => p.textContent).join('\n')
        : element.textContent;
    return [name, {hidden: element.hidden, text}];
})), names);

// What the user does, in the main window or in the picture.
const user = {
    Type: (page, step) => typeNumber(page, step.text),
    ChooseRule: (page, step) => page.click(kRule(step.value)),
    PressCheck: (page) => page.click(kCheck),
    PressClear: (page) => page.click(kClear),
    async RunInterval(page) {
        await page.click(kInterval);
        await page.waitForSelector('#IntervalSummary:not([hidden])');
    },
    ClickRecord: (page, step) => page.click(`#${step.item}`),
    async PointAt(page, step) {
        const at = await intervalPoint(page, step.value);
        await page.mouse.move(at.x, at.y);
    },
    async ClickPoint(page, step) {
        const at = await intervalPoint(page, step.value);
        await page.mouse.click(at.x, at.y);
    },
    async LogScale(page, step) {
        if ((await page.$eval(kLogScale, (box) => box.checked)) !== (step.value === 1))
            await page.click(kLogScale);
    },
    CloseError: (page) => page.click('dialog button'),
};

async function runCase(browser, url, c) {
    const page = await openPage(browser, `${url}/`, {viewport: {width: 1000, height: 900, deviceScaleFactor: 1}});
    try {
        for (const step of c.steps)
            await user[step.what](page, step);
        const what = `case "${c.name}"`;
        const seen = await windowState(page);
        checks.equal([seen.number, seen.rule], [c.number, c.rule], `${what}: the window's number and rule`);
        const shown = await itemsOf(page, c.items.map((i) => i.item));
        for (const expected of c.items) {
            const got = shown[expected.item];
            if (expected.text === null) {
                checks.check(got.hidden, `${what}: ${expected.item} is hidden`);
            } else {
                checks.check(!got.hidden, `${what}: ${expected.item} is shown`);
                if (kindOf(expected.item) !== 'Chart')
                    checks.equal(got.text, expected.text, `${what}: ${expected.item}'s text`);
            }
        }
        const log = await page.$eval(kLogScale, (box) => box.checked);
        for (const expected of c.charts) {
            const chart = await chartOf(page, expected.item);
            checks.equal(chart.series.map((s) => s.length), expected.seriesSizes, `${what}: ${expected.item}'s series`);
            const mark = markOf(chart, expected.item === 'SequenceChart' && log);
            if (expected.markX === null) {
                checks.equal(mark, null, `${what}: ${expected.item} has no mark`);
            } else {
                checks.check(mark && near(mark.x, expected.markX) && near(mark.y, expected.markY),
                    `${what}: ${expected.item} marks (${expected.markX}, ${expected.markY}) (${mark && `${mark.x.value}, ${mark.y.value}`})`);
                const fall = (await itemsOf(page, ['Fall'])).Fall.text;
                checks.check(chart.name.endsWith(fall), `${what}: the chart's name says it: "${chart.name}"`);
            }
        }
        checks.equal(page.errors, [], `${what}: no script error`);
    } finally {
        await page.close();
    }
}

async function checkFigures(page, rule, input, what) {
    const expected = facts(tool, 'check', String(rule), input);
    const values = valuesOf(expected.transcript);
    const steps = values.length - 1;
    const peak = Math.max(...values);
    const fall = fallOf(values);
    const seen = await itemsOf(page, ['Steps', 'Peak', 'Fall']);
    checks.check(!seen.Steps.hidden, `${what}: the figures are shown`);
    checks.equal(seen.Steps.text, `Стъпки: ${grouped(steps)}`, `${what}: the steps`);
    checks.equal(seen.Peak.text, `Най-голяма стойност: ${grouped(peak)}`, `${what}: the peak`);
    const fallText = fall ? `Под ${grouped(values[0])} за пръв път на стъпка ${grouped(fall.step)}: ${grouped(fall.value)}` : null;
    checks.equal(seen.Fall.hidden ? null : seen.Fall.text, fallText, `${what}: where it first falls below itself`);
    // The name says it too (changed on purpose: the fall added).
    const name = `${grouped(values[0])} по правило ${ruleCaption(rule)}: ${grouped(steps)} ${stepsWord(steps)}, най-голяма стойност ${grouped(peak)}${fall ? `. ${fallText}` : ''}`;
    const chart = await chartOf(page, 'SequenceChart');
    checks.equal(chart.name, name, `${what}: the chart's name`);
    checks.equal(chart.titles, ['стойност', 'стъпка'], `${what}: the axes' titles`);
    for (const log of [false, true]) {
        if (log)
            await page.click(kLogScale);
        const drawn = await chartOf(page, 'SequenceChart');
        const scale = log ? 'logarithmic scale' : 'linear scale';
        checkPoints(drawn, values, log, `${what}, ${scale}`);
        checkPeak(drawn, values, log, `${what}, ${scale}`);
        const level = axisReader(drawn.yTicks, log)(drawn.level);
        checks.check(near(level, log ? Math.max(values[0], 1) : values[0]), `${what}, ${scale}: the start's level (${level.value})`);
        const mark = markOf(drawn, log);
        checks.check(fall ? mark && near(mark.x, fall.step) && near(mark.y, fall.value) : mark === null,
            `${what}, ${scale}: the fall marked${fall ? ` at (${fall.step}, ${fall.value})` : ': none'}`);
    }
    await page.click(kLogScale);
    return expected;
}

async function checkCleared(page, what) {
    const seen = await itemsOf(page, ['Steps', 'SequenceChart']);
    const chart = await chartOf(page, 'SequenceChart');
    checks.check(seen.Steps.hidden && seen.SequenceChart.hidden && chart.children === 0 && chart.name === null,
        `${what}: the picture is cleared`);
}

// The printout's text (poppler's pdftotext) and its number of pages.
async function printout(page) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'inductive-print-')), 'page.pdf');
    fs.writeFileSync(file, await page.pdf({format: 'A4'}));
    const text = execFileSync('pdftotext', [file, '-'], {encoding: 'utf8'});
    const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], {encoding: 'utf8'}))[1]);
    fs.rmSync(path.dirname(file), {recursive: true, force: true});
    return {text, pages, flat: text.replace(/\s+/g, ' ')};
}
const kNoPrint = ['Провери интервала', nameOf('Command1', 1), 'Изтегли', 'Ръководство'];

async function checkNoCursor(page, what) {
    // With the focus in a text box, a printout draws no caret there: its
    // style for print, in Chromium as computed; elsewhere, whose automation
    // does not emulate print, as the style sheet's print rules give it.
    await page.focus(kNumberBox);
    let printed;
    if (kind === 'chromium') {
        await page.emulateMediaType('print');
        printed = await page.evaluate(() => getComputedStyle(document.activeElement).caretColor);
        await page.emulateMediaType(null);
    } else {
        printed = await page.evaluate(() => [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
            .filter((rule) => rule.media && rule.media.mediaText === 'print').flatMap((rule) => [...rule.cssRules])
            .filter((rule) => document.activeElement.matches(rule.selectorText) && rule.style.caretColor)
            .map((rule) => rule.style.caretColor).pop());
    }
    checks.check(/^(transparent|rgba\(0, 0, 0, 0\))$/.test(printed), `${what}: no text cursor on paper (${printed})`);
}

async function checkStatementPrintout(page) {
    const {flat, pages} = await printout(page);
    checks.equal(pages, 1, 'before any check: printed on one A4 page');
    const lines = table.taskStatement.split('\r\n').filter((line) => line !== '');
    const missing = lines.filter((line) => !flat.includes(line.replace(/\s+/g, ' ')));
    checks.equal(missing, [], `before any check: the printout holds the task statement (${lines.length} lines)`);
}

async function checkPrintout(page, rule, input, what) {
    const expected = facts(tool, 'check', String(rule), input);
    const {text, pages, flat} = await printout(page);
    checks.equal(pages, 1, `${what}: printed on one A4 page`);
    const words = text.split(/\s+/);
    const lines = expected.transcript.split('\r\n').filter((line) => line !== '');
    const count = (list, word) => list.filter((w) => w === word).length;
    const missing = lines.slice(1).filter((line) => count(words, line) < count(lines.slice(1), line));
    checks.equal(missing, [], `${what}: the printout holds every line of the transcript (${lines.length})`);
    checks.check(flat.includes(lines[0]), `${what}: and its header "${lines[0]}"`);
    checks.check(text.includes('Стъпки:') && text.includes('Най-голяма стойност:') && flat.includes('за пръв път на стъпка'),
        `${what}: and the figures`);
    checks.equal(kNoPrint.filter((caption) => text.includes(caption)), [], `${what}: and no button`);
    await checkNoCursor(page, what);
}

async function checkIntervalPrintout(page, rule, what) {
    const expected = facts(tool, 'interval', String(rule));
    const {pages, flat} = await printout(page);
    checks.equal(pages, 2, `${what}: printed on two A4 pages`);
    // pdftotext joins a word broken at its hyphen at a line's end.
    const unbroken = (text) => text.replace(/\s+/g, ' ').replace(/-/g, '');
    const shown = await itemsOf(page, ['IntervalSummary', 'RecordSteps', 'RecordPeak', 'RecordFall', 'IntervalMean']);
    const missing = [...Object.values(shown).map((s) => s.text), ...expected.induction, 'стъпки до падане под себе си', 'число']
        .filter((t) => !unbroken(flat).includes(unbroken(t)));
    checks.equal(missing, [], `${what}: the printout holds its results, records, induction and chart`);
    checks.equal(kNoPrint.filter((caption) => flat.includes(caption)), [], `${what}: and no button`);
}

async function runInterval(page, rule) {
    await page.click(kRule(rule));
    await page.click(kInterval);
    await page.waitForSelector('#IntervalSummary:not([hidden])');
    return facts(tool, 'interval', String(rule));
}

// The detailed checks, the interval and the printouts on a desktop.
async function checkDesktop(browser, url) {
    const page = await openPage(browser, `${url}/`, {viewport: {width: 1000, height: 900, deviceScaleFactor: 1}});
    try {
        await checkCleared(page, 'at start');
        await checkStatementPrintout(page);
        for (const c of checkCases) {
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
            const seen = await itemsOf(page, ['IntervalSummary', 'RecordSteps', 'RecordPeak', 'RecordFall', 'IntervalMean']);
            // The results name their rule (changed on purpose).
            checks.equal(seen.IntervalSummary.text, `По правилото „${ruleCaption(rule)}“: ${expected.reachedOne} от ${expected.size} числа стигат до 1`, `${what}: how many reach 1, under its rule`);
            checks.equal(seen.RecordSteps.text, `${expected.mostSteps.number}: ${grouped(expected.mostSteps.steps)} ${stepsWord(expected.mostSteps.steps)}`, `${what}: the most steps`);
            checks.equal(seen.RecordPeak.text, `${expected.highestPeak.number}: ${grouped(expected.highestPeak.value)}`, `${what}: the highest value`);
            checks.equal(seen.RecordFall.text, `${expected.longestFall.number}: на стъпка ${grouped(expected.longestFall.step)}, до ${grouped(expected.longestFall.value)}`, `${what}: the latest fall`);
            checks.equal(seen.IntervalMean.text, `Средно стъпки: ${expected.meanSteps.toFixed(2).replace('.', ',')}`, `${what}: the mean`);
            checks.equal((await itemsOf(page, ['Induction'])).Induction.text, expected.induction.join('\n'), `${what}: the induction's sentences`);
            const chart = await chartOf(page, 'IntervalChart');
            checks.check(chart.name && chart.name.includes(ruleCaption(rule)), `${what}: the chart is named (${chart.name})`);
            checks.equal(chart.titles, ['стъпки', 'число', ...picture.series], `${what}: the axes' titles and the legend`);
            checks.equal(chart.series.map((s) => s.length), [expected.size, expected.size], `${what}: a point per number in each series`);
            checkPoints(chart, expected.steps, false, `${what}: each number's steps`, chart.series[0], false);
            checkPoints(chart, expected.fallSteps, false, `${what}: each number's fall step`, chart.series[1], false);
            if (rule === 1) {
                await checkIntervalPrintout(page, rule, what);
                if (pictureDir)
                    await page.screenshot({path: `${pictureDir}/page-interval.png`, fullPage: true});
            }

            // Pointing at the record's point names it; a click loads it.
            const recordIndex = expected.mostSteps.number - expected.first;
            const pointed = await intervalPoint(page, recordIndex);
            pointed.x += 3;
            pointed.y += 2;
            const placed = await chartOf(page, 'IntervalChart');
            const candidates = nearest(placed, pointed.x, pointed.y);
            await page.mouse.move(pointed.x, pointed.y);
            const named = (await itemsOf(page, ['PointInfo'])).PointInfo.text;
            const said = (i) => `Число ${expected.first + i}: ${grouped(expected.steps[i])} ${stepsWord(expected.steps[i])}` +
                (expected.fallSteps[i] > 0 ? `, под себе си на стъпка ${grouped(expected.fallSteps[i])}` : '');
            const index = candidates.find((i) => named === said(i));
            checks.check(index !== undefined, `${what}: pointing names the nearest point (${named}; one of ${candidates.map((i) => expected.first + i)})`);
            const number = expected.first + (index ?? candidates[0]);
            await page.mouse.click(pointed.x, pointed.y);
            const loaded = facts(tool, 'check', String(rule), String(number));
            checks.equal(await windowState(page), {number: String(number), rule, box: loaded.transcript.replace(/\r\n/g, '\n')},
                `${what}: a click loads ${number} into the number box, under the results' rule, and checks it`);

            // The records' buttons do the same, for the keyboard.
            for (const [item, record] of [['RecordPeak', expected.highestPeak], ['RecordFall', expected.longestFall]]) {
                await page.focus(`#${item}`);
                await page.keyboard.press('Enter');
                checks.equal((await windowState(page)).number, String(record.number), `${what}: ${item} loads ${record.number}`);
                await checkFigures(page, rule, String(record.number), `${what}: ${record.number} from its record`);
            }
            checks.check(!(await itemsOf(page, ['IntervalSummary'])).IntervalSummary.hidden, `${what}: the results stay`);
        }
        checks.equal(page.errors, [], 'no script error');
        checks.equal(await page.evaluate(() => window.policyViolations), [], 'no Content-Security-Policy violation');
    } finally {
        await page.close();
    }
}

// Phones of 320 and 412 px: the picture fits, and a tap beside a point
// takes the nearest within a finger's reach.
async function checkPhones(browser, url) {
    for (const [screenWidth, screenHeight] of [[320, 640], [412, 915]]) {
        const screen = `${screenWidth} px`;
        const phone = await openPage(browser, `${url}/`, {viewport: {width: screenWidth, height: screenHeight, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
        try {
            await phone.tap(kRule(1));
            await typeAndCheck(phone, '27');
            const expected = await runInterval(phone, 1);
            const width = await phone.evaluate(() => Math.max(document.documentElement.scrollWidth, document.body.scrollWidth));
            checks.check(width <= screenWidth, `${screen}: no sideways scrolling (${width} px)`);
            // Every text of the picture as large as the window's, the charts'
            // numbers as drawn on the screen; every box within the screen.
            const sizes = await phone.evaluate(() => [...document.querySelectorAll('#picture *')].filter((e) => e.childNodes.length && [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
                .filter((e) => e.getClientRects().length > 0)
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
            const before = (await windowState(phone)).number;
            // The record's point, with the chart scrolled so that it lies
            // some 300 px from the screen's top, measured once the page has
            // stayed put for a while, and a tap 10 px right of it and 8 px
            // above. Scrolled by the wheel, as a user would: Firefox's
            // asynchronous scrolling may put back its own scroll position
            // after a script's scrollTo (seen on a busy machine), never
            // after its own wheel.
            const aim = async () => {
                let aimed = null;
                for (let attempt = 1; attempt <= 10; ++attempt) {
                    const chart = await chartOf(phone, 'IntervalChart');
                    const record = onScreen(chart, chart.points[expected.mostSteps.number - expected.first]);
                    await phone.mouse.move(Math.round(screenWidth / 2), Math.round(screenHeight / 2));
                    await phone.mouse.wheel({deltaY: Math.round(record.y) - 8 - 300});
                    const measure = async () => {
                        const scrolled = await chartOf(phone, 'IntervalChart');
                        const point = onScreen(scrolled, scrolled.points[expected.mostSteps.number - expected.first]);
                        return {scrolled, at: {x: Math.round(point.x) + 10, y: Math.round(point.y) - 8}};
                    };
                    const first = await measure();
                    await new Promise((resolve) => setTimeout(resolve, 200));
                    aimed = await measure();
                    if (aimed.at.y === first.at.y && aimed.at.y > 0 && aimed.at.y < screenHeight)
                        break;
                    console.log(`${screen}: aim ${attempt} at ${JSON.stringify(aimed.at)} (first ${JSON.stringify(first.at)}): ${await phone.evaluate(() => {
                        const e = document.scrollingElement;
                        const chart = document.querySelector('#IntervalChart').getBoundingClientRect();
                        return `scrollY ${scrollY} of ${e.scrollHeight} (${e.tagName}, client ${e.clientHeight}), inner ${innerWidth}x${innerHeight}, visual ${visualViewport.width}x${visualViewport.height} at ${visualViewport.offsetTop}, chart top ${chart.top}, body ${document.body.className}`;
                    })}`);
                }
                return {...aimed, candidates: nearest(aimed.scrolled, aimed.at.x, aimed.at.y).map((i) => String(expected.first + i))};
            };
            let aimed = await aim();
            checks.check(aimed.candidates.length > 0, `${screen}: a point within ${kReach} px of the tap`);
            // Firefox may fire a tap's click after the tap has returned: the
            // number is awaited, for a while, before it is read. On a busy
            // machine its automation may also hold the finger down long
            // enough for a long press, which clicks nothing, or the page may
            // have scrolled meanwhile: then the user aims and taps again, up
            // to three times in all.
            for (let tap = 1; tap <= 3; ++tap) {
                if (tap > 1)
                    aimed = await aim();
                const tapAt = aimed.at;
                await phone.touchscreen.tap(tapAt.x, tapAt.y);
                const changed = await phone.waitForFunction((old) => document.querySelector('input[type=text]').value !== old,
                    {timeout: 5000}, before).then(() => true, () => false);
                if (changed)
                    break;
                const there = await phone.evaluate((x, y) => {
                    const e = document.elementFromPoint(x, y);
                    return `${e && e.tagName}#${e && (e.id || e.parentElement.id)} chart at ${JSON.stringify(document.querySelector('#IntervalChart svg').getBoundingClientRect().toJSON())}, scrollY ${scrollY}, viewport ${innerWidth}x${innerHeight} ${visualViewport.scale}`;
                }, tapAt.x, tapAt.y);
                console.log(`${screen}: tap ${tap} at ${JSON.stringify(tapAt)} loaded nothing (${there}; measured ${JSON.stringify(aimed.scrolled.rect)})`);
            }
            const candidates = aimed.candidates;
            const loaded = (await windowState(phone)).number;
            checks.check(candidates.includes(loaded), `${screen}: the tap loads the nearest point's number (${loaded}; one of ${candidates})`);
            // The window, scrolled out of view for the tap, shows its transcript.
            const box = await phone.$eval('textarea', (t) => t.getBoundingClientRect().toJSON());
            checks.check(box.top < screenHeight && box.bottom > 0, `${screen}: the transcript is in view after the tap (${Math.round(box.top)} to ${Math.round(box.bottom)})`);
            await axe(phone, `${screen}, after the interval`);
            checks.equal(phone.errors, [], `${screen}: no script error`);
        } finally {
            await phone.close();
        }
    }
}

// The largest scale, in eighths from a desktop's 1.25 up to 3, at which the
// window and the picture stand side by side within the screen's width, and
// the window within its height, with 16 px around and between them.
function sideBySideScale(width, height) {
    const windowHeight = table.window.height + 27;
    let scale = 1.25;
    while (scale < 3 && (table.window.width + picture.window.width) * (scale + 0.125) + 48 <= width &&
           windowHeight * (scale + 0.125) + 32 <= height)
        scale += 0.125;
    return scale;
}

// A 1920 x 1080 screen, as a projector's.
async function checkProjector(browser, url) {
    const [width, height] = [1920, 1080];
    const page = await openPage(browser, `${url}/?n=27&rule=1`, {viewport: {width, height, deviceScaleFactor: 1}});
    try {
        const what = `${width} x ${height}`;
        const layout = () => page.evaluate(() => {
            const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
            return {window: box('.window'), client: box('main'), picture: box('#picture'), transcript: box('textarea'),
                    scrollWidth: Math.max(document.documentElement.scrollWidth, document.body.scrollWidth)};
        });
        const seen = await layout();
        const scale = sideBySideScale(width, height);
        checks.check(Math.abs(seen.client.width - table.window.width * scale) <= scale &&
                     Math.abs(seen.picture.width - picture.window.width * scale) <= scale,
            `${what}: the window and the picture drawn ${scale} times larger alike (${seen.client.width}, ${seen.picture.width})`);
        checks.check(seen.window.right <= seen.picture.left && Math.abs(seen.window.top - seen.picture.top) <= 1,
            `${what}: the picture stands beside the window`);
        checks.check(seen.window.left >= 0 && seen.picture.right <= width && seen.scrollWidth <= width,
            `${what}: both within the screen's width, no sideways scrolling`);
        checks.check(seen.window.top >= 0 && seen.window.bottom <= height, `${what}: the window whole on the screen`);
        if (pictureDir && kind === 'chromium')
            await page.screenshot({path: `${pictureDir}/page-wide-check.png`});
        await page.click(kInterval);
        await page.waitForSelector('#IntervalSummary:not([hidden])');
        await page.$eval('#IntervalChart', (chart) => chart.scrollIntoView({block: 'end'}));
        await page.click('#RecordFall');
        await page.waitForFunction(() => document.querySelector('input[type=text]').value === '703');
        // Once any scrolling has ended.
        await page.waitForFunction(() => new Promise((resolve) => {
            const y = scrollY;
            setTimeout(() => resolve(scrollY === y), 300);
        }), {timeout: 10000});
        const after = await layout();
        checks.check(after.transcript.top >= 0 && after.transcript.bottom <= height,
            `${what}: the record's transcript in view (${Math.round(after.transcript.top)} to ${Math.round(after.transcript.bottom)})`);
        if (pictureDir && kind === 'chromium')
            await page.screenshot({path: `${pictureDir}/page-wide-interval.png`});
        checks.equal(page.errors, [], `${what}: no script error`);
    } finally {
        await page.close();
    }
}

// A record below the window brings the window into view: at once with
// reduced motion, over some frames without.
async function checkMotion(browser, url, reduced) {
    const what = reduced ? 'with reduced motion' : 'without reduced motion';
    const page = await openPage(browser, `${url}/`, {viewport: {width: 1000, height: 600, deviceScaleFactor: 1}});
    try {
        await page.click(kInterval);
        await page.waitForSelector('#IntervalSummary:not([hidden])');
        await page.$eval('#RecordSteps', (button) => button.scrollIntoView({block: 'end'}));
        const before = await page.evaluate(() => scrollY);
        const right = await page.evaluate(() => {
            document.getElementById('RecordSteps').click();
            return scrollY;
        });
        await page.waitForFunction(() => new Promise((resolve) => {
            const y = scrollY;
            setTimeout(() => resolve(scrollY === y), 300);
        }), {timeout: 10000});
        const settled = await page.evaluate(() => ({y: scrollY, top: document.querySelector('.window').getBoundingClientRect().top}));
        checks.check(before > 0 && settled.y < before && settled.top >= -1, `${what}: the window comes into view (scrolled from ${before} to ${settled.y})`);
        checks.check(reduced ? right === settled.y : right > settled.y,
            `${what}: ${reduced ? 'at once' : 'smoothly'} (${right} right after the click)`);
    } finally {
        await page.close();
    }
}

const {server, url} = await serveStatic(pageDir);
const browsers = [];
await runChecks(checks, async () => {
    // With reduced motion, so that no click is made while the page scrolls.
    const browser = await launchBrowser(kind, {reducedMotion: true});
    browsers.push(browser);
    for (const c of pictureCases)
        await runCase(browser, url, c);
    await checkProjector(browser, url);
    if (full) {
        await checkDesktop(browser, url);
        await checkPhones(browser, url);
        await checkMotion(browser, url, true);
        const moving = await launchBrowser(kind);
        browsers.push(moving);
        await checkMotion(moving, url, false);
    }
}, async () => {
    for (const browser of browsers)
        await browser.close();
    server.close();
});

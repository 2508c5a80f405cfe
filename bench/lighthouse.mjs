// Lighthouse's scores for the page on a local server that compresses, as a
// phone and as a desktop (its own throttling), with the audits that do not
// pass; prints, asserts nothing. Lighthouse (about 110 MB) is not among the tests'
// packages: the first run installs version 12.2.3, the last for Node 20,
// from the npm registry into ${XDG_CACHE_HOME:-~/.cache}/inductive-proof/.
// It drives Chromium itself: CHROME_PATH, or Debian's /usr/bin/chromium.
// Usage: node bench/lighthouse.mjs PAGE_DIR

import {execFile, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {promisify} from 'node:util';
import {serveStatic} from '../tests/web/browser.mjs';

const pageDir = process.argv[2];
if (!pageDir) {
    console.error('usage: node bench/lighthouse.mjs PAGE_DIR');
    process.exit(2);
}
const kVersion = '12.2.3';
const cache = path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), 'inductive-proof', `lighthouse-${kVersion}`);
const cli = path.join(cache, 'node_modules', 'lighthouse', 'cli', 'index.js');
if (!fs.existsSync(cli)) {
    fs.mkdirSync(cache, {recursive: true});
    execFileSync('npm', ['install', '--prefix', cache, '--no-audit', '--no-fund', '--loglevel=error', '-E', `lighthouse@${kVersion}`],
        {stdio: 'inherit'});
}
const flags = ['--headless=new', '--no-first-run'];
// Chromium refuses to run as root inside its sandbox.
if (process.getuid && process.getuid() === 0)
    flags.push('--no-sandbox');

// Served as a web host serves it, its text compressed (gzip): Lighthouse
// would otherwise time the page on a link carrying twice its bytes, and
// fault the server ("Enable text compression").
const {server, url} = await serveStatic(pageDir, {}, {gzip: true});
try {
    for (const [form, extra] of [['mobile', []], ['desktop', ['--preset=desktop']]]) {
        // Run beside this process, which serves the page meanwhile.
        const {stdout} = await promisify(execFile)(process.execPath, [cli, `${url}/`, '--output=json', '--quiet',
            `--chrome-flags=${flags.join(' ')}`, ...extra],
            {env: {...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium'}, maxBuffer: 64 << 20});
        const report = JSON.parse(stdout);
        const scores = Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
        console.log(`${form}: ${scores.join(', ')}`);
        const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift',
                         'speed-index'].map((id) => `${report.audits[id].title} ${report.audits[id].displayValue}`);
        console.log(`  ${metrics.join(', ')}`);
        const failing = Object.values(report.audits).filter((a) => a.score !== null && a.score < 1 &&
            ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode));
        for (const audit of failing)
            console.log(`  does not pass: ${audit.id} (${audit.score}): ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
    }
} finally {
    server.close();
}

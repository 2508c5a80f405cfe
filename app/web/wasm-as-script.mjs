// Writes the program's .wasm as a script that holds its bytes in base64, for
// a page opened from a folder, where the .wasm itself cannot be fetched.
// Usage: node wasm-as-script.mjs PROGRAM.wasm OUT.js

import fs from 'node:fs';

const [wasm, out] = process.argv.slice(2);
if (!wasm || !out) {
    console.error('usage: node wasm-as-script.mjs PROGRAM.wasm OUT.js');
    process.exit(2);
}
fs.writeFileSync(out, `self.inductiveProofWasm = '${fs.readFileSync(wasm).toString('base64')}';\n`);

// The script in the head of index.html, before its style sheet and script:
// the program's .wasm is asked for alongside them, not once
// inductive-proof.js has arrived and run (on a slow network, a round trip
// and more sooner); page-pre.js gives the program this answer. Only over
// http(s): opened from a folder, the page takes the program from
// inductive-proof-wasm.js. A <link rel=preload> would not do: Safari's
// engine fetches the file again for the program, and from a folder the
// browsers refuse it as a cross-origin request, with an error.
// The page's Content-Security-Policy allows this script by its hash;
// comments like these are stripped before the hash is taken.
if (/^https?:$/.test(location.protocol))
    self.inductiveProofFetch = fetch('inductive-proof.wasm', {credentials: 'same-origin'});

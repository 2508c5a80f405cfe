// Where the program's bytes come from. Over http(s) the script in the
// page's head (early-fetch.js) has already asked for the .wasm; the program
// takes that answer rather than ask again once this script has run.
// Opened from a folder (a file: URL), a browser may not fetch the .wasm;
// the bytes then come from inductive-proof-wasm.js, which holds them as
// text and is loaded only in that case.
const instantiateProgram = (bytes, imports, receiveInstance) =>
    WebAssembly.instantiate(bytes, imports).then((result) => receiveInstance(result.instance));
if (self.inductiveProofFetch) {
    Module['instantiateWasm'] = (imports, receiveInstance) => {
        self.inductiveProofFetch
            .then((response) => {
                if (!response.ok)
                    throw new Error(`inductive-proof.wasm: ${response.status} ${response.statusText}`);
                return response.arrayBuffer();
            })
            .then((bytes) => instantiateProgram(bytes, imports, receiveInstance));
        return {};
    };
} else if (location.protocol === 'file:') {
    Module['instantiateWasm'] = (imports, receiveInstance) => {
        const script = document.createElement('script');
        script.src = 'inductive-proof-wasm.js';
        script.onload = () => {
            const text = atob(self.inductiveProofWasm);
            const bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i)
                bytes[i] = text.charCodeAt(i);
            instantiateProgram(bytes, imports, receiveInstance);
        };
        document.head.appendChild(script);
        return {};
    };
}

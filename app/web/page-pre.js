// Opened from a folder (a file: URL), a browser may not fetch the .wasm;
// the program's bytes then come from inductive-proof-wasm.js, which holds
// them as text and is loaded only in that case.
if (location.protocol === 'file:') {
    Module['instantiateWasm'] = (imports, receiveInstance) => {
        const script = document.createElement('script');
        script.src = 'inductive-proof-wasm.js';
        script.onload = () => {
            const text = atob(self.inductiveProofWasm);
            const bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i)
                bytes[i] = text.charCodeAt(i);
            WebAssembly.instantiate(bytes, imports).then((result) => receiveInstance(result.instance));
        };
        document.head.appendChild(script);
        return {};
    };
}

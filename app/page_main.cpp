// Starts the page: takes over the window that the page shows from its own
// markup and, when the page is served over http(s), makes it an app whose
// files the browser keeps, so that it opens without a network.

#include "page_form.h"

#include <emscripten/val.h>

#include <string>

int main()
{
    // Lives as long as the page: the runtime is kept after main returns.
    static ui::PageForm form;

    // A page opened from a folder (a file: URL) is neither: a browser could
    // fetch neither its manifest nor a service worker for it.
    using emscripten::val;
    const std::string protocol = val::global("location")["protocol"].as<std::string>();
    if (protocol != "http:" && protocol != "https:")
        return 0;
    const val document = val::global("document");
    val manifest = document.call<val>("createElement", val("link"));
    manifest.set("rel", "manifest");
    manifest.set("href", INDUCTIVE_MANIFEST);
    document["head"].call<void>("appendChild", manifest);
    // Only a secure origin (https, localhost) has a service worker.
    const val serviceWorker = val::global("navigator")["serviceWorker"];
    if (!serviceWorker.isUndefined())
        serviceWorker.call<val>("register", val(INDUCTIVE_SERVICE_WORKER));
    return 0;
}

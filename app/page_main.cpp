// Starts the page: takes over the window that the page shows from its own
// markup, and has the browser keep the page's files so that it opens without
// a network.

#include "page_form.h"

#include <emscripten/val.h>

#include <string>

int main()
{
    // Lives as long as the page: the runtime is kept after main returns.
    static ui::PageForm form;

    // Only a page served over http(s) can have one, and only from a secure
    // origin (https, localhost); a page opened from a folder needs none.
    const std::string protocol = emscripten::val::global("location")["protocol"].as<std::string>();
    const emscripten::val serviceWorker = emscripten::val::global("navigator")["serviceWorker"];
    if ((protocol == "http:" || protocol == "https:") && !serviceWorker.isUndefined())
        serviceWorker.call<emscripten::val>("register", emscripten::val(INDUCTIVE_SERVICE_WORKER));
    return 0;
}

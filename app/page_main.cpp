// Starts the page: builds the window's controls from the layout table, and
// has the browser keep the page's files so that it opens without a network.

#include "page_form.h"

#include <emscripten/val.h>

int main()
{
    // Lives as long as the page: the runtime is kept after main returns.
    static ui::PageForm form;

    const emscripten::val serviceWorker = emscripten::val::global("navigator")["serviceWorker"];
    // Only secure origins (https, localhost) have one.
    if (!serviceWorker.isUndefined())
        serviceWorker.call<emscripten::val>("register", emscripten::val(INDUCTIVE_SERVICE_WORKER));
    return 0;
}

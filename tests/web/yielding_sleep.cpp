// In the browser a test that waits must let the page run, or its windows
// are never exposed: Qt Test waits by sleeping, and here a sleep yields to
// the browser (through asyncify) instead of spinning as emscripten's does.

#include <emscripten.h>

#include <time.h>

extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining)
{
    emscripten_sleep(static_cast<unsigned>(request->tv_sec * 1000 + request->tv_nsec / 1000000));
    if (remaining) {
        remaining->tv_sec = 0;
        remaining->tv_nsec = 0;
    }
    return 0;
}

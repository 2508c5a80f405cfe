// A soak, not a timed test: 1,000 checks through the main window's real
// button with the picture window open, its interval's results shown and
// both windows painted after each; the process's GDI and USER objects and
// its memory, printed after a warm-up and every 200 checks, stay flat.
//
// GetGuiResources counts the objects on Windows; Wine's is a stub, and
// there they are counted here: each GDI object that GetObjectType knows
// (the stock objects too), and each window and menu of the process, found
// by their handles' 16-bit indices, which Wine takes for any generation of
// the handle.

#include "picture_test.h"

#include <psapi.h>

#include <cstdio>
#include <string>

namespace windows_test {

namespace {

struct Resources {
    DWORD gdi = 0;
    DWORD user = 0;
    // The memory committed to the process alone (Wine reports it as the
    // page file's share).
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
};

DWORD CountGdiObjects()
{
    DWORD count = 0;
    for (ULONG_PTR handle = 0; handle < 0x10000; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

DWORD CountUserObjects()
{
    const DWORD self = GetCurrentProcessId();
    DWORD count = 0;
    for (ULONG_PTR handle = 0x20; handle < 0xFFF0; handle += 2) {
        const auto window = reinterpret_cast<HWND>(handle);
        DWORD owner = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &owner) && owner == self)
            ++count;
        else if (IsMenu(reinterpret_cast<HMENU>(handle)))
            ++count;
    }
    return count;
}

bool guiResourcesCounted = false;

Resources Measure()
{
    Resources resources;
    const HANDLE process = GetCurrentProcess();
    SetLastError(0);
    resources.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    resources.user = GetGuiResources(process, GR_USEROBJECTS);
    guiResourcesCounted = resources.gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED;
    if (guiResourcesCounted) {
        resources.gdi = CountGdiObjects();
        resources.user = CountUserObjects();
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        resources.privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
        resources.workingSet = memory.WorkingSetSize;
    }
    return resources;
}

void Print(const char* when, const Resources& r)
{
    std::printf("  %-26s GDI %5lu  USER %5lu  private %8.2f MiB  working set %8.2f MiB\n", when,
                static_cast<unsigned long>(r.gdi), static_cast<unsigned long>(r.user), r.privateBytes / 1048576.0,
                r.workingSet / 1048576.0);
    std::fflush(stdout);
}

class PictureSoak : public PictureTest {
protected:
    // Every message that is waiting, the paints too, and no more: what a
    // check leaves to do.
    void Settle()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!form->TranslateKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    // A check as the button takes it: a number in the box, "Провери"
    // clicked, both windows painted.
    void CheckOnce(int i)
    {
        const std::wstring number = std::to_wstring(2 + (i * 97) % 2001);
        SetWindowTextW(Control(kNumberBox), number.c_str());
        SendMessageW(Control(kCheck), BM_CLICK, 0, 0);
        Settle();
        UpdateWindow(form->window());
        UpdateWindow(picture->window());
        Settle();
    }
};

TEST_F(PictureSoak, AThousandChecksLeaveTheObjectsAndTheMemoryFlat)
{
    constexpr int kWarmUp = 100;
    constexpr int kChecks = 1000;
    constexpr int kEvery = 200;
    Perform({window_cases::PictureDo::ChooseRule, "", 1});
    Perform({window_cases::PictureDo::RunInterval});
    ASSERT_TRUE(IsShown(ui::PictureItem::IntervalChart));
    std::printf("1,000 checks with the picture window open, its interval's results shown\n");
    Print("at start", Measure());
    for (int i = 0; i < kWarmUp; ++i)
        CheckOnce(i);
    const Resources before = Measure();
    Print("after 100 checks to warm up", before);
    Resources after = before;
    for (int i = 1; i <= kChecks; ++i) {
        CheckOnce(kWarmUp + i);
        if (i % kEvery == 0) {
            after = Measure();
            Print(("after " + std::to_string(i) + " more").c_str(), after);
        }
    }
    std::printf("  (objects counted %s)\n",
                guiResourcesCounted ? "here: Wine's GetGuiResources is a stub" : "by GetGuiResources");
    EXPECT_TRUE(IsShown(ui::PictureItem::Steps));
    EXPECT_TRUE(IsShown(ui::PictureItem::IntervalChart));
    // A handle or a window lost a check would be a thousand; a few come and
    // go with Windows' own caches.
    EXPECT_LE(after.gdi, before.gdi + 4);
    EXPECT_LE(after.user, before.user + 2);
    EXPECT_GE(after.user + 2, before.user);
    // A kilobyte lost a check would be a megabyte.
    EXPECT_LT(static_cast<double>(after.privateBytes), before.privateBytes + 512.0 * 1024);
}

}  // namespace

}  // namespace windows_test

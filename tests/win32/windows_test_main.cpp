// The main function of the Windows window's tests: the process set up as the
// program sets it up, and a COM apartment, as a screen reader has, for the
// tests that play one; after GoogleTest's own options, the DPI that the test
// is run at (--dpi=N), which the layout is checked against, and the program
// that an accessibility client walks (--program=PATH).

#include "form_test.h"
#include "program_setup.h"
#include "wide_text.h"

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace windows_test {

namespace {

int expectedDpi = 0;
std::wstring program;

void ReadArguments(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dpi=", 6) == 0)
            expectedDpi = std::atoi(argv[i] + 6);
        else if (std::strncmp(argv[i], "--program=", 10) == 0)
            program = ui::Widen(argv[i] + 10);
    }
}

}  // namespace

int ExpectedDpi()
{
    return expectedDpi;
}

std::wstring ProgramUnderTest()
{
    // A path of the build machine's, under Wine: its drive Z: is the root.
    std::wstring path = program;
    if (!path.empty() && path.front() == L'/') {
        std::replace(path.begin(), path.end(), L'/', L'\\');
        path = L"Z:" + path;
    }
    return path;
}

int Main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    ReadArguments(argc, argv);
    const ui::ProgramSetup setup;
    const bool apartment = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const int status = RUN_ALL_TESTS();
    if (apartment)
        CoUninitialize();
    return status;
}

}  // namespace windows_test

int main(int argc, char* argv[])
{
    return windows_test::Main(argc, argv);
}

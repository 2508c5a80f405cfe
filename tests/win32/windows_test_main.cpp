// The main function of the Windows window's tests: the process set up as the
// program sets it up, and the DPI that the test is run at (--dpi=N, after
// GoogleTest's own options), which the layout is checked against.

#include "form_test.h"
#include "program_setup.h"

#include <cstdlib>
#include <cstring>

namespace windows_test {

namespace {

int expectedDpi = 0;

void ReadArguments(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dpi=", 6) == 0)
            expectedDpi = std::atoi(argv[i] + 6);
    }
}

}  // namespace

int ExpectedDpi()
{
    return expectedDpi;
}

int Main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    ReadArguments(argc, argv);
    const ui::ProgramSetup setup;
    return RUN_ALL_TESTS();
}

}  // namespace windows_test

int main(int argc, char* argv[])
{
    return windows_test::Main(argc, argv);
}

#pragma once

// The main function of a window test. It prepares the application as the
// program does, and leaves out what QTEST_MAIN adds: that fixes fonts at
// 96 DPI, which would hide what the screen's DPI does to the window.

#include "high_dpi.h"

#include <QApplication>
#include <QtTest>

#define INDUCTIVE_WINDOW_TEST_MAIN(TestObject)  \
    int main(int argc, char* argv[])            \
    {                                           \
        ui::SetUpHighDpiScaling();              \
        QApplication application(argc, argv);   \
        TestObject test;                        \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }

// A bare Qt window of the program's size, 467 x 278 pixels, for
// bench/startup_time.py to time the program's start against: what Qt alone
// takes to bring up an empty top-level window.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(467, 278);
    window.showNormal();
    return QApplication::exec();
}

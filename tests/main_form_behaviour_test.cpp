/*
 * Builds the window without showing it and checks that its width is 467.
 */
#include "main_form.h"
#include <QtTest>
class MainFormBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void smoke() { ui::MainForm f; QCOMPARE(f.width(), 467); }
};
QTEST_MAIN(MainFormBehaviourTest)
#include "main_form_behaviour_test.moc"

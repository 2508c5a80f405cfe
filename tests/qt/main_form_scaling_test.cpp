// The window on a screen of the DPI under test (QT_FONT_DPI, set before the
// application starts): it keeps the physical size of its layout, and every
// caption fits whole inside its control, in the control's own font.

#include "caption_room.h"
#include "main_form.h"
#include "window_test_main.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWindow>

#include <memory>

namespace {

// The client area at 96 DPI, in pixels; the layout's twips at 15 a pixel.
const QSize kClientAt96(467, 278);

int DpiUnderTest()
{
    return qEnvironmentVariableIntValue("QT_FONT_DPI");
}

}  // namespace

class MainFormScalingTest : public QObject {
    Q_OBJECT

private slots:
    // One window for every check: they only measure it, and a window takes
    // a while to come up under Wine.
    void initTestCase()
    {
        QVERIFY2(DpiUnderTest() > 0, "QT_FONT_DPI must give the DPI under test");
        qInfo("DPI under test: %d", DpiUnderTest());
        form = std::make_unique<ui::MainForm>();
        // As the program shows it.
        form->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanupTestCase() { form.reset(); }

    // 467 x 278 pixels at 96 DPI, in proportion at any other.
    void windowKeepsItsPhysicalSize()
    {
        const qreal ratio = form->windowHandle()->devicePixelRatio();
        const QSizeF pixels = QSizeF(form->size()) * ratio;
        const QSizeF expected = QSizeF(kClientAt96) * DpiUnderTest() / 96.0;
        qInfo("window: %gx%g device pixels (%dx%d at a ratio of %g)", pixels.width(), pixels.height(), form->width(),
              form->height(), ratio);
        QVERIFY2(qAbs(pixels.width() - expected.width()) <= 2 && qAbs(pixels.height() - expected.height()) <= 2,
                 qUtf8Printable(QStringLiteral("%1x%2 device pixels, expected %3x%4")
                                    .arg(pixels.width())
                                    .arg(pixels.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
    }

    void captionFitsItsControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("input");  // typed into the control first
        for (const char* name : {"Label1_0", "Frame1", "Option1_0", "Option1_1", "Command1_0", "Command1_1", "Text2"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        // The widest entry the number box admits: four digits.
        QTest::newRow("Text2 full") << QStringLiteral("Text2") << QStringLiteral("2002");
    }
    void captionFitsItsControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, input);
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        const QString before = form->Text2->text();
        const auto restore = qScopeGuard([&] { form->Text2->setText(before); });
        if (!input.isEmpty()) {
            form->Text2->clear();
            QTest::keyClicks(control, input);
            QCOMPARE(form->Text2->text(), input);
        }

        const window_tests::CaptionRoom caption = window_tests::CaptionRoomOf(control);
        QVERIFY2(!caption.text.isEmpty(), qPrintable(name));
        const QFontMetrics metrics(control->font(), control);
        const QSize needed(metrics.horizontalAdvance(caption.text), metrics.height());
        QVERIFY2(needed.width() <= caption.room.width() && needed.height() <= caption.room.height(),
                 qUtf8Printable(QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                    .arg(caption.text)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(caption.room.width())
                                    .arg(caption.room.height())));
    }

private:
    std::unique_ptr<ui::MainForm> form;
};

INDUCTIVE_WINDOW_TEST_MAIN(MainFormScalingTest)
#include "main_form_scaling_test.moc"

// The zoom for a projector: Ctrl with "+", "-", "0" and the wheel lay the
// window out as at a higher DPI, every box alike, from 100 % to 300 %,
// wherever the focus is, and leave the window otherwise as it is.

#include "caption_room.h"
#include "main_form.h"
#include "program_zoom.h"
#include "sequence_check.h"
#include "window_cases.h"
#include "window_test_main.h"
#include "zoom.h"
#include "zoomed_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTextCursor>
#include <QWheelEvent>
#include <QtTest>

#include <iterator>
#include <memory>
#include <vector>

namespace {

using window_cases::kPlacements;

QString QtName(const window_cases::ControlName& control)
{
    return QString::fromStdString(window_cases::ObjectName(control));
}

// The DPI that a zoom of `percent` lays the window out at, in Qt's
// device-independent pixels, which are 96 to the inch.
int DpiAt(int percent)
{
    return 96 * percent / 100;
}

int Pixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// A font's size in points as pixels at `dpi`.
int FontPixels(double points, int dpi)
{
    return qRound(points * dpi / 72.0);
}

// The lengths that the style gives, not the table: they grow with the zoom
// as at a higher DPI, each to within a pixel of its rounding.
struct StyleLengths {
    int scrollBarWidth;    // the transcript box's
    int transcriptBorder;  // its frame, to its text's area
    int transcriptMargin;  // from that area to the first character
    int indicatorWidth;    // an option button's circle
    int numberBoxBorder;   // the number box's frame, to its text's area
    int buttonBorder;      // "Провери"'s border, to its caption's room
};

StyleLengths StyleLengthsOf(const ui::MainForm& form)
{
    QPlainTextEdit* transcript = form.Text1[0];
    QTextCursor start(transcript->document());
    const QRadioButton* option = form.Option1[0];
    const auto optionStyle = window_tests::StyleOptionOf<QRadioButton, QStyleOptionButton>(option);
    const auto lineStyle = window_tests::StyleOptionOf<QLineEdit, QStyleOptionFrame>(form.Text2);
    const auto buttonStyle = window_tests::StyleOptionOf<QPushButton, QStyleOptionButton>(form.Command1[0]);
    return {
        transcript->verticalScrollBar()->width(),
        transcript->viewport()->geometry().left(),
        transcript->cursorRect(start).left(),
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &optionStyle, option).width(),
        form.Text2->style()->subElementRect(QStyle::SE_LineEditContents, &lineStyle, form.Text2).left(),
        form.Command1[0]->style()->subElementRect(QStyle::SE_PushButtonContents, &buttonStyle, form.Command1[0]).left(),
    };
}

struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const KeyPress kZoomIn{"Ctrl++", Qt::Key_Plus, Qt::ControlModifier};
const KeyPress kZoomOut{"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier};
const KeyPress kZoomReset{"Ctrl+0", Qt::Key_0, Qt::ControlModifier};

}  // namespace

class MainFormZoomTest : public QObject {
    Q_OBJECT

private slots:
    // The offscreen platform says at every new fixed size that it passes no
    // size hints to a window manager, which it does not have.
    void initTestCase() { qtMessages = qInstallMessageHandler(DropSizeHintNotice); }
    void cleanupTestCase() { qInstallMessageHandler(qtMessages); }

    void init()
    {
        zoom = std::make_unique<ui::ProgramZoom>();
        form = std::make_unique<ui::MainForm>(zoom.get());
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup()
    {
        form.reset();
        zoom.reset();
    }

    // Up every step with Ctrl++ and down again with Ctrl+-: at each, the
    // window and every control at the table's places, the fonts' pixels and
    // the style's lengths at that scale, every caption whole; nothing
    // further at either end.
    void everyStepScalesEveryBox()
    {
        const StyleLengths at100 = StyleLengthsOf(*form);
        std::vector<int> steps(ui::kZoomSteps.begin(), ui::kZoomSteps.end());
        // Ctrl++ once more at 300 %, then down to 100 % and Ctrl+- once more.
        std::vector<int> expected = steps;
        expected.push_back(steps.back());
        expected.insert(expected.end(), steps.rbegin() + 1, steps.rend());
        expected.push_back(steps.front());
        checkLaidOutAt(100, at100);
        for (std::size_t i = 1; i < expected.size(); ++i) {
            const bool up = i <= steps.size();
            press(up ? kZoomIn : kZoomOut);
            QCOMPARE(zoom->zoom().percent(), expected[i]);
            checkLaidOutAt(expected[i], at100);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Back at 100 %, by Ctrl+- or Ctrl+0, the window is as the table gives
    // it: the same fonts, to the point, and the application's own style.
    void ctrlZeroGoesBackToTheTable()
    {
        const StyleLengths at100 = StyleLengthsOf(*form);
        QSignalSpy changes(zoom.get(), &ui::ProgramZoom::changed);
        press(kZoomReset);
        QCOMPARE(changes.count(), 0);
        for (int i = 0; i < 6; ++i)
            press(kZoomIn);
        QCOMPARE(zoom->zoom().percent(), 250);
        press(kZoomReset);
        QCOMPARE(zoom->zoom().percent(), 100);
        QCOMPARE(changes.count(), 7);
        checkLaidOutAt(100, at100);
        const StyleLengths back = StyleLengthsOf(*form);
        QCOMPARE(back.scrollBarWidth, at100.scrollBarWidth);
        QCOMPARE(back.transcriptBorder, at100.transcriptBorder);
        QCOMPARE(back.transcriptMargin, at100.transcriptMargin);
        QCOMPARE(back.indicatorWidth, at100.indicatorWidth);
        QCOMPARE(back.numberBoxBorder, at100.numberBoxBorder);
        QCOMPARE(back.buttonBorder, at100.buttonBorder);
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // A style sheet's widget has a style of the sheet's own.
            if (widget->styleSheet().isEmpty())
                QCOMPARE(widget->style(), QApplication::style());
            QVERIFY(!qobject_cast<const ui::ZoomedStyle*>(widget->style()));
        }
        QCOMPARE(form->font().pointSizeF(), 12.0);
        QCOMPARE(form->Text2->font().pointSizeF(), 14.25);
    }

    // Every key of the zoom, with the focus in each control that takes it:
    // the key goes to the window as the keyboard's would, and the control
    // keeps the focus and its text.
    void keysWorkWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("percent");  // from 150 %
        const KeyPress keys[] = {
            kZoomIn,
            {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier},
            {"Ctrl+Shift++", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier},
            {"Ctrl+keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
            kZoomOut,
            {"Ctrl+keypad -", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier},
            kZoomReset,
            {"Ctrl+keypad 0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier},
        };
        const int percents[] = {175, 175, 175, 175, 125, 125, 100, 100};
        const char* focusable[] = {"Text1_0", "Text2", "Command1_0", "Command1_1", "Option1_0"};
        for (const char* focus : focusable) {
            for (std::size_t i = 0; i < std::size(keys); ++i)
                QTest::addRow("%s in %s", keys[i].name, focus)
                    << QString::fromLatin1(focus) << int(keys[i].key) << int(keys[i].modifiers) << percents[i];
        }
    }
    void keysWorkWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, percent);
        zoom->apply(ui::ZoomRequest::In);
        zoom->apply(ui::ZoomRequest::In);
        QCOMPARE(zoom->zoom().percent(), 150);
        QWidget* control = form->findChild<QWidget*>(focus);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        const QString number = form->Text2->text();
        const std::string transcript = form->transcriptText();

        QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(zoom->zoom().percent(), percent);
        QCOMPARE(form->size(), QSize(Pixels(7005, DpiAt(percent)), Pixels(4170, DpiAt(percent))));
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(form->Text2->text(), number);
        QCOMPARE(form->transcriptText(), transcript);
    }

    // The same keys without Ctrl are typed, and Ctrl with any other key is
    // no zoom.
    void otherKeysAreNoZoom()
    {
        form->Text2->setFocus();
        form->Text2->selectAll();
        for (const char key : {'+', '-', '0', '='})
            QTest::keyClick(form->windowHandle(), key);
        QCOMPARE(form->Text2->text(), QStringLiteral("+-0="));
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_9, Qt::Key_A, Qt::Key_Underscore})
            QTest::keyClick(form->windowHandle(), key, Qt::ControlModifier);
        QTest::keyClick(form->windowHandle(), Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(zoom->zoom().percent(), 100);
        QCOMPARE(form->size(), QSize(467, 278));
    }

    // Ctrl with the wheel over any control, the read-only transcript box
    // among them (which would zoom its own font): away from the user zooms
    // in, towards zooms out, a notch a step, a touchpad's small turns
    // summed. Without Ctrl the wheel scrolls the transcript.
    void ctrlWithTheWheel()
    {
        const auto turn = [](QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(target->width() / 2.0, target->height() / 2.0);
            QWheelEvent wheel(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            // As the mouse's, which Qt passes on from a widget that leaves
            // it to the widget's parents: from the window system, not sent
            // (sendEvent would mark it sent again), as QTest's mouse does.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::instance()->notify(target, &wheel);
        };
        QWidget* viewport = form->Text1[0]->viewport();
        turn(viewport, 120, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 125);
        QCOMPARE(form->Text1[0]->font().pointSizeF(), 15.0);
        QCOMPARE(QFontInfo(form->Text1[0]->font()).pixelSize(), FontPixels(12, DpiAt(125)));
        turn(form->Text2, 120, Qt::ControlModifier);
        turn(form->Option1[1], 120, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 175);
        turn(form->Command1[0], -120, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 150);
        // A touchpad: 40 at a time.
        turn(viewport, 40, Qt::ControlModifier);
        turn(viewport, 40, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 150);
        turn(viewport, 40, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 175);
        // A turn back starts afresh.
        turn(viewport, 80, Qt::ControlModifier);
        turn(viewport, -80, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 175);
        turn(viewport, -40, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 150);
        QCOMPARE(form->size(), QSize(Pixels(7005, DpiAt(150)), Pixels(4170, DpiAt(150))));
        QCOMPARE(form->Text1[0]->font().pointSizeF(), 18.0);

        QScrollBar* bar = form->Text1[0]->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        turn(viewport, -120, Qt::NoModifier);
        QVERIFY(bar->value() > 0);
        QCOMPARE(zoom->zoom().percent(), 150);
    }

    // Zoomed, the window works as at 100 %: the same tab walks, and Enter
    // in the number box checks it.
    void zoomedWindowBehavesAsBefore()
    {
        for (int i = 0; i < 4; ++i)
            press(kZoomIn);
        QCOMPARE(zoom->zoom().percent(), 200);
        form->Text1[0]->setFocus();
        for (const window_cases::TabWalk& walk : window_cases::kTabWalks) {
            form->Option1[static_cast<std::size_t>(walk.selectedRule)]->setChecked(true);
            for (const window_cases::ControlName& expected : walk.order) {
                QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
                QWidget* focused = QApplication::focusWidget();
                QCOMPARE(focused ? focused->objectName() : QString(), QtName(expected));
            }
        }
        form->Option1[0]->setChecked(true);
        form->Text2->setFocus();
        form->Text2->setText(QStringLiteral("27"));
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        inductive::MemoryBox expected;
        QVERIFY(!inductive::CheckNumber("27", form->ruleIndex(), expected));
        QCOMPARE(form->transcriptText(), expected.ReadText());
        QCOMPARE(zoom->zoom().percent(), 200);
    }

    // One zoom for the program: a key in any window that follows it zooms
    // every window that follows it; a window that does not follow it takes
    // its keys for itself.
    void everyWindowFollowsTheProgramsZoom()
    {
        ui::MainForm second(zoom.get());
        QWidget other;
        zoom->follow(&other);
        QWidget stranger;
        for (QWidget* window : {static_cast<QWidget*>(&second), &other, &stranger}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(other.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 125);
        for (const ui::MainForm* window : {form.get(), &second}) {
            QCOMPARE(window->size(), QSize(Pixels(7005, 120), Pixels(4170, 120)));
            QCOMPARE(window->Text2->geometry(),
                     QRect(Pixels(4080, 120), Pixels(480, 120), Pixels(1455, 120), Pixels(495, 120)));
        }
        stranger.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stranger));
        QTest::keyClick(stranger.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 125);
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        QTest::keyClick(second.windowHandle(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(zoom->zoom().percent(), 100);
        QCOMPARE(form->size(), QSize(467, 278));
    }

private:
    static void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
            qtMessages(type, context, message);
    }
    static inline QtMessageHandler qtMessages = nullptr;

    void press(const KeyPress& key) { QTest::keyClick(form->windowHandle(), key.key, key.modifiers); }

    void checkLaidOutAt(int percent, const StyleLengths& at100)
    {
        const int dpi = DpiAt(percent);
        const qreal factor = percent / 100.0;
        const QString at = QStringLiteral(" at %1 %").arg(percent);
        QCOMPARE(form->size(), QSize(Pixels(7005, dpi), Pixels(4170, dpi)));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        for (const window_cases::Placement& p : kPlacements) {
            const QString name = QtName(p.control);
            QWidget* control = form->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(control->geometry(),
                     QRect(Pixels(p.left, dpi), Pixels(p.top, dpi), Pixels(p.width, dpi), Pixels(p.height, dpi)));
            const ui::ControlRow& row = window_cases::RowOf(p.control);
            const ui::FontChoice font = row.font ? *row.font : ui::kMainWindow.font;
            QCOMPARE(control->font().pointSizeF(), font.pointSize * factor);
            QVERIFY2(QFontInfo(control->font()).pixelSize() == FontPixels(font.pointSize, dpi),
                     qPrintable(name + at + QStringLiteral(": %1 pixels").arg(QFontInfo(control->font()).pixelSize())));
            QString failure;
            QVERIFY2(window_tests::CaptionFits(control, failure) || name == QLatin1String("Text1_0"),
                     qPrintable(failure + at));
        }
        const StyleLengths now = StyleLengthsOf(*form);
        const struct {
            const char* what;
            int at100;
            int now;
        } lengths[] = {
            {"scroll bar width", at100.scrollBarWidth, now.scrollBarWidth},
            {"transcript box's border", at100.transcriptBorder, now.transcriptBorder},
            {"transcript box's margin", at100.transcriptMargin, now.transcriptMargin},
            {"option button's circle", at100.indicatorWidth, now.indicatorWidth},
            {"number box's border", at100.numberBoxBorder, now.numberBoxBorder},
            {"button's border", at100.buttonBorder, now.buttonBorder},
        };
        for (const auto& length : lengths) {
            QVERIFY2(qAbs(length.now - length.at100 * factor) <= 1, qPrintable(QStringLiteral("%1%2: %3, at 100 %: %4")
                                                                                   .arg(QLatin1String(length.what), at)
                                                                                   .arg(length.now)
                                                                                   .arg(length.at100)));
        }
    }

    std::unique_ptr<ui::ProgramZoom> zoom;
    std::unique_ptr<ui::MainForm> form;
};

INDUCTIVE_WINDOW_TEST_MAIN(MainFormZoomTest)
#include "main_form_zoom_test.moc"

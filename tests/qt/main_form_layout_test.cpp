// The window as laid out: places, size, caption, colours, fonts, texts,
// focus order and accessible names.

#include "main_form.h"
#include "window_cases.h"
#include "window_test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include <memory>

namespace {

// Builds the main window in memory and compares what it reports and paints with fixed values and
// with the tables of window_cases. Controls are reached in two ways: by object name, for checks
// that run over a table, and through the form's own members, for checks on a given control. Qt
// Test finds the cases as private slots and pairs a slot with the _data slot of the same stem,
// which supplies its rows. Only the cases on scrolling and focus show the window; the others read
// properties, grab pixels or send events to a hidden one.
const QColor kWindowColour(192, 192, 255);

QString QtName(const window_cases::ControlName& control)
{
    return QString::fromStdString(window_cases::ObjectName(control));
}

// The list follows the order of kPlacements and holds findChild's result as it comes, null for a
// name that no child bears; geometry() is the case that checks the names one by one.
QList<QWidget*> Controls(const ui::MainForm& form)
{
    QList<QWidget*> controls;
    for (const window_cases::Placement& p : window_cases::kPlacements)
        controls.append(form.findChild<QWidget*>(QtName(p.control)));
    return controls;
}

bool HasCyrillic(const QString& family)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
#else
    // Before Qt 6 writingSystems is not static, so a database object has to be made for the call.
    return QFontDatabase().writingSystems(family).contains(QFontDatabase::Cyrillic);
#endif
}

// A twip is 1/1440 inch, so at 96 DPI a pixel takes 15 of them. Dividing by 15.0 keeps the
// fraction for qRound: 100 twips are 6.67 and give 7, where whole-number division would give 6.
int Pixels(int twips)
{
    return qRound(twips / 15.0);
}

// The CR LF that ends the text makes split return one empty part too many: "a", CR LF, "b", CR LF
// gives "a", "b" and "". Only that last part is dropped, so an empty line inside the text stays
// and can be found by the caller.
QStringList LinesOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

// Qt Test runs init() before and cleanup() after each case, and for each row of a case with data,
// so a case may type, click or restyle without putting anything back for the next.
class MainFormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form = std::make_unique<ui::MainForm>(); }
    void cleanup() { form.reset(); }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        // Each of the four values is rounded by itself. A left of 100 and a width of 100 twips
        // give 7 and 7, a right edge at 14, though 200 twips alone would round to 13.
        for (const window_cases::Placement& p : window_cases::kPlacements)
            QTest::newRow(qPrintable(QtName(p.control)))
                << QtName(p.control) << QRect(Pixels(p.left), Pixels(p.top), Pixels(p.width), Pixels(p.height));
    }
    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), pixels);
        // geometry() is relative to the parent, so a position means something only together with
        // the parent: the option buttons are measured from the frame's corner, the rest from the
        // window's.
        const bool inFrame = name.startsWith(QLatin1String("Option1"));
        QCOMPARE(control->parentWidget(), inFrame ? static_cast<QWidget*>(form->Frame1) : form.get());
    }

    void windowHasAFixedSizeAndItsCaption()
    {
        QCOMPARE(form->size(), QSize(467, 278));
        // Equal limits are what keep the user from resizing the window; the size alone would not
        // show that.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->windowTitle(), QStringLiteral("www.example.org Математика  - индуктивно доказателство"));
        QVERIFY(!form->windowIcon().isNull());
        // QIcon does not enlarge a smaller bitmap, so a result of the full size shows that the
        // icon has an image at least that large.
        QCOMPARE(form->windowIcon().pixmap(QSize(32, 32)).size(), QSize(32, 32));
    }

    void colours()
    {
        QCOMPARE(form->palette().color(QPalette::Window), kWindowColour);
        QVERIFY(form->autoFillBackground());
        struct Fill {
            QWidget* control;
            QColor colour;
        };
        for (const Fill& fill : {Fill{form->Label1[0], QColor(255, 192, 128)}, Fill{form->Frame1, kWindowColour},
                                 Fill{form->Option1[ui::kAddOneOption], QColor(128, 128, 255)},
                                 Fill{form->Option1[ui::kTripleAddOneOption], QColor(128, 128, 255)}}) {
            // A child that does not fill its own background lets its parent show through, and the
            // colour in its palette would be set but not seen.
            QVERIFY2(fill.control->autoFillBackground(), qPrintable(fill.control->objectName()));
            // The widget is asked which palette role it paints its background with, so the check
            // does not depend on that role being Window.
            QCOMPARE(fill.control->palette().color(fill.control->backgroundRole()), fill.colour);
            // What is painted, away from text and border.
            const QImage image = fill.control->grab().toImage();
            // The second column from the right in the second row: in an image 100 pixels wide,
            // pixel (98, 1).
            QCOMPARE(image.pixelColor(image.width() - 2, 1), fill.colour);
        }
        // The text boxes keep the system's colours.
        const QPalette system = QApplication::palette(form->Text2);
        QCOMPARE(form->Text2->palette().color(QPalette::Base), system.color(QPalette::Base));
        QCOMPARE(form->Text1[0]->palette().color(QPalette::Base),
                 QApplication::palette(form->Text1[0]).color(QPalette::Base));
    }

    // The buttons' colours must show solid whatever the style.
    void buttonColours_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("default") << QString();
        QTest::newRow("Fusion") << QStringLiteral("Fusion");
        QTest::newRow("Windows") << QStringLiteral("Windows");
    }
    void buttonColours()
    {
        QFETCH(QString, style);
        // setStyle does not take ownership, so this pointer keeps the style alive while the
        // buttons are drawn with it. The "default" row leaves it null and the buttons as the form
        // made them.
        std::unique_ptr<QStyle> chosen;
        if (!style.isEmpty()) {
            chosen.reset(QStyleFactory::create(style));
            // The factory returns null for a style it does not know; stopping here keeps such a
            // row from testing the default style under another name.
            QVERIFY(chosen);
            for (QPushButton* button : form->Command1)
                button->setStyle(chosen.get());
        }
        const QColor expected[] = {QColor(0, 255, 0), QColor(255, 0, 0)};
        for (int i = 0; i < 2; ++i) {
            // grab() has the button painted by its current style, so this sees what a style draws
            // over the palette's colour. In an image of 80 x 30 the points below are (5, 5), (74,
            // 24) and (6, 15).
            const QImage image = form->Command1[i]->grab().toImage();
            // Corners inside the border, and the middle row left of the caption.
            for (const QPoint point :
                 {QPoint(5, 5), QPoint(image.width() - 6, image.height() - 6), QPoint(6, image.height() / 2)})
                QCOMPARE(image.pixelColor(point), expected[i]);
        }
        // The buttons let go of the style before `chosen` deletes it at the end of this function;
        // the form itself lives on until cleanup().
        for (QPushButton* button : form->Command1)
            button->setStyle(nullptr);
    }

    void fonts()
    {
        for (QWidget* control : Controls(*form)) {
            const QFont font = control->font();
            const bool big = control == form->Text2;
            // family() gives back the name that was asked for, even where no such font is
            // installed; the face really used comes from QFontInfo below.
            QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
            // At 96 DPI these are whole pixel heights: 14.25 points are 14.25 * 96 / 72 = 19
            // pixels, and 12 points are 16.
            QCOMPARE(font.pointSizeF(), big ? 14.25 : 12.0);
            // QCOMPARE wants both sides of one type, and weight() returns an int, hence the casts
            // of the enum values.
            QCOMPARE(font.weight(), big ? int(QFont::Bold) : int(QFont::Normal));
            // Whatever face stands in for it must have Cyrillic letters.
            const QString face = QFontInfo(font).family();
            QVERIFY2(HasCyrillic(face), qPrintable(face));
        }
    }

    // With a face of Times New Roman's widths no caption is cut off; a wider
    // stand-in (as a page without fonts of its own would get) fails here.
    void captionsFitTheirControls()
    {
        const QLabel* label = form->Label1[0];
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(QString::number(label->sizeHint().width())));
        for (const QRadioButton* option : form->Option1) {
            // The size hint of an option button counts its indicator and the gap beside the text,
            // so the text's width alone would be too mild a test.
            QVERIFY2(option->sizeHint().width() <= option->width(),
                     qPrintable(option->text() + QStringLiteral(": ") + QString::number(option->sizeHint().width())));
        }
        for (const QPushButton* button : form->Command1) {
            // Here the bare text is measured: a push button's size hint adds the style's padding
            // and can exceed the width of a button whose caption still fits.
            const int advance = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(advance < button->width(), qPrintable(button->text()));
        }
        const int title = form->Frame1->fontMetrics().horizontalAdvance(form->Frame1->title());
        QVERIFY(title < form->Frame1->width());
    }

    void controlsAndTheirTexts()
    {
        QCOMPARE(form->Label1[0]->text(), QStringLiteral("Математика - математическа индукция"));
        QCOMPARE(form->Label1[0]->alignment(), Qt::AlignCenter);
        QCOMPARE(form->Text2->text(), QStringLiteral("7"));
        QCOMPARE(form->Text2->alignment(), Qt::AlignCenter);
        QCOMPARE(form->Command1[ui::kCheckButton]->text(), QStringLiteral("Провери"));
        QCOMPARE(form->Command1[ui::kClearButton]->text(), QStringLiteral("Изчисти"));
        QCOMPARE(form->Frame1->title(), QStringLiteral("Алгоритъм"));
        QCOMPARE(form->Option1[ui::kAddOneOption]->text(), QStringLiteral("нечетно + 1"));
        QCOMPARE(form->Option1[ui::kTripleAddOneOption]->text(), QStringLiteral("3*нечетно + 1"));

        QPlainTextEdit* box = form->Text1[0];
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // A read-only box can still allow selection, which copying from the transcript needs;
        // mouse and keyboard are separate flags, so each is tested.
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    }

    void taskStatementHasTenLinesWithCrLf()
    {
        const QString statement = QString::fromStdString(form->transcriptText());
        QVERIFY(statement.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(statement.count(QStringLiteral("\r\n")), 10);
        // Ten of each character and ten pairs together mean that no CR or LF stands alone.
        QCOMPARE(statement.count(QLatin1Char('\n')), 10);
        QCOMPARE(statement.count(QLatin1Char('\r')), 10);
        const QStringList lines = LinesOf(statement);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], form->Label1[0]->text());
        QCOMPARE(lines[8], QStringLiteral("Тема на проекта: ") + form->Label1[0]->text() + QLatin1Char('.'));
        QVERIFY(lines[9].contains(QStringLiteral("[2..2002]")));
        for (const QString& line : lines)
            QVERIFY(!line.trimmed().isEmpty());

        // Shown from its first line, the rest behind the scroll bar.
        QPlainTextEdit* box = form->Text1[0];
        form->show();
        // The scroll bar's range follows from the laid-out size of the box, so the window has to
        // be on screen before the range is read.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // toPlainText() separates lines with LF alone, while the form's transcript uses CR LF, so
        // one side is converted first.
        QCOMPARE(box->toPlainText(), QString(statement).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        // The bar's value tells only where the bar stands; this asks the box which line it has at
        // its top left corner.
        QCOMPARE(box->cursorForPosition(QPoint(2, 2)).blockNumber(), 0);
    }

    void lockedTranscriptBoxTakesNoTyping()
    {
        const std::string before = form->transcriptText();
        // Two characters typed and one deleted would leave one behind if the box took them, so the
        // keys cannot cancel each other out.
        QTest::keyClicks(form->Text1[0], QStringLiteral("12"));
        QTest::keyClick(form->Text1[0], Qt::Key_Backspace);
        QCOMPARE(form->transcriptText(), before);
        // Both the text the form reports and the text the box holds are compared, so a change in
        // either one shows.
        QCOMPARE(form->Text1[0]->toPlainText(),
                 QString::fromStdString(before).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void numberBoxTakesAtMostFourCharacters()
    {
        QLineEdit* box = form->Text2;
        box->clear();
        QTest::keyClicks(box, QStringLiteral("12345"));
        QCOMPARE(box->text(), QStringLiteral("1234"));

        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("98765"));
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("9876"));
        // The box is full now, so a second paste must neither add to the text nor replace it.
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("9876"));

        // Characters, not bytes: four Cyrillic letters fit.
        box->clear();
        // Each of these letters takes two bytes in UTF-8, so a limit of four bytes would already
        // stop after "аб".
        box->insert(QStringLiteral("абвгд"));
        QCOMPARE(box->text(), QStringLiteral("абвг"));
    }

    void optionButtonsAreOneExclusiveGroup()
    {
        // Radio buttons exclude one another by default only among children of the same parent, so
        // a shared frame is what makes them a group.
        QCOMPARE(form->Option1[ui::kAddOneOption]->parentWidget(), form->Frame1);
        QCOMPARE(form->Option1[ui::kTripleAddOneOption]->parentWidget(), form->Frame1);
        // Clicking one and then the other shows each button both turned on and turned off,
        // whichever was checked at the start.
        QTest::mouseClick(form->Option1[ui::kTripleAddOneOption], Qt::LeftButton);
        QVERIFY(form->Option1[ui::kTripleAddOneOption]->isChecked());
        QVERIFY(!form->Option1[ui::kAddOneOption]->isChecked());
        QTest::mouseClick(form->Option1[ui::kAddOneOption], Qt::LeftButton);
        QVERIFY(form->Option1[ui::kAddOneOption]->isChecked());
        QVERIFY(!form->Option1[ui::kTripleAddOneOption]->isChecked());
    }

    void focusStartsInTheTranscriptBoxAndTabWalksTheTable()
    {
        form->show();
        form->activateWindow();
        // The application has a focus widget only while one of its windows is active, so being
        // exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Text1[0]));

        // The checked option button stands for its group in the tab order.
        for (const window_cases::TabWalk& walk : window_cases::kTabWalks) {
            form->Option1[static_cast<std::size_t>(walk.selectedRule)]->setChecked(true);
            // Each walk starts from the transcript box, so an order in the table has to end there
            // too; otherwise the next walk, or the Shift+Tab after the last, would begin with the
            // focus elsewhere.
            QWidget* focused = form->Text1[0];
            for (const window_cases::ControlName& expected : walk.order) {
                QTest::keyClick(focused, Qt::Key_Tab);
                focused = QApplication::focusWidget();
                // With the focus lost to another program there is no focus widget; the empty name
                // then fails the comparison, which leaves the function before a null pointer
                // reaches the next key click.
                QCOMPARE(focused ? focused->objectName() : QString(), QtName(expected));
            }
        }
        // Shift+Tab walks back.
        QTest::keyClick(form->Text1[0], Qt::Key_Backtab);
        // The option checked for the last walk is still checked, so it is the one where the group
        // is entered from behind.
        const std::size_t selected = static_cast<std::size_t>(window_cases::kTabWalks.back().selectedRule);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Option1[selected]));
        QVERIFY(form->Label1[0]->focusPolicy() == Qt::NoFocus);
        QVERIFY(form->Frame1->focusPolicy() == Qt::NoFocus);
    }

    void everyControlHasItsOwnBulgarianAccessibleName()
    {
        QSet<QString> names;
        for (QWidget* control : Controls(*form)) {
            const QString name = control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // Bulgarian: at least one Cyrillic letter.
            QVERIFY(
                std::any_of(name.begin(), name.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }));

            // Stays empty for the text boxes, which have no caption; any name contains an empty
            // string, so they pass the last check. A button marked "Провери" must have that word
            // in its name.
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(control))
                caption = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                caption = button->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(control))
                caption = frame->title();
            QVERIFY2(name.contains(caption), qPrintable(name));
        }
        // Each name was new when inserted, so the size equals the number of controls visited. The
        // fixed count also catches a table that has become empty or shorter, which the loop alone
        // would pass.
        QCOMPARE(names.size(), 8);
    }

private:
    // Owns the window and, through it, the controls that the cases borrow as plain pointers; null
    // outside the span from init() to cleanup().
    std::unique_ptr<ui::MainForm> form;
};

// The class with Q_OBJECT is declared in a source file, so moc's output is included below it;
// without that its meta-object would be undefined at link time.
INDUCTIVE_WINDOW_TEST_MAIN(MainFormLayoutTest)
#include "main_form_layout_test.moc"

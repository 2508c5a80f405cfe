// The window at work: choosing the rule, checking, clearing, and errors,
// driven through the real widgets.

#include "main_form.h"
#include "result_notice.h"
#include "window_cases.h"
#include "window_test_main.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// The complete transcript for 7 under the first rule. It holds no title line, so comparing with it
// also shows that a check replaces the text the window starts with.
const std::string kSevenAddOne = "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n";
const std::string kSevenTripleAddOne =
    "Проверявам за: 7\r\n22\r\n11\r\n34\r\n17\r\n52\r\n26\r\n13\r\n40\r\n20\r\n10\r\n5\r\n16\r\n8\r\n4\r\n2\r\n1\r\n";

// An error as the window handed it to its reporter, kept so that a test can compare the title and
// the message afterwards.
struct ReportedError {
    QString title;
    QString message;
};

}  // namespace

// Each test function gets a window of its own: init builds and shows it, cleanup destroys it, and
// the tests act on it through mouse clicks, key presses and the accessibility interface. Errors
// are collected in a list, except in the test of the real message box.
class MainFormBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the text or rule left by another.
    void init()
    {
        reported.clear();
        form = std::make_unique<ui::MainForm>();
        // Takes the place of the message box, which would otherwise stay open over the window and
        // block the steps that follow. The lambda holds this object, whose list must therefore be
        // there as long as the window can report.
        form->setErrorReporter([this](QWidget*, const QString& title, const QString& message) {
            reported.append({title, message});
        });
        form->show();
        form->activateWindow();
        // Focus and keyboard tests need the active window, and activation arrives through the
        // event loop, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void startState()
    {
        QVERIFY(form->Option1[ui::kAddOneOption]->isChecked());
        QVERIFY(!form->Option1[ui::kTripleAddOneOption]->isChecked());
        QCOMPARE(form->ruleIndex(), inductive::RuleIndex{0});
        QCOMPARE(form->Text2->text(), QStringLiteral("7"));
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the text begins with the title line.
        QVERIFY(form->transcriptText().rfind("Математика - математическа индукция\r\n", 0) == 0);
    }

    // The cases that every renderer runs, through the real widgets.
    void behaviourCase_data()
    {
        // A row carries the index of its case, a plain int, so the case type need not be
        // registered with Qt's meta-type system.
        QTest::addColumn<int>("number");
        for (std::size_t i = 0; i < window_cases::kBehaviourCases.size(); ++i)
            QTest::newRow(window_cases::kBehaviourCases[i].name) << static_cast<int>(i);
    }
    void behaviourCase()
    {
        QFETCH(int, number);
        const window_cases::BehaviourCase& c = window_cases::kBehaviourCases.at(static_cast<std::size_t>(number));
        // The steps build on one another, such as typing a number before pressing the button, so
        // they run in their listed order on one window.
        for (const window_cases::Step& step : c.steps)
            perform(step);
        QCOMPARE(form->ruleIndex(), c.rule);
        // The rule's number is also the index of its option button, which is why one value serves
        // for both checks.
        QVERIFY(form->Option1[static_cast<std::size_t>(c.rule)]->isChecked());
        QCOMPARE(form->Text2->text(), QString::fromUtf8(c.number));
        const std::string transcript = window_cases::ExpectedTranscript(c);
        QCOMPARE(form->transcriptText(), transcript);
        // The text is checked twice: the stored transcript with its CR LF line ends, and what the
        // widget shows, where a line break is a single LF.
        QCOMPARE(shownText(), displayed(transcript));
        if (!c.error) {
            QVERIFY(reported.isEmpty());
            return;
        }
        // A failed QCOMPARE leaves the function, so the reads of the first entry below are reached
        // only when there is exactly one.
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0].title, form->windowTitle());
        QCOMPARE(reported[0].message, QString::fromUtf8(c.error));
        QVERIFY(form->isVisible());
        // The program goes on.
        perform({window_cases::Do::Type, "7"});
        perform({window_cases::Do::PressCheck});
        // After an error a normal check must work under the rule still chosen, and the error count
        // must stay at one.
        QCOMPARE(form->transcriptText(), c.rule == 0 ? kSevenAddOne : kSevenTripleAddOne);
        QCOMPARE(reported.size(), 1);
    }

    // Enter in the number box: the result is told to a screen reader by a
    // notification that is shown, never seen, and takes no focus.
    void resultIsAnnouncedWithoutMovingTheFocus()
    {
        auto* notice = form->findChild<ui::ResultNotice*>();
        QVERIFY(notice);
        // Before the first check there is nothing to tell, so the notice starts hidden.
        QVERIFY(!notice->isVisible());
        form->Text2->setFocus();
        // The same number twice, because a repeated result leaves the text unchanged and the
        // notice must be up after the second check as well.
        for (const char* number : {"27", "27"}) {
            form->Text2->setText(QString::fromUtf8(number));
            QTest::keyClick(form->Text2, Qt::Key_Return);
            QVERIFY(notice->isVisible());
            // The notice shortens the transcript to its heading line and its last value; the
            // numbers between them are left out.
            QCOMPARE(notice->text(), QStringLiteral("Проверявам за: 27, 1"));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Notification);
            QCOMPARE(accessible->text(QAccessible::Name), notice->text());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Text2));
        }
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        // Being placed outside the window's rectangle is what keeps the notice out of sight
        // although Qt counts it as visible.
        QVERIFY(!notice->geometry().intersects(form->rect()));
    }

    // The keypad's Enter is Enter too.
    void keypadEnterInTheNumberBoxChecks()
    {
        form->Text2->setText(QStringLiteral("-6"));
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so
        // handling one does not cover the other. The transcript also shows that -6 is checked as
        // 6.
        QTest::keyClick(form->Text2, Qt::Key_Enter);
        QCOMPARE(form->transcriptText(), std::string("Проверявам за: 6\r\n3\r\n4\r\n2\r\n1\r\n"));
    }

    void ruleChosenWithTheKeyboardIsUsed()
    {
        form->Option1[ui::kAddOneOption]->setFocus();
        // In a group of radio buttons an arrow key moves the focus and checks the button it
        // reaches, so no click or space is needed.
        QTest::keyClick(form->Option1[ui::kAddOneOption], Qt::Key_Down);
        QVERIFY(form->Option1[ui::kTripleAddOneOption]->isChecked());
        QCOMPARE(form->ruleIndex(), inductive::RuleIndex{1});
        clickCheck();
        QCOMPARE(form->transcriptText(), kSevenTripleAddOne);

        // The click moved the focus to the button; come back with Shift+Tab.
        QTest::keyClick(form->Command1[ui::kCheckButton], Qt::Key_Backtab);
        // Going backwards, the focus passes from the check button to the number box, then the
        // transcript, then the options. Each key is sent to the widget that should have the focus
        // by then; the check below shows that it ended on the chosen option.
        QTest::keyClick(form->Text2, Qt::Key_Backtab);
        QTest::keyClick(form->Text1[0], Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Option1[ui::kTripleAddOneOption]));
        QTest::keyClick(form->Option1[ui::kTripleAddOneOption], Qt::Key_Up);
        QVERIFY(form->Option1[ui::kAddOneOption]->isChecked());
        clickCheck();
        QCOMPARE(form->transcriptText(), kSevenAddOne);
    }

    void ruleChosenByAnAccessibilityClientIsUsed()
    {
        // What a screen reader does: the button's accessible press action.
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(form->Option1[ui::kTripleAddOneOption]);
        QVERIFY(option);
        QAccessibleActionInterface* actions = option->actionInterface();
        // Both the interface pointer and the list of actions are checked before use, since first()
        // must not be called on an empty list.
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().first());
        QVERIFY(form->Option1[ui::kTripleAddOneOption]->isChecked());
        clickCheck();
        QCOMPARE(form->transcriptText(), kSevenTripleAddOne);

        // And a plain programmatic check of the other button.
        form->Option1[ui::kAddOneOption]->setChecked(true);
        // The rule follows the button's checked state, so it changes even when no click or key
        // event took place.
        QCOMPARE(form->ruleIndex(), inductive::RuleIndex{0});
        clickCheck();
        QCOMPARE(form->transcriptText(), kSevenAddOne);
    }

    // The window's own reporter: a message box modal to the window, shown
    // without a nested event loop, so the click has returned while it is up.
    void overflowMessageIsModalToTheWindowAndReturnDismissesIt()
    {
        // Replaces the window made by init, whose reporter just records, with one that still has
        // its own reporter and so opens the real message box.
        form = std::make_unique<ui::MainForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        form->Text2->setText(QStringLiteral("9e99"));
        clickCheck();
        // The number overflows before anything is written, so the transcript is empty and the
        // starting text is gone.
        QCOMPARE(form->transcriptText(), std::string());
        // The click has already returned while the box is still open, which a nested event loop
        // would not allow. The QPointer turns null once the box is deleted, and that is how its
        // closing is seen further down.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(form.get()));
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->windowTitle(), form->windowTitle());
        QCOMPARE(box->text(), QStringLiteral("Грешка при изпълнение 6: Препълване."));
        QVERIFY(QTest::qWaitForWindowExposed(box));

        QTest::keyClick(box, Qt::Key_Return);
        // Closing and deleting take a few turns of the event loop, so this keeps trying for a
        // while instead of checking once.
        QTRY_VERIFY(box.isNull());  // closed and deleted
        QVERIFY(!QApplication::activeModalWidget());

        // With the box gone the window must take input again, and a valid number must not bring up
        // another message.
        form->Text2->setText(QStringLiteral("7"));
        clickCheck();
        QCOMPARE(form->transcriptText(), kSevenAddOne);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The box shows its exact text with line breaks for CR LF, however the
    // text changes.
    void transcriptBoxShowsEveryChange_data()
    {
        // A row is a series of texts given to one box in turn, so it tests the change from one
        // text to the next and not just the final state.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("extend") << QStringList{"a\r\n", "a\r\nb\r\n", "a\r\nb\r\nc\r\n"};
        QTest::newRow("shorten") << QStringList{"a\r\nb\r\n", "a\r\n", ""};
        QTest::newRow("change") << QStringList{"a\r\n", "x\r\ny\r\n", "x\r\nz"};
        // The first text ends in a lone CR, shown as a line break. When the LF follows, the two
        // belong together and must still show as one break, not two.
        QTest::newRow("CR then LF") << QStringList{"a\r", "a\r\nb\r\n"};
        QTest::newRow("from empty") << QStringList{"", "a\r\n", "a\r\n1"};
    }
    void transcriptBoxShowsEveryChange()
    {
        QFETCH(QStringList, texts);
        QPlainTextEdit widget;
        ui::TranscriptBox box(&widget);
        for (const QString& text : texts) {
            box.ReplaceText(text.toStdString());
            // What is read back must keep its CR LF pairs, although the widget itself stores plain
            // line breaks.
            QCOMPARE(QString::fromStdString(box.ReadText()), text);
            QString shown = text;
            // The pairs are replaced first. Doing the lone CRs first would turn each CR LF into
            // two line breaks.
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QCOMPARE(widget.toPlainText(), shown);
        }
    }

private:
    // A step as the user takes it.
    void perform(const window_cases::Step& step)
    {
        using window_cases::Do;
        switch (step.what) {
        case Do::Type:
            // Typing replaces the old number: the text is selected and deleted first, so a step
            // with an empty text leaves the box empty.
            form->Text2->selectAll();
            QTest::keyClick(form->Text2, Qt::Key_Backspace);
            QTest::keyClicks(form->Text2, QString::fromUtf8(step.text));
            break;
        case Do::Paste:
            // Goes through the system clipboard and overwrites what was on it. The selection makes
            // the pasted text replace the old number instead of joining it.
            QApplication::clipboard()->setText(QString::fromUtf8(step.text));
            form->Text2->selectAll();
            QTest::keyClick(form->Text2, Qt::Key_V, Qt::ControlModifier);
            break;
        case Do::ChooseRule:
            // The click lands on the option whose index equals the rule's number.
            QTest::mouseClick(form->Option1[static_cast<std::size_t>(step.rule)], Qt::LeftButton);
            break;
        case Do::PressCheck:
            clickCheck();
            break;
        case Do::PressClear:
            QTest::mouseClick(form->Command1[ui::kClearButton], Qt::LeftButton);
            break;
        case Do::PressEnter:
            QTest::keyClick(form->Text2, Qt::Key_Return);
            break;
        }
    }
    void clickCheck() { QTest::mouseClick(form->Command1[ui::kCheckButton], Qt::LeftButton); }
    // Reads the widget itself, not the window's stored transcript, so that a difference between
    // the two would show.
    QString shownText() const { return form->Text1[0]->toPlainText(); }
    static QString displayed(const std::string& text)
    {
        // Turns the expected text into the form the widget returns; the pairs of CR LF become
        // single line breaks.
        return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    std::unique_ptr<ui::MainForm> form;
    // Filled by the reporter that init installs and emptied before each test, so its size is the
    // number of errors in the current test.
    QList<ReportedError> reported;
};

INDUCTIVE_WINDOW_TEST_MAIN(MainFormBehaviourTest)
#include "main_form_behaviour_test.moc"

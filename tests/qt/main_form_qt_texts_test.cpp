// The texts that Qt itself adds to the window, the text boxes' context menus
// and the error message box, are Bulgarian, whatever language the machine
// is set to (ctest runs this under more than one locale).

#include "error_message.h"
#include "main_form.h"
#include "qt_translation.h"
#include "window_cases.h"
#include "window_test_main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// An entry as the user reads it: no accelerator mark, no shortcut after the tab.
QString EntryText(const QString& text)
{
    QString entry = text.section(QLatin1Char('\t'), 0, 0);
    return entry.remove(QLatin1Char('&'));
}

bool HasLatinLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Latin; });
}

}  // namespace

class MainFormQtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The point is a machine that is not set to Bulgarian.
        QVERIFY2(QLocale::system().language() != QLocale::Bulgarian, qPrintable(QLocale::system().name()));
        QVERIFY(ui::InstallQtTranslation(*QCoreApplication::instance()));

        // One window for every case: none of them depends on what another
        // left in the boxes. Nor on the keyboard focus, so the window need
        // not be the active one, which other test programs on the same
        // desktop may take from it at any time.
        form = std::make_unique<ui::MainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanupTestCase() { form.reset(); }

    // The standard context menus, opened as a right click opens them.
    void contextMenuIsBulgarian_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("onScrollBar");
        QTest::addColumn<QStringList>("entries");
        for (const window_cases::ContextMenuCase& menu : window_cases::kContextMenus) {
            QStringList entries;
            for (const std::string& entry : menu.entries)
                entries.append(QString::fromStdString(entry));
            for (const std::string& entry : menu.desktopEntries)
                entries.append(QString::fromStdString(entry));
            const QString name = QString::fromStdString(window_cases::ObjectName(menu.control));
            QTest::newRow(qPrintable(name)) << name << false << entries;
        }
        QTest::newRow("scroll bar of Text1(0)")
            << QStringLiteral("Text1_0") << true
            << QStringList{"Превъртайте тук",   "Отгоре",           "Отдолу", "Страница нагоре", "Страница надолу",
                           "Превъртане нагоре", "Превъртане надолу"};
    }
    void contextMenuIsBulgarian()
    {
        QFETCH(QString, control);
        QFETCH(bool, onScrollBar);
        QFETCH(QStringList, entries);

        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A scrolling box takes the mouse in its viewport.
        QWidget* target = widget;
        if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget))
            target = onScrollBar ? static_cast<QWidget*>(scrolling->verticalScrollBar()) : scrolling->viewport();
        if (onScrollBar && !target->style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, target))
            QSKIP("this style gives scroll bars no context menu");

        // Some menus return at once, others run their own event loop: read
        // and close the menu from a timer, which fires in either case.
        QStringList shown;
        bool opened = false;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            reader.stop();
            opened = true;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator() && action->isVisible())
                    shown.append(action->text());
            }
            menu->close();
        });
        reader.start(10);
        const QPoint position = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, target->mapToGlobal(position));
        QApplication::sendEvent(target, &event);
        QTRY_VERIFY2(opened, "no context menu came up");

        for (QString& entry : shown) {
            entry = EntryText(entry);
            QVERIFY2(!HasLatinLetter(entry), qPrintable(entry));
        }
        QCOMPARE(shown, entries);
    }

    // The box that reports an untrapped error shows Qt's own button text,
    // the caption that the page's dialog takes from the description.
    void errorMessageBoxButtonIsBulgarian()
    {
        form->Text2->setText(QStringLiteral("9e99"));
        QTest::mouseClick(form->Command1[ui::kCheckButton], Qt::LeftButton);

        // The box is open, modal to the window, once the click has returned.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), form->windowTitle());
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons())
            buttons.append(EntryText(button->text()));
        box->accept();
        QTRY_VERIFY(box.isNull());
        QCOMPARE(buttons, QStringList{QString::fromUtf8(ui::kErrorBoxOkCaption)});
    }

private:
    std::unique_ptr<ui::MainForm> form;
};

INDUCTIVE_WINDOW_TEST_MAIN(MainFormQtTextsTest)
#include "main_form_qt_texts_test.moc"

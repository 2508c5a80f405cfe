// The picture window at work, driven through the real widgets of both
// windows: the shared picture cases, the charts' pixels, the zoom, a record
// loaded into the main window, and the windows as the program opens them.

#include "caption_room.h"
#include "chart_view.h"
#include "main_form.h"
#include "picture_cases.h"
#include "picture_form.h"
#include "picture_place.h"
#include "program_windows.h"
#include "program_zoom.h"
#include "sequence_check.h"
#include "window_test_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using ui::PictureItem;
using window_cases::PictureDo;

QString FromText(const char* text)
{
    return QString::fromUtf8(text);
}

int Pixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// Where the chart draws the point (x, y) of its data, in its pixels.
QPointF PlaceOf(const ui::ChartView& chart, double x, double y)
{
    const lesson::ChartPoint at = chart.geometry().place(x, y);
    return {at.x, at.y};
}

bool Near(const QColor& a, const QColor& b)
{
    constexpr int kTolerance = 48;
    return qAbs(a.red() - b.red()) <= kTolerance && qAbs(a.green() - b.green()) <= kTolerance &&
           qAbs(a.blue() - b.blue()) <= kTolerance;
}

// The chart's picture, as the screen shows it, at the screen's pixels.
QImage Grabbed(ui::ChartView& chart)
{
    return chart.grab().toImage();
}

// Whether the picture has the colour at `at` (the chart's own pixels), at
// the device pixel there or one beside it: where the geometry says the
// point is, to its rounding.
bool ColourAt(const QImage& image, const QPointF& at, const QColor& colour, QString& seen)
{
    const qreal ratio = image.devicePixelRatio();
    const int x = qFloor(at.x() * ratio);
    const int y = qFloor(at.y() * ratio);
    seen.clear();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!image.valid(x + dx, y + dy))
                continue;
            const QColor pixel = image.pixelColor(x + dx, y + dy);
            if (Near(pixel, colour))
                return true;
            seen += pixel.name() + QLatin1Char(' ');
        }
    }
    return false;
}

}  // namespace

class PictureFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qtMessages = qInstallMessageHandler(DropOffscreenNotices); }
    void cleanupTestCase() { qInstallMessageHandler(qtMessages); }

    void init()
    {
        zoom = std::make_unique<ui::ProgramZoom>();
        windows = std::make_unique<ui::ProgramWindows>(*zoom);
        QSignalSpy shown(windows.get(), &ui::ProgramWindows::pictureShown);
        windows->show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(&picture()));
    }
    void cleanup()
    {
        windows.reset();
        zoom.reset();
    }

    // The cases that every renderer's picture runs.
    void pictureCase_data()
    {
        QTest::addColumn<int>("number");
        for (std::size_t i = 0; i < window_cases::kPictureCases.size(); ++i)
            QTest::newRow(window_cases::kPictureCases[i].name) << static_cast<int>(i);
    }
    void pictureCase()
    {
        QFETCH(int, number);
        const window_cases::PictureCase& c = window_cases::kPictureCases.at(static_cast<std::size_t>(number));
        for (const window_cases::PictureStep& step : c.steps) {
            perform(step);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(main().Text2->text(), FromText(c.number));
        QCOMPARE(main().ruleIndex(), c.rule);
        QVERIFY(main().Option1[static_cast<std::size_t>(c.rule)]->isChecked());
        for (const window_cases::ShownItem& expected : c.items) {
            const QString name = FromText(ui::RowOf(expected.item).name);
            QWidget* item = picture().item(expected.item);
            QVERIFY2(item->isHidden() == (expected.text == nullptr), qPrintable(name));
            if (expected.text)
                QCOMPARE(picture().itemText(expected.item), FromText(expected.text));
        }
        for (const window_cases::ShownChart& expected : c.charts) {
            const QString name = FromText(ui::RowOf(expected.item).name);
            const std::optional<ui::PictureChart>& chart = picture().chart(expected.item)->chart();
            QVERIFY2(chart.has_value() == !expected.seriesSizes.empty(), qPrintable(name));
            if (!chart)
                continue;
            std::vector<std::size_t> sizes;
            for (const ui::ChartSeries& series : chart->series)
                sizes.push_back(series.values.size());
            QVERIFY2(sizes == expected.seriesSizes, qPrintable(name));
            QVERIFY2(chart->mark.has_value() == expected.markX.has_value(), qPrintable(name));
            if (chart->mark && expected.markX) {
                QCOMPARE(chart->mark->x, *expected.markX);
                QCOMPARE(chart->mark->y, *expected.markY);
            }
            // Its name for a screen reader is the behaviour's.
            QCOMPARE(picture().chart(expected.item)->accessibleName(), QString::fromStdString(chart->accessibleName));
        }
    }

    // Where the geometry places the sequence's peak and its fall, and the
    // interval's record of steps and its longest fall, the chart shows
    // their dots in their colours.
    void chartsShowTheirPointsWhereTheGeometryPlacesThem()
    {
        perform({PictureDo::Type, "27"});
        perform({PictureDo::ChooseRule, "", 1});
        perform({PictureDo::PressCheck});
        ui::ChartView& sequence = *picture().chart(PictureItem::SequenceChart);
        QImage image = Grabbed(sequence);
        QCOMPARE(image.size(), sequence.size() * sequence.devicePixelRatioF());
        QString seen;
        QVERIFY2(ColourAt(image, PlaceOf(sequence, 77, 9232), ui::ChartView::kFirstSeriesColour, seen),
                 qPrintable(QStringLiteral("the peak, 9 232 at step 77: ") + seen));
        QVERIFY2(ColourAt(image, PlaceOf(sequence, 96, 23), ui::ChartView::kMarkColour, seen),
                 qPrintable(QStringLiteral("the fall, 23 at step 96: ") + seen));
        // Above the peak, nothing but the chart's white (between the ticks'
        // lines).
        const QPointF peak = PlaceOf(sequence, 77, 9232);
        QVERIFY2(ColourAt(image, peak - QPointF(0, 6 * sequence.scale()), Qt::white, seen), qPrintable(seen));

        perform({PictureDo::RunInterval});
        ui::ChartView& interval = *picture().chart(PictureItem::IntervalChart);
        image = Grabbed(interval);
        QVERIFY2(ColourAt(image, PlaceOf(interval, 1161, 181), ui::ChartView::kFirstSeriesColour, seen),
                 qPrintable(QStringLiteral("the most steps, 181 of 1161: ") + seen));
        QVERIFY2(ColourAt(image, PlaceOf(interval, 703, 132), ui::ChartView::kSecondSeriesColour, seen),
                 qPrintable(QStringLiteral("the longest fall, 703 at step 132: ") + seen));

        // Cleared, the chart is white where the fall was.
        perform({PictureDo::PressClear});
        QVERIFY(!sequence.chart());
        image = Grabbed(sequence);
        QVERIFY2(ColourAt(image, QPointF(sequence.width() / 2.0, sequence.height() / 2.0), Qt::white, seen),
                 qPrintable(seen));
    }

    // The zoom's keys in the picture window zoom both windows, step by
    // step; every item at its table's place at that scale, its font at that
    // size, every text whole.
    void everyZoomStepScalesThePicture()
    {
        perform({PictureDo::Type, "9663"});
        perform({PictureDo::ChooseRule, "", 1});
        perform({PictureDo::PressCheck});
        perform({PictureDo::RunInterval});
        perform({PictureDo::PointAt, "", 1159});
        QVERIFY(!picture().itemText(PictureItem::PointInfo).isEmpty());
        checkPictureAt(100);
        for (std::size_t step = 1; step < ui::kZoomSteps.size(); ++step) {
            QTest::keyClick(picture().windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
            checkPictureAt(ui::kZoomSteps[step]);
            QCOMPARE(main().size(), QSize(Pixels(ui::kMainWindow.clientWidth, 96 * ui::kZoomSteps[step] / 100),
                                          Pixels(ui::kMainWindow.clientHeight, 96 * ui::kZoomSteps[step] / 100)));
            if (QTest::currentTestFailed())
                return;
        }
        // Back to 100 % from the main window.
        QTest::keyClick(main().windowHandle(), Qt::Key_0, Qt::ControlModifier);
        checkPictureAt(100);
    }

    // A record loads its number into the main window under the results'
    // rule: the number box, the option and the transcript as a check of it
    // there gives them.
    void aRecordLoadsIntoTheMainWindow()
    {
        perform({PictureDo::ChooseRule, "", 1});
        perform({PictureDo::RunInterval});
        perform({PictureDo::ChooseRule, "", 0});
        QVERIFY(picture().item(PictureItem::RecordFall)->isHidden());
        perform({PictureDo::ChooseRule, "", 1});
        perform({PictureDo::RunInterval});
        perform({PictureDo::ClickRecord, "", 0, PictureItem::RecordFall});
        QCOMPARE(main().Text2->text(), QStringLiteral("703"));
        QVERIFY(main().Option1[ui::kTripleAddOneOption]->isChecked());
        inductive::MemoryBox box;
        QVERIFY(!inductive::CheckNumber("703", inductive::kRuleTripleAddOne, box));
        QCOMPARE(main().transcriptText(), box.ReadText());
        // A point clicked, the same.
        perform({PictureDo::ClickPoint, "", 25});
        QCOMPARE(main().Text2->text(), QStringLiteral("27"));
        box.ReplaceText({});
        QVERIFY(!inductive::CheckNumber("27", inductive::kRuleTripleAddOne, box));
        QCOMPARE(main().transcriptText(), box.ReadText());
        QCOMPARE(picture().itemText(PictureItem::Fall), QStringLiteral("Под 27 за пръв път на стъпка 96: 23"));
    }

    // At start the main window has the focus, in the transcript box, and
    // the picture stands beside it; closed, the picture leaves the main
    // window, which brings it back by F2 and by its transcript box's menu.
    void thePictureOpensBesideAndComesBack()
    {
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&main()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main().Text1[0]));
        QVERIFY(picture().isVisible());
        QVERIFY(picture().testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!picture().testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(picture().windowTitle(), FromText(ui::kPictureWindow.caption));
        QCOMPARE(picture().size(),
                 QSize(Pixels(ui::kPictureWindow.clientWidth, 96), Pixels(ui::kPictureWindow.clientHeight, 96)));
        QVERIFY(!picture().frameGeometry().intersects(main().frameGeometry()) ||
                !main().screen()->availableGeometry().contains(
                    QRect(main().frameGeometry().topRight(), picture().frameGeometry().size())));

        QVERIFY(picture().close());
        QVERIFY(!picture().isVisible());
        QVERIFY(main().isVisible());
        // F2, wherever the focus is in the main window.
        for (QWidget* focus : std::initializer_list<QWidget*>{main().Text2, main().Option1[0], main().Command1[1]}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F2);
            QTRY_VERIFY(picture().isVisible());
            QVERIFY(picture().close());
        }
        // The transcript box's menu, its last entry after a separator.
        QStringList entries;
        bool lastAfterSeparator = false;
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            const QList<QAction*> actions = menu->actions();
            for (const QAction* action : actions) {
                if (!action->isSeparator() && action->isVisible())
                    entries.append(action->text());
            }
            lastAfterSeparator = actions.size() >= 2 && actions.at(actions.size() - 2)->isSeparator();
            menu->close();
            actions.last()->trigger();
        });
        chooser.start(10);
        QWidget* viewport = main().Text1[0]->viewport();
        const QPoint at = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QTRY_VERIFY(picture().isVisible());
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.last(), FromText(ui::kShowPictureCaption));
        QVERIFY(lastAfterSeparator);
    }

    // Beside the main window where the screen has room, below it
    // otherwise, and where neither has room on the screen where it hides
    // the least of the main window.
    void thePicturesPlace_data()
    {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QSize>("pictureFrame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("room beside") << QRect(0, 0, 467, 300) << QSize(620, 670) << QRect(0, 0, 1600, 1200)
                                     << QPoint(475, 0);
        QTest::newRow("room below only") << QRect(100, 50, 467, 300) << QSize(620, 670) << QRect(0, 0, 1000, 1100)
                                         << QPoint(100, 358);
        QTest::newRow("below, moved left onto the screen")
            << QRect(500, 0, 467, 300) << QSize(620, 670) << QRect(0, 0, 1000, 1100) << QPoint(380, 308);
        QTest::newRow("a second screen to the right")
            << QRect(1700, 100, 467, 300) << QSize(620, 670) << QRect(1600, 0, 1920, 1080) << QPoint(2175, 100);
        QTest::newRow("no room either way: beside, overlapping least")
            << QRect(0, 0, 700, 450) << QSize(930, 1000) << QRect(0, 0, 1600, 1200) << QPoint(670, 0);
        QTest::newRow("no room either way: below, overlapping least")
            << QRect(0, 0, 1000, 150) << QSize(930, 1000) << QRect(0, 0, 1600, 1100) << QPoint(0, 100);
    }
    void thePicturesPlace()
    {
        QFETCH(QRect, mainFrame);
        QFETCH(QSize, pictureFrame);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        QCOMPARE(ui::PicturePlace(mainFrame, pictureFrame, screen), place);
    }

    // Tab goes through the picture's controls in the table's order, the
    // texts and charts left out; the window's own, apart from the main
    // window's.
    void tabGoesThroughThePicturesControls()
    {
        perform({PictureDo::PressCheck});
        perform({PictureDo::RunInterval});
        std::vector<QWidget*> order;
        for (const ui::PictureRow& row : ui::kPictureItems) {
            if (row.kind == ui::PictureKind::CheckBox || row.kind == ui::PictureKind::CommandButton ||
                row.kind == ui::PictureKind::Text)
                order.push_back(picture().item(row.item));
            else
                QCOMPARE(picture().item(row.item)->focusPolicy(), Qt::NoFocus);
        }
        QWidget* focus = order.front();
        focus->setFocus();
        QCOMPARE(picture().focusWidget(), focus);
        // Round once, back to the first.
        for (std::size_t i = 1; i <= order.size(); ++i) {
            QWidget* next = order[i % order.size()];
            QTest::keyClick(focus, Qt::Key_Tab);
            QCOMPARE(picture().focusWidget(), next);
            focus = next;
        }
    }

    // The pointer over the interval's chart names the number under it and
    // its steps; away from the chart, nothing.
    void thePointerNamesItsPoint()
    {
        perform({PictureDo::ChooseRule, "", 1});
        perform({PictureDo::RunInterval});
        perform({PictureDo::PointAt, "", 701});
        QCOMPARE(picture().itemText(PictureItem::PointInfo),
                 QStringLiteral("Число 703: 170 стъпки, под себе си на стъпка 132"));
        ui::ChartView& chart = *picture().chart(PictureItem::IntervalChart);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chart, &leave);
        QCOMPARE(picture().itemText(PictureItem::PointInfo), QString());
    }

private:
    // The offscreen platform says at every new fixed size, raise and
    // menu that it has no window manager to pass them to.
    static void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (!message.startsWith(QLatin1String("This plugin does not support ")))
            qtMessages(type, context, message);
    }
    static inline QtMessageHandler qtMessages = nullptr;

    ui::MainForm& main() { return windows->mainForm(); }
    ui::PictureForm& picture() { return *windows->pictureForm(); }

    // The point of index `index` of the interval chart's first series.
    QPoint intervalPoint(int index)
    {
        ui::ChartView& chart = *picture().chart(PictureItem::IntervalChart);
        const ui::ChartSeries& series = chart.chart()->series.front();
        const auto i = static_cast<std::size_t>(index);
        return PlaceOf(chart, series.firstX + static_cast<double>(i), series.values.at(i)).toPoint();
    }

    // A step as the user takes it, in either window.
    void perform(const window_cases::PictureStep& step)
    {
        switch (step.what) {
        case PictureDo::Type:
            main().Text2->selectAll();
            QTest::keyClick(main().Text2, Qt::Key_Backspace);
            QTest::keyClicks(main().Text2, FromText(step.text));
            break;
        case PictureDo::ChooseRule:
            QTest::mouseClick(main().Option1[static_cast<std::size_t>(step.value)], Qt::LeftButton);
            break;
        case PictureDo::PressCheck:
            QTest::mouseClick(main().Command1[ui::kCheckButton], Qt::LeftButton);
            break;
        case PictureDo::PressClear:
            QTest::mouseClick(main().Command1[ui::kClearButton], Qt::LeftButton);
            break;
        case PictureDo::RunInterval:
            QTest::mouseClick(picture().item(PictureItem::IntervalButton), Qt::LeftButton);
            // In slices, from the event loop.
            QTRY_VERIFY(picture().behaviour().interval() && picture().behaviour().interval()->done());
            QVERIFY(!picture().item(PictureItem::IntervalSummary)->isHidden());
            break;
        case PictureDo::ClickRecord:
            QTest::mouseClick(picture().item(step.item), Qt::LeftButton);
            break;
        case PictureDo::PointAt: {
            ui::ChartView& chart = *picture().chart(PictureItem::IntervalChart);
            const QPoint at = intervalPoint(step.value);
            QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&chart, &move);
            break;
        }
        case PictureDo::ClickPoint:
            QTest::mouseClick(picture().chart(PictureItem::IntervalChart), Qt::LeftButton, Qt::NoModifier,
                              intervalPoint(step.value));
            break;
        case PictureDo::LogScale: {
            auto* box = static_cast<QCheckBox*>(picture().item(PictureItem::LogScale));
            if (box->isChecked() != (step.value != 0))
                QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(box->isChecked(), step.value != 0);
            break;
        }
        case PictureDo::CloseError: {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->accept();
            QTRY_VERIFY(box.isNull());
            break;
        }
        }
    }

    void checkPictureAt(int percent)
    {
        const int dpi = 96 * percent / 100;
        const QString at = QStringLiteral(" at %1 %").arg(percent);
        QCOMPARE(picture().size(),
                 QSize(Pixels(ui::kPictureWindow.clientWidth, dpi), Pixels(ui::kPictureWindow.clientHeight, dpi)));
        QCOMPARE(picture().minimumSize(), picture().maximumSize());
        for (const ui::PictureRow& row : ui::kPictureItems) {
            QWidget* item = picture().item(row.item);
            const QString name = FromText(row.name);
            QCOMPARE(item->geometry(), QRect(Pixels(row.left, dpi), Pixels(row.top, dpi), Pixels(row.width, dpi),
                                             Pixels(row.height, dpi)));
            QVERIFY2(QFontInfo(item->font()).pixelSize() == qRound(ui::kPictureWindow.font.pointSize * dpi / 72.0),
                     qPrintable(name + at));
            if (auto* chart = qobject_cast<ui::ChartView*>(item))
                QCOMPARE(chart->scale(), percent / 100.0);
            // Every caption whole in its room, but the box that scrolls.
            QString failure;
            if (row.kind != ui::PictureKind::Text && row.kind != ui::PictureKind::Chart)
                QVERIFY2(window_tests::CaptionFits(item, failure), qPrintable(failure + at));
        }
    }

    std::unique_ptr<ui::ProgramZoom> zoom;
    std::unique_ptr<ui::ProgramWindows> windows;
};

INDUCTIVE_WINDOW_TEST_MAIN(PictureFormTest)
#include "picture_form_test.moc"

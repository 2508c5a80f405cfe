// Every caption and text sits in its box as at 96 DPI: on a screen of the
// DPI under test (QT_FONT_DPI) and at every step of the zoom, the text's
// ink, found in the control's own pixels, lies where it lies at 96 DPI and
// 100 %, to within a pixel or two at 96 DPI's scale (the glyphs are drawn
// afresh at each size, their edges a little apart).
//
// The run at 96 DPI writes what it finds to the file that INK_AT_96_DPI
// names; the runs at other DPIs read it (ctest runs the first before them).

#include "caption_room.h"
#include "main_form.h"
#include "program_zoom.h"
#include "window_test_main.h"
#include "zoom.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>
#include <QWindow>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {

// The controls with a text.
const char* const kTextControls[] = {"Label1_0",  "Text2",     "Command1_0", "Command1_1",
                                     "Option1_0", "Option1_1", "Frame1",     "Text1_0"};

// How far the ink may lie from where it lies at 96 DPI, in pixels at 96
// DPI: its centre from top to bottom, its top and bottom, which the glyphs'
// hinting at each size moves the most, and the end it is aligned to along
// the line, or its middle when centred. Its other end follows the glyphs'
// widths, which the hinting rounds at each size (a caption of 10 letters
// ends 3 pixels apart at 96 DPI and at 150 % with full hinting).
constexpr qreal kCentreTolerance = 1.5;
constexpr qreal kEdgeTolerance = 2.0;

// Whether the control centres its text along the line; else it starts it
// at the left.
bool CentresItsText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->alignment() & Qt::AlignHCenter;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->alignment() & Qt::AlignHCenter;
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->alignment() & Qt::AlignHCenter;
    return qobject_cast<const QPushButton*>(control) != nullptr;
}

// The room of the transcript's first line: its box's text area, down to the
// second line.
QRect FirstLineRoom(const QPlainTextEdit* box)
{
    const QRect viewport = box->viewport()->geometry();
    QTextCursor second(box->document()->firstBlock().next());
    return QRect(viewport.left(), viewport.top(), viewport.width(), box->cursorRect(second).top());
}

// The frame's title, whole: the frame is drawn without the option buttons
// in it, whose captions would count as its ink.
QRect TitleRoom(const QGroupBox* frame)
{
    const auto option = window_tests::StyleOptionOf<QGroupBox, QStyleOptionGroupBox>(frame);
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
}

// Where the control's text can be, clear of its borders and indicator.
QRect RoomOf(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return FirstLineRoom(box);
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return TitleRoom(frame);
    return window_tests::CaptionRoomOf(control).room;
}

// The control as the screen shows it: at the window's device pixels to a
// pixel, on the window's colour; the frame without the controls in it, the
// others whole (the transcript box's text is drawn by a widget inside it).
QImage Drawn(QWidget* control)
{
    const qreal ratio = control->window()->windowHandle()->devicePixelRatio();
    QImage image(control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(control->window()->palette().color(QPalette::Window));
    QWidget::RenderFlags flags = QWidget::DrawWindowBackground;
    if (!qobject_cast<QGroupBox*>(control))
        flags |= QWidget::DrawChildren;
    control->render(&image, QPoint(), QRegion(), flags);
    return image;
}

// The text's ink in the control, in pixels at 96 DPI and 100 %: its box
// and its centre from top to bottom.
struct Ink {
    qreal top = 0;
    qreal bottom = 0;
    qreal left = 0;
    qreal right = 0;
    qreal centre = 0;
};

// How black a pixel is, 0 for none: the texts are black; no border,
// background or indicator that the room holds comes near (the red button's
// border is 182, 0, 0).
int Blackness(QRgb pixel)
{
    return qMax(0, 128 - qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))));
}

// The ink inside `room`; false when there is none. `scale` is the device
// pixels to a pixel at 96 DPI and 100 %.
bool FindInk(const QImage& image, const QRect& room, qreal scale, Ink& ink)
{
    const qreal ratio = image.devicePixelRatio();
    // The room's whole device pixels.
    const QRect pixels =
        QRect(QPoint(qCeil(room.left() * ratio), qCeil(room.top() * ratio)),
              QPoint(qFloor((room.right() + 1) * ratio) - 1, qFloor((room.bottom() + 1) * ratio) - 1)) &
        image.rect();
    int top = pixels.bottom() + 1;
    int bottom = pixels.top() - 1;
    int left = pixels.right() + 1;
    int right = pixels.left() - 1;
    qreal weight = 0;
    qreal rows = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int blackness = Blackness(line[x]);
            weight += blackness;
            rows += blackness * (y + 0.5);
            // An edge where it is nearly black, not where a glyph's edge
            // only darkens the background.
            if (blackness <= 16)
                continue;
            top = qMin(top, y);
            bottom = qMax(bottom, y);
            left = qMin(left, x);
            right = qMax(right, x);
        }
    }
    if (bottom < top)
        return false;
    ink = {top / scale, (bottom + 1) / scale, left / scale, (right + 1) / scale, rows / weight / scale};
    return true;
}

QString Describe(const Ink& ink)
{
    return QStringLiteral("rows %1 to %2 (centre %3), columns %4 to %5")
        .arg(ink.top, 0, 'f', 2)
        .arg(ink.bottom, 0, 'f', 2)
        .arg(ink.centre, 0, 'f', 2)
        .arg(ink.left, 0, 'f', 2)
        .arg(ink.right, 0, 'f', 2);
}

int DpiUnderTest()
{
    return qEnvironmentVariableIntValue("QT_FONT_DPI");
}

}  // namespace

class MainFormTextPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // What the window shows at 100 %: at 96 DPI written for the other DPIs,
    // at any other read from the run at 96 DPI.
    void initTestCase()
    {
        QVERIFY2(DpiUnderTest() > 0, "QT_FONT_DPI must give the DPI under test");
        const QString file = qEnvironmentVariable("INK_AT_96_DPI");
        QVERIFY2(!file.isEmpty(), "INK_AT_96_DPI must name the file of the ink at 96 DPI");
        zoom = std::make_unique<ui::ProgramZoom>();
        form = std::make_unique<ui::MainForm>(zoom.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // No caret in the transcript box: it would count as ink.
        form->Text1[0]->clearFocus();
        qInfo("DPI under test: %d, %g device pixels to a pixel", DpiUnderTest(),
              form->windowHandle()->devicePixelRatio());

        for (const char* name : kTextControls) {
            Ink ink;
            QVERIFY2(measure(QString::fromLatin1(name), ink), name);
            atStart.insert(QString::fromLatin1(name), ink);
        }
        if (DpiUnderTest() == 96) {
            at96 = atStart;
            QVERIFY(writeInk(file, at96));
        } else {
            QVERIFY2(readInk(file, at96),
                     qPrintable(QStringLiteral("no ink at 96 DPI in %1: run at 96 DPI first").arg(file)));
        }
    }
    void cleanupTestCase()
    {
        form.reset();
        zoom.reset();
    }

    // The number sits in the middle of its box, from top to bottom: a digit
    // reaches from the line's baseline to the capitals' height, which the
    // box's centring of the line leaves as far from its top as from its
    // bottom.
    void numberSitsInTheMiddleOfItsBox()
    {
        const Ink& ink = atStart.value(QStringLiteral("Text2"));
        const qreal height = form->Text2->height();
        qInfo("\"7\": %s in a box %g high", qPrintable(Describe(ink)), height);
        QVERIFY2(qAbs(ink.top - (height - ink.bottom)) <= kCentreTolerance, qPrintable(Describe(ink)));
    }

    void textSitsAsAt96Dpi_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : kTextControls)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void textSitsAsAt96Dpi()
    {
        QFETCH(QString, name);
        compare(name, atStart.value(name), QStringLiteral("at %1 DPI").arg(DpiUnderTest()));
    }

    // Zoomed, as at a higher DPI: every text where it is at 100 %, grown
    // with its box.
    void textSitsAsAt96DpiAtEveryZoomStep()
    {
        while (zoom->zoom().percent() < ui::kZoomSteps.back()) {
            zoom->apply(ui::ZoomRequest::In);
            form->Text1[0]->clearFocus();
            for (const char* name : kTextControls) {
                Ink ink;
                QVERIFY2(measure(QString::fromLatin1(name), ink), name);
                compare(QString::fromLatin1(name), ink,
                        QStringLiteral("at %1 DPI, zoomed to %2 %").arg(DpiUnderTest()).arg(zoom->zoom().percent()));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        zoom->apply(ui::ZoomRequest::Reset);
    }

private:
    bool measure(const QString& name, Ink& ink) const
    {
        QWidget* control = form->findChild<QWidget*>(name);
        if (!control)
            return false;
        const qreal scale = form->windowHandle()->devicePixelRatio() * zoom->factor();
        return FindInk(Drawn(control), RoomOf(control), scale, ink);
    }

    void compare(const QString& name, const Ink& ink, const QString& where) const
    {
        const Ink expected = at96.value(name);
        qInfo("%s %s: %s; at 96 DPI: %s", qPrintable(name), qPrintable(where), qPrintable(Describe(ink)),
              qPrintable(Describe(expected)));
        const bool centred = CentresItsText(form->findChild<QWidget*>(name));
        const qreal along = centred ? (ink.left + ink.right) / 2 : ink.left;
        const qreal expectedAlong = centred ? (expected.left + expected.right) / 2 : expected.left;
        const bool rows = qAbs(ink.centre - expected.centre) <= kCentreTolerance &&
                          qAbs(ink.top - expected.top) <= kEdgeTolerance &&
                          qAbs(ink.bottom - expected.bottom) <= kEdgeTolerance;
        const bool columns = qAbs(along - expectedAlong) <= kEdgeTolerance;
        QVERIFY2(
            rows && columns,
            qPrintable(QStringLiteral("%1 %2: %3; at 96 DPI: %4").arg(name, where, Describe(ink), Describe(expected))));
    }

    static bool writeInk(const QString& file, const QMap<QString, Ink>& inks)
    {
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream stream(&out);
        for (auto i = inks.begin(); i != inks.end(); ++i)
            stream << i.key() << ' ' << i->top << ' ' << i->bottom << ' ' << i->left << ' ' << i->right << ' '
                   << i->centre << '\n';
        stream.flush();
        return out.commit();
    }

    static bool readInk(const QString& file, QMap<QString, Ink>& inks)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream stream(&in);
        QString line;
        while (stream.readLineInto(&line)) {
            const QStringList fields = line.split(QLatin1Char(' '));
            if (fields.size() != 6)
                return false;
            qreal values[5];
            for (int i = 0; i < 5; ++i) {
                bool ok = false;
                values[i] = fields[i + 1].toDouble(&ok);
                if (!ok)
                    return false;
            }
            inks.insert(fields[0], {values[0], values[1], values[2], values[3], values[4]});
        }
        for (const char* control : kTextControls) {
            if (!inks.contains(QString::fromLatin1(control)))
                return false;
        }
        return true;
    }

    std::unique_ptr<ui::ProgramZoom> zoom;
    std::unique_ptr<ui::MainForm> form;
    QMap<QString, Ink> atStart;
    QMap<QString, Ink> at96;
};

INDUCTIVE_WINDOW_TEST_MAIN(MainFormTextPlacementTest)
#include "main_form_text_placement_test.moc"

/*
 * Paints one chart and finds the data point under the pointer. draw() and clear() replace the
 * stored chart and ask for a repaint; painting then lays down the axes, the series with their
 * marks, and the legend, in that order. Painting and hit testing both take their places from
 * geometry(), which works them out anew from the widget's size, font and scale, so a point is
 * found where it is drawn. The hovered index is kept between mouse events, so that a signal goes
 * out only when it changes.
 */
#include "chart_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>

namespace ui {

namespace {

// Lengths at 100 %, in the layout's pixels.
constexpr qreal kTick = 4;
constexpr qreal kGap = 4;
constexpr qreal kLineDot = 2;     // a sequence's dots, radius
constexpr qreal kCrowdDot = 1.5;  // the interval's thousands of dots, radius
constexpr qreal kMarkDot = 4.5;   // the fall, radius
// Multiplied by the scale when used, so the reach grows with the dots.
constexpr qreal kPointReach = 8;  // how far from a point the pointer still points at it
constexpr qreal kTickFontShare = 0.75;

QString FromText(const inductive::Text& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A screen reader is told that the widget is a chart, by the name that the
// picture gives it.
QAccessibleInterface* ChartAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ChartView::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    // Null tells Qt that this factory does not serve the object, and Qt goes on to its other ones.
    return nullptr;
}

}  // namespace

const QColor ChartView::kFirstSeriesColour{0x1f, 0x5f, 0xbf};
const QColor ChartView::kSecondSeriesColour{0xe0, 0x7b, 0x00};
const QColor ChartView::kMarkColour{0xd0, 0x10, 0x10};
const QColor ChartView::kLevelColour{0x2e, 0x8b, 0x3e};

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    // The factory serves the whole process, so a function-local static installs it once, when the
    // first chart is constructed.
    static const bool installed = [] {
        QAccessible::installFactory(ChartAccessible);
        return true;
    }();
    static_cast<void>(installed);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setPointable(bool pointable)
{
    pointable_ = pointable;
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // go unnoticed.
    setMouseTracking(pointable);
}

void ChartView::draw(const PictureChart& chart)
{
    chart_ = chart;
    // The old index belongs to the old chart's points. It is dropped without a pointHovered
    // signal; the next mouse move finds the point anew.
    hovered_ = -1;
    setAccessibleName(FromText(chart.accessibleName));
    update();
}

void ChartView::clear()
{
    chart_.reset();
    hovered_ = -1;
    setAccessibleName(QString());
    update();
}

void ChartView::setScale(qreal factor)
{
    // This scales margins, lines and dots only. The text follows the widget's font, which the
    // caller has to set to match.
    scale_ = factor;
    update();
}

QFont ChartView::tickFont() const
{
    QFont small = font();
    // Needs a font sized in points, since pointSizeF() is -1 for one sized in pixels. A 12 point
    // font gives ticks of 9 points.
    small.setPointSizeF(font().pointSizeF() * kTickFontShare);
    return small;
}

lesson::ChartGeometry ChartView::geometry() const
{
    const QFontMetricsF metrics(tickFont());
    const qreal s = scale_;
    // Room on the left for the widest of the value axis's numbers, which
    // depend on the values alone, and for the other axis's title, which
    // stands left of its first number, "0"; above for the value axis's
    // title and the legend, below for the other axis's numbers.
    qreal widest = 0;
    qreal title = 0;
    if (chart_) {
        // The left margin must be known before the axis can be placed, yet it depends on the
        // axis's labels. A throwaway axis over the range 0 to 1 gives the labels; its positions
        // are not used.
        const lesson::ChartAxis values(chart_->yScale, chart_->highestY, 0, 1);
        for (const lesson::AxisTick& tick : values.ticks())
            widest = std::max(widest, metrics.horizontalAdvance(FromText(tick.label)));
        title = metrics.horizontalAdvance(QString::fromUtf8(chart_->xTitle)) +
                metrics.horizontalAdvance(QStringLiteral("0")) / 2 + 2 * kGap * s;
    }
    // The number at the right end is centred on its tick, so half of it reaches past the plot and
    // needs room there.
    const qreal lastLabel = chart_ ? metrics.horizontalAdvance(QString::number(chart_->highestX, 'f', 0)) : 0;
    const qreal w = width();
    const qreal h = height();
    // At scale 1, numbers 30 pixels wide ask for 30 + 8 = 38 on the left; a title 40 wide beside a
    // "0" 6 wide asks for 40 + 3 + 8 = 51, and the larger wins. In a widget 146 high with text 14
    // high, the plot ends at 146 - 4 - 14 - 1 = 127.
    const lesson::ChartBox box{w,
                               h,
                               std::max(widest + (kTick + kGap) * s, title),
                               metrics.height() + 2 * kGap * s,
                               w - lastLabel / 2 - kGap * s,
                               h - kTick * s - metrics.height() - s};
    // With no chart, ranges of 1 on a linear scale stand in, so that the geometry still has a span
    // to work with.
    return lesson::ChartGeometry(box, chart_ ? chart_->highestX : 1, chart_ ? chart_->highestY : 1,
                                 chart_ ? chart_->yScale : lesson::AxisScale::Linear);
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!chart_)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const lesson::ChartGeometry geometry = this->geometry();
    // The axes come first: they lie under the data, and they set the painter's tick font, which
    // the legend measures and draws with.
    paintAxes(painter, geometry);
    paintSeries(painter, geometry);
    paintLegend(painter, geometry);
}

void ChartView::paintAxes(QPainter& painter, const lesson::ChartGeometry& geometry) const
{
    const lesson::ChartBox& box = geometry.box();
    const qreal s = scale_;
    painter.setFont(tickFont());
    const QFontMetricsF metrics(painter.font());
    const QPen grid(QColor(0xe4, 0xe4, 0xe4), s);
    const QPen axis(QColor(0x40, 0x40, 0x40), s);
    const QColor ink(0x20, 0x20, 0x20);

    // The value axis: a line across the chart at each round value.
    for (const lesson::AxisTick& tick : geometry.yAxis().ticks()) {
        const qreal y = tick.position;
        painter.setPen(grid);
        painter.drawLine(QPointF(box.plotLeft, y), QPointF(box.plotRight, y));
        painter.setPen(axis);
        painter.drawLine(QPointF(box.plotLeft - kTick * s, y), QPointF(box.plotLeft, y));
        painter.setPen(ink);
        // The label's box is centred on the tick's height and ends 6 pixels, at scale 1, left of
        // the plot, clear of the tick mark of 4.
        const QRectF label(0, y - metrics.height() / 2, box.plotLeft - (kTick + kGap / 2) * s, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, FromText(tick.label));
    }
    for (const lesson::AxisTick& tick : geometry.xAxis().ticks()) {
        const qreal x = tick.position;
        painter.setPen(axis);
        painter.drawLine(QPointF(x, box.plotBottom), QPointF(x, box.plotBottom + kTick * s));
        painter.setPen(ink);
        // Half the text's width and a gap, so that the box is centred on the tick and wider than
        // its number.
        const qreal half = metrics.horizontalAdvance(FromText(tick.label)) / 2 + kGap * s;
        painter.drawText(QRectF(x - half, box.plotBottom + kTick * s, 2 * half, metrics.height()), Qt::AlignCenter,
                         FromText(tick.label));
    }
    painter.setPen(axis);
    painter.drawLine(QPointF(box.plotLeft, box.plotTop), QPointF(box.plotLeft, box.plotBottom));
    painter.drawLine(QPointF(box.plotLeft, box.plotBottom), QPointF(box.plotRight, box.plotBottom));

    // The titles: the values' above their numbers, the other's left of
    // its first number.
    painter.setPen(ink);
    painter.drawText(QRectF(kGap / 2 * s, 0, box.plotRight, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(chart_->yTitle));
    // Takes off the same half "0" as geometry() allowed for. The margin there is at least the
    // title's width, that half and two gaps, so the title fits with a gap to spare.
    const qreal titleRight = box.plotLeft - metrics.horizontalAdvance(QStringLiteral("0")) / 2 - kGap * s;
    painter.drawText(QRectF(0, box.plotBottom + kTick * s, titleRight, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(chart_->xTitle));
}

void ChartView::paintSeries(QPainter& painter, const lesson::ChartGeometry& geometry) const
{
    const lesson::ChartBox& box = geometry.box();
    const qreal s = scale_;
    // The start's level, under the data.
    if (chart_->level) {
        QPen level(kLevelColour, 1.5 * s, Qt::DashLine);
        painter.setPen(level);
        // Only the height matters for a level, so any x would do.
        const qreal y = geometry.place(0, *chart_->level).y;
        painter.drawLine(QPointF(box.plotLeft, y), QPointF(box.plotRight, y));
    }
    for (std::size_t i = 0; i < chart_->series.size(); ++i) {
        const ChartSeries& series = chart_->series[i];
        // Colours go by position: every series after the first shares the second colour.
        const QColor colour = i == 0 ? kFirstSeriesColour : kSecondSeriesColour;
        QPolygonF points;
        points.reserve(static_cast<int>(series.values.size()));
        for (std::size_t k = 0; k < series.values.size(); ++k) {
            // Values stand one unit apart from firstX: with firstX 2, the value at index 25 is
            // placed at x = 27.
            const lesson::ChartPoint at = geometry.place(series.firstX + static_cast<double>(k), series.values[k]);
            points.append(QPointF(at.x, at.y));
        }
        const bool line = series.style == SeriesStyle::Line;
        if (line) {
            painter.setPen(QPen(colour, 1.5 * s));
            painter.drawPolyline(points);
        }
        paintDots(painter, points, colour, (line ? kLineDot : kCrowdDot) * s);
    }
    // Drawn after all the series, so that their dots cannot cover it; the white outline sets it
    // off from them.
    if (chart_->mark) {
        const lesson::ChartPoint at = geometry.place(chart_->mark->x, chart_->mark->y);
        painter.setPen(QPen(Qt::white, s));
        painter.setBrush(kMarkColour);
        painter.drawEllipse(QPointF(at.x, at.y), kMarkDot * s, kMarkDot * s);
        // The ring below is drawn with the brush left here, and a filled one would hide its point.
        painter.setBrush(Qt::NoBrush);
    }
    if (hovered_ >= 0 && !chart_->series.empty()) {
        const ChartSeries& first = chart_->series.front();
        const auto index = static_cast<std::size_t>(hovered_);
        // Checked against the values, as the index was found in an earlier event.
        if (index < first.values.size()) {
            const lesson::ChartPoint at =
                geometry.place(first.firstX + static_cast<double>(index), first.values[index]);
            painter.setPen(QPen(Qt::black, s));
            painter.drawEllipse(QPointF(at.x, at.y), 3 * kCrowdDot * s, 3 * kCrowdDot * s);
        }
    }
}

void ChartView::paintDots(QPainter& painter, const QPolygonF& points, const QColor& colour, qreal radius) const
{
    // One dot drawn at the screen's pixels and copied to every point, into
    // a layer of those pixels: thousands of circles drawn one by one take
    // too long once a dot is more than a few pixels wide.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const qreal diameter = 2 * radius * ratio;
    // Rounded up, plus a pixel on either side for the smoothed edge. A radius of 2 on a screen of
    // ratio 1.25 gives a diameter of 5 and an image 7 pixels wide.
    const int side = qCeil(diameter) + 2;
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    {
        QPainter dotPainter(&dot);
        dotPainter.setRenderHint(QPainter::Antialiasing);
        dotPainter.setPen(Qt::NoPen);
        dotPainter.setBrush(colour);
        dotPainter.drawEllipse(QPointF(side / 2.0, side / 2.0), diameter / 2, diameter / 2);
    }
    // As large as the widget in the screen's own pixels. Its ratio stays 1 while the dots are
    // copied, so they are placed in those pixels.
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        // Each copy lands on a whole pixel, so the dot is not resampled. For x = 100.4 at ratio
        // 1.25 and a dot image 7 wide, its left edge is 125.5 - 3.5 = 122.
        for (const QPointF& point : points)
            layerPainter.drawImage(
                QPoint(qRound(point.x() * ratio - side / 2.0), qRound(point.y() * ratio - side / 2.0)), dot);
    }
    // Set only after the copying: from here the layer measures as the widget does, and its pixels
    // fall one to one on the screen's.
    layer.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), layer);
}

void ChartView::paintLegend(QPainter& painter, const lesson::ChartGeometry& geometry) const
{
    // At the top right, each named series' dot and name, the first leftmost.
    const QFontMetricsF metrics(painter.font());
    const qreal s = scale_;
    qreal right = geometry.box().plotRight;
    // Laid out from the right edge leftwards, hence from the last series to the first.
    for (auto series = chart_->series.rbegin(); series != chart_->series.rend(); ++series) {
        const QString name = QString::fromUtf8(series->name);
        if (name.isEmpty())
            continue;
        const qreal textWidth = metrics.horizontalAdvance(name);
        const qreal left = right - textWidth;
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(QRectF(left, 0, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        // In reverse order the first series is the last one reached; it has to get the colour that
        // paintSeries gives it.
        const bool first = series == std::prev(chart_->series.rend());
        const qreal dot = 2 * kLineDot * s;
        painter.setPen(Qt::NoPen);
        painter.setBrush(first ? kFirstSeriesColour : kSecondSeriesColour);
        painter.drawEllipse(QPointF(left - kGap * s - dot / 2, metrics.height() / 2), dot / 2, dot / 2);
        painter.setBrush(Qt::NoBrush);
        // Where the next name to the left ends: past this entry's gap and dot, with four more gaps
        // between entries, 24 pixels left of this name at scale 1.
        right = left - 2 * kGap * s - dot - 3 * kGap * s;
    }
}

std::optional<std::size_t> ChartView::pointAt(const QPointF& at) const
{
    // A chart that is not pointable has no point anywhere, which silences hovering and choosing
    // alike.
    if (!pointable_ || !chart_ || chart_->series.empty())
        return std::nullopt;
    const lesson::ChartGeometry geometry = this->geometry();
    const ChartSeries& first = chart_->series.front();
    std::vector<lesson::ChartPoint> points;
    points.reserve(first.values.size());
    for (std::size_t k = 0; k < first.values.size(); ++k)
        points.push_back(geometry.place(first.firstX + static_cast<double>(k), first.values[k]));
    return lesson::NearestPoint(points, {at.x(), at.y()}, kPointReach * scale_);
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPointF at = event->position();
#else
    const QPointF at = event->localPos();
#endif
    const std::optional<std::size_t> index = pointAt(at);
    const int hovered = index ? static_cast<int>(*index) : -1;
    // Moves within the reach of the same point neither repaint nor signal.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    update();
    // Sent last, so that a slot which draws or clears the chart does not have its reset of
    // hovered_ overwritten.
    emit pointHovered(hovered);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPointF at = event->position();
#else
    const QPointF at = event->localPos();
#endif
    // Looked up afresh at the place of release instead of taken from hovered_, so a tap with no
    // move before it works too. A release away from every point chooses nothing.
    if (const std::optional<std::size_t> index = pointAt(at))
        emit pointChosen(static_cast<int>(*index));
}

void ChartView::leaveEvent(QEvent*)
{
    // Listeners are told of the pointer's leaving only if they were last told of a point.
    if (hovered_ < 0)
        return;
    hovered_ = -1;
    update();
    emit pointHovered(-1);
}

}  // namespace ui

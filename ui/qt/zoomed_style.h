#pragma once

// The application's style with every length it gives multiplied by the
// zoom's factor: the radio buttons' circles, the frames' borders, the scroll
// bar's width and the margins grow with the fonts and the boxes, as they
// would at a higher DPI.

#include <QProxyStyle>

namespace ui {

class ZoomedStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit ZoomedStyle(qreal factor);

    qreal factor() const { return factor_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    qreal factor_;
};

}  // namespace ui

/*
 * Lays out and paints the two information panels over a view. paintTextPanels first measures both
 * panels with the painter's current font, so the caller sets the font, such as textPanelFont,
 * before calling. It then places the legend and paints both backgrounds before any text. The
 * painter state is saved and restored around the whole, so the caller's pen, brush and hints come
 * back unchanged.
 */
#include "viewer/textpanel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{

constexpr int margin = 4;  // between a panel and the view's edge or the other panel
constexpr int padding = 5; // between a panel's border and its text

void paintPanel(QPainter& painter, const QRect& rect)
{
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(QColor(255, 255, 255, 205));
    // The half-pixel inset puts the one-pixel antialiased border on whole pixels instead of
    // smearing it across two.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace

QFont textPanelFont()
{
    // The installed families are checked on every call.
    QFont font(QFontDatabase::families().contains(QStringLiteral("Verdana"))
                   ? QStringLiteral("Verdana")
                   : QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    return font;
}

void paintTextPanels(QPainter& painter, const TextBlock& block, const QSize& area)
{
    const QFontMetrics metrics(painter.font());
    const int pitch = metrics.height();
    // With a pitch of 15 pixels a gap is 7.
    const int gap = pitch / 2; // an empty settings line

    int settingsWidth = 0;
    int settingsHeight = 0;
    for (const QString& line : block.settings) {
        settingsWidth = std::max(settingsWidth, metrics.horizontalAdvance(line));
        settingsHeight += line.isEmpty() ? gap : pitch;
    }
    const QRect settingsPanel(margin, margin, settingsWidth + 2 * padding,
                              settingsHeight + 2 * padding);

    // With an ascent of 12 and a descent of 3 the swatch is a 9-pixel square followed by a 4-pixel
    // gap.
    const int swatch = metrics.ascent() - metrics.descent();
    const int swatchGap = swatch / 2;
    int legendTextWidth = 0;
    for (const LegendLine& line : block.legend)
        legendTextWidth = std::max(legendTextWidth, metrics.horizontalAdvance(line.text));
    QRect legendPanel(0, margin, swatch + swatchGap + legendTextWidth + 2 * padding,
                      static_cast<int>(block.legend.size()) * pitch + 2 * padding);
    // In an 800-wide view with a 90-wide legend, rightAligned is 706. It is used only if it lies
    // more than a margin past the settings panel's right edge. Otherwise the legend goes below,
    // bottom() + 1 being the first row past the settings rect.
    const int rightAligned = area.width() - margin - legendPanel.width();
    if (rightAligned > settingsPanel.right() + margin)
        legendPanel.moveLeft(rightAligned);
    else
        legendPanel.moveTopLeft(QPoint(margin, settingsPanel.bottom() + 1 + margin));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanel(painter, settingsPanel);
    paintPanel(painter, legendPanel);
    // Swatches and text are drawn without antialiasing so the squares keep sharp edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(Qt::black);
    int top = settingsPanel.top() + padding;
    for (const QString& line : block.settings) {
        if (line.isEmpty()) {
            top += gap;
            continue;
        }
        // drawText takes a baseline, so each line's top is shifted down by the ascent.
        painter.drawText(settingsPanel.left() + padding, top + metrics.ascent(), line);
        top += pitch;
    }

    top = legendPanel.top() + padding;
    const int left = legendPanel.left() + padding;
    for (const LegendLine& line : block.legend) {
        const int baseline = top + metrics.ascent();
        // The swatch sits on the baseline, as tall as a digit, with a dark rim for pale colours.
        const QRect square(left, baseline - swatch, swatch, swatch);
        painter.fillRect(square, QColor(line.colour[0], line.colour[1], line.colour[2]));
        painter.setPen(QColor(0, 0, 0, 160));
        // The rim is shrunk by one pixel because a one-pixel pen outline covers one pixel more
        // than the rect's width and height.
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(left + swatch + swatchGap, baseline, line.text);
        top += pitch;
    }
    painter.restore();
}

#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdlib>

// Compares a picture with tests/ui/baselines/<name>.png. A pixel differs when one of its
// channels differs by more than channelTolerance; the picture matches when at most
// pixelTolerance pixels differ. Both allow for glyph antialiasing and line rasterisation that
// may move by a pixel between FreeType and Mesa builds; a real change (a missing line of text,
// a colour or a view) touches hundreds of pixels. A missing baseline is written and fails, so
// every new baseline is looked at before it is committed. Returns an empty string on a match.
inline QString compareWithBaseline(const QImage& picture, const QString& name,
                                   int channelTolerance = 16, int pixelTolerance = 40)
{
    const QString baselinePath = QStringLiteral(BASELINE_DIR "/%1.png").arg(name);
    const QImage actual = picture.convertToFormat(QImage::Format_ARGB32);
    QImage baseline(baselinePath);
    if (baseline.isNull()) {
        actual.save(baselinePath);
        return QStringLiteral("no baseline; wrote %1 for review").arg(baselinePath);
    }
    const QString actualPath = QDir::current().filePath(name + QStringLiteral(".actual.png"));
    baseline = baseline.convertToFormat(QImage::Format_ARGB32);
    if (baseline.size() != actual.size()) {
        actual.save(actualPath);
        return QStringLiteral("size %1x%2, baseline %3x%4; wrote %5")
            .arg(actual.width())
            .arg(actual.height())
            .arg(baseline.width())
            .arg(baseline.height())
            .arg(actualPath);
    }
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = baseline.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > channelTolerance ||
                std::abs(qGreen(a) - qGreen(b)) > channelTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > channelTolerance ||
                std::abs(qAlpha(a) - qAlpha(b)) > channelTolerance)
                ++differing;
        }
    if (differing <= pixelTolerance) return {};
    actual.save(actualPath);
    return QStringLiteral("%1 pixels differ (at most %2 allowed); wrote %3")
        .arg(differing)
        .arg(pixelTolerance)
        .arg(actualPath);
}

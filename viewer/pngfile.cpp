#include "viewer/pngfile.h"

#include "model/wholefile.h"

#include <QBuffer>

bool writePngWhole(const QImage& picture, const QString& path, QString& error)
{
    // Encoded in memory first: a write failing inside libpng jumps past Qt's clean-up of the
    // picture's converted copy, which then leaks.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", -1)) {
        error = QStringLiteral("cannot encode the picture for %1").arg(path);
        return false;
    }
    return writeWholeFile(path, bytes, error);
}

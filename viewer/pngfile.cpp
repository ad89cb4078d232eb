#include "viewer/pngfile.h"

#include "model/wholefile.h"

bool writePngWhole(const QImage& picture, const QString& path, QString& error)
{
    return writeWholeFile(
        path, [&picture](QIODevice& file) { return picture.save(&file, "PNG", -1); }, error);
}

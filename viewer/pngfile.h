#pragma once

#include <QImage>
#include <QString>

// Saves the picture as PNG whole or not at all (model/wholefile.h); on failure error names the
// file and says why.
bool writePngWhole(const QImage& picture, const QString& path, QString& error);

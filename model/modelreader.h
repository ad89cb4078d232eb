#pragma once

#include "model/daruziziparameters.h"
#include "model/modeltriangle.h"
#include "model/point.h"
#include "model/scenetriangle.h"

#include <QIODevice>
#include <QString>

// No line of a model comes near this; a longer one is refused rather than held in memory.
constexpr qsizetype longestModelLine = qsizetype(64) << 20;

// Where reading stopped with Status::unusableLine: the line's number from 1, and the key of a
// setting whose value is not a finite number (empty for a line longer than longestModelLine).
struct UnusableLine {
    qint64 number = 0;
    QString key;
};

// Reads the model file, which must be a regular file: setting lines into the parameters, face
// lines as triangles appended to the store. Returns 0, or a status of model/status.h
// (unreadable file, unusable line, too many triangles, user-defined site out of range).
int readModelFile(const QString& path, DaruziziParameters& parameters, SceneStore& store,
                  UnusableLine* unusable = nullptr);

// The same from an open device, line 1 being the header. A triangleLimit below the item buffers'
// lets the fuzzer refuse models of millions of pieces quickly, on the same path.
int readModel(QIODevice& device, DaruziziParameters& parameters, SceneStore& store,
              UnusableLine* unusable = nullptr, long long triangleLimit = storedTriangleLimit);

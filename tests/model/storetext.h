#pragma once

#include "model/scenetriangle.h"

#include <QStringList>

// One line per triangle, "index face S|F (x,y,z)(x,y,z)(x,y,z)", '*' after a corner that
// carries exactTest: readable when a comparison fails.
inline QString describeStore(const SceneStore& store)
{
    QStringList lines;
    for (const SceneTriangle& triangle : store) {
        QString line = QStringLiteral("%1 %2 %3 ")
                           .arg(triangle.index)
                           .arg(triangle.faceIndex)
                           .arg(triangle.analysed ? 'S' : 'F');
        for (const Point* p : {&triangle.corner0, &triangle.corner1, &triangle.corner2})
            line += QStringLiteral("(%1,%2,%3)%4")
                        .arg(p->x)
                        .arg(p->y)
                        .arg(p->z)
                        .arg(p->exactTest ? "*" : "");
        lines << line;
    }
    return lines.join('\n');
}

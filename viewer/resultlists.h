#pragma once

#include "viewer/colourscheme.h"
#include "viewer/resultgeometry.h"

#include <qopengl.h>

// Names of the two compiled display lists of the result; 0 when not compiled.
struct ResultLists {
    GLuint faceList = 0;
    GLuint edgeList = 0;
};

// Immediate drawing with the current context; used for compiling and for one-off renders.
void drawResultFaces(const ResultGeometry& geometry, const ColourTable& colours);
void drawResultEdges(const ResultGeometry& geometry);

// Needs a current context; the colours are compiled in, so a scheme change recompiles.
ResultLists compileResultLists(const ResultGeometry& geometry, const ColourTable& colours);
void deleteResultLists(ResultLists& lists);

/*
 * Turns the result geometry into two OpenGL display lists: one holds triangles coloured by hour
 * class, the other grey triangle outlines. Either draw function can also run on its own in the
 * current context. compileResultLists records each draw between glNewList and glEndList, so the
 * colour table passed at compile time is baked into the face list. deleteResultLists frees
 * whichever names are non-zero and zeroes the struct.
 */
#include "viewer/resultlists.h"

#include <cstdint>
#include <vector>

void drawResultFaces(const ResultGeometry& geometry, const ColourTable& colours)
{
    const auto faceCount = geometry.faceClasses.size();
    if (faceCount == 0) return;
    std::vector<std::uint8_t> vertexColours;
    // Nine bytes per face: three corners of three channels each, and all corners of a face take
    // the same colour, so each triangle is flat-shaded by its class.
    vertexColours.reserve(faceCount * 9);
    for (const std::int8_t hourClass : geometry.faceClasses) {
        // The class value is used directly as the index into the colour table.
        const Rgb& rgb = colours[hourClass];
        for (int corner = 0; corner < 3; ++corner)
            for (const int channel : rgb)
                vertexColours.push_back(static_cast<std::uint8_t>(channel));
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // faceCorners is read as three floats per corner, nine per face, matching the faceCount * 3
    // vertices drawn.
    glVertexPointer(3, GL_FLOAT, 0, geometry.faceCorners.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, vertexColours.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(faceCount * 3));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawResultEdges(const ResultGeometry& geometry)
{
    const auto& corners = geometry.edgeCorners;
    if (corners.empty()) return;
    // Each outline as three segments: a closed loop per triangle in one draw call.
    std::vector<float> segments;
    // Each nine-float triangle becomes six endpoints of three floats, eighteen floats, hence twice
    // the corner count.
    segments.reserve(corners.size() * 2);
    // Offsets 0,3,3,6,6,0 pair the corners as AB, BC, CA; the triangle at first = 9 takes floats
    // from 9, 12, 12, 15, 15 and 9.
    for (std::size_t first = 0; first < corners.size(); first += 9)
        for (const std::size_t from : {0, 3, 3, 6, 6, 0})
            for (std::size_t axis = 0; axis < 3; ++axis)
                segments.push_back(corners[first + from + axis]);
    glColor3ub(neutralGrey[0], neutralGrey[1], neutralGrey[2]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, segments.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
}

ResultLists compileResultLists(const ResultGeometry& geometry, const ColourTable& colours)
{
    ResultLists lists;
    lists.faceList = glGenLists(1);
    glNewList(lists.faceList, GL_COMPILE);
    drawResultFaces(geometry, colours);
    glEndList();
    lists.edgeList = glGenLists(1);
    glNewList(lists.edgeList, GL_COMPILE);
    drawResultEdges(geometry);
    glEndList();
    return lists;
}

void deleteResultLists(ResultLists& lists)
{
    if (lists.faceList != 0) glDeleteLists(lists.faceList, 1);
    if (lists.edgeList != 0) glDeleteLists(lists.edgeList, 1);
    // Zeroing the names makes a second call delete nothing.
    lists = ResultLists{};
}

/*
 * Counts sunshine per point: every visible analysed triangle hands each vertex of its
 * sub-triangles tagged `tag` to a counting callback, and that callback is all the two entry points
 * change.
 */
#include "engine/counting.h"

#include "engine/pointops.h"

namespace
{

template <class Count> void countTaggedVertices(SceneStore& store, int tag, Count count)
{
    for (SceneTriangle& triangle : store) {
        if (!triangle.analysed || !triangle.visible) continue;
        for (const SubTriangle& sub : triangle.subTriangles)
            if (sub.pass == tag)
                for (const int vertex : {sub.a, sub.b, sub.c})
                    count(triangle.points[std::size_t(vertex)]);
    }
}

} // namespace

void countDaruzizi(SceneStore& store, int tag)
{
    countTaggedVertices(store, tag, [](Point& p) { countAll(p); });
}

void countContinuousDaruzizi(SceneStore& store, int minRun, int steps, int tag)
{
    countTaggedVertices(store, tag, [minRun, steps](Point& p) { countRuns(p, minRun, steps); });
}

/*
 * Sets each triangle's visible flag, either from the ids any item buffer shows or, without
 * buffers, from its analysed flag.
 */
#include "engine/visiblemarking.h"

#include <cstdint>
#include <vector>

void markVisibleTriangles(SceneStore& store, const RenderDataList& buffers)
{
    // Gathered over all buffers before any flag is written, so no buffer can clear another's mark.
    std::vector<char> seen(store.size(), 0);
    for (const RenderData& buffer : buffers)
        buffer.image.forEachShownId([&seen](std::uint32_t id) {
            if (id != ItemBuffer::background && id < seen.size()) seen[id] = 1;
        });
    for (std::size_t i = 0; i < store.size(); ++i)
        store[i].visible = seen[i] != 0;
}

void markAnalysedVisible(SceneStore& store)
{
    for (SceneTriangle& triangle : store)
        triangle.visible = triangle.analysed;
}

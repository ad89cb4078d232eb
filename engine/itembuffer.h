#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

// A square picture of triangle ids as the sun sees the scene at one time step.
// Stored in 16 x 16 tiles: most tiles show a single id and keep only that value, the others
// keep their pixels, so hundreds of buffers fit in memory while a lookup stays constant-time.
// Copies share the data, as QImage copies do.
class ItemBuffer {
public:
    static constexpr std::uint32_t background = 0xFFFFFF;
    static constexpr int tileEdge = 16;

    ItemBuffer() = default;
    // The low 24 bits of every pixel of a square 32-bit image.
    static ItemBuffer fromImage(const QImage& image);

    int edge() const { return data ? data->edge : 0; }
    // Row 0 is the top row; a pixel outside the buffer shows the background.
    std::uint32_t id(int column, int row) const
    {
        if (!data || column < 0 || row < 0 || column >= data->edge || row >= data->edge)
            return background;
        const std::uint32_t tile =
            data->tiles[(row / tileEdge) * data->tilesPerRow + column / tileEdge];
        if (!(tile & mixedTile))
            return tile;
        const std::size_t base = std::size_t(tile & ~mixedTile) * tileEdge * tileEdge;
        return data->pixels[base + (row % tileEdge) * tileEdge + column % tileEdge];
    }

    // Calls visit(id) at least once for every id the buffer shows (background included),
    // once per single-id tile and once per pixel of the other tiles.
    template <class Visit> void forEachShownId(Visit visit) const
    {
        if (!data)
            return;
        for (const std::uint32_t tile : data->tiles)
            if (tile & mixedTile) {
                const std::size_t base = std::size_t(tile & ~mixedTile) * tileEdge * tileEdge;
                for (int i = 0; i < tileEdge * tileEdge; ++i)
                    visit(data->pixels[base + i]);
            } else {
                visit(tile);
            }
    }

    QImage toImage() const;
    // Bytes held by this buffer's data, for memory reports.
    std::size_t storageBytes() const;

private:
    static constexpr std::uint32_t mixedTile = 0x80000000u;

    struct Data {
        int edge = 0;
        int tilesPerRow = 0;
        std::vector<std::uint32_t> tiles;  // an id, or mixedTile | number of a pixel block
        std::vector<std::uint32_t> pixels; // pixel blocks of the mixed tiles, row by row
    };
    std::shared_ptr<const Data> data;
};

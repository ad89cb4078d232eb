#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

// A square picture of triangle ids as the sun sees the scene at one time step.
// Stored in 16 x 16 tiles: most tiles show a single id and keep only that value; the others
// keep their few distinct ids and, per pixel, the 1, 2, 4 or 8 bits that choose among them.
// So hundreds of buffers fit in memory while a lookup stays constant-time.
// Copies share the data, as QImage copies do.
class ItemBuffer
{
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
        if (!(tile & mixedTile)) return tile;
        return mixedId(tile, (row % tileEdge) * tileEdge + column % tileEdge);
    }

    // Whether test(id) holds for an id of the tiles that the pixels of columns left..right and
    // rows top..bottom (all inside the buffer) lie in: each id they show is tried, and maybe
    // others of the same tiles.
    template <class Test>
    bool anyIdInTiles(int left, int top, int right, int bottom, Test test) const
    {
        if (!data) return false;
        for (int tileRow = top / tileEdge; tileRow <= bottom / tileEdge; ++tileRow)
            for (int tileColumn = left / tileEdge; tileColumn <= right / tileEdge; ++tileColumn) {
                const std::uint32_t tile = data->tiles[tileRow * data->tilesPerRow + tileColumn];
                if (!(tile & mixedTile)) {
                    if (test(tile)) return true;
                    continue;
                }
                const std::uint32_t* block = data->blocks.data() + (tile & ~mixedTile);
                for (std::uint32_t i = 1; i <= block[0] >> 8; ++i)
                    if (test(block[i])) return true;
            }
        return false;
    }

    // Calls visit(id) at least once for every id the buffer shows (background included):
    // once per single-id tile and once per distinct id of each other tile.
    template <class Visit> void forEachShownId(Visit visit) const
    {
        if (!data) return;
        for (const std::uint32_t tile : data->tiles)
            if (tile & mixedTile) {
                const std::uint32_t* block = data->blocks.data() + (tile & ~mixedTile);
                const std::uint32_t paletteSize = block[0] >> 8;
                for (std::uint32_t i = 1; i <= paletteSize; ++i)
                    visit(block[i]);
            } else {
                visit(tile);
            }
    }

    QImage toImage() const;
    // Bytes held by this buffer's data, for memory reports.
    std::size_t storageBytes() const;

private:
    static constexpr std::uint32_t mixedTile = 0x80000000u;

    // A mixed tile's block in `blocks`: a header word (bits per pixel in the low byte, palette
    // size above it), the palette, then the pixels' palette positions packed into words.
    std::uint32_t mixedId(std::uint32_t tile, int pixel) const
    {
        const std::uint32_t* block = data->blocks.data() + (tile & ~mixedTile);
        const std::uint32_t bits = block[0] & 0xFF;
        const std::uint32_t* packed = block + 1 + (block[0] >> 8);
        const std::uint32_t position = std::uint32_t(pixel) * bits;
        const std::uint32_t entryMask = (1u << bits) - 1;
        return block[1 + ((packed[position / 32] >> (position % 32)) & entryMask)];
    }

    struct Data {
        int edge = 0;
        int tilesPerRow = 0;
        std::vector<std::uint32_t> tiles;  // an id, or mixedTile | offset of its block
        std::vector<std::uint32_t> blocks; // the blocks of the mixed tiles
    };
    std::shared_ptr<const Data> data;
};

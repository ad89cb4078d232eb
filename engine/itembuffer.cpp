/*
 * Converts a 32-bit image to ItemBuffer's tiled form and back. fromImage walks the tiles of the
 * image's top-left square row by row. A tile whose masked pixels all agree stores that id; any
 * other tile stores mixedTile with the offset where appendBlock writes its block. toImage reads
 * every pixel back through id, with alpha set opaque.
 */
#include "engine/itembuffer.h"

#include <algorithm>

namespace
{

constexpr int tilePixels = ItemBuffer::tileEdge * ItemBuffer::tileEdge;

// Appends a mixed tile's block: its distinct ids in the order first seen, then each pixel's
// position among them in as few bits as their count allows.
void appendBlock(std::vector<std::uint32_t>& blocks, const std::uint32_t (&pixels)[tilePixels])
{
    // Seeding entry 0 with the first pixel lets the loop start matching at once. A tile has at
    // most 256 ids, so each position fits in a byte.
    std::uint32_t palette[tilePixels] = {pixels[0]};
    std::uint8_t entries[tilePixels];
    std::uint32_t paletteSize = 1;
    std::uint32_t entry = 0;
    for (int i = 0; i < tilePixels; ++i) {
        // Neighbouring pixels mostly repeat an id, so search only when it changes.
        if (palette[entry] != pixels[i]) {
            entry = 0;
            while (entry < paletteSize && palette[entry] != pixels[i])
                ++entry;
            if (entry == paletteSize) palette[paletteSize++] = pixels[i];
        }
        entries[i] = std::uint8_t(entry);
    }
    // For example, 3 ids need 2 bits and 17 ids need 8.
    const std::uint32_t bits = paletteSize <= 2    ? 1
                               : paletteSize <= 4  ? 2
                               : paletteSize <= 16 ? 4
                                                   : 8;
    blocks.push_back(bits | paletteSize << 8);
    blocks.insert(blocks.end(), palette, palette + paletteSize);
    const std::size_t packed = blocks.size();
    // 256 pixels times 1, 2, 4 or 8 bits always fill whole words, and no position straddles two
    // words. The words start at zero because positions are ORed in. Three ids thus take 1 + 3 + 16
    // words.
    blocks.resize(packed + tilePixels * bits / 32, 0);
    for (int i = 0; i < tilePixels; ++i) {
        const std::uint32_t position = std::uint32_t(i) * bits;
        blocks[packed + position / 32] |= std::uint32_t(entries[i]) << (position % 32);
    }
}

} // namespace

ItemBuffer ItemBuffer::fromImage(const QImage& image)
{
    const QImage source =
        image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    auto built = std::make_shared<Data>();
    // Only the top-left square of side min(width, height) is kept.
    const int edge = std::min(source.width(), source.height());
    built->edge = edge;
    // Rounded up: an edge of 100 gives 7 tiles per row, the last one 4 pixels wide.
    built->tilesPerRow = (edge + tileEdge - 1) / tileEdge;
    built->tiles.reserve(std::size_t(built->tilesPerRow) * built->tilesPerRow);

    std::uint32_t block[tilePixels];
    for (int tileRow = 0; tileRow < built->tilesPerRow; ++tileRow) {
        for (int tileColumn = 0; tileColumn < built->tilesPerRow; ++tileColumn) {
            const int top = tileRow * tileEdge;
            const int left = tileColumn * tileEdge;
            const int rows = std::min(tileEdge, edge - top);
            const int columns = std::min(tileEdge, edge - left);
            // The mask drops alpha, so pixels that differ only in alpha give the same id.
            const std::uint32_t first =
                reinterpret_cast<const std::uint32_t*>(source.constScanLine(top))[left] &
                background;
            bool single = true;
            // Pixels beyond the edge of a border tile are never looked up; pad with the first.
            std::fill(std::begin(block), std::end(block), first);
            for (int r = 0; r < rows; ++r) {
                const auto* line =
                    reinterpret_cast<const std::uint32_t*>(source.constScanLine(top + r)) + left;
                for (int c = 0; c < columns; ++c) {
                    const std::uint32_t id = line[c] & background;
                    block[r * tileEdge + c] = id;
                    single = single && id == first;
                }
            }
            if (single) {
                built->tiles.push_back(first);
            } else {
                built->tiles.push_back(mixedTile | std::uint32_t(built->blocks.size()));
                appendBlock(built->blocks, block);
            }
        }
    }
    // Releases growth slack, since many buffers stay in memory at once.
    built->blocks.shrink_to_fit();
    ItemBuffer buffer;
    buffer.data = std::move(built);
    return buffer;
}

QImage ItemBuffer::toImage() const
{
    const int n = edge();
    QImage image(n, n, QImage::Format_ARGB32);
    for (int row = 0; row < n; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        for (int column = 0; column < n; ++column)
            line[column] = 0xFF000000u | id(column, row);
    }
    return image;
}

std::size_t ItemBuffer::storageBytes() const
{
    if (!data) return 0;
    // Counts capacities, so reserved but unused space is included.
    return sizeof(Data) + data->tiles.capacity() * sizeof(std::uint32_t) +
           data->blocks.capacity() * sizeof(std::uint32_t);
}

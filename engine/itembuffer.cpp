#include "engine/itembuffer.h"

#include <algorithm>

ItemBuffer ItemBuffer::fromImage(const QImage& image)
{
    const QImage source = image.format() == QImage::Format_ARGB32 ||
                                  image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    auto built = std::make_shared<Data>();
    const int edge = std::min(source.width(), source.height());
    built->edge = edge;
    built->tilesPerRow = (edge + tileEdge - 1) / tileEdge;
    built->tiles.reserve(std::size_t(built->tilesPerRow) * built->tilesPerRow);

    std::uint32_t block[tileEdge * tileEdge];
    for (int tileRow = 0; tileRow < built->tilesPerRow; ++tileRow) {
        for (int tileColumn = 0; tileColumn < built->tilesPerRow; ++tileColumn) {
            const int top = tileRow * tileEdge;
            const int left = tileColumn * tileEdge;
            const int rows = std::min(tileEdge, edge - top);
            const int columns = std::min(tileEdge, edge - left);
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
                const auto blockNumber = std::uint32_t(built->pixels.size() / (tileEdge * tileEdge));
                built->tiles.push_back(mixedTile | blockNumber);
                built->pixels.insert(built->pixels.end(), std::begin(block), std::end(block));
            }
        }
    }
    built->pixels.shrink_to_fit();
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
    if (!data)
        return 0;
    return sizeof(Data) + data->tiles.capacity() * sizeof(std::uint32_t) +
           data->pixels.capacity() * sizeof(std::uint32_t);
}

/*
 * Checks that an ItemBuffer built from a framebuffer-style picture gives back every pixel's 24-bit
 * id, reports exactly the ids the picture shows, and turns back into the same colours.
 * pictureWithIdsPerTile sets how many different ids each tile holds, so the rows step through the
 * per-pixel widths the buffer must handle.
 */
#include "engine/itembuffer.h"

#include <QtTest>

#include <set>

namespace
{

// A picture whose every whole tile shows `distinct` ids, spread over all three id bytes, with
// alpha set as the framebuffer delivers it.
QImage pictureWithIdsPerTile(int edge, int distinct)
{
    QImage image(edge, edge, QImage::Format_ARGB32);
    for (int row = 0; row < edge; ++row)
        for (int column = 0; column < edge; ++column) {
            // Tiles are numbered row * 100 + column, which stays distinct while there are fewer
            // than 100 tile columns.
            const int tile = (row / ItemBuffer::tileEdge) * 100 + column / ItemBuffer::tileEdge;
            const int inTile =
                (row % ItemBuffer::tileEdge) * ItemBuffer::tileEdge + column % ItemBuffer::tileEdge;
            // (inTile * 7) % distinct gives at most distinct values per tile. Times 65537
            // (0x10001) it sets matching bits in the low and third bytes, the tile part times 977
            // spreads over the rest, and the mask keeps 24 bits.
            const std::uint32_t id =
                (std::uint32_t(tile) * 977u + std::uint32_t((inTile * 7) % distinct) * 65537u) &
                0xFFFFFFu;
            image.setPixel(column, row, 0xFF000000u | id);
        }
    return image;
}

} // namespace

class TestItemBuffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsEveryPixelsId_data();
    void keepsEveryPixelsId();
};

void TestItemBuffer::keepsEveryPixelsId_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("distinct");
    // Tile contents at each step of the per-pixel bit width, and border tiles cut short.
    QTest::newRow("one id") << 48 << 1;
    QTest::newRow("two ids") << 48 << 2;
    QTest::newRow("three ids") << 48 << 3;
    QTest::newRow("five ids") << 48 << 5;
    QTest::newRow("sixteen ids") << 48 << 16;
    QTest::newRow("seventeen ids") << 48 << 17;
    QTest::newRow("every pixel its own id") << 48 << 256;
    QTest::newRow("part tiles at the border") << 37 << 5;
}

void TestItemBuffer::keepsEveryPixelsId()
{
    QFETCH(int, edge);
    QFETCH(int, distinct);
    const QImage picture = pictureWithIdsPerTile(edge, distinct);
    const ItemBuffer buffer = ItemBuffer::fromImage(picture);
    QCOMPARE(buffer.edge(), edge);

    std::set<std::uint32_t> pictured;
    for (int row = 0; row < edge; ++row)
        for (int column = 0; column < edge; ++column) {
            const std::uint32_t id = picture.pixel(column, row) & 0xFFFFFFu;
            pictured.insert(id);
            if (buffer.id(column, row) != id)
                QFAIL(qPrintable(QString("pixel (%1, %2): %3 kept as %4")
                                     .arg(column)
                                     .arg(row)
                                     .arg(id, 0, 16)
                                     .arg(buffer.id(column, row), 0, 16)));
        }
    std::set<std::uint32_t> shown;
    // Collected into a set, so an id reported more than once still compares equal.
    buffer.forEachShownId([&shown](std::uint32_t id) { shown.insert(id); });
    QCOMPARE(shown, pictured);
    // Both sides go to RGB32, so only the colour channels are compared, not alpha.
    QCOMPARE(buffer.toImage().convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestItemBuffer)
#include "tst_itembuffer.moc"

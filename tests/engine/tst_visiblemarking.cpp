/*
 * Checks that markVisibleTriangles flags exactly those store triangles whose index appears as a
 * pixel id in at least one render buffer, and clears flags left from before. Each data row builds
 * a store of triangleCount triangles with visible forced true and one synthetic 40 by 40 buffer
 * per id list, then compares the indices still marked with the expected list. Background pixels,
 * ids with no matching triangle and an empty buffer list mark nothing.
 */
#include "engine/visiblemarking.h"

#include <QtTest>

namespace
{

constexpr int edge = 40; // not a whole number of tiles

// A buffer whose first id fills the left half (whole single-id tiles and a seam), and whose
// further ids each show in one pixel of their own, inside otherwise uniform tiles.
RenderData bufferShowing(const QList<int>& ids)
{
    QImage image(edge, edge, QImage::Format_ARGB32);
    // Every pixel starts as background with the alpha byte forced to 0xFF, so only the pixels
    // written below carry ids.
    image.fill(0xFF000000u | ItemBuffer::background);
    for (int k = 0; k < ids.size(); ++k) {
        // The id fills the low 24 bits under an opaque alpha byte.
        const QRgb pixel = 0xFF000000u | std::uint32_t(ids[k]);
        // The first id covers columns 0 to 22 (edge / 2 + 3) of every row, which crosses the
        // middle. Each later id k lands on one pixel at (39 - 3k, 5k), for example k = 1 at (36,
        // 5) and k = 2 at (33, 10).
        if (k == 0)
            for (int row = 0; row < edge; ++row)
                for (int column = 0; column < edge / 2 + 3; ++column)
                    image.setPixel(column, row, pixel);
        else
            image.setPixel(edge - 1 - 3 * k, 5 * k, pixel);
    }
    RenderData data;
    data.image = ItemBuffer::fromImage(image);
    return data;
}

} // namespace

class TestVisibleMarking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marksTrianglesShownInAnyBuffer_data();
    void marksTrianglesShownInAnyBuffer();
};

void TestVisibleMarking::marksTrianglesShownInAnyBuffer_data()
{
    QTest::addColumn<int>("triangleCount");
    QTest::addColumn<QList<QList<int>>>("buffers");
    QTest::addColumn<QList<int>>("visible");
    QTest::newRow("union over steps")
        << 5 << QList<QList<int>>{{0, 2}, {4, 2}} << QList<int>{0, 2, 4};
    QTest::newRow("single pixels count")
        << 6 << QList<QList<int>>{{1, 3, 5}} << QList<int>{1, 3, 5};
    // Ids 3 and 0xFFFFFE have no triangle among indices 0 to 2, so only 1 is marked.
    QTest::newRow("ids beyond the store")
        << 3 << QList<QList<int>>{{1, 3, 0xFFFFFE}} << QList<int>{1};
    QTest::newRow("background only") << 3 << QList<QList<int>>{{}} << QList<int>{};
    QTest::newRow("no buffers") << 3 << QList<QList<int>>{} << QList<int>{};
    // The buffer shows ids 0 and 1, but there is no triangle to mark.
    QTest::newRow("empty store") << 0 << QList<QList<int>>{{0, 1}} << QList<int>{};
}

void TestVisibleMarking::marksTrianglesShownInAnyBuffer()
{
    QFETCH(int, triangleCount);
    QFETCH(QList<QList<int>>, buffers);
    QFETCH(QList<int>, visible);
    SceneStore store;
    for (int i = 0; i < triangleCount; ++i) {
        store.emplace_back(i, i, true, Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
        store.back().visible = true; // a stale flag from an earlier marking must go
    }
    RenderDataList list;
    for (const QList<int>& ids : buffers)
        list.push_back(bufferShowing(ids));

    // The whole list is checked against the store in one call, so the expected set is the union
    // over all buffers.
    markVisibleTriangles(store, list);
    QList<int> marked;
    for (const SceneTriangle& triangle : store)
        if (triangle.visible) marked.append(triangle.index);
    QCOMPARE(marked, visible);
}

QTEST_MAIN(TestVisibleMarking)
#include "tst_visiblemarking.moc"

/*
 * Drives ItemBufferRenderer on small scenes and checks its buffers: one per step in sun-direction
 * order, with a progress call after each; each triangle's index as the id where it projects; only
 * background for an empty store; hidden triangles left out for markVisibleTriangles; and the
 * compact buffer equal to the framebuffer pixel for pixel. create must succeed before render
 * returns anything, and initTestCase skips every test when no context can be made.
 */
#include "engine/itembufferrenderer.h"
#include "engine/visiblemarking.h"

#include <QtTest>

#include <GL/glu.h>

#include <cmath>
#include <set>

namespace
{

// A unit vector towards a sun standing over the horizontal direction (east, north).
Point sunFrom(double east, double north, double elevationDegrees)
{
    // The horizontal part is scaled by cos(elevation) and the height is sin(elevation), so the
    // result has unit length; east and north must not both be zero.
    const double elevation = elevationDegrees * M_PI / 180;
    const double horizontal = std::hypot(east, north);
    return Point(float(std::cos(elevation) * east / horizontal),
                 float(std::cos(elevation) * north / horizontal), float(std::sin(elevation)));
}

void addTriangle(SceneStore& store, const Point& a, const Point& b, const Point& c)
{
    const int index = int(store.size());
    // Both index arguments are the triangle's place in the store, which
    // everyTriangleReadsItsOwnIndex expects back as its buffer id.
    store.emplace_back(index, index, true, a, b, c);
}

// A four-sided pyramid on [-1, 1]^2 with its apex at height 2; faces east, south, west, north.
SceneStore pyramid()
{
    const Point apex(0, 0, 2);
    SceneStore store;
    addTriangle(store, Point(1, -1, 0), Point(1, 1, 0), apex);
    addTriangle(store, Point(1, -1, 0), Point(-1, -1, 0), apex);
    addTriangle(store, Point(-1, -1, 0), Point(-1, 1, 0), apex);
    addTriangle(store, Point(-1, 1, 0), Point(1, 1, 0), apex);
    return store;
}
// Listed in the order pyramid adds the faces, so each name equals that face's store index and id.
enum PyramidFace { eastFace, southFace, westFace, northFace };

// The square [-1, 1]^2 at height 0 cut into cells x cells squares of two triangles each.
SceneStore grid(int cells)
{
    SceneStore store;
    const auto at = [cells](int i) { return float(-1.0 + 2.0 * i / cells); };
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            const Point a(at(column), at(row), 0);
            const Point b(at(column + 1), at(row), 0);
            const Point c(at(column + 1), at(row + 1), 0);
            const Point d(at(column), at(row + 1), 0);
            // Two triangles per cell give 2 * cells^2 in all: 2, 288 and 66248 for the 1, 12 and
            // 182 cell rows, past one and two id bytes.
            addTriangle(store, a, b, c);
            addTriangle(store, a, c, d);
        }
    return store;
}

DaruziziParameters view(const Point& centre, float modelRadius, float sceneRadius, int steps)
{
    DaruziziParameters parameters;
    parameters.modelCentre = centre;
    parameters.modelRadius = modelRadius;
    parameters.sceneRadius = sceneRadius;
    parameters.sampleCount = steps;
    return parameters;
}

std::set<std::uint32_t> shownIds(const ItemBuffer& buffer)
{
    std::set<std::uint32_t> ids;
    buffer.forEachShownId([&ids](std::uint32_t id) { ids.insert(id); });
    return ids;
}

// Where the buffer's own matrices put a scene position, as (column, row from the top).
QPoint projectedPixel(const RenderData& data, const Point& p)
{
    double x = 0, y = 0, z = 0;
    gluProject(p.x, p.y, p.z, data.modelView, data.projection, data.viewport, &x, &y, &z);
    // OpenGL counts window y upward from the bottom, while buffer rows run down from the top: with
    // a viewport height of 64, y = 0.5 lands in row 63.
    return QPoint(int(std::floor(x)), data.viewport[3] - 1 - int(std::floor(y)));
}

Point centroid(const SceneTriangle& t)
{
    return Point((t.corner0.x + t.corner1.x + t.corner2.x) / 3,
                 (t.corner0.y + t.corner1.y + t.corner2.y) / 3,
                 (t.corner0.z + t.corner1.z + t.corner2.z) / 3);
}

} // namespace

class TestItemBufferRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createRejectsImpossibleSizes_data();
    void createRejectsImpossibleSizes();
    void oneBufferPerStepInOrder_data();
    void oneBufferPerStepInOrder();
    void everyTriangleReadsItsOwnIndex_data();
    void everyTriangleReadsItsOwnIndex();
    void emptySceneShowsOnlyBackground();
    void hiddenTriangleIsNotMarked();
    void compactBufferMatchesFramebuffer_data();
    void compactBufferMatchesFramebuffer();
};

void TestItemBufferRenderer::initTestCase()
{
    ItemBufferRenderer renderer;
    // QSKIP here skips the whole test case when the platform can make no context.
    if (!renderer.create(16)) QSKIP("no OpenGL context can be made here");
}

void TestItemBufferRenderer::createRejectsImpossibleSizes_data()
{
    QTest::addColumn<int>("edge");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("beyond the driver's limit") << 100000;
}

void TestItemBufferRenderer::createRejectsImpossibleSizes()
{
    QFETCH(int, edge);
    ItemBufferRenderer renderer;
    // After a failed create, render must return no buffers.
    QVERIFY(!renderer.create(edge));
    const SceneStore store = pyramid();
    QVERIFY(
        renderer.render(store, {sunFrom(0, -1, 20)}, view(Point(0, 0, 0.5f), 2.5f, 2, 1)).empty());
}

void TestItemBufferRenderer::oneBufferPerStepInOrder_data()
{
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<QList<int>>("centreFaces");
    // The directions below come from the south, east, north and west in that order; a ray
    // from the sun through the pyramid's middle meets the face turned towards the sun.
    const QList<int> facesTowardsSun{southFace, eastFace, northFace, westFace};
    QTest::newRow("one per direction") << 4 << facesTowardsSun;
    QTest::newRow("fewer steps than directions") << 2 << facesTowardsSun.mid(0, 2);
    // Six steps over four directions still yield four buffers, one per direction.
    QTest::newRow("more steps than directions") << 6 << facesTowardsSun;
    // Zero steps give no buffers and no progress calls.
    QTest::newRow("no steps") << 0 << QList<int>();
}

void TestItemBufferRenderer::oneBufferPerStepInOrder()
{
    QFETCH(int, sampleCount);
    QFETCH(QList<int>, centreFaces);
    constexpr int edge = 64;
    ItemBufferRenderer renderer;
    QVERIFY(renderer.create(edge));
    const std::vector<Point> sun{sunFrom(0, -1, 20), sunFrom(1, 0, 20), sunFrom(0, 1, 20),
                                 sunFrom(-1, 0, 20)};
    QList<int> reported;
    // The callback records the number of steps done, and it must run once per buffer with counts
    // from 1 upward.
    const RenderDataList buffers =
        renderer.render(pyramid(), sun, view(Point(0, 0, 0.5f), 2.5f, 2, sampleCount),
                        [&reported](int done) { reported.append(done); });

    QCOMPARE(int(buffers.size()), centreFaces.size());
    for (int step = 0; step < int(buffers.size()); ++step) {
        const RenderData& data = buffers[std::size_t(step)];
        QCOMPARE(data.image.edge(), edge);
        QCOMPARE(QList<int>(data.viewport, data.viewport + 4), QList<int>({0, 0, edge, edge}));
        // The centre pixel looks at the pyramid's middle, so it must show the face turned towards
        // that step's sun.
        QCOMPARE(int(data.image.id(edge / 2, edge / 2)), centreFaces[step]);
        // QList::value returns 0 for a missing entry, so a missing progress call fails the
        // comparison instead of reading out of range.
        QCOMPARE(reported.value(step), step + 1);
    }
    QCOMPARE(reported.size(), centreFaces.size());
}

void TestItemBufferRenderer::everyTriangleReadsItsOwnIndex_data()
{
    QTest::addColumn<int>("cells");
    QTest::newRow("ids 0 and 1") << 1;
    QTest::newRow("ids above one byte") << 12;
    QTest::newRow("ids above two bytes") << 182;
}

void TestItemBufferRenderer::everyTriangleReadsItsOwnIndex()
{
    QFETCH(int, cells);
    const SceneStore store = grid(cells);
    ItemBufferRenderer renderer;
    // A large window, so that even the 66248 triangles of the 182-cell grid are expected to own
    // the pixel under their centroid.
    QVERIFY(renderer.create(1500));
    const RenderDataList buffers =
        renderer.render(store, {sunFrom(0.3, -1, 80)}, view(Point(0, 0, 0), 1.45f, 1.5f, 1));
    QCOMPARE(int(buffers.size()), 1);
    const RenderData& data = buffers.front();

    for (const SceneTriangle& triangle : store) {
        const QPoint pixel = projectedPixel(data, centroid(triangle));
        // The id under each centroid must be that triangle's own index, across all three id bytes.
        QCOMPARE(int(data.image.id(pixel.x(), pixel.y())), triangle.index);
    }
    std::set<std::uint32_t> ids = shownIds(data.image);
    QVERIFY(ids.erase(ItemBuffer::background) == 1); // the square lies inside the window
    // With the background removed, the count of ids equals the count of triangles and all ids lie
    // below it, so the ids are exactly 0 to size - 1.
    QCOMPARE(ids.size(), store.size());
    QVERIFY(*ids.rbegin() < store.size());
}

void TestItemBufferRenderer::emptySceneShowsOnlyBackground()
{
    ItemBufferRenderer renderer;
    QVERIFY(renderer.create(40));
    // Two directions over an empty store still give two buffers, each holding only background.
    const RenderDataList buffers = renderer.render(
        SceneStore(), {sunFrom(1, -1, 30), sunFrom(-1, -1, 30)}, view(Point(0, 0, 0), 1, 1, 2));
    QCOMPARE(int(buffers.size()), 2);
    for (const RenderData& data : buffers)
        QCOMPARE(shownIds(data.image), std::set<std::uint32_t>{ItemBuffer::background});
}

void TestItemBufferRenderer::hiddenTriangleIsNotMarked()
{
    // A roof at height 3 over [-2, 2]^2 hides a small ground triangle from every sun at 70
    // degrees; the hidden one is drawn after the roof, so only the depth test keeps it out.
    SceneStore store;
    addTriangle(store, Point(-2, -2, 3), Point(2, -2, 3), Point(2, 2, 3));
    addTriangle(store, Point(-2, -2, 3), Point(2, 2, 3), Point(-2, 2, 3));
    addTriangle(store, Point(-0.5f, -0.5f, 0), Point(0.5f, -0.5f, 0), Point(0, 0.5f, 0));
    addTriangle(store, Point(3, -0.5f, 0), Point(4, -0.5f, 0), Point(3.5f, 0.5f, 0));
    std::vector<Point> sun;
    // Eight compass directions; (0, 0) is skipped because sunFrom needs a horizontal part.
    for (int east = -1; east <= 1; ++east)
        for (int north = -1; north <= 1; ++north)
            if (east != 0 || north != 0) sun.push_back(sunFrom(east, north, 70));

    ItemBufferRenderer renderer;
    QVERIFY(renderer.create(256));
    // Centre (1, 0, 1.5) with radius 4 reaches every corner: the farthest, such as (-2, 2, 3),
    // lies about 3.9 away.
    const RenderDataList buffers =
        renderer.render(store, sun, view(Point(1, 0, 1.5f), 4, 4, int(sun.size())));
    markVisibleTriangles(store, buffers);
    QList<bool> visible;
    for (const SceneTriangle& triangle : store)
        visible.append(triangle.visible);
    // Both roof halves and the outlying triangle are seen; the ground triangle under the roof is
    // not.
    QCOMPARE(visible, QList<bool>({true, true, false, true}));
}

void TestItemBufferRenderer::compactBufferMatchesFramebuffer_data()
{
    QTest::addColumn<int>("edge");
    QTest::newRow("whole tiles") << 128;
    QTest::newRow("part tiles at the border") << 100;
}

void TestItemBufferRenderer::compactBufferMatchesFramebuffer()
{
    QFETCH(int, edge);
    ItemBufferRenderer renderer;
    QVERIFY(renderer.create(edge));
    const RenderDataList buffers = renderer.render(
        grid(12), {sunFrom(1, 0, 50), sunFrom(1, -2, 35)}, view(Point(0, 0, 0), 1.2f, 1.5f, 2));
    QCOMPARE(int(buffers.size()), 2);
    // Qt's own readback of the framebuffer, which still holds the last step.
    const QImage raw = renderer.framebufferImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(raw.size(), QSize(edge, edge));
    const ItemBuffer& compact = buffers.back().image;
    for (int row = 0; row < edge; ++row) {
        // In ARGB32 each pixel is one 32-bit word, so the line is read as words and its alpha byte
        // is masked off before comparing.
        const auto* line = reinterpret_cast<const std::uint32_t*>(raw.constScanLine(row));
        for (int column = 0; column < edge; ++column)
            if (compact.id(column, row) != (line[column] & 0xFFFFFFu))
                QFAIL(qPrintable(QString("pixel (%1, %2): compact %3, framebuffer %4")
                                     .arg(column)
                                     .arg(row)
                                     .arg(compact.id(column, row), 0, 16)
                                     .arg(line[column], 0, 16)));
    }
    // More than two distinct ids means the picture holds more than background and a single
    // triangle.
    QVERIFY(shownIds(compact).size() > 2); // a picture with some triangles in it
}

QTEST_MAIN(TestItemBufferRenderer)
#include "tst_itembufferrenderer.moc"

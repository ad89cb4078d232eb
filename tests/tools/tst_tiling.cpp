// The tiling arithmetic: which tile holds an analysed triangle, and how far a tile's
// surroundings reach.
#include "tools/tiling.h"

#include <QTest>

#include <cmath>

namespace
{

using Indices = std::vector<int>;

void addTriangle(SceneStore& store, bool analysed, const Point& a, const Point& b, const Point& c)
{
    const int index = int(store.size());
    store.emplace_back(index, index, analysed, a, b, c);
}

// A small flat triangle with its centroid at (x, y), at height z.
void addFlat(SceneStore& store, bool analysed, float x, float y, float z = 0)
{
    addTriangle(store, analysed, Point(x - 1, y - 1, z), Point(x + 2, y - 1, z),
                Point(x - 1, y + 2, z));
}

// A wall-like triangle standing at plan position x, from height 0 up to `top`.
void addWall(SceneStore& store, bool analysed, float x, float top)
{
    addTriangle(store, analysed, Point(x, 0, 0), Point(x, 10, 0), Point(x, 5, top));
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Point>)

class TestTiling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lowestSunTangent_data();
    void lowestSunTangent();
    void shadowReachGrowsWithHeight();
    void assignByCentroid();
    void surroundingsWithinReach_data();
    void surroundingsWithinReach();
    void nothingShadesWithoutSun();
};

void TestTiling::lowestSunTangent_data()
{
    QTest::addColumn<std::vector<Point>>("directions");
    QTest::addColumn<double>("tangent"); // -1: the sun never rises

    QTest::newRow("lowest of all") << std::vector<Point>{{3, 4, 10}, {0, 2, 1}, {1, 0, 1}} << 0.5;
    QTest::newRow("steps below the horizon do not count")
        << std::vector<Point>{{1, 0, -0.5f}, {0, 1, 0}, {4, 0, 1}} << 0.25;
    QTest::newRow("the sun never rises") << std::vector<Point>{{1, 0, 0}, {1, 0, -1}} << -1.0;
    QTest::newRow("no steps") << std::vector<Point>{} << -1.0;
}

void TestTiling::lowestSunTangent()
{
    QFETCH(std::vector<Point>, directions);
    QFETCH(double, tangent);
    const std::optional<double> lowest = ::lowestSunTangent(directions);
    QCOMPARE(lowest.has_value(), tangent > 0);
    if (lowest) QVERIFY(std::abs(*lowest - tangent) < 1e-9);
}

void TestTiling::shadowReachGrowsWithHeight()
{
    QCOMPARE(shadowReach(30, 0.5), 60.0);
    QCOMPARE(shadowReach(30, 0.25), 120.0);
    QCOMPARE(shadowReach(0, 0.5), 0.0);
    QCOMPARE(shadowReach(-5, 0.5), 0.0); // below the point: no shadow on it
}

void TestTiling::assignByCentroid()
{
    SceneStore store;
    addFlat(store, true, 0, 0, 3);   // 0: the grid's corner
    addFlat(store, true, 99.5f, 0);  // 1: just inside the first square
    addFlat(store, true, 100.5f, 0); // 2: just inside the next column
    addFlat(store, false, 50, 50);   // 3: surroundings go to no tile
    addFlat(store, true, 0, 250, 7); // 4: two rows up
    // A triangle reaching far into another square still goes where its centroid lies.
    addTriangle(store, true, Point(10, 10, 1), Point(580, 10, 1), Point(10, 20, 1)); // 5

    const std::vector<Tile> tiles = assignTiles(store, 100);
    QCOMPARE(int(tiles.size()), 4);
    QCOMPARE(tiles[0].analysed, (Indices{0, 1}));
    QCOMPARE(tiles[1].analysed, (Indices{2}));
    QCOMPARE(tiles[2].analysed, (Indices{5}));
    QCOMPARE(tiles[3].analysed, (Indices{4}));
    QCOMPARE(tiles[3].row, 2);
    QCOMPARE(tiles[3].column, 0);
    QCOMPARE(tiles[2].column, 2);
    // Bounds are those of the analysed triangles themselves, not of the square.
    QCOMPARE(tiles[2].bounds.maxX, 580.0);
    QCOMPARE(tiles[0].bounds.minX, -1.0);
    QCOMPARE(tiles[0].bounds.lowestZ, 0.0);
    QCOMPARE(tiles[3].bounds.lowestZ, 7.0);
}

void TestTiling::surroundingsWithinReach_data()
{
    QTest::addColumn<float>("gap");     // plan distance from the tile's analysed extent
    QTest::addColumn<float>("top");     // height of the other triangle's top
    QTest::addColumn<bool>("analysed"); // analysed in another tile
    QTest::addColumn<bool>("inside");

    // The tile's ground lies at height 0 and the lowest sun has tangent 0.5: a top at 30
    // shades up to 60 away.
    QTest::newRow("well inside the reach") << 40.0f << 30.0f << false << true;
    QTest::newRow("at the reach") << 60.0f << 30.0f << false << true;
    QTest::newRow("beyond the reach") << 62.0f << 30.0f << false << false;
    QTest::newRow("taller, so farther") << 110.0f << 60.0f << false << true;
    QTest::newRow("another tile's analysed wall") << 40.0f << 30.0f << true << true;
    QTest::newRow("far and low") << 300.0f << 5.0f << false << false;
}

void TestTiling::surroundingsWithinReach()
{
    QFETCH(float, gap);
    QFETCH(float, top);
    QFETCH(bool, analysed);
    QFETCH(bool, inside);

    SceneStore store;
    addTriangle(store, true, Point(0, 0, 0), Point(20, 0, 0), Point(0, 20, 0)); // the tile
    addWall(store, analysed, 20 + gap, top);
    std::vector<Tile> tiles = assignTiles(store, analysed ? 10 : 1000);
    addSurroundings(tiles, store, 0.5);
    QCOMPARE(tiles[0].analysed, Indices{0});
    QCOMPARE(tiles[0].surroundings, inside ? Indices{1} : Indices{});
}

void TestTiling::nothingShadesWithoutSun()
{
    SceneStore store;
    addFlat(store, true, 0, 0);
    addWall(store, false, 5, 100);
    std::vector<Tile> tiles = assignTiles(store, 100);
    addSurroundings(tiles, store, std::nullopt);
    QVERIFY(tiles[0].surroundings.empty());
}

QTEST_APPLESS_MAIN(TestTiling)
#include "tst_tiling.moc"

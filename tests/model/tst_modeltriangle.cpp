/*
 * Checks triangleArea and addModelTriangle with Qt's data-driven tests: each _data slot fills a
 * table of rows, and its partner slot runs once per row with the fetched values. triangleArea
 * turns three side lengths into an area. addModelTriangle stores a triangle in a SceneStore and
 * splits it into pieces while their area is above a threshold. It numbers the pieces from a
 * caller-held counter and returns a Status. The counter holds the last id handed out, so each new
 * piece takes the next value. A rejected triangle leaves the store and the counter as they were.
 */
#include "model/modeltriangle.h"
#include "model/status.h"
#include "storetext.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace
{

// Every test triangle lies in the z = 0 plane, so its area is that of its x-y outline.
Point filePoint(float x, float y)
{
    return Point(x, y, 0, true);
}

} // namespace

class TestModelTriangle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heronArea_data();
    void heronArea();
    void pieceCount_data();
    void pieceCount();
    void piecesComeDepthFirst_data();
    void piecesComeDepthFirst();
    void idRangeLimitsPieces_data();
    void idRangeLimitsPieces();
};

void TestModelTriangle::heronArea_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("c");
    QTest::addColumn<double>("area"); // NaN: not a number expected

    // A NaN row marks sides that form no triangle; NaN never compares equal, so the check uses
    // isnan.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("3 4 5") << 3.0f << 4.0f << 5.0f << 6.0;
    // Sides of 2 give sqrt(3)/4 * 2² = sqrt(3).
    QTest::newRow("equilateral") << 2.0f << 2.0f << 2.0f << std::sqrt(3.0);
    // Here 1 + 2 = 3, so s = 3 and s - c = 0 in Heron's product, which gives an area of 0.
    QTest::newRow("collinear") << 1.0f << 2.0f << 3.0f << 0.0;
    // With s = 2.5 Heron's product is 2.5 * 1.5 * 1.5 * (-0.5), a negative number, so its root is
    // NaN.
    QTest::newRow("impossible sides") << 1.0f << 1.0f << 3.0f << nan;
}

void TestModelTriangle::heronArea()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, c);
    QFETCH(double, area);

    const float result = triangleArea(a, b, c);
    if (std::isnan(area))
        QVERIFY(std::isnan(result));
    else
        QVERIFY2(std::abs(result - area) <= 1e-5 * std::max(area, 1.0),
                 qPrintable(QString::number(result)));
}

void TestModelTriangle::pieceCount_data()
{
    QTest::addColumn<float>("bx");
    QTest::addColumn<float>("cx");
    QTest::addColumn<float>("cy");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pieces");

    // Side lengths in the order the admission measures them: |b - c|, |a - c|, |b - a|.
    const float exactArea = triangleArea(5000, 4000, 3000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Legs 100 and 10 give an area of 500, far under 4e6, so the triangle is kept whole.
    QTest::newRow("small, stored whole") << 100.0f << 0.0f << 10.0f << 4.0e6f << Status::ok << 1;
    // exactArea is the 3-4-5 area measured with the same sides in the same order, so it matches
    // bit for bit; an area equal to the threshold is not split.
    QTest::newRow("area equals threshold")
        << 3000.0f << 0.0f << 4000.0f << exactArea << Status::ok << 1;
    // A flat triangle (area 0) stores no piece but still counts as ok.
    QTest::newRow("collinear, dropped") << 4000.0f << 6000.0f << 0.0f << 4.0e6f << Status::ok << 0;
    // Legs of 4000 give 8e6; one split into quarters leaves 2e6 each, under 4e6, so 4 pieces.
    QTest::newRow("twice the threshold") << 4000.0f << 0.0f << 4000.0f << 4.0e6f << Status::ok << 4;
    // Legs of 8000 give 32e6; the first split leaves 8e6 quarters, still over, and a second split
    // gives 16 pieces of 2e6.
    QTest::newRow("eight times") << 8000.0f << 0.0f << 8000.0f << 4.0e6f << Status::ok << 16;
    // Side lengths near 1.4e19 overflow float in the area product, and the infinite area is
    // refused before anything is stored.
    QTest::newRow("infinite area")
        << 1e19f << 0.0f << 1e19f << 4.0e6f << Status::tooManyTriangles << 0;
    // An area near 5e23 over 4e6 needs powers of four beyond the id range, so the whole triangle
    // is refused.
    QTest::newRow("far beyond the id range")
        << 1e12f << 0.0f << 1e12f << 4.0e6f << Status::tooManyTriangles << 0;
    // No area is at or below -1, so the splitting could not end; the call reports tooManyTriangles
    // and stores nothing.
    QTest::newRow("threshold never reached")
        << 4000.0f << 0.0f << 4000.0f << -1.0f << Status::tooManyTriangles << 0;
    // A NaN threshold is accepted with ok, yet no piece is stored.
    QTest::newRow("no threshold") << 4000.0f << 0.0f << 4000.0f << nan << Status::ok << 0;
}

// Corners (0,0,0), (bx,0,0), (cx,cy,0); the counter goes on from a triangle stored before.
void TestModelTriangle::pieceCount()
{
    QFETCH(float, bx);
    QFETCH(float, cx);
    QFETCH(float, cy);
    QFETCH(float, threshold);
    QFETCH(int, status);
    QFETCH(int, pieces);

    // The store starts with one entry, so the new pieces start at index 1 while the counter starts
    // from 0.
    SceneStore store(1);
    int counter = 0;
    QCOMPARE(addModelTriangle(store, 3, true, filePoint(0, 0), filePoint(bx, 0), filePoint(cx, cy),
                              threshold, counter),
             status);
    // On tooManyTriangles both this and the counter check expect 0, so nothing is stored partly.
    QCOMPARE(int(store.size()) - 1, pieces);
    QCOMPARE(counter, pieces);
    for (int i = 1; i < int(store.size()); ++i) {
        QCOMPARE(store[i].index, i);
        QCOMPARE(store[i].faceIndex, 3);
        QVERIFY(store[i].analysed);
        QVERIFY(!store[i].visible);
        QCOMPARE(store[i].points.size(), std::size_t(3));
        QVERIFY(store[i].subTriangles.empty());
    }
}

void TestModelTriangle::piecesComeDepthFirst_data()
{
    QTest::addColumn<float>("leg");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("pieces");

    // Legs of 4000 split once: the corner quarters at a, b and c and the middle quarter.
    QTest::newRow("one level") << 4000.0f << 4
                               << "0 0 F (0,0,0)*(2000,0,0)(0,2000,0)\n"
                                  "1 0 F (2000,0,0)(4000,0,0)*(2000,2000,0)\n"
                                  "2 0 F (2000,0,0)(2000,2000,0)(0,2000,0)\n"
                                  "3 0 F (2000,2000,0)(0,4000,0)*(0,2000,0)";
    // Legs of 8000: the first quarter is split again and all four of its pieces come before the
    // first piece of the second quarter (index 4), so the split is depth first.
    QTest::newRow("two levels, first quarter first") << 8000.0f << 5
                                                     << "0 0 F (0,0,0)*(2000,0,0)(0,2000,0)\n"
                                                        "1 0 F (2000,0,0)(4000,0,0)(2000,2000,0)\n"
                                                        "2 0 F (2000,0,0)(2000,2000,0)(0,2000,0)\n"
                                                        "3 0 F (2000,2000,0)(0,4000,0)(0,2000,0)\n"
                                                        "4 0 F (4000,0,0)(6000,0,0)(4000,2000,0)";
}

void TestModelTriangle::piecesComeDepthFirst()
{
    QFETCH(float, leg);
    QFETCH(int, shown);
    QFETCH(QString, pieces);

    SceneStore store;
    // Starting at -1 gives the first piece id 0.
    int counter = -1;
    QCOMPARE(addModelTriangle(store, 0, false, filePoint(0, 0), filePoint(leg, 0),
                              filePoint(0, leg), 4.0e6f, counter),
             Status::ok);
    // Cut the store to its first rows so only the leading pieces are compared.
    store.resize(std::size_t(shown));
    QCOMPARE(describeStore(store), pieces);
}

void TestModelTriangle::idRangeLimitsPieces_data()
{
    QTest::addColumn<int>("freeIds");
    QTest::addColumn<float>("leg");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stored");

    QTest::newRow("four pieces, four ids") << 4 << 4000.0f << Status::ok << 4;
    QTest::newRow("four pieces, three ids") << 3 << 4000.0f << Status::tooManyTriangles << 0;
    QTest::newRow("whole triangle, last id") << 1 << 100.0f << Status::ok << 1;
    QTest::newRow("whole triangle, no id left") << 0 << 100.0f << Status::tooManyTriangles << 0;
}

// The item buffers tell 0xFFFFFF triangles apart (ids 0 to 0xFFFFFE).
void TestModelTriangle::idRangeLimitsPieces()
{
    QFETCH(int, freeIds);
    QFETCH(float, leg);
    QFETCH(int, status);
    QFETCH(int, stored);

    const int lastIndex = 0xFFFFFE;
    // For freeIds 3 the counter starts at 0xFFFFFB; four pieces would need ids up to 0xFFFFFF, one
    // past the last, so the triangle is refused whole.
    int counter = lastIndex - freeIds;
    SceneStore store;
    QCOMPARE(addModelTriangle(store, 0, true, filePoint(0, 0), filePoint(leg, 0), filePoint(0, leg),
                              4.0e6f, counter),
             status);
    QCOMPARE(int(store.size()), stored);
    // The counter advances only by the pieces actually stored.
    QCOMPARE(counter, lastIndex - freeIds + stored);
}

QTEST_APPLESS_MAIN(TestModelTriangle)
#include "tst_modeltriangle.moc"

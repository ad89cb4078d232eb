/*
 * Checks pickSide against an untouched OrientationBox and against cubeBox, a cube raised by a
 * chosen height. Each pick starts from a point at height 10, with 4 as the side currently chosen.
 * Each data row gives the box, the pick's x and y, and the side expected, or -1 when pickSide
 * returns no value.
 */
#include "viewer/orientationbox.h"

#include <QtTest>

namespace
{

// A cube of half-edge 0.5 about the origin: triangles 0-1 its top (side 1), 2-3 its bottom
// (side 2), 4-5 its south wall (side 3); the rest of the table stays degenerate.
OrientationBox cubeBox(double lift)
{
    OrientationBox box;
    // The rotation part is the identity and lift sits in element 14, so every corner is moved
    // along z by lift.
    box.transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, lift, 1};
    int corner = 0;
    // With z outermost, the corner index is 4·zbit + 2·ybit + xbit. Corners 0-3 have z = -0.5 and
    // corners 4-7 have z = 0.5, and the face indices below rely on that.
    for (const double z : {-0.5, 0.5})
        for (const double y : {-0.5, 0.5})
            for (const double x : {-0.5, 0.5})
                box.corners[corner++] = {x, y, z};
    // The top uses corners 4, 5, 7 and 6 (all at z = 0.5), the bottom uses 0, 1, 3 and 2 (z =
    // -0.5), and the south wall uses 0, 1, 5 and 4 (all at y = -0.5).
    const int faces[] = {4, 5, 7, 4, 7, 6,  // top
                         0, 1, 3, 0, 3, 2,  // bottom
                         0, 1, 5, 0, 5, 4}; // south
    std::copy(std::begin(faces), std::end(faces), box.triangles.begin());
    return box;
}

} // namespace

Q_DECLARE_METATYPE(OrientationBox)

class TestOrientationBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickSide_data();
    void pickSide();
};

void TestOrientationBox::pickSide_data()
{
    QTest::addColumn<OrientationBox>("box");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("expected"); // -1: outside the square, nothing happens
    const int current = 4;
    // The default box gives a point inside the square but no side, so the current side 4 comes
    // back.
    QTest::newRow("as set up, middle: keeps the side")
        << OrientationBox{} << 0.2f << -0.9f << current;
    QTest::newRow("as set up, outside") << OrientationBox{} << 1.0f << 0.0f << -1;
    // Unlifted, the top is at z 0.5 and the bottom at -0.5. The expected side 1 shows that only
    // the face above ground is taken.
    QTest::newRow("cube: top above ground, bottom below") << cubeBox(0) << 0.1f << 0.2f << 1;
    // Lifted by 2, both faces are above ground, at z 2.5 and 1.5. The bottom, which comes later in
    // the triangle list, is expected.
    QTest::newRow("lifted cube: the later bottom hit wins") << cubeBox(2) << 0.1f << 0.2f << 2;
    // At x = 0.7 the point is outside the cube's ±0.5 footprint, so nothing is hit and the current
    // side stays.
    QTest::newRow("lifted cube, beside it") << cubeBox(2) << 0.7f << 0.2f << current;
}

void TestOrientationBox::pickSide()
{
    QFETCH(OrientationBox, box);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, expected);
    const auto side = ::pickSide(box, Point(x, y, 10), 4);
    // value_or(-1) maps the empty result to the -1 that the table uses.
    QCOMPARE(side.value_or(-1), expected);
}

QTEST_APPLESS_MAIN(TestOrientationBox)
#include "tst_orientationbox.moc"

/*
 * Checks computeModelExtent, which finds a centre and two radii from a SceneStore. The rows expect
 * the centre to be the middle of the analysed triangles' bounding box. The model radius is
 * expected to be 1.05 times the distance from that centre to a box corner. The scene radius is
 * expected to be the larger of the model radius and the distance to the far corner of the whole
 * store's box, taken per axis. A store with no analysed triangle is expected to fail and zero
 * every output.
 */
#include "model/modelextent.h"

#include <QTest>

#include <cmath>

// This lets Point and SceneStore be used as test data columns.
Q_DECLARE_METATYPE(Point)
Q_DECLARE_METATYPE(SceneStore)

namespace
{

SceneTriangle triangle(bool analysed, Point a, Point b, Point c)
{
    return SceneTriangle(0, 0, analysed, a, b, c);
}

// A right triangle with legs of 100 has its box centre at (50,50,0) and a half-diagonal of
// sqrt(5000).
const SceneTriangle analysedCorner =
    triangle(true, Point(0, 0, 0), Point(100, 0, 0), Point(0, 100, 0));

} // namespace

class TestModelExtent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extent_data();
    void extent();
    void nothingAnalysed();
};

void TestModelExtent::extent_data()
{
    QTest::addColumn<SceneStore>("store");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<double>("modelRadius");
    QTest::addColumn<double>("sceneRadius");

    const double cornerRadius = 1.05 * std::sqrt(5000.0);
    QTest::newRow("analysed only")
        << SceneStore{analysedCorner} << Point(50, 50, 0) << cornerRadius << cornerRadius;
    // The far corner of the scene box is at x 1000 and y 0 or 100, so the distance from (50,50) is
    // hypot(950, 50), with no 1.05 factor.
    QTest::newRow("surroundings reach far")
        << SceneStore{analysedCorner,
                      triangle(false, Point(1000, 0, 0), Point(900, 0, 0), Point(900, 10, 0))}
        << Point(50, 50, 0) << cornerRadius << std::hypot(950.0, 50.0);
    // The unanalysed triangle comes first, so the analysed box must not be seeded from it. From
    // the centre (50,50,25), the far side lies at 1050 in x, 850 in y and 325 in z.
    QTest::newRow("surroundings before the analysed seed, low x high y low z")
        << SceneStore{triangle(false, Point(-1000, 900, -300), Point(10, 10, 0), Point(20, 0, 0)),
                      triangle(true, Point(0, 0, 0), Point(100, 0, 0), Point(0, 100, 50))}
        << Point(50, 50, 25) << 1.05 * std::sqrt(5000.0 + 625.0)
        << std::sqrt(1050.0 * 1050.0 + 850.0 * 850.0 + 325.0 * 325.0);
    // The surroundings lie within the model sphere, so the scene radius equals the model radius.
    QTest::newRow("surroundings inside the model sphere")
        << SceneStore{analysedCorner,
                      triangle(false, Point(40, 40, 0), Point(60, 40, 0), Point(50, 60, 0))}
        << Point(50, 50, 0) << cornerRadius << cornerRadius;
}

void TestModelExtent::extent()
{
    QFETCH(SceneStore, store);
    QFETCH(Point, centre);
    QFETCH(double, modelRadius);
    QFETCH(double, sceneRadius);

    Point resultCentre;
    // Starting both radii at -1 shows that the call wrote them.
    float resultModelRadius = -1;
    float resultSceneRadius = -1;
    QVERIFY(computeModelExtent(store, resultCentre, resultModelRadius, resultSceneRadius));
    QCOMPARE(resultCentre.x, centre.x);
    QCOMPARE(resultCentre.y, centre.y);
    QCOMPARE(resultCentre.z, centre.z);
    // The radii are floats, so they are compared with a tolerance against the double expectations,
    // while the centre is compared exactly.
    QVERIFY2(std::abs(resultModelRadius - modelRadius) < 1e-3,
             qPrintable(QString::number(resultModelRadius)));
    QVERIFY2(std::abs(resultSceneRadius - sceneRadius) < 1e-3,
             qPrintable(QString::number(resultSceneRadius)));
}

void TestModelExtent::nothingAnalysed()
{
    const SceneStore store{triangle(false, Point(1, 2, 3), Point(4, 5, 6), Point(7, 8, 0))};
    Point centre(9, 9, 9);
    float modelRadius = 9;
    float sceneRadius = 9;
    // With no analysed triangle the call returns false and overwrites the 9s with zeros.
    QVERIFY(!computeModelExtent(store, centre, modelRadius, sceneRadius));
    QCOMPARE(centre.x, 0.0f);
    QCOMPARE(centre.y, 0.0f);
    QCOMPARE(centre.z, 0.0f);
    QCOMPARE(modelRadius, 0.0f);
    QCOMPARE(sceneRadius, 0.0f);
}

QTEST_APPLESS_MAIN(TestModelExtent)
#include "tst_modelextent.moc"

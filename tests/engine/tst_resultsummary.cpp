#include "engine/resultsummary.h"

#include "model/units.h"

#include <QtTest>

namespace
{

// One hour per time step: a point's steps are its hours.
DaruziziParameters hourSteps()
{
    DaruziziParameters parameters;
    parameters.startHour = 9;
    parameters.endHour = 15;
    parameters.sampleCount = 6;
    return parameters;
}

Point sampled(float xMetres, float yMetres, int sunSteps)
{
    Point p(xMetres * inchesPerMetre, yMetres * inchesPerMetre, 0);
    p.sunSteps = sunSteps;
    return p;
}

SceneTriangle unmeshed(int face, int index, bool analysed)
{
    return SceneTriangle(face, index, analysed, Point(0, 0, 0), Point(10, 0, 0), Point(0, 10, 0));
}

// A 2 m square of face 3 in two live halves, one with 1 hour and one with 3 1/3 hours, a
// retired sub-triangle over both, and a band-boundary point beyond the counted samples.
SceneTriangle meshedSquare()
{
    SceneTriangle square = unmeshed(3, 0, true);
    square.visible = true;
    square.points = {sampled(0, 0, 1), sampled(2, 0, 1), sampled(2, 2, 1), sampled(0, 0, 3),
                     sampled(2, 2, 3), sampled(0, 2, 4), sampled(1, 1, 0)};
    square.subTriangles = {SubTriangle(0, 1, 2), SubTriangle(3, 4, 5, 1),
                           SubTriangle(0, 1, 5, retiredPass)};
    return square;
}

} // namespace

class TestResultSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tallyThresholds_data();
    void tallyThresholds();
    void summary();
};

void TestResultSummary::tallyThresholds_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("levelsReached");

    QTest::newRow("none") << 0.0 << 0;
    QTest::newRow("just short of an hour") << 0.999 << 0;
    QTest::newRow("exactly one hour") << 1.0 << 1;
    QTest::newRow("between two and three") << 2.5 << 2;
    QTest::newRow("exactly three") << 3.0 << 3;
    QTest::newRow("a whole window") << 8.0 << 3;
}

void TestResultSummary::tallyThresholds()
{
    QFETCH(double, hours);
    QFETCH(int, levelsReached);

    SunshineTally tally;
    QCOMPARE(reachingShare(tally, 1), 0.0);
    addToTally(tally, hours, 2.5);
    addToTally(tally, 0, 1.5); // a part without sun halves the share of the rest
    QCOMPARE(tally.total, 4.0);
    for (int h = 1; h <= 3; ++h)
        QCOMPARE(reachingShare(tally, h), h <= levelsReached ? 2.5 / 4.0 : 0.0);
}

void TestResultSummary::summary()
{
    SceneStore store{meshedSquare(), unmeshed(3, 1, true), unmeshed(5, 2, true),
                     unmeshed(7, 3, false)};
    store[3].visible = true;
    const ResultSummary result = summariseResult(store, hourSteps(), {6, 3, 3, 3});

    QCOMPARE(result.triangles, 4LL);
    QCOMPARE(result.visibleTriangles, 2LL);
    QCOMPARE(result.samplePoints, 6LL); // of meshed analysed triangles only
    QCOMPARE(result.subTriangles, 2LL);

    // Faces of analysed triangles only, in index order; an unmeshed face has no area.
    QCOMPARE(result.faces.size(), std::size_t(2));
    QCOMPARE(result.faces[0].face, 3);
    QCOMPARE(result.faces[1].face, 5);
    QCOMPARE(result.faces[1].area.total, 0.0);
    QCOMPARE(reachingShare(result.faces[1].area, 1), 0.0);

    const SunshineTally& square = result.faces[0].area;
    const double tolerance = 1e-5; // float corners
    QVERIFY(std::abs(square.total - 4.0) < tolerance);
    QVERIFY(std::abs(reachingShare(square, 1) - 1.0) < tolerance);
    QVERIFY(std::abs(reachingShare(square, 2) - 0.5) < tolerance);
    QVERIFY(std::abs(reachingShare(square, 3) - 0.5) < tolerance);
}

QTEST_GUILESS_MAIN(TestResultSummary)
#include "tst_resultsummary.moc"

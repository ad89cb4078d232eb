#include "viewer/colourscheme.h"
#include "viewer/resultgeometry.h"

#include <QtTest>

namespace
{

Point sample(float x, float y, int sunSteps)
{
    Point p(x, y, 0);
    p.sunSteps = sunSteps;
    return p;
}

DaruziziParameters greatColdParameters(int sampleCount)
{
    DaruziziParameters parameters;
    parameters.season = 2;
    parameters.startHour = greatColdDay.startHour;
    parameters.endHour = greatColdDay.endHour;
    parameters.sampleCount = sampleCount;
    return parameters;
}

} // namespace

class TestResultGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemesAndBackgrounds();
    void whatEachTriangleContributes();
};

void TestResultGeometry::schemesAndBackgrounds()
{
    QCOMPARE(&colourTableFor(1), &modernScheme);
    QCOMPARE(&colourTableFor(0), &classicScheme);
    QCOMPARE(backgroundColour(1)[1], 199 / 255.0f);
    QCOMPARE(backgroundColour(0)[0], backgroundColour(0)[2]);
}

void TestResultGeometry::whatEachTriangleContributes()
{
    SceneStore store;
    // An analysed triangle with a mesh: one live piece, one retired piece.
    SceneTriangle meshed(0, 0, true, Point(0, 0, 0), Point(10, 0, 0), Point(0, 10, 0));
    meshed.points = {sample(0, 0, 48), sample(10, 0, 48), sample(0, 10, 48), sample(5, 5, 0)};
    meshed.subTriangles = {SubTriangle(0, 1, 2, 1), SubTriangle(1, 3, 2, -1)};
    store.push_back(meshed);
    // An analysed triangle the sun never saw: no mesh, one face without sunshine.
    store.push_back(SceneTriangle(1, 1, true, Point(0, 0, 5), Point(1, 0, 5), Point(0, 1, 5)));
    // A surrounding triangle: outline only.
    store.push_back(SceneTriangle(2, 2, false, Point(7, 0, 0), Point(8, 0, 0), Point(7, 1, 0)));
    // Analysed, every piece retired: nothing at all.
    SceneTriangle retired = meshed;
    retired.subTriangles = {SubTriangle(0, 1, 2, -1)};
    store.push_back(retired);
    // A piece pointing past its point list is left out rather than read.
    SceneTriangle broken = meshed;
    broken.subTriangles = {SubTriangle(0, 1, 9, 0)};
    store.push_back(broken);

    const ResultGeometry geometry = buildResultGeometry(store, greatColdParameters(48));
    QCOMPARE(geometry.faceClasses, (std::vector<std::int8_t>{8, 0}));
    QCOMPARE(geometry.faceCorners.size(), std::size_t{18});
    QCOMPARE(geometry.faceCorners[3], 10.0f); // second corner of the live piece
    QCOMPARE(geometry.faceCorners[11], 5.0f); // the unmeshed face lies at z = 5
    QCOMPARE(geometry.edgeCorners, (std::vector<float>{7, 0, 0, 8, 0, 0, 7, 1, 0}));
}

QTEST_APPLESS_MAIN(TestResultGeometry)
#include "tst_resultgeometry.moc"

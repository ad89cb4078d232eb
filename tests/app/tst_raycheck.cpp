// The whole calculation on the example model against brute force: for a sample of points, a
// ray towards the sun at every time step tested against every triangle of the scene.
#include "engine/pointops.h"
#include "engine/visibility.h"
#include "tests/app/wholeanalysis.h"

#include <QTest>

#include <cmath>

namespace
{

// Rays leave the point's own surface; anything nearer than this is that surface itself.
constexpr double ownSurface = 0.01;

int bruteForceSteps(const Point& point, const Point& normal, const SceneStore& store,
                    const SunDirectionTable& sun, const DaruziziParameters& parameters)
{
    int steps = 0;
    for (int k = 0; k < parameters.sampleCount; ++k) {
        const Point& d = sun[std::size_t(k)];
        if (d.z <= 0 || std::fabs(cosAngle(normal, d)) < parameters.minIncidenceCos) continue;
        bool shaded = false;
        for (const SceneTriangle& triangle : store) {
            const TriangleHit hit =
                intersectTriangle(point, d, triangle.corner0, triangle.corner1, triangle.corner2);
            if (hit.hit && hit.t > ownSurface) {
                shaded = true;
                break;
            }
        }
        steps += !shaded;
    }
    return steps;
}

} // namespace

class TestRayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exampleAgreesWithRays();
};

void TestRayCheck::exampleAgreesWithRays()
{
    const WholeAnalysis analysis = analyseModelFile(QStringLiteral(EXAMPLE_MODEL));
    QCOMPARE(analysis.status, Status::ok);
    const SceneStore& store = analysis.store;

    int checked = 0;
    int exact = 0;
    int withinOneStep = 0;
    int worst = 0;
    int sampleIndex = 0;
    for (const SceneTriangle& triangle : store) {
        if (!triangle.analysed || triangle.subTriangles.empty()) continue;
        const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
        for (int i = 0; i < analysis.report.samplePointCounts[std::size_t(triangle.index)]; ++i) {
            if (sampleIndex++ % 7 != 0) continue;
            const Point& point = triangle.points[std::size_t(i)];
            const int difference = std::abs(point.sunSteps - bruteForceSteps(point, normal, store,
                                                                             analysis.sunDirections,
                                                                             analysis.parameters));
            ++checked;
            exact += difference == 0;
            withinOneStep += difference <= 1;
            worst = std::max(worst, difference);
        }
    }
    QVERIFY(checked > 1000);
    qInfo("%d points: %d exact, %d within one step, worst %d steps", checked, exact, withinOneStep,
          worst);
    // The buffers decide at the pixel: a shadow edge within a pixel may cost a step.
    QVERIFY(withinOneStep >= 0.99 * checked);
    QVERIFY(exact >= 0.97 * checked);
    QVERIFY(worst <= 3);
}

QTEST_MAIN(TestRayCheck)
#include "tst_raycheck.moc"

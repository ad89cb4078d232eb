// Whole analyses against brute force: every sample point's steps compared with rays towards
// the sun tested against every triangle of the scene.
#include "tests/app/raycompare.h"

#include <QTest>

class TestRayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exampleAgreesWithRays();
    void modelAgreesWithRays_data();
    void modelAgreesWithRays();
    void enginesAgree_data();
    void enginesAgree();
    void anyWorkerCountSameResult_data();
    void anyWorkerCountSameResult();
};

void TestRayCheck::exampleAgreesWithRays()
{
    const WholeAnalysis analysis = analyseModelFile(QStringLiteral(EXAMPLE_MODEL));
    QCOMPARE(analysis.status, Status::ok);
    const raycompare::Agreement agreement = raycompare::compareWithRays(analysis, 7);
    qInfo("%s", qPrintable(agreement.summary()));
    QVERIFY(agreement.checked > 1000);
    // Points on the edges of other faces may fall either way by a step.
    QVERIFY(agreement.withinOneStep >= 0.99 * agreement.checked);
    QVERIFY(agreement.exact >= 0.97 * agreement.checked);
    QVERIFY(agreement.worst <= 1);
    QCOMPARE(agreement.offEdgesDiffering, 0);
}

void TestRayCheck::modelAgreesWithRays_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("pointsOffEdges"); // at least, so that the check means something
    QTest::addColumn<CalculationEngine>("engine");

    const struct {
        const char* name;
        const char* file;
        int pointsOffEdges;
    } models[] = {
        // Terraces with party walls and pitched roofs, rotated and L-shaped blocks, slivers.
        {"town, facades, winter solstice", "town-facades.txt", 8000},
        {"town, ground, great cold", "town-greatcold.txt", 8000},
        // Low sun over hidden ground where two shadows leave a gap narrower than a pixel.
        {"larger town, ground, great cold", "town-greatcold-8.txt", 12000},
        // Where the blocking triangle, or the point's own, covers no pixel centre.
        {"just behind a wall", "thin-wall-half.txt", 500},
        {"under a roof near a wall", "under-roof.txt", 2000},
        {"facade edge-on to the sun", "edge-on-facade.txt", 60},
        {"facade edge-on to the sun, over open ground", "edge-on-open.txt", 60},
    };
    for (const auto& m : models) {
        QTest::addRow("%s, item buffers", m.name)
            << QString::fromLatin1(m.file) << m.pointsOffEdges << CalculationEngine::itemBuffer;
        QTest::addRow("%s, rays", m.name)
            << QString::fromLatin1(m.file) << m.pointsOffEdges << CalculationEngine::raycast;
    }
}

void TestRayCheck::modelAgreesWithRays()
{
    QFETCH(QString, model);
    QFETCH(int, pointsOffEdges);
    QFETCH(CalculationEngine, engine);
    const WholeAnalysis analysis =
        analyseModelFile(QStringLiteral(FIXTURE_DIR "/") + model, 2, engine);
    QCOMPARE(analysis.status, Status::ok);
    const raycompare::Agreement agreement = raycompare::compareWithRays(analysis);
    qInfo("%s", qPrintable(agreement.summary()));
    QVERIFY(agreement.offEdges >= pointsOffEdges);
    // Off other faces' edges, where rounding cannot tip the answer: exactly, with either engine.
    QVERIFY2(agreement.offEdgesDiffering == 0, qPrintable(agreement.summary()));
    // On them the pixels may still cost a step here and there.
    QVERIFY(agreement.withinOneStep >= 0.99 * agreement.checked);
}

void TestRayCheck::enginesAgree_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("town, facades, winter solstice") << QStringLiteral("town-facades.txt");
    QTest::newRow("town, ground, great cold") << QStringLiteral("town-greatcold.txt");
}

// Where both engines mesh a triangle, its points get the same bit at nearly every step: the
// item buffers decide at the pixel, so a shadow edge within a pixel may tip a few.
void TestRayCheck::enginesAgree()
{
    QFETCH(QString, model);
    const QString path = QStringLiteral(FIXTURE_DIR "/") + model;
    const WholeAnalysis buffers = analyseModelFile(path, 2, CalculationEngine::itemBuffer);
    const WholeAnalysis rays = analyseModelFile(path, 2, CalculationEngine::raycast);
    QCOMPARE(buffers.status, Status::ok);
    QCOMPARE(rays.status, Status::ok);
    QCOMPARE(rays.store.size(), buffers.store.size());
    long long pairs = 0;
    long long agreeing = 0;
    for (std::size_t t = 0; t < buffers.store.size(); ++t) {
        if (buffers.store[t].subTriangles.empty() || rays.store[t].subTriangles.empty()) continue;
        const int shared =
            std::min(buffers.report.samplePointCounts[t], rays.report.samplePointCounts[t]);
        for (int i = 0; i < shared; ++i) {
            const Point& a = buffers.store[t].points[std::size_t(i)];
            const Point& b = rays.store[t].points[std::size_t(i)];
            // Refinement places points where the first pass found mixed sub-triangles.
            if (a.x != b.x || a.y != b.y || a.z != b.z) continue;
            for (int k = 0; k < buffers.parameters.sampleCount; ++k, ++pairs)
                agreeing += hasStep(a, k) == hasStep(b, k);
        }
    }
    qInfo("%lld of %lld (point, step) pairs agree", agreeing, pairs);
    QVERIFY(pairs > 100000);
    QVERIFY(double(agreeing) >= 0.999 * double(pairs));
}

void TestRayCheck::anyWorkerCountSameResult_data()
{
    QTest::addColumn<CalculationEngine>("engine");
    QTest::newRow("item buffers") << CalculationEngine::itemBuffer;
    QTest::newRow("rays") << CalculationEngine::raycast;
}

// Rays from any worker thread and the hierarchy shared by all give the same bits.
void TestRayCheck::anyWorkerCountSameResult()
{
    QFETCH(CalculationEngine, engine);
    const QString model = QStringLiteral(FIXTURE_DIR "/town-facades.txt");
    const WholeAnalysis single = analyseModelFile(model, 1, engine);
    const WholeAnalysis many = analyseModelFile(model, 3, engine);
    QCOMPARE(single.status, Status::ok);
    QCOMPARE(many.status, Status::ok);
    QCOMPARE(many.store.size(), single.store.size());
    int points = 0;
    for (std::size_t t = 0; t < single.store.size(); ++t) {
        const std::vector<Point>& expected = single.store[t].points;
        const std::vector<Point>& got = many.store[t].points;
        QCOMPARE(got.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i, ++points) {
            QCOMPARE(got[i].sunSteps, expected[i].sunSteps);
            QVERIFY(std::equal(std::begin(got[i].sunBits), std::end(got[i].sunBits),
                               std::begin(expected[i].sunBits)));
        }
    }
    QVERIFY(points > 10000);
}

QTEST_MAIN(TestRayCheck)
#include "tst_raycheck.moc"

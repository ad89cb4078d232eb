#include "cavityscan.h"
#include "engine/cavitygrid.h"
#include "planepoints.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

class TestCavityGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsWhatTheScanFinds();
};

// Circles of every size, inside and far beyond the points, and the undefined ones of flat
// triangles, come and go as in a triangulation; each point must find the same ones.
void TestCavityGrid::findsWhatTheScanFinds()
{
    const std::vector<PlanePoint> points = randomPoints(400, 23, 100, 60);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<WorkTriangle> triangles;
    for (const Circumcircle& special : {Circumcircle{inf, 3, inf}, Circumcircle{-inf, 3, inf},
                                        Circumcircle{inf, -inf, inf}, Circumcircle{nan, 0, 1}})
        triangles.push_back({0, 0, 0, special, true});

    CavityGrid grid(points);
    CavityScan scan;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        grid.add(int(t), triangles);
    Lcg random(29);
    std::vector<int> fromGrid;
    std::vector<int> fromScan;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanePoint& p = points[i];
        for (int k = 0; k < 6; ++k) {
            // Through a point still to come, as the circles of a triangulation run, often with
            // that point at the circle's right end; distances from a tenth to ten thousand.
            const PlanePoint& through =
                points[i + std::size_t(random.next() * double(points.size() - i))];
            const double distance = 0.1 * std::pow(10.0, 5 * random.next());
            const double angle = k % 2 == 0 ? 0 : 2 * M_PI * random.next();
            const double cx = through.u - distance * std::cos(angle);
            const double cy = through.v - distance * std::sin(angle);
            triangles.push_back({0, 0, 0, {cx, cy, distance * distance * 1.000001}, true});
            grid.add(int(triangles.size()) - 1, triangles);
        }
        fromGrid.clear();
        fromScan.clear();
        grid.collect(p, triangles, fromGrid);
        scan.collect(p, triangles, fromScan);
        std::sort(fromGrid.begin(), fromGrid.end());
        QCOMPARE(fromGrid, fromScan);
        // A found circle is usually removed; keep every third to test it again later.
        for (std::size_t j = 0; j < fromScan.size(); ++j)
            if (j % 3 != 0) triangles[fromScan[j]].live = false;
    }
}

QTEST_APPLESS_MAIN(TestCavityGrid)
#include "tst_cavitygrid.moc"

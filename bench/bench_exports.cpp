// OBJ export of large results and the whole PDF report, from files in a temporary folder.
#include "export/objexport.h"
#include "export/pdfreport.h"
#include "export/reportcontent.h"
#include "tests/siteparameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Analysed triangles of 50 x 50 sample points each (4802 sub-triangles), sunshine varying.
SceneStore meshedStore(int triangleCount)
{
    // 50 x 50 points give 2500 points and 49 x 49 x 2 = 4802 sub-triangles per triangle.
    constexpr int side = 50;
    SceneStore store;
    for (int t = 0; t < triangleCount; ++t) {
        SceneTriangle triangle(t, t, true, Point(0, 0, 0), Point(1000, 0, 0), Point(0, 1000, 0));
        // The constructor's points are dropped so only the grid below remains.
        triangle.points.clear();
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                Point point(static_cast<float>(column) * 20.5f, static_cast<float>(t) * 3.3f,
                            static_cast<float>(row) * 20.5f);
                // Values run from 0 to 48, so some points never see the sun and some reach all 48
                // steps of greatCold.
                point.sunSteps = (row * 7 + column * 3 + t) % 49;
                triangle.points.push_back(point);
            }
        for (int row = 0; row + 1 < side; ++row)
            for (int column = 0; column + 1 < side; ++column) {
                const int corner = row * side + column;
                // Two sub-triangles per grid cell, indexing the row-major point list: with side
                // 50, cell (0,0) gives (0,1,50) and (1,51,50).
                triangle.subTriangles.emplace_back(corner, corner + 1, corner + side);
                triangle.subTriangles.emplace_back(corner + 1, corner + side + 1, corner + side);
            }
        store.push_back(std::move(triangle));
    }
    return store;
}

// 48 steps over the 8-hour window: 6 steps are one hour.
DaruziziParameters greatCold()
{
    return fixture::beijingSettings(2, 10);
}

void objExport(benchmark::State& state)
{
    const SceneStore store = meshedStore(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString library = folder.filePath("shipped.mtl");
    QFile(library).open(QIODevice::WriteOnly);
    // Faces are counted once, outside the timed loop, for the items-per-second rate.
    long long faces = 0;
    for (const SceneTriangle& triangle : store)
        faces += static_cast<long long>(triangle.subTriangles.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            writeObjModel(folder.filePath("out.obj"), store, greatCold(), library));
    state.counters["faces"] = static_cast<double>(faces);
    state.SetItemsProcessed(state.iterations() * faces);
}
BENCHMARK(objExport)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Five pictures of the given edge, as the viewer renders them at its item-buffer size.
void pdfReport(benchmark::State& state)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath("img");
    const QStringList pictures = reportPicturePaths(reportImageFolder(program.path()));
    const int edge = static_cast<int>(state.range(0));
    // The pictures are written once before timing, so only the report itself is measured.
    for (int view = 0; view < pictures.size(); ++view) {
        QImage picture(edge, edge, QImage::Format_RGB32);
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < edge; ++x)
                picture.setPixel(x, y, qRgb((x * 7 + view) % 256, (y * 3) % 256, (x + y) % 256));
        picture.save(pictures[view]);
    }
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(writePdfReport(program.filePath("report.pdf"), greatCold(),
                                                pictures, program.path(), error));
}
BENCHMARK(pdfReport)->Arg(900)->Arg(1500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The QCoreApplication exists for the whole run of the benchmarks.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

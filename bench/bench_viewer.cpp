// Result view cost for a large result: building the draw geometry, compiling the display lists
// with the first frame, steady repaints, and one offscreen report picture.
// Run under X (Xvfb): bench_viewer [sub-triangles, default 500000]
#include "viewer/mypanelopengl.h"
#include "viewer/resultimage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace
{

// Analysed triangles of 1000 sub-triangles each (a 10 x 50 grid of quads), with counts that
// cycle through every hour class, spread over a 4 x 4 km site.
SceneStore largeResult(int subTriangleCount, DaruziziParameters& parameters)
{
    // Each analysed triangle carries 11 x 51 points and 1000 sub-triangles; 500000 requested gives
    // 500 triangles on a 23 x 23 plan with cells of 160000 / 23 ≈ 6957 inches, the count rounded
    // up to whole triangles.
    constexpr int columns = 50, rows = 10, perTriangle = 2 * columns * rows;
    const int triangles = (subTriangleCount + perTriangle - 1) / perTriangle;
    const int side = static_cast<int>(std::ceil(std::sqrt(double(triangles))));
    const float cell = 160000.0f / static_cast<float>(side);
    SceneStore store;
    store.reserve(static_cast<std::size_t>(triangles));
    for (int t = 0; t < triangles; ++t) {
        const float x0 = static_cast<float>(t % side) * cell - 80000;
        const float y0 = static_cast<float>(t / side) * cell - 80000;
        // A vertical triangle in the plane y = y0; the points its constructor gave are cleared and
        // replaced by a 51 x 11 grid in that plane.
        SceneTriangle triangle(t, t, true, Point(x0, y0, 0), Point(x0 + cell, y0, 0),
                               Point(x0, y0, cell));
        triangle.points.clear();
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                Point p(x0 + cell * 0.9f * float(c) / columns, y0, cell * 0.9f * float(r) / rows);
                // Counts cycle through 0 to sampleCount, so sampleCount must be set before this is
                // called; c 1, r 1, t 0 gives 10.
                p.sunSteps = (c * 7 + r * 3 + t) % (parameters.sampleCount + 1);
                triangle.points.push_back(p);
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Row-major index: a + 1 is the next column, a + 51 the next row, a + 52 both, and
                // each quad splits into two triangles.
                const int a = r * (columns + 1) + c;
                triangle.subTriangles.emplace_back(a, a + 1, a + columns + 2);
                triangle.subTriangles.emplace_back(a, a + columns + 2, a + columns + 1);
            }
        store.push_back(std::move(triangle));
    }
    // One non-analysed triangle over the whole site, added last.
    store.emplace_back(triangles, triangles, false, Point(-90000, -90000, 0),
                       Point(90000, -90000, 0), Point(0, 90000, 20000));
    return store;
}

// Exposes the frame drawing so that a repaint can be timed without composing or reading back.
class BenchViewer : public MyPanelOpenGL
{
public:
    BenchViewer() : MyPanelOpenGL(nullptr) {}
    double timedFrame()
    {
        // paintGL is called directly, so the context is made current by hand; glFinish makes the
        // time include the driver's work, not just command submission.
        makeCurrent();
        QElapsedTimer timer;
        timer.start();
        paintGL();
        glFinish();
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        doneCurrent();
        return elapsed;
    }
};

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt requires this attribute to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const int subTriangles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500000;

    DaruziziParameters parameters;
    parameters.season = 2;
    parameters.sampleCount = 48;
    parameters.modelCentre = Point(0, 0, 0);
    parameters.modelRadius = 120000;
    parameters.sceneRadius = 130000;
    parameters.itemBufferEdge = 1500;
    const SceneStore store = largeResult(subTriangles, parameters);

    QElapsedTimer timer;
    // Timing covers constructing the viewer as well as building its geometry from the store.
    timer.start();
    BenchViewer viewer;
    viewer.buildResultLists(store, parameters);
    std::printf("sub-triangles                 %zu\n", viewer.resultGeometry().faceClasses.size());
    std::printf("geometry from the store       %8.1f ms\n", milliseconds(timer));

    viewer.resize(800, 800);
    timer.restart();
    viewer.show();
    // Exit with 1 when the window is never exposed, as without a display.
    if (!QTest::qWaitForWindowExposed(&viewer)) return 1;
    std::printf("show to first frame (lists)   %8.1f ms\n", milliseconds(timer));

    constexpr int frames = 20;
    double total = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // The text toggle alternates each frame, so the mean covers both states.
        viewer.toggleShowTxt(frame % 2 == 1);
        total += viewer.timedFrame();
    }
    std::printf("repaint, mean of %d           %8.1f ms\n", frames, total / frames);

    timer.restart();
    const QImage grabbed = viewer.grabFramebuffer();
    std::printf("frame + read back %dx%d       %8.1f ms\n", grabbed.width(), grabbed.height(),
                milliseconds(timer));

    // As the printed label says, the switch to colour makes the next frame rebuild the lists,
    // timed together with it.
    viewer.toggleShowColor(true);
    std::printf("colour switch: lists + frame  %8.1f ms\n", viewer.timedFrame());

    timer.restart();
    const QImage picture =
        renderResultImage(viewer.resultGeometry(), viewer.parameters(), Point(0, -1, 0));
    std::printf("offscreen picture %dx%d     %8.1f ms\n", picture.width(), picture.height(),
                milliseconds(timer));
    return 0;
}

// Sample meshes per second: one stored triangle of the largest admitted size, a whole ground,
// and the triangulation alone with the grid search against the plain linear scan.
#include "cavityscan.h"
#include "engine/cavitygrid.h"
#include "engine/delaunay.h"
#include "engine/samplemesh.h"
#include "model/modeltriangle.h"
#include "planepoints.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr float spacing = 40; // one metre

// A right triangle with legs of `width` and `height` spacings, the first along x.
SceneTriangle rightTriangle(float width, float height)
{
    SceneTriangle triangle(0, 0, true, Point(0, 0, 0), Point(width * spacing, 0, 0),
                           Point(0, height * spacing, 0));
    triangle.visible = true;
    return triangle;
}

// A square ground of the given side in metres, admitted as the model reader admits it.
SceneStore ground(float side)
{
    SceneStore store;
    int counter = -1;
    const float edge = side * spacing;
    const Point a(0, 0, 0), b(edge, 0, 0), c(edge, edge, 0), d(0, edge, 0);
    const float maxArea = spacing * spacing * 10000;
    addModelTriangle(store, 0, true, a, b, c, maxArea, counter);
    addModelTriangle(store, 0, true, a, c, d, maxArea, counter);
    for (SceneTriangle& triangle : store)
        triangle.visible = true;
    return store;
}

long long pointCount(const SceneStore& store)
{
    long long count = 0;
    for (const SceneTriangle& triangle : store)
        count += static_cast<long long>(triangle.points.size());
    return count;
}

// Legs of range(0) by range(1) spacings; a strip one spacing wide, its short side first,
// has every point on the outline.
void meshRightTriangle(benchmark::State& state)
{
    const SceneTriangle pristine = rightTriangle(float(state.range(0)), float(state.range(1)));
    long long points = 0;
    for (auto _ : state) {
        SceneTriangle triangle = pristine;
        buildTriangleMesh(triangle, spacing);
        points += static_cast<long long>(triangle.points.size());
        benchmark::DoNotOptimize(triangle.subTriangles.data());
    }
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}
BENCHMARK(meshRightTriangle)->Args({100, 100})->Args({1, 1000})->Unit(benchmark::kMillisecond);

void meshGround(benchmark::State& state)
{
    const SceneStore pristine = ground(float(state.range(0)));
    DaruziziParameters parameters;
    parameters.sampleSpacing = spacing;
    long long points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneStore store = pristine;
        state.ResumeTiming();
        buildSampleMeshes(store, parameters);
        points += pointCount(store);
    }
    state.counters["stored triangles"] = double(pristine.size());
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}
BENCHMARK(meshGround)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

template <class Search> void triangulateMesh(benchmark::State& state)
{
    const float leg = float(state.range(0)) * spacing;
    const std::vector<PlanePoint> points = meshPlanePoints(Point(0, leg, 0), leg, spacing);
    for (auto _ : state) {
        Search search(points);
        benchmark::DoNotOptimize(triangulate(points, search).data());
    }
    state.counters["points/s"] = benchmark::Counter(
        double(points.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

struct PlainScan : CavityScan {
    explicit PlainScan(const std::vector<PlanePoint>&) {}
};

BENCHMARK_TEMPLATE(triangulateMesh, CavityGrid)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(triangulateMesh, PlainScan)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

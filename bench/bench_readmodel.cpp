// Times readModelFile on a generated model of one-triangle face lines (the reader's worst case
// per triangle) and reports the peak resident memory. Usage: bench_readmodel [triangles]
#include "model/modelreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace
{

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Small triangles on a grid, analysed and surrounding lines alternating, coordinates with the
// decimals a modelling tool writes.
bool writeModel(const QString& path, int triangleCount)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("bench model\nCONFIG least_span 1\nCONFIG least_time 1\nCONFIG season 0\n");
    QByteArray line;
    for (int t = 0; t < triangleCount; ++t) {
        const double x = (t % 1000) * 37.25;
        const double y = (t / 1000) * 37.25;
        line = t % 2 ? "FACE" : "SFACE";
        const double corners[3][3] = {{x, y, 0.0}, {x + 36.5, y, 12.125}, {x, y + 36.5, 3.0625}};
        for (const auto& corner : corners)
            for (const double coordinate : corner)
                line += ' ' + QByteArray::number(coordinate, 'f', 4);
        line += '\n';
        if (file.write(line) != line.size()) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int triangleCount = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir folder;
    const QString path = folder.filePath("model.txt");
    if (!folder.isValid() || !writeModel(path, triangleCount)) {
        std::fprintf(stderr, "cannot write the model file\n");
        return 1;
    }
    const long baselineKiB = peakResidentKiB();
    DaruziziParameters parameters;
    SceneStore store;
    QElapsedTimer clock;
    clock.start();
    const int status = readModelFile(path, parameters, store);
    const qint64 milliseconds = clock.elapsed();
    std::printf("readModelFile: status %d, %zu triangles from %lld bytes in %lld ms\n", status,
                store.size(), static_cast<long long>(QFile(path).size()),
                static_cast<long long>(milliseconds));
    std::printf("peak RSS %ld MiB (%ld MiB before reading)\n", peakResidentKiB() / 1024,
                baselineKiB / 1024);
    return status;
}

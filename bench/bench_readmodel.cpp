// Times readModelFile on a generated model of one-triangle face lines (the reader's worst case
// per triangle) and reports the peak resident memory; then on a model of one very long line,
// whose time must grow only linearly with its length (also in a sanitizer build).
// Usage: bench_readmodel [triangles] [long line MiB]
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

bool writeLongLine(const QString& path, qint64 mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("bench model\nNOTE a ");
    const QByteArray block(1 << 20, 'x');
    for (qint64 k = 0; k < mebibytes; ++k)
        if (file.write(block) != block.size()) return false;
    return file.write("\n") == 1;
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
    if (status != 0) return status;

    const qint64 longLineMiB = argc > 2 ? std::atoll(argv[2]) : 32;
    const QString longPath = folder.filePath("longline.txt");
    if (!writeLongLine(longPath, longLineMiB)) {
        std::fprintf(stderr, "cannot write the long-line model\n");
        return 1;
    }
    DaruziziParameters longParameters;
    SceneStore longStore;
    clock.restart();
    const int longStatus = readModelFile(longPath, longParameters, longStore);
    std::printf("readModelFile: status %d, one line of %lld MiB in %lld ms\n", longStatus,
                static_cast<long long>(longLineMiB), static_cast<long long>(clock.elapsed()));
    return longStatus;
}

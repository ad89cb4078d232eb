// Cuts a model into tiles that can be analysed apart (on one machine or a cluster), and
// gathers the tiles' results into the whole model's.
#include "model/status.h"
#include "tools/tileset.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace
{

// sysexits.h's EX_USAGE, as for daruzizi_batch.
constexpr int usageError = 64;

// Printed to standard output only for --help; every other rejection prints it to standard error.
constexpr char usage[] =
    "usage: daruzizi_tiles split MODEL_FILE --size METRES --out DIR\n"
    "       daruzizi_tiles merge DIR [--points FILE.csv] [--summary FILE.json]\n"
    "\n"
    "  split  writes DIR/tile-0.txt, tile-1.txt, ... (ordinary model files: the analysed faces\n"
    "         whose triangles have their centroid in the square, and everything that can\n"
    "         shade them on the standard day) and the manifest DIR/tiles.json; prints the\n"
    "         command that runs each tile:\n"
    "           daruzizi_batch --engine raycast DIR/tile-N.txt --points DIR/tile-N.csv\n"
    "  merge  reads DIR/tile-N.csv of every tile and writes the whole model's points file\n"
    "         (columns and order of daruzizi_batch --points on the whole model) and a JSON\n"
    "         summary; refuses, naming the tile, when a tile's points are missing\n"
    "\n"
    "Exit status: 0 success; 64 wrong arguments; 8 an output not written or a tile missing;\n"
    "otherwise the status of reading the model, as daruzizi_batch exits with it.\n";

int split(const QStringList& arguments)
{
    QString modelPath;
    QString folder;
    double size = 0;
    bool wrong = false;
    // Starts at 1 to skip the subcommand word itself.
    for (int i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QStringLiteral("--size") && hasValue)
            size = arguments[++i].toDouble();
        else if (arguments[i] == QStringLiteral("--out") && hasValue)
            folder = arguments[++i];
        else if (modelPath.isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            modelPath = arguments[i];
        else
            wrong = true;
    }
    // Written so that not-a-number fails as well.
    if (wrong || modelPath.isEmpty() || folder.isEmpty() || !(size > 0 && size < 1e6)) {
        std::fputs(usage, stderr);
        return usageError;
    }
    // splitModel's status, including a failure to read the model, becomes the exit status as it
    // is.
    return splitModel(modelPath, size, folder);
}

// Takes a folder and at least one of --points and --summary; with neither there would be nothing
// to write, so the line is refused.
int merge(const QStringList& arguments)
{
    QString folder;
    QString pointsPath;
    QString summaryPath;
    bool wrong = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QStringLiteral("--points") && hasValue)
            pointsPath = arguments[++i];
        else if (arguments[i] == QStringLiteral("--summary") && hasValue)
            summaryPath = arguments[++i];
        else if (folder.isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            folder = arguments[i];
        else
            wrong = true;
    }
    if (wrong || folder.isEmpty() || (pointsPath.isEmpty() && summaryPath.isEmpty())) {
        std::fputs(usage, stderr);
        return usageError;
    }
    QString error;
    // mergeTiles reports success through its return value and leaves its reason in error.
    if (mergeTiles(folder, pointsPath, summaryPath, error)) return 0;
    std::fprintf(stderr, "daruzizi_tiles merge: %s\n", qPrintable(error));
    return Status::outputNotWritten; // the whole result is not written
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // mid(1) drops the program name. value(0) returns a default string instead of failing when
    // there are no arguments, so an empty command line ends in the usage error.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("split")) return split(arguments);
    if (arguments.value(0) == QStringLiteral("merge")) return merge(arguments);
    // --help counts only when it is the only argument.
    if (arguments == QStringList{QStringLiteral("--help")}) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fputs(usage, stderr);
    return usageError;
}

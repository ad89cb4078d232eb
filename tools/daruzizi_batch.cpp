// The analysis without a window, for scripts and tests. Unlike the program, it reads its
// arguments: a mode or the outputs wanted, and the model file.
#include "tools/batchinfo.h"
#include "tools/batchrun.h"
#include "tools/outputpaths.h"

#include "model/status.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace
{

// sysexits.h's EX_USAGE; the program's own statuses never end in this low byte.
constexpr int usageError = 64;

// Printed to standard output for --help and to standard error for wrong arguments.
constexpr char usage[] =
    "usage: daruzizi_batch --info MODEL_FILE\n"
    "       daruzizi_batch MODEL_FILE [--engine raycast|itembuffer] [--points FILE.csv]\n"
    "                      [--summary] [--png-views DIR] [--obj FILE.obj] [--pdf FILE.pdf]\n"
    "\n"
    "  --info MODEL_FILE  read the model file, prepare the analysis and print one JSON object:\n"
    "                     parameters, triangle counts, sun directions and the warnings shown\n"
    "  MODEL_FILE         run the whole analysis headless (offscreen OpenGL, needs an X\n"
    "                     display such as Xvfb); progress on standard error; the model file\n"
    "                     stays in place\n"
    "  --engine NAME      itembuffer (OpenGL item buffers, the default) or raycast (rays\n"
    "                     alone); overrides the model file's \"CONFIG engine\". With raycast,\n"
    "                     asked here or by the model file, and no --png-views or --pdf no\n"
    "                     display is needed at all\n"
    "  --points FILE.csv  one row per sample point: triangle, face, point, x, y, z, nx, ny, nz,\n"
    "                     sunSteps, hours\n"
    "  --summary          JSON on standard output: stage timings, peak memory, counts and the\n"
    "                     sunshine of every analysed face\n"
    "  --png-views DIR    the five report views as DIR/0.png … 4.png\n"
    "  --obj FILE.obj     the OBJ model, with daruzizi.mtl copied beside it\n"
    "  --pdf FILE.pdf     the six-page report (company.cfg and logo.png beside this program\n"
    "                     fill its header, as for the program)\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 success; 64 wrong arguments, also an output that would overwrite the model\n"
    "or another output; 8 an output that could not be written (none is left half-written);\n"
    "otherwise the status of the failing stage, as the program exits with it (1 unreadable\n"
    "model file, 9 a setting that is no finite number or a line over 64 MiB, 75 = 7485003 & 255\n"
    "user-defined site out of range, 28 model radius above 28000 units, ...). Reasons go to\n"
    "standard error.\n";

// help is also the default mode of a BatchOptions built with no values, which is what
// parseArguments returns for --help.
enum class BatchMode { help, info, run };

struct BatchOptions {
    BatchMode mode = BatchMode::help;
    // Filled only in info mode; run mode keeps its model path in run.modelPath.
    QString modelPath;
    BatchRunOptions run;
};

// Options may come in any order around one model path. The first argument not starting with '-'
// becomes the model path. A second such argument, an unknown option, or an option without its
// value rejects the whole line. For example, "m.txt --obj" fails because --obj has no value and
// matches no branch. Repeating an option keeps the later value.
std::optional<BatchOptions> parseRunArguments(const QStringList& arguments)
{
    BatchOptions options;
    options.mode = BatchMode::run;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QStringLiteral("--summary"))
            options.run.summary = true;
        else if (argument == QStringLiteral("--engine") && hasValue) {
            // engineNamed gives nothing for an unknown name. That case prints its own reason, and
            // main then adds the usage text.
            options.run.engine = engineNamed(arguments[++i]);
            if (!options.run.engine) {
                std::fprintf(stderr,
                             "daruzizi_batch: unknown engine \"%s\" (itembuffer or raycast)\n",
                             qPrintable(arguments[i]));
                return std::nullopt;
            }
        } else if (argument == QStringLiteral("--points") && hasValue)
            options.run.pointsPath = arguments[++i];
        else if (argument == QStringLiteral("--png-views") && hasValue)
            options.run.pngViewsFolder = arguments[++i];
        else if (argument == QStringLiteral("--obj") && hasValue)
            options.run.objPath = arguments[++i];
        else if (argument == QStringLiteral("--pdf") && hasValue)
            options.run.pdfPath = arguments[++i];
        else if (!argument.startsWith(QLatin1Char('-')) && options.run.modelPath.isEmpty())
            options.run.modelPath = argument;
        else
            return std::nullopt;
    }
    // A line made only of options, with no model path, is a usage error.
    if (options.run.modelPath.isEmpty()) return std::nullopt;
    return options;
}

std::optional<BatchOptions> parseArguments(const QStringList& arguments)
{
    // --help and --info count only when they make up the whole argument list. "--info m.txt
    // --summary" goes to run parsing, where --info is unknown and rejected.
    if (arguments == QStringList{QStringLiteral("--help")}) return BatchOptions{};
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--info"))
        return BatchOptions{BatchMode::info, arguments[1], {}};
    return parseRunArguments(arguments);
}

// Without a display Qt would abort on creating a QGuiApplication.
bool displayMissing()
{
    // Either variable counts as a display when it is set; its value is not checked.
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int refuseWithoutDisplay()
{
    std::fputs("daruzizi_batch: the item buffers and the report views need OpenGL on a "
               "display (DISPLAY is not set; run under xvfb-run), or use --engine raycast "
               "without --png-views and --pdf\n",
               stderr);
    // The refusal exits with Status::noOpenGL rather than usageError.
    return Status::noOpenGL;
}

// The rays alone need no display; the item buffers and the report views need OpenGL on one.
int makeApplication(int& argc, char** argv, const BatchRunOptions& options,
                    std::unique_ptr<QCoreApplication>& application)
{
    // Rays alone, with no pictures and no PDF: a QCoreApplication is enough, and the display is
    // not checked.
    if (!needsOpenGL(options)) {
        application = std::make_unique<QCoreApplication>(argc, argv);
        return Status::ok;
    }
    if (displayMissing()) return refuseWithoutDisplay();
    // The item buffers are drawn in an offscreen context that the report views share.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // argc is taken by reference because a Qt application keeps a reference to it, and main's argc
    // outlives the application held by the caller.
    application = std::make_unique<QGuiApplication>(argc, argv);
    return Status::ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    // Skips the program name and decodes each argument with the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<BatchOptions> options = parseArguments(arguments);
    if (!options) {
        std::fputs(usage, stderr);
        return usageError;
    }
    switch (options->mode) {
    case BatchMode::help:
        std::fputs(usage, stdout);
        return 0;
    case BatchMode::info: {
        // Info mode needs no OpenGL, so a QCoreApplication is made before the model is read.
        QCoreApplication application(argc, argv);
        return runInfo(options->modelPath);
    }
    case BatchMode::run: {
        // Checked before anything is read, so a clash leaves every file untouched.
        const QString clash = clashingOutputs(options->run);
        if (!clash.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(clash));
            return usageError;
        }
        // When the options alone need OpenGL, whatever engine the model file names, a missing
        // display is told before a large model is read.
        BatchRunOptions withRays = options->run;
        // An empty engine is taken as raycast here, because needsOpenGL counts an empty engine as
        // needing OpenGL. Only the options' own needs are checked now: an explicit itembuffer,
        // pictures or a PDF. The engine named by the model file is checked later in
        // makeApplication.
        if (!withRays.engine) withRays.engine = CalculationEngine::raycast;
        if (needsOpenGL(withRays) && displayMissing()) return refuseWithoutDisplay();
        // Made once the model file has said which engine it wants, and gone before main ends.
        std::unique_ptr<QCoreApplication> application;
        // argc is captured by reference so that the application gets main's own argc.
        const auto startApplication = [&](const BatchRunOptions& chosen) {
            return makeApplication(argc, argv, chosen, application);
        };
        // runBatch gets the options as given, with an empty engine when none was asked for, so the
        // model file can still choose the engine.
        return runBatch(options->run, startApplication);
    }
    }
    // Reached only if the mode holds a value outside the three cases.
    return usageError;
}

// The analysis without a window, for scripts and tests. Unlike the program, it reads its
// arguments: a mode and the model file.
#include "tools/batchinfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace
{

// sysexits.h's EX_USAGE; the program's own statuses never end in this low byte.
constexpr int usageError = 64;

constexpr char usage[] =
    "usage: daruzizi_batch --info MODEL_FILE\n"
    "\n"
    "  --info MODEL_FILE  read the model file, prepare the analysis and print one JSON object:\n"
    "                     parameters, triangle counts, sun directions and the warnings shown\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 success; 64 wrong arguments; otherwise the status of the failing stage,\n"
    "as the program exits with it (1 unreadable model file, 75 = 7485003 & 255 user-defined\n"
    "site out of range, 28 model radius above 28000 units, ...). Reasons go to standard error.\n";

enum class BatchMode { help, info };

struct BatchOptions {
    BatchMode mode = BatchMode::help;
    QString modelPath;
};

std::optional<BatchOptions> parseArguments(const QStringList& arguments)
{
    if (arguments == QStringList{QStringLiteral("--help")}) return BatchOptions{};
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--info"))
        return BatchOptions{BatchMode::info, arguments[1]};
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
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
        QCoreApplication application(argc, argv);
        return runInfo(options->modelPath);
    }
    }
    return usageError;
}

#pragma once

// Runs one of our command-line programs from the build's program folder and waits for it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1; // -1 also when the program crashed or did not end in time
    QByteArray standardOutput;
    QByteArray standardError;
};

// Without a display the program sees neither an X nor a Wayland display, as on a cluster node.
enum class ShownDisplay { inherited, none };

inline ToolRun runProgram(const QString& name, const QStringList& arguments,
                          ShownDisplay display = ShownDisplay::inherited)
{
    QProcess process;
    if (display == ShownDisplay::none) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(PROGRAM_DIR "/") + name, arguments);
    ToolRun run;
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

/*
 * Shows progress and messages on standard error for command-line runs. stage and advance do
 * nothing unless progress is shown; they and message take the mutex, so calls from several threads
 * don't mix their output. show redraws one line in place on a terminal, and elsewhere prints a
 * line only when the value enters a new band of ten. message and finish first end a redrawn line.
 */
#include "tools/consoleprogress.h"

#include <cstdio>
#include <unistd.h>

ConsoleProgress::ConsoleProgress(bool show) : showProgress(show), terminal(isatty(STDERR_FILENO)) {}

void ConsoleProgress::stage(const QString&, const QString& label, int value)
{
    if (!showProgress) return;
    const std::lock_guard<std::mutex> guard(lock);
    if (!label.isEmpty()) currentLabel = label;
    show(value);
}

void ConsoleProgress::advance(int value)
{
    if (!showProgress) return;
    const std::lock_guard<std::mutex> guard(lock);
    show(value);
}

void ConsoleProgress::show(int value)
{
    if (value == shownValue) return;
    // Integer division truncates toward zero, so -1/10 and 0/10 are both 0: the first value 0
    // prints no line off a terminal, while 19 followed by 20 does print one.
    const bool everyTenth = value / 10 != shownValue / 10;
    shownValue = value;
    // The width of 3 right-aligns the value, giving for example "[ 40%] label".
    const QByteArray line = QStringLiteral("[%1%] %2").arg(value, 3).arg(currentLabel).toUtf8();
    if (terminal)
        std::fprintf(stderr, "\r\033[K%s", line.constData());
    else if (everyTenth)
        std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

void ConsoleProgress::message(const QString& title, const QString& text)
{
    const std::lock_guard<std::mutex> guard(lock);
    // A shownValue of 0 or more means a line has been drawn, and the newline keeps the message off
    // it.
    if (showProgress && terminal && shownValue >= 0) std::fputc('\n', stderr);
    std::fprintf(stderr, "%s\n", qPrintable(title + QStringLiteral(": ") + text));
    shownTexts << text;
}

void ConsoleProgress::finish()
{
    if (showProgress && terminal && shownValue >= 0) std::fputc('\n', stderr);
}

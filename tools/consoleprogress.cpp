#include "tools/consoleprogress.h"

#include <cstdio>

void ConsoleProgress::stage(const QString&, const QString&, int) {}

void ConsoleProgress::advance(int) {}

void ConsoleProgress::message(const QString& title, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(title + QStringLiteral(": ") + text));
    shownTexts << text;
}

#pragma once

#include "engine/progress.h"

#include <QStringList>

// Progress for the command line: messages go to standard error as "title: text" and are kept,
// stages and progress values are not shown.
class ConsoleProgress final : public Progress
{
public:
    void stage(const QString& title, const QString& label, int value) override;
    void advance(int value) override;
    void message(const QString& title, const QString& text) override;

    // Texts of the messages shown so far, in order.
    const QStringList& messages() const { return shownTexts; }

private:
    QStringList shownTexts;
};

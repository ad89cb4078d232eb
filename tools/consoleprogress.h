#pragma once

#include "engine/progress.h"

#include <QStringList>

#include <mutex>

// Progress for the command line: messages go to standard error as "title: text" and are kept.
// With progress shown, stages and values go to standard error too: one line that redraws
// itself on a terminal, one line per ten per cent elsewhere.
class ConsoleProgress final : public Progress
{
public:
    explicit ConsoleProgress(bool showProgress = false);
    void stage(const QString& title, const QString& label, int value) override;
    void advance(int value) override;
    void message(const QString& title, const QString& text) override;
    // Ends the progress line, if one is shown.
    void finish();

    // Texts of the messages shown so far, in order.
    const QStringList& messages() const { return shownTexts; }

private:
    void show(int value);

    bool showProgress;
    bool terminal;
    std::mutex lock;
    QString currentLabel;
    int shownValue = -1;
    QStringList shownTexts;
};

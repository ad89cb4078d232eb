#pragma once

#include <QString>

// How the calculation talks to whoever runs it: the GUI's stage dialog and message boxes,
// or the command-line tool's standard error.
class Progress
{
public:
    virtual ~Progress() = default;
    // A new stage; an empty label keeps the previous one.
    virtual void stage(const QString& title, const QString& label, int value) = 0;
    // A new progress value within the current stage. May be called from any thread.
    virtual void advance(int value) = 0;
    // A warning or error to show the user; the run itself decides whether to go on.
    virtual void message(const QString& title, const QString& text) = 0;
};

#pragma once

#include "engine/progress.h"

#include <QProgressDialog>

// The stage dialog that stays on screen for the whole calculation, and the message boxes.
class DialogProgress final : public Progress
{
public:
    DialogProgress();
    void stage(const QString& title, const QString& label, int value) override;
    void advance(int value) override;
    void message(const QString& title, const QString& text) override;
    // Progress 100, then the dialog closes.
    void finish();

private:
    QProgressDialog dialog;
};

#pragma once

#include "engine/progress.h"

#include <QProgressDialog>

// A progress dialog that neither Esc nor the close button can hide while the calculation runs:
// hidden, it would not come back before the main window.
class StageDialog final : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;
    void allowClose() { closeAllowed = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool closeAllowed = false;
};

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
    StageDialog dialog;
};

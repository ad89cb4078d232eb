/*
 * Shows calculation progress in one dialog that stays up until finish allows it to close, and
 * reports errors in message boxes. Esc, the close button and reject are each refused while closing
 * is not allowed; worker threads reach the dialog only through queued calls.
 */
#include "app/dialogprogress.h"

#include "app/testhooks.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>

void StageDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !closeAllowed) return;
    QProgressDialog::keyPressEvent(event);
}

void StageDialog::closeEvent(QCloseEvent* event)
{
    if (!closeAllowed) {
        event->ignore();
        return;
    }
    QProgressDialog::closeEvent(event);
}

void StageDialog::reject()
{
    if (closeAllowed) QProgressDialog::reject();
}

// The empty cancel text leaves the dialog without a cancel button; a minimum duration of 0 shows
// it at once.
DialogProgress::DialogProgress()
    : dialog(QStringLiteral("开始计算....."), QString(), 0, 100, nullptr)
{
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setWindowTitle(QStringLiteral("第一阶段"));
    dialog.show();
}

void DialogProgress::stage(const QString& title, const QString& label, int value)
{
    dialog.setWindowTitle(title);
    // An empty label keeps the previous text; the last calculation stage passes none.
    if (!label.isEmpty()) dialog.setLabelText(label);
    dialog.setValue(value);
}

void DialogProgress::advance(int value)
{
    if (QThread::currentThread() == dialog.thread()) {
        dialog.setValue(value);
        // Long work on this thread reports here; keep the dialog drawn meanwhile.
        QCoreApplication::processEvents();
        return;
    }
    // Worker threads never touch the dialog; the GUI thread applies the value. The dialog as
    // context drops the call should it be gone.
    QProgressDialog* target = &dialog;
    QMetaObject::invokeMethod(
        target,
        [target, value] {
            // Queued values from several workers can arrive out of order; only a larger value is
            // applied, so the bar never moves back.
            if (value > target->value()) target->setValue(value);
        },
        Qt::QueuedConnection);
}

void DialogProgress::message(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Yes);
    box.setDefaultButton(QMessageBox::Yes);
    answerMessageForTests(box);
    box.exec();
}

void DialogProgress::finish()
{
    // allowClose must come first, or closeEvent would ignore the close.
    dialog.allowClose();
    dialog.setValue(100);
    dialog.close();
}

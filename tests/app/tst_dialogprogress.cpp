/*
 * Checks, for Escape, close() and reject() in turn, that the dialog DialogProgress shows at
 * stage() stays visible with its value until finish() hides it.
 */
#include "app/dialogprogress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QtTest>

// The stage dialog stays on screen, whatever the user presses, until the calculation ends.
class TestDialogProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staysOpenUntilFinished_data();
    void staysOpenUntilFinished();
};

namespace
{

// Finds the stage dialog among the top-level widgets; null when none is a QProgressDialog, which
// the QVERIFY after the call turns into a failure.
QProgressDialog* stageDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) return dialog;
    return nullptr;
}

} // namespace

void TestDialogProgress::staysOpenUntilFinished_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("close button") << QStringLiteral("close");
    QTest::newRow("reject") << QStringLiteral("reject");
}

void TestDialogProgress::staysOpenUntilFinished()
{
    QFETCH(QString, attempt);
    DialogProgress progress;
    progress.stage(QStringLiteral("分析模型阶段6"), QStringLiteral("分析数据集合1......"), 25);
    QProgressDialog* dialog = stageDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    if (attempt == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (attempt == QLatin1String("close"))
        dialog->close();
    else
        dialog->reject();
    // Runs pending events so that a close or hide queued by the attempt takes effect before
    // visibility is checked.
    QCoreApplication::processEvents();
    QVERIFY(dialog->isVisible());
    // 25 is the value passed to stage(); finding it unchanged shows the attempt did not reset the
    // dialog.
    QCOMPARE(dialog->value(), 25);

    progress.finish();
    QVERIFY(!dialog->isVisible());
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestDialogProgress test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogprogress.moc"

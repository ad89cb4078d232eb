/*
 * Runs writeReportWithSnapshots on a viewer filled with a result scene in two cases. In the first,
 * the picture folder under the program folder does not exist yet and must be created, with one
 * 300×300 picture per view beside a six-page PDF. In the second, a plain file already holds the
 * folder's name, so the export must fail with an error naming that path and leave no report
 * behind.
 */
#include "ui/exportactions.h"
#include "viewer/mypanelopengl.h"

#include "tests/viewer/resultscene.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestExportActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportWithSnapshots();
    void pictureFolderBlocked();
};

void TestExportActions::reportWithSnapshots()
{
    MyPanelOpenGL viewer(nullptr);
    viewer.buildResultLists(resultscene::store(2), resultscene::parameters(2));
    QTemporaryDir program;
    const QString pdf = program.filePath("report.pdf");

    QString error;
    QVERIFY2(writeReportWithSnapshots(&viewer, pdf, program.path(), error), qPrintable(error));
    QCOMPARE(error, QString());

    // The folder was missing; each view got its own picture in it.
    QList<QImage> pictures;
    // Views 0 to 4 are written as img/0.png to img/4.png.
    for (int view = 0; view < 5; ++view) {
        pictures << QImage(program.filePath(QStringLiteral("img/%1.png").arg(view)));
        QCOMPARE(pictures.last().size(), QSize(300, 300));
    }
    QVERIFY2(pictures[0] != pictures[1] && pictures[1] != pictures[2],
             "elevations from different sides");

    QProcess info;
    // Needs pdfinfo on the PATH; the report must hold six pages.
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished());
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Pages:\\s+6\n")));
}

void TestExportActions::pictureFolderBlocked()
{
    MyPanelOpenGL viewer(nullptr);
    viewer.buildResultLists(resultscene::store(0), resultscene::parameters(0));
    QTemporaryDir program;
    // A plain file named img takes the folder's path, so the folder cannot be created there.
    QFile blocker(program.filePath("img"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    QVERIFY(
        !writeReportWithSnapshots(&viewer, program.filePath("report.pdf"), program.path(), error));
    QCOMPARE(error, QStringLiteral("无法创建图片目录：%1").arg(program.filePath("img")));
    // A failed picture folder must not leave a partial report.
    QVERIFY(!QFile::exists(program.filePath("report.pdf")));
}

int main(int argc, char** argv)
{
    // The viewer's offscreen pictures need a context that shares with the global one.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The attribute above only takes effect when set before the QApplication is constructed.
    QApplication application(argc, argv);
    TestExportActions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportactions.moc"

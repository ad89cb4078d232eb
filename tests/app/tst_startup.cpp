// Where the model file is looked for, and which file the program deletes after an analysis.
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Checks modelPathIn, which turns the command-line name into a path under the program's folder,
// and removeAnalysedModel, which must delete that path only when it is a plain file inside that
// folder.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelPath_data();
    void modelPath();
    void removesOnlyTheAnalysedModel_data();
    void removesOnlyTheAnalysedModel();
};

void TestStartup::modelPath_data()
{
    QTest::addColumn<QString>("commandName");
    QTest::addColumn<QString>("path");

    // A relative name is joined onto the folder and an absolute one is kept as it is. No
    // whitespace is trimmed, so " m.txt " gives "/prog/ m.txt ".
    QTest::newRow("bare name") << "m.txt"
                               << "/prog/m.txt";
    QTest::newRow("relative path") << "sub/m.txt"
                                   << "/prog/sub/m.txt";
    QTest::newRow("absolute path") << "/data/m.txt"
                                   << "/data/m.txt";
    QTest::newRow("spaces kept") << " m.txt "
                                 << "/prog/ m.txt ";
}

void TestStartup::modelPath()
{
    QFETCH(QString, commandName);
    QFETCH(QString, path);
    QCOMPARE(modelPathIn(QStringLiteral("/prog"), commandName), path);
}

void TestStartup::removesOnlyTheAnalysedModel_data()
{
    QTest::addColumn<QString>("commandName"); // %1: a folder outside the program's
    QTest::addColumn<QString>("kind");        // what the name leads to
    // The expected return of removeAnalysedModel, which must also match whether the path is gone
    // afterwards.
    QTest::addColumn<bool>("removed");

    QTest::newRow("bare name") << "m.txt"
                               << "file" << true;
    QTest::newRow("path below the program") << "sub/m.txt"
                                            << "file" << true;
    QTest::newRow("absolute path into the program's folder") << "%2/m.txt"
                                                             << "file" << true;
    // "../m.txt" resolves into the parent temporary folder, beside the program's folder rather
    // than inside it.
    QTest::newRow("beside the program's folder") << "../m.txt"
                                                 << "file" << false;
    QTest::newRow("absolute path elsewhere") << "%1/m.txt"
                                             << "file" << false;
    QTest::newRow("link in the folder to a file elsewhere") << "m.txt"
                                                            << "link" << false;
    QTest::newRow("FIFO") << "m.txt"
                          << "fifo" << false;
    QTest::newRow("folder") << "sub"
                            << "folder" << false;
}

void TestStartup::removesOnlyTheAnalysedModel()
{
    QFETCH(QString, commandName);
    QFETCH(QString, kind);
    QFETCH(bool, removed);

    QTemporaryDir outside;
    QTemporaryDir parent;
    const QString program = parent.filePath(QStringLiteral("program"));
    // mkpath makes both the program's folder and its sub folder, so "sub/m.txt" can be written and
    // the "folder" row names an existing directory.
    QVERIFY(QDir().mkpath(program + QStringLiteral("/sub")));
    const QString name = QString(commandName)
                             .replace(QStringLiteral("%1"), outside.path())
                             .replace(QStringLiteral("%2"), program);
    const QString path = modelPathIn(program, name);
    const QString elsewhere = outside.filePath(QStringLiteral("target.txt"));
    // Only a plain-file row writes at the path itself. The other rows write a file outside
    // instead: the link row needs that target to exist before the link is made, and mkfifo needs
    // the path still free.
    QFile target(kind == QStringLiteral("file") ? path : elsewhere);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("model\n");
    target.close();
    if (kind == QStringLiteral("link")) QVERIFY(QFile::link(elsewhere, path));
    if (kind == QStringLiteral("fifo"))
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

    QCOMPARE(removeAnalysedModel(path, program), removed);
    // isSymLink keeps a link counted as present even if its target were gone, so this checks the
    // name itself rather than what it points to.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    // A refused link must not have had its target deleted through it.
    if (kind == QStringLiteral("link")) QVERIFY(QFile::exists(elsewhere));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

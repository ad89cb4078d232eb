// A model analysed whole and as tiles, each tile run on its own by the command-line tool with
// the ray engine and no display, as a cluster runs them, then merged.
#include "model/status.h"
#include "toolrun.h"
#include "tools/tileset.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

const QString appFixtures = QStringLiteral(FIXTURE_DIR "/../../app/fixtures/");

// As a cluster node runs them: with no display at all.
ToolRun runHeadless(const QString& name, const QStringList& arguments)
{
    return runProgram(name, arguments, ShownDisplay::none);
}

QList<QByteArray> fileRows(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
}

QJsonArray manifestTiles(const QString& folder)
{
    QFile file(QDir(folder).filePath(QLatin1String(manifestName)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("tiles"))
        .toArray();
}

// Every tile of the folder through the batch tool, as the command the split prints.
bool runTiles(const QString& folder)
{
    const QJsonArray tiles = manifestTiles(folder);
    for (const QJsonValue& tile : tiles) {
        const QJsonObject entry = tile.toObject();
        const QString model = QDir(folder).filePath(entry[QStringLiteral("model")].toString());
        const QString points = QDir(folder).filePath(entry[QStringLiteral("points")].toString());
        if (runHeadless(QStringLiteral("daruzizi_batch"),
                        {QStringLiteral("--engine"), QStringLiteral("raycast"), model,
                         QStringLiteral("--points"), points})
                .exitCode != 0)
            return false;
    }
    return !tiles.isEmpty();
}

} // namespace

class TestTiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeEqualsTiles_data();
    void wholeEqualsTiles();
    void modelBeyondLimitRunsAsTiles();
    void mergeRefusesIncompleteTiles_data();
    void mergeRefusesIncompleteTiles();
};

void TestTiles::wholeEqualsTiles_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("reachScale"); // 1: the split tool; otherwise the reach scaled
    QTest::addColumn<bool>("same");

    // Terraces, L-shaped and rotated blocks whose shadows cross the tiles' borders.
    QTest::newRow("facades, winter solstice") << QStringLiteral("town-facades.txt") << 1.0 << true;
    QTest::newRow("ground, great cold") << QStringLiteral("town-greatcold.txt") << 1.0 << true;
    // Shadows from beyond a shortened reach are lost, so some points get more steps.
    QTest::newRow("reach halved") << QStringLiteral("town-facades.txt") << 0.5 << false;
}

// Sample points, their order, coordinates and steps: the merged file must be the whole run's
// byte for byte.
void TestTiles::wholeEqualsTiles()
{
    QFETCH(QString, model);
    QFETCH(double, reachScale);
    QFETCH(bool, same);
    const QString path = appFixtures + model;
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.csv"));
    QCOMPARE(runHeadless(QStringLiteral("daruzizi_batch"),
                         {QStringLiteral("--engine"), QStringLiteral("raycast"), path,
                          QStringLiteral("--points"), whole})
                 .exitCode,
             0);

    const QString folder = dir.filePath(QStringLiteral("tiles"));
    const double sizeMetres = 60; // the towns span about 150 m: four tiles
    if (reachScale == 1.0) {
        QCOMPARE(runHeadless(QStringLiteral("daruzizi_tiles"),
                             {QStringLiteral("split"), path, QStringLiteral("--size"),
                              QString::number(sizeMetres), QStringLiteral("--out"), folder})
                     .exitCode,
                 0);
    } else {
        TilingInput input;
        QCOMPARE(readForTiling(path, input), Status::ok);
        std::vector<Tile> tiles =
            assignTiles(input.store, sizeMetres * input.parameters.unitsPerMetre);
        addSurroundings(tiles, input.store, *lowestSunTangent(input.sunDirections) / reachScale);
        QString error;
        QVERIFY2(writeTileSet(path, input.store, tiles, sizeMetres, folder, error),
                 qPrintable(error));
    }
    QCOMPARE(manifestTiles(folder).size(), 4);
    QVERIFY(runTiles(folder));
    const QString merged = dir.filePath(QStringLiteral("merged.csv"));
    const QString summary = dir.filePath(QStringLiteral("merged.json"));
    QCOMPARE(runHeadless(QStringLiteral("daruzizi_tiles"),
                         {QStringLiteral("merge"), folder, QStringLiteral("--points"), merged,
                          QStringLiteral("--summary"), summary})
                 .exitCode,
             0);

    const QList<QByteArray> expected = fileRows(whole);
    const QList<QByteArray> got = fileRows(merged);
    QVERIFY(expected.size() > 10000);
    if (!same) {
        // Refinement follows the steps, so even the points may differ.
        QVERIFY(got != expected);
        return;
    }
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(got[i] == expected[i], qPrintable(QStringLiteral("row %1: %2 instead of %3")
                                                       .arg(i)
                                                       .arg(QString::fromLatin1(got[i]),
                                                            QString::fromLatin1(expected[i]))));
    QFile summaryFile(summary);
    QVERIFY(summaryFile.open(QIODevice::ReadOnly));
    const QJsonObject counts = QJsonDocument::fromJson(summaryFile.readAll())
                                   .object()[QStringLiteral("counts")]
                                   .toObject();
    QCOMPARE(counts[QStringLiteral("samplePoints")].toInt(), int(expected.size()) - 2);
}

// The program refuses analysed ground of 1500 m; its tiles run, and merge into one result.
void TestTiles::modelBeyondLimitRunsAsTiles()
{
    const QString model = QStringLiteral(FIXTURE_DIR "/beyondlimit.txt");
    const ToolRun whole = runHeadless(QStringLiteral("daruzizi_batch"),
                                      {QStringLiteral("--engine"), QStringLiteral("raycast"), model,
                                       QStringLiteral("--summary")});
    QCOMPARE(whole.exitCode, Status::modelTooLarge);
    QVERIFY(whole.standardError.contains("daruzizi_tiles split"));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tiles"));
    QCOMPARE(runHeadless(QStringLiteral("daruzizi_tiles"),
                         {QStringLiteral("split"), model, QStringLiteral("--size"),
                          QStringLiteral("500"), QStringLiteral("--out"), folder})
                 .exitCode,
             0);
    QVERIFY(manifestTiles(folder).size() > 4);
    QVERIFY(runTiles(folder));
    const QString merged = dir.filePath(QStringLiteral("merged.csv"));
    QCOMPARE(runHeadless(QStringLiteral("daruzizi_tiles"),
                         {QStringLiteral("merge"), folder, QStringLiteral("--points"), merged})
                 .exitCode,
             0);
    const QList<QByteArray> rows = fileRows(merged);
    QVERIFY(rows.size() > 1000);
    // Open ground gets the most steps; the tower's shadow takes some from a few points.
    std::vector<int> steps;
    for (const QByteArray& row : rows.mid(1, rows.size() - 2))
        steps.push_back(row.split(',').value(9).toInt());
    const int open = *std::max_element(steps.begin(), steps.end());
    const auto shaded =
        std::count_if(steps.begin(), steps.end(), [open](int s) { return s < open; });
    QVERIFY(open > 0);
    QVERIFY(shaded > 0 && shaded < qsizetype(steps.size()) / 10);
}

void TestTiles::mergeRefusesIncompleteTiles_data()
{
    QTest::addColumn<QString>("damage"); // what happens to tile 2's points file
    QTest::newRow("missing") << QStringLiteral("remove");
    QTest::newRow("not a points file") << QStringLiteral("garbage");
    QTest::newRow("a row of no triangle of the tile") << QStringLiteral("foreign row");
}

// A missing or broken tile must not give a whole result with a hole in it.
void TestTiles::mergeRefusesIncompleteTiles()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tiles"));
    QCOMPARE(runHeadless(QStringLiteral("daruzizi_tiles"),
                         {QStringLiteral("split"), appFixtures + QStringLiteral("town-facades.txt"),
                          QStringLiteral("--size"), QStringLiteral("60"), QStringLiteral("--out"),
                          folder})
                 .exitCode,
             0);
    QCOMPARE(manifestTiles(folder).size(), 4);
    QVERIFY(runTiles(folder));
    const QString broken = QDir(folder).filePath(QStringLiteral("tile-2.csv"));
    if (damage == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(broken));
    } else {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::Append));
        file.write(damage == QStringLiteral("garbage") ? "not,a,row\n"
                                                       : "99999,0,0,0,0,0,0,0,1,3,1.5\n");
    }
    const QString merged = dir.filePath(QStringLiteral("merged.csv"));
    const ToolRun run =
        runHeadless(QStringLiteral("daruzizi_tiles"),
                    {QStringLiteral("merge"), folder, QStringLiteral("--points"), merged});
    QCOMPARE(run.exitCode, Status::outputNotWritten);
    QVERIFY2(run.standardError.contains("tile-2"), run.standardError.constData());
    QVERIFY(!QFile::exists(merged));
}

QTEST_GUILESS_MAIN(TestTiles)
#include "tst_tiles.moc"

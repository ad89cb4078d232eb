// Checks that the model generators write models the program accepts, with the geometry asked
// for, and that the committed example and fixtures are what the generators write today.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Root of the source tree, three levels above FIXTURE_DIR; the scripts and committed files are all
// reached from it.
const QString sourceDir = QStringLiteral(FIXTURE_DIR "/../../..");

// Runs a program and returns its standard output. It returns an empty array when the program does
// not finish within 60 s, crashes or exits non-zero, so callers that expect output treat empty as
// failure. Standard error is never returned.
QByteArray runOrFail(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Runs scripts/make_model.py under python3 (which must be on the PATH) with the given options and
// returns the model text it prints, or empty on failure.
QByteArray generate(const QStringList& options)
{
    return runOrFail(QStringLiteral("python3"),
                     QStringList{sourceDir + QStringLiteral("/scripts/make_model.py")} + options);
}

} // namespace

class TestMakeModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void committedModelsAreCurrent_data();
    void committedModelsAreCurrent();
    void committedRayFixturesAreCurrent();
    void generatedModelsArePrepared_data();
    void generatedModelsArePrepared();
    void townIsPrepared();
};

// Each row pairs a committed file with the generator options that must reproduce it exactly.
// Changing the generator's output for these options means regenerating that file.
void TestMakeModel::committedModelsAreCurrent_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("example") << QStringLiteral("data/examples/residential.txt")
                             << QStringList{"--example"};
    QTest::newRow("town with facades")
        << QStringLiteral("tests/app/fixtures/town-facades.txt")
        << QStringList{"--town", "6", "--facades", "--least-span", "2", "--least-time", "10"};
    QTest::newRow("town on the great cold day")
        << QStringLiteral("tests/app/fixtures/town-greatcold.txt")
        << QStringList{"--town",       "6", "--seed",       "1", "--season", "2",
                       "--least-span", "2", "--least-time", "10"};
    QTest::newRow("larger town on the great cold day")
        << QStringLiteral("tests/app/fixtures/town-greatcold-8.txt")
        << QStringList{"--town",       "8", "--seed",       "82", "--season", "2",
                       "--least-span", "2", "--least-time", "10"};
}

void TestMakeModel::committedModelsAreCurrent()
{
    QFETCH(QString, committed);
    QFETCH(QStringList, options);
    QFile file(sourceDir + QLatin1Char('/') + committed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The empty check comes first, so a failing generator is reported as a failure rather than as
    // a stale file.
    const QByteArray generated = generate(options);
    QVERIFY(!generated.isEmpty());
    QVERIFY2(file.readAll() == generated, qPrintable(QStringLiteral("regenerate ") + committed));
}

void TestMakeModel::committedRayFixturesAreCurrent()
{
    QTemporaryDir dir;
    // The script writes its fixtures into the temporary folder; the comparisons below then show
    // whether it wrote them.
    QVERIFY(runOrFail(QStringLiteral("python3"),
                      {sourceDir + QStringLiteral("/scripts/make_ray_fixtures.py"), dir.path()})
                .isEmpty());
    // Only these three fixtures are compared, each byte for byte, with its name as the failure
    // message.
    for (const char* name : {"thin-wall-half.txt", "under-roof.txt", "edge-on-facade.txt"}) {
        QFile written(dir.filePath(QLatin1String(name)));
        QFile committed(QStringLiteral(FIXTURE_DIR "/../../app/fixtures/") + QLatin1String(name));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(committed.open(QIODevice::ReadOnly));
        QVERIFY2(written.readAll() == committed.readAll(), name);
    }
}

// buildings and analysedSidesPerBuilding feed the triangle counts below; sampleCount must equal
// the value the tool reports in its parameters.
void TestMakeModel::generatedModelsArePrepared_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("buildings");
    QTest::addColumn<int>("analysedSidesPerBuilding");
    QTest::addColumn<int>("sampleCount");

    QTest::newRow("example") << QStringList{"--example"} << 4 << 0 << 72;
    QTest::newRow("district of 7, great cold, 7 min")
        << QStringList{"--district", "7", "--season", "2", "--least-time", "7"} << 7 << 0 << 68;
    QTest::newRow("district of 5 with facades")
        << QStringList{"--district", "5", "--facades", "--least-span", "2"} << 5 << 1 << 72;
}

void TestMakeModel::generatedModelsArePrepared()
{
    QFETCH(QStringList, options);
    QFETCH(int, buildings);
    QFETCH(int, analysedSidesPerBuilding);
    QFETCH(int, sampleCount);

    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("model.txt"));
    QFile file(model);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty generator output becomes an empty model file, which the tool check below then
    // catches.
    file.write(generate(options));
    file.close();

    const QByteArray output =
        runOrFail(QStringLiteral(PROGRAM_DIR "/daruzizi_batch"), {QStringLiteral("--info"), model});
    // On failure runOrFail returns nothing, so fromJson yields an empty object and the next check
    // reports the refusal.
    const QJsonObject info = QJsonDocument::fromJson(output).object();
    QVERIFY2(!info.isEmpty(), "the tool refused the generated model");
    QCOMPARE(info["warnings"].toArray().size(), 0);
    QCOMPARE(info["parameters"].toObject()["sampleCount"].toInt(), sampleCount);
    // Closed boxes: six sides of two triangles each, the analysed sides counted apart.
    const QJsonObject triangles = info["triangles"].toObject();
    // For example, 4 buildings and no analysed sides give 4×2×6 = 48 surroundings triangles; 5
    // buildings with one analysed side give 5×2×5 = 50.
    QCOMPARE(triangles["surroundings"].toInt(), buildings * 2 * (6 - analysedSidesPerBuilding));
    // Strictly more, so even rows with no analysed sides need some analysed triangles. For the
    // facade row that means more than 5×2×1 = 10.
    QVERIFY(triangles["analysed"].toInt() > buildings * 2 * analysedSidesPerBuilding);
}

// Every plot holds at least one closed building; with facades some walls are analysed, and
// the ground of 5 m cells runs on under the buildings.
void TestMakeModel::townIsPrepared()
{
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("town.txt"));
    QFile file(model);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Four plots with facades; the other options keep the generator's defaults.
    file.write(
        generate({QStringLiteral("--town"), QStringLiteral("4"), QStringLiteral("--facades")}));
    file.close();
    const QJsonObject info =
        QJsonDocument::fromJson(runOrFail(QStringLiteral(PROGRAM_DIR "/daruzizi_batch"),
                                          {QStringLiteral("--info"), model}))
            .object();
    QVERIFY2(!info.isEmpty(), "the tool refused the generated town");
    QCOMPARE(info["warnings"].toArray().size(), 0);
    const QJsonObject triangles = info["triangles"].toObject();
    // 80 / 5 = 16 cells a side, 256 cells of two triangles each, 512 in all; the analysed count
    // must exceed this because analysed walls come on top.
    const int groundTriangles = 2 * (80 / 5) * (80 / 5);
    QVERIFY(triangles["analysed"].toInt() > groundTriangles);
    // Four plots with at least one closed building each, and one analysed side per building, leave
    // at least 4×2×5 = 40 surroundings triangles.
    QVERIFY(triangles["surroundings"].toInt() >= 4 * 10);
}

QTEST_GUILESS_MAIN(TestMakeModel)
#include "tst_makemodel.moc"

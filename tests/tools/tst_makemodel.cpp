// Checks that the model generator writes models the program accepts, with the geometry asked
// for, and that the committed example is what the generator writes today.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString sourceDir = QStringLiteral(FIXTURE_DIR "/../../..");

QByteArray runOrFail(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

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
    void committedExampleIsCurrent();
    void generatedModelsArePrepared_data();
    void generatedModelsArePrepared();
};

void TestMakeModel::committedExampleIsCurrent()
{
    QFile committed(sourceDir + QStringLiteral("/data/examples/residential.txt"));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    const QByteArray generated = generate({QStringLiteral("--example")});
    QVERIFY(!generated.isEmpty());
    QVERIFY2(committed.readAll() == generated, "regenerate data/examples/residential.txt");
}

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
    file.write(generate(options));
    file.close();

    const QByteArray output =
        runOrFail(QStringLiteral(PROGRAM_DIR "/daruzizi_batch"), {QStringLiteral("--info"), model});
    const QJsonObject info = QJsonDocument::fromJson(output).object();
    QVERIFY2(!info.isEmpty(), "the tool refused the generated model");
    QCOMPARE(info["warnings"].toArray().size(), 0);
    QCOMPARE(info["parameters"].toObject()["sampleCount"].toInt(), sampleCount);
    // Closed boxes: six sides of two triangles each, the analysed sides counted apart.
    const QJsonObject triangles = info["triangles"].toObject();
    QCOMPARE(triangles["surroundings"].toInt(), buildings * 2 * (6 - analysedSidesPerBuilding));
    QVERIFY(triangles["analysed"].toInt() > buildings * 2 * analysedSidesPerBuilding);
}

QTEST_GUILESS_MAIN(TestMakeModel)
#include "tst_makemodel.moc"

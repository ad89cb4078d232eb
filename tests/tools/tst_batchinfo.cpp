// Runs the built command-line tool on small models and checks what it prints and returns.
#include "app/preparation.h"
#include "model/modelreader.h"
#include "model/status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace
{

// Result of one run; exitCode stays -1 and both outputs stay empty when the tool does not end
// normally within the time limit, so every check against a real exit code then fails.
struct ToolRun {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Starts the batch tool from PROGRAM_DIR with the given arguments and waits up to 60 seconds; the
// outputs are read only after a normal exit, so a crash or a hang yields the default record.
ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(PROGRAM_DIR "/daruzizi_batch"), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

// Joins a fixture name onto FIXTURE_DIR; the file need not exist, which the "no such file" row
// relies on.
QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/") + QLatin1String(name);
}

// Every field of the parameter record, under its own name.
const QStringList parameterNames =
    QStringLiteral(
        "siteName modelCentre modelRadius sceneRadius is_user_define_site province city "
        "latitude longitude season startHour endHour bandCount sampleCount min_angle "
        "min_time minIncidenceCos least_span sampleSpacing unitsPerMetre maxTriangleArea "
        "least_time ruby_time elapsedSeconds itemBufferEdge colourSchemeFlag outlineFlag "
        "textFlag backgroundFlag engine")
        .split(QLatin1Char(' '));

// Progress that does nothing, so prepareAnalysis can run inside the test without printing
// anything.
class SilentProgress final : public Progress
{
public:
    void stage(const QString&, const QString&, int) override {}
    void advance(int) override {}
    void message(const QString&, const QString&) override {}
};

} // namespace

class TestBatchInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsPreparedModelExactly();
    void listsWarningsInOrder_data();
    void listsWarningsInOrder();
    void reportsEngine_data();
    void reportsEngine();
    void failuresExitWithTheirStatus_data();
    void failuresExitWithTheirStatus();
};

void TestBatchInfo::printsPreparedModelExactly()
{
    // The tool's --info output is checked against the same file read and prepared in this process
    // with readModelFile and prepareAnalysis, so any value the tool prints differently from the
    // in-process preparation shows up.
    const ToolRun run = runTool({QStringLiteral("--info"), fixture("listed.txt")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject info = QJsonDocument::fromJson(run.standardOutput, &error).object();
    // The parse error is checked before any field is read, since a document from bad JSON gives an
    // empty object and every later comparison would fail with a less useful message.
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

    DaruziziParameters expected;
    SceneStore store;
    SunDirectionTable sunDirections;
    SilentProgress progress;
    QCOMPARE(readModelFile(fixture("listed.txt"), expected, store), Status::ok);
    QCOMPARE(prepareAnalysis(expected, store, sunDirections, progress), Status::ok);

    const QJsonObject parameters = info["parameters"].toObject();
    // Both lists are sorted before comparing, so the order of keys does not matter but a missing,
    // extra or renamed field fails.
    QStringList names = parameters.keys();
    names.sort();
    QStringList expectedNames = parameterNames;
    expectedNames.sort();
    QCOMPARE(names, expectedNames);
    // Computed values must come back as the very same 32-bit floats.
    QCOMPARE(parameters["modelRadius"].toDouble(), double(expected.modelRadius));
    QCOMPARE(parameters["sceneRadius"].toDouble(), double(expected.sceneRadius));
    QCOMPARE(parameters["latitude"].toDouble(), double(expected.latitude));
    QCOMPARE(parameters["minIncidenceCos"].toDouble(), double(expected.minIncidenceCos));
    // These four are compared with fixed values rather than with values from the in-process
    // preparation.
    QCOMPARE(parameters["sampleSpacing"].toDouble(), 40.0);
    QCOMPARE(parameters["startHour"].toDouble(), 9.0);
    QCOMPARE(parameters["textFlag"].toInt(), 1);
    QCOMPARE(parameters["siteName"].toString(), QStringLiteral("北京"));
    QCOMPARE(parameters["is_user_define_site"], QJsonValue(false));
    const QJsonObject centre = parameters["modelCentre"].toObject();
    QCOMPARE(centre["x"].toDouble(), double(expected.modelCentre.x));
    QCOMPARE(centre["y"].toDouble(), double(expected.modelCentre.y));
    QCOMPARE(centre["z"].toDouble(), double(expected.modelCentre.z));

    const QJsonObject triangles = info["triangles"].toObject();
    // The four triangles split two and two, so here the total equals analysed plus surroundings.
    QCOMPARE(triangles["total"].toInt(), 4);
    QCOMPARE(triangles["analysed"].toInt(), 2);
    QCOMPARE(triangles["surroundings"].toInt(), 2);

    const QJsonArray directions = info["sunDirections"].toArray();
    QCOMPARE(directions.size(), 12); // 9:00 to 15:00 at 30 minutes
    // The number of directions must also equal the sampleCount the tool reports for itself.
    QCOMPARE(directions.size(), parameters["sampleCount"].toInt());
    for (int i = 0; i < directions.size(); ++i) {
        const QJsonArray d = directions[i].toArray();
        const Point& e = sunDirections[std::size_t(i)];
        // Exact equality: each float component widened to double must come back unchanged through
        // the JSON text; the message names the failing index.
        QVERIFY2(d[0].toDouble() == e.x && d[1].toDouble() == e.y && d[2].toDouble() == e.z,
                 qPrintable(QStringLiteral("direction %1").arg(i)));
    }
    QCOMPARE(info["warnings"].toArray().size(), 0);
}

void TestBatchInfo::listsWarningsInOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("sampleCount");

    QTest::newRow("none") << fixture("listed.txt") << QStringList{} << 12;
    QTest::newRow("far from the origin, then no season")
        << fixture("far_noseason.txt")
        << QStringList{QStringLiteral("模型中心离原点太远，可能导致计算误差过大！请修正模型。"),
                       QStringLiteral("只能设置冬至和大寒两个节气日照标准日")}
        << 8;
}

void TestBatchInfo::listsWarningsInOrder()
{
    QFETCH(QString, model);
    QFETCH(QStringList, warnings);
    QFETCH(int, sampleCount);

    const ToolRun run = runTool({QStringLiteral("--info"), model});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.standardOutput).object();
    // The warnings array must hold the same strings in the same order, and each one must also
    // appear in standard error, decoded with the local 8-bit encoding.
    QCOMPARE(info["warnings"].toVariant().toStringList(), warnings);
    QCOMPARE(info["sunDirections"].toArray().size(), sampleCount);
    for (const QString& warning : warnings)
        QVERIFY(QString::fromLocal8Bit(run.standardError).contains(warning));
}

void TestBatchInfo::reportsEngine_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("engine");
    // A model with no engine line falls back to item buffers; a CONFIG engine line picks rays.
    QTest::newRow("no engine line") << fixture("listed.txt") << QStringLiteral("itembuffer");
    QTest::newRow("CONFIG engine raycast") << fixture("raycast.txt") << QStringLiteral("raycast");
}

void TestBatchInfo::reportsEngine()
{
    QFETCH(QString, model);
    QFETCH(QString, engine);
    const ToolRun run = runTool({QStringLiteral("--info"), model});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.standardOutput).object();
    QCOMPARE(info["parameters"].toObject()["engine"].toString(), engine);
}

void TestBatchInfo::failuresExitWithTheirStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    const QString info = QStringLiteral("--info");
    QTest::newRow("no such file") << QStringList{info, fixture("absent.txt")} << 1;
    QTest::newRow("user site at latitude 90")
        << QStringList{info, fixture("site_lat90.txt")} << (Status::siteOutOfRange & 0xFF);
    QTest::newRow("model radius above the limit")
        << QStringList{info, fixture("toolarge.txt")} << Status::modelTooLarge;
    QTest::newRow("listed site naming no city")
        << QStringList{info, fixture("unknownsite.txt")} << Status::unknownSite;
    QTest::newRow("engine the program does not have")
        << QStringList{info, fixture("unknownengine.txt")} << Status::unknownEngine;
    // Argument errors all end with 64, apart from the 1 of a model file that cannot be read.
    QTest::newRow("no arguments") << QStringList{} << 64;
    QTest::newRow("mode without model") << QStringList{info} << 64;
    QTest::newRow("unknown mode") << QStringList{QStringLiteral("--no-such-mode"),
                                                 fixture("listed.txt")}
                                  << 64;
}

void TestBatchInfo::failuresExitWithTheirStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // On every failure nothing goes to standard output and some message goes to standard error, so
    // standard output holds JSON only on success.
    QVERIFY(run.standardOutput.isEmpty());
    QVERIFY(!run.standardError.isEmpty());
}

QTEST_GUILESS_MAIN(TestBatchInfo)
#include "tst_batchinfo.moc"

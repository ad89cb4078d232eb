// A tiled analysis submitted through sbatch to a single-node Slurm started for the test: the
// tile array and the merge that depends on it, compared with the whole model's run.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// local-cluster.sh's exit code when Slurm cannot start on this machine.
constexpr int clusterCannotStart = 77;
// Longest wait, in ms, for one child process before it is killed.
constexpr int processTimeout = 60000;
// How long, in ms, finalState keeps polling for a job to end.
constexpr qint64 jobTimeout = 60000;

const QString scriptDir = QStringLiteral(SLURM_SCRIPT_DIR);
const QString programDir = QStringLiteral(PROGRAM_DIR);
// Four tiles of 60 m: town-facades spans about 150 m by 130 m.
const QString townModel = QStringLiteral(APP_FIXTURE_DIR "/town-facades.txt");
// Passed as the --size argument of the split, in metres.
const QString tileMetres = QStringLiteral("60");
// The split, submit.sh's task count and the merge summary must all agree on this count.
constexpr int tileCount = 4;

// Outcome of one child process; exitCode stays -1 and both outputs stay empty when it timed out or
// did not exit normally.
struct Run {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Splitting on '\n' leaves an empty last element after a final newline; a file that cannot be
// opened gives an empty list.
QList<QByteArray> fileLines(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
}

} // namespace

class TestSlurm : public QObject
{
    Q_OBJECT

private:
    // Holds the test cluster's files, including the slurm.conf set in SLURM_CONF.
    QTemporaryDir clusterFolder;
    // Working folder of every child process and home of the tiles and their outputs.
    QTemporaryDir workFolder;
    // A compute node's: no display, and the cluster's configuration.
    QProcessEnvironment nodeEnvironment = QProcessEnvironment::systemEnvironment();

    Run run(const QString& program, const QStringList& arguments);
    void splitTown(const QString& tileFolder);
    // Submits the tile folder; returns the ids of the tile array and of the merge job.
    std::pair<QString, QString> submit(const QString& tileFolder, const QString& merged);
    // The merge job's state and reason once it has ended, or "" at the timeout.
    QString finalState(const QString& job);

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mergedEqualsWholeRun();
    void failedTileCancelsMerge();
};

// Each child gets the node environment and the work folder, so relative paths and Slurm settings
// match those of a compute node.
Run TestSlurm::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(nodeEnvironment);
    process.setWorkingDirectory(workFolder.path());
    process.start(program, arguments);
    Run result;
    // A hung or crashed child is killed and reaped, and the result keeps exitCode -1 so the
    // caller's exit-code check fails.
    if (!process.waitForFinished(processTimeout) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

// A QVERIFY that fails here returns only from this helper, so callers test currentTestFailed
// afterwards.
void TestSlurm::splitTown(const QString& tileFolder)
{
    const Run split = run(programDir + QStringLiteral("/daruzizi_tiles"),
                          {QStringLiteral("split"), townModel, QStringLiteral("--size"), tileMetres,
                           QStringLiteral("--out"), tileFolder});
    QVERIFY2(split.exitCode == 0, split.standardError.constData());
    QFile manifest(tileFolder + QStringLiteral("/tiles.json"));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(manifest.readAll())
                 .object()
                 .value(QStringLiteral("tiles"))
                 .toArray()
                 .size(),
             tileCount);
}

// Runs submit.sh with the program folder, the tile folder and the two merge outputs (.csv and
// .json). It then reads the array and merge job ids from the lines it prints. Any failure gives an
// empty pair, which callers catch through the empty merge id.
std::pair<QString, QString> TestSlurm::submit(const QString& tileFolder, const QString& merged)
{
    const Run submitted = run(QStringLiteral("bash"),
                              {scriptDir + QStringLiteral("/submit.sh"), programDir, tileFolder,
                               merged + QStringLiteral(".csv"), merged + QStringLiteral(".json")});
    if (submitted.exitCode != 0) {
        qWarning("submit.sh failed: %s", submitted.standardError.constData());
        return {};
    }
    const QString output = QString::fromUtf8(submitted.standardOutput);
    const QRegularExpressionMatch array =
        QRegularExpression(QStringLiteral("^tile array job (\\d+): (\\d+) tasks"),
                           QRegularExpression::MultilineOption)
            .match(output);
    const QRegularExpressionMatch merge = QRegularExpression(QStringLiteral("^merge job (\\d+):"),
                                                             QRegularExpression::MultilineOption)
                                              .match(output);
    // Both lines must be present and the array must have exactly one task per tile.
    if (!array.hasMatch() || !merge.hasMatch() || array.captured(2).toInt() != tileCount) {
        qWarning("unexpected submit.sh output: %s", qPrintable(output));
        return {};
    }
    return {array.captured(1), merge.captured(1)};
}

// Polls squeue every 200 ms. --states=all keeps ended jobs listed, and the format prints state and
// reason, such as "COMPLETED None". Empty output or a failed squeue keeps it polling until
// jobTimeout.
QString TestSlurm::finalState(const QString& job)
{
    static const QStringList unfinished = {QStringLiteral("PENDING"), QStringLiteral("CONFIGURING"),
                                           QStringLiteral("RUNNING"), QStringLiteral("COMPLETING")};
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < jobTimeout) {
        const Run queue = run(QStringLiteral("squeue"),
                              {QStringLiteral("--noheader"), QStringLiteral("--states=all"),
                               QStringLiteral("--format=%T %r"), QStringLiteral("--jobs=") + job});
        const QString state = QString::fromUtf8(queue.standardOutput).trimmed();
        if (queue.exitCode == 0 && !state.isEmpty() &&
            !unfinished.contains(state.section(' ', 0, 0)))
            return state;
        // qWait keeps Qt's event loop running between polls.
        QTest::qWait(200);
    }
    return QString();
}

void TestSlurm::initTestCase()
{
    QVERIFY(clusterFolder.isValid() && workFolder.isValid());
    // The display variables are removed before the cluster starts, so the daemons and the jobs run
    // without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        nodeEnvironment.remove(QLatin1String(name));
    const Run started =
        run(QStringLiteral("bash"), {scriptDir + QStringLiteral("/local-cluster.sh"),
                                     QStringLiteral("start"), clusterFolder.path()});
    // Exit code 77 from local-cluster.sh skips the whole test instead of failing it.
    if (started.exitCode == clusterCannotStart) QSKIP(started.standardError.trimmed().constData());
    QVERIFY2(started.exitCode == 0, started.standardError.constData());
    // Added after the start, so sbatch and squeue in later runs talk to this test cluster.
    nodeEnvironment.insert(QStringLiteral("SLURM_CONF"),
                           clusterFolder.filePath(QStringLiteral("slurm.conf")));
}

void TestSlurm::cleanupTestCase()
{
    const Run stopped =
        run(QStringLiteral("bash"), {scriptDir + QStringLiteral("/local-cluster.sh"),
                                     QStringLiteral("stop"), clusterFolder.path()});
    QVERIFY2(stopped.exitCode == 0, stopped.standardError.constData());
}

void TestSlurm::mergedEqualsWholeRun()
{
    const QString tiles = workFolder.filePath(QStringLiteral("tiles"));
    splitTown(tiles);
    // splitTown's failed checks end only the helper; stop here so no jobs are submitted against
    // missing tiles.
    if (QTest::currentTestFailed()) return;
    const QString merged = workFolder.filePath(QStringLiteral("merged"));
    const auto [arrayJob, mergeJob] = submit(tiles, merged);
    QVERIFY(!mergeJob.isEmpty());

    const QString whole = workFolder.filePath(QStringLiteral("whole.csv"));
    // The whole-model run executes while the cluster jobs are under way; the comparison waits for
    // the merge afterwards.
    const Run wholeRun = run(programDir + QStringLiteral("/daruzizi_batch"),
                             {QStringLiteral("--engine"), QStringLiteral("raycast"), townModel,
                              QStringLiteral("--points"), whole});
    QVERIFY2(wholeRun.exitCode == 0, wholeRun.standardError.constData());

    // The merge must end as COMPLETED with reason None, and every tile must have left its csv.
    QCOMPARE(finalState(mergeJob), QStringLiteral("COMPLETED None"));
    for (int tile = 0; tile < tileCount; ++tile)
        QVERIFY(QFile::exists(QStringLiteral("%1/tile-%2.csv").arg(tiles).arg(tile)));

    const QList<QByteArray> expected = fileLines(whole);
    const QList<QByteArray> got = fileLines(merged + QStringLiteral(".csv"));
    // More than 1000 rows keeps the comparison from passing on a trivial output.
    QVERIFY(expected.size() > 1000);
    QCOMPARE(got.size(), expected.size());
    // Rows are compared byte for byte, and the first difference fails the test with both rows.
    for (qsizetype row = 0; row < expected.size(); ++row)
        if (got[row] != expected[row])
            QFAIL(qPrintable(
                QStringLiteral("row %1: merged %2, whole run %3")
                    .arg(row)
                    .arg(QString::fromUtf8(got[row]), QString::fromUtf8(expected[row]))));

    QFile summaryFile(merged + QStringLiteral(".json"));
    QVERIFY(summaryFile.open(QIODevice::ReadOnly));
    const QJsonObject summary = QJsonDocument::fromJson(summaryFile.readAll()).object();
    QCOMPARE(summary.value(QStringLiteral("tiles")).toInt(), tileCount);
    QCOMPARE(summary.value(QStringLiteral("counts"))
                 .toObject()
                 .value(QStringLiteral("samplePoints"))
                 .toInt(),
             int(expected.size()) - 2); // header and the final empty line
}

void TestSlurm::failedTileCancelsMerge()
{
    const QString tiles = workFolder.filePath(QStringLiteral("broken-tiles"));
    splitTown(tiles);
    if (QTest::currentTestFailed()) return;
    // A tile whose model lacks its sample spacing: that task fails, the others succeed.
    const QString broken = tiles + QStringLiteral("/tile-2.txt");
    QVERIFY(QFile::remove(broken));
    QVERIFY(QFile::copy(QStringLiteral(APP_FIXTURE_DIR "/noleastspan.txt"), broken));
    const QString merged = workFolder.filePath(QStringLiteral("broken-merged"));
    const auto [arrayJob, mergeJob] = submit(tiles, merged);
    QVERIFY(!mergeJob.isEmpty());

    // The merge waits on the whole array's success, so one failed task leaves Slurm to cancel it
    // with DependencyNeverSatisfied.
    QCOMPARE(finalState(mergeJob), QStringLiteral("CANCELLED DependencyNeverSatisfied"));
    for (int tile = 0; tile < tileCount; ++tile) {
        // Slurm names an array task "<arrayJob>_<index>".
        const QString task = QStringLiteral("%1_%2").arg(arrayJob).arg(tile);
        // Only the state word is compared, not the reason.
        QCOMPARE(finalState(task).section(' ', 0, 0),
                 tile == 2 ? QStringLiteral("FAILED") : QStringLiteral("COMPLETED"));
    }
    // The cancelled merge never ran, so neither merged output may exist.
    QVERIFY(!QFile::exists(merged + QStringLiteral(".csv")));
    QVERIFY(!QFile::exists(merged + QStringLiteral(".json")));
}

QTEST_GUILESS_MAIN(TestSlurm)
#include "tst_slurm.moc"

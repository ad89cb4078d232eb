// The headless analysis of the command-line tool, and that it agrees with the program.
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Three minutes in milliseconds, used as the wait for the analyser to take up its model.
constexpr int runTimeout = 180000;

// small.txt from the application's fixtures, reached relative to FIXTURE_DIR; tests that alter the
// model file or need it kept apart work on a copy.
const QString smallModel = QStringLiteral(FIXTURE_DIR "/../../app/fixtures/small.txt");

// standardOutputFile: where the tool's standard output goes instead of to the test.
ToolRun runTool(const QStringList& arguments, ShownDisplay display = ShownDisplay::inherited,
                const QString& standardOutputFile = QString())
{
    return runProgram(QStringLiteral("daruzizi_batch"), arguments, display, standardOutputFile);
}

// Every name in the folder, dot files included but not . and .., sorted by name, so two listings
// compare equal only when nothing was added or removed.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A small tmpfs of its own, mounted for the life of the record; full leaves it nearly full
// (a few KiB free, less than any output needs), readOnly mounts it read-only.
class SmallDisk
{
public:
    enum Kind { full, readOnly };

    explicit SmallDisk(Kind kind)
    {
        // size=1m caps the tmpfs at 1 MiB; ro makes it read-only from the start, so nothing at all
        // can be written to it.
        const QString options =
            kind == readOnly ? QStringLiteral("size=1m,ro") : QStringLiteral("size=1m");
        QProcess mount;
        // Mounts over the QTemporaryDir folder, which already exists because members are built
        // before this body runs; mounting usually needs privileges, so a failure is recorded
        // rather than fatal.
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                     QStringLiteral("tmpfs"), folder.path()});
        // Counts as mounted only if mount ended normally with exit 0 within 10 seconds; its
        // standard error is kept for the skip message either way.
        mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
                  mount.exitCode() == 0;
        failure = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (mounted && kind == full) fill();
    }
    // The destructor body runs before the members are destroyed, so the tmpfs and the filler on it
    // go away before QTemporaryDir removes the folder.
    ~SmallDisk()
    {
        if (mounted) QProcess::execute(QStringLiteral("umount"), {folder.path()});
    }
    bool isMounted() const { return mounted; }
    QString why() const { return failure; }
    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return folder.filePath(name); }

private:
    // Writes (1 << 20) - 4096 = 1044480 bytes into the 1 MiB tmpfs, leaving at most 4096 bytes
    // free; Unbuffered sends the bytes straight to the file.
    void fill()
    {
        QFile filler(folder.filePath(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        filler.write(QByteArray((1 << 20) - 4096, 'x'));
    }

    QTemporaryDir folder;
    bool mounted = false;
    QString failure;
};

// Whole file, or empty when it cannot be opened, so a missing output compares as empty rather than
// failing here.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryAndPoints();
    void sameStepsAsProgram_data();
    void sameStepsAsProgram();
    void raysWithoutDisplay_data();
    void raysWithoutDisplay();
    void exports();
    void refusals_data();
    void refusals();
    void clashingOutputsRefused_data();
    void clashingOutputsRefused();
    void outputsWholeOrNothing_data();
    void outputsWholeOrNothing();
    void summaryToFullDevice();
};

void TestBatchRun::summaryAndPoints()
{
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("model.txt"));
    QVERIFY(QFile::copy(smallModel, model));
    const QString points = dir.filePath(QStringLiteral("points.csv"));

    // The model is a copy in a temporary folder, so the existence check after the run sees whether
    // the tool left its input in place.
    const ToolRun run =
        runTool({model, QStringLiteral("--points"), points, QStringLiteral("--summary")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(model)); // a tool, not the plug-in's hand-over

    const QJsonObject summary = QJsonDocument::fromJson(run.standardOutput).object();
    QVERIFY(summary.value(QStringLiteral("peakResidentBytes")).toDouble() > 0);
    const QJsonObject stages = summary.value(QStringLiteral("stageMilliseconds")).toObject();
    for (const char* stage : {"itemBuffers", "sampleMeshes", "firstPass", "secondPass", "banding"})
        QVERIFY2(stages.contains(QLatin1String(stage)), stage);
    const QJsonObject counts = summary.value(QStringLiteral("counts")).toObject();
    QCOMPARE(counts.value(QStringLiteral("triangles")).toInt(), 12);
    const int samplePoints = counts.value(QStringLiteral("samplePoints")).toInt();
    QVERIFY(samplePoints > 100);
    // Evaluations may exceed the sample points but never fall short of them.
    QVERIFY(counts.value(QStringLiteral("pointEvaluations")).toDouble() >= samplePoints);

    // One analysed face of 3200 x 3200 inches; shares can only shrink as the hours grow.
    const QJsonArray faces = summary.value(QStringLiteral("faces")).toArray();
    QCOMPARE(faces.size(), 1);
    const QJsonObject face = faces.first().toObject();
    // 3200 inches is 3200 × 0.0254 = 81.28 m, and 81.28² ≈ 6606.4 m², so the sampled area must lie
    // within 10 of 6606.
    QVERIFY(qAbs(face.value(QStringLiteral("sampledAreaSquareMetres")).toDouble() - 6606) < 10);
    const double share1 = face.value(QStringLiteral("shareAtLeast1Hour")).toDouble();
    const double share2 = face.value(QStringLiteral("shareAtLeast2Hours")).toDouble();
    const double share3 = face.value(QStringLiteral("shareAtLeast3Hours")).toDouble();
    QVERIFY(share1 <= 1 && share1 >= share2 && share2 >= share3 && share3 > 0);
    QVERIFY(share1 < 1); // the building's shadow

    const QList<QByteArray> rows = fileContents(points).split('\n');
    QCOMPARE(rows.first(), QByteArray("triangle,face,point,x,y,z,nx,ny,nz,sunSteps,hours"));
    QCOMPARE(rows.size() - 2, samplePoints); // header and the final empty line
    const QList<QByteArray> first = rows[1].split(',');
    QCOMPARE(first.size(), 11);
    // Column 8 is nz, after triangle, face, point, x, y, z, nx and ny.
    QCOMPARE(first[8].toDouble(), 1.0); // the ground faces up
}

void TestBatchRun::sameStepsAsProgram_data()
{
    QTest::addColumn<QByteArray>("engineLine"); // appended to the model file
    QTest::newRow("item buffers") << QByteArray();
    QTest::newRow("rays, asked by the model file") << QByteArray("CONFIG engine raycast\n");
}

void TestBatchRun::sameStepsAsProgram()
{
    QFETCH(QByteArray, engineLine);
    QTemporaryDir toolDir;
    const QString model = toolDir.filePath(QStringLiteral("model.txt"));
    QVERIFY(QFile::copy(smallModel, model));
    {
        QFile file(model);
        QVERIFY(file.open(QIODevice::Append));
        file.write(engineLine);
    }
    const QString toolPoints = toolDir.filePath(QStringLiteral("points.csv"));
    const ToolRun toolRun =
        runTool({model, QStringLiteral("--points"), toolPoints, QStringLiteral("--summary")});
    QCOMPARE(toolRun.exitCode, 0);
    const bool rays = !engineLine.isEmpty();
    QCOMPARE(QJsonDocument::fromJson(toolRun.standardOutput)
                 .object()
                 .value(QStringLiteral("engine"))
                 .toString(),
             rays ? QStringLiteral("raycast") : QStringLiteral("itembuffer"));

    QTemporaryDir programDir;
    const QString program = programDir.filePath(QStringLiteral("daruzizi_analyzer"));
    // The test-hooks build of the analyser is copied in under the name daruzizi_analyzer, together
    // with the model as m.txt and a cmd.txt naming it, so it runs in a folder of its own.
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_DIR "/daruzizi_analyzer_testhooks"), program));
    QVERIFY(QFile::copy(model, programDir.filePath(QStringLiteral("m.txt"))));
    QFile command(programDir.filePath(QStringLiteral("cmd.txt")));
    QVERIFY(command.open(QIODevice::WriteOnly));
    command.write("m.txt\n");
    command.close();

    const QString programPoints = programDir.filePath(QStringLiteral("points.csv"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DARUZIZI_TEST_POINTS gives the analyser a path for its points file, to be compared with the
    // file the tool writes with --points.
    environment.insert(QStringLiteral("DARUZIZI_TEST_POINTS"), programPoints);
    process.setProcessEnvironment(environment);
    process.start(program, {});
    // The analyser is not waited for as a process: the test takes the removal of m.txt as the sign
    // that the model has been handled, polls for it up to runTimeout, then terminates the program.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(programDir.filePath(QStringLiteral("m.txt"))),
                             runTimeout);
    process.terminate();
    process.waitForFinished(10000);

    const QByteArray fromTool = fileContents(toolPoints);
    // More than 100 lines keeps two empty files from passing as equal; the two files must then
    // match byte for byte.
    QVERIFY(fromTool.count('\n') > 100);
    QCOMPARE(fileContents(programPoints), fromTool);
}

void TestBatchRun::raysWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("engineAndModel");
    QTest::newRow("asked on the command line")
        << QStringList{QStringLiteral("--engine"), QStringLiteral("raycast"), smallModel};
    QTest::newRow("asked by the model file")
        << QStringList{QStringLiteral(FIXTURE_DIR "/raycast.txt")};
}

// The ray engine needs no OpenGL: no display, no item buffers, the same points file.
void TestBatchRun::raysWithoutDisplay()
{
    QFETCH(QStringList, engineAndModel);
    QTemporaryDir dir;
    const QString points = dir.filePath(QStringLiteral("points.csv"));
    // ShownDisplay::none removes DISPLAY and WAYLAND_DISPLAY, so the run succeeds only if no step
    // needs a display.
    const ToolRun run = runTool(engineAndModel + QStringList{QStringLiteral("--points"), points,
                                                             QStringLiteral("--summary")},
                                ShownDisplay::none);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = QJsonDocument::fromJson(run.standardOutput).object();
    QCOMPARE(summary.value(QStringLiteral("engine")).toString(), QStringLiteral("raycast"));
    QVERIFY(!summary.value(QStringLiteral("stageMilliseconds"))
                 .toObject()
                 .contains(QStringLiteral("itemBuffers")));
    QCOMPARE(summary.value(QStringLiteral("itemBufferBytes")).toInt(), 0);
    const QJsonObject counts = summary.value(QStringLiteral("counts")).toObject();
    // Every decision is a ray.
    QCOMPARE(counts.value(QStringLiteral("exactTests")),
             counts.value(QStringLiteral("pointEvaluations")));
    const QList<QByteArray> rows = fileContents(points).split('\n');
    // The points file still holds one row per sample point besides the header and the trailing
    // empty line.
    QCOMPARE(rows.size() - 2, counts.value(QStringLiteral("samplePoints")).toInt());
}

void TestBatchRun::exports()
{
    QTemporaryDir dir;
    const QString views = dir.filePath(QStringLiteral("views"));
    const QString obj = dir.filePath(QStringLiteral("model.obj"));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // Three exports in one run; the PNG views go into the folder given after --png-views as 0.png
    // to 4.png.
    QCOMPARE(runTool({smallModel, QStringLiteral("--png-views"), views, QStringLiteral("--obj"),
                      obj, QStringLiteral("--pdf"), pdf})
                 .exitCode,
             0);

    // The pictures have the item buffer's size, whatever the report asks for.
    for (int k = 0; k < 5; ++k)
        QCOMPARE(QImage(QStringLiteral("%1/%2.png").arg(views).arg(k)).size(), QSize(1500, 1500));
    // The OBJ must name materials starting with time_, and the material library daruzizi.mtl must
    // be written beside it in the same folder.
    QVERIFY(fileContents(obj).contains("usemtl time_"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("daruzizi.mtl"))));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Needs pdfinfo on the system; without it the process never finishes and this check fails.
    QVERIFY(info.waitForFinished());
    const QByteArray details = info.readAllStandardOutput();
    const qsizetype pages = details.indexOf("Pages:");
    QVERIFY(pages >= 0);
    // Takes the text after the 6 characters of "Pages:" up to the line end and trims it, so a line
    // such as "Pages:          6" gives "6" and the report must have six pages.
    QCOMPARE(details.mid(pages + 6, details.indexOf('\n', pages) - pages - 6).trimmed(),
             QByteArray("6"));
}

void TestBatchRun::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShownDisplay>("display");
    QTest::addColumn<int>("exitCode");

    const QString engine = QStringLiteral("--engine");
    const QString rays = QStringLiteral("raycast");
    // Codes checked here: 64 for bad arguments, 1 for an unreadable model, 8 for an output that
    // cannot be written, 10 for a model naming an unknown engine, 7 for a step that needs a
    // display when none is shown.
    QTest::newRow("no model") << QStringList{QStringLiteral("--summary")} << ShownDisplay::inherited
                              << 64;
    QTest::newRow("unknown option")
        << QStringList{smallModel, QStringLiteral("--fast")} << ShownDisplay::inherited << 64;
    QTest::newRow("points without a file")
        << QStringList{smallModel, QStringLiteral("--points")} << ShownDisplay::inherited << 64;
    QTest::newRow("missing model")
        << QStringList{QStringLiteral("/nonexistent/model.txt")} << ShownDisplay::inherited << 1;
    QTest::newRow("unwritable points file")
        << QStringList{smallModel, QStringLiteral("--points"),
                       QStringLiteral("/nonexistent/points.csv")}
        << ShownDisplay::inherited << 8;
    QTest::newRow("unknown engine")
        << QStringList{engine, QStringLiteral("gpu"), smallModel} << ShownDisplay::inherited << 64;
    QTest::newRow("engine without a name")
        << QStringList{smallModel, engine} << ShownDisplay::inherited << 64;
    // The command line asks for rays, which need no display, so the run reaches the model and
    // fails on its engine line with 10 rather than 7.
    QTest::newRow("model naming an unknown engine")
        << QStringList{engine, rays, QStringLiteral(FIXTURE_DIR "/unknownengine.txt")}
        << ShownDisplay::none << 10;
    // Exports drawn with OpenGL, or the item buffers, cannot run without a display.
    QTest::newRow("report views without a display")
        << QStringList{engine, rays, smallModel, QStringLiteral("--png-views"),
                       QStringLiteral("/nonexistent/views")}
        << ShownDisplay::none << 7;
    // Without --engine the item buffers are used, and they need a display even for a summary
    // alone.
    QTest::newRow("item buffers without a display")
        << QStringList{smallModel, QStringLiteral("--summary")} << ShownDisplay::none << 7;
    // Told before the model is read, so not the missing model's code 1.
    QTest::newRow("report without a display, before reading")
        << QStringList{QStringLiteral("/nonexistent/model.txt"), QStringLiteral("--pdf"),
                       QStringLiteral("/nonexistent/report.pdf")}
        << ShownDisplay::none << 7;
}

void TestBatchRun::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(ShownDisplay, display);
    QFETCH(int, exitCode);
    QCOMPARE(runTool(arguments, display).exitCode, exitCode);
}

void TestBatchRun::clashingOutputsRefused_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QStringList>("outputs"); // %1 is the folder of the model
    QTest::addColumn<QString>("named");       // a path the message must name

    const QString model = QStringLiteral("m.txt");
    // link.csv is a symbolic link to m.txt made by the test, and sub/../m.txt reaches the model
    // through the empty sub folder, so each row names the model under another spelling.
    QTest::newRow("points onto the model")
        << model << QStringList{"--points", "%1/m.txt"} << "%1/m.txt";
    QTest::newRow("points through a link to the model")
        << model << QStringList{"--points", "%1/link.csv"} << "%1/link.csv";
    QTest::newRow("points through another spelling of the model's folder")
        << model << QStringList{"--points", "%1/sub/../m.txt"} << "%1/sub/../m.txt";
    // Here the model itself is named daruzizi.mtl, the library name the OBJ export writes beside
    // out.obj.
    QTest::newRow("model named daruzizi.mtl beside the OBJ")
        << "daruzizi.mtl" << QStringList{"--obj", "%1/out.obj"} << "%1/daruzizi.mtl";
    QTest::newRow("PDF onto the points")
        << model << QStringList{"--points", "%1/out", "--pdf", "%1/out"} << "%1/out";
    QTest::newRow("points onto a view")
        << model << QStringList{"--png-views", "%1/views", "--points", "%1/views/3.png"}
        << "%1/views/3.png";
}

// Refused before the analysis: nothing is written and the model keeps its bytes.
void TestBatchRun::clashingOutputsRefused()
{
    QFETCH(QString, modelName);
    QFETCH(QStringList, outputs);
    QFETCH(QString, named);

    QTemporaryDir dir;
    const QString model = dir.filePath(modelName);
    QVERIFY(QFile::copy(smallModel, model));
    // sub and link.csv serve the rows that reach the model through them, and they are made before
    // the listing so that only entries the tool adds would change it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(model, dir.filePath(QStringLiteral("link.csv"))));
    const QStringList before = entriesOf(dir.path());
    QStringList arguments{model};
    for (const QString& output : outputs)
        arguments << QString(output).replace(QStringLiteral("%1"), dir.path());

    const ToolRun run = runTool(arguments);
    // A clash is an argument error and ends with 64; the message must name the clashing path as it
    // was given, not a resolved one.
    QCOMPARE(run.exitCode, 64);
    QVERIFY2(QString::fromLocal8Bit(run.standardError)
                 .contains(QString(named).replace(QStringLiteral("%1"), dir.path())),
             run.standardError.constData());
    QCOMPARE(fileContents(model), fileContents(smallModel));
    QCOMPARE(entriesOf(dir.path()), before);
}

void TestBatchRun::outputsWholeOrNothing_data()
{
    // Stored as an int, which QTest takes without registering the enum, and turned back with
    // SmallDisk::Kind(disk).
    QTest::addColumn<int>("disk"); // SmallDisk::Kind
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target"); // in the small disk; the message names it

    for (const SmallDisk::Kind kind : {SmallDisk::full, SmallDisk::readOnly}) {
        const char* disk = kind == SmallDisk::full ? "full disk" : "read-only folder";
        QTest::addRow("%s: points", disk) << int(kind) << "--points"
                                          << "points.csv";
        QTest::addRow("%s: views", disk) << int(kind) << "--png-views"
                                         << "views";
        QTest::addRow("%s: OBJ", disk) << int(kind) << "--obj"
                                       << "model.obj";
        QTest::addRow("%s: PDF", disk) << int(kind) << "--pdf"
                                       << "report.pdf";
    }
}

// An output that does not fit ends the run with status 8 and a message naming it, and leaves
// nothing behind: no file cut short, no temporary file, no views, no library without its OBJ.
void TestBatchRun::outputsWholeOrNothing()
{
    QFETCH(int, disk);
    QFETCH(QString, option);
    QFETCH(QString, target);

    // Mounted and filled before the listing, so a full disk's listing already holds filler and
    // only entries the tool leaves would change it.
    const SmallDisk small{SmallDisk::Kind(disk)};
    if (!small.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") + small.why()));
    const QStringList before = entriesOf(small.path());

    const ToolRun run = runTool({smallModel, option, small.filePath(target)});
    QCOMPARE(run.exitCode, 8);
    QVERIFY2(QString::fromLocal8Bit(run.standardError).contains(small.path()),
             run.standardError.constData());
    QCOMPARE(entriesOf(small.path()), before);
}

void TestBatchRun::summaryToFullDevice()
{
    // Every write to /dev/full fails for lack of space, so the summary cannot be written; the tool
    // must notice, end with 8 and say that standard output failed.
    if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("this system has no /dev/full");
    const ToolRun run = runTool({smallModel, QStringLiteral("--summary")}, ShownDisplay::inherited,
                                QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 8);
    QVERIFY(run.standardError.contains("standard output"));
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"

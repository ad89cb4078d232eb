// Runs the real program as the modelling plug-in starts it: a copy of the program (with its test
// hooks) in a fresh folder, the model file beside it, cmd.txt naming it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

constexpr int programTimeout = 120000;

QString fixture(const QString& name)
{
    return QStringLiteral(FIXTURE_DIR "/") + name;
}

// A folder holding a copy of the program, and optionally cmd.txt and a model file.
struct ProgramFolder {
    QTemporaryDir dir;
    QString program;

    ProgramFolder()
    {
        program = dir.filePath(QStringLiteral("daruzizi_analyzer"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/daruzizi_analyzer_testhooks"), program);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void writeCommandFile(const QString& modelName) const
    {
        QFile file(path(QStringLiteral("cmd.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(modelName.toUtf8() + "\nsecond line is never read\n");
    }
    void placeModel(const QString& fixtureName, const QString& modelName) const
    {
        QVERIFY(QFile::copy(fixture(fixtureName), path(modelName)));
    }
    void start(QProcess& process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DARUZIZI_TEST_ANSWER_MESSAGES"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
    }
};

// Pixels of strong colour: the hour colours, never the backgrounds, the outlines or the text.
int colouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int high = std::max({c.red(), c.green(), c.blue()});
            const int low = std::min({c.red(), c.green(), c.blue()});
            count += high - low > 150;
        }
    return count;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failsAndKeepsModel_data();
    void failsAndKeepsModel();
    void showsResultAndRemovesModel();
    void shippedProgramHasNoTestHooks();
};

void TestProgram::failsAndKeepsModel_data()
{
    QTest::addColumn<QString>("commandName"); // empty: no cmd.txt at all
    QTest::addColumn<QString>("fixtureName"); // empty: no model file placed
    QTest::addColumn<int>("exitCode");

    QTest::newRow("no cmd.txt") << QString() << QStringLiteral("small.txt") << 1;
    QTest::newRow("model file missing") << QStringLiteral("absent.txt") << QString() << 1;
    // 7485003 keeps its low byte on POSIX.
    QTest::newRow("user site at latitude 90")
        << QStringLiteral("model.txt") << QStringLiteral("latitude90.txt") << (7485003 & 0xFF);
    QTest::newRow("model larger than the limit")
        << QStringLiteral("model.txt") << QStringLiteral("toolarge.txt") << 28;
    QTest::newRow("no sample spacing")
        << QStringLiteral("model.txt") << QStringLiteral("noleastspan.txt") << 2;
    QTest::newRow("nothing analysed")
        << QStringLiteral("model.txt") << QStringLiteral("surroundingsonly.txt") << 3;
    QTest::newRow("interval longer than the window")
        << QStringLiteral("model.txt") << QStringLiteral("intervaltoolong.txt") << 4;
    QTest::newRow("coordinates beyond computing")
        << QStringLiteral("model.txt") << QStringLiteral("absurdcoordinates.txt") << 5;
    QTest::newRow("sample spacing that is no number")
        << QStringLiteral("model.txt") << QStringLiteral("leastspaninf.txt") << 9;
    QTest::newRow("endless device as the model") << QStringLiteral("/dev/zero") << QString() << 1;
}

void TestProgram::failsAndKeepsModel()
{
    QFETCH(QString, commandName);
    QFETCH(QString, fixtureName);
    QFETCH(int, exitCode);

    ProgramFolder folder;
    if (!commandName.isEmpty()) folder.writeCommandFile(commandName);
    const QString modelName = commandName.isEmpty() ? QStringLiteral("model.txt") : commandName;
    if (!fixtureName.isEmpty()) folder.placeModel(fixtureName, modelName);

    QProcess process;
    folder.start(process);
    QVERIFY(process.waitForFinished(programTimeout));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    if (!fixtureName.isEmpty()) QVERIFY(QFile::exists(folder.path(modelName)));
}

void TestProgram::showsResultAndRemovesModel()
{
    ProgramFolder folder;
    folder.writeCommandFile(QStringLiteral("model_small.txt"));
    folder.placeModel(QStringLiteral("small.txt"), QStringLiteral("model_small.txt"));

    QProcess process;
    folder.start(process);
    // The model file goes right before the window is shown.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(folder.path(QStringLiteral("model_small.txt"))),
                             programTimeout);
    // Photographs the screen until the window shows the coloured result.
    const QString shot = folder.path(QStringLiteral("screen.png"));
    const auto showsResult = [&shot] {
        return QProcess::execute(QStringLiteral("import"),
                                 {QStringLiteral("-window"), QStringLiteral("root"), shot}) == 0 &&
               colouredPixels(QImage(shot)) > 2000;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(showsResult(), "the window shows no coloured surfaces",
                              programTimeout);
    QCOMPARE(process.state(), QProcess::Running);
    QVERIFY(QFile::exists(folder.path(QStringLiteral("cmd.txt"))));

    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

// The hooks read environment variables (one writes a file anywhere); only the test copy has them.
void TestProgram::shippedProgramHasNoTestHooks()
{
    const auto contents = [](const char* path) {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray hooked = contents(PROGRAM_DIR "/daruzizi_analyzer_testhooks");
    const QByteArray shipped = contents(PROGRAM_DIR "/daruzizi_analyzer");
    QVERIFY(hooked.contains("DARUZIZI_TEST_POINTS"));
    QVERIFY(!shipped.isEmpty());
    QVERIFY(!shipped.contains("DARUZIZI_TEST_"));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"

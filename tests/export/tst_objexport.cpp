/*
 * Tests writeObjModel and objExportMessages by writing OBJ files into temporary folders and
 * reading them back with a small parser of its own. The fixture builders make three kinds of scene
 * triangles. Surroundings come out as outlines. Unmeshed and meshed triangles come out as faces,
 * and a meshed triangle gives each sub-triangle three fresh points carrying sunshine steps.
 * structure checks the header, library name, order of material switches, face and outline counts
 * and vertex numbering. The other slots check the unit conversion of a vertex line, how the .mtl
 * beside the OBJ is replaced or kept, the messages for each result flag, and that an empty name
 * writes nothing.
 */
#include "export/objexport.h"

#include "tests/siteparameters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace
{

using Steps = std::array<int, 3>;

// One sub-triangle of a fixture: the sunshine steps of its three points and its pass tag.
struct FixtureSub {
    // Sunshine steps of corners 0, 1 and 2, copied in that order onto the three new points.
    Steps steps;
    // Rows tag a retired sub-triangle with -1, and the writer must leave it out of the file.
    int pass = 0;
};

SceneTriangle surroundings(float offset)
{
    // Each of these rows gives three "l" lines, one per edge, and no face, so two of them give six
    // outlines.
    return SceneTriangle(0, 0, false, Point(offset, 0, 0), Point(offset + 40, 0, 0),
                         Point(offset, 40, 0));
}

SceneTriangle unmeshed()
{
    // The rows expect this one face under time_0, so it shares a material line with a class-0 face
    // written just before it.
    return SceneTriangle(1, 0, true, Point(0, 0, 10), Point(40, 0, 10), Point(0, 40, 10));
}

SceneTriangle meshed(const std::vector<FixtureSub>& subs)
{
    SceneTriangle triangle = unmeshed();
    // The three corner points are dropped, so the points vector holds only sub-triangle points,
    // indexed from 0.
    triangle.points.clear();
    for (const FixtureSub& sub : subs) {
        // Each sub-triangle takes the next three indices: the second sub-triangle uses points 3, 4
        // and 5.
        const int first = static_cast<int>(triangle.points.size());
        for (int corner = 0; corner < 3; ++corner) {
            // Only sunSteps matters to the checks, so the coordinates are placeholders that differ
            // by x.
            Point point(static_cast<float>(first + corner), 1, 2);
            point.sunSteps = sub.steps[corner];
            triangle.points.push_back(point);
        }
        triangle.subTriangles.emplace_back(first, first + 1, first + 2, sub.pass);
    }
    return triangle;
}

// 48 steps over the 8-hour window: 6 steps are one hour.
DaruziziParameters greatCold()
{
    // With 6 steps per hour, the material classes in structure_data match whole hours of the mean
    // step count: {18, 18, 17} averages about 17.7 steps, under 3 hours, so time_2; {17, 18, 19}
    // averages 18, so time_3.
    return fixture::beijingSettings(2, 10);
}

// What an OBJ reader sees, parsed here independently of the writer.
struct ParsedObj {
    // Comment lines starting with '#', in file order.
    QStringList header;
    // Counts only "v" lines with exactly three coordinates. Any other "v" line lands in
    // unknownLines.
    int vertexCount = 0;
    QList<QList<int>> faces;
    QList<QList<int>> lines;
    QStringList materialChanges;
    QString library;
    // Every line of no known kind, including blank ones, so structure can require the file to hold
    // none.
    QStringList unknownLines;
};

ParsedObj parseObj(const QString& path)
{
    ParsedObj parsed;
    QFile file(path);
    // An unreadable file yields an empty result, which the count checks then reject.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return parsed;
    // Drops the keyword and turns each remaining word into an int. This fits plain "f 1 2 3" and
    // "l 4 5" indices.
    const auto numbers = [](const QStringList& words) {
        QList<int> values;
        for (qsizetype i = 1; i < words.size(); ++i)
            values << words[i].toInt();
        return values;
    };
    while (!file.atEnd()) {
        // chopped(1) removes the newline that readLine keeps, so the words compare without it.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        const QStringList words = line.split(' ');
        if (line.startsWith('#'))
            parsed.header << line;
        else if (words[0] == "mtllib")
            parsed.library = words.value(1);
        else if (words[0] == "v" && words.size() == 4)
            ++parsed.vertexCount;
        else if (words[0] == "f")
            parsed.faces << numbers(words);
        else if (words[0] == "l")
            parsed.lines << numbers(words);
        else if (words[0] == "usemtl")
            parsed.materialChanges << words.value(1);
        else
            parsed.unknownLines << line;
    }
    return parsed;
}

QSet<QString> libraryMaterials(const QString& path)
{
    QSet<QString> names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Keeps the text after "newmtl " for each material the library defines.
        if (line.startsWith("newmtl ")) names << line.mid(7);
    }
    return names;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty byte array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The library shipped in the folder given by the PROGRAM_DIR macro. writeObjModel copies it beside
// the OBJ.
const QString shippedLibrary = QStringLiteral(PROGRAM_DIR "/daruzizi.mtl");

} // namespace

// Needed so SceneStore can serve as a QTest data column.
Q_DECLARE_METATYPE(SceneStore)

class TestObjExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void structure_data();
    void structure();
    void vertexInMetres_data();
    void vertexInMetres();
    void materialLibrary_data();
    void materialLibrary();
    void problemMessages_data();
    void problemMessages();
    void emptyNameTouchesNothing();
};

void TestObjExport::structure_data()
{
    QTest::addColumn<SceneStore>("store");
    QTest::addColumn<QStringList>("materialChanges");
    QTest::addColumn<int>("faceCount");
    QTest::addColumn<int>("outlineCount");

    // In every row time_line is the last material switch, even when no outline follows it.
    QTest::newRow("no analysed triangles")
        << SceneStore{surroundings(0), surroundings(100)} << QStringList{"time_line"} << 0 << 6;
    QTest::newRow("same class shares one material line")
        << SceneStore{meshed({{{18, 18, 18}}, {{17, 18, 19}}}), meshed({{{20, 16, 18}}})}
        << QStringList{"time_3", "time_line"} << 3 << 0;
    QTest::newRow("class changes across triangles")
        << SceneStore{meshed({{{6, 6, 6}}, {{18, 18, 17}}}), meshed({{{30, 30, 30}}})}
        << QStringList{"time_1", "time_2", "time_5", "time_line"} << 3 << 0;
    QTest::newRow("unmeshed analysed after class 0")
        << SceneStore{meshed({{{0, 5, 0}}}), unmeshed(), surroundings(0)}
        << QStringList{"time_0", "time_line"} << 2 << 3;
    QTest::newRow("unmeshed analysed after class 8")
        << SceneStore{meshed({{{48, 48, 48}}}), unmeshed()}
        << QStringList{"time_8", "time_0", "time_line"} << 2 << 0;
    QTest::newRow("retired sub-triangles are left out")
        << SceneStore{surroundings(0), meshed({{{12, 12, 12}}, {{36, 36, 36}, -1}, {{12, 12, 12}}}),
                      surroundings(50)}
        << QStringList{"time_2", "time_line"} << 2 << 6;
    QTest::newRow("all sub-triangles retired")
        << SceneStore{meshed({{{12, 12, 12}, -1}})} << QStringList{"time_line"} << 0 << 0;
}

void TestObjExport::structure()
{
    QFETCH(SceneStore, store);
    QFETCH(QStringList, materialChanges);
    QFETCH(int, faceCount);
    QFETCH(int, outlineCount);

    QTemporaryDir folder;
    const QString objPath = folder.filePath("result.obj");
    // An empty message list means every flag in the result reported success.
    QCOMPARE(objExportMessages(writeObjModel(objPath, store, greatCold(), shippedLibrary), objPath,
                               MessageLanguage::plain),
             QStringList());

    const ParsedObj parsed = parseObj(objPath);
    QCOMPARE(parsed.header.size(), 2);
    // Only the first header line is fixed. The second is only counted.
    QCOMPARE(parsed.header[0], QStringLiteral("# Helioran core 2.0 OBJ File:"));
    // The OBJ names the library by file name alone, as it sits beside the OBJ.
    QCOMPARE(parsed.library, QStringLiteral("daruzizi.mtl"));
    QCOMPARE(parsed.unknownLines, QStringList());
    QCOMPARE(parsed.materialChanges, materialChanges);
    QCOMPARE(parsed.faces.size(), faceCount);
    QCOMPARE(parsed.lines.size(), outlineCount);
    // Vertices are never shared: three per face and three per outlined triangle.
    QCOMPARE(parsed.vertexCount, 3 * faceCount + outlineCount);

    // Faces come first and number their vertices 1, 2, 3, then 4, 5, 6, and so on. Outline
    // vertices follow the face vertices.
    int expectedFirst = 1;
    for (const QList<int>& face : parsed.faces) {
        QCOMPARE(face, (QList<int>{expectedFirst, expectedFirst + 1, expectedFirst + 2}));
        expectedFirst += 3;
    }
    for (qsizetype i = 0; i < parsed.lines.size(); ++i) {
        const QList<int>& line = parsed.lines[i];
        QCOMPARE(line.size(), 2);
        const int first = expectedFirst + 3 * static_cast<int>(i / 3);
        QVERIFY(line[0] >= first && line[0] < first + 3);
        QVERIFY(line[1] >= first && line[1] < first + 3);
        QVERIFY(line[0] != line[1]);
        QVERIFY(line[1] <= parsed.vertexCount);
    }
    // Every material switched to must be defined in the library copied into the output folder.
    const QSet<QString> library = libraryMaterials(folder.filePath("daruzizi.mtl"));
    for (const QString& material : parsed.materialChanges)
        QVERIFY2(library.contains(material), qPrintable(material));
}

void TestObjExport::vertexInMetres_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("z");
    QTest::addColumn<QString>("line");

    // Coordinates are divided by 39.37, so 39.37 becomes 1 and -78.74 becomes -2, written without
    // a decimal point.
    QTest::newRow("whole metres") << 39.37f << 0.0f << -78.74f << "v 1 0 -2";
    QTest::newRow("six significant digits")
        << 100.0f << 1000.0f << 3.937f << "v 2.54001 25.4001 0.1";
    // 0.0003937 / 39.37 is 1e-05, which the writer prints in exponent form.
    QTest::newRow("exponent form") << 0.0003937f << -393700.0f << 0.0f << "v 1e-05 -10000 0";
}

void TestObjExport::vertexInMetres()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, z);
    QFETCH(QString, line);

    SceneTriangle triangle = surroundings(0);
    triangle.corner0 = Point(x, y, z);
    QTemporaryDir folder;
    const QString objPath = folder.filePath("vertex.obj");
    QCOMPARE(objExportMessages(writeObjModel(objPath, {triangle}, greatCold(), shippedLibrary),
                               objPath, MessageLanguage::plain),
             QStringList());
    const QList<QByteArray> lines = contents(objPath).split('\n');
    QVERIFY(lines.size() > 3);
    // The test expects the vertex from corner0 as the fourth line, after the three lines that
    // precede the vertices.
    QCOMPARE(QString::fromUtf8(lines[3]), line);
}

void TestObjExport::materialLibrary_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("objWritten");
    QTest::addColumn<bool>("oldMaterialKept");
    QTest::addColumn<bool>("materialNotCopied");
    QTest::addColumn<bool>("libraryFromProgram");

    QTest::newRow("fresh folder") << "none" << true << false << false << true;
    QTest::newRow("old library replaced") << "old library" << true << false << false << true;
    QTest::newRow("program folder keeps its library")
        << "program folder" << true << false << false << true;
    QTest::newRow("library that cannot be removed")
        << "blocked library" << true << true << true << false;
    QTest::newRow("missing shipped library keeps the old one")
        << "missing source" << true << false << true << false;
    QTest::newRow("OBJ target is a folder, no library without it")
        << "blocked obj" << false << false << false << false;
}

void TestObjExport::materialLibrary()
{
    QFETCH(QString, setup);
    QFETCH(bool, objWritten);
    QFETCH(bool, oldMaterialKept);
    QFETCH(bool, materialNotCopied);
    QFETCH(bool, libraryFromProgram);

    QTemporaryDir program;
    QTemporaryDir target;
    // The untouched shipped bytes, compared later with the library in the target folder.
    const QByteArray shipped = contents(shippedLibrary);
    // An empty shipped library would let the content comparison pass without proving anything.
    QVERIFY(!shipped.isEmpty());
    QString source = program.filePath("daruzizi.mtl");
    QVERIFY(QFile::copy(shippedLibrary, source));
    const QString objPath = target.filePath("model.obj");
    const QString targetLibrary = target.filePath("daruzizi.mtl");
    const QByteArray oldLibrary = "newmtl old\n";
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };

    if (setup == "old library" || setup == "missing source")
        QVERIFY(writeFile(targetLibrary, oldLibrary));
    // Leaves the old target library in place while the source path names nothing.
    if (setup == "missing source") source = program.filePath("absent.mtl");
    if (setup == "program folder") {
        // Moves the library into the target folder, so the source and the destination are the same
        // file.
        QVERIFY(QFile::rename(source, targetLibrary));
        source = targetLibrary;
    }
    // A folder of that name stands for a library the user may not remove.
    if (setup == "blocked library") QVERIFY(QDir(target.path()).mkpath("daruzizi.mtl/inside"));
    // A folder where the OBJ should go makes opening the OBJ fail.
    if (setup == "blocked obj") QVERIFY(QDir(target.path()).mkdir("model.obj"));

    // One meshed face plus one outlined triangle. Only the face counts in the check below.
    const SceneStore store{meshed({{{6, 6, 6}}}), surroundings(0)};
    const ObjExportResult result = writeObjModel(objPath, store, greatCold(), source);
    QCOMPARE(result.objWritten, objWritten);
    QCOMPARE(result.oldMaterialKept, oldMaterialKept);
    QCOMPARE(result.materialNotCopied, materialNotCopied);

    // In the fresh, old and program-folder cases the target ends up byte-identical to the shipped
    // library.
    if (libraryFromProgram) QCOMPARE(contents(targetLibrary), shipped);
    if (setup == "missing source") QCOMPARE(contents(targetLibrary), oldLibrary);
    if (setup == "blocked obj") QVERIFY(!QFile::exists(targetLibrary));
    // A folder cannot be opened as a file, so parseObj finds no faces when the OBJ was blocked.
    QCOMPARE(parseObj(objPath).faces.size(), objWritten ? 1 : 0);
}

void TestObjExport::problemMessages_data()
{
    QTest::addColumn<bool>("objWritten");
    QTest::addColumn<bool>("oldMaterialKept");
    QTest::addColumn<bool>("materialNotCopied");
    QTest::addColumn<QStringList>("chinese");
    QTest::addColumn<QStringList>("plain");

    // A failed removal is reported before the failed copy, as the row lists them.
    const QString removal = QStringLiteral("目标目录中的daruzizi.mtl材质文件无法删除！");
    const QString copy = QStringLiteral("无法拷贝模型材质文件");
    QTest::newRow("all well") << true << false << false << QStringList() << QStringList();
    QTest::newRow("old library kept, then not copied")
        << true << true << true << QStringList{removal, copy}
        << QStringList{"the old daruzizi.mtl beside /out/m.obj cannot be replaced",
                       "cannot copy daruzizi.mtl beside /out/m.obj"};
    QTest::newRow("library not copied")
        << true << false << true << QStringList{copy}
        << QStringList{"cannot copy daruzizi.mtl beside /out/m.obj"};
    QTest::newRow("OBJ not written")
        << false << false << false << QStringList{QStringLiteral("无法写入OBJ文件：/out/m.obj")}
        << QStringList{"cannot write /out/m.obj"};
}

void TestObjExport::problemMessages()
{
    QFETCH(bool, objWritten);
    QFETCH(bool, oldMaterialKept);
    QFETCH(bool, materialNotCopied);
    QFETCH(QStringList, chinese);
    QFETCH(QStringList, plain);

    // Aggregate order is objWritten, oldMaterialKept, materialNotCopied, matching the columns.
    const ObjExportResult result{objWritten, oldMaterialKept, materialNotCopied};
    QCOMPARE(objExportMessages(result, "/out/m.obj", MessageLanguage::chinese), chinese);
    QCOMPARE(objExportMessages(result, "/out/m.obj", MessageLanguage::plain), plain);
}

void TestObjExport::emptyNameTouchesNothing()
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // Makes the empty temporary folder current, so a file created under an empty or relative name
    // would show up in it.
    QVERIFY(QDir::setCurrent(folder.path()));
    const ObjExportResult result =
        writeObjModel(QString(), {unmeshed()}, greatCold(), shippedLibrary);
    // Restored before the checks, so a failing check does not leave the process in a folder that
    // is about to be removed.
    QDir::setCurrent(previous);
    QVERIFY(!result.objWritten);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestObjExport)
#include "tst_objexport.moc"

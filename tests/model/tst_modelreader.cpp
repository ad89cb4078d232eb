#include "model/modelreader.h"
#include "model/modeltriangle.h"
#include "model/status.h"
#include "storetext.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

namespace
{

const QByteArray header = "daruzizi model\n";

// Holds the status of one read together with what it filled in, so a single call serves tests on
// any of them.
struct ReadResult {
    int status = -1;
    DaruziziParameters parameters;
    SceneStore store;
};

// Maps a column name to a parameter so that one data table can check any field. The engine becomes
// 1 for raycast and 0 otherwise. An unknown name gives NaN, which fails the tolerance check in
// settings.
double field(const DaruziziParameters& p, const QString& name)
{
    const QHash<QString, double> fields = {
        {"min_angle", p.min_angle},
        {"minIncidenceCos", p.minIncidenceCos},
        {"min_time", p.min_time},
        {"is_user_define_site", p.is_user_define_site},
        {"province", p.province},
        {"city", p.city},
        {"season", p.season},
        {"least_span", p.least_span},
        {"sampleSpacing", p.sampleSpacing},
        {"maxTriangleArea", p.maxTriangleArea},
        {"least_time", p.least_time},
        {"ruby_time", p.ruby_time},
        {"itemBufferEdge", p.itemBufferEdge},
        {"raycast", p.engine == CalculationEngine::raycast},
    };
    return fields.value(name, std::nan(""));
}

// The vertices written on the file's face lines.
QSet<QString> fileVertices(const QByteArray& text)
{
    QSet<QString> vertices;
    // mid(1) skips the header. Any later line whose first word ends in FACE, so both FACE and
    // SFACE, gives its whole groups of three numbers, formatted as storeStaysDenseAndFlagged
    // formats corners so the keys match.
    for (const QByteArray& line : text.split('\n').mid(1)) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts[0].endsWith("FACE"))
            for (int i = 1; i + 2 < parts.size(); i += 3)
                vertices.insert(QStringLiteral("%1,%2,%3")
                                    .arg(parts[i].toFloat())
                                    .arg(parts[i + 1].toFloat())
                                    .arg(parts[i + 2].toFloat()));
    }
    return vertices;
}

} // namespace

class TestModelReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void settings_data();
    void settings();
    void siteCoordinates_data();
    void siteCoordinates();
    void faceLines_data();
    void faceLines();
    void storeStaysDenseAndFlagged();
    void appendsAfterStoredTriangles();
    void missingFile();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void unusableLines_data();
    void unusableLines();
    void absurdInput_data();
    void absurdInput();
    void unknownEngine_data();
    void unknownEngine();

private:
    // Writes text into the folder's model.txt, replacing the previous fixture, then reads it into
    // the given store, so a test can supply triangles that are already stored.
    ReadResult read(const QByteArray& text, SceneStore store = {});

    QTemporaryDir folder;
};

ReadResult TestModelReader::read(const QByteArray& text, SceneStore store)
{
    const QString path = folder.filePath("model.txt");
    QFile file(path);
    // A fixture that cannot be written aborts the whole run, so no test runs on stale file
    // content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write the model fixture");
    file.close();
    ReadResult result;
    // The store is moved in before the call because the reader appends to what is already there.
    result.store = std::move(store);
    result.status = readModelFile(path, result.parameters, result.store);
    return result;
}

void TestModelReader::initTestCase()
{
    // Every test writes its files into this folder, so it must exist.
    QVERIFY(folder.isValid());
}

void TestModelReader::settings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");

    // With only the header, the defaults show: season -1 and maxTriangleArea 1250000.
    QTest::newRow("header only keeps the season") << header << "season" << -1.0;
    QTest::newRow("header only keeps the area limit") << header << "maxTriangleArea" << 1250000.0;
    QTest::newRow("empty file") << QByteArray() << "province" << -1.0;
    QTest::newRow("setting on line 1") << QByteArray("CONFIG season 2\n") << "season" << -1.0;
    // A last line without a newline is still read.
    QTest::newRow("setting on line 2") << header + "CONFIG season 2"
                                       << "season" << 2.0;
    // Integer settings take no decimal point: 2.0 fails to parse and gives 0, as "abc" does
    // further down.
    QTest::newRow("season 2.0 is no integer") << header + "CONFIG season 2.0\n"
                                              << "season" << 0.0;
    QTest::newRow("CRLF line ends") << header + "CONFIG season 2\r\nCONFIG city 3\r\n"
                                    << "season" << 2.0;
    QTest::newRow("extra parts ignored") << header + "CONFIG city 3 4\n"
                                         << "city" << 3.0;
    QTest::newRow("two parts ignored") << header + "CONFIG city\n"
                                       << "city" << -1.0;
    // Parts come from splitting on single spaces, so a double space makes the key empty and city
    // is never set.
    QTest::newRow("double space shifts the key") << header + "CONFIG  city 3\n"
                                                 << "city" << -1.0;
    QTest::newRow("keys are case-sensitive") << header + "CONFIG City 3\nconfig city 4\n"
                                             << "city" << -1.0;
    QTest::newRow("empty line between settings") << header + "CONFIG min_time 10\n\nCONFIG "
                                                             "ruby_time 7\n"
                                                 << "ruby_time" << 7.0;
    QTest::newRow("min_time") << header + "CONFIG min_time 60\n"
                              << "min_time" << 60.0;
    QTest::newRow("province") << header + "CONFIG province 12\n"
                              << "province" << 12.0;
    QTest::newRow("unparsable integer") << header + "CONFIG ruby_time abc\n"
                                        << "ruby_time" << 0.0;
    QTest::newRow("no min_angle") << header << "minIncidenceCos" << 0.0;
    // min_angle is raised to at least 1, and minIncidenceCos is the cosine of 90 minus min_angle.
    // So 0.3 becomes 1, giving cos(89°) ≈ 0.0174524, and 30 gives cos(60°) = 0.5.
    QTest::newRow("min_angle 0.3 raised") << header + "CONFIG min_angle 0.3\n"
                                          << "min_angle" << 1.0;
    QTest::newRow("cosine of 89 degrees") << header + "CONFIG min_angle 0.3\n"
                                          << "minIncidenceCos" << 0.0174524;
    QTest::newRow("cosine of 60 degrees") << header + "CONFIG min_angle 30\n"
                                          << "minIncidenceCos" << 0.5;
    // sampleSpacing is 40 × least_span, and maxTriangleArea is the spacing squared times 10000.
    // For example, 1 gives 40 and 16e6, and 0.2 is raised to 0.5, giving 20 and 4e6.
    QTest::newRow("least_span 1 spacing") << header + "CONFIG least_span 1\n"
                                          << "sampleSpacing" << 40.0;
    QTest::newRow("least_span 1 area") << header + "CONFIG least_span 1\n"
                                       << "maxTriangleArea" << 16000000.0;
    QTest::newRow("least_span 0.2 raised") << header + "CONFIG least_span 0.2\n"
                                           << "least_span" << 0.5;
    // 1e15 gives a spacing of 4e16 and an area of 1.6e37, which still fits a float. In
    // unusableLines, 1e16 pushes the area to 1.6e39, past the float range.
    QTest::newRow("least_span 1e15, largest that fits") << header + "CONFIG least_span 1e15\n"
                                                        << "least_span" << 1e15;
    // min_angle is not clamped from above, so 1e30 is kept as given.
    QTest::newRow("min_angle 1e30 keeps a cosine") << header + "CONFIG min_angle 1e30\n"
                                                   << "min_angle" << 1e30;
    QTest::newRow("min_angle abc counts as 0, raised") << header + "CONFIG min_angle abc\n"
                                                       << "min_angle" << 1.0;
    QTest::newRow("least_span 0.2 area") << header + "CONFIG least_span 0.2\n"
                                         << "maxTriangleArea" << 4000000.0;
    QTest::newRow("last least_span wins") << header + "CONFIG least_span 1\nCONFIG least_span 2\n"
                                          << "maxTriangleArea" << 64.0e6;
    // least_time below 1 is raised to 1.
    QTest::newRow("least_time 0") << header + "CONFIG least_time 0\n"
                                  << "least_time" << 1.0;
    QTest::newRow("least_time -5") << header + "CONFIG least_time -5\n"
                                   << "least_time" << 1.0;
    QTest::newRow("least_time 7") << header + "CONFIG least_time 7\n"
                                  << "least_time" << 7.0;
    // "False" with a capital is read as true, while "false" gives 0 and the last line of a key
    // wins.
    QTest::newRow("user site False") << header + "CONFIG is_user_define_site False\n"
                                                 "CONFIG latitude 30\nCONFIG longtitude 120\n"
                                     << "is_user_define_site" << 1.0;
    QTest::newRow("listed site false") << header + "CONFIG is_user_define_site true\n"
                                                   "CONFIG is_user_define_site false\n"
                                       << "is_user_define_site" << 0.0;
    // With only the header, itemBufferEdge is 1500 and the item-buffer engine is chosen.
    QTest::newRow("item buffer edge") << header << "itemBufferEdge" << 1500.0;
    QTest::newRow("item buffers by default") << header << "raycast" << 0.0;
    QTest::newRow("engine raycast") << header + "CONFIG engine raycast\n"
                                    << "raycast" << 1.0;
    QTest::newRow("engine itembuffer") << header + "CONFIG engine itembuffer\n"
                                       << "raycast" << 0.0;
    QTest::newRow("last engine wins")
        << header + "CONFIG engine raycast\nCONFIG engine itembuffer\n"
        << "raycast" << 0.0;
}

void TestModelReader::settings()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(double, value);

    const ReadResult result = read(text);
    QCOMPARE(result.status, Status::ok);
    // ::field reaches the helper above, because field is also the name of the local QFETCH
    // variable.
    const double got = ::field(result.parameters, field);
    // The tolerance is relative, 1e-6 of the value, with a floor of 1e-6 for values below
    // magnitude 1.
    QVERIFY2(std::abs(got - value) <= 1e-6 * std::max(1.0, std::abs(value)),
             qPrintable(QStringLiteral("%1 = %2").arg(field).arg(got)));
}

void TestModelReader::siteCoordinates_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("status");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");

    // The file's latitude and longtitude are only kept when this flag is set.
    const QByteArray user = "CONFIG is_user_define_site true\n";
    QTest::newRow("inside") << user + "CONFIG latitude 89.9\nCONFIG longtitude 179.9\n"
                            << Status::ok << 89.9f << 179.9f;
    QTest::newRow("south west") << user + "CONFIG latitude -89.9\nCONFIG longtitude -179.9\n"
                                << Status::ok << -89.9f << -179.9f;
    // The bounds are open: ±90 latitude and ±180 longitude are refused, and so is a missing
    // latitude. A refused site leaves both coordinates at 0 but still reads the face.
    QTest::newRow("latitude 90") << user + "CONFIG latitude 90\nCONFIG longtitude 120\n"
                                 << Status::siteOutOfRange << 0.0f << 0.0f;
    QTest::newRow("latitude -90") << user + "CONFIG latitude -90\nCONFIG longtitude 120\n"
                                  << Status::siteOutOfRange << 0.0f << 0.0f;
    QTest::newRow("longitude -180") << user + "CONFIG latitude 30\nCONFIG longtitude -180\n"
                                    << Status::siteOutOfRange << 0.0f << 0.0f;
    QTest::newRow("longitude 180") << user + "CONFIG latitude 30\nCONFIG longtitude 180\n"
                                   << Status::siteOutOfRange << 0.0f << 0.0f;
    QTest::newRow("no latitude") << user + "CONFIG longtitude 120\n"
                                 << Status::siteOutOfRange << 0.0f << 0.0f;
    // Without the flag, the position is reset to 0, 0 and never range-checked.
    QTest::newRow("listed site drops the file's position")
        << QByteArray("CONFIG latitude 30\nCONFIG longtitude 120\n") << Status::ok << 0.0f << 0.0f;
    QTest::newRow("listed site out of range is no error")
        << QByteArray("CONFIG latitude 95\n") << Status::ok << 0.0f << 0.0f;
}

void TestModelReader::siteCoordinates()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, status);
    QFETCH(float, latitude);
    QFETCH(float, longitude);

    const ReadResult result = read(header + settings + "SFACE 0 0 0 100 0 0 0 100 0\n");
    QCOMPARE(result.status, status);
    QCOMPARE(result.parameters.latitude, latitude);
    QCOMPARE(result.parameters.longitude, longitude);
    QCOMPARE(result.store.size(), std::size_t(1)); // kept also when the site is refused
}

void TestModelReader::faceLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("store");

    // Each store line holds the index, the face index, S for SFACE or F for FACE, and * on every
    // corner read from the file.
    QTest::newRow("one surrounding triangle") << header + "FACE 0 0 0 100 0 0 0 100 0\n"
                                              << "0 0 F (0,0,0)*(100,0,0)*(0,100,0)*";
    QTest::newRow("tenth number ignored") << header + "FACE 0 0 0 100 0 0 0 100 0 7\n"
                                          << "0 0 F (0,0,0)*(100,0,0)*(0,100,0)*";
    QTest::newRow("analysed surface") << header + "SFACE 0 0 5 0 100 5 100 0 5\n"
                                      << "0 0 S (0,0,5)*(0,100,5)*(100,0,5)*";
    // Splitting on single spaces leaves an empty part, which reads as 0, so every later coordinate
    // shifts one place.
    QTest::newRow("empty part reads as 0") << header + "FACE 1  2 3 4 5 6 7 8\n"
                                           << "0 0 F (1,0,2)*(3,4,5)*(6,7,8)*";
    // The six extra numbers make no triangle, yet the next line still gets face index 1: faces
    // count by line and triangles by groups of nine.
    QTest::newRow("five vertices, next face counts on")
        << header + "FACE 0 0 0 10 0 0 0 10 0 1 1 1 2 2 2\nSFACE 0 0 1 10 0 1 0 10 1\n"
        << "0 0 F (0,0,0)*(10,0,0)*(0,10,0)*\n1 1 S (0,0,1)*(10,0,1)*(0,10,1)*";
    // Two groups of nine on one line give two triangles that share face index 0.
    QTest::newRow("two triangles on one line")
        << header + "SFACE 0 0 0 10 0 0 0 10 0 0 0 1 10 0 1 0 10 1\n"
        << "0 0 S (0,0,0)*(10,0,0)*(0,10,0)*\n1 0 S (0,0,1)*(10,0,1)*(0,10,1)*";
    // A line of fewer than three words is not a face and takes no face index. With three words it
    // takes one even without a triangle, as the next row shows.
    QTest::newRow("short face line is no face") << header + "FACE 1\nFACE 0 0 0 10 0 0 0 10 0\n"
                                                << "0 0 F (0,0,0)*(10,0,0)*(0,10,0)*";
    QTest::newRow("face line without triangle still counts")
        << header + "FACE 1 2\nFACE 0 0 0 10 0 0 0 10 0\n"
        << "0 1 F (0,0,0)*(10,0,0)*(0,10,0)*";
    // An empty line takes no face index, so the second face is numbered 1.
    QTest::newRow("empty line between faces")
        << header + "FACE 0 0 0 10 0 0 0 10 0\n\nFACE 0 0 2 10 0 2 0 10 2\n"
        << "0 0 F (0,0,0)*(10,0,0)*(0,10,0)*\n1 1 F (0,0,2)*(10,0,2)*(0,10,2)*";
    // Collinear corners are dropped, but their line still used face index 0, so the kept triangle
    // has index 0 and face index 1.
    QTest::newRow("degenerate dropped, index stays dense")
        << header + "FACE 0 0 0 10 0 0 20 0 0\nFACE 0 0 0 10 0 0 0 10 0\n"
        << "0 1 F (0,0,0)*(10,0,0)*(0,10,0)*";
    QTest::newRow("face on line 1") << QByteArray("FACE 0 0 0 10 0 0 0 10 0\n") << QString();
    QTest::newRow("lower-case word") << header + "face 0 0 0 10 0 0 0 10 0\n" << QString();
}

void TestModelReader::faceLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, store);

    const ReadResult result = read(text);
    QCOMPARE(result.status, Status::ok);
    QCOMPARE(describeStore(result.store), store);
}

// Large triangles are cut into many pieces; indices stay dense, face indices follow the lines and
// only the corners that the file names carry exactTest.
void TestModelReader::storeStaysDenseAndFlagged()
{
    // least_span 0.5 gives a spacing of 20 and an area limit of 4e6, the bound checked below. Face
    // 0 is collinear, faces 1 and 3 are SFACE lines, and face 2 holds one small and one large
    // triangle.
    const QByteArray text = header + "CONFIG least_span 0.5\n"
                                     "FACE 0 0 0 100 0 0 200 0 0\n"
                                     "SFACE 0 0 0 8000 0 0 0 8000 0\n"
                                     "FACE 0 0 9 10 0 9 0 10 9 0 0 0 3000 0 0 0 3000 0\n"
                                     "SFACE 5 5 0 5 9000 0 9000 5 100\n";
    const ReadResult result = read(text);
    QCOMPARE(result.status, Status::ok);
    // The large faces must have been cut into many pieces.
    QVERIFY(result.store.size() > 20);
    const QSet<QString> vertices = fileVertices(text);
    int lastFace = 0;
    for (int i = 0; i < int(result.store.size()); ++i) {
        const SceneTriangle& triangle = result.store[i];
        QCOMPARE(triangle.index, i);
        // Face indices never go down, stay at most 3, and odd ones come from SFACE lines.
        QVERIFY(triangle.faceIndex >= lastFace && triangle.faceIndex <= 3);
        lastFace = triangle.faceIndex;
        QCOMPARE(triangle.analysed, triangle.faceIndex % 2 == 1);
        // The area from the three side lengths must be within the 4e6 limit for every piece.
        QVERIFY(triangleArea(std::hypot(triangle.corner1.x - triangle.corner2.x,
                                        triangle.corner1.y - triangle.corner2.y,
                                        triangle.corner1.z - triangle.corner2.z),
                             std::hypot(triangle.corner0.x - triangle.corner2.x,
                                        triangle.corner0.y - triangle.corner2.y,
                                        triangle.corner0.z - triangle.corner2.z),
                             std::hypot(triangle.corner1.x - triangle.corner0.x,
                                        triangle.corner1.y - triangle.corner0.y,
                                        triangle.corner1.z - triangle.corner0.z)) <= 4.0e6f);
        for (const Point* corner : {&triangle.corner0, &triangle.corner1, &triangle.corner2}) {
            const QString key =
                QStringLiteral("%1,%2,%3").arg(corner->x).arg(corner->y).arg(corner->z);
            // A corner carries exactTest exactly when its coordinates match a vertex written in
            // the file, so corners made by cutting carry none.
            QCOMPARE(corner->exactTest, vertices.contains(key));
        }
    }
}

void TestModelReader::appendsAfterStoredTriangles()
{
    // Two default triangles are already stored, so the new triangle is appended after them and
    // numbered 2.
    const ReadResult result = read(header + "SFACE 0 0 0 10 0 0 0 10 0\n", SceneStore(2));
    QCOMPARE(result.status, Status::ok);
    QCOMPARE(result.store.size(), std::size_t(3));
    QCOMPARE(result.store[2].index, 2);
}

void TestModelReader::missingFile()
{
    DaruziziParameters parameters;
    SceneStore store;
    // A missing file gives unreadableModel and leaves the store empty.
    QCOMPARE(readModelFile(folder.filePath("absent.txt"), parameters, store),
             Status::unreadableModel);
    QVERIFY(store.empty());
}

void TestModelReader::onlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a FIFO") << "link";
}

// A FIFO would block the open and a device would never end: refused as unreadable, at once.
void TestModelReader::onlyRegularFiles()
{
    QFETCH(QString, kind);

    const QString fifo = folder.filePath("model.fifo");
    // The FIFO is made once and kept, because the later link row points at it.
    if ((kind == "fifo" || kind == "link") && !QFile::exists(fifo))
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // A path starting with / is used as given, such as /dev/zero.
    QString path = kind.startsWith('/') ? kind : fifo;
    if (kind == "folder") path = folder.path();
    if (kind == "link") {
        path = folder.filePath("fifo-link.txt");
        // An existing link from an earlier row or run is reused.
        QVERIFY(QFile::exists(path) || QFile::link(fifo, path));
    }
    DaruziziParameters parameters;
    SceneStore store;
    QCOMPARE(readModelFile(path, parameters, store), Status::unreadableModel);
    QVERIFY(store.empty());
}

void TestModelReader::unusableLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("key"); // empty: the line is too long

    const QByteArray face = "FACE 0 0 0 10 0 0 0 10 0\n";
    for (const char* value : {"inf", "-inf", "nan", "1e39"}) {
        for (const char* key : {"min_angle", "least_span", "latitude", "longtitude"})
            QTest::addRow("%s %s", key, value)
                << header + face + "CONFIG " + key + " " + value + "\n" + face << qint64(3)
                << QString::fromLatin1(key);
    }
    // A spacing of 4e38 is past float range, and in the next row 1e16 pushes the area past it.
    QTest::newRow("least_span 1e37, spacing beyond a float") << header + "CONFIG least_span 1e37\n"
                                                             << qint64(2) << "least_span";
    QTest::newRow("least_span 1e16, area limit beyond a float")
        << header + "CONFIG least_span 1e16\n"
        << qint64(2) << "least_span";
    // A bad value is reported even after a usable one for the same key.
    QTest::newRow("after a usable value of the same key")
        << header + "CONFIG least_span 1\nCONFIG least_span inf\n"
        << qint64(3) << "least_span";

    // The line is one byte longer than longestModelLine allows.
    const QByteArray longLine(longestModelLine + 1, 'x');
    QTest::newRow("line longer than the limit")
        << header + face + longLine + "\n" + face << qint64(3) << QString();
    QTest::newRow("header longer than the limit") << longLine << qint64(1) << QString();
    QTest::newRow("last line without an end, longer than the limit")
        << header + "FACE" + longLine << qint64(2) << QString();
}

// The reader stops at the line, with the status and the line's number for the message.
void TestModelReader::unusableLines()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, line);
    QFETCH(QString, key);

    const QString path = folder.filePath("model.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
    file.close();
    DaruziziParameters parameters;
    SceneStore store;
    UnusableLine unusable;
    // The optional UnusableLine receives the line number, counted from 1, and the key, which is
    // empty for an over-long line.
    QCOMPARE(readModelFile(path, parameters, store, &unusable), Status::unusableLine);
    QCOMPARE(unusable.number, line);
    QCOMPARE(unusable.key, key);
}

void TestModelReader::absurdInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("triangles");

    const QByteArray small = "FACE 0 0 0 10 0 0 0 10 0\n";
    // 1 MiB of bytes from a fixed-seed generator, so every run uses the same garbage.
    QByteArray garbage(1 << 20, '\0');
    quint32 state = 12345;
    for (char& byte : garbage) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    QByteArray longFace = "SFACE";
    // One SFACE line of 100000 groups, each a triangle whose last coordinate is the group number.
    for (int t = 0; t < 100000; ++t)
        longFace += QByteArray(" 0 0 0 10 0 0 0 10 ") + QByteArray::number(t);

    QTest::newRow("cut inside the header") << QByteArray("daruz") << Status::ok << 0;
    // The unfinished last group of eight numbers is not used, so only the small face and one whole
    // SFACE triangle are kept.
    QTest::newRow("cut inside a number")
        << header + small + "SFACE 0 0 0 100 0 0 0 100 0 0 0 0 100 0 0 0 1" << Status::ok << 2;
    QTest::newRow("binary garbage") << garbage << Status::ok << 0;
    QTest::newRow("a million spaces") << header + QByteArray(1000000, ' ') << Status::ok << 0;
    QTest::newRow("face of a million spaces")
        << header + "FACE" + QByteArray(1000000, ' ') + "\n" + small << Status::ok << 1;
    QTest::newRow("very long face line") << header + longFace << Status::ok << 100000;
    // These faces stop the read with tooManyTriangles, and only the triangle read before them
    // stays in the store.
    QTest::newRow("coordinates 1e19, infinite area")
        << header + small + "FACE 0 0 0 1e19 0 0 0 1e19 0\n" + small << Status::tooManyTriangles
        << 1;
    QTest::newRow("coordinates 1e12, too many pieces")
        << header + small + "FACE 0 0 0 1e12 0 0 0 1e12 0\n"
        << Status::tooManyTriangles << 1;
    // A face with 1e38, inf or nan coordinates is dropped and reading goes on, so only the small
    // face after it is kept.
    QTest::newRow("coordinates 1e38")
        << header + "FACE 0 0 0 1e38 0 0 0 1e38 0\n" + small << Status::ok << 1;
    QTest::newRow("inf") << header + "FACE 0 0 0 inf 0 0 0 inf 0\n" + small << Status::ok << 1;
    QTest::newRow("-inf") << header + "FACE -inf 0 0 0 0 0 0 -inf 0\n" + small << Status::ok << 1;
    QTest::newRow("nan") << header + "FACE nan 0 0 10 0 0 0 10 0\n" + small << Status::ok << 1;
    // "NOTE a " is 7 bytes, so this line is exactly longestModelLine bytes before its CRLF; it is
    // still read and its unknown word is ignored.
    QTest::newRow("line of the longest length read")
        << header + small + "NOTE a " + QByteArray(longestModelLine - 7, 'x') + "\r\n" + small
        << Status::ok << 2;
}

// Whatever the file holds, reading ends with a status and a store of bounded size.
void TestModelReader::absurdInput()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QFETCH(int, triangles);

    const ReadResult result = read(text);
    QCOMPARE(result.status, status);
    QCOMPARE(int(result.store.size()), triangles);
}

void TestModelReader::unknownEngine_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("status");

    QTest::newRow("misspelt") << QByteArray("CONFIG engine raycats\n") << Status::unknownEngine;
    QTest::newRow("names are case-sensitive")
        << QByteArray("CONFIG engine RayCast\n") << Status::unknownEngine;
    QTest::newRow("empty value") << QByteArray("CONFIG engine \n") << Status::unknownEngine;
    // An unknown name fails the read even after a valid one, but a later valid line makes the read
    // ok, so the last engine line decides.
    QTest::newRow("after a good one")
        << QByteArray("CONFIG engine raycast\nCONFIG engine gpu\n") << Status::unknownEngine;
    QTest::newRow("corrected by a later line")
        << QByteArray("CONFIG engine gpu\nCONFIG engine raycast\n") << Status::ok;
}

// An engine the program does not have is refused, not silently replaced by the default.
void TestModelReader::unknownEngine()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, status);
    QCOMPARE(read(header + settings + "SFACE 0 0 0 100 0 0 0 100 0\n").status, status);
}

QTEST_APPLESS_MAIN(TestModelReader)
#include "tst_modelreader.moc"

/*
 * Renders the shared result scene with renderResultImage and checks pixels by exact colour.
 * hasColour looks for a colour inside a rectangle, and countColour counts it over the whole image.
 * The first two tests compare views from opposite directions, and with outlines on and off. The
 * last two go through MyPanelOpenGL::doSnap, which writes a PNG; they check its size and colours,
 * and check that a failed write leaves no file behind. main builds a QApplication with shared
 * OpenGL contexts before it runs the tests.
 */
#include "resultscene.h"

#include "viewer/colourscheme.h"
#include "viewer/mypanelopengl.h"
#include "viewer/resultimage.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The bounds are inclusive, since QRect::bottom and right name the last row and column. The search
// returns at the first exact match.
bool hasColour(const QImage& image, const QRect& area, const Rgb& rgb)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == qRgb(rgb[0], rgb[1], rgb[2])) return true;
    return false;
}

// Only exact matches count, so blended pixels near an edge are not included.
int countColour(const QImage& image, const Rgb& rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(rgb[0], rgb[1], rgb[2]) ? 1 : 0;
    return count;
}

} // namespace

class TestResultImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void southViewLooksNorth();
    void outlinesFollowTheFlag();
    void snapshotHasTheBufferSize();
    void snapshotToAnUnwritablePlaceFails();
};

void TestResultImage::southViewLooksNorth()
{
    // The same season-2 parameters drive both the geometry and the drawing.
    const DaruziziParameters parameters = resultscene::parameters(2);
    const QImage image = renderResultImage(buildResultGeometry(resultscene::store(2), parameters),
                                           parameters, Point(0, -1, 0));
    QCOMPARE(image.size(), QSize(300, 300));
    const int w = image.width(), h = image.height();
    // West (class 0) on the left, east (class 8) on the right, the outline above the wall,
    // and black where nothing is.
    QVERIFY(hasColour(image, QRect(0, 0, w / 2, h), modernScheme[0]));
    QVERIFY(!hasColour(image, QRect(w / 2, 0, w / 2, h), modernScheme[0]));
    QVERIFY(hasColour(image, QRect(w / 2, 0, w / 2, h), modernScheme[8]));
    QVERIFY(!hasColour(image, QRect(0, 0, w / 2, h), modernScheme[8]));
    // Grey outline pixels must show in the top quarter of the right half, and nowhere in the lower
    // half.
    QVERIFY(hasColour(image, QRect(w / 2, 0, w / 2, h / 4), neutralGrey));
    QVERIFY(!hasColour(image, QRect(0, h / 2, w, h / 2), neutralGrey));
    // The corner pixel must be the black background.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    // Seen from the north instead, east is on the left.
    const QImage fromNorth = renderResultImage(
        buildResultGeometry(resultscene::store(2), parameters), parameters, Point(0, 1, 0));
    // Moving the eye from (0,-1,0) to (0,1,0) swaps left and right, so class 8 moves to the left
    // half.
    QVERIFY(hasColour(fromNorth, QRect(0, 0, w / 2, h), modernScheme[8]));
}

void TestResultImage::outlinesFollowTheFlag()
{
    DaruziziParameters parameters = resultscene::parameters(2);
    const ResultGeometry geometry = buildResultGeometry(resultscene::store(2), parameters);
    // The eye is south-east of the scene and above it, with unit length to five places.
    const Point eye(0.57735f, -0.57735f, 0.57735f);
    const QImage withOutlines = renderResultImage(geometry, parameters, eye);
    // Only the outline flag differs between the two pictures; the geometry is shared.
    parameters.outlineFlag = 0;
    const QImage facesOnly = renderResultImage(geometry, parameters, eye);
    QVERIFY(countColour(withOutlines, neutralGrey) > 100);
    // Only the outlines were grey; the analysed roof without a mesh shows as no sunshine.
    QCOMPARE(countColour(facesOnly, neutralGrey), 0);
    QVERIFY(countColour(facesOnly, modernScheme[0]) > countColour(facesOnly, modernScheme[1]));
    // The class-3 count must be the same whether or not outlines are drawn.
    QCOMPARE(countColour(facesOnly, modernScheme[3]), countColour(withOutlines, modernScheme[3]));
}

void TestResultImage::snapshotHasTheBufferSize()
{
    MyPanelOpenGL viewer(nullptr);
    viewer.buildResultLists(resultscene::store(0), resultscene::parameters(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("view.png"));
    // 1000 is doSnap's third argument, yet the file is expected at 300×300.
    QVERIFY(viewer.doSnap(path, Point(0, -1, 0), 1000));
    const QImage written(path);
    QCOMPARE(written.size(), QSize(300, 300));
    // Winter solstice: the eastern strips cannot exceed class 6.
    QVERIFY(countColour(written, modernScheme[6]) > 0);
    QCOMPARE(countColour(written, modernScheme[7]), 0);
    // Reachable through the meta-object system, as a slot.
    bool written2 = false;
    // Calling doSnap by name only succeeds if it is registered with the meta-object system as
    // (QString, Point, int) returning bool.
    QVERIFY(QMetaObject::invokeMethod(&viewer, "doSnap", Q_RETURN_ARG(bool, written2),
                                      Q_ARG(QString, folder.filePath(QStringLiteral("2.png"))),
                                      Q_ARG(Point, Point(1, 0, 0)), Q_ARG(int, 1000)));
    QVERIFY(written2);
}

void TestResultImage::snapshotToAnUnwritablePlaceFails()
{
    MyPanelOpenGL viewer(nullptr);
    viewer.buildResultLists(resultscene::store(2), resultscene::parameters(2));
    QTemporaryDir folder;
    // Two folder levels that do not exist make the write fail.
    const QString path = folder.filePath(QStringLiteral("missing/folder/view.png"));
    QVERIFY(!viewer.doSnap(path, Point(0, -1, 0), 1000));
    // A failed snapshot must leave no partial file behind.
    QVERIFY(!QFile::exists(path));
}

int main(int argc, char** argv)
{
    // Qt requires this attribute to be set before the application object is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application is built by hand instead of with QTEST_APPLESS_MAIN, so the tests run with
    // an application object and the attribute above.
    QApplication application(argc, argv);
    TestResultImage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultimage.moc"

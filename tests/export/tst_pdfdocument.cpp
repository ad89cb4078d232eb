/*
 * Tests PdfDocument, a stateful writer used in the order begin document, load font, begin page,
 * draw, end page, end document. It also tests layoutPdfTable. beginPage brings a document to a
 * drawable page. Each data-driven misuse step must then put the document in a failed state whose
 * first message names the problem, and after that no file may be written. returnedFailures covers
 * calls that only return -1 and leave the document usable. One test swaps the fontconfig setup to
 * check that the CJK face is not replaced by another font.
 */
#include "export/pdfdocument.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <functional>

using PdfStep = std::function<void(PdfDocument&)>;
// Lets the step lambdas be stored in a QTest data column.
Q_DECLARE_METATYPE(PdfStep)

namespace
{

// A document with one begun page and the CJK font set, ready for the step under test.
int beginPage(PdfDocument& pdf, const QString& path)
{
    // The file is only created by a successful endDocument, as misuseFailsTheDocument checks.
    pdf.beginDocument(path, "");
    // The font handle returned here is the one setFont selects for the page, 595 by 842 points
    // (A4).
    const int font = pdf.loadFont("STSong-Light", "UniGB-UCS2-H", "");
    pdf.beginPageExt(595, 842, "");
    pdf.setFont(font, 12);
    return font;
}

} // namespace

class TestPdfDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void misuseFailsTheDocument_data();
    void misuseFailsTheDocument();
    void returnedFailures();
    void cjkFontIsNeverSubstituted();
    void tableLayout();
};

void TestPdfDocument::misuseFailsTheDocument_data()
{
    QTest::addColumn<PdfStep>("step");
    QTest::addColumn<QString>("message");

    QTest::newRow("misspelt option") << PdfStep([](PdfDocument& pdf) {
        // Option names must match exactly, and the message quotes the misspelt one.
        pdf.fitTextLine("x", 10, 10, "fontsize=12 fillcolour={gray 0}");
    }) << "fillcolour";
    QTest::newRow("unbalanced braces")
        << PdfStep([](PdfDocument& pdf) { pdf.fitTextLine("x", 10, 10, "fillcolor={rgb 0 0 0"); })
        << "unbalanced";
    QTest::newRow("unsupported colour space") << PdfStep([](PdfDocument& pdf) {
        pdf.fitTextLine("x", 10, 10, "fillcolor={cmyk 0 0 0 1}");
    }) << "fillcolor";
    QTest::newRow("rendering mode beyond fill and stroke")
        << PdfStep([](PdfDocument& pdf) { pdf.fitTextLine("x", 10, 10, "textrendering=7"); })
        << "textrendering";
    QTest::newRow("unknown colour target")
        << PdfStep([](PdfDocument& pdf) { pdf.setColor("fillstrokes", "rgb", 0, 0, 0, 0); })
        << "fillstrokes";
    // Handles 3 and 9 are never loaded, since beginPage loads only one font and no image.
    QTest::newRow("image handle never loaded")
        << PdfStep([](PdfDocument& pdf) { pdf.fitImage(3, 0, 0, "scale=1"); }) << "image 3";
    QTest::newRow("unknown value")
        << PdfStep([](PdfDocument& pdf) { pdf.getValue("imagedepth", 0); }) << "imagedepth";
    QTest::newRow("font handle never loaded")
        << PdfStep([](PdfDocument& pdf) { pdf.setFont(9, 12); }) << "font 9";
    QTest::newRow("table too high for its box") << PdfStep([](PdfDocument& pdf) {
        // Rows are twice as high as their text (see tableLayout), so a 40-point row needs 80
        // points and cannot fit a 50-point box.
        const int table = pdf.addTableCell(-1, 1, 1, "x", "fittextline={font=0 fontsize=40}");
        pdf.fitTable(table, 0, 0, 100, 50, "");
    }) << "higher";
    QTest::newRow("text after the page ended") << PdfStep([](PdfDocument& pdf) {
        pdf.endPageExt("");
        pdf.showXY("x", 10, 10);
    }) << "no page";
}

void TestPdfDocument::misuseFailsTheDocument()
{
    QFETCH(PdfStep, step);
    QFETCH(QString, message);

    QTemporaryDir folder;
    const QString path = folder.filePath("out.pdf");
    PdfDocument pdf;
    beginPage(pdf, path);
    // The setup itself must not fail, or the later failed() check would prove nothing.
    QVERIFY2(!pdf.failed(), qPrintable(pdf.errorMessage()));
    step(pdf);
    QVERIFY(pdf.failed());
    QVERIFY2(pdf.errorMessage().contains(message), qPrintable(pdf.errorMessage()));
    // The first error stays; nothing after it writes a file.
    pdf.showXY("y", 10, 10);
    QVERIFY(pdf.errorMessage().contains(message));
    // endDocument reports the earlier failure and must not create the file.
    QVERIFY(!pdf.endDocument(""));
    QVERIFY(!QFile::exists(path));
}

void TestPdfDocument::returnedFailures()
{
    QTemporaryDir folder;
    PdfDocument pdf;
    // A missing folder and an empty name both return -1 without marking the document failed.
    QCOMPARE(pdf.beginDocument(folder.filePath("absent/out.pdf"), ""), -1);
    QCOMPARE(pdf.beginDocument(QString(), ""), -1);
    QVERIFY(!pdf.failed());

    const QString path = folder.filePath("out.pdf");
    beginPage(pdf, path);
    // The message names the font, yet the document stays usable, as the successful endDocument
    // below shows.
    QCOMPARE(pdf.loadFont("Helvetica", "winansi", ""), -1);
    QVERIFY(pdf.errorMessage().contains("Helvetica"));
    // The CJK face is refused when paired with a single-byte encoding.
    QCOMPARE(pdf.loadFont("STSong-Light", "winansi", ""), -1);
    QCOMPARE(pdf.loadImage("auto", folder.filePath("absent.png"), ""), -1);
    QVERIFY(pdf.loadFont("Times-Bold", "winansi", "") >= 0);

    // A relative image name is found along the search path.
    QVERIFY(QImage(20, 10, QImage::Format_RGB32).save(folder.filePath("pic.png")));
    // The search path is given in braces, the same quoting as other option values.
    pdf.setOption("searchpath={" + folder.path() + "}");
    const int image = pdf.loadImage("auto", "pic.png", "");
    QVERIFY(image >= 0);
    // The height matches the 10-pixel height of the saved image.
    QCOMPARE(pdf.getValue("imageheight", image), 10.0);
    pdf.endPageExt("");
    QVERIFY2(pdf.endDocument(""), qPrintable(pdf.errorMessage()));
    QVERIFY(QFile(path).size() > 0);
}

void TestPdfDocument::cjkFontIsNeverSubstituted()
{
    // A font setup with the Latin serif faces only, as on a machine without fonts-noto-cjk.
    FcConfig* latinOnly = FcConfigCreate();
    // A fresh config with only the DejaVu folder added as application fonts, so no CJK face can be
    // found.
    QVERIFY(FcConfigAppFontAddDir(
        latinOnly, reinterpret_cast<const FcChar8*>("/usr/share/fonts/truetype/dejavu")));
    // Holds a reference to the current config so it can be made current again afterwards.
    FcConfig* system = FcConfigReference(nullptr);
    QVERIFY(FcConfigSetCurrent(latinOnly));

    PdfDocument pdf;
    const int cjk = pdf.loadFont("STSong-Light", "UniGB-UCS2-H", "");
    const QString message = pdf.errorMessage();
    const int bold = pdf.loadFont("Times-Bold", "winansi", "");
    // The old config is restored before any comparison, so a failed check cannot leave later tests
    // with the Latin-only setup.
    FcConfigSetCurrent(system);
    FcConfigDestroy(system);
    FcConfigDestroy(latinOnly);

    QCOMPARE(cjk, -1);
    // The message tells the user which CJK font package is missing.
    QVERIFY2(message.contains("fonts-noto-cjk"), qPrintable(message));
    // A Latin font still loads under the same setup, so the -1 above is specific to the CJK face.
    QVERIFY(bold >= 0);
}

void TestPdfDocument::tableLayout()
{
    PdfTable table;
    // The heading spans both columns of row 1, and its box below takes the whole 300-point width.
    table.cells.push_back({1, 1, 2, "heading", 0, 14, true, 0, false});
    for (int row = 2; row <= 3; ++row)
        for (int column = 1; column <= 2; ++column)
            table.cells.push_back({column, row, 1, "cell", 0, 12, false, 50, true});
    QString error;
    // The box is x 150, y 100, width 300, height 300, so its top edge is at 400. The error text is
    // filled only on failure.
    const std::optional<PdfTableLayout> layout = layoutPdfTable(table, {150, 100, 300, 300}, error);
    QVERIFY2(layout, qPrintable(error));
    QCOMPARE(layout->rows.size(), size_t(3));

    // Rows stack down from the top of the box without gaps, each as high as twice its text.
    double top = 400;
    for (const PdfBox& row : layout->rows) {
        // Row boxes touch: the first row spans 372 to 400, the next 348 to 372.
        QCOMPARE(row.y + row.height, top);
        top = row.y;
    }
    QCOMPARE(layout->rows[0].height, 28.0);
    QCOMPARE(layout->rows[1].height, 24.0);

    const PdfBox& heading = layout->cells[0];
    QCOMPARE(heading.x, 150.0);
    QCOMPARE(heading.width, 300.0);
    const PdfBox& left = layout->cells[1];
    const PdfBox& right = layout->cells[2];
    QCOMPARE(left.width, 150.0);
    QCOMPARE(right.x, left.x + left.width);
    // The right cell ends at 450, the box's right edge.
    QCOMPARE(right.x + right.width, 450.0);

    table.cells[1].columnWidth = 80; // 80 % beside 50 %
    // Shares that add up to more than the whole, here 130, make the layout fail.
    QVERIFY(!layoutPdfTable(table, {150, 100, 300, 300}, error));
}

QTEST_GUILESS_MAIN(TestPdfDocument)
#include "tst_pdfdocument.moc"

/*
 * Tests writePdfReport end to end by writing a report and reading it back with the poppler
 * command-line tools. ReportFixture builds a temporary program folder holding five single-colour
 * view pictures. initTestCase writes company.cfg and the shared report once, and document, pages
 * and picturesFitThePage all read that file, so they rely on it having succeeded. pdfinfo and
 * pdffonts check metadata and font embedding, pdftotext checks page text, and pdftoppm renders
 * pages so the picture of each colour can be located. logo and failures build their own fixtures
 * and compare the cover's images and the error path.
 */
#include "export/pdfreport.h"
#include "export/reportcontent.h"
#include "tests/export/reportparameters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Distinct view colours, so that a rendered page shows where its picture landed.
const QColor viewColours[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255),
                              QColor(255, 0, 255), QColor(0, 160, 160)};

// Runs a poppler tool and returns its standard output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that times out after 60 seconds or fails returns text starting with its name and
    // "failed", so the contains checks of the caller fail and print it.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pageText(const QString& pdf, int page)
{
    // The "-" output writes the text to standard output, which run returns.
    return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// The pixel box of one colour on a page rendered at 72 dots per inch (one pixel per point).
QRect colourBox(const QString& pdf, int page, const QColor& colour, QSize* pageSize)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath("page");
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", QString::number(page), "-l",
                     QString::number(page), pdf, stem});
    // With -singlefile pdftoppm names the file stem.png, without a page number.
    const QImage image(stem + ".png");
    *pageSize = image.size();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

// A program folder with the five view pictures, and the report written from it.
struct ReportFixture {
    QTemporaryDir program;
    QStringList pictures;
    QString pdf;

    ReportFixture()
    {
        // The image folder must exist before the pictures can be saved into it.
        QDir(program.path()).mkpath("img");
        // One picture per view path. Picture i is filled with viewColours[i].
        pictures = reportPicturePaths(reportImageFolder(program.path()));
        for (int view = 0; view < pictures.size(); ++view) {
            QImage picture(300, 300, QImage::Format_RGB32);
            picture.fill(viewColours[view]);
            picture.save(pictures[view]);
        }
        // The report lands inside the program folder, so it is removed along with the folder.
        pdf = program.filePath("report.pdf");
    }

    bool write(QString& error) const
    {
        return writePdfReport(pdf, reportParameters(), pictures, program.path(), error);
    }
};

} // namespace

class TestPdfReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void document();
    void pages_data();
    void pages();
    void picturesFitThePage();
    void logo_data();
    void logo();
    void failures_data();
    void failures();

private:
    // Kept as a member so the report written in initTestCase lives on for every test slot.
    ReportFixture report;
};

void TestPdfReport::initTestCase()
{
    // Fails early, naming the missing tool, rather than letting run report it later.
    for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm", "pdfimages"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QFile company(report.program.filePath("company.cfg"));
    QVERIFY(company.open(QIODevice::WriteOnly));
    // A one-line company file. pages expects this line on every page and the default header on
    // none.
    company.write("日照设计院\n");
    company.close();
    QString error;
    QVERIFY2(report.write(error), qPrintable(error));
    QCOMPARE(error, QString());
}

void TestPdfReport::document()
{
    const QString info = run("pdfinfo", {report.pdf});
    // Six pages: the cover and one page for each of the five views.
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+6\n")), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+日照计算报告\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Author:\\s+日照计算模块开发组\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+BIM日照计算模块\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Keywords:\\s+日照计算\n"))));

    // The CJK face is embedded as a subset (a "ABCDEF+" prefix), with a Unicode map.
    const QString fonts = run("pdffonts", {report.pdf});
    // The six capital letters and "+" mark a subset font. The trailing "yes yes yes" are the
    // embedded, subset and Unicode-map columns.
    QVERIFY2(fonts.contains(QRegularExpression("[A-Z]{6}\\+NotoSerifCJK\\S*-Regular .* yes yes "
                                               "yes")),
             qPrintable(fonts));
}

void TestPdfReport::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("texts");

    // The cover lists the parameter cells built from reportParameters, and every page shows its
    // own "n / 6" number.
    QTest::newRow("cover") << 1 << QStringList{"日照计算报告", "SketchUpHelioran 2.0",
                                               "计算参数",     "城市：",
                                               "北京",         "纬度：",
                                               "39.9 度",      "经度：",
                                               "116.4 度",     "节气：",
                                               "冬至",         "扫掠角：",
                                               "15 度",        "连续日照",
                                               "60 分钟",      "细分距离：",
                                               "1.5 米",       "细分时间",
                                               "5 分钟",       "1 / 6页"};
    const QStringList captions{"南立面图", "东立面图", "西立面图", "东南轴测", "西南轴测"};
    for (int view = 0; view < captions.size(); ++view)
        QTest::addRow("view %d", view)
            << view + 2 << QStringList{captions[view], QStringLiteral("%1 / 6页").arg(view + 2)};
}

void TestPdfReport::pages()
{
    QFETCH(int, page);
    QFETCH(QStringList, texts);

    // Every page also carries the company line and the date on which the report was written.
    const QString date = QDate::currentDate().toString("yyyy.MM.dd");
    texts << QStringLiteral("日照设计院") << QStringLiteral("生成日期：") + date;
    const QString text = pageText(report.pdf, page);
    for (const QString& expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + " missing in:\n" + text));
    QVERIFY2(!text.contains("Helioran开发组"), "company.cfg replaces the default header");
}

void TestPdfReport::picturesFitThePage()
{
    for (int view = 0; view < 5; ++view) {
        QSize pageSize;
        const QRect box = colourBox(report.pdf, view + 2, viewColours[view], &pageSize);
        QCOMPARE(pageSize, QSize(595, 842));
        QVERIFY2(box.width() > 300, "picture drawn");
        // The left margin equals the right one within 2 pixels. The right margin is counted from
        // the last pixel column, width - 1.
        QVERIFY2(qAbs(box.left() - (pageSize.width() - 1 - box.right())) <= 2,
                 "equal side margins");
        // Image rows grow downward, so PDF height 752 is row 842 - 752 = 90, and the picture must
        // start below it.
        QVERIFY2(box.top() > 842 - 752, "below the header band");
        // PDF height 170 is row 672, and the picture must end above it, leaving room for the
        // caption.
        QVERIFY2(box.bottom() < 842 - 170, "above the caption");
    }
}

void TestPdfReport::logo_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("placed");

    QTest::newRow("no logo") << QStringList() << "";
    QTest::newRow("company logo") << QStringList{"company.png"} << "60 60";
    QTest::newRow("both logos") << QStringList{"logo.png", "company.png"} << "80 40";
}

void TestPdfReport::logo()
{
    QFETCH(QStringList, present);
    QFETCH(QString, placed);

    ReportFixture withLogo;
    const QSize sizes[] = {QSize(80, 40), QSize(60, 60)};
    for (const QString& name : present) {
        // The bool picks the size: 60 by 60 for company.png, 80 by 40 for logo.png, so the placed
        // size shows which logo was used.
        QImage logo(sizes[name == "company.png"], QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(withLogo.program.filePath(name)));
    }
    QString error;
    QVERIFY2(withLogo.write(error), qPrintable(error));

    // One line per image on the cover: "page num type width height ...".
    const QStringList lines = run("pdfimages", {"-list", "-f", "1", "-l", "1", withLogo.pdf})
                                  .split('\n', Qt::SkipEmptyParts)
                                  .mid(2);
    // Only one logo is placed even when both files exist. The view pictures are on other pages.
    QCOMPARE(lines.size(), placed.isEmpty() ? 0 : 1);
    // After simplified, words 3 and 4 are the width and height columns.
    if (!placed.isEmpty()) QCOMPARE(lines[0].simplified().section(' ', 3, 4), placed);
}

void TestPdfReport::failures_data()
{
    QTest::addColumn<QString>("fault");

    QTest::newRow("target folder missing") << "no folder";
    QTest::newRow("view picture missing") << "no picture";
    QTest::newRow("too few pictures") << "four pictures";
}

void TestPdfReport::failures()
{
    QFETCH(QString, fault);

    ReportFixture broken;
    QStringList pictures = broken.pictures;
    QString target = broken.pdf;
    const QByteArray older = "an older report";
    QFile oldFile(target);
    // An older report at the normal target, which no failing write may change.
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(older) == older.size());
    oldFile.close();
    if (fault == "no folder") target = broken.program.filePath("absent/report.pdf");
    if (fault == "no picture") QVERIFY(QFile::remove(pictures[3]));
    if (fault == "four pictures") pictures.removeLast();

    QString error;
    // Each fault must make the write return false and set an error.
    QVERIFY(!writePdfReport(target, reportParameters(), pictures, broken.program.path(), error));
    QVERIFY(!error.isEmpty());
    // The write must not create the missing folder.
    QVERIFY(!QFile::exists(broken.program.filePath("absent")));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    // The old file keeps its bytes. With "no folder" the write aimed elsewhere, and in the other
    // cases a failing write must leave it untouched.
    QCOMPARE(oldFile.readAll(), older);
}

QTEST_GUILESS_MAIN(TestPdfReport)
#include "tst_pdfreport.moc"

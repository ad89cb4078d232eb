/*
 * Draws the report through PdfDocument on six A4 pages of 595 by 842 points. Every page gets grey
 * header and footer bands; page 0 then gets the cover with the parameter table, and pages 1 to 5
 * one view picture each with its caption. writePdfReport opens the document and loads the
 * STSong-Light font once, then hands its handle to every drawing helper. It stops at the first
 * helper that returns false, leaving that helper's message in error. Coordinates count from the
 * lower left corner, so the header band lies above headerBottom and the footer band below
 * footerTop.
 */
#include "export/pdfreport.h"

#include "export/pdfdocument.h"
#include "export/reportcontent.h"

#include <QDate>

#include <algorithm>

namespace
{

constexpr double pageWidth = 595;
constexpr double pageHeight = 842;
constexpr double headerBottom = 752;
constexpr double footerTop = 30;
// One cover page plus one page per entry of reportViews(); the page numbers also print this count
// as the total.
constexpr int pageCount = 6;

// The view pictures sit between equal side margins, below the header band.
constexpr double pictureMargin = 75;
constexpr double pictureBottom = 200;
// Pictures fit into the band from 200 up to 732, which keeps them 20 points clear of the header
// line.
constexpr double pictureTop = headerBottom - 20;

// Six significant digits keep a scale such as 0.4451 short in option strings like "scale=0.4451".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

void drawLogo(PdfDocument& pdf, const QString& logoPath)
{
    // An unreadable logo is left out rather than costing the report.
    const int image = pdf.loadImage("auto", logoPath, "");
    if (image < 0) return;
    const double width = pdf.getValue("imagewidth", image);
    const double height = pdf.getValue("imageheight", image);
    // The logo is scaled to 50 points wide. A 200 by 100 picture gets scale 0.25, x = 595 - 50 -
    // 20 = 525 and y = 25 + 722 = 747, both cut to whole points.
    const double scale = 50 / width;
    const int x = static_cast<int>(pageWidth - scale * width - 20);
    const int y = static_cast<int>(scale * height + headerBottom - 30);
    pdf.fitImage(image, x, y, "scale=" + number(scale));
}

void drawBands(PdfDocument& pdf, int font, const QStringList& headerLines, const QString& logoPath,
               const QString& date, int page)
{
    pdf.setColor("stroke", "rgb", 0, 0, 0, 0);
    pdf.moveTo(0, headerBottom);
    pdf.lineTo(pageWidth, headerBottom);
    pdf.stroke();
    pdf.setColor("fill", "rgb", 0.8, 0.8, 0.8, 0);
    // The filled rectangle runs from the header line to the top of the page, 90 points high.
    pdf.rect(0, headerBottom, pageWidth, pageHeight - headerBottom);
    pdf.fill();

    pdf.setColor("fill", "rgb", 0, 0, 0, 1);
    pdf.setFont(font, 12);
    for (int line = 0; line < 3; ++line)
        pdf.showXY(headerLines.value(line), 30, 807 - 20 * line);
    if (!logoPath.isEmpty()) drawLogo(pdf, logoPath);

    pdf.setColor("stroke", "rgb", 0, 0, 0, 0);
    pdf.moveTo(0, footerTop);
    pdf.lineTo(pageWidth, footerTop);
    pdf.stroke();
    pdf.setColor("fill", "rgb", 0.8, 0.8, 0.8, 0);
    pdf.rect(0, 0, pageWidth, footerTop);
    pdf.fill();

    pdf.setColor("fill", "rgb", 0, 0, 0, 0);
    pdf.setFont(font, 12);
    pdf.showXY(QStringLiteral("生成日期：") + date, 30, 15);
    // Right-aligned on an assumed 12 points per character.
    const QString pageNumber = QStringLiteral("%1 / %2页").arg(page + 1).arg(pageCount);
    // For "1 / 6页", six characters long, x = 595 - 72 - 5 = 518.
    pdf.showXY(pageNumber, pageWidth - 12.0 * static_cast<double>(pageNumber.size()) - 5, 15);
}

bool drawCover(PdfDocument& pdf, int font, const DaruziziParameters& parameters,
               const QString& date, QString& error)
{
    pdf.fitTextLine(QStringLiteral("日照计算报告"), 180, 600,
                    "fontsize=40 fillcolor={rgb 0.6 0.6 0.6} strokecolor={gray 0} "
                    "strokewidth=0.4 textrendering=2");
    pdf.fitTextLine("SketchUpHelioran 2.0", 250, 560, "fillcolor={rgb 0.5 0.5 0.5}");
    pdf.fitTextLine(date, 260, 520, "fillcolor={rgb 0.5 0.5 0.5}");
    // A failure to load Times-Bold stops the report before the table is built.
    if (pdf.loadFont("Times-Bold", "winansi", "") == -1) {
        error = "Error: " + pdf.errorMessage();
        return false;
    }
    const QString fontOption = QString::number(font);
    // Passing -1 starts a new table, and each addTableCell result is the handle the next call
    // continues. Cell 1 is the centred title spanning both columns.
    int table = pdf.addTableCell(-1, 1, 1, QStringLiteral("计算参数"),
                                 "fittextline={position=center font=" + fontOption +
                                     " fontsize=14} colspan=2");
    const QStringList cells = reportParameterCells(parameters);
    // Labels and values alternate, so cell k goes to column k % 2 + 1 and row k / 2 + 2: cells 0
    // and 1 fill row 2, and cells 14 and 15 fill row 9.
    for (int cell = 0; cell < cells.size(); ++cell)
        table = pdf.addTableCell(table, cell % 2 + 1, cell / 2 + 2, cells[cell],
                                 "colwidth=50% fittextline={font=" + fontOption + " fontsize=12}");
    const QString placed =
        pdf.fitTable(table, 150, 100, 450, 400,
                     "header=1 fill={{area=rowodd fillcolor={gray 0.9}}} stroke={{line=other}}");
    // fitTable signals failure with the string "_error" rather than through a number.
    if (placed == QLatin1String("_error")) {
        error = "Couldn't place table: " + pdf.errorMessage();
        return false;
    }
    return true;
}

bool drawView(PdfDocument& pdf, const QString& picturePath, const QString& caption, QString& error)
{
    // A page without its picture would pass for a finished report.
    const int image = pdf.loadImage("auto", picturePath, "");
    if (image == -1) {
        error = pdf.errorMessage();
        return false;
    }
    const double width = pdf.getValue("imagewidth", image);
    const double height = pdf.getValue("imageheight", image);
    // The scale fits the picture into 445 by 532 points without distortion. A 1000 by 800 picture
    // takes min(0.445, 0.665) = 0.445 and sits at x = (595 - 445) / 2 = 75.
    const double scale =
        std::min((pageWidth - 2 * pictureMargin) / width, (pictureTop - pictureBottom) / height);
    pdf.fitImage(image, (pageWidth - scale * width) / 2, pictureBottom, "scale=" + number(scale));
    pdf.fitTextLine(caption, 260, 160,
                    "fontsize=16 fillcolor={rgb 0.6 0.6 0.6} strokecolor={gray 0} "
                    "strokewidth=0.4 textrendering=2");
    return true;
}

} // namespace

bool writePdfReport(const QString& pdfPath, const DaruziziParameters& parameters,
                    const QStringList& viewImages, const QString& programDir, QString& error)
{
    const std::vector<ReportView> views = reportViews();
    // Page p shows viewImages[p - 1] with the caption of views[p - 1], so both lists must line up
    // one to one.
    if (viewImages.size() != static_cast<qsizetype>(views.size())) {
        error = QStringLiteral("the report needs %1 view pictures").arg(views.size());
        return false;
    }
    const QString date = QDate::currentDate().toString("yyyy.MM.dd");
    const QStringList headerLines = reportHeaderLines(programDir);
    const QString logoPath = reportLogoPath(programDir);

    PdfDocument pdf;
    // Set before any other call, ahead of every result below that is checked against -1.
    pdf.setParameter("errorpolicy", "return");
    if (pdf.beginDocument(pdfPath, "") == -1) {
        error = pdf.errorMessage();
        return false;
    }
    pdf.setInfo("Creator", QStringLiteral("BIM日照计算模块"));
    pdf.setInfo("Author", QStringLiteral("日照计算模块开发组"));
    pdf.setInfo("Title", QStringLiteral("日照计算报告"));
    pdf.setInfo("Keywords", QStringLiteral("日照计算"));
    pdf.setOption("searchpath={" + programDir + "}");
    const int font = pdf.loadFont("STSong-Light", "UniGB-UCS2-H", "");
    if (font == -1) {
        error = pdf.errorMessage();
        return false;
    }

    for (int page = 0; page < pageCount; ++page) {
        pdf.beginPageExt(pageWidth, pageHeight, "");
        drawBands(pdf, font, headerLines, logoPath, date, page);
        // A page is ended only when its content was drawn. On a failure the function returns with
        // the page still open and error set by the helper.
        const bool drawn = page == 0
                               ? drawCover(pdf, font, parameters, date, error)
                               : drawView(pdf, viewImages[page - 1],
                                          views[static_cast<size_t>(page - 1)].caption, error);
        if (!drawn) return false;
        pdf.endPageExt("");
    }
    if (!pdf.endDocument("")) {
        error = pdf.errorMessage();
        return false;
    }
    return true;
}

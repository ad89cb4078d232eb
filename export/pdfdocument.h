#pragma once

#include "export/pdfoptions.h"
#include "export/pdftable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class WholeFile;

// cairo's handles, declared as cairo.h declares them: only the document's own source needs cairo.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

// A small PDF writer over cairo with the operations and option lists of the report, named
// after the page-description library the report was first written for. Coordinates are
// points with the origin at the page's lower left corner; text is Unicode.
//
// Errors: beginDocument, loadFont and loadImage return -1 and leave the document usable, as
// under the error policy "return". Any other failure (an unknown or misspelt option, a bad
// handle, a call out of order) marks the document failed: later calls do nothing,
// endDocument returns false and errorMessage() keeps the first such error. The file is
// written only by a successful endDocument; until then an older file of that name stays.
class PdfDocument
{
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void setParameter(const QString& key, const QString& value);
    int beginDocument(const QString& fileName, const QString& options);
    void setInfo(const QString& key, const QString& value);
    void setOption(const QString& options);
    int loadFont(const QString& name, const QString& encoding, const QString& options);
    void beginPageExt(double width, double height, const QString& options);
    void setColor(const QString& type, const QString& space, double c1, double c2, double c3,
                  double c4);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void stroke();
    void rect(double x, double y, double width, double height);
    void fill();
    void setFont(int font, double size);
    void showXY(const QString& text, double x, double y);
    int loadImage(const QString& type, const QString& fileName, const QString& options);
    double getValue(const QString& key, double modifier);
    void fitImage(int image, double x, double y, const QString& options);
    void fitTextLine(const QString& text, double x, double y, const QString& options);
    int addTableCell(int table, int column, int row, const QString& text, const QString& options);
    QString fitTable(int table, double llx, double lly, double urx, double ury,
                     const QString& options);
    void endPageExt(const QString& options);
    bool endDocument(const QString& options);

    QString errorMessage() const { return lastError; }
    bool failed() const { return hasFailed; }

private:
    struct TextStyle {
        int font = -1;
        double size = 0;
        PdfColour fillColour;
        PdfColour strokeColour;
        double strokeWidth = 1;
        int rendering = 0;
    };

    bool usable(bool needsPage);
    void fail(const QString& message);
    std::optional<PdfOptionList> options(const QString& text, const QStringList& allowedKeys);
    bool readTextStyle(const PdfOptionList& options, TextStyle& style);
    double pageY(double y) const { return pageHeight - y; }
    void drawText(const QString& text, double x, double y, const TextStyle& style);
    void drawTable(const PdfTable& table, const PdfTableLayout& layout,
                   const std::vector<std::optional<PdfColour>>& rowFills, double lineWidth);

    std::unique_ptr<WholeFile> file;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    std::vector<cairo_font_face_t*> fonts;
    std::vector<cairo_surface_t*> images;
    std::vector<PdfTable> tables;
    QStringList searchPath;
    PdfColour fillColour;
    PdfColour strokeColour;
    int currentFont = -1;
    double currentFontSize = 0;
    double pageHeight = 0;
    bool inPage = false;
    bool hasFailed = false;
    QString lastError;
};

/*
 * Implements the PdfDocument drawing calls on cairo's PDF surface, streaming output into a
 * WholeFile through a write callback. Every public call first goes through usable() and options(),
 * which record the first error in lastError and set hasFailed, so one bad call turns all later
 * calls into no-ops. A document must be begun, then each page begun and ended, and endDocument is
 * the only place the cairo surface is finished and the file completed. Fonts, images and tables
 * live in vectors whose indices are the handles returned to callers; drawing code indexes them
 * directly once those handles have been validated.
 */
#include "export/pdfdocument.h"

#include "export/pdffontface.h"
#include "model/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cairo-pdf.h>

#include <cstring>

namespace
{

// cairo's stream callback: closure is the WholeFile passed at surface creation. A short write
// reports CAIRO_STATUS_WRITE_ERROR, which endDocument turns into the file's own failure text.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length)
{
    auto* file = static_cast<WholeFile*>(closure);
    const auto size = static_cast<qint64>(length);
    return file->write(reinterpret_cast<const char*>(data), size) == size
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// A copy of the picture in cairo's pixel layout; opaque pictures get no alpha channel, so the
// PDF holds no soft mask for them.
cairo_surface_t* cairoImage(const QImage& picture)
{
    // Qt's ARGB32_Premultiplied and RGB32 store each pixel as one native-endian 32-bit word, as
    // cairo's ARGB32 and RGB24 do, so rows can be copied byte for byte after conversion.
    const bool alpha = picture.hasAlphaChannel();
    const QImage pixels =
        picture.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    cairo_surface_t* image = cairo_image_surface_create(
        alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels.width(), pixels.height());
    // On failure cairo returns an error surface rather than null; the caller checks its status and
    // destroys it.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
    // Flush before touching the pixel data and mark it dirty afterwards, so cairo neither
    // overwrites nor ignores the copied pixels.
    cairo_surface_flush(image);
    unsigned char* target = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Rows are copied one at a time because cairo's stride may be wider than Qt's scanline; only
    // the 4 bytes per pixel of real data are copied.
    const auto rowBytes = static_cast<size_t>(pixels.width()) * 4;
    for (int row = 0; row < pixels.height(); ++row)
        std::memcpy(target + static_cast<ptrdiff_t>(row) * stride, pixels.constScanLine(row),
                    rowBytes);
    cairo_surface_mark_dirty(image);
    return image;
}

void setSource(cairo_t* context, const PdfColour& colour)
{
    cairo_set_source_rgb(context, colour.red, colour.green, colour.blue);
}

// Leaves value at whatever toInt returned (0 on failure); callers must check the result.
bool parseInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// Handles are vector indices; any negative or past-the-end handle is rejected.
template <typename Item> bool validHandle(const std::vector<Item>& items, int handle)
{
    return handle >= 0 && static_cast<size_t>(handle) < items.size();
}

} // namespace

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument()
{
    // Tear cairo down before the file it writes into; an unfinished file is then discarded.
    if (context) cairo_destroy(context);
    if (surface) cairo_surface_destroy(surface);
    // Fonts and images are owned by the document from the moment they are loaded until it is
    // destroyed.
    for (cairo_font_face_t* font : fonts)
        cairo_font_face_destroy(font);
    for (cairo_surface_t* image : images)
        cairo_surface_destroy(image);
}

// Only the first failure's message is kept; later ones still mark the document failed but cannot
// overwrite it.
void PdfDocument::fail(const QString& message)
{
    if (!hasFailed) lastError = message;
    hasFailed = true;
}

// needsPage distinguishes calls allowed between pages (info, images, table cells) from drawing
// calls. Example: moveTo before beginPageExt fails the whole document with "no page begun".
bool PdfDocument::usable(bool needsPage)
{
    if (hasFailed) return false;
    if (!context)
        fail(QStringLiteral("no document begun"));
    else if (needsPage && !inPage)
        fail(QStringLiteral("no page begun"));
    return !hasFailed;
}

std::optional<PdfOptionList> PdfDocument::options(const QString& text,
                                                  const QStringList& allowedKeys)
{
    QString error;
    std::optional<PdfOptionList> parsed = parsePdfOptions(text, allowedKeys, error);
    // A parse error, including a key not in allowedKeys, fails the document, even for calls whose
    // own errors are only returned.
    if (!parsed) fail(error);
    return parsed;
}

void PdfDocument::setParameter(const QString& key, const QString& value)
{
    // Every failure that can be returned is returned; no other policy is offered.
    if (key != QLatin1String("errorpolicy") || value != QLatin1String("return"))
        fail(QStringLiteral("unsupported parameter %1=%2").arg(key, value));
}

int PdfDocument::beginDocument(const QString& fileName, const QString& optionText)
{
    // An option error here fails the document, unlike the file-name and open errors below, which
    // only set lastError so the caller may try again.
    if (hasFailed || !options(optionText, {})) return -1;
    if (context) {
        fail(QStringLiteral("a document is already begun"));
        return -1;
    }
    if (fileName.isEmpty()) {
        lastError = QStringLiteral("no file name");
        return -1;
    }
    auto target = std::make_unique<WholeFile>(fileName);
    if (!target->open(QIODevice::WriteOnly)) {
        lastError = target->failure();
        return -1;
    }
    // The file is stored before cairo gets its pointer, so the stream callback's closure lives as
    // long as the document.
    file = std::move(target);
    // The first page sets the real size.
    surface = cairo_pdf_surface_create_for_stream(writeToFile, file.get(), 595, 842);
    context = cairo_create(surface);
    // Checking the context also catches a failed surface, since cairo_create on an error surface
    // yields a context carrying that error.
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        fail(QString::fromUtf8(cairo_status_to_string(cairo_status(context))));
        return -1;
    }
    return 1;
}

void PdfDocument::setInfo(const QString& key, const QString& value)
{
    // The only document information keys accepted; any other key fails the document.
    static const std::pair<const char*, cairo_pdf_metadata_t> entries[] = {
        {"Title", CAIRO_PDF_METADATA_TITLE},     {"Author", CAIRO_PDF_METADATA_AUTHOR},
        {"Subject", CAIRO_PDF_METADATA_SUBJECT}, {"Keywords", CAIRO_PDF_METADATA_KEYWORDS},
        {"Creator", CAIRO_PDF_METADATA_CREATOR},
    };
    if (!usable(false)) return;
    for (const auto& [name, entry] : entries) {
        if (key == QLatin1String(name)) {
            cairo_pdf_surface_set_metadata(surface, entry, value.toUtf8().constData());
            return;
        }
    }
    fail(QStringLiteral("unknown document information \"%1\"").arg(key));
}

void PdfDocument::setOption(const QString& optionText)
{
    // Each searchpath value is appended, so repeated calls build up the list that loadImage
    // consults.
    const std::optional<PdfOptionList> parsed = options(optionText, {"searchpath"});
    if (!parsed) return;
    for (const PdfOption& option : *parsed)
        searchPath << option.value;
}

int PdfDocument::loadFont(const QString& name, const QString& encoding, const QString& optionText)
{
    // The returned handle is the font's index: the first font loaded is 0, the second 1.
    if (hasFailed || !options(optionText, {})) return -1;
    QString error;
    cairo_font_face_t* face = loadPdfFontFace(name, encoding, error);
    if (!face) {
        lastError = error;
        return -1;
    }
    fonts.push_back(face);
    return static_cast<int>(fonts.size()) - 1;
}

void PdfDocument::beginPageExt(double width, double height, const QString& optionText)
{
    if (!usable(false) || !options(optionText, {})) return;
    // Pages cannot nest and must have positive size.
    if (inPage || width <= 0 || height <= 0) {
        fail(QStringLiteral("cannot begin a page of %1 x %2").arg(width).arg(height));
        return;
    }
    // The size is set before anything is drawn on the page; the line width is reset to 1 for every
    // page.
    cairo_pdf_surface_set_size(surface, width, height);
    cairo_set_line_width(context, 1);
    // pageHeight drives pageY, which flips report coordinates (origin lower left) into cairo's
    // (origin upper left). Example: on an 842-point page, y = 100 becomes 742.
    pageHeight = height;
    inPage = true;
}

void PdfDocument::setColor(const QString& type, const QString& space, double c1, double c2,
                           double c3, double c4)
{
    Q_UNUSED(c4) // the fourth component belongs to colour spaces the report does not use
    if (!usable(true)) return;
    QString error;
    // Non-RGB spaces are described by their first component only, such as "gray 0.5", and parsed
    // like an option value.
    const QString description = space == QLatin1String("rgb")
                                    ? QStringLiteral("rgb %1 %2 %3").arg(c1).arg(c2).arg(c3)
                                    : QStringLiteral("%1 %2").arg(space).arg(c1);
    const std::optional<PdfColour> colour = parsePdfColour(description, error);
    const bool toFill = type == QLatin1String("fill") || type == QLatin1String("fillstroke");
    const bool toStroke = type == QLatin1String("stroke") || type == QLatin1String("fillstroke");
    if (!colour || !(toFill || toStroke)) {
        fail(colour ? QStringLiteral("unknown colour target \"%1\"").arg(type) : error);
        return;
    }
    // Colours are only stored here; stroke, fill and text drawing apply them when they run.
    if (toFill) fillColour = *colour;
    if (toStroke) strokeColour = *colour;
}

void PdfDocument::moveTo(double x, double y)
{
    if (usable(true)) cairo_move_to(context, x, pageY(y));
}

void PdfDocument::lineTo(double x, double y)
{
    if (usable(true)) cairo_line_to(context, x, pageY(y));
}

void PdfDocument::stroke()
{
    if (!usable(true)) return;
    // The source is set at stroke time so a later setColor applies to the current path;
    // cairo_stroke also clears the path.
    setSource(context, strokeColour);
    cairo_stroke(context);
}

void PdfDocument::rect(double x, double y, double width, double height)
{
    // y is the rectangle's lower edge, so its upper edge y + height is flipped. Example: page
    // height 842, y 100, height 20 gives a cairo top of 722, reaching down to 742.
    if (usable(true)) cairo_rectangle(context, x, pageY(y + height), width, height);
}

void PdfDocument::fill()
{
    if (!usable(true)) return;
    setSource(context, fillColour);
    cairo_fill(context);
}

void PdfDocument::setFont(int font, double size)
{
    if (!usable(true)) return;
    // Validated here so showXY and drawText can index fonts without checking again.
    if (!validHandle(fonts, font) || size <= 0) {
        fail(QStringLiteral("invalid font %1 at size %2").arg(font).arg(size));
        return;
    }
    currentFont = font;
    currentFontSize = size;
}

void PdfDocument::drawText(const QString& text, double x, double y, const TextStyle& style)
{
    const QByteArray utf8 = text.toUtf8();
    // Expects style.font to be a valid handle; every caller has checked it through setFont or
    // readTextStyle.
    cairo_set_font_face(context, fonts[static_cast<size_t>(style.font)]);
    cairo_set_font_size(context, style.size);
    // Shown text stays text in the PDF (searchable, extractable); the outline of rendering
    // mode 2 is its glyph path stroked on top.
    if (style.rendering != 1) {
        setSource(context, style.fillColour);
        cairo_move_to(context, x, pageY(y));
        cairo_show_text(context, utf8.constData());
    }
    if (style.rendering != 0) {
        // save and restore keep the stroke source and glyph line width from leaking into later
        // drawing.
        cairo_save(context);
        // cairo_show_text leaves its pen position and path behind, so the path is cleared before
        // building the glyph outline from the same point.
        cairo_new_path(context);
        cairo_move_to(context, x, pageY(y));
        cairo_text_path(context, utf8.constData());
        setSource(context, style.strokeColour);
        cairo_set_line_width(context, style.strokeWidth);
        cairo_stroke(context);
        cairo_restore(context);
    }
}

void PdfDocument::showXY(const QString& text, double x, double y)
{
    if (!usable(true)) return;
    if (currentFont < 0) {
        fail(QStringLiteral("no font set"));
        return;
    }
    // Text placed by showXY always uses the current font and fill colour with rendering 0.
    drawText(text, x, y, {currentFont, currentFontSize, fillColour, strokeColour, 1, 0});
}

int PdfDocument::loadImage(const QString& type, const QString& fileName, const QString& optionText)
{
    // Images may be loaded before any page is begun; unlike option errors, an unreadable or
    // oversized image only returns -1.
    if (!usable(false) || !options(optionText, {})) return -1;
    // "auto" and "png" are treated alike: QImage detects the format from the file itself.
    if (type != QLatin1String("auto") && type != QLatin1String("png")) {
        fail(QStringLiteral("unknown image type \"%1\"").arg(type));
        return -1;
    }
    QString path = fileName;
    // The loop does not stop at the first hit, so the last folder holding the file wins. Example:
    // with search path {a, b} and x.png in both, b/x.png is read.
    if (QFileInfo(fileName).isRelative())
        for (const QString& folder : searchPath)
            if (QFileInfo::exists(QDir(folder).filePath(fileName)))
                path = QDir(folder).filePath(fileName);
    const QImage picture(path);
    if (picture.isNull()) {
        lastError = QStringLiteral("cannot read image %1").arg(fileName);
        return -1;
    }
    cairo_surface_t* image = cairoImage(picture);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        lastError = QStringLiteral("image %1 too large").arg(fileName);
        return -1;
    }
    images.push_back(image);
    return static_cast<int>(images.size()) - 1;
}

double PdfDocument::getValue(const QString& key, double modifier)
{
    // The modifier carries the image handle and is truncated to an integer, so 1.9 names image 1.
    // The result is in pixels.
    const int image = static_cast<int>(modifier);
    const bool width = key == QLatin1String("imagewidth");
    if (!usable(false)) return -1;
    if (!(width || key == QLatin1String("imageheight")) || !validHandle(images, image)) {
        fail(QStringLiteral("no value \"%1\" for %2").arg(key).arg(modifier));
        return -1;
    }
    cairo_surface_t* surfaceOfImage = images[static_cast<size_t>(image)];
    return width ? cairo_image_surface_get_width(surfaceOfImage)
                 : cairo_image_surface_get_height(surfaceOfImage);
}

void PdfDocument::fitImage(int image, double x, double y, const QString& optionText)
{
    const std::optional<PdfOptionList> parsed = options(optionText, {"scale"});
    // Options are parsed before the page check, so a bad option list is the reported error even
    // outside a page.
    if (!parsed || !usable(true)) return;
    QString error;
    const std::optional<double> scale =
        parsePdfNumber(pdfOptionValue(*parsed, "scale").value_or("1"), error);
    if (!validHandle(images, image) || !scale || *scale <= 0) {
        fail(scale ? QStringLiteral("cannot place image %1").arg(image) : error);
        return;
    }
    cairo_surface_t* picture = images[static_cast<size_t>(image)];
    const double height = cairo_image_surface_get_height(picture) * *scale;
    cairo_save(context);
    // y is the image's lower edge, so the origin moves up by the scaled height. Example: page
    // height 842, y 100, image 200 pixels high at scale 0.5 gives a top of 842 - 100 - 100 = 642.
    cairo_translate(context, x, pageY(y) - height);
    cairo_scale(context, *scale, *scale);
    cairo_set_source_surface(context, picture, 0, 0);
    cairo_paint(context);
    cairo_restore(context);
}

bool PdfDocument::readTextStyle(const PdfOptionList& optionList, TextStyle& style)
{
    QString error;
    // Each option overrides one field of the style the caller seeded from the current state;
    // unknown keys are left to the caller's allowed-key list.
    for (const PdfOption& option : optionList) {
        bool ok = true;
        if (option.key == QLatin1String("font")) {
            ok = parseInt(option.value, style.font) && validHandle(fonts, style.font);
        } else if (option.key == QLatin1String("textrendering")) {
            ok = parseInt(option.value, style.rendering) && style.rendering >= 0 &&
                 style.rendering <= 2;
        } else if (option.key == QLatin1String("fillcolor") ||
                   option.key == QLatin1String("strokecolor")) {
            const std::optional<PdfColour> colour = parsePdfColour(option.value, error);
            ok = colour.has_value();
            (option.key == QLatin1String("fillcolor") ? style.fillColour : style.strokeColour) =
                colour.value_or(PdfColour());
        } else if (option.key == QLatin1String("fontsize") ||
                   option.key == QLatin1String("strokewidth")) {
            const std::optional<double> value = parsePdfNumber(option.value, error);
            ok = value && *value > 0;
            (option.key == QLatin1String("fontsize") ? style.size : style.strokeWidth) =
                value.value_or(0);
        }
        if (!ok) {
            fail(QStringLiteral("bad option %1={%2}").arg(option.key, option.value));
            return false;
        }
    }
    // Either the seeded state or the options must supply a font and a positive size.
    if (style.font < 0 || style.size <= 0) {
        fail(QStringLiteral("no font set for text"));
        return false;
    }
    return true;
}

void PdfDocument::fitTextLine(const QString& text, double x, double y, const QString& optionText)
{
    const std::optional<PdfOptionList> parsed =
        options(optionText,
                {"font", "fontsize", "fillcolor", "strokecolor", "strokewidth", "textrendering"});
    // The style starts from the current font and colours, so the options only change what they
    // name.
    TextStyle style{currentFont, currentFontSize, fillColour, strokeColour, 1, 0};
    if (parsed && usable(true) && readTextStyle(*parsed, style)) drawText(text, x, y, style);
}

int PdfDocument::addTableCell(int table, int column, int row, const QString& text,
                              const QString& optionText)
{
    const std::optional<PdfOptionList> parsed =
        options(optionText, {"fittextline", "colspan", "colwidth"});
    if (!parsed || !usable(false)) return -1;
    // Table -1 asks for a new table; any other value must be an existing handle. Column and row
    // count from 1.
    if ((table != -1 && !validHandle(tables, table)) || column < 1 || row < 1) {
        fail(QStringLiteral("bad table cell %1 at column %2, row %3")
                 .arg(table)
                 .arg(column)
                 .arg(row));
        return -1;
    }
    PdfTableCell cell;
    cell.column = column;
    cell.row = row;
    cell.text = text;
    // fittextline holds a nested option list; a bad one fails the document here and returns -1
    // below.
    const std::optional<PdfOptionList> line =
        options(pdfOptionValue(*parsed, "fittextline").value_or(QString()),
                {"position", "font", "fontsize"});
    const QString position = line ? pdfOptionValue(*line, "position").value_or("left") : "left";
    TextStyle style{currentFont, currentFontSize, fillColour, strokeColour, 1, 0};
    PdfOptionList textOptions;
    // position is handled by this method itself; only the font keys reach readTextStyle.
    for (const PdfOption& option : line.value_or(PdfOptionList()))
        if (option.key != QLatin1String("position")) textOptions.push_back(option);
    if (!line || !readTextStyle(textOptions, style)) return -1;
    cell.font = style.font;
    cell.fontSize = style.size;
    cell.centred = position == QLatin1String("center");
    QString error;
    const std::optional<double> span =
        parsePdfNumber(pdfOptionValue(*parsed, "colspan").value_or("1"), error);
    const std::optional<double> width = parsePdfNumber(
        pdfOptionValue(*parsed, "colwidth").value_or("0"), error, &cell.widthIsPercent);
    // position accepts only "left" and "center"; colspan must be at least 1 and colwidth must not
    // be negative.
    if ((!cell.centred && position != QLatin1String("left")) || !span || *span < 1 || !width ||
        *width < 0) {
        fail(QStringLiteral("bad table cell options \"%1\"").arg(optionText));
        return -1;
    }
    // A fractional span is truncated: 2.7 spans two columns.
    cell.columnSpan = static_cast<int>(*span);
    cell.columnWidth = *width;
    // The new table is created only after all checks pass, so a rejected first cell leaves no
    // empty table behind.
    if (table == -1) {
        tables.emplace_back();
        table = static_cast<int>(tables.size()) - 1;
    }
    tables[static_cast<size_t>(table)].cells.push_back(cell);
    return table;
}

QString PdfDocument::fitTable(int table, double llx, double lly, double urx, double ury,
                              const QString& optionText)
{
    // Results mimic that library's string codes: "_error" on failure and "_stop" once the whole
    // table has been placed.
    const QString error = QStringLiteral("_error");
    const std::optional<PdfOptionList> parsed = options(optionText, {"header", "fill", "stroke"});
    if (!parsed || !usable(true)) return error;
    if (!validHandle(tables, table)) {
        fail(QStringLiteral("no table %1").arg(table));
        return error;
    }
    const PdfTable& cells = tables[static_cast<size_t>(table)];
    QString reason;
    const std::optional<PdfTableLayout> layout =
        layoutPdfTable(cells, {llx, lly, urx - llx, ury - lly}, reason);
    std::optional<QStringList> fills =
        splitPdfList(pdfOptionValue(*parsed, "fill").value_or(""), reason);
    std::optional<QStringList> strokes =
        splitPdfList(pdfOptionValue(*parsed, "stroke").value_or(""), reason);
    int headerRows = 0;
    if (!layout || !fills || !strokes ||
        !parseInt(pdfOptionValue(*parsed, "header").value_or("0"), headerRows) || headerRows < 0) {
        // reason holds the message of the first helper that failed; otherwise the whole option
        // text is reported.
        fail(reason.isEmpty() ? QStringLiteral("bad table options \"%1\"").arg(optionText)
                              : reason);
        return error;
    }

    // Rows count from 1, so "rowodd" starts with the first row.
    std::vector<std::optional<PdfColour>> rowFills(layout->rows.size());
    for (const QString& item : *fills) {
        const std::optional<PdfOptionList> fill = options(item, {"area", "fillcolor"});
        if (!fill) return error;
        const QString area = pdfOptionValue(*fill, "area").value_or("");
        const std::optional<PdfColour> colour =
            parsePdfColour(pdfOptionValue(*fill, "fillcolor").value_or(""), reason);
        if (!colour || (area != QLatin1String("rowodd") && area != QLatin1String("roweven"))) {
            fail(QStringLiteral("bad table fill \"%1\"").arg(item));
            return error;
        }
        // rowodd fills indices 0, 2, 4 and roweven 1, 3, 5; a later fill item overwrites an
        // earlier one on the same rows.
        for (size_t row = area == QLatin1String("rowodd") ? 0 : 1; row < rowFills.size(); row += 2)
            rowFills[row] = colour;
    }
    double lineWidth = 0;
    for (const QString& item : *strokes) {
        const std::optional<PdfOptionList> stroke = options(item, {"line", "linewidth"});
        if (!stroke) return error;
        const std::optional<double> width =
            parsePdfNumber(pdfOptionValue(*stroke, "linewidth").value_or("1"), reason);
        // "other" stands for every line not named otherwise; the report names none.
        if (pdfOptionValue(*stroke, "line") != QStringLiteral("other") || !width || *width <= 0) {
            fail(QStringLiteral("bad table stroke \"%1\"").arg(item));
            return error;
        }
        // With several stroke items the last width wins; with none, lineWidth stays 0 and no cell
        // lines are drawn.
        lineWidth = *width;
    }
    drawTable(cells, *layout, rowFills, lineWidth);
    return QStringLiteral("_stop");
}

void PdfDocument::drawTable(const PdfTable& table, const PdfTableLayout& layout,
                            const std::vector<std::optional<PdfColour>>& rowFills, double lineWidth)
{
    // Row fills are painted first so cell text and lines lie on top of them; save and restore
    // return the page's line width afterwards.
    cairo_save(context);
    for (size_t row = 0; row < layout.rows.size(); ++row) {
        if (!rowFills[row]) continue;
        const PdfBox& box = layout.rows[row];
        cairo_rectangle(context, box.x, pageY(box.y + box.height), box.width, box.height);
        setSource(context, *rowFills[row]);
        cairo_fill(context);
    }
    for (size_t k = 0; k < table.cells.size(); ++k) {
        const PdfTableCell& cell = table.cells[k];
        // layout.cells lines up index for index with table.cells.
        const PdfBox& box = layout.cells[k];
        cairo_set_font_face(context, fonts[static_cast<size_t>(cell.font)]);
        cairo_set_font_size(context, cell.fontSize);
        cairo_font_extents_t font;
        cairo_font_extents(context, &font);
        cairo_text_extents_t text;
        const QByteArray utf8 = cell.text.toUtf8();
        cairo_text_extents(context, utf8.constData(), &text);
        // Centred text is placed by its advance width; left text is indented by half the font
        // size. Example: box x 50, width 100, advance 40 gives x = 80 when centred.
        const double x =
            cell.centred ? box.x + (box.width - text.x_advance) / 2 : box.x + cell.fontSize / 2;
        // Centres the span from descent to ascent vertically in the box, in y-up page units.
        // Example: box y 100, height 20, ascent 9, descent 3 gives a baseline at 100 + 4 + 3 =
        // 107.
        const double baseline =
            box.y + (box.height - font.ascent - font.descent) / 2 + font.descent;
        // Cell text uses the style's default colours and rendering 0, not the document's current
        // colours.
        TextStyle style;
        style.font = cell.font;
        style.size = cell.fontSize;
        drawText(cell.text, x, baseline, style);
        if (lineWidth > 0) {
            cairo_rectangle(context, box.x, pageY(box.y + box.height), box.width, box.height);
            // Cell borders are always drawn in black at the table's line width.
            cairo_set_source_rgb(context, 0, 0, 0);
            cairo_set_line_width(context, lineWidth);
            cairo_stroke(context);
        }
    }
    cairo_restore(context);
}

void PdfDocument::endPageExt(const QString& optionText)
{
    if (!usable(true) || !options(optionText, {})) return;
    // cairo_show_page emits the page; the next beginPageExt may give the next page another size.
    cairo_show_page(context);
    inPage = false;
}

bool PdfDocument::endDocument(const QString& optionText)
{
    if (!usable(false) || !options(optionText, {})) return false;
    if (inPage) {
        fail(QStringLiteral("the last page is not ended"));
        return false;
    }
    // Finishing pushes all remaining PDF output through writeToFile; only then is the file itself
    // completed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        // A failed write says which file and why; cairo only knows that its stream failed.
        fail(status == CAIRO_STATUS_WRITE_ERROR
                 ? file->failure()
                 : QString::fromUtf8(cairo_status_to_string(status)));
        return false;
    }
    if (!file->finish()) {
        fail(file->failure());
        return false;
    }
    // Destroyed and cleared only on success, so the destructor skips them and any later call fails
    // with "no document begun".
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    context = nullptr;
    surface = nullptr;
    return true;
}

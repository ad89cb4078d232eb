/*
 * Parses the small option language of the report writer: space-separated key=value pairs whose
 * values may be braced and nested, braced lists, numbers with an optional percent sign, and rgb or
 * gray colours. Each parser returns nullopt with a message in error on the first fault, so a
 * caller can stop at the first bad option. parsePdfOptions and splitPdfList share closingBrace to
 * find the extent of a braced value and skipSpace to step between items. parsePdfColour reads each
 * component through parsePdfNumber, and pdfOptionValue reads a parsed list back.
 */
#include "export/pdfoptions.h"

namespace
{

// Index just past the brace that closes the one at open, or -1.
qsizetype closingBrace(const QString& text, qsizetype open)
{
    // Depth counts braces from open itself, so open must index a '{'. In "{a{b}}c" starting at 0
    // it returns 6, just past the outer '}'. An unclosed brace runs to the end of the text and
    // yields -1.
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
            return i + 1;
    }
    return -1;
}

qsizetype skipSpace(const QString& text, qsizetype i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

} // namespace

std::optional<PdfOptionList> parsePdfOptions(const QString& text, const QStringList& allowedKeys,
                                             QString& error)
{
    PdfOptionList options;
    qsizetype i = skipSpace(text, 0);
    while (i < text.size()) {
        const qsizetype equals = text.indexOf('=', i);
        const qsizetype space = text.indexOf(' ', i);
        // A space before the next '=' means the word has no value, as in "a b=1"; a text with no
        // '=' left at all fails the same way.
        if (equals < 0 || (space >= 0 && space < equals)) {
            error = QStringLiteral("option without value in \"%1\"").arg(text);
            return std::nullopt;
        }
        // The key is everything from i up to '=', so it may hold any characters; only the
        // allowedKeys check rejects an odd one.
        PdfOption option{text.mid(i, equals - i), QString()};
        if (!allowedKeys.contains(option.key)) {
            error = QStringLiteral("unknown option \"%1\"").arg(option.key);
            return std::nullopt;
        }
        i = equals + 1;
        if (i < text.size() && text[i] == '{') {
            const qsizetype end = closingBrace(text, i);
            if (end < 0) {
                error = QStringLiteral("unbalanced braces in \"%1\"").arg(text);
                return std::nullopt;
            }
            // end is one past the closing brace, so the value drops both braces: for "b={x {y}}"
            // with i at 2, end is 9 and the value is "x {y}".
            option.value = text.mid(i + 1, end - i - 2);
            i = end;
        } else {
            // An unbraced value runs up to the next whitespace or the end of the text.
            qsizetype end = i;
            while (end < text.size() && !text[end].isSpace())
                ++end;
            option.value = text.mid(i, end - i);
            i = end;
        }
        options.push_back(option);
        i = skipSpace(text, i);
    }
    return options;
}

std::optional<QStringList> splitPdfList(const QString& text, QString& error)
{
    QStringList items;
    qsizetype i = skipSpace(text, 0);
    while (i < text.size()) {
        // Every item has to start with '{'; a bare word gets end -1 and fails the same way an
        // unclosed brace does.
        const qsizetype end = text[i] == '{' ? closingBrace(text, i) : -1;
        if (end < 0) {
            error = QStringLiteral("expected a braced list in \"%1\"").arg(text);
            return std::nullopt;
        }
        items << text.mid(i + 1, end - i - 2);
        i = skipSpace(text, end);
    }
    return items;
}

std::optional<double> parsePdfNumber(const QString& text, QString& error, bool* percent)
{
    const bool isPercent = text.endsWith('%');
    // Passing no percent pointer is how a caller forbids percentages.
    if (isPercent && !percent) {
        error = QStringLiteral("no percentage allowed in \"%1\"").arg(text);
        return std::nullopt;
    }
    bool ok = false;
    const double value = (isPercent ? text.chopped(1) : text).toDouble(&ok);
    if (!ok) {
        error = QStringLiteral("\"%1\" is no number").arg(text);
        return std::nullopt;
    }
    if (percent) *percent = isPercent;
    return value;
}

std::optional<PdfColour> parsePdfColour(const QString& text, QString& error)
{
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    const QString space = words.value(0);
    const qsizetype components = space == "rgb" ? 3 : space == "gray" ? 1 : 0;
    if (components == 0 || words.size() != components + 1) {
        error = QStringLiteral("unsupported colour \"%1\"").arg(text);
        return std::nullopt;
    }
    double values[3] = {};
    for (qsizetype k = 0; k < components; ++k) {
        // No percent pointer is given, so "50%" fails here, and its message is then replaced by
        // the range message.
        const std::optional<double> value = parsePdfNumber(words[k + 1], error);
        if (!value || *value < 0 || *value > 1) {
            error = QStringLiteral("colour component out of 0 to 1 in \"%1\"").arg(text);
            return std::nullopt;
        }
        values[k] = *value;
    }
    // A gray level becomes equal red, green and blue.
    if (components == 1) return PdfColour{values[0], values[0], values[0]};
    return PdfColour{values[0], values[1], values[2]};
}

std::optional<QString> pdfOptionValue(const PdfOptionList& options, const QString& key)
{
    // Searched from the back so that the last of several options with the same key wins.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->key == key) return option->value;
    return std::nullopt;
}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One "key=value" of an option list; a braced value is held without its outer braces.
struct PdfOption {
    QString key;
    QString value;
};

using PdfOptionList = std::vector<PdfOption>;

struct PdfColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Parses "key=value key={a braced {nested} value}". Fails on a missing "=", an unbalanced
// brace or a key outside allowedKeys (so that a misspelt option shows instead of being
// ignored); the reason goes to error.
std::optional<PdfOptionList> parsePdfOptions(const QString& text, const QStringList& allowedKeys,
                                             QString& error);

// Splits "{a} {b c}" into its braced items "a" and "b c".
std::optional<QStringList> splitPdfList(const QString& text, QString& error);

// "rgb r g b" or "gray g", each component 0 to 1.
std::optional<PdfColour> parsePdfColour(const QString& text, QString& error);

// A number, or a percentage ("50%") whose value is returned with percent set.
std::optional<double> parsePdfNumber(const QString& text, QString& error, bool* percent = nullptr);

// The value of the last option named key, as later options override earlier ones.
std::optional<QString> pdfOptionValue(const PdfOptionList& options, const QString& key);

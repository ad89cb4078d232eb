#include "model/floatparse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{

bool isPlainDecimalCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'-' ||
           c == u'+';
}

// Qt's narrowing: beyond the float range gives an infinity, a non-zero value that would round
// to zero gives 0.
float narrowLikeQt(double value)
{
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::infinity()
                         : std::numeric_limits<float>::infinity();
    const float narrowed = float(value);
    return value != 0 && narrowed == 0 ? 0.0f : narrowed;
}

} // namespace

float parseFloat(QStringView text)
{
    // Words (inf, nan), spaces and anything unusual take Qt's own path.
    char digits[64];
    qsizetype start = 0;
    if (text.startsWith(u'+') && text.size() > 1 && text[1] != u'-' && text[1] != u'+') start = 1;
    const qsizetype length = text.size() - start;
    if (length <= 0 || length > qsizetype(sizeof digits)) return text.toFloat();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[start + i];
        if (!isPlainDecimalCharacter(c)) return text.toFloat();
        digits[i] = char(c.unicode());
    }
    double value = 0;
    const std::from_chars_result parsed = std::from_chars(digits, digits + length, value);
    if (parsed.ec != std::errc() || parsed.ptr != digits + length) return text.toFloat();
    return narrowLikeQt(value);
}

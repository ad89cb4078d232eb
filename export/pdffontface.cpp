/*
 * Turns the two font names the report asks for into cairo FreeType font faces found through
 * fontconfig. Each name must appear in fontRequests with its exact encoding; its family, weight
 * and roman slant become a fontconfig pattern whose best match is then checked with fitsRequest,
 * because fontconfig returns the closest font even when nothing suitable is installed. The
 * returned face belongs to the caller.
 */
#include "export/pdffontface.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace
{

// name and encoding are what callers pass to loadPdfFontFace; missing is the error reported when
// no installed font passes fitsRequest.
struct FontRequest {
    const char* name;
    const char* encoding;
    const char* family;
    int weight;
    bool familyMustMatch; // false: any face of the generic family will do
    const char* missing;
};

// The CJK face must be that very family: a fallback would print the report in another font or
// without Chinese glyphs. For Times-Bold any bold serif Latin face is a faithful stand-in.
constexpr FontRequest fontRequests[] = {
    {"STSong-Light", "UniGB-UCS2-H", "Noto Serif CJK SC", FC_WEIGHT_REGULAR, true,
     "font \"Noto Serif CJK SC\" not found (install fonts-noto-cjk)"},
    {"Times-Bold", "winansi", "serif", FC_WEIGHT_BOLD, false,
     "no bold serif font found (install fonts-dejavu-core)"},
};

using PatternPointer = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

bool hasFamily(FcPattern* pattern, const char* family)
{
    FcChar8* value = nullptr;
    // A face may list several family names; each one is compared, ignoring case.
    for (int k = 0; FcPatternGetString(pattern, FC_FAMILY, k, &value) == FcResultMatch; ++k)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

bool fitsRequest(FcPattern* match, const FontRequest& request)
{
    int weight = 0;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    // The matched weight must be at least the requested one, so a regular face never stands in for
    // bold.
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
        weight < request.weight)
        return false;
    // For a generic family such as "serif" the match carries a concrete family name, so only the
    // file and weight are checked.
    return !request.familyMustMatch || hasFamily(match, request.family);
}

} // namespace

cairo_font_face_t* loadPdfFontFace(const QString& name, const QString& encoding, QString& error)
{
    const FontRequest* request = nullptr;
    for (const FontRequest& candidate : fontRequests)
        if (name == QLatin1String(candidate.name)) request = &candidate;
    if (!request) {
        error = QStringLiteral("unknown font \"%1\"").arg(name);
        return nullptr;
    }
    if (encoding != QLatin1String(request->encoding)) {
        error = QStringLiteral("font \"%1\" has no encoding \"%2\"").arg(name, encoding);
        return nullptr;
    }

    PatternPointer pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request->family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request->weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig expects both substitution steps on a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPointer match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    if (!match || !fitsRequest(match.get(), *request)) {
        error = QString::fromUtf8(request->missing);
        return nullptr;
    }
    // cairo takes its own reference to the pattern, so destroying match at scope end leaves the
    // face valid.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match.get());
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        error = QStringLiteral("font \"%1\" cannot be loaded").arg(name);
        return nullptr;
    }
    return face;
}

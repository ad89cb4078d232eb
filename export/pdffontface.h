#pragma once

#include <QString>

#include <cairo.h>

// Loads the face that stands for one of the report's font names, from its file as fontconfig
// finds it: "STSong-Light" (encoding "UniGB-UCS2-H") is Noto Serif CJK SC, "Times-Bold"
// (encoding "winansi") a bold serif Latin face. Another family is never put in their place:
// when the face is missing the result is null and error says what to install.
// The caller owns the returned face (cairo_font_face_destroy).
cairo_font_face_t* loadPdfFontFace(const QString& name, const QString& encoding, QString& error);

#pragma once

#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

// A name typed without an extension gets the one its save dialog asked for: "plan" becomes
// "plan.obj", while "plan.v2" and "plan.OBJ" stay as typed.
inline QString withDefaultSuffix(const QString& fileName, const QString& suffix)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QLatin1Char('.') + suffix : fileName;
}

// The busy cursor over the whole application while an export writes; a big model takes seconds
// and the window does not answer meanwhile.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

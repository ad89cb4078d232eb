#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

// A file written whole or not at all: the bytes go to a temporary file in the target's folder,
// every write is checked, and only when all of them succeeded is the temporary file renamed
// over the target; otherwise it is removed and the target stays as it was. QSaveFile alone
// does not do: with a full disk it commits a file cut short (Qt 6.4).
class WholeFile : public QSaveFile
{
public:
    explicit WholeFile(const QString& path) : QSaveFile(path) {}

    // Unbuffered, so that every write reaches the check.
    bool open(OpenMode mode) override;
    // Renames over the target when every write succeeded; otherwise removes the temporary file.
    bool finish();
    // Why open, a write or finish failed, naming the file.
    QString failure() const;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString writeError;
};

// Writes the file whole through `write`, which returns false when it failed. On failure the
// target is untouched, and error names it and says why.
bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString& error);
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& error);

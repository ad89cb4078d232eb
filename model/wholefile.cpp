/*
 * WholeFile records the first write failure in writeError. From then on writeData refuses every
 * write, and finish cancels the QSaveFile so that commit leaves the target alone. writeWholeFile
 * calls open, the caller's write callback and finish in that order, and reports failure() when any
 * of these steps fails.
 */
#include "model/wholefile.h"

#include <cerrno>
#include <cstring>

bool WholeFile::open(OpenMode mode)
{
    if (QSaveFile::open(mode | QIODevice::Unbuffered)) return true;
    writeError = errorString();
    return false;
}

qint64 WholeFile::writeData(const char* data, qint64 size)
{
    if (!writeError.isEmpty()) return -1;
    // Cleared so that a stale errno from an earlier call is not reported; when errno stays 0, the
    // device's error string is used.
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, size);
    if (written != size)
        writeError = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : errorString();
    return written;
}

bool WholeFile::finish()
{
    if (!isOpen()) return false;
    if (!writeError.isEmpty()) cancelWriting();
    if (commit()) return true;
    if (writeError.isEmpty()) writeError = errorString();
    return false;
}

QString WholeFile::failure() const
{
    return QStringLiteral("cannot write %1: %2").arg(fileName(), writeError);
}

bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString& error)
{
    WholeFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        if (!write(file)) file.cancelWriting();
        if (file.finish()) return true;
    }
    error = file.failure();
    return false;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    return writeWholeFile(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

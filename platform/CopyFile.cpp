// The file copier.
#include "platform/CopyFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <vector>

#include <sys/stat.h>

namespace {

// The event loop runs at most this often during a copy.
constexpr qint64 OdstepZdarzenMs = 10;

qint64 TerazMs()
{
    static QElapsedTimer zegar = [] {
        QElapsedTimer z;
        z.start();
        return z;
    }();
    return zegar.elapsed();
}

// Whether path names the file described by zrodlo (the same device and inode).
bool TenSamPlik(const struct stat& zrodlo, const QString& sciezka)
{
    struct stat st {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 && st.st_dev == zrodlo.st_dev &&
           st.st_ino == zrodlo.st_ino;
}

}  // namespace

void TCopyFile::LetEventsRun()
{
    const qint64 teraz = TerazMs();
    if (teraz - lastEvents_ < OdstepZdarzenMs || !QCoreApplication::instance())
        return;
    lastEvents_ = teraz;
    QCoreApplication::processEvents();
}

void TCopyFile::Copy(const QString& source, const QString& destination)
{
    QFile zrodlo(source);
    struct stat st {};
    if (source.isEmpty() || !zrodlo.open(QIODevice::ReadOnly) || ::fstat(zrodlo.handle(), &st) != 0 ||
        S_ISDIR(st.st_mode))
        throw EFOpenError("Cannot open file " + source.toStdString());
    if (TenSamPlik(st, destination)) {
        if (OnProgress)
            OnProgress(qint64(st.st_size));
        return;
    }
    QFile cel(destination);
    if (destination.isEmpty() || !cel.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError("Cannot create file " + destination.toStdString());

    std::vector<char> blok(static_cast<size_t>(qMax<qint64>(BlockSize, 1)));
    qint64 skopiowano = 0;
    for (;;) {
        LetEventsRun();
        const qint64 przeczytano = zrodlo.read(blok.data(), qint64(blok.size()));
        if (przeczytano < 0)
            throw Exception("Stream read error");
        if (przeczytano == 0)
            break;
        if (cel.write(blok.data(), przeczytano) != przeczytano)
            throw Exception("Stream write error");
        skopiowano += przeczytano;
        if (OnProgress)
            OnProgress(skopiowano);
    }
    if (!cel.flush())
        throw Exception("Stream write error");
    // The run permission of a program (and the rest of the mode) goes with the copy.
    ::fchmod(cel.handle(), st.st_mode & 07777);
    if (CopyDateTime) {
        const struct timespec czasy[2] = {{0, UTIME_NOW}, st.st_mtim};
        ::futimens(cel.handle(), czasy);
    }
    cel.close();
    if (cel.error() != QFileDevice::NoError)
        throw Exception("Stream write error");
}

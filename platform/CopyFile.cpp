// The file copier.
#include "platform/CopyFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <vector>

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

bool TenSamPlik(const QFileInfo& a, const QFileInfo& b)
{
    if (!b.exists())
        return false;
    const QString ca = a.canonicalFilePath();
    return !ca.isEmpty() && ca == b.canonicalFilePath();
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
    const QFileInfo zrodloInfo(source);
    QFile zrodlo(source);
    if (source.isEmpty() || zrodloInfo.isDir() || !zrodlo.open(QIODevice::ReadOnly))
        throw EFOpenError("Cannot open file " + source.toStdString());
    if (TenSamPlik(zrodloInfo, QFileInfo(destination))) {
        if (OnProgress)
            OnProgress(zrodlo.size());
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
    cel.setPermissions(zrodlo.permissions());
    if (CopyDateTime)
        cel.setFileTime(zrodloInfo.lastModified(), QFileDevice::FileModificationTime);
    cel.close();
    if (cel.error() != QFileDevice::NoError)
        throw Exception("Stream write error");
}

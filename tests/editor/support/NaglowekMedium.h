// Files that start as media of their kinds do, for the tests of what a distribution carries.
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

// The first bytes of a file of the kind its name's extension names (letter case aside), then 64
// bytes more; for an extension of no medium, those 64 bytes alone.
inline QByteArray Naglowek(const QString& nazwa)
{
    const QString roz = QFileInfo(nazwa).suffix().toLower();
    QByteArray b;
    if (roz == QLatin1String("jpg") || roz == QLatin1String("jpeg"))
        b = QByteArray("\xff\xd8\xff\xe0", 4);
    else if (roz == QLatin1String("bmp"))
        b = "BM6\x0c";
    else if (roz == QLatin1String("gif"))
        b = "GIF89a";
    else if (roz == QLatin1String("ico"))
        b = QByteArray("\0\0\1\0\1\0", 6);
    else if (roz == QLatin1String("wmf"))
        b = QByteArray("\1\0\x09\0\0\3", 6);
    else if (roz == QLatin1String("emf"))
        b = QByteArray("\1\0\0\0", 4) + QByteArray(36, '\0') + " EMF";
    else if (roz == QLatin1String("wav"))
        b = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16);
    else if (roz == QLatin1String("mid") || roz == QLatin1String("midi"))
        b = "MThd";
    else if (roz == QLatin1String("ski") || roz == QLatin1String("zip"))
        b = "PK\x03\x04";
    return b + QByteArray(64, 'x');
}

// A medium of its kind that holds its own name after the first bytes, so copies can be told apart.
inline QByteArray TrescMedium(const QString& nazwa)
{
    return Naglowek(nazwa) + nazwa.toUtf8();
}

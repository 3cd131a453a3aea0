// Project files for the benchmarks: a text enciphered as a save does it, and a file deciphered and
// parsed as an open does it.
#pragma once

#include <QFile>
#include <QString>
#include <string>

#include "BuildSettings.h"
#include "cipher/Streams.h"
#include "cipher/TLb3DES.h"
#include "platform/DokumentProjektu.h"

// The project text enciphered: the bytes of its project file.
inline std::string Zaszyfruj(const std::string& tekst)
{
    TLb3DES des;
    des.CipherMode = cmECB;
    des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    TMemoryStream in(tekst);
    TMemoryStream out;
    des.EncipherStream(in, out);
    return out.ToString();
}

// Reads the project file at path and deciphers it into out.
inline void Odszyfruj(const QString& path, TMemoryStream& out)
{
    TMemoryStream in;
    in.LoadFromFile(QFile::encodeName(path).toStdString());
    in.SetPosition(0);
    TLb3DES des;
    des.CipherMode = cmECB;
    des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    des.DecipherStream(in, out);
}

// Reads the project file at path, deciphers it and makes it the document: the work no open can
// avoid.
inline void OdszyfrujIParsuj(const QString& path, DokumentProjektu& doc)
{
    TMemoryStream out;
    Odszyfruj(path, out);
    doc.SetText(out.Text());
}

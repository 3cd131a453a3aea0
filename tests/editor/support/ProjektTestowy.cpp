// Test support: a project put in place from text, and the document read back.
#include "ProjektTestowy.h"

#include <QFile>

#include "BuildSettings.h"
#include "cipher/CipherStreams.h"
#include "cipher/TLb3DES.h"
#include "editor/TFMain.h"
#include "platform/Tekst.h"

void OtworzProjekt(const QString& ini, const QString& etap)
{
    // The UTF-8 text is converted to code page 1250 and replaces the whole document held in
    // IniProjektu; FMain must already exist, since it is dereferenced at once.
    IniProjektu.SetText(ToCp1250(ini));
    FMain->OdswierzClick();
    // The refresh comes first, so the combo already lists the new document's stages when etap is
    // looked up by name; SELevelChange then loads the chosen stage into the window.
    FMain->CLevel->setCurrentIndex(ZnajdzWCombo(FMain->CLevel, etap));
    FMain->SELevelChange();
}

QStringList SekcjeDokumentu()
{
    TStrings nazwy;
    IniProjektu.ReadSections(nazwy);
    QStringList wynik;
    for (const std::string& n : nazwy)
        wynik << FromCp1250(n);
    return wynik;
}

QStringList LinieSekcji(const QString& sekcja)
{
    TStrings klucze;
    const std::string nazwa = ToCp1250(sekcja);
    IniProjektu.ReadSection(nazwa, klucze);
    QStringList linie;
    for (const std::string& klucz : klucze)
        linie << FromCp1250(klucz) + QLatin1Char('=') + FromCp1250(IniProjektu.ReadString(nazwa, klucz, ""));
    return linie;
}

QString OdszyfrowanyProjekt(const QString& sciezka)
{
    TMemoryStream zaszyfrowany;
    zaszyfrowany.LoadFromFile(QFile::encodeName(sciezka).toStdString());
    // The read position is put back at the first byte before the whole stream is deciphered into
    // jawny.
    zaszyfrowany.SetPosition(0);
    TMemoryStream jawny;
    TLb3DES des;
    des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    des.DecipherStream(zaszyfrowany, jawny);
    return FromCp1250(jawny.ToString());
}

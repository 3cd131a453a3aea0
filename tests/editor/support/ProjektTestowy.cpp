// Test support: a project put in place from text, and the document read back.
#include "ProjektTestowy.h"

#include "editor/TFMain.h"
#include "platform/Tekst.h"

void OtworzProjekt(const QString& ini, const QString& etap)
{
    IniProjektu.SetText(ToCp1250(ini));
    FMain->OdswierzClick();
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

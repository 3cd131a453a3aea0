// Test support for the editor's windows.
#include "OknoEdytora.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include "editor/TFAboutBox.h"
#include "editor/TFCheat.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFPrzedmioty.h"
#include "editor/TFUstawienia.h"

#include "platform/IniFile.h"
#include "platform/Tekst.h"

ScriptedDialogs* ZainstalujDialogi()
{
    auto dialogi = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* wskaznik = dialogi.get();
    Dialogs::Install(std::move(dialogi));
    return wskaznik;
}

void UtworzOknoEdytora(bool bezUstawien)
{
    if (bezUstawien)
        QFile::remove(FabulIniPath());
    FMain = new TFMain;
    FInfoProjekt = new TFInfoProjekt(FMain);
    FUstawienia = new TFUstawienia(FMain);
    FAboutBox = new TFAboutBox(FMain);
    FCheat = new TFCheat(FMain);
    FDroga = new TFDroga(FMain);
    FPrzedmioty = new TFPrzedmioty(FMain);
}

void UsunOknoEdytora()
{
    if (FMain) {
        FMain->setAttribute(Qt::WA_DeleteOnClose, false);
        delete FMain;
    }
    FMain = nullptr;
    FInfoProjekt = nullptr;
    FUstawienia = nullptr;
    FAboutBox = nullptr;
    FCheat = nullptr;
    FDroga = nullptr;
    FPrzedmioty = nullptr;
    ZerujStanEdytora();
}

void PrzyModalnym(std::function<void(QDialog*)> kroki)
{
    QTimer::singleShot(0, qApp, [kroki] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            kroki(d);
            if (d->isVisible())
                d->reject();
        }
    });
}

bool WOknieModalnym(QDialog* okno, const std::function<void()>& otworz, const std::function<void()>& kroki)
{
    bool otwarte = false;
    PrzyModalnym([&](QDialog* d) {
        otwarte = d == okno;
        if (otwarte)
            kroki();
    });
    otworz();
    return otwarte;
}

void Wpisz(QLineEdit* pole, const QString& tekst)
{
    pole->clear();
    QTest::keyClicks(pole, tekst);
}

void PokazProjekt(const QString& ini, const QString& etap)
{
    IniProjektu.SetText(ToCp1250(ini));
    FMain->OdswierzClick();
    FMain->CLevel->setCurrentIndex(ZnajdzWCombo(FMain->CLevel, etap));
    FMain->SELevelChange();
}

QString TekstDokumentu()
{
    return FromCp1250(IniProjektu.GetText());
}

std::string Cp1250(const QString& text)
{
    return ToCp1250(text);
}

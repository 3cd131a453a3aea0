// Test support for the editor's windows.
#include "OknoEdytora.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include "editor/OknaEdytora.h"
#include "platform/IniFile.h"
#include "platform/Tekst.h"

ScriptedDialogs* ZainstalujDialogi()
{
    // The raw pointer is taken before the move because the service owns the object afterwards and
    // the unique_ptr is left empty.
    auto dialogi = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* wskaznik = dialogi.get();
    Dialogs::Install(std::move(dialogi));
    return wskaznik;
}

void UtworzOknoEdytora(bool bezUstawien)
{
    if (bezUstawien)
        QFile::remove(FabulIniPath());
    UtworzOknaEdytora();
}

void UsunOknoEdytora()
{
    UsunOknaEdytora();
    ZerujStanEdytora();
}

bool PokazOknoEdytora(ScriptedDialogs*& dialogi)
{
    dialogi = ZainstalujDialogi();
    UtworzOknoEdytora();
    FMain->show();
    return QTest::qWaitForWindowExposed(FMain);
}

void ZamknijOknoEdytora()
{
    UsunOknoEdytora();
    Dialogs::Install(nullptr);
}

void PrzyModalnym(std::function<void(QDialog*)> kroki)
{
    // The zero timer fires only once an event loop runs, which is the modal dialog's own loop
    // started by the caller, so the dialog is already the active modal widget.
    QTimer::singleShot(0, qApp, [kroki] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            kroki(d);
            // Rejecting a dialog that kroki left open ends its exec, so the call that opened it
            // returns.
            if (d->isVisible())
                d->reject();
        }
    });
}

bool WOknieModalnym(QDialog* okno, const std::function<void()>& otworz, const std::function<void()>& kroki)
{
    bool otwarte = false;
    // This must be scheduled before otworz, whose modal loop runs the timer and sets otwarte
    // before otworz returns.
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
    // The stage list is refreshed first so that the combo search finds etap, and SELevelChange is
    // called explicitly to load it.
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

// The stage list and the commands on the set of stages: refresh, go to, next and previous, new
// stage, rename, delete, and the menu states that follow the list.
#include "editor/Etapy.h"
#include "editor/ListaEtapow.h"
#include "editor/ModelEtapow.h"
#include "editor/ModelListyEtapow.h"
#include "editor/TFMain.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

void Ostrzezenie(const char* tekst)
{
    Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, QString::fromUtf8(tekst),
                                  {QStringLiteral("OK")});
}

// The model that the stage combo and the eight target combos of choices and arrows share: they
// always list the same stages, so one refresh fills them all, while each keeps its own selection.
// DrogaPrzedm keeps a model of its own, since it keeps its entries when the project has no stages.
TModelEtapow* WspolnyModel(TFMain& okno)
{
    if (!okno.ModelEtapow) {
        okno.ModelEtapow = new TModelEtapow(&okno);
        okno.ModelEtapow->setObjectName(QStringLiteral("ModelEtapow"));
        for (QComboBox* kombi : okno.KombiEtapow())
            if (kombi != okno.DrogaPrzedm)
                kombi->setModel(okno.ModelEtapow);
        okno.DrogaPrzedm->setModel(new TModelEtapow(okno.DrogaPrzedm));
    }
    return okno.ModelEtapow;
}

}  // namespace

namespace {

TModelEtapow* ModelDrogi(const TFMain& okno)
{
    return qobject_cast<TModelEtapow*>(okno.DrogaPrzedm->model());
}

QIcon IkonaWiersza(const TFMain& okno, const TListaEtapow::Wiersz& w)
{
    return w.ikona >= 0 ? okno.Syt_Kier_Stop[size_t(w.ikona)] : QIcon();
}

// The list, the shared model of the stage combos and DrogaPrzedm's model, changed row by row
// as the stage list's rows change.
class WidokiOkna : public TListaEtapow::Widoki {
public:
    WidokiOkna(TModelListyEtapow* lista, TModelEtapow* wspolny, TModelEtapow* droga)
        : lista_(lista), wspolny_(wspolny), droga_(droga)
    {
    }
    void Usun(int wiersz) override
    {
        lista_->Usun(wiersz);
        wspolny_->Usun(wiersz);
        droga_->Usun(wiersz);
    }
    void Wstaw(int wiersz, const TListaEtapow::Wiersz&) override
    {
        lista_->Wstaw(wiersz);
        wspolny_->Wstaw(wiersz);
        droga_->Wstaw(wiersz);
    }
    void ZmienTyp(int wiersz, const TListaEtapow::Wiersz&) override
    {
        lista_->ZmienTyp(wiersz);
        wspolny_->ZmienIkone(wiersz);
        droga_->ZmienIkone(wiersz);
    }

private:
    TModelListyEtapow* lista_;
    TModelEtapow* wspolny_;
    TModelEtapow* droga_;
};

// The texts of the ten stage combos, to select again after their entries change.
std::array<QString, 10> TekstyKombi(const TFMain& okno)
{
    std::array<QString, 10> teksty;
    const std::array<QComboBox*, 10> kombi = okno.KombiEtapow();
    for (size_t i = 0; i < kombi.size(); ++i)
        teksty[i] = kombi[i]->currentText();
    return teksty;
}

// The end of a refresh: the list has no selected row; E1..E4, Up, Down, Left, Right, CLevel and
// DrogaPrzedm each take back the stage they named; PLevelName shows the stage combo's text.
void PoOdswiezeniu(TFMain& okno, const std::array<QString, 10>& bylo)
{
    okno.Lista->Odznacz();
    const std::array<QComboBox*, 10> kombi = okno.KombiEtapow();
    for (size_t i = 0; i < kombi.size(); ++i)
        kombi[i]->setCurrentIndex(ZnajdzWCombo(kombi[i], bylo[i]));
    okno.PLevelName->setText(okno.CLevel->currentText());
}

// Whether the list and the models show just the rows of the stage list (the shared model
// perhaps with new entries after them).
bool WidokiZgodne(const TFMain& okno, const TModelEtapow* wspolny, const TModelEtapow* droga)
{
    const TListaEtapow* lista = okno.WierszeEtapow.get();
    const int ile = lista->Ile();
    const TModelListyEtapow* widok = okno.Lista->Model();
    return droga && widok->Nasladuje(lista) && wspolny->Nasladuje(lista) && droga->Nasladuje(lista) &&
           droga->Ogon() == 0 && widok->rowCount() == ile && wspolny->rowCount() - wspolny->Ogon() == ile &&
           droga->rowCount() == ile;
}

// Next (krok 1) and previous (krok -1): the row that far from the only selected one becomes the
// selected row, shown, and its stage is gone to; nothing happens at either end of the list.
void PrzejdzO(TFMain& okno, int krok)
{
    const int wiersz = okno.Lista->Zaznaczony();
    if (wiersz < 0)
        return;
    const int cel = wiersz + krok;
    if (cel < 0 || cel >= okno.Lista->Wierszy())
        return;
    okno.Lista->Zaznacz(cel);
    okno.Lista->scrollTo(okno.Lista->currentIndex());
    okno.Przejd1Click();
}

}  // namespace

void TFMain::OdswierzClick()
{
    TModelEtapow* wspolny = WspolnyModel(*this);
    TModelEtapow* droga = ModelDrogi(*this);
    const std::array<QString, 10> bylo = TekstyKombi(*this);

    const int ile = LiczEtapy(IniProjektu, ListaSekcji);
    if (ile == 0 && droga)
        droga->Odwiaz();  // it keeps the entries it had
    const bool zgodne = WidokiZgodne(*this, wspolny, droga);
    // Whether the rows, made anew, are those the list shows already (a titled save refreshes a
    // large project's list at every save): then the widgets stay as they are.
    const bool teSame = WierszeEtapow->Zbuduj(ListaSekcji) && zgodne;
    if (ile == 0) {
        Lista->Model()->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        wspolny->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        return;  // DrogaPrzedm and PLevelName keep what they showed
    }
    if (!teSame || wspolny->Ogon() > 0) {
        Lista->Model()->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        wspolny->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        if (droga) {
            droga->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        } else {
            DrogaPrzedm->clear();
            for (int i = 0; i < WierszeEtapow->Ile(); ++i)
                DrogaPrzedm->addItem(IkonaWiersza(*this, (*WierszeEtapow)[i]), (*WierszeEtapow)[i].tekst);
        }
    }
    PoOdswiezeniu(*this, bylo);
}

void TFMain::UzgodnijListe()
{
    TModelEtapow* wspolny = WspolnyModel(*this);
    TModelEtapow* droga = ModelDrogi(*this);
    // A project left without stages keeps DrogaPrzedm's entries: the refresh's own case.
    if (!WierszeEtapow->MoznaUzgodnic() || !WidokiZgodne(*this, wspolny, droga) ||
        WierszeEtapow->LiczbaEtapow() == 0) {
        OdswierzClick();
        return;
    }
    const std::array<QString, 10> bylo = TekstyKombi(*this);
    wspolny->UsunOgon();
    WidokiOkna widoki(Lista->Model(), wspolny, droga);
    WierszeEtapow->Uzgodnij(widoki);
    PoOdswiezeniu(*this, bylo);
}

void TFMain::ListaClick()
{
    const bool zaznaczony = Lista->CosZaznaczone();
    for (QAction* polecenie : {Przejd1, Zmienazwe1, Usu1})
        polecenie->setEnabled(zaznaczony);
}

void TFMain::PopupListaPopup()
{
    const bool zaznaczony = Lista->CosZaznaczone();
    Przejd2->setVisible(zaznaczony);
    Usu2->setVisible(zaznaczony);
    Odswierz2->setVisible(true);
}

void TFMain::Przejd1Click()
{
    const int wiersz = Lista->Zaznaczony();
    if (wiersz < 0)
        return;
    ZapiszEtap();
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, Lista->Tekst(wiersz)));
    SELevelChange();
}

void TFMain::Dalej1Click()
{
    PrzejdzO(*this, 1);
}

void TFMain::Wstecz1Click()
{
    PrzejdzO(*this, -1);
}

void TFMain::Usu1Click()
{
    const int wiersz = Lista->Zaznaczony();
    if (wiersz < 0)
        return;
    const QString nazwa = Lista->Tekst(wiersz);
    if (JestEtapemStartowym(ToCp1250(nazwa))) {
        Ostrzezenie(KomunikatEtapStartowy);
        return;
    }
    const int odpowiedz = Dialogs::Current().MessageBox(QStringLiteral("Usuwanie etapu"), MsgKind::Confirmation,
                                                        QString::fromUtf8(PytanieUsunEtap),
                                                        PrzyciskiTakNieSystemu());
    if (odpowiedz != 0)
        return;

    // The stage on screen is not stored: when it is the one deleted, a neighbour takes its place
    // before anything could write the deleted stage back.
    const bool naEkranie = CLevel->currentText() == nazwa;
    IniProjektu.EraseSection(ToCp1250(nazwa));
    if (naEkranie) {
        const int usuniety = CLevel->currentIndex();
        if (CLevel->count() < 2)
            CLevel->setCurrentIndex(-1);
        else
            CLevel->setCurrentIndex(usuniety > 0 ? usuniety - 1 : usuniety + 1);
    }
    UzgodnijListe();
    if (naEkranie)
        SELevelChange();
}

void TFMain::BNewLevelClick()
{
    ZapiszEtap();
    CzyscEdytor(false);
    DodajEtap(false);
}

void TFMain::DodajEtap(bool start)
{
    QString nazwa = QStringLiteral("Start");
    if (!start) {
        const int32_t wolny = WierszeEtapow->WolnyNumer();
        NumerEtapu = wolny > 0 ? wolny : WolnyNumerEtapu(IniProjektu);
        nazwa = FromCp1250(NazwaPoziomu(NumerEtapu));
    }
    // The entry goes after the listed ones until the list takes the stored stage in.
    WspolnyModel(*this)->DodajNaKoniec(nazwa, Syt_Kier_Stop[0]);
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, nazwa));
    SELevelChange();
    ZapiszEtap();
    UzgodnijListe();
}

void TFMain::BZmNazweClick()
{
    const QString stara = CLevel->currentText();
    const std::string staraCp = ToCp1250(stara);
    if (JestEtapemStartowym(staraCp)) {
        Ostrzezenie(KomunikatEtapStartowy);
        return;
    }
    QString wpis = stara;
    if (!Dialogs::Current().InputBox(QStringLiteral("Nazwa"), QStringLiteral("Wprowadź nową nazwę"), wpis))
        wpis = stara;
    if (OdmowNazwyZUtraconymiZnakami(wpis, RodzajNazwy::Etapu))
        return;
    const std::string nowa = NazwaEtapuDoDokumentu(wpis);
    if (const char* blad = BladNowejNazwy(IniProjektu, staraCp, nowa)) {
        Ostrzezenie(blad);
        return;
    }

    ZapiszEtap();
    if (!PrzeniesEtap(IniProjektu, staraCp, nowa))
        return;
    PrzeniesUtraconeZnakiEtapu(staraCp, nowa);
    ::PodmienSkoki(IniProjektu, staraCp, nowa);
    UzgodnijListe();
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, FromCp1250(nowa)));
    SELevelChange();
}

bool TFMain::EtapIstnieje(const QString& name) const
{
    return ::EtapIstnieje(IniProjektu, ToCp1250(name));
}

void TFMain::PodmienSkoki(const QString& stara, const QString& nowa)
{
    ::PodmienSkoki(IniProjektu, ToCp1250(stara), ToCp1250(nowa));
}

void TFMain::PodmienPrzedmiot(const QString& stary, const QString& nowy)
{
    ::PodmienPrzedmiot(IniProjektu, ToCp1250(stary), ToCp1250(nowy));
}

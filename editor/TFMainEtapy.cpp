// The stage list and the commands on the set of stages: refresh, go to, next and previous, new
// stage, rename, delete, and the menu states that follow the list.
#include <QTreeWidgetItem>

#include "editor/Etapy.h"
#include "editor/ListaEtapow.h"
#include "editor/ModelEtapow.h"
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

// The only selected row of the list; nullptr when the list has none or more than one.
QTreeWidgetItem* ZaznaczonyWiersz(const QTreeWidget* lista)
{
    const QList<QTreeWidgetItem*> zaznaczone = lista->selectedItems();
    return zaznaczone.size() == 1 ? zaznaczone.front() : nullptr;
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

QTreeWidgetItem* NowyRzad(const TFMain& okno, const TListaEtapow::Wiersz& w)
{
    auto* rzad = new QTreeWidgetItem({w.tekst, QString::fromLatin1(w.kolumna)});
    rzad->setIcon(0, IkonaWiersza(okno, w));
    return rzad;
}

// The list, the shared model of the stage combos and DrogaPrzedm's model, changed row by row
// as the stage list's rows change.
class WidokiOkna : public TListaEtapow::Widoki {
public:
    WidokiOkna(TFMain& okno, TModelEtapow* wspolny, TModelEtapow* droga)
        : okno_(okno), wspolny_(wspolny), droga_(droga)
    {
    }
    void Usun(int wiersz) override
    {
        delete okno_.Lista->takeTopLevelItem(wiersz);
        wspolny_->Usun(wiersz);
        droga_->Usun(wiersz);
    }
    void Wstaw(int wiersz, const TListaEtapow::Wiersz& w) override
    {
        okno_.Lista->insertTopLevelItem(wiersz, NowyRzad(okno_, w));
        wspolny_->Wstaw(wiersz);
        droga_->Wstaw(wiersz);
    }
    void ZmienTyp(int wiersz, const TListaEtapow::Wiersz& w) override
    {
        QTreeWidgetItem* rzad = okno_.Lista->topLevelItem(wiersz);
        rzad->setText(1, QString::fromLatin1(w.kolumna));
        rzad->setIcon(0, IkonaWiersza(okno_, w));
        wspolny_->ZmienIkone(wiersz);
        droga_->ZmienIkone(wiersz);
    }

private:
    TFMain& okno_;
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
    okno.Lista->clearSelection();
    okno.Lista->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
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
    return droga && wspolny->Nasladuje(lista) && droga->Nasladuje(lista) && droga->Ogon() == 0 &&
           okno.Lista->topLevelItemCount() == ile && wspolny->rowCount() - wspolny->Ogon() == ile &&
           droga->rowCount() == ile;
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
        Lista->clear();
        wspolny->Nasladuj(WierszeEtapow.get(), Syt_Kier_Stop);
        return;  // DrogaPrzedm and PLevelName keep what they showed
    }
    if (!teSame || wspolny->Ogon() > 0) {
        Lista->clear();
        QList<QTreeWidgetItem*> rzedy;
        rzedy.reserve(ile);
        for (int i = 0; i < WierszeEtapow->Ile(); ++i)
            rzedy.append(NowyRzad(*this, (*WierszeEtapow)[i]));
        Lista->addTopLevelItems(rzedy);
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
    WidokiOkna widoki(*this, wspolny, droga);
    WierszeEtapow->Uzgodnij(widoki);
    PoOdswiezeniu(*this, bylo);
}

void TFMain::ListaClick()
{
    const bool zaznaczony = !Lista->selectedItems().isEmpty();
    for (QAction* polecenie : {Przejd1, Zmienazwe1, Usu1})
        polecenie->setEnabled(zaznaczony);
}

void TFMain::PopupListaPopup()
{
    const bool zaznaczony = !Lista->selectedItems().isEmpty();
    Przejd2->setVisible(zaznaczony);
    Usu2->setVisible(zaznaczony);
    Odswierz2->setVisible(true);
}

void TFMain::Przejd1Click()
{
    QTreeWidgetItem* wiersz = ZaznaczonyWiersz(Lista);
    if (!wiersz)
        return;
    ZapiszEtap();
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, wiersz->text(0)));
    SELevelChange();
}

void TFMain::Dalej1Click()
{
    QTreeWidgetItem* wiersz = ZaznaczonyWiersz(Lista);
    if (!wiersz)
        return;
    const int nastepny = Lista->indexOfTopLevelItem(wiersz) + 1;
    if (nastepny >= Lista->topLevelItemCount())
        return;
    Lista->setCurrentItem(Lista->topLevelItem(nastepny));
    Lista->scrollToItem(Lista->currentItem());
    Przejd1Click();
}

void TFMain::Wstecz1Click()
{
    QTreeWidgetItem* wiersz = ZaznaczonyWiersz(Lista);
    if (!wiersz)
        return;
    const int poprzedni = Lista->indexOfTopLevelItem(wiersz) - 1;
    if (poprzedni < 0)
        return;
    Lista->setCurrentItem(Lista->topLevelItem(poprzedni));
    Lista->scrollToItem(Lista->currentItem());
    Przejd1Click();
}

void TFMain::Usu1Click()
{
    const QTreeWidgetItem* wiersz = ZaznaczonyWiersz(Lista);
    if (!wiersz)
        return;
    const QString nazwa = wiersz->text(0);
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

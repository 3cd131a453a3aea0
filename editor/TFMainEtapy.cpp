// The stage list and the commands on the set of stages: refresh, go to, next and previous, new
// stage, rename, delete, and the menu states that follow the list.
#include <QTreeWidgetItem>

#include "editor/Etapy.h"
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

// One row of the stage list as the last refresh built it.
struct WierszListy {
    std::string nazwa;
    const char* kolumna;
    int ikona;
    bool operator==(const WierszListy&) const = default;
};

// What the last refresh of a window put into its list and combos. A refresh that would build the
// very same rows leaves the widgets as they are (a titled save refreshes a large project's list
// at every save).
struct OstatniaLista {
    const TFMain* okno = nullptr;
    std::vector<WierszListy> wiersze;
};
OstatniaLista Ostatnia;

}  // namespace

void TFMain::OdswierzClick()
{
    TModelEtapow* wspolny = WspolnyModel(*this);
    const std::array<QComboBox*, 10> kombi = KombiEtapow();
    std::array<QString, 10> bylo;
    for (size_t i = 0; i < kombi.size(); ++i)
        bylo[i] = kombi[i]->currentText();

    if (LiczEtapy(IniProjektu, ListaSekcji) == 0) {
        Lista->clear();
        wspolny->Ustaw({}, {});
        Ostatnia = {};
        return;  // DrogaPrzedm and PLevelName keep what they showed
    }
    SortujNazwy(ListaSekcji);
    std::vector<WierszListy> wiersze;
    wiersze.reserve(ListaSekcji.size());
    for (const std::string& nazwa : ListaSekcji) {
        if (JestSekcjaZastrzezona(nazwa))
            continue;
        const WygladTypu wyglad = WygladTypuEtapu(IniProjektu.ReadString(nazwa, "Typ", ""));
        wiersze.push_back({nazwa, wyglad.kolumna, wyglad.ikona});
    }

    const int ile = int(wiersze.size());
    const bool bezZmian = Ostatnia.okno == this && Ostatnia.wiersze == wiersze &&
                          Lista->topLevelItemCount() == ile && wspolny->rowCount() == ile &&
                          DrogaPrzedm->count() == ile;
    if (bezZmian) {
        // The same rows: the list only loses its selection, as a rebuilt one would.
        Lista->clearSelection();
        Lista->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    } else {
        Lista->clear();
        QList<QTreeWidgetItem*> rzedy;
        QStringList nazwy;
        QList<QIcon> ikony;
        rzedy.reserve(ile);
        nazwy.reserve(ile);
        ikony.reserve(ile);
        for (const WierszListy& w : wiersze) {
            const QString tekst = FromCp1250(w.nazwa);
            const QIcon ikona = w.ikona >= 0 ? Syt_Kier_Stop[size_t(w.ikona)] : QIcon();
            auto* wiersz = new QTreeWidgetItem({tekst, QString::fromLatin1(w.kolumna)});
            wiersz->setIcon(0, ikona);
            rzedy.append(wiersz);
            nazwy.append(tekst);
            ikony.append(ikona);
        }
        Lista->addTopLevelItems(rzedy);
        wspolny->Ustaw(nazwy, ikony);
        if (auto* wlasny = qobject_cast<TModelEtapow*>(DrogaPrzedm->model())) {
            wlasny->Ustaw(std::move(nazwy), std::move(ikony));
        } else {
            DrogaPrzedm->clear();
            for (qsizetype i = 0; i < nazwy.size(); ++i)
                DrogaPrzedm->addItem(ikony[i], nazwy[i]);
        }
        Ostatnia = {this, std::move(wiersze)};
    }

    // E1..E4, Up, Down, Left, Right, CLevel, DrogaPrzedm: each takes back the stage it named.
    for (size_t i = 0; i < kombi.size(); ++i)
        kombi[i]->setCurrentIndex(ZnajdzWCombo(kombi[i], bylo[i]));
    PLevelName->setText(CLevel->currentText());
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
    OdswierzClick();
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
        NumerEtapu = WolnyNumerEtapu(IniProjektu);
        nazwa = FromCp1250(NazwaPoziomu(NumerEtapu));
    }
    WspolnyModel(*this);  // the combos show the shared model before the new entry goes in
    CLevel->addItem(Syt_Kier_Stop[0], nazwa);
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, nazwa));
    SELevelChange();
    ZapiszEtap();
    OdswierzClick();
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
    OdswierzClick();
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

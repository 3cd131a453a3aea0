// The stage list and the commands on the set of stages: refresh, go to, next and previous, new
// stage, rename, delete, and the menu states that follow the list.
#include <QStandardItem>
#include <QTreeWidgetItem>

#include "editor/Etapy.h"
#include "editor/ModelEtapow.h"
#include "editor/TFMain.h"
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
QStandardItemModel* WspolnyModel(TFMain& okno)
{
    if (!okno.ModelEtapow) {
        okno.ModelEtapow = new TModelEtapow(&okno);
        okno.ModelEtapow->setObjectName(QStringLiteral("ModelEtapow"));
        for (QComboBox* kombi : okno.KombiEtapow())
            if (kombi != okno.DrogaPrzedm)
                kombi->setModel(okno.ModelEtapow);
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

void TFMain::OdswierzClick()
{
    QStandardItemModel* wspolny = WspolnyModel(*this);
    const std::array<QComboBox*, 10> kombi = KombiEtapow();
    std::array<QString, 10> bylo;
    for (size_t i = 0; i < kombi.size(); ++i)
        bylo[i] = kombi[i]->currentText();

    Lista->clear();
    wspolny->clear();
    if (LiczEtapy(IniProjektu, ListaSekcji) == 0)
        return;  // DrogaPrzedm and PLevelName keep what they showed
    SortujNazwy(ListaSekcji);

    QList<QTreeWidgetItem*> wiersze;
    QList<QStandardItem*> pozycje;
    QList<QStandardItem*> kopie;
    for (const std::string& nazwa : ListaSekcji) {
        if (JestSekcjaZastrzezona(nazwa))
            continue;
        const WygladTypu wyglad = WygladTypuEtapu(IniProjektu.ReadString(nazwa, "Typ", ""));
        const QString tekst = FromCp1250(nazwa);
        const QIcon ikona = wyglad.ikona >= 0 ? Syt_Kier_Stop[size_t(wyglad.ikona)] : QIcon();
        auto* wiersz = new QTreeWidgetItem({tekst, QString::fromLatin1(wyglad.kolumna)});
        wiersz->setIcon(0, ikona);
        wiersze.append(wiersz);
        pozycje.append(new QStandardItem(ikona, tekst));
        kopie.append(new QStandardItem(ikona, tekst));
    }
    Lista->addTopLevelItems(wiersze);
    wspolny->invisibleRootItem()->appendRows(pozycje);
    if (auto* wlasny = qobject_cast<QStandardItemModel*>(DrogaPrzedm->model())) {
        wlasny->clear();
        wlasny->invisibleRootItem()->appendRows(kopie);
    } else {
        DrogaPrzedm->clear();
        for (QStandardItem* kopia : kopie) {
            DrogaPrzedm->addItem(kopia->icon(), kopia->text());
            delete kopia;
        }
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
                                                        {QStringLiteral("&Yes"), QStringLiteral("&No")});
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
    WspolnyModel(*this)->appendRow(new QStandardItem(Syt_Kier_Stop[0], nazwa));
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
    const std::string nowa = ObetnijNazwe(ToCp1250(wpis));
    if (const char* blad = BladNowejNazwy(IniProjektu, staraCp, nowa)) {
        Ostrzezenie(blad);
        return;
    }

    ZapiszEtap();
    if (!PrzeniesEtap(IniProjektu, staraCp, nowa))
        return;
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

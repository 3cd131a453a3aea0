// The preferences: the recent-files capacity, the three menu switches kept in "Konfiguracja" and
// what they do to the drawing of the menus; and the about box.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "editor/Pomoc.h"
#include "editor/RecentFiles.h"
#include "editor/TFAboutBox.h"
#include "editor/TFMain.h"
#include "editor/TFUstawienia.h"
#include "editor/XPMenu.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "support/OknoEdytora.h"

namespace {

// The widget drawn as it shows; a menu at its own size.
QImage Obraz(QWidget* w)
{
    if (auto* menu = qobject_cast<QMenu*>(w))
        menu->resize(menu->sizeHint());
    return w->grab().toImage();
}

struct Przelaczniki {
    bool styl, gradient, systemowe;
};

Przelaczniki StanMenu()
{
    return {FMain->XPMenu1->Active(), FMain->XPMenu1->Gradient(), FMain->XPMenu1->UseSystemColors()};
}

QString Konfiguracja(const char* klucz)
{
    return TIniFile(FabulIniPath())
        .ReadString(QStringLiteral("Konfiguracja"), QLatin1String(klucz), QStringLiteral("<brak>"));
}

}  // namespace

class TFUstawieniaTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    // Opens the preferences from the toolbar button and runs kroki while the dialog is open.
    void Otworz(const std::function<void(TFUstawienia&)>& kroki)
    {
        QVERIFY(WOknieModalnym(FUstawienia, [] { QTest::mouseClick(FMain->BOptions, Qt::LeftButton); },
                               [&] { kroki(*FUstawienia); }));
    }

private slots:
    void init()
    {
        dialogi = ZainstalujDialogi();
        UtworzOknoEdytora();
    }
    void cleanup()
    {
        UsunOknoEdytora();
        UstawFolderPomocy(QString());
        QDir().rmdir(FabulIniPath());
        Dialogs::Install(nullptr);
    }

    // First start without a settings file: menus in the editor's own style, no gradient, system
    // colours; the dialog shows 10 on the page "Wygląd". "Anuluj" changes nothing and writes no
    // file.
    void pierwszy_start()
    {
        const Przelaczniki stan = StanMenu();
        QVERIFY(stan.styl && !stan.gradient && stan.systemowe);
        const bool otwarty = WOknieModalnym(FUstawienia, [] { FMain->Preferencje1->trigger(); }, [&] {
            auto& okno = *FUstawienia;
            QCOMPARE(okno.windowTitle(), QStringLiteral("Preferencje"));
            QCOMPARE(okno.size(), QSize(481, 271));
            QCOMPARE(okno.PageControl1->currentWidget(), okno.Wyglad);
            QCOMPARE(okno.SpinEdit->text(), QStringLiteral("10"));
            QVERIFY(okno.LStylXP->isChecked());
            QVERIFY(!okno.LGradient->isChecked());
            QVERIFY(okno.LSysColor->isChecked());
            QTest::mouseClick(okno.LGradient, Qt::LeftButton);
            Wpisz(okno.SpinEdit, QStringLiteral("3"));
            QTest::mouseClick(okno.BAnuluj, Qt::LeftButton);
            QVERIFY(!okno.isVisible());
        });
        QVERIFY(otwarty);
        QVERIFY(dialogi->records.empty());
        QVERIFY(!StanMenu().gradient);
        QCOMPARE(FMain->MRU->Capacity(), 10);
        QVERIFY(!QFile::exists(FabulIniPath()));
    }

    // "Pomoc" opens the help page of the preferences; the dialog stays open.
    void pomoc()
    {
        QTemporaryDir folder;
        QFile strona(folder.filePath(QStringLiteral("preferencje.html")));
        QVERIFY(strona.open(QIODevice::WriteOnly));
        strona.write("<html><body><h1>Preferencje</h1></body></html>");
        strona.close();
        UstawFolderPomocy(folder.path());
        Otworz([&](TFUstawienia& d) {
            QTest::mouseClick(d.BPomoc, Qt::LeftButton);
            QVERIFY(d.isVisible());
        });
        QVERIFY(dialogi->records.empty());
        QVERIFY(OknoPomocy());
        QCOMPARE(OknoPomocy()->Strona->source().fileName(), QStringLiteral("preferencje.html"));
    }

    void pojemnosc_data()
    {
        QTest::addColumn<QString>("wpisana");
        QTest::addColumn<int>("pojemnosc");
        QTest::addColumn<QStringList>("zostaja");
        const QStringList wszystkie{"/g/a.mud", "/g/b.mud", "/g/c.mud", "/g/d.mud", "/g/e.mud"};
        QTest::newRow("zero: jedna, najnowsza") << "0" << 1 << QStringList{"/g/e.mud"};
        QTest::newRow("ujemna: jedna") << "-5" << 1 << QStringList{"/g/e.mud"};
        QTest::newRow("150, ponad strzałki") << "150" << 150 << wszystkie;
        QTest::newRow("mniej niż wpisów: najstarsze znikają") << "3" << 3 << wszystkie.mid(2);
        QTest::newRow("szesnastkowo") << "$10" << 16 << wszystkie;
    }
    // The capacity taken by "OK" (below 1 counts as 1); a smaller one drops the oldest entries
    // from the list and from "Ostatnio otwarte" at once.
    void pojemnosc()
    {
        QFETCH(QString, wpisana);
        QFETCH(int, pojemnosc);
        QFETCH(QStringList, zostaja);
        for (const char* plik : {"/g/a.mud", "/g/b.mud", "/g/c.mud", "/g/d.mud", "/g/e.mud"})
            FMain->MRU->Add(QLatin1String(plik));
        Otworz([&](TFUstawienia& d) {
            Wpisz(d.SpinEdit, wpisana);
            QTest::mouseClick(d.BOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dialogi->records.empty());
        QCOMPARE(FMain->MRU->Capacity(), pojemnosc);
        QCOMPARE(FMain->MRU->Strings(), zostaja);
        const QList<QAction*> wpisy = FMain->Ostatnie1->actions();
        QCOMPARE(wpisy.size(), zostaja.size());
        QVERIFY(wpisy.last()->text().endsWith(zostaja.last()));
        // The next showing offers the capacity in force.
        Otworz([&](TFUstawienia& d) { QCOMPARE(d.SpinEdit->text(), QString::number(pojemnosc)); });
    }

    void nie_liczba_data()
    {
        QTest::addColumn<QString>("wpisana");
        QTest::newRow("litery") << "sporo";
        QTest::newRow("puste") << "";
        QTest::newRow("blank na końcu") << "12 ";
        QTest::newRow("ułamek") << "1.5";
        QTest::newRow("poza zakresem") << "99999999999";
    }
    // A capacity that is no integer: the error box, the dialog stays open, nothing changes.
    void nie_liczba()
    {
        QFETCH(QString, wpisana);
        Otworz([&](TFUstawienia& d) {
            QTest::mouseClick(d.LGradient, Qt::LeftButton);
            Wpisz(d.SpinEdit, wpisana);
            QTest::mouseClick(d.BOK, Qt::LeftButton);
            QVERIFY(d.isVisible());
        });
        const ScriptedDialogs::Record blad = dialogi->TakeRecord();
        QCOMPARE(blad.kind, MsgKind::Error);
        QCOMPARE(blad.text, QStringLiteral("'%1' is not a valid integer value").arg(wpisana));
        QCOMPARE(FMain->MRU->Capacity(), 10);
        QVERIFY(!StanMenu().gradient);
        QVERIFY(!QFile::exists(FabulIniPath()));
    }

    void strzalki_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("wGore");
        QTest::addColumn<QString>("potem");
        QTest::newRow("w górę") << "10" << true << "11";
        QTest::newRow("w dół") << "10" << false << "9";
        QTest::newRow("nie poniżej zera") << "0" << false << "0";
        QTest::newRow("nie ponad 100") << "150" << true << "100";
        QTest::newRow("z tekstu, który nie jest liczbą: od ostatniej pozycji") << "abc" << true << "12";
    }
    // The up-down arrows beside the capacity step it between 0 and 100.
    void strzalki()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, wGore);
        QFETCH(QString, potem);
        Otworz([&](TFUstawienia& d) {
            QTest::mouseClick(d.UpDown1->Gora, Qt::LeftButton);  // 10 -> 11: the last position
            d.SpinEdit->setText(tekst);
            QTest::mouseClick(wGore ? d.UpDown1->Gora : d.UpDown1->Dol, Qt::LeftButton);
            QCOMPARE(d.SpinEdit->text(), potem);
        });
    }

    // "OK" applies the three switches and keeps them in "Konfiguracja"; the next start applies
    // them from there and the dialog shows them.
    void przelaczniki_zapisane()
    {
        Otworz([&](TFUstawienia& d) {
            for (QCheckBox* pole : {d.LStylXP, d.LGradient, d.LSysColor})
                QTest::mouseClick(pole, Qt::LeftButton);
            QTest::mouseClick(d.BOK, Qt::LeftButton);
        });
        Przelaczniki stan = StanMenu();
        QVERIFY(!stan.styl && stan.gradient && !stan.systemowe);
        QCOMPARE(Konfiguracja("StylXP"), QStringLiteral("0"));
        QCOMPARE(Konfiguracja("Gradient"), QStringLiteral("1"));
        QCOMPARE(Konfiguracja("SysColors"), QStringLiteral("0"));

        UsunOknoEdytora();
        UtworzOknoEdytora(false);
        stan = StanMenu();
        QVERIFY(!stan.styl && stan.gradient && !stan.systemowe);
        Otworz([&](TFUstawienia& d) {
            QVERIFY(!d.LStylXP->isChecked());
            QVERIFY(d.LGradient->isChecked());
            QVERIFY(!d.LSysColor->isChecked());
        });
    }

    // Values other than 0 count as on; a value that is no number takes the default.
    void przelaczniki_z_pliku()
    {
        UsunOknoEdytora();
        TIniFile ini(FabulIniPath());
        ini.WriteString(QStringLiteral("Konfiguracja"), QStringLiteral("StylXP"), QStringLiteral("tak"));
        ini.WriteString(QStringLiteral("Konfiguracja"), QStringLiteral("Gradient"), QStringLiteral("2"));
        ini.WriteString(QStringLiteral("konfiguracja"), QStringLiteral("syscolors"), QStringLiteral("0"));
        UtworzOknoEdytora(false);
        const Przelaczniki stan = StanMenu();
        QVERIFY(stan.styl && stan.gradient && !stan.systemowe);
    }

    // Each switch visibly changes the main menu and the stage list's pop-up menu: the icon
    // column, the selection, the menu bar, in fixed or system colours.
    void przelaczniki_zmieniaja_rysowanie()
    {
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        TXPMenu& styl = *FMain->XPMenu1;
        QMenu* menu = FMain->PopupLista;
        QMenuBar* pasek = FMain->menuBar();
        menu->setActiveAction(FMain->Usu2);
        const QRect zaznaczona = menu->actionGeometry(FMain->Usu2);
        const QPoint wKolumnie(3, menu->actionGeometry(FMain->Przejd2).center().y());
        const QPoint poZaznaczeniu(zaznaczona.right() - 3, zaznaczona.top() + 2);
        const QColor przycisk = menu->palette().color(QPalette::Button);

        // Defaults: own style, system colours, no gradient.
        QImage systemowe = Obraz(menu);
        QCOMPARE(systemowe.pixelColor(wKolumnie), przycisk);
        const QImage pasekSystemowy = Obraz(pasek);

        styl.SetUseSystemColors(false);
        const QImage stale = Obraz(menu);
        QCOMPARE(stale.pixelColor(wKolumnie), TXPMenu::KolorKolumnyIkon);
        QCOMPARE(stale.pixelColor(poZaznaczeniu), TXPMenu::KolorZaznaczenia);
        QCOMPARE(stale.pixelColor(zaznaczona.topLeft() + QPoint(1, 0)), TXPMenu::KolorRamkiZaznaczenia);
        const QImage pasekStaly = Obraz(pasek);
        QVERIFY(pasekStaly != pasekSystemowy);
        QCOMPARE(pasekStaly.pixelColor(pasek->width() - 2, pasek->height() / 2), TXPMenu::KolorPaska);

        styl.SetGradient(true);
        const QImage gradient = Obraz(menu);
        QVERIFY(gradient.pixelColor(1, wKolumnie.y()) !=
                gradient.pixelColor(TXPMenu::SzerokoscKolumnyIkon - 2, wKolumnie.y()));
        QVERIFY(gradient.pixelColor(poZaznaczeniu) != TXPMenu::KolorZaznaczenia);
        const QImage pasekGradient = Obraz(pasek);
        const int x = pasek->width() - 2;
        QVERIFY(pasekGradient.pixelColor(x, 1) != pasekGradient.pixelColor(x, pasek->height() - 2));

        styl.SetActive(false);
        const QImage obcy = Obraz(menu);
        QVERIFY(obcy != gradient && obcy != stale && obcy != systemowe);
        QVERIFY(obcy.pixelColor(wKolumnie) != TXPMenu::KolorKolumnyIkon);
        QVERIFY(Obraz(pasek) != pasekGradient);
        // Back on: the same drawing as before.
        styl.SetActive(true);
        QCOMPARE(Obraz(menu), gradient);
    }

    // A settings file that cannot be written: the first write fails with the error box; the
    // capacity and the first switch are applied, the others neither applied nor written, and the
    // dialog stays open.
    void plik_nie_do_zapisu()
    {
        QVERIFY(QDir().mkpath(FabulIniPath()));  // a folder where the file should be
        Otworz([&](TFUstawienia& d) {
            QCOMPARE(d.SpinEdit->text(), QStringLiteral("10"));
            Wpisz(d.SpinEdit, QStringLiteral("4"));
            for (QCheckBox* pole : {d.LStylXP, d.LGradient, d.LSysColor})
                QTest::mouseClick(pole, Qt::LeftButton);
            QTest::mouseClick(d.BOK, Qt::LeftButton);
            QVERIFY(d.isVisible());
        });
        const ScriptedDialogs::Record blad = dialogi->TakeRecord();
        QCOMPARE(blad.kind, MsgKind::Error);
        QCOMPARE(blad.text, QStringLiteral("Unable to write to %1").arg(FabulIniPath()));
        QCOMPARE(FMain->MRU->Capacity(), 4);
        const Przelaczniki stan = StanMenu();
        QVERIFY(!stan.styl && !stan.gradient && stan.systemowe);
    }

    // The about box: name and version, centred on the screen, closed by "OKEJ".
    void o_programie()
    {
        const bool otwarty = WOknieModalnym(FAboutBox, [] { FMain->Oprogramie1->trigger(); }, [&] {
            auto& okno = *FAboutBox;
            QCOMPARE(okno.windowTitle(), QStringLiteral("O programie..."));
            QCOMPARE(okno.size(), QSize(312, 265));
            QCOMPARE(okno.Nazwa->text(), QStringLiteral("Fabulant"));
            QCOMPARE(okno.Nazwa->font().family(), QStringLiteral("Arial Black"));
            QCOMPARE(okno.Nazwa->font().pixelSize(), 37);
            QVERIFY(okno.Nazwa->font().bold());
            QCOMPARE(okno.LWersja->text(), QStringLiteral("Wersja 0.9.1.1"));
            const QPoint srodek = okno.screen()->availableGeometry().center();
            QVERIFY((okno.frameGeometry().center() - srodek).manhattanLength() <= 8);  // give or take the frame
            QTest::mouseClick(okno.OKEJ, Qt::LeftButton);
            QVERIFY(!okno.isVisible());
        });
        QVERIFY(otwarty);
    }
};

int main(int argc, char** argv)
{
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    TFUstawieniaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_ustawienia.moc"

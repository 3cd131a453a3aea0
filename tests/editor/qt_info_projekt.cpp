// The project-information dialog: its fields from the section "Projekt", what "OK" writes back,
// the password pair, the music and skin rules, the date format, help and the kept placement.
#include <QCalendarWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "editor/Pomoc.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/Ustawienia.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"

namespace {

// The lines of "Projekt" as UTF-8 "key=value" texts.
QStringList LinieProjektu()
{
    TStrings klucze;
    IniProjektu.ReadSection(SekcjaProjekt, klucze);
    QStringList linie;
    for (const std::string& klucz : klucze)
        linie << FromCp1250(klucz) + QLatin1Char('=') +
                     FromCp1250(IniProjektu.ReadString(SekcjaProjekt, klucz, ""));
    return linie;
}

void UstawProjekt(const char* klucz, const QString& wartosc)
{
    IniProjektu.WriteString(SekcjaProjekt, klucz, Cp1250(wartosc));
}

QString Projekt(const char* klucz, const QString& domyslna = QStringLiteral("<brak>"))
{
    return FromCp1250(IniProjektu.ReadString(SekcjaProjekt, klucz, Cp1250(domyslna)));
}

QString Dzis()
{
    return QLocale().toString(QDate::currentDate(), QStringLiteral("d.MM.yyyy"));
}

}  // namespace

class TFInfoProjektTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    // Opens the dialog from the main window's menu entry and runs kroki while it is open.
    void Otworz(const std::function<void(TFInfoProjekt&)>& kroki)
    {
        QVERIFY(WOknieModalnym(
            FInfoProjekt, [] { FMain->Informacje1->trigger(); }, [&] { kroki(*FInfoProjekt); }));
    }
    static void OK(TFInfoProjekt& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }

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
        Dialogs::Install(nullptr);
    }

    // A new project: everything empty, today's date, no skin; "OK" writes every key but MIDI and
    // Skin, in the dialog's order. Opened from the toolbar button.
    void nowy_projekt()
    {
        const auto przycisk = [] { QTest::mouseClick(FMain->Waciwoci, Qt::LeftButton); };
        const bool otwarty = WOknieModalnym(FInfoProjekt, przycisk, [&] {
            auto& okno = *FInfoProjekt;
            QCOMPARE(okno.windowTitle(), QStringLiteral("Informacje o autorze i projekcie"));
            for (QLineEdit* pole : {okno.LName, okno.LNazwisko, okno.LXywa, okno.LMiasto, okno.LMail, okno.Lwww,
                                    okno.LTlen, okno.Lgg, okno.PNazwa, okno.POpis, okno.PHaslo, okno.PHaslo2})
                QCOMPARE(pole->text(), QString());
            QCOMPARE(okno.PMIDI->text(), QString());
            QCOMPARE(okno.PData->date(), QDate::currentDate());
            QCOMPARE(okno.PData->displayFormat(), QStringLiteral("d.MM.yyyy"));
            QVERIFY(okno.PData->calendarPopup());
            QVERIFY(!okno.CSkora->isChecked());
            QVERIFY(!okno.FSkora->isEnabled());
            OK(okno);
            QVERIFY(!okno.isVisible());
        });
        QVERIFY(otwarty);
        QVERIFY(dialogi->records.empty());
        QCOMPARE(LinieProjektu(), (QStringList{"Max=0", "Imie=", "Nazw=", "Xywa=", "Miasto=", "Mail=", "WWW=", "Tlen=",
                                               "GG=", "Nazwa=", "Opis=", "Data=" + Dzis(), "Pass="}));
    }

    // Every field shows its key; edits go back to their own keys; "Anuluj" writes nothing.
    void pola_i_klucze()
    {
        const std::pair<const char*, QString> wartosci[] = {
            {"Imie", "Żaneta"},     {"Nazw", "Źdźbło"},     {"Xywa", "Zuza"},        {"Miasto", "Łódź"},
            {"Mail", "z@przyklad.pl"}, {"WWW", "http://zuza.pl"}, {"Tlen", "zuza"}, {"GG", "12345"},
            {"Nazwa", "Zamek"},     {"Opis", "Noc w zamku"}, {"Data", "7.11.1999"}, {"MIDI", "c:\\moja muzyka.mid"},
        };
        for (const auto& [klucz, wartosc] : wartosci)
            UstawProjekt(klucz, wartosc);
        const QString przed = TekstDokumentu();

        Otworz([&](TFInfoProjekt& d) {
            const QList<QLineEdit*> pola{d.LName, d.LNazwisko, d.LXywa, d.LMiasto, d.LMail,
                                         d.Lwww,  d.LTlen,     d.Lgg,   d.PNazwa,  d.POpis};
            for (int i = 0; i < pola.size(); ++i)
                QCOMPARE(pola[i]->text(), wartosci[i].second);
            QCOMPARE(d.PData->date(), QDate(1999, 11, 7));
            // A stored name with a blank shows quoted, as a chosen one does.
            QCOMPARE(d.PMIDI->text(), QStringLiteral("\"c:\\moja muzyka.mid\""));
            Wpisz(d.LXywa, QStringLiteral("Zmieniona"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        });
        QCOMPARE(TekstDokumentu(), przed);

        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.LXywa->text(), QStringLiteral("Zuza"));  // the fields come from the document again
            Wpisz(d.LXywa, QStringLiteral("Zmieniona"));
            Wpisz(d.Lgg, QString());
            d.PData->setDate(QDate(2004, 2, 29));
            OK(d);
        });
        QCOMPARE(Projekt("Xywa"), QStringLiteral("Zmieniona"));
        QCOMPARE(Projekt("GG"), QString());
        QCOMPARE(Projekt("Data"), QStringLiteral("29.02.2004"));
        QCOMPARE(Projekt("Imie"), QStringLiteral("Żaneta"));
        QCOMPARE(Projekt("MIDI"), QStringLiteral("c:\\moja muzyka.mid"));  // kept whole, file or not
    }

    void hasla_rozne_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("powtorzone");
        QTest::newRow("inne litery") << "sezam" << "sezan";
        QTest::newRow("tylko wielkość liter") << "Sezam" << "sezam";
        QTest::newRow("drugie puste") << "sezam" << "";
        QTest::newRow("blank na końcu") << "sezam" << "sezam ";
    }
    // Passwords that differ, even only in letter case: the message, the dialog stays open and
    // nothing is written.
    void hasla_rozne()
    {
        QFETCH(QString, haslo);
        QFETCH(QString, powtorzone);
        const QString przed = TekstDokumentu();
        Otworz([&](TFInfoProjekt& d) {
            Wpisz(d.LName, QStringLiteral("Jan"));
            Wpisz(d.PHaslo, haslo);
            Wpisz(d.PHaslo2, powtorzone);
            OK(d);
            QVERIFY(d.isVisible());
        });
        const ScriptedDialogs::Record komunikat = dialogi->TakeRecord();
        QCOMPARE(komunikat.type, QStringLiteral("message"));
        QCOMPARE(komunikat.kind, MsgKind::Plain);
        QCOMPARE(komunikat.caption, QStringLiteral("Fabulant"));
        QCOMPARE(komunikat.text, QStringLiteral("Hasła w obu polach różnią się!"));
        QCOMPARE(komunikat.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(dialogi->records.empty());
        QCOMPARE(TekstDokumentu(), przed);
    }

    // A stored password fills both masked fields and survives "OK"; emptied in both, it is gone
    // and the saved project opens without asking for it.
    void haslo_zachowane_i_usuniete()
    {
        UstawProjekt("Pass", QStringLiteral("Sezam"));
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.PHaslo->text(), QStringLiteral("Sezam"));
            QCOMPARE(d.PHaslo2->text(), QStringLiteral("Sezam"));
            for (QLineEdit* pole : {d.PHaslo, d.PHaslo2}) {
                QCOMPARE(pole->echoMode(), QLineEdit::Password);
                QVERIFY(!pole->displayText().contains(QStringLiteral("Sezam")));
            }
            OK(d);
        });
        QCOMPARE(Projekt("Pass"), QStringLiteral("Sezam"));

        Otworz([&](TFInfoProjekt& d) {
            Wpisz(d.PHaslo, QString());
            Wpisz(d.PHaslo2, QString());
            OK(d);
        });
        QCOMPARE(Projekt("Pass"), QString());

        QTemporaryDir folder;
        const QString sciezka = folder.filePath(QStringLiteral("gra.mud"));
        dialogi->answers = {sciezka};
        FMain->Zapiszjako1Click();
        dialogi->Clear();
        dialogi->answers = {sciezka};
        FMain->BOpenClick();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("open"));
        QVERIFY(dialogi->records.empty());  // no password question
        QCOMPARE(NazwaPliku, sciezka);
    }

    void muzyka_data()
    {
        QTest::addColumn<QString>("zapisana");  // "" : no key
        QTest::addColumn<QString>("wpisana");   // %1: an existing folder
        QTest::addColumn<QString>("oczekiwana");
        QTest::newRow("plik z blankiem, którego nie ma: pierwsze słowo")
            << "" << "/gry/moja muzyka.mid" << "/gry/moja";
        QTest::newRow("istniejący plik z blankiem: cała ścieżka")
            << "" << "%1/moja muzyka.mid" << "%1/moja muzyka.mid";
        QTest::newRow("w cudzysłowie: bez cudzysłowów")
            << "" << "\"/gry/moja muzyka.mid\"" << "/gry/moja muzyka.mid";
        QTest::newRow("pole opróżnione: stara zostaje") << "/gry/stara.mid" << "" << "/gry/stara.mid";
        QTest::newRow("bez muzyki i pusto: klucza nie ma") << "" << "" << "<brak>";
    }
    void muzyka()
    {
        QFETCH(QString, zapisana);
        QFETCH(QString, wpisana);
        QFETCH(QString, oczekiwana);
        QTemporaryDir folder;
        QFile plik(folder.filePath(QStringLiteral("moja muzyka.mid")));
        QVERIFY(plik.open(QIODevice::WriteOnly));
        plik.close();
        wpisana.replace(QLatin1String("%1"), folder.path());
        oczekiwana.replace(QLatin1String("%1"), folder.path());
        if (!zapisana.isEmpty())
            UstawProjekt("MIDI", zapisana);
        Otworz([&](TFInfoProjekt& d) {
            Wpisz(d.PMIDI->Edit, wpisana);
            OK(d);
        });
        QCOMPARE(Projekt("MIDI"), oczekiwana);
    }

    // A stored skin shows in an enabled edit beside a box that is off; "OK" then leaves it;
    // setting the box off after it was on leaves the stored path too.
    void skora_zapisana_zostaje()
    {
        UstawProjekt("Skin", QStringLiteral("/gry/moja skóra.ski"));
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.FSkora->text(), QStringLiteral("\"/gry/moja skóra.ski\""));
            QVERIFY(!d.CSkora->isChecked());
            QVERIFY(d.FSkora->isEnabled());
            QTest::mouseClick(d.CSkora, Qt::LeftButton);
            QVERIFY(d.CSkora->isChecked());
            QVERIFY(d.FSkora->isEnabled());
            Wpisz(d.FSkora->Edit, QStringLiteral("/gry/inna.ski"));
            QTest::mouseClick(d.CSkora, Qt::LeftButton);
            QVERIFY(!d.FSkora->isEnabled());
            OK(d);
        });
        QCOMPARE(Projekt("Skin"), QStringLiteral("/gry/moja skóra.ski"));
    }

    // The box on: the skin chosen in the browse dialog is written; an empty field writes an empty
    // Skin (the player's built-in skin).
    void skora_wlaczona()
    {
        Otworz([&](TFInfoProjekt& d) {
            QVERIFY(!d.FSkora->isEnabled());
            QTest::mouseClick(d.CSkora, Qt::LeftButton);
            QVERIFY(d.FSkora->isEnabled());
            dialogi->answers = {QStringLiteral("/gry/nowa skóra.ski")};
            QTest::mouseClick(d.FSkora->Przycisk, Qt::LeftButton);
            OK(d);
        });
        const ScriptedDialogs::Record wybor = dialogi->TakeRecord();
        QCOMPARE(wybor.type, QStringLiteral("open"));
        QCOMPARE(wybor.request.filter, QStringLiteral("Pliki skór (*.ski)|*.ski"));
        QVERIFY(wybor.request.mustExist);
        QCOMPARE(Projekt("Skin"), QStringLiteral("/gry/nowa skóra.ski"));

        UstawProjekt("Skin", QString());
        Otworz([&](TFInfoProjekt& d) {
            QVERIFY(!d.CSkora->isChecked());  // no skin: the box goes off again
            QVERIFY(!d.FSkora->isEnabled());
            QTest::mouseClick(d.CSkora, Qt::LeftButton);
            OK(d);
        });
        QCOMPARE(Projekt("Skin"), QString());
    }

    // The music browse dialog offers MIDI files only.
    void muzyka_z_okna_wyboru()
    {
        Otworz([&](TFInfoProjekt& d) {
            dialogi->answers = {QStringLiteral("/gry/tło.mid")};
            QTest::mouseClick(d.PMIDI->Przycisk, Qt::LeftButton);
            OK(d);
        });
        QCOMPARE(dialogi->TakeRecord().request.filter, QStringLiteral("Muzyczki MIDI|*.mid"));
        QCOMPARE(Projekt("MIDI"), QStringLiteral("/gry/tło.mid"));
    }

    void data_nietknieta_zostaje_data()
    {
        QTest::addColumn<QString>("zapisana");
        QTest::addColumn<QDate>("data");  // null: no known form reads it
        QTest::newRow("format tego systemu") << "7.11.1999" << QDate(1999, 11, 7);
        QTest::newRow("ISO") << "2026-12-24" << QDate(2026, 12, 24);
        QTest::newRow("dwucyfrowy rok") << "26-12-14" << QDate(2026, 12, 14);
        QTest::newRow("dzień z zerem") << "04.02.2026" << QDate(2026, 2, 4);
        QTest::newRow("myślniki") << "14-12-2026" << QDate(2026, 12, 14);
        QTest::newRow("miesiąc po angielsku") << "24 Dec 2026" << QDate(2026, 12, 24);
        QTest::newRow("miesiąc po polsku") << "24 gru 2026" << QDate(2026, 12, 24);
        QTest::newRow("nieczytelna") << "3/6/03" << QDate();
        QTest::newRow("pusta") << "" << QDate();
    }
    // A stored date reads in one of the usual forms (or shows as stored), the rest of the dialog
    // loads as always (the skin), and "OK" with nothing touched leaves the document as it was:
    // the date is written only when the author picks one, then in this system's format.
    void data_nietknieta_zostaje()
    {
        QFETCH(QString, zapisana);
        QFETCH(QDate, data);
        for (const char* klucz : {"Imie", "Nazw", "Xywa", "Miasto", "Mail", "WWW", "Tlen", "GG", "Nazwa", "Opis", "Pass"})
            UstawProjekt(klucz, QString());
        UstawProjekt("Data", zapisana);
        UstawProjekt("Skin", QStringLiteral("/gry/s.ski"));
        const QString przed = TekstDokumentu();
        Otworz([&](TFInfoProjekt& d) {
            if (data.isValid())
                QCOMPARE(d.PData->date(), data);
            else
                QCOMPARE(d.PData->text().trimmed(), zapisana);
            QCOMPARE(d.FSkora->text(), QStringLiteral("/gry/s.ski"));
            OK(d);
        });
        QVERIFY(dialogi->records.empty());
        QCOMPARE(TekstDokumentu(), przed);

        Otworz([&](TFInfoProjekt& d) {
            d.PData->setDate(QDate(2010, 2, 1));
            OK(d);
        });
        QCOMPARE(Projekt("Data"), QStringLiteral("1.02.2010"));
    }

    // The calendar of a stored date that no known form reads opens at today, not at the
    // picker's lowest date; closed without a choice, it leaves the stored text to be kept.
    void kalendarz_nieczytelnej_daty_pokazuje_dzis()
    {
        UstawProjekt("Data", QStringLiteral("kiedyś"));
        Otworz([&](TFInfoProjekt& d) {
            QCalendarWidget* kalendarz = d.PData->calendarWidget();
            QTest::mouseClick(d.PData, Qt::LeftButton, {}, QPoint(d.PData->width() - 6, d.PData->height() / 2));
            QVERIFY(kalendarz->isVisible());
            QCOMPARE(kalendarz->yearShown(), QDate::currentDate().year());
            QCOMPARE(kalendarz->monthShown(), QDate::currentDate().month());
            QCOMPARE(kalendarz->selectedDate(), QDate::currentDate());
            QTest::keyClick(kalendarz, Qt::Key_Escape);
            QVERIFY(!kalendarz->isVisible());
            QCOMPARE(d.PData->text(), QStringLiteral("kiedyś"));
            OK(d);
        });
        QCOMPARE(Projekt("Data"), QStringLiteral("kiedyś"));
    }

    // A date no known form reads: no error, the picker shows it as stored and "OK" keeps it;
    // once the author picks a date, that date is written.
    void data_nieczytelna_zostaje()
    {
        UstawProjekt("Data", QStringLiteral("3/6/03"));
        UstawProjekt("Skin", QStringLiteral("/gry/s.ski"));
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.PData->text(), QStringLiteral("3/6/03"));
            QCOMPARE(d.FSkora->text(), QStringLiteral("/gry/s.ski"));
            Wpisz(d.LXywa, QStringLiteral("Zuza"));
            OK(d);
        });
        QVERIFY(dialogi->records.empty());
        QCOMPARE(Projekt("Data"), QStringLiteral("3/6/03"));
        QCOMPARE(Projekt("Xywa"), QStringLiteral("Zuza"));

        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.PData->text(), QStringLiteral("3/6/03"));
            d.PData->setDate(QDate(2010, 2, 1));
            OK(d);
        });
        QCOMPARE(Projekt("Data"), QStringLiteral("1.02.2010"));

        // A readable date afterwards shows as a date again.
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.PData->date(), QDate(2010, 2, 1));
            QCOMPARE(d.PData->text(), QStringLiteral("1.02.2010"));
        });
    }

    // On a system whose short date format names the month in English, the picker shows Polish
    // month names, while the date is written in the system's own format.
    void miesiace_po_polsku()
    {
        const QLocale byl;
        QLocale::setDefault(QLocale::c());
        UsunOknoEdytora();
        UtworzOknoEdytora();
        UstawProjekt("Data", QStringLiteral("24 Dec 2026"));
        QDate pokazana;
        QString tekst;
        QString format;
        Otworz([&](TFInfoProjekt& d) {
            pokazana = d.PData->date();
            tekst = d.PData->text();
            format = d.PData->displayFormat();
            d.PData->setDate(QDate(2027, 1, 5));
            OK(d);
        });
        const QString zapisana = Projekt("Data");
        QLocale::setDefault(byl);
        QCOMPARE(format, QStringLiteral("d MMM yyyy"));
        QCOMPARE(pokazana, QDate(2026, 12, 24));
        QCOMPARE(tekst, QStringLiteral("24 gru 2026"));
        QCOMPARE(zapisana, QStringLiteral("5 Jan 2027"));
    }

    // Short formats with a two-digit year read into the hundred years around today, so a date
    // written by this program reads back as the same date.
    void data_z_dwucyfrowym_rokiem()
    {
        const QLocale byl;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDate dzis = QDate::currentDate();
        const QDate odczytana = DataZTekstu(TekstDaty(dzis));
        const QDate stara = DataZTekstu(QStringLiteral("6/3/03"));
        QLocale::setDefault(byl);
        QCOMPARE(odczytana, dzis);
        QCOMPARE(stara, QDate(2003, 6, 3));
    }

    // A stored skin that no file can be named: the error, and the skin controls stay as they were.
    void zla_nazwa_skory()
    {
        UstawProjekt("Skin", QStringLiteral("sk|ra.ski"));
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.FSkora->text(), QString());
            QVERIFY(d.FSkora->isEnabled());
        });
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Invalid file name - sk|ra.ski"));
    }

    // "Pomoc" and F1 anywhere in the dialog open the page of the project information.
    void pomoc()
    {
        QTemporaryDir folder;
        QFile strona(folder.filePath(QStringLiteral("informacje.html")));
        QVERIFY(strona.open(QIODevice::WriteOnly));
        strona.write("<html><body><h1>Informacje o projekcie</h1></body></html>");
        strona.close();
        UstawFolderPomocy(folder.path());
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(KontekstKlawisza(d.PHaslo2), 1008);
            QTest::mouseClick(d.Button3, Qt::LeftButton);
        });
        QVERIFY(dialogi->records.empty());
        QVERIFY(OknoPomocy());
        QCOMPARE(OknoPomocy()->Strona->source().fileName(), QStringLiteral("informacje.html"));
    }

    // The placement is kept in "InfoForm" when the dialog closes and taken at its next showing,
    // also by the next start of the editor.
    void miejsce_w_infoform()
    {
        Otworz([&](TFInfoProjekt& d) {
            d.move(120, 90);
            d.resize(430, 500);
            d.reject();
        });
        const TIniFile ini(FabulIniPath());
        const QString sekcja = QLatin1String(Ustawienia::InfoFormularz);
        QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("Left"), 0), 120);
        QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("Top"), 0), 90);
        QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("Width"), 0), 430);
        QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("Height"), 0), 500);

        UsunOknoEdytora();
        UtworzOknoEdytora(false);
        Otworz([&](TFInfoProjekt& d) {
            QCOMPARE(d.pos(), QPoint(120, 90));
            QCOMPARE(d.size(), QSize(430, 500));
        });
    }
};

int main(int argc, char** argv)
{
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    // Dates in the dialog follow the system's short date format: the tests fix it.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TFInfoProjektTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_info_projekt.moc"

// Project files through the main window: new, open, reopen, save, save as and close, with the save
// question, the edit password, the recent-files list and the failures that must change nothing.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

#include "editor/RecentFiles.h"
#include "editor/TFMain.h"
#include "platform/Application.h"
#include "platform/PlikProjektu.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"
#include "support/ProjektTestowy.h"

namespace {

const QStringList PrzyciskiPytania = {QStringLiteral("&Tak"), QStringLiteral("&Nie"),
                                      QStringLiteral("Anuluj")};

QByteArray Bajty(const QString& sciezka)
{
    QFile plik(sciezka);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

// The deciphered text of a project file, as UTF-8.
QString Odszyfruj(const QString& sciezka)
{
    return FromCp1250(CzytajPlikProjektu(sciezka));
}

// Writes a project file holding the text (UTF-8 here, Windows-1250 in the file).
bool ZapiszZaszyfrowany(const QString& sciezka, const QString& tekst)
{
    try {
        ZapiszPlikProjektu(sciezka, Cp1250(tekst));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

QString Tytul(const QString& nazwa)
{
    return QStringLiteral("QX Fabulant [%1]").arg(nazwa);
}

QString Pytanie(const QString& nazwa)
{
    return QStringLiteral("Zapisać zmiany w \"%1\" ?").arg(nazwa);
}

QStringList NazwyNaLiscie()
{
    QStringList nazwy;
    for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
        nazwy << FMain->Lista->Tekst(i);
    return nazwy;
}

QStringList PodpisyOstatnich()
{
    QStringList podpisy;
    for (const QAction* akcja : FMain->Ostatnie1->actions())
        podpisy << akcja->text();
    return podpisy;
}

// The state a failed or cancelled command must leave alone.
struct Stan {
    QString nazwa;
    bool bezNazwy;
    QString tytul;
    QString dokument;
    QStringList ostatnie;
    QStringList lista;
    bool operator==(const Stan&) const = default;
};

QStringList NazwyNaLiscie();

Stan BiezacyStan()
{
    return {NazwaPliku, BezNazwy, FMain->windowTitle(), TekstDokumentu(), FMain->MRU->Strings(), NazwyNaLiscie()};
}

// Lowers the file-size limit for the life of the object, so any longer write fails (also for
// root, whom no folder's rights stop). SIGXFSZ is left as the application object set it: were it
// not ignored, the save past the limit would end the editor here.
class LimitRozmiaru {
public:
    explicit LimitRozmiaru(rlim_t bajty)
    {
        getrlimit(RLIMIT_FSIZE, &stary_);
        rlimit maly = stary_;
        maly.rlim_cur = bajty;
        setrlimit(RLIMIT_FSIZE, &maly);
    }
    ~LimitRozmiaru()
    {
        setrlimit(RLIMIT_FSIZE, &stary_);
    }

private:
    rlimit stary_{};
};

}  // namespace

class TFMainPlikiTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;
    std::unique_ptr<QTemporaryDir> folder;

    QString Sciezka(const QString& nazwa) const { return folder->filePath(nazwa); }

    // Saves the project under a new name through "Zapisz jako..." and forgets the dialog's record.
    void ZapiszJako(const QString& sciezka)
    {
        dialogi->answers = {sciezka};
        FMain->Zapiszjako1Click();
        dialogi->Clear();
        QCOMPARE(NazwaPliku, sciezka);
    }

    // Runs a file command the way the author does: a button, a menu entry or a recent entry.
    void Uruchom(const QString& polecenie)
    {
        if (polecenie == QLatin1String("nowy"))
            QTest::mouseClick(FMain->BNew, Qt::LeftButton);
        else if (polecenie == QLatin1String("otworz"))
            FMain->Otworz1->trigger();
        else if (polecenie == QLatin1String("ponownie"))
            FMain->Ostatnie1->actions().at(0)->trigger();
        else if (polecenie == QLatin1String("zamknij"))
            FMain->Zakocz1->trigger();
        else
            QFAIL("unknown command");
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
        folder.reset();
    }

    // The question comes exactly when the project differs from its file (an untitled one always
    // does); "Anuluj" ends the command after the stage on screen has been stored.
    void pytanie_o_zapis_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("stan");
        for (const char* polecenie : {"nowy", "otworz", "ponownie", "zamknij"})
            for (const char* stan : {"bez nazwy", "zapisany", "zmieniony"})
                QTest::addRow("%s, %s", polecenie, stan) << polecenie << stan;
    }
    void pytanie_o_zapis()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, stan);
        const QString inny = Sciezka(QStringLiteral("inny.mud"));
        ZapiszJako(inny);
        FMain->NowyProjekt(true);
        FMain->MRU->Add(inny);
        const QString sciezka = Sciezka(QStringLiteral("projekt.mud"));
        FMain->Opis->setPlainText(QStringLiteral("Pierwszy opis"));
        if (stan != QLatin1String("bez nazwy"))
            ZapiszJako(sciezka);
        if (stan == QLatin1String("zmieniony"))
            FMain->Opis->setPlainText(QStringLiteral("Drugi opis"));
        const QByteArray plikPrzed = Bajty(sciezka);

        if (stan == QLatin1String("zapisany")) {
            dialogi->answers = {inny};
            Uruchom(polecenie);
            QVERIFY(dialogi->records.empty() || dialogi->records.front().type != "message");
            if (polecenie == QLatin1String("nowy"))
                QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
            else if (polecenie == QLatin1String("zamknij"))
                QVERIFY(!FMain->isVisible());
            else
                QCOMPARE(NazwaPliku, inny);
            return;
        }

        dialogi->answers = {QStringLiteral("Anuluj")};
        const QString nazwa = stan == QLatin1String("bez nazwy") ? QStringLiteral("Bez Nazwy") : sciezka;
        const QString tytul = stan == QLatin1String("bez nazwy") ? nazwa : sciezka;
        Uruchom(polecenie);
        const ScriptedDialogs::Record pytanie = dialogi->TakeRecord();
        QCOMPARE(pytanie.type, QStringLiteral("message"));
        QCOMPARE(pytanie.caption, QStringLiteral("Potwierdzenie"));
        QCOMPARE(pytanie.kind, MsgKind::Confirmation);
        QCOMPARE(pytanie.text, Pytanie(nazwa));
        QCOMPARE(pytanie.buttons, PrzyciskiPytania);
        QVERIFY(dialogi->records.empty());
        QVERIFY(FMain->isVisible());
        QCOMPARE(FMain->windowTitle(), Tytul(tytul));
        QCOMPARE(Bajty(sciezka), plikPrzed);
        QVERIFY(TekstDokumentu().contains(QStringLiteral("O_0=") + FMain->Opis->toPlainText()));
    }

    // "&Tak" saves and goes on; "&Nie" goes on unsaved.
    void odpowiedzi_na_pytanie_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("zNazwa");
        QTest::addColumn<QStringList>("odpowiedzi");
        QTest::addColumn<QString>("wPliku");  // the description the file holds afterwards
        QTest::newRow("nowy: tak zapisuje zmianę") << "nowy" << true << QStringList{"&Tak"}
                                                   << "Drugi opis";
        QTest::newRow("zamknięcie: tak zapisuje zmianę") << "zamknij" << true << QStringList{"&Tak"}
                                                         << "Drugi opis";
        QTest::newRow("nowy: nie") << "nowy" << true << QStringList{"&Nie"} << "Pierwszy opis";
        QTest::newRow("zamknięcie: nie") << "zamknij" << true << QStringList{"&Nie"} << "Pierwszy opis";
    }
    void odpowiedzi_na_pytanie()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, zNazwa);
        QFETCH(QStringList, odpowiedzi);
        QFETCH(QString, wPliku);
        const QString sciezka = Sciezka(QStringLiteral("projekt.mud"));
        FMain->Opis->setPlainText(QStringLiteral("Pierwszy opis"));
        if (zNazwa) {
            ZapiszJako(sciezka);
            FMain->Opis->setPlainText(QStringLiteral("Drugi opis"));
        }
        dialogi->answers = odpowiedzi;
        Uruchom(polecenie);

        QCOMPARE(dialogi->TakeRecord().text, Pytanie(zNazwa ? sciezka : QStringLiteral("Bez Nazwy")));
        if (!zNazwa)
            QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        QVERIFY(dialogi->records.empty());
        if (polecenie == QLatin1String("zamknij")) {
            QVERIFY(!FMain->isVisible());
            QVERIFY(IniProjektu.GetText().empty());
        } else {
            QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
            QVERIFY(BezNazwy);
            QCOMPARE(FMain->Opis->toPlainText(), QString());
            QCOMPARE(NazwyNaLiscie(), QStringList{"Start"});
        }
        if (wPliku.isEmpty())
            QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        else
            QVERIFY(Odszyfruj(sciezka).contains("O_0=" + wPliku + "\r\n"));
    }

    // "&Tak" whose save dialog is cancelled saved nothing, so the command ends as "Anuluj" ends
    // it: New, Open and Reopen change nothing more, and the window stays open with the text typed.
    void anulowany_zapis_konczy_polecenie_data()
    {
        QTest::addColumn<QString>("polecenie");
        for (const char* polecenie : {"nowy", "otworz", "ponownie", "zamknij"})
            QTest::newRow(polecenie) << polecenie;
    }
    void anulowany_zapis_konczy_polecenie()
    {
        QFETCH(QString, polecenie);
        const QString inny = Sciezka(QStringLiteral("inny.mud"));
        QVERIFY(ZapiszZaszyfrowany(inny, QStringLiteral("[Start]\r\nTyp=E\r\n")));
        FMain->MRU->Add(inny);
        FMain->Opis->setPlainText(QStringLiteral("Tekst autora"));

        dialogi->answers = {QStringLiteral("&Tak"), QString()};
        Uruchom(polecenie);
        QCOMPARE(dialogi->TakeRecord().text, Pytanie(QStringLiteral("Bez Nazwy")));
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        QVERIFY(dialogi->records.empty());
        QVERIFY(FMain->isVisible());
        QVERIFY(BezNazwy);
        QCOMPARE(NazwaPliku, QString());
        QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("Tekst autora"));
        QVERIFY(TekstDokumentu().contains(QStringLiteral("O_0=Tekst autora\r\n")));
        QCOMPARE(FMain->MRU->Strings(), QStringList{inny});
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"inny.mud"});

        // The text is still there to save: the same command asked again and answered "&Nie" goes on.
        dialogi->answers = {QStringLiteral("&Nie"), inny};
        Uruchom(polecenie);
        QCOMPARE(dialogi->TakeRecord().text, Pytanie(QStringLiteral("Bez Nazwy")));
        if (polecenie == QLatin1String("zamknij"))
            QVERIFY(!FMain->isVisible());
        else if (polecenie == QLatin1String("nowy"))
            QCOMPARE(FMain->Opis->toPlainText(), QString());
        else
            QCOMPARE(NazwaPliku, inny);
    }

    // Straight after start the untitled project holds what the start made: no command asks about
    // it, although storing "Start" moves that stage's section.
    void polecenie_zaraz_po_starcie_data()
    {
        QTest::addColumn<QString>("polecenie");
        for (const char* polecenie : {"nowy", "otworz", "ponownie", "zamknij"})
            QTest::newRow(polecenie) << polecenie;
    }
    void polecenie_zaraz_po_starcie()
    {
        QFETCH(QString, polecenie);
        const QString inny = Sciezka(QStringLiteral("inny.mud"));
        QVERIFY(ZapiszZaszyfrowany(inny, QStringLiteral("[Start]\r\nTyp=E\r\n")));
        FMain->MRU->Add(inny);

        dialogi->answers = {inny};
        Uruchom(polecenie);
        for (const ScriptedDialogs::Record& r : dialogi->records)
            QVERIFY2(r.type != QLatin1String("message"), qPrintable(r.text));
        if (polecenie == QLatin1String("zamknij")) {
            QVERIFY(!FMain->isVisible());
        } else if (polecenie == QLatin1String("nowy")) {
            QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
            // A new project is the same as the one the start made, so it asks nothing either.
            Uruchom(QStringLiteral("nowy"));
            for (const ScriptedDialogs::Record& r : dialogi->records)
                QVERIFY2(r.type != QLatin1String("message"), qPrintable(r.text));
        } else {
            QCOMPARE(NazwaPliku, inny);
        }
    }

    // Save writes the enciphered document; Open reads it back whole, with the dialogs' filters,
    // and the open dialog offers the file last opened.
    void zapis_i_otwarcie()
    {
        const QString sciezka = Sciezka(QStringLiteral("gra.mud"));
        FMain->Opis->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));
        dialogi->answers = {sciezka};
        QTest::mouseClick(FMain->BSave, Qt::LeftButton);
        const ScriptedDialogs::Record zapis = dialogi->TakeRecord();
        QCOMPARE(zapis.type, QStringLiteral("save"));
        QCOMPARE(zapis.request.filter, QStringLiteral("Pliki projektów (*.mud)|*.mud"));
        QCOMPARE(zapis.request.defaultExt, QStringLiteral(".mud"));
        QCOMPARE(NazwaPliku, sciezka);
        QVERIFY(!BezNazwy);
        QCOMPARE(FMain->windowTitle(), Tytul(sciezka));
        const QString zapisany = TekstDokumentu();
        QCOMPARE(Odszyfruj(sciezka), zapisany);
        QVERIFY(zapisany.contains(QStringLiteral("O_0=Zażółć gęślą jaźń\r\n")));
        QVERIFY(FMain->ProjektZapisany());
        QCOMPARE(FMain->MRU->Count(), 0);

        FMain->Nowy1->trigger();  // saved: no question
        QVERIFY(dialogi->records.empty());
        QVERIFY(BezNazwy);
        dialogi->answers = {sciezka};  // the new project is as New made it: no question
        QTest::mouseClick(FMain->BOpen, Qt::LeftButton);
        const ScriptedDialogs::Record otwarcie = dialogi->TakeRecord();
        QCOMPARE(otwarcie.type, QStringLiteral("open"));
        QCOMPARE(otwarcie.request.filter, QStringLiteral("Pliki projektów (*.mud)|*.mud"));
        QVERIFY(otwarcie.request.mustExist);
        QCOMPARE(otwarcie.request.fileName, QString());
        QCOMPARE(TekstDokumentu(), zapisany);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        QCOMPARE(FMain->Opis->toPlainText().trimmed(), QStringLiteral("Zażółć gęślą jaźń"));
        QCOMPARE(NazwaPliku, sciezka);
        QVERIFY(!BezNazwy);
        QCOMPARE(FMain->windowTitle(), Tytul(sciezka));
        QCOMPARE(FMain->MRU->Strings(), QStringList{sciezka});

        dialogi->answers = {QString()};
        FMain->Otworz1->trigger();
        QCOMPARE(dialogi->TakeRecord().request.fileName, sciezka);
        QCOMPARE(NazwaPliku, sciezka);
    }

    // The edit password: exact text opens the project; anything else, a cancelled box included,
    // says so and leaves a new untitled project.
    void haslo_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("wpisane");  // null: the box is cancelled
        QTest::addColumn<bool>("otwarty");
        QTest::newRow("bez hasła") << QString() << QString() << true;
        QTest::newRow("dokładne") << "Tajne" << "Tajne" << true;
        QTest::newRow("polskie litery") << "Żółw" << "Żółw" << true;
        QTest::newRow("inna wielkość liter") << "Tajne" << "tajne" << false;
        QTest::newRow("puste") << "Tajne" << "" << false;
        QTest::newRow("anulowane") << "Tajne" << QString() << false;
    }
    void haslo()
    {
        QFETCH(QString, haslo);
        QFETCH(QString, wpisane);
        QFETCH(bool, otwarty);
        const QString sciezka = Sciezka(QStringLiteral("chroniony.mud"));
        if (!haslo.isEmpty())
            IniProjektu.WriteString("Projekt", "Pass", Cp1250(haslo));
        FMain->Opis->setPlainText(QStringLiteral("Tajemnica"));
        ZapiszJako(sciezka);
        FMain->NowyProjekt(true);
        const QString nowy = TekstDokumentu();

        dialogi->answers = {sciezka, wpisane};
        FMain->Otworz1->trigger();
        dialogi->TakeRecord();  // the open dialog (the new project is as New made it: no question)
        if (!haslo.isEmpty()) {
            const ScriptedDialogs::Record pytanie = dialogi->TakeRecord();
            QCOMPARE(pytanie.type, QStringLiteral("input"));
            QCOMPARE(pytanie.caption, QStringLiteral("Hasło"));
            QCOMPARE(pytanie.text, QStringLiteral("Wprowadź hasło edycji"));
            QCOMPARE(pytanie.value, QString());
            QVERIFY(pytanie.masked);
        }
        if (otwarty) {
            QVERIFY(dialogi->records.empty());
            QCOMPARE(NazwaPliku, sciezka);
            QCOMPARE(FMain->Opis->toPlainText().trimmed(), QStringLiteral("Tajemnica"));
            QCOMPARE(FMain->MRU->Strings(), QStringList{sciezka});
            return;
        }
        const ScriptedDialogs::Record blad = dialogi->TakeRecord();
        QCOMPARE(blad.caption, QStringLiteral("Bład"));
        QCOMPARE(blad.kind, MsgKind::Error);
        QCOMPARE(blad.text, QStringLiteral("Nieprawidłowe hasło!"));
        QCOMPARE(blad.buttons, QStringList{"OK"});
        QVERIFY(dialogi->records.empty());
        QVERIFY(BezNazwy);
        QCOMPARE(NazwaPliku, QString());
        QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
        QCOMPARE(TekstDokumentu(), nowy);
        QCOMPARE(FMain->MRU->Count(), 0);
    }

    // Open appends a path once, in the order opened; the capacity drops the oldest; Reopen opens
    // an entry and leaves the list alone.
    void ostatnio_otwarte()
    {
        QStringList pliki;
        for (const char* nazwa : {"a.mud", "b.mud", "c.mud", "d&e.mud"}) {
            pliki << Sciezka(QLatin1String(nazwa));
            ZapiszJako(pliki.last());
        }
        QVERIFY(QFile::copy(pliki[0], Sciezka(QStringLiteral("A.MUD"))));
        QVERIFY(!FMain->Ostatnie1->isEnabled());
        const auto otworz = [this](const QString& sciezka) {
            dialogi->answers = {sciezka};
            FMain->BOpenClick();
            QCOMPARE(NazwaPliku, sciezka);
            QVERIFY(dialogi->records.size() == 1);  // the open dialog alone: nothing changed
            dialogi->Clear();
        };
        otworz(pliki[0]);
        otworz(pliki[1]);
        otworz(pliki[2]);
        otworz(pliki[1]);
        otworz(Sciezka(QStringLiteral("A.MUD")));  // letter case aside, the same entry
        QCOMPARE(FMain->MRU->Strings(), pliki.mid(0, 3));
        QCOMPARE(PodpisyOstatnich(), QStringList({"&1 " + pliki[0], "&2 " + pliki[1], "&3 " + pliki[2]}));
        QVERIFY(FMain->Ostatnie1->isEnabled());
        QCOMPARE(FMain->MRU->Number(2), 3);

        FMain->MRU->SetCapacity(2);
        QCOMPARE(FMain->MRU->Strings(), pliki.mid(1, 2));
        otworz(pliki[3]);
        QCOMPARE(FMain->MRU->Strings(), QStringList({pliki[2], pliki[3]}));
        QCOMPARE(FMain->MRU->Number(1), 3);
        QCOMPARE(PodpisyOstatnich().last(), "&2 " + Sciezka(QStringLiteral("d&&e.mud")));

        FMain->Ostatnie1->actions().at(0)->trigger();
        QVERIFY(dialogi->records.empty());
        QCOMPARE(NazwaPliku, pliki[2]);
        QCOMPARE(FMain->windowTitle(), Tytul(pliki[2]));
        QCOMPARE(FMain->MRU->Strings(), QStringList({pliki[2], pliki[3]}));
    }

    // The unchanged test compares the file's sections with the document's after the stage on
    // screen was stored, wherever that store has moved its section: a file as the editor saves it
    // asks nothing in any order of its sections. A stage that the store fills with more keys is a
    // change; so is any order when a section name repeats, since then the text decides.
    void zamkniecie_zaraz_po_otwarciu_data()
    {
        QTest::addColumn<QString>("przed");  // put before the saved file's sections
        QTest::addColumn<bool>("startNaPoczatku");  // the saved file's "Start" moved to its front
        QTest::addColumn<QString>("tekst");  // the whole file instead of the saved one
        QTest::addColumn<bool>("pytanie");
        QTest::newRow("zapisany przez edytor") << QString() << false << QString() << false;
        QTest::newRow("zapisany, Start nie na końcu") << QString() << true << QString() << false;
        QTest::newRow("zapisany, Start nie na końcu, nazwa sekcji dwa razy")
            << "[projekt]\r\nMax=0\r\n\r\n" << true << QString() << true;
        QTest::newRow("Start uzupełniony przez zapis etapu")
            << QString() << false << "[Start]\r\nTyp=E\r\n\r\n[Projekt]\r\nMax=0\r\n\r\n" << true;
    }
    void zamkniecie_zaraz_po_otwarciu()
    {
        QFETCH(QString, przed);
        QFETCH(bool, startNaPoczatku);
        QFETCH(QString, tekst);
        QFETCH(bool, pytanie);
        const QString sciezka = Sciezka(QStringLiteral("gra.mud"));
        if (tekst.isNull()) {
            ZapiszJako(sciezka);
            FMain->NowyProjekt(true);
            QString zapisany = Odszyfruj(sciezka);
            if (startNaPoczatku) {
                const qsizetype od = zapisany.indexOf(QStringLiteral("[Start]\r\n"));
                const qsizetype koniec = zapisany.indexOf(QStringLiteral("\r\n\r\n"), od) + 4;
                QVERIFY(od > 0 && koniec > od);
                const QString start = zapisany.mid(od, koniec - od);
                zapisany = start + zapisany.remove(od, koniec - od);
            }
            if (!przed.isEmpty() || startNaPoczatku)
                QVERIFY(ZapiszZaszyfrowany(sciezka, przed + zapisany));
        } else {
            QVERIFY(ZapiszZaszyfrowany(sciezka, tekst));
        }
        FMain->MRU->Add(sciezka);
        dialogi->answers = {QStringLiteral("&Nie")};
        FMain->Ostatnie1->actions().at(0)->trigger();
        dialogi->Clear();
        QCOMPARE(NazwaPliku, sciezka);

        dialogi->answers = {QStringLiteral("Anuluj")};
        FMain->close();
        QCOMPARE(dialogi->records.size(), size_t(pytanie ? 1 : 0));
        QCOMPARE(FMain->isVisible(), pytanie);
    }

    // A file without a stage named exactly "Start" opens with nothing selected in the stage combo;
    // text that is no project at all becomes an empty document.
    void otwarcie_bez_etapu_start_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("etapy");
        QTest::newRow("start małymi literami") << "[start]\r\nTyp=E\r\n" << QStringList{"start"};
        QTest::newRow("tekst bez sekcji") << "zwykły tekst\r\n" << QStringList();
    }
    void otwarcie_bez_etapu_start()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, etapy);
        const QString sciezka = Sciezka(QStringLiteral("inny.mud"));
        QVERIFY(ZapiszZaszyfrowany(sciezka, tekst));
        dialogi->answers = {sciezka};
        QTest::mouseClick(FMain->BOpen, Qt::LeftButton);
        QCOMPARE(NazwaPliku, sciezka);
        QCOMPARE(NazwyNaLiscie(), etapy);
        QCOMPARE(FMain->CLevel->currentIndex(), -1);
        QCOMPARE(FMain->windowTitle(), Tytul(sciezka));
    }

    // A file that cannot be read or deciphered reaches the error box and changes nothing; a
    // recent entry whose file is gone stays in the list.
    void plik_nie_do_otwarcia_data()
    {
        QTest::addColumn<bool>("zListy");
        QTest::addColumn<QByteArray>("zawartosc");  // null: no file
        QTest::addColumn<bool>("potok");            // a named pipe stands at the path
        QTest::addColumn<QString>("blad");          // %1: the path
        QTest::newRow("brak pliku, z listy") << true << QByteArray() << false << "Cannot open file %1";
        QTest::newRow("brak pliku, nazwa wpisana przy otwieraniu") << false << QByteArray() << false
                                                                   << "Cannot open file %1";
        QTest::newRow("nie projekt") << false << QByteArray("To nie projekt") << false << "Invalid file format";
        QTest::newRow("pusty plik") << false << QByteArray("") << false << "Invalid file format";
        // A small file of nothing but section headers would make the document many times its
        // size; it is refused before the project open now changes.
        std::string naglowki;
        for (int i = 0; i < 100000; ++i)
            naglowki += "[]\r\n";
        const QByteArray gesty = QByteArray::fromStdString(ZaszyfrujProjekt(naglowki));
        const QString zaGesty =
            QStringLiteral("Nie można otworzyć pliku \"%1\": ma zbyt wiele sekcji i wierszy jak na swój rozmiar.");
        QTest::newRow("same nagłówki") << false << gesty << false << zaGesty;
        QTest::newRow("same nagłówki, z listy") << true << gesty << false << zaGesty;
        // Opening a pipe would wait for a writer for ever.
        QTest::newRow("potok, z listy") << true << QByteArray() << true << "Cannot open file %1";
        QTest::newRow("potok") << false << QByteArray() << true << "Cannot open file %1";
    }
    void plik_nie_do_otwarcia()
    {
        QFETCH(bool, zListy);
        QFETCH(QByteArray, zawartosc);
        QFETCH(bool, potok);
        QFETCH(QString, blad);
        const QString zly = Sciezka(QStringLiteral("zły.mud"));
        if (!zawartosc.isNull()) {
            QFile plik(zly);
            QVERIFY(plik.open(QIODevice::WriteOnly));
            plik.write(zawartosc);
        }
        if (potok)
            QCOMPARE(::mkfifo(QFile::encodeName(zly).constData(), 0600), 0);
        ZapiszJako(Sciezka(QStringLiteral("dobry.mud")));
        FMain->MRU->Add(zly);
        const Stan przed = BiezacyStan();

        if (zListy) {
            FMain->Ostatnie1->actions().at(0)->trigger();
        } else {
            dialogi->answers = {zly};
            QTest::mouseClick(FMain->BOpen, Qt::LeftButton);
            dialogi->TakeRecord();
        }
        const ScriptedDialogs::Record komunikat = dialogi->TakeRecord();
        QCOMPARE(komunikat.caption, QStringLiteral("Fabulant"));
        QCOMPARE(komunikat.kind, MsgKind::Error);
        QCOMPARE(komunikat.text, QString(blad).replace(QLatin1String("%1"), zly));
        QVERIFY(dialogi->records.empty());
        QVERIFY(BiezacyStan() == przed);
    }

    // The shipped sample, opened and left untouched, asks nothing on New; a copy saved with "Zapisz
    // jako..." asks nothing when closed after its stages were only looked at, though going to a
    // stage stores it anew with its key lines in the store's order.
    void probka_bez_zmian_nie_pyta()
    {
        const QString probka = Sciezka(QStringLiteral("Przygoda.mud"));
        QVERIFY(QFile::copy(QStringLiteral(FABULANT_PRZYGODA), probka));
        dialogi->answers = {probka};
        FMain->Otworz1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("open"));
        QCOMPARE(NazwaPliku, probka);
        FMain->Nowy1->trigger();
        QVERIFY(dialogi->records.empty());
        QVERIFY(BezNazwy);

        dialogi->answers = {probka};
        FMain->Otworz1->trigger();
        dialogi->TakeRecord();
        const QString kopia = Sciezka(QStringLiteral("Kopia.mud"));
        dialogi->answers = {kopia};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        QCOMPARE(NazwaPliku, kopia);
        FMain->Lista->Zaznacz(0);
        FMain->Przejd1Click();
        for (int i = 0; i < 4; ++i)
            FMain->Dalej1->trigger();
        FMain->Wstecz1->trigger();
        QVERIFY(FMain->CLevel->currentText() != QStringLiteral("Start"));
        QVERIFY(FMain->FormClose());
        QVERIFY2(dialogi->records.empty(), qPrintable(dialogi->records.front().text));
    }

    // A titled Save refreshes the stage list; the first Save and Save as do not, and Save as
    // leaves the recent list alone. The save dialog offers the name last chosen in it.
    void zapis_z_nazwa_odswieza_liste()
    {
        IniProjektu.WriteString("Pierwszy", "Typ", "E");
        dialogi->answers = {Sciezka(QStringLiteral("a.mud"))};
        FMain->Zapisz1->trigger();
        QCOMPARE(NazwyNaLiscie(), QStringList{"Start"});

        FMain->Zapisz1->trigger();
        QVERIFY(dialogi->records.size() == 1);  // the first save's dialog alone
        QVERIFY(NazwyNaLiscie().contains(QStringLiteral("Pierwszy")));

        IniProjektu.WriteString("Drugi", "Typ", "E");
        dialogi->answers = {Sciezka(QStringLiteral("b.mud"))};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->records.back().request.fileName, Sciezka(QStringLiteral("a.mud")));
        QVERIFY(!NazwyNaLiscie().contains(QStringLiteral("Drugi")));
        QCOMPARE(NazwaPliku, Sciezka(QStringLiteral("b.mud")));
        QCOMPARE(FMain->windowTitle(), Tytul(Sciezka(QStringLiteral("b.mud"))));
        QVERIFY(Odszyfruj(NazwaPliku).contains(QStringLiteral("[Drugi]")));
        QCOMPARE(FMain->MRU->Count(), 0);
    }

    // A save that cannot write its file says so and changes nothing: the old file stays whole,
    // no temporary file stays behind, and the name, the untitled flag and the caption keep their
    // values.
    void nieudany_zapis_data()
    {
        QTest::addColumn<QString>("polecenie");  // "zapisz" or "jako"
        QTest::addColumn<bool>("zNazwa");
        QTest::addColumn<bool>("limit");  // a file-size limit instead of a folder that is a file
        QTest::newRow("pierwszy zapis do folderu, który jest plikiem") << "zapisz" << false << false;
        QTest::newRow("zapisz jako do folderu, który jest plikiem") << "jako" << true << false;
        QTest::newRow("zapis ponad limit rozmiaru") << "zapisz" << true << true;
        QTest::newRow("zapis bez nazwy ponad limit rozmiaru") << "zapisz" << false << true;
    }
    void nieudany_zapis()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, zNazwa);
        QFETCH(bool, limit);
        const QString stary = Sciezka(QStringLiteral("stary.mud"));
        if (zNazwa)
            ZapiszJako(stary);
        QFile zawadzajacy(Sciezka(QStringLiteral("plik")));
        QVERIFY(zawadzajacy.open(QIODevice::WriteOnly));
        zawadzajacy.close();
        const QString cel = limit ? (zNazwa ? stary : Sciezka(QStringLiteral("nowy.mud")))
                                  : Sciezka(QStringLiteral("plik/nowy.mud"));
        const QByteArray plikPrzed = Bajty(stary);
        FMain->Opis->setPlainText(QString(3000, u'x'));
        FMain->ZapiszEtap();
        const Stan przed = BiezacyStan();
        const QStringList plikiPrzed = QDir(folder->path()).entryList(QDir::Files | QDir::Hidden);

        const bool zDialogiem = !zNazwa || polecenie == QLatin1String("jako");
        if (zDialogiem)
            dialogi->answers = {cel};
        {
            std::unique_ptr<LimitRozmiaru> ograniczenie;
            if (limit)
                ograniczenie = std::make_unique<LimitRozmiaru>(1024);
            if (polecenie == QLatin1String("jako"))
                FMain->Zapiszjako1->trigger();
            else
                QTest::mouseClick(FMain->BSave, Qt::LeftButton);
        }
        if (zDialogiem)
            QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        const ScriptedDialogs::Record komunikat = dialogi->TakeRecord();
        QCOMPARE(komunikat.caption, QStringLiteral("Fabulant"));
        QCOMPARE(komunikat.kind, MsgKind::Error);
        QCOMPARE(komunikat.text, QStringLiteral("Cannot create file ") + cel);
        QVERIFY(dialogi->records.empty());
        QVERIFY(BiezacyStan() == przed);
        QCOMPARE(Bajty(stary), plikPrzed);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), plikiPrzed);
    }
};

int main(int argc, char** argv)
{
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    TFMainPlikiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_pliki.moc"

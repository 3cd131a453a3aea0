// The whole road of a game: an author makes it in the editor's main window and its dialogs (five
// stages of all four kinds, a picture, an animated GIF, a sound, music, a skin and two items with
// icons, points and requirements), saves it and builds a distribution; the distribution is moved
// and the author's files are gone; the `reader` copied into it comes up on a real X server with
// the game's caption and music, and the game, played through the player's engine from the moved
// folder, finds its skin, pictures and icons and ends with the score the editor counted. The
// shipped sample game goes the same road: built into a distribution, moved, and played to its end.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "editor/OknaEdytora.h"
#include "editor/TFBudDystr.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "../player/qt_skora_wspolne.h"
#include "../player/support/OknaGracza.h"
#include "support/KrokiAutora.h"
#include "SerwerX.h"

#ifdef FABULANT_XCB
#include <xcb/xcb.h>
#endif

namespace {

const QString Reader = QStringLiteral(FABULANT_READER);
const QString Probki = QStringLiteral(FABULANT_PROBKI);  // the sample game's media
const QString Przygoda = QStringLiteral(FABULANT_PRZYGODA);  // the sample game as the build makes it

// The caption the game window shows: the title, " by " and the author's nickname.
const QString Podpis = QStringLiteral("Skarb w wieży by Autor");

void Klik(QAbstractButton* przycisk)
{
    QTest::mouseClick(przycisk, Qt::LeftButton, {}, QPoint(6, przycisk->height() / 2));
}

void Ustaw(QCheckBox* pole, bool stan)
{
    if (pole->isChecked() != stan)
        Klik(pole);
    QVERIFY2(pole->isChecked() == stan, qPrintable(pole->objectName()));
}

// Runs kroki on our own modal dialog that the next action opens.
void WDialogu(const std::function<void(QDialog*)>& kroki)
{
    QTimer::singleShot(0, qApp, [kroki] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            kroki(d);
            if (d->isVisible())
                d->reject();
        }
    });
}

#ifdef FABULANT_XCB
// The names of the top-level windows on an X display.
QStringList TytulyOkien(const QByteArray& display)
{
    QStringList tytuly;
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return tytuly;
    }
    const auto atom = [c](const char* nazwa) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nazwa)), nazwa), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    const xcb_atom_t nazwaOkna = atom("_NET_WM_NAME");
    xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (xcb_query_tree_reply_t* drzewo = xcb_query_tree_reply(c, xcb_query_tree(c, ekran->root), nullptr)) {
        const xcb_window_t* okna = xcb_query_tree_children(drzewo);
        for (int i = 0; i < xcb_query_tree_children_length(drzewo); ++i) {
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, okna[i], nazwaOkna, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
            if (p && xcb_get_property_value_length(p) > 0)
                tytuly << QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(p)),
                                            xcb_get_property_value_length(p));
            free(p);
        }
        free(drzewo);
    }
    xcb_disconnect(c);
    return tytuly;
}
#endif

bool JestDzwiek(const QString& plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    return std::any_of(b.begin(), b.end(), [](char c) { return c != 0; });
}

QImage Obrazek(const QString& sciezka)
{
    return QImage(sciezka).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class DistributionRoadTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;
    QTemporaryDir tmp;
    QString folderStartowy;
    QByteArray staraSciezka;
    QString gra;  // the moved distribution's game file

    QString Autor(const QString& nazwa) const { return tmp.filePath(QStringLiteral("autor/") + nazwa); }

    // The author's media: the sample game's pictures, sounds and icons, and a skin archive of a
    // 400 x 300 window without a mask.
    void PrzygotujMedia()
    {
        QDir().mkpath(Autor(QStringLiteral("media")));
        for (const char* plik : {"Rys/zamek.jpg", "Rys/pochodnia.gif", "Snd/dzwon.wav", "Snd/muzyka.mid"})
            QVERIFY(QFile::copy(Probki + QLatin1Char('/') + QLatin1String(plik),
                                Autor(QStringLiteral("media/") + QFileInfo(QLatin1String(plik)).fileName())));
        // Item icons are icon files.
        for (const char* ikona : {"klucz", "lampa"})
            QVERIFY(QImage(Probki + QStringLiteral("/Rys/%1.bmp").arg(QLatin1String(ikona)))
                        .save(Autor(QStringLiteral("media/%1.ico").arg(QLatin1String(ikona))), "ICO"));
        QVERIFY(!skora_test::ZapiszArchiwum(
                     Autor(QStringLiteral("media/wieza.ski")),
                     {{"skin.ski", "[Skin]\r\nEn=0\r\nW=400\r\nH=300\r\n"}})
                     .isEmpty());
    }

private slots:
    void initTestCase()
    {
        folderStartowy = QDir::currentPath();
        // The editor finds the player and the metafile helper where the build put them.
        staraSciezka = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(QFileInfo(Reader).absolutePath()) + ':' + staraSciezka);
        auto d = std::make_unique<ScriptedDialogs>();
        dialogi = d.get();
        Dialogs::Install(std::move(d));
    }
    void cleanupTestCase()
    {
        Dialogs::Install(nullptr);
        qputenv("PATH", staraSciezka);
        QDir::setCurrent(folderStartowy);
    }

    void autor_tworzy_gre_i_buduje_dystrybucje()
    {
        PrzygotujMedia();
        UtworzOknaEdytora();
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));

        // The project's information: title, nickname, music and skin.
        WDialogu([this](QDialog*) {
            FInfoProjekt->PNazwa->setText(QStringLiteral("Skarb w wieży"));
            FInfoProjekt->LXywa->setText(QStringLiteral("Autor"));
            FInfoProjekt->PMIDI->setText(Autor(QStringLiteral("media/muzyka.mid")));
            Ustaw(FInfoProjekt->CSkora, true);
            FInfoProjekt->FSkora->setText(Autor(QStringLiteral("media/wieza.ski")));
            QTest::mouseClick(FInfoProjekt->Button1, Qt::LeftButton);
        });
        FMain->Informacje1->trigger();
        QCOMPARE(FInfoProjekt->isVisible(), false);

        // Two items with icons, added and named in the catalogue.
        WDialogu([this](QDialog*) {
            TFPrzedmioty& k = *FPrzedmioty;
            const std::pair<QString, QString> przedmioty[] = {{QStringLiteral("Klucz"), QStringLiteral("klucz.ico")},
                                                              {QStringLiteral("Lampa"), QStringLiteral("lampa.ico")}};
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(k.SpeedButton1, Qt::LeftButton);
                k.LP->setCurrentRow(i);
                k.LPClick();
                dialogi->answers = {przedmioty[i].first};
                QTest::mouseClick(k.ZmNaz, Qt::LeftButton);
                k.LP->setCurrentRow(i);
                k.LPClick();
                dialogi->answers = {Autor(QStringLiteral("media/") + przedmioty[i].second)};
                QTest::mouseClick(k.NazwaIkony->Przycisk, Qt::LeftButton);
                k.Opis->setPlainText(QStringLiteral("Przedmiot ") + przedmioty[i].first);
                QTest::mouseClick(k.UpdBut, Qt::LeftButton);
            }
            QTest::mouseClick(k.SpeedButton4, Qt::LeftButton);
        });
        FMain->Listaprzedmiotw1->trigger();
        QCOMPARE(FMain->NazwaPrzedm->count(), 2);

        // Four new stages, renamed: the garden and the shed hand out items, the tower has arrows,
        // the treasury ends the game.
        const QString etapy[] = {QStringLiteral("Ogród"), QStringLiteral("Wieża"), QStringLiteral("Szopa"),
                                 QStringLiteral("Skarbiec")};
        for (const QString& etap : etapy) {
            QTest::mouseClick(FMain->BNewLevel, Qt::LeftButton);
            dialogi->answers = {etap};
            QTest::mouseClick(FMain->BZmNazwe, Qt::LeftButton);
            QCOMPARE(FMain->CLevel->currentText(), etap);
        }
        QCOMPARE(FMain->Lista->Wierszy(), 5);

        // Skarbiec: the end.
        FMain->Opis->setPlainText(QStringLiteral("Skrzynia pełna złota. Koniec!"));
        Wybierz(FMain->Typ, QStringLiteral("Koniec"));

        // Szopa: gives the lamp, then back to the tower.
        PrzejdzDo(QStringLiteral("Szopa"));
        FMain->Opis->setPlainText(QStringLiteral("W szopie wisi lampa."));
        Wybierz(FMain->Typ, QStringLiteral("Inwentarz"));
        Wybierz(FMain->NazwaPrzedm, QStringLiteral("Lampa"));
        Wybierz(FMain->DrogaPrzedm, QStringLiteral("Wieża"));

        // Ogród: gives the key, then back to the start.
        PrzejdzDo(QStringLiteral("Ogród"));
        FMain->Opis->setPlainText(QStringLiteral("Pod krzakiem leży klucz."));
        Wybierz(FMain->Typ, QStringLiteral("Inwentarz"));
        Wybierz(FMain->NazwaPrzedm, QStringLiteral("Klucz"));
        Wybierz(FMain->DrogaPrzedm, QStringLiteral("Start"));

        // Wieża: an animated torch; up to the treasury needs the lamp and is worth 10; left to the shed.
        PrzejdzDo(QStringLiteral("Wieża"));
        FMain->Opis->setPlainText(QStringLiteral("Schody giną w ciemności."));
        Wybierz(FMain->Typ, QStringLiteral("Kierunki"));
        // Switching the picture on asks for its file.
        dialogi->answers = {Autor(QStringLiteral("media/pochodnia.gif"))};
        Ustaw(FMain->Fr, true);
        Ustaw(FMain->f2, false);
        Ustaw(FMain->f4, false);
        Wybierz(FMain->Up, QStringLiteral("Skarbiec"));
        Wybierz(FMain->Left, QStringLiteral("Szopa"));
        WDialogu([](QDialog*) {
            FDroga->Pkt->SetValue(10);
            Ustaw(FDroga->CDPrzedm, true);
            Wybierz(FDroga->CPrzedm, QStringLiteral("Lampa"));
            QTest::mouseClick(FDroga->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(FMain->BTUp, Qt::LeftButton);

        // Start: the castle and the bell; the gate needs the key, takes it and is worth 5.
        PrzejdzDo(QStringLiteral("Start"));
        FMain->Opis->setPlainText(QStringLiteral("Stoisz pod wieżą."));
        dialogi->answers = {Autor(QStringLiteral("media/zamek.jpg"))};
        Ustaw(FMain->Fr, true);
        FMain->PC1->setCurrentWidget(FMain->Dzwiek);
        dialogi->answers = {Autor(QStringLiteral("media/dzwon.wav"))};
        Ustaw(FMain->fs, true);
        FMain->B1->setText(QStringLiteral("Otwórz bramę"));
        Wybierz(FMain->E1, QStringLiteral("Wieża"));
        FMain->B2->setText(QStringLiteral("Idź do ogrodu"));
        Wybierz(FMain->E2, QStringLiteral("Ogród"));
        Ustaw(FMain->T3, false);
        Ustaw(FMain->T4, false);
        WDialogu([](QDialog*) {
            FDroga->Pkt->SetValue(5);
            Ustaw(FDroga->CDPrzedm, true);
            Wybierz(FDroga->CPrzedm, QStringLiteral("Klucz"));
            Ustaw(FDroga->CBUsun, true);
            QTest::mouseClick(FDroga->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(FMain->But1, Qt::LeftButton);

        // Saved, then built into a folder that does not exist yet.
        const QString projekt = Autor(QStringLiteral("Skarb.mud"));
        dialogi->answers = {projekt};
        QTest::mouseClick(FMain->BSave, Qt::LeftButton);
        QVERIFY(QFile::exists(projekt));
        QCOMPARE(IniProjektu.ReadInteger("Projekt", "Max", 0), 15);
        const QString budowa = tmp.filePath(QStringLiteral("budowa/Skarb"));
        dialogi->records.clear();
        dialogi->answers = {QStringLiteral("&Tak")};
        WDialogu([&](QDialog*) {
            FBudDystr->DirEdit->setText(budowa);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QCOMPARE(FBudDystr->LCyfra->text(), QStringLiteral("0"));
            QTest::mouseClick(FBudDystr->Bcl, Qt::LeftButton);
        });
        FMain->Zbudujdystrybucj1->trigger();
        QCOMPARE(dialogi->records.size(), size_t(1));  // only "Czy chcesz utworzyć folder"
        UsunOknaEdytora();
        ZerujStanEdytora();

        // The distribution goes elsewhere; the author's folder is gone.
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("gracz"))));
        QVERIFY(QDir().rename(budowa, tmp.filePath(QStringLiteral("gracz/Skarb"))));
        QVERIFY(QDir(Autor(QString())).removeRecursively());
        gra = tmp.filePath(QStringLiteral("gracz/Skarb/Skarb.mud"));
        QVERIFY(QFile::exists(gra));
        QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("gracz/Skarb/reader"))).isExecutable());
        QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("gracz/Skarb/fabulant-metafile"))).isExecutable());
    }

    void reader_z_dystrybucji_startuje_z_podpisem_gry()
    {
        QVERIFY(!gra.isEmpty());
#ifndef FABULANT_XCB
        QSKIP("built without xcb: the window's caption cannot be read");
#else
        if (!SerwerX::Jest())
            QSKIP("Xvfb is not installed");
        const SerwerX serwer("1024x768x24");
        QVERIFY2(!serwer.Display().isEmpty(), serwer.Blad());
        const QByteArray display = serwer.Display();

        // Started as a player starts it: in the distribution's folder, on the game file's name.
        const QString folder = QFileInfo(gra).absolutePath();
        const QString dzwiek = tmp.filePath(QStringLiteral("dzwiek.raw"));
        QProcess gracz;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), dzwiek);
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));  // not the build's programs
        gracz.setProcessEnvironment(env);
        gracz.setWorkingDirectory(folder);
        gracz.setProcessChannelMode(QProcess::ForwardedChannels);
        gracz.start(folder + QStringLiteral("/reader"), {QStringLiteral("Skarb.mud")});
        QVERIFY(gracz.waitForStarted(60000));
        // The caption as the window system shows it (Qt may append the program's display name).
        const auto podpisan = [&display] {
            const QStringList tytuly = TytulyOkien(display);
            return std::any_of(tytuly.begin(), tytuly.end(), [](const QString& t) { return t.startsWith(Podpis); });
        };
        // A player that ended (it could not open the display, say) fails at once, not after the wait.
        QTRY_VERIFY_WITH_TIMEOUT(podpisan() || gracz.state() != QProcess::Running, 60000);
        QCOMPARE(gracz.state(), QProcess::Running);
        QVERIFY(podpisan());
        // The music from the distribution's Snd folder plays.
        QTRY_VERIFY_WITH_TIMEOUT(JestDzwiek(dzwiek), 60000);
        QCOMPARE(gracz.state(), QProcess::Running);
        gracz.kill();
        gracz.waitForFinished(5000);
#endif
    }

    void gra_z_przeniesionej_dystrybucji_do_konca()
    {
        QVERIFY(!gra.isEmpty());
        dialogi->Clear();
        UtworzOknaGracza();
        FGra->Load(gra);
        const QDir folder = QFileInfo(gra).absoluteDir();
        QCOMPARE(QDir::current(), folder);
        QCOMPARE(FGra->windowTitle(), Podpis);
        // The game's own skin, found in the moved folder (the built-in one is another size).
        QCOMPARE(IniSkory.ReadString("Skin", "W", ""), std::string("400"));
        QCOMPARE(MaxPunkty, 15);
        QVERIFY(QFileInfo(FGra->MIDI->FileName).isFile());

        // Start: the castle picture and the bell.
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(FGra->Rys->currentWidget(), FGra->RysT);
        QCOMPARE(FGra->BMP->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 Obrazek(folder.filePath(QStringLiteral("Rys/zamek.jpg"))));
        QVERIFY(QFileInfo(FGra->Player->FileName).isFile());

        // The gate stays shut without the key; the garden hands it out, with its own icon.
        FGra->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Start"));
        FGra->b2Click();
        QCOMPARE(AktualnyEtap, std::string(ToCp1250(QStringLiteral("Ogród"))));
        QCOMPARE(FGra->LP->count(), 1);
        QCOMPARE(FGra->ImList.back().toImage().convertToFormat(QImage::Format_RGB32),
                 Obrazek(folder.filePath(QStringLiteral("Rys/klucz.ico"))));
        FGra->Button1Click();
        QCOMPARE(AktualnyEtap, std::string("Start"));

        // The key opens the gate and is used up; the tower's torch is animated.
        FGra->b1Click();
        QCOMPARE(AktualnyEtap, std::string(ToCp1250(QStringLiteral("Wieża"))));
        QCOMPARE(FGra->LP->count(), 0);
        QCOMPARE(PunktyGracza, 5);
        QCOMPARE(FGra->Rys->currentWidget(), FGra->Anim);

        // Up needs the lamp from the shed.
        FGra->GClick();
        QCOMPARE(AktualnyEtap, std::string(ToCp1250(QStringLiteral("Wieża"))));
        FGra->LClick();
        QCOMPARE(AktualnyEtap, std::string("Szopa"));
        QCOMPARE(FGra->ImList.back().toImage().convertToFormat(QImage::Format_RGB32),
                 Obrazek(folder.filePath(QStringLiteral("Rys/lampa.ico"))));
        FGra->Button1Click();
        FGra->GClick();
        QCOMPARE(AktualnyEtap, std::string("Skarbiec"));
        QCOMPARE(PunktyGracza, 15);

        dialogi->answers = {QStringLiteral("OK"), QStringLiteral("&No")};
        FGra->Button2Click();
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Zdobyłeś 15 punktów\rna 15 możliwych"));
        UsunOknaGracza();
    }

    // README's own walk with the shipped sample game: opened in the editor, F12, "Start"; the
    // distribution is moved and played through to the treasury from its new place, its BMP item
    // icons shown from its own Rys folder.
    void przygoda_z_przeniesionej_dystrybucji()
    {
        dialogi->Clear();
        UtworzOknaEdytora();
        FMain->MRUClick(Przygoda);
        QCOMPARE(NazwaPliku, Przygoda);
        const QString budowa = tmp.filePath(QStringLiteral("budowa/Przygoda"));
        dialogi->answers = {QStringLiteral("&Tak")};
        WDialogu([&](QDialog*) {
            FBudDystr->DirEdit->setText(budowa);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QCOMPARE(FBudDystr->LPozost->text(), QStringLiteral("Pozostało plików:"));
            QCOMPARE(FBudDystr->LCyfra->text(), QStringLiteral("0"));
            QTest::mouseClick(FBudDystr->Bcl, Qt::LeftButton);
        });
        FMain->Zbudujdystrybucj1->trigger();  // F12
        QCOMPARE(dialogi->records.size(), size_t(1));
        QCOMPARE(dialogi->records[0].text, QStringLiteral("Czy chcesz utworzyć folder"));
        UsunOknaEdytora();
        ZerujStanEdytora();

        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("gracz2"))));
        QVERIFY(QDir().rename(budowa, tmp.filePath(QStringLiteral("gracz2/Przygoda"))));
        const QString przeniesiona = tmp.filePath(QStringLiteral("gracz2/Przygoda/Przygoda.mud"));
        const QDir folder = QFileInfo(przeniesiona).absoluteDir();
        for (const char* plik : {"reader", "Rys/zamek.jpg", "Rys/pochodnia.gif", "Rys/klucz.bmp", "Rys/lampa.bmp",
                                 "Snd/dzwon.wav", "Snd/muzyka.mid"})
            QVERIFY2(QFileInfo(folder.filePath(QLatin1String(plik))).isFile(), plik);

        dialogi->Clear();
        UtworzOknaGracza();
        FGra->Load(przeniesiona);
        QCOMPARE(QDir::current(), folder);
        QCOMPARE(FGra->windowTitle(), QStringLiteral("Przygoda w zamku by Fabulant"));
        QCOMPARE(MaxPunkty, 24);
        QCOMPARE(QFileInfo(FGra->MIDI->FileName).canonicalFilePath(),
                 QFileInfo(folder.filePath(QStringLiteral("Snd/muzyka.mid"))).canonicalFilePath());
        QCOMPARE(FGra->BMP->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 Obrazek(folder.filePath(QStringLiteral("Rys/zamek.jpg"))));

        const QImage klucz = Obrazek(folder.filePath(QStringLiteral("Rys/klucz.bmp")));
        QVERIFY(klucz != DomyslnaBitmapa.convertToFormat(QImage::Format_RGB32));
        FGra->b2Click();  // round the walls
        FGra->GClick();   // the garden hands out the key
        QCOMPARE(AktualnyEtap, std::string("Ogrod"));
        QCOMPARE(FGra->LP->count(), 1);
        QCOMPARE(FGra->ImList.back().toImage().convertToFormat(QImage::Format_RGB32), klucz);
        FGra->Button1Click();
        FGra->DClick();   // back to the start
        FGra->b1Click();  // the gate
        QCOMPARE(AktualnyEtap, std::string("Brama"));
        QVERIFY(QFileInfo(FGra->Player->FileName).isFile());
        FGra->b1Click();  // the key opens it and stays in the lock
        QCOMPARE(AktualnyEtap, std::string("Dziedziniec"));
        QCOMPARE(FGra->LP->count(), 0);
        FGra->PClick();   // the stable hands out the torch at once
        QCOMPARE(AktualnyEtap, std::string("Dziedziniec"));
        QCOMPARE(FGra->ImList.back().toImage().convertToFormat(QImage::Format_RGB32),
                 Obrazek(folder.filePath(QStringLiteral("Rys/lampa.bmp"))));
        FGra->GClick();   // the dark corridor, lit
        QCOMPARE(AktualnyEtap, std::string("Korytarz"));
        QCOMPARE(FGra->Rys->currentWidget(), FGra->Anim);
        FGra->b1Click();  // the treasury
        QCOMPARE(AktualnyEtap, std::string("Skarbiec"));
        QCOMPARE(PunktyGracza, 24);
        dialogi->answers = {QStringLiteral("OK"), QStringLiteral("&No")};
        FGra->Button2Click();
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Zdobyłeś 24 punktów\rna 24 możliwych"));
        UsunOknaGracza();
    }
};

QTEST_MAIN(DistributionRoadTest)
#include "qt_dystrybucja.moc"

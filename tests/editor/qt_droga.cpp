// The choice-properties dialog: its eight openers, what it shows, what OK writes and what Anuluj
// leaves alone.
#include <QTextBrowser>
#include <QtTest>

#include "editor/Pomoc.h"
#include "editor/TFDroga.h"
#include "editor/TFMain.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"

namespace {

const char* const Projekt = "[Projekt]\nMax=0\n[@Items]\nKlucz=\"\"%\"\"\nLatarnia=\"\"%\"\"\n"
                            "[Start]\nTyp=S\nOC=0\n[Inny]\nTyp=E\n";

// A key of the stage "Start", or "<brak>" when it is missing.
QString Klucz(const char* nazwa)
{
    // ValueExists is asked first so a missing key reads as "<brak>" and stays distinct from a key
    // stored empty, which ReadString with a "" default could not show.
    if (!IniProjektu.ValueExists("Start", nazwa))
        return QStringLiteral("<brak>");
    return FromCp1250(IniProjektu.ReadString("Start", nazwa, ""));
}

QPushButton* Otwieracz(const QString& nazwa)
{
    // The openers are found by object name on the main window, so the test rows must carry the
    // widgets' object names rather than their captions.
    return FMain->findChild<QPushButton*>(nazwa);
}

}  // namespace

// Each test shows the editor window in init and closes it in cleanup, loads a project with
// PokazProjekt, then drives the dialog through Otworz with the opener's own click.
class TFDrogaTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    // Opens the dialog with the opener's real click and runs kroki on it while it is shown.
    void Otworz(const QString& przycisk, std::function<void(TFDroga*)> kroki)
    {
        bool otwarte = false;
        // The handler is registered before the click because it has to run while the dialog is
        // shown during that click.
        PrzyModalnym([&](QDialog* d) {
            otwarte = true;
            // Comparing with FDroga proves that the modal window which appeared is this dialog and
            // not some other box.
            QCOMPARE(d, FDroga);
            kroki(FDroga);
        });
        Otwieracz(przycisk)->click();
        // otwarte proves the click opened a modal window at all, and the next check proves the
        // steps closed it again.
        QVERIFY(otwarte);
        QVERIFY(!FDroga->isVisible());
    }

private slots:
    void init()
    {
        QVERIFY(PokazOknoEdytora(dialogi));
        // Cleared so that each test sees only the id stored by its own opener.
        EdytowanyPrzycisk.clear();
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    // Each row gives the opener's object name, the id the dialog records in EdytowanyPrzycisk, the
    // expected title, and the number 1–4 that it edits. The arrows share those numbers with the
    // choice buttons: Up 1, Down 2, Left 3, Right 4.
    void osiem_przyciskow_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<int>("n");
        QTest::newRow("wybór 1") << "But1" << "But1" << "Właściwości przycisku nr 1" << 1;
        QTest::newRow("wybór 2") << "But2" << "But2" << "Właściwości przycisku nr 2" << 2;
        QTest::newRow("wybór 3") << "But3" << "But3" << "Właściwości przycisku nr 3" << 3;
        QTest::newRow("wybór 4") << "But4" << "But4" << "Właściwości przycisku nr 4" << 4;
        QTest::newRow("w górę") << "BTUp" << "Up" << "Właściwości strzałki w górę" << 1;
        QTest::newRow("w dół") << "BTDown" << "Down" << "Właściwości strzałki w dół" << 2;
        QTest::newRow("w lewo") << "BTLeft" << "Left" << "Właściwości strzałki w lewo" << 3;
        QTest::newRow("w prawo") << "BTRight" << "Right" << "Właściwości strzałki w prawo" << 4;
    }
    void osiem_przyciskow()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, id);
        QFETCH(QString, tytul);
        QFETCH(int, n);
        // Every number has something stored, so a dialog that reads or writes the wrong number
        // shows it. Number n requires "klucz" (the catalogue spells it "Klucz").
        QString start = QStringLiteral("[Start]\nTyp=S\n");
        // For n=2 this gives p1=1, W1P=Latarnia, UT1=Ciemno 1, then p2=7, W2P=klucz, W2U=1,
        // UT2=Brak klucza, and so on. Only number n holds 7 points and the use-up flag.
        for (int i = 1; i <= 4; ++i)
            start += i == n ? QStringLiteral("p%1=7\nW%1P=klucz\nW%1U=1\nUT%1=Brak klucza\n").arg(i)
                            : QStringLiteral("p%1=%1\nW%1P=Latarnia\nUT%1=Ciemno %1\n").arg(i);
        // The replace only matches if Projekt keeps the exact "[Start]\nTyp=S\nOC=0\n" text.
        PokazProjekt(QString::fromUtf8(Projekt).replace(QStringLiteral("[Start]\nTyp=S\nOC=0\n"), start),
              QStringLiteral("Start"));
        const QString przed = TekstDokumentu();
        const std::string nP = "W" + std::to_string(n) + "P", nU = "W" + std::to_string(n) + "U",
                          nT = "UT" + std::to_string(n);

        Otworz(przycisk, [&](TFDroga* d) {
            QCOMPARE(EdytowanyPrzycisk, id);
            QCOMPARE(d->windowTitle(), tytul);
            // The dialog takes the stored 7 from number n, shows the requirement in the
            // catalogue's spelling, and ticks use-up and the user text.
            QCOMPARE(d->Pkt->Value(), 7);
            QCOMPARE(d->CPrzedm->count(), 2);
            QVERIFY(d->CDPrzedm->isChecked());
            QCOMPARE(d->CPrzedm->currentText(), QStringLiteral("Klucz"));
            QVERIFY(d->CPrzedm->isEnabled());
            QVERIFY(d->CBUsun->isChecked());
            QVERIFY(d->CBUsun->isEnabled());
            QVERIFY(d->RBUser->isChecked());
            QCOMPARE(d->UserText->text(), QStringLiteral("Brak klucza"));
            QVERIFY(d->UserText->isEnabled());

            // Every field is changed before OK: points, item, use-up, and the default text instead
            // of the user text.
            d->Pkt->SetText(QStringLiteral("-3"));
            d->CPrzedm->setCurrentIndex(1);
            QTest::mouseClick(d->CBUsun, Qt::LeftButton);
            QTest::mouseClick(d->RBDefault, Qt::LeftButton);
            QVERIFY(!d->UserText->isEnabled());
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });

        // OK puts the points only into PunktyEtapu; the document keeps the old pN value (see the
        // comparison below).
        QCOMPARE(PunktyEtapu[n - 1], -3);
        QCOMPARE(Klucz(nP.c_str()), QStringLiteral("Latarnia"));
        QCOMPARE(Klucz(nU.c_str()), QStringLiteral("0"));
        // With RBDefault chosen, OK removes the UTn key instead of storing an empty one.
        QCOMPARE(Klucz(nT.c_str()), QStringLiteral("<brak>"));
        // OK clears the edited id, while Anuluj leaves it set (see anuluj_niczego_nie_zmienia).
        QVERIFY(EdytowanyPrzycisk.isEmpty());
        // The other numbers and the points keys are untouched: the points reach the document only
        // at the next store.
        QString po = przed;
        // The expected text is the snapshot with exactly these three edits applied; the "\r\n"
        // shows that the document text uses CRLF line ends.
        po.replace(QStringLiteral("W%1P=klucz").arg(n), QStringLiteral("W%1P=Latarnia").arg(n))
            .replace(QStringLiteral("W%1U=1").arg(n), QStringLiteral("W%1U=0").arg(n))
            .replace(QStringLiteral("UT%1=Brak klucza\r\n").arg(n), QString());
        QCOMPARE(TekstDokumentu(), po);
        QStringList punkty{"1", "2", "3", "4"};
        punkty[n - 1] = QStringLiteral("-3");
        // For n=2 the label reads "1/-3/3/4".
        QCOMPARE(FMain->Punkty->text(), punkty.join(QLatin1Char('/')));
        // The items label cuts each name to five characters, so "Latarnia" shows as "Latar".
        QStringList przedmioty{"Latar", "Latar", "Latar", "Latar"};
        QCOMPARE(FMain->PPrzedmioty->text(), przedmioty.join(QLatin1Char('/')));
    }

    void anuluj_niczego_nie_zmienia()
    {
        // Number 2 gets 5 points and a requirement with W2U=1.
        PokazProjekt(QString::fromUtf8(Projekt).replace(QStringLiteral("OC=0\n"),
                                                 QStringLiteral("OC=0\np2=5\nW2P=Klucz\nW2U=1\n")),
              QStringLiteral("Start"));
        const QString przed = TekstDokumentu();
        const QString punkty = FMain->Punkty->text(), przedmioty = FMain->PPrzedmioty->text();
        QCOMPARE(punkty, QStringLiteral("0/5/0/0"));
        // "-" marks a number with no requirement, and the star shows only when W2U=1 is stored
        // (compare "Klucz" in punkty_zachowane_przy_wyborze_w_kombi, where no use-up key exists).
        QCOMPARE(przedmioty, QStringLiteral("-/Klucz*/-/-"));
        Otworz(QStringLiteral("But2"), [&](TFDroga* d) {
            d->Pkt->SetText(QStringLiteral("99"));
            // Unticking the requirement disables both the item combo and the use-up box.
            QTest::mouseClick(d->CDPrzedm, Qt::LeftButton);
            QVERIFY(!d->CPrzedm->isEnabled());
            QVERIFY(!d->CBUsun->isEnabled());
            QTest::mouseClick(d->RBUser, Qt::LeftButton);
            QVERIFY(d->UserText->isEnabled());
            d->UserText->setText(QStringLiteral("nowy"));
            // Enter and Esc in a field press neither OK nor Anuluj.
            QTest::keyClick(d->UserText, Qt::Key_Return);
            QTest::keyClick(d->UserText, Qt::Key_Escape);
            // Still visible after Return and Escape, so neither key closed the dialog.
            QVERIFY(d->isVisible());
            // Button2 is Anuluj; everything edited above must be thrown away.
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QCOMPARE(TekstDokumentu(), przed);
        QCOMPARE(PunktyEtapu, (std::array<int32_t, 4>{0, 5, 0, 0}));
        QCOMPARE(FMain->Punkty->text(), punkty);
        QCOMPARE(FMain->PPrzedmioty->text(), przedmioty);
        QCOMPARE(EdytowanyPrzycisk, QStringLiteral("But2"));
        // The close box leaves everything too.
        Otworz(QStringLiteral("BTDown"), [&](TFDroga* d) {
            d->Pkt->SetText(QStringLiteral("1"));
            // Closing the window behaves like Anuluj, yet the Down id stays recorded.
            d->close();
        });
        QCOMPARE(TekstDokumentu(), przed);
        QCOMPARE(PunktyEtapu[1], 5);
        QCOMPARE(EdytowanyPrzycisk, QStringLiteral("Down"));
    }

    void wymaganie_data()
    {
        QTest::addColumn<QString>("katalog");
        QTest::addColumn<QString>("klucze");
        QTest::addColumn<bool>("wlacz");  // the author switches the requirement on
        QTest::addColumn<QString>("pokazany");
        QTest::addColumn<QString>("W1P");
        QTest::addColumn<QString>("W1U");
        // The stored "KLUCZ" matches the catalogue's "Klucz" regardless of case, and OK rewrites
        // it in the catalogue spelling with W1U=0.
        QTest::newRow("inna wielkość liter: zapisany tak, jak w katalogu")
            << "Klucz=\"\"%\"\"\n" << "W1P=KLUCZ\n" << false << "Klucz" << "Klucz" << "0";
        // An item missing from the catalogue shows the requirement as off, and OK deletes both W1P
        // and W1U.
        QTest::newRow("przedmiot spoza katalogu: wymaganie usunięte")
            << "Klucz=\"\"%\"\"\n" << "W1P=Miecz\nW1U=1\n" << false << "" << "<brak>" << "<brak>";
        // Ticking the requirement with no item chosen writes nothing for number 1.
        QTest::newRow("pusty katalog: włączone wymaganie bez przedmiotu")
            << "" << "" << true << "" << "<brak>" << "<brak>";
        QTest::newRow("włączone, ale nic nie wybrano")
            << "Klucz=\"\"%\"\"\n" << "" << true << "" << "<brak>" << "<brak>";
    }
    void wymaganie()
    {
        QFETCH(QString, katalog);
        QFETCH(QString, klucze);
        QFETCH(bool, wlacz);
        QFETCH(QString, pokazany);
        QFETCH(QString, W1P);
        QFETCH(QString, W1U);
        // The stage has no points keys, so only the requirement keys are under test.
        PokazProjekt(QStringLiteral("[@Items]\n") + katalog + QStringLiteral("[Start]\nTyp=S\n") + klucze,
              QStringLiteral("Start"));
        Otworz(QStringLiteral("But1"), [&](TFDroga* d) {
            // The requirement box is ticked, and the combo has a current index, exactly when an
            // item is shown.
            QCOMPARE(d->CDPrzedm->isChecked(), !pokazany.isEmpty());
            QCOMPARE(d->CPrzedm->currentText(), pokazany);
            QCOMPARE(d->CPrzedm->currentIndex() >= 0, !pokazany.isEmpty());
            if (wlacz) {
                QTest::mouseClick(d->CDPrzedm, Qt::LeftButton);
                QVERIFY(d->CPrzedm->isEnabled());
            }
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QCOMPARE(Klucz("W1P"), W1P);
        QCOMPARE(Klucz("W1U"), W1U);
        // The expected label is "-" when W1P is absent, else its first five characters.
        QCOMPARE(FMain->PPrzedmioty->text(), (W1P == QStringLiteral("<brak>") ? QStringLiteral("-") : W1P.left(5)) +
                                                 QStringLiteral("/-/-/-"));
    }

    void punkty_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("punkty");
        // Text that is not a number, a lone minus, an empty field or a value beyond int32 all give
        // 0; a leading plus sign and the int32 maximum are accepted.
        QTest::newRow("ujemne") << "-5" << -5;
        QTest::newRow("ze znakiem plus") << "+12" << 12;
        QTest::newRow("nie liczba") << "abc" << 0;
        QTest::newRow("sam minus") << "-" << 0;
        QTest::newRow("puste") << "" << 0;
        QTest::newRow("poza zakresem 32 bitów") << "2147483648" << 0;
        QTest::newRow("największa") << "2147483647" << 2147483647;
    }
    void punkty()
    {
        QFETCH(QString, tekst);
        QFETCH(int, punkty);
        PokazProjekt(QString::fromUtf8(Projekt), QStringLiteral("Start"));
        // Set after loading, and the dialog then shows 1, so the dialog reads its points from
        // PunktyEtapu and not from the document.
        PunktyEtapu = {1, 1, 1, 1};
        Otworz(QStringLiteral("BTRight"), [&](TFDroga* d) {
            QCOMPARE(d->Pkt->Value(), 1);
            d->Pkt->SetText(tekst);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QCOMPARE(PunktyEtapu, (std::array<int32_t, 4>{1, 1, 1, punkty}));
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("1/1/1/%1").arg(punkty));
    }

    void pole_punktow_przyjmuje_tylko_cyfry_i_znaki()
    {
        // A bare widget, independent of the editor window.
        TSpinEdit pole;
        pole.show();
        pole.SetText({});
        // Letters and spaces are dropped as typed, so "-1a2 x" becomes "-12".
        QTest::keyClicks(&pole, QStringLiteral("-1a2 x"));
        QCOMPARE(pole.Text(), QStringLiteral("-12"));
        // Stepping by 3 from -12 gives -9.
        pole.stepBy(3);
        QCOMPARE(pole.Value(), -9);
        pole.SetValue(2147483647);
        // Stepping stops at the int32 bounds instead of wrapping.
        pole.stepBy(1);
        QCOMPARE(pole.Value(), 2147483647);
        pole.SetValue(-2147483647 - 1);
        pole.stepBy(-1);
        QCOMPARE(pole.Value(), -2147483647 - 1);
    }

    void punkty_zachowane_przy_wyborze_w_kombi()
    {
        PokazProjekt(QString::fromUtf8(Projekt), QStringLiteral("Start"));
        Otworz(QStringLiteral("But3"), [&](TFDroga* d) {
            d->Pkt->SetText(QStringLiteral("8"));
            QTest::mouseClick(d->CDPrzedm, Qt::LeftButton);
            // Index 0 is the catalogue's first item, "Klucz".
            d->CPrzedm->setCurrentIndex(0);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("0/0/8/0"));
        // Choosing a stage in the stage combo stores the one on screen first, with its points.
        FMain->CLevel->setCurrentIndex(ZnajdzWCombo(FMain->CLevel, QStringLiteral("Inny")));
        emit FMain->CLevel->activated(FMain->CLevel->currentIndex());
        // Leaving Start wrote its on-screen points as p3.
        QCOMPARE(Klucz("p3"), QStringLiteral("8"));
        FMain->CLevel->setCurrentIndex(ZnajdzWCombo(FMain->CLevel, QStringLiteral("Start")));
        emit FMain->CLevel->activated(FMain->CLevel->currentIndex());
        // Coming back reloads 8 from the stored p3.
        QCOMPARE(PunktyEtapu[2], 8);
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("0/0/8/0"));
        QCOMPARE(Klucz("W3P"), QStringLiteral("Klucz"));
        QCOMPARE(Klucz("W3U"), QStringLiteral("<brak>"));  // the store keeps only a true use-up key
        QCOMPARE(FMain->PPrzedmioty->text(), QStringLiteral("-/-/Klucz/-"));
    }

    void pomoc_pokazuje_strone_okna()
    {
        UstawFolderPomocy(QStringLiteral(FABULANT_POMOC));
        QString strona;
        Otworz(QStringLiteral("But1"), [&](TFDroga* d) {
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            // The page is read only if the help window exists and is shown, so a missing window
            // fails the final comparison instead of being dereferenced.
            if (OknoPomocy() && OknoPomocy()->isVisible())
                strona = QFileInfo(OknoPomocy()->Strona->source().toLocalFile()).fileName();
            if (OknoPomocy())
                OknoPomocy()->close();
        });
        // Resetting the help folder keeps later tests from seeing this one's folder.
        UstawFolderPomocy({});
        // No message went through the scripted dialogs while help opened.
        QVERIFY(dialogi->records.empty());
        QCOMPARE(strona, QStringLiteral("droga.html"));
    }

    void punkty_zapisane_przy_zapisie_etapu()
    {
        PokazProjekt(QString::fromUtf8(Projekt), QStringLiteral("Start"));
        Otworz(QStringLiteral("But1"), [&](TFDroga* d) {
            d->Pkt->SetText(QStringLiteral("4"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        // Storing the stage writes the points from PunktyEtapu into the document.
        FMain->ZapiszEtap();
        QCOMPARE(Klucz("p1"), QStringLiteral("4"));
        // Max goes from 0 to 4 along with the stored points.
        QCOMPARE(IniProjektu.ReadInteger("Projekt", "Max", -1), 4);
    }
};

// QTEST_MAIN supplies main, creating the application and running each private slot between init
// and cleanup.
QTEST_MAIN(TFDrogaTest)
#include "qt_droga.moc"

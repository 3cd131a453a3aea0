// From the editor to the player: the built editor starts and stays up; a small game made through
// the main window's own controls and commands, saved as a project file, plays to its end in the
// player's game window with the score the editor counted.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "editor/OknaEdytora.h"
#include "editor/TFDroga.h"
#include "editor/TFMain.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "../player/support/OknaGracza.h"
#include "support/KrokiAutora.h"

namespace {

void Odznacz(QCheckBox* pole)
{
    if (pole->isChecked())
        QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(6, pole->height() / 2));
    QVERIFY(!pole->isChecked());
}

}  // namespace

class EditorToPlayerTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

private slots:
    void init()
    {
        auto d = std::make_unique<ScriptedDialogs>();
        dialogi = d.get();
        Dialogs::Install(std::move(d));
    }
    void cleanup() { Dialogs::Install(nullptr); }

    void edytor_startuje_i_trwa()
    {
        QProcess edytor;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        edytor.setProcessEnvironment(srodowisko);
        edytor.start(QStringLiteral(FABULANT_EDITOR), {});
        QVERIFY(edytor.waitForStarted());
        QVERIFY(!edytor.waitForFinished(2000));
        QCOMPARE(edytor.state(), QProcess::Running);
        edytor.kill();
        edytor.waitForFinished();
    }

    void gra_z_edytora_do_konca_w_graczu()
    {
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Rozstaje.mud"));
        UtworzOknaEdytora();
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));

        // "Level 1": the end.
        QTest::mouseClick(FMain->BNewLevel, Qt::LeftButton);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Level 1"));
        FMain->Opis->setPlainText(QStringLiteral("Dotarłeś do wieży. Koniec wędrówki."));
        Wybierz(FMain->Typ, QStringLiteral("Koniec"));
        QCOMPARE(FMain->Page->currentWidget(), FMain->Koniec);

        // "Level 2": a crossroads with one arrow, up, to the end.
        QTest::mouseClick(FMain->BNewLevel, Qt::LeftButton);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Level 2"));
        FMain->Opis->setPlainText(QStringLiteral("Ścieżka prowadzi pod górę."));
        Wybierz(FMain->Typ, QStringLiteral("Kierunki"));
        Odznacz(FMain->f2);
        Odznacz(FMain->f3);
        Odznacz(FMain->f4);
        Wybierz(FMain->Up, QStringLiteral("Level 1"));

        // "Start": two choices; the first is worth 5 points (set in its properties dialog).
        PrzejdzDo(QStringLiteral("Start"));
        FMain->Opis->setPlainText(QStringLiteral("Stoisz na rozstaju dróg."));
        FMain->B1->setText(QStringLiteral("Idź ścieżką"));
        Wybierz(FMain->E1, QStringLiteral("Level 2"));
        FMain->B2->setText(QStringLiteral("Idź prosto do wieży"));
        Wybierz(FMain->E2, QStringLiteral("Level 1"));
        Odznacz(FMain->T3);
        Odznacz(FMain->T4);
        QTimer::singleShot(0, qApp, [] {
            if (auto* d = qobject_cast<TFDroga*>(QApplication::activeModalWidget())) {
                d->Pkt->SetValue(5);
                QTest::mouseClick(d->Button1, Qt::LeftButton);
            }
        });
        QTest::mouseClick(FMain->But1, Qt::LeftButton);
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("5/0/0/0"));

        dialogi->answers = {plik};
        QTest::mouseClick(FMain->BSave, Qt::LeftButton);
        QVERIFY(QFile::exists(plik));
        QVERIFY(FMain->windowTitle().contains(QStringLiteral("Rozstaje.mud")));
        UsunOknaEdytora();
        ZerujStanEdytora();

        // The player plays it: the path worth points, then the arrow up to the end.
        dialogi->Clear();
        UtworzOknaGracza();
        FGra->Load(plik);
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(MaxPunkty, 5);
        QCOMPARE(FGra->s1->text(), QStringLiteral("Idź ścieżką"));
        QCOMPARE(FGra->Op1->toPlainText(), QStringLiteral("Stoisz na rozstaju dróg."));
        FGra->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Level 2"));
        FGra->GClick();
        QCOMPARE(AktualnyEtap, std::string("Level 1"));
        QCOMPARE(PunktyGracza, 5);
        dialogi->answers = {QStringLiteral("OK"), QStringLiteral("&No")};
        FGra->Button2Click();
        const ScriptedDialogs::Record wynik = dialogi->TakeRecord();
        QVERIFY2(wynik.text.contains(QStringLiteral("Zdobyłeś 5")), qPrintable(wynik.text));
        UsunOknaGracza();
    }
};

QTEST_MAIN(EditorToPlayerTest)
#include "qt_edytor.moc"

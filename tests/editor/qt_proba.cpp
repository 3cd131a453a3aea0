// The trial run: the player started on the project file, found beside the editor or on the PATH.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/TFMain.h"
#include "support/OknoEdytora.h"

class TrialRunTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QByteArray staraSciezka;

    // The arguments the stand-in player was started with, one a line, after their count.
    QStringList ArgumentyGracza()
    {
        const QString plik = folder.filePath(QStringLiteral("argumenty"));
        if (!QTest::qWaitFor([&] { return QFile::exists(plik + QStringLiteral(".gotowe")); }, 60000))
            return {QStringLiteral("(nie uruchomiono)")};
        QFile f(plik);
        f.open(QIODevice::ReadOnly);
        QStringList linie = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        linie.removeLast();
        QFile::remove(plik);
        QFile::remove(plik + QStringLiteral(".gotowe"));
        return linie;
    }

private slots:
    void initTestCase()
    {
        // A stand-in `reader` on the PATH writes its argument count and arguments.
        const QString skrypt = folder.filePath(QStringLiteral("reader"));
        QFile f(skrypt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nout=\"$(dirname \"$0\")/argumenty\"\nprintf '%s\\n' \"$#\" \"$@\" > \"$out\"\n"
                "touch \"$out.gotowe\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        staraSciezka = qgetenv("PATH");
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + staraSciezka);
    }
    void cleanupTestCase() { qputenv("PATH", staraSciezka); }
    void init()
    {
        ZainstalujDialogi();
        UtworzOknoEdytora();
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    void gracz_z_path()
    {
        QCOMPARE(TFMain::ProgramGracza(), folder.filePath(QStringLiteral("reader")));
    }

    void projekt_bez_nazwy_daje_pusty_argument()
    {
        FMain->Uruchom1->trigger();
        QCOMPARE(ArgumentyGracza(), (QStringList{QStringLiteral("1"), QString()}));
    }

    void sciezka_w_calosci_jednym_argumentem()
    {
        // Blanks, quotes and more than 255 characters: one argument, whole.
        NazwaPliku = QStringLiteral("/tmp/gry z \"cudzysłowem\"/") + QString(300, QLatin1Char('x')) +
                     QStringLiteral(" koniec.mud");
        BezNazwy = false;
        QTest::mouseClick(FMain->Podglad, Qt::LeftButton);
        QCOMPARE(ArgumentyGracza(), (QStringList{QStringLiteral("1"), NazwaPliku}));
    }

    void bez_gracza_nic_sie_nie_dzieje()
    {
        qputenv("PATH", "/nonexistent");
        FMain->PodgladClick();
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + staraSciezka);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("argumenty.gotowe"))));
    }
};

QTEST_MAIN(TrialRunTest)
#include "qt_proba.moc"

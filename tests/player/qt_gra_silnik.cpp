// The stage engine of the game window: stages of every type, items, choices and arrows, points,
// the end of the game and the notice line, each driven through the window's handlers.
#include <QDir>
#include <QElapsedTimer>
#include <QMovie>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"
#include "support/GraTestowa.h"

namespace {

// What the window shows of the stage on screen.
struct Ekran {
    std::string etap;
    QString opis;
    QWidget* obrazek;
    QWidget* panel;
    QStringList napisy;
    QList<bool> widoczne;  // b1..b4, then BG, BD, BL, BP

    bool operator==(const Ekran&) const = default;
};

QByteArray Bajty(const char* utf8)
{
    const std::string cp = Cp1250(QString::fromUtf8(utf8));
    return QByteArray(cp.data(), static_cast<qsizetype>(cp.size()));
}

// A game that exercises every stage type.
const char* const GraPodstawowa = R"([Projekt]
Nazwa=Próba
Max=0
[@Items]
Klucz=""%"Stary klucz|~zardzewiały~"
Lina="lina.bmp"%"Długa lina"
Mała="mala.bmp"%""
Zepsuta="brak.bmp"%"Nie ma pliku"
[Start]
Typ=S
OC=2
O_0=Jesteś w lesie.
O_1=Ścieżka biegnie na północ.
s1=Idź na północ
s1e=1
s1a=Strzalki
s2=Tylko napis
s2e=0
s3=Weź linę
s3e=1
s3a=DajLine
[Strzalki]
Typ=K
OC=1
O_0=Rozstaje.
ge=1
de=0
le=1
gjmp=Start
ljmp=Koniec
[Koniec]
Typ=E
OC=1
O_0=Koniec.
Text=nie czytany
[DajLine]
Typ=I
OC=1
O_0=Leży tu lina.
NP=Lina
Jump=Start
[DajKlucz]
Typ=I
NP=Klucz
Jump=Start
Fast=1
[Nieznany]
Typ=X
OC=1
O_0=Dziwne miejsce.
s1=nie czytany
[Maly]
Typ=s
OC=1
O_0=Małe s.
[BezTypu]
OC=1
O_0=Bez typu.
[PustyTyp]
Typ=
OC=1
O_0=Pusty typ.
[Szybki]
Typ=K
Fast=1
OC=1
O_0=Nie pokazany.
ge=0
de=1
[Opis3]
Typ=E
OC=3
O_0=a
O_2=c
[OpisZero]
Typ=E
OC=0
O_0=nie pokazany
[OpisUjemny]
Typ=E
OC=-2
O_0=nie pokazany
)";

// An inventory entry that counts how often its name is read.
class LiczonyWpis : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    static inline int odczyty = 0;
    QVariant data(int role) const override
    {
        if (role == RolaNazwy)
            ++odczyty;
        return QListWidgetItem::data(role);
    }
};

} // namespace

class GraSilnik : public QObject {
    Q_OBJECT

    TFGra* okno = nullptr;
    TFWelcome* powitanie = nullptr;
    ScriptedDialogs* dialogi = nullptr;
    QTemporaryDir folder;
    QString poczatkowy;

    void Gra(const char* ini) { IniGry.SetText(Cp1250(QString::fromUtf8(ini))); }

    Ekran Stan() const
    {
        Ekran e{AktualnyEtap, okno->Op1->toPlainText(), okno->Rys->currentWidget(),
                okno->PC1->currentWidget(), {}, {}};
        for (QLabel* s : {okno->s1, okno->s2, okno->s3, okno->s4})
            e.napisy << s->text();
        for (QWidget* b : {okno->b1, okno->b2, okno->b3, okno->b4, okno->BG, okno->BD, okno->BL,
                           okno->BP})
            e.widoczne << !b->isHidden();
        return e;
    }

    struct BladEtapu {
        const char* etap;
        const char* blad;
    };
    // Shows each stage after the choice stage "Start": it ends in its error, with the stage
    // current, the choice panel of "Start" still in place and no animation.
    void SprawdzBledy(std::initializer_list<BladEtapu> bledy)
    {
        for (const BladEtapu& b : bledy) {
            okno->Dalej("Start");
            try {
                okno->Dalej(b.etap);
                QFAIL(b.etap);
            } catch (const std::exception& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(b.blad));
            }
            QCOMPARE(AktualnyEtap, std::string(b.etap));
            QCOMPARE(okno->PC1->currentWidget(), okno->Syt);
            QVERIFY(okno->Ani->movie() == nullptr);
        }
    }

    QStringList Przedmioty() const
    {
        QStringList names;
        for (int i = 0; i < okno->LP->count(); ++i)
            names << okno->LP->item(i)->text();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        poczatkowy = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QDir(folder.path()).mkdir("Rys");
        QVERIFY(ZapiszPlik("lina.bmp", Bitmapa(32, 32, 0x00A0A0)));
        QVERIFY(ZapiszPlik("mala.bmp", Bitmapa(16, 8, 0xFF0000)));
        QVERIFY(ZapiszPlik("Rys/anim.gif", GifAnimowany()));
        QVERIFY(ZapiszPlik("Rys/still.GIF", GifAnimowany()));
        QVERIFY(ZapiszPlik("Rys/obraz.bmp", Bitmapa(40, 30, 0x00FF00)));
        QVERIFY(ZapiszPlik("Rys/obraz.png", QByteArray("\x89PNG\r\n\x1a\n", 8)));
    }

    void cleanupTestCase() { QDir::setCurrent(poczatkowy); }

    void init()
    {
        dialogi = ZainstalujDialogi();
        okno = new TFGra;
        powitanie = new TFWelcome;
        FWelcome = powitanie;
        Gra(GraPodstawowa);
    }

    void cleanup()
    {
        delete powitanie;
        FWelcome = nullptr;
        delete okno;
        Dialogs::Install(nullptr);
    }

    void nowe_okno_bez_etapu()
    {
        QVERIFY(AktualnyEtap.empty());
        QCOMPARE(okno->PC1->currentWidget(), okno->TabSheet1);
        QCOMPARE(okno->Rys->currentWidget(), okno->Nic);
        QVERIFY(okno->LM->isHidden());
        QVERIFY(okno->BUwaga->isHidden());
        QVERIFY(!okno->MessTim->isActive());
        QCOMPARE(okno->MessTim->interval(), 3000);
        QCOMPARE(okno->windowTitle(), QStringLiteral("QX's Fabulant Reader"));
        QCOMPARE(DomyslnaBitmapa.size(), QSize(32, 32));
        QCOMPARE(DomyslnaBitmapa.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(DomyslnaBitmapa.depth(), 24);
    }

    // Each stage type: its panel, which buttons stand, the labels and the description.
    void typy_etapow()
    {
        struct Przypadek {
            const char* etap;
            QWidget* TFGra::*panel;
            QList<bool> widoczne;
            QStringList napisy;
            QString opis;
        };
        const QStringList bez = {"", "", "", ""};
        const QList<bool> nic = {true, true, true, true, true, true, true, true};
        const std::vector<Przypadek> przypadki = {
            {"Start", &TFGra::Syt, {true, false, true, false, true, true, true, true},
             {"Idź na północ", "Tylko napis", "Weź linę", ""},
             "Jesteś w lesie.\nŚcieżka biegnie na północ."},
            {"Strzalki", &TFGra::Kierunki, {true, true, true, true, true, false, true, false},
             bez, "Rozstaje."},
            {"Koniec", &TFGra::Koniec, nic, bez, "Koniec."},
            {"Opis3", &TFGra::Koniec, nic, bez, "a\n\nc"},
            {"OpisZero", &TFGra::Koniec, nic, bez, ""},
            {"OpisUjemny", &TFGra::Koniec, nic, bez, ""},
        };
        for (const Przypadek& p : przypadki) {
            delete okno;
            okno = new TFGra;
            Gra(GraPodstawowa);
            okno->Dalej(p.etap);
            const Ekran e = Stan();
            QCOMPARE(e.etap, std::string(p.etap));
            QCOMPARE(e.panel, okno->*p.panel);
            QCOMPARE(e.widoczne, p.widoczne);
            QCOMPARE(e.napisy, p.napisy);
            QCOMPARE(e.opis, p.opis);
            QCOMPARE(e.obrazek, okno->Nic);
        }
    }

    // A type other than the four codes shows the stage but keeps the panel, whose buttons then
    // act on the new stage's keys.
    void nieznany_typ_zostawia_panel()
    {
        for (const char* etap : {"Nieznany", "Maly", "PustyTyp"}) {
            okno->Dalej("Start");
            const Ekran przed = Stan();
            okno->Dalej(etap);
            Ekran po = Stan();
            QCOMPARE(po.etap, std::string(etap));
            QVERIFY(po.opis != przed.opis);
            po.etap = przed.etap;
            po.opis = przed.opis;
            QVERIFY(po == przed);
        }
        Gra(R"([Start]
Typ=S
s1e=1
s1a=Dziwny
p1=1
[Dziwny]
Typ=X
s1a=Cel
p1=7
[Cel]
Typ=E
)");
        okno->Dalej("Start");
        okno->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Dziwny"));
        QCOMPARE(PunktyGracza, 1);
        okno->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Cel"));
        QCOMPARE(PunktyGracza, 8);
    }

    // Captions and notices are shown as written, even when they look like markup.
    void napisy_doslownie()
    {
        Gra(R"([Start]
Typ=S
s1=<b>Idź</b> na północ
s2=Ty &lt; smok
s2e=1
W2P=Miecz
UT2=<i>Nie masz miecza</i>
)");
        okno->Dalej("Start");
        okno->b2Click();
        for (QLabel* label : {okno->s1, okno->s2, okno->LM}) {
            const QString text = label->text();
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
        QCOMPARE(okno->s1->text(), QStringLiteral("<b>Idź</b> na północ"));
        QCOMPARE(okno->LM->text(), QStringLiteral("<i>Nie masz miecza</i>"));
    }

    // A name without a section, an empty name and a section without Typ change nothing.
    void brak_etapu_nic_nie_zmienia()
    {
        okno->Dalej("Start");
        okno->Dalej("DajLine");  // an item: the inventory and the notice are part of the state
        const Ekran przed = Stan();
        const QStringList items = Przedmioty();
        for (const char* etap : {"NieMaTakiego", "", "BezTypu"}) {
            okno->Dalej(etap);
            QVERIFY(Stan() == przed);
            QCOMPARE(Przedmioty(), items);
        }
    }

    // Fast keeps the description and the picture but changes the stage and its panel.
    void fast_zostawia_opis_i_obrazek()
    {
        Gra(R"([Start]
Typ=S
OC=1
O_0=Opis startu
Rys=Rys\obraz.bmp
s1e=1
[Szybki]
Typ=K
Fast=1
OC=1
O_0=Nie pokazany
Rys=Rys\anim.gif
de=1
)");
        okno->Dalej("Start");
        QCOMPARE(okno->Rys->currentWidget(), okno->RysT);
        okno->Dalej("Szybki");
        QCOMPARE(AktualnyEtap, std::string("Szybki"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Opis startu"));
        QCOMPARE(okno->Rys->currentWidget(), okno->RysT);
        QVERIFY(okno->AniMovie == nullptr);
        QCOMPARE(okno->PC1->currentWidget(), okno->Kierunki);
        QVERIFY(okno->BG->isHidden());
        QVERIFY(!okno->BD->isHidden());
    }

    // ".gif" animates, another letter case shows a still picture, an unknown kind is an error
    // that leaves the new stage current and the old panel in place.
    void obrazki()
    {
        Gra(R"([Start]
Typ=S
s1e=1
[Animacja]
Typ=K
Rys=Rys\anim.gif
[Wielkie]
Typ=K
Rys=Rys/still.GIF
[Bitmapa]
Typ=K
Rys=Rys\obraz.bmp
[Png]
Typ=K
Rys=Rys\obraz.png
[Brak]
Typ=K
Rys=Rys\nie_ma.gif
[ZlyGif]
Typ=K
Rys=Rys\zly.gif
[Pusty]
Typ=K
)");
        okno->Dalej("Animacja");
        QCOMPARE(okno->Rys->currentWidget(), okno->Anim);
        QVERIFY(okno->Ani->movie() != nullptr);
        QCOMPARE(okno->Ani->movie()->state(), QMovie::Running);
        QCOMPARE(okno->Ani->movie()->frameCount(), 2);

        okno->Dalej("Wielkie");
        QCOMPARE(okno->Rys->currentWidget(), okno->RysT);
        QVERIFY(okno->Ani->movie() == nullptr);
        QCOMPARE(okno->BMP->pixmap().size(), QSize(1, 1));

        okno->Dalej("Bitmapa");
        QCOMPARE(okno->Rys->currentWidget(), okno->RysT);
        QCOMPARE(okno->BMP->pixmap().size(), QSize(40, 30));

        okno->Dalej("Pusty");
        QCOMPARE(okno->Rys->currentWidget(), okno->Nic);

        // Errors: the stage is current, the panel stays the one before.
        QVERIFY(ZapiszPlik("Rys/zly.gif", QByteArray("nie obrazek")));
        SprawdzBledy({
            {"Png", "Unknown picture file extension (.png)"},
            {"Brak", "Cannot open file Rys/nie_ma.gif"},
            {"ZlyGif", "The file Rys/zly.gif is not a valid GIF picture"},
        });
    }

    // A stage's sound replaces the one before; a stage without one lets it play on; a sound
    // that cannot be opened is an error after the stage has become current.
    void dzwieki()
    {
        QVERIFY(ZapiszPlik("Rys/krok.wav", Wave(40)));
        Gra(R"([A]
Typ=E
Snd=Rys\krok.wav
[B]
Typ=E
OC=1
O_0=cisza
[C]
Typ=S
Snd=Rys\nie_ma.wav
)");
        okno->Dalej("A");
        QCOMPARE(okno->Player->FileName, QStringLiteral("Rys/krok.wav"));
        QVERIFY(okno->Player->IsOpen());
        okno->Dalej("B");
        QCOMPARE(okno->Player->FileName, QStringLiteral("Rys/krok.wav"));
        QVERIFY(okno->Player->IsOpen());
        QVERIFY_THROWS_EXCEPTION(std::exception, okno->Dalej("C"));
        QCOMPARE(AktualnyEtap, std::string("C"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Koniec);
    }

    // The item stage's branches: a new item, an item held, a name outside the catalogue, Fast.
    void etap_przedmiotu()
    {
        okno->Dalej("Start");
        okno->Dalej("DajLine");
        QCOMPARE(AktualnyEtap, std::string("DajLine"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Przedm);
        QCOMPARE(Przedmioty(), QStringList{"Lina"});
        QCOMPARE(okno->LP->item(0)->data(RolaOpisu).toByteArray(), Bajty("Długa lina"));
        QCOMPARE(okno->LM->text(), QStringLiteral("Dodano przedmot: Lina"));
        QVERIFY(!okno->LM->isHidden());
        QVERIFY(!okno->BUwaga->isHidden());
        QVERIFY(okno->MessTim->isActive());
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Leży tu lina."));

        okno->Button1Click();
        QCOMPARE(AktualnyEtap, std::string("Start"));

        // Held already: no notice, nothing added, the jump at once.
        okno->MessTimTimer();
        okno->Dalej("DajLine");
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(Przedmioty(), QStringList{"Lina"});
        QVERIFY(okno->LM->isHidden());
        QCOMPARE(okno->Op1->toPlainText(),
                 QStringLiteral("Jesteś w lesie.\nŚcieżka biegnie na północ."));

        // Not in the catalogue: nothing added, no notice, the jump at once.
        Gra(R"([@Items]
Lina=""%""
[Start]
Typ=S
[Obcy]
Typ=I
NP=Miecz
Jump=Start
)");
        okno->Dalej("Obcy");
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(Przedmioty(), QStringList{"Lina"});
        QVERIFY(okno->LM->isHidden());
    }

    void fast_przedmiot_skacze_od_razu()
    {
        okno->Dalej("Koniec");
        okno->Dalej("DajKlucz");
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(Przedmioty(), QStringList{"Klucz"});
        QCOMPARE(okno->LM->text(), QStringLiteral("Dodano przedmot: Klucz"));
        QVERIFY(!okno->LM->isHidden());
        QCOMPARE(okno->LP->item(0)->data(RolaOpisu).toByteArray(), Bajty("Stary klucz|~zardzewiały~"));
    }

    // Pictures of items: the default for an empty or unreadable icon, the file as loaded, and a
    // picture of another size scaled into its 32 x 32 cell.
    void obrazki_przedmiotow()
    {
        Gra(R"([@Items]
Klucz=""%"bez ikony"
Lina="lina.bmp"%""
Mała="mala.bmp"%""
Zepsuta="brak.bmp"%""
[I1]
Typ=I
NP=Klucz
[I2]
Typ=I
NP=Lina
[I3]
Typ=I
NP=Mała
[I4]
Typ=I
NP=Zepsuta
)");
        for (const char* etap : {"I1", "I2", "I3", "I4"})
            okno->Dalej(etap);
        QCOMPARE(Przedmioty(), (QStringList{"Klucz", "Lina", "Mała", "Zepsuta"}));
        QCOMPARE(okno->ImList.size(), size_t(4));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(okno->LP->item(i)->data(RolaObrazka).toInt(), i);
            QCOMPARE(okno->ImList[i].size(), QSize(32, 32));
        }
        // The default picture is transparent where it is white.
        for (int i : {0, 3}) {
            const QImage img = okno->ImList[i].toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(img.pixel(16, 20)), 255);
        }
        const QImage lina = okno->ImList[1].toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(lina.pixel(0, 0)), QColor(0x00, 0xA0, 0xA0));
        // 16 x 8 scaled to 32 x 16, centred.
        const QImage mala = okno->ImList[2].toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(QColor(mala.pixel(16, 16)), QColor(0xFF, 0, 0));
        QCOMPARE(qAlpha(mala.pixel(16, 2)), 0);
    }

    // An icon file with a 16 x 16 image (blue) and then a 32 x 32 one (red) shows its 32 x 32
    // image, as the editor's catalogue shows it; one without a 32 x 32 image shows its first.
    void ikona_z_kilku_obrazow()
    {
        const QString ikony = QStringLiteral(FABULANT_MEDIA_TEST_DATA "/pictures/");
        QVERIFY(QFile::copy(ikony + "blue16_red32.ico", "dwie.ico"));
        QVERIFY(QFile::copy(QStringLiteral(FABULANT_MEDIA_TEST_DATA "/halves.ico"), "jedna.ico"));
        Gra(R"([@Items]
Dwie="dwie.ico"%""
Jedna="jedna.ico"%""
[I1]
Typ=I
NP=Dwie
[I2]
Typ=I
NP=Jedna
)");
        okno->Dalej("I1");
        okno->Dalej("I2");
        const QImage dwie = okno->ImList[0].toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(dwie.size(), QSize(32, 32));
        QCOMPARE(QColor(dwie.pixel(3, 3)), QColor(Qt::red));
        QCOMPARE(QColor(dwie.pixel(28, 28)), QColor(Qt::red));
        const QImage jedna = okno->ImList[1].toImage().convertToFormat(QImage::Format_RGB32);
        // Its one 16 x 16 image, yellow above cyan, scaled into the cell.
        QCOMPARE(jedna.size(), QSize(32, 32));
        QCOMPARE(QColor(jedna.pixel(6, 4)), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(QColor(jedna.pixel(6, 26)), QColor(0x00, 0xFF, 0xFF));
    }

    // Media that are no regular files: a named pipe without a writer as the stage's picture,
    // sound and item icon, and links to pipes. Each is refused at once, as a file that cannot be
    // read: the picture and sound with their error, the icon with the default picture. Before,
    // the player waited in open() for a writer that never came.
    void media_z_potoku()
    {
        for (const char* rura : {"rura.jpg", "rura.gif", "rura.wav", "rura.ico"})
            QCOMPARE(mkfifo(rura, 0600), 0);
        QVERIFY(QFile::link("rura.jpg", "do_rury.bmp"));
        Gra(R"([@Items]
Rura="rura.ico"%""
[Start]
Typ=S
s1e=1
[Obraz]
Typ=K
Rys=rura.jpg
[Animacja]
Typ=K
Rys=rura.gif
[Link]
Typ=K
Rys=do_rury.bmp
[Dzwiek]
Typ=K
Snd=rura.wav
[Przedmiot]
Typ=I
NP=Rura
)");
        SprawdzBledy({
            {"Obraz", "Cannot open file rura.jpg"},
            {"Animacja", "Cannot open file rura.gif"},
            {"Link", "Cannot open file do_rury.bmp"},
            {"Dzwiek", "Cannot open file rura.wav"},
        });
        okno->Dalej("Przedmiot");
        QCOMPARE(Przedmioty(), QStringList{"Rura"});
        const QImage ikona = okno->ImList[0].toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(ikona.pixel(0, 0)), 0);  // the default picture, white made transparent
        QCOMPARE(ikona, BezKoloru(DomyslnaBitmapa, qRgb(255, 255, 255)).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // The catalogue is looked up without regard to case, but the entry bears the stage's
    // spelling, and requirements compare that spelling exactly.
    void nazwa_przedmiotu_z_etapu()
    {
        Gra(R"([@Items]
klucz=""%""
[Daj]
Typ=I
NP=Klucz
[Drzwi]
Typ=S
s1e=1
W1P=klucz
s1a=Za
UT1=Zamknięte
s2e=1
W2P=Klucz
s2a=Za
[Za]
Typ=E
)");
        okno->Dalej("Daj");
        QCOMPARE(Przedmioty(), QStringList{"Klucz"});
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "Klucz"), 0);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "klucz"), -1);
        okno->Dalej("Drzwi");
        okno->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Drzwi"));
        QCOMPARE(okno->LM->text(), QStringLiteral("Zamknięte"));
        okno->b2Click();
        QCOMPARE(AktualnyEtap, std::string("Za"));
    }

    void znajdz_przedmiot()
    {
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "x"), -1);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, ""), -1);
        Gra(R"([@Items]
A=""%""
B=""%""
Ą=""%""
[A]
Typ=I
NP=A
[B]
Typ=I
NP=B
[Ą]
Typ=I
NP=Ą
)");
        okno->Dalej("A");
        okno->Dalej("B");
        okno->Dalej(Cp1250("Ą"));
        okno->Dalej("A");  // held: not added twice
        QCOMPARE(Przedmioty(), (QStringList{"A", "B", "Ą"}));
        // Two entries with one caption arise when one is used up and the item is given again.
        okno->LP->addItem(okno->LP->item(0)->clone());
        QCOMPARE(Przedmioty(), (QStringList{"A", "B", "Ą", "A"}));
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "A"), 3);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "B"), 1);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, Cp1250("Ą")), 2);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, Cp1250("ą")), -1);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "A "), -1);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "b"), -1);
    }

    // The lookup reads no entry's name: its cost is the same with two thousand entries as with
    // one. (It used to compare every entry's name, so a game of many items played in quadratic
    // time.)
    void znajdz_przedmiot_nie_czyta_wpisow()
    {
        LiczonyWpis::odczyty = 0;
        for (int i = 0; i < 2000; ++i) {
            auto* wpis = new LiczonyWpis(QStringLiteral("P%1").arg(i));
            wpis->setData(RolaNazwy, QByteArray("P") + QByteArray::number(i));
            okno->LP->addItem(wpis);
        }
        LiczonyWpis::odczyty = 0;
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "P0"), 0);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "P1999"), 1999);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "P1000"), 1000);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "P2000"), -1);
        QCOMPARE(ZnajdzPrzedmiot(okno->LP, "p1"), -1);
        QCOMPARE(LiczonyWpis::odczyty, 0);
    }

    // Whatever is done to the inventory list, the lookup gives what a walk over all entries
    // gives: the last entry of the name, or -1.
    void znajdz_przedmiot_po_zmianach()
    {
        QListWidget* lp = okno->LP;
        auto dodaj = [lp](const char* nazwa, int gdzie = -1) {
            auto* wpis = new QListWidgetItem(QString::fromLatin1(nazwa));
            wpis->setData(RolaNazwy, QByteArray(nazwa));
            if (gdzie < 0)
                lp->addItem(wpis);
            else
                lp->insertItem(gdzie, wpis);
        };
        const struct {
            const char* co;
            std::function<void()> zmiana;
        } zmiany[] = {
            {"dodane A B C A", [&] { for (const char* n : {"A", "B", "C", "A"}) dodaj(n); }},
            {"wstawione D na poczatku", [&] { dodaj("D", 0); }},
            {"wstawione A w srodku", [&] { dodaj("A", 2); }},
            {"wziete ostatnie A", [&] { delete lp->takeItem(lp->count() - 1); }},
            {"usuniety pierwszy wpis", [&] { delete lp->item(0); }},
            {"zmieniona nazwa B na C", [&] { lp->item(lp->count() - 2)->setData(RolaNazwy, QByteArray("C")); }},
            {"kopia wpisu na koncu", [&] { lp->addItem(lp->item(0)->clone()); }},
            {"posortowane", [&] { lp->sortItems(Qt::DescendingOrder); }},
            {"kilka naraz", [&] { lp->insertItems(1, {"X", "Y"}); }},
            {"nazwa nadana po wstawieniu", [&] { lp->item(1)->setData(RolaNazwy, QByteArray("A")); }},
            {"wyczyszczone", [&] { lp->clear(); }},
            {"znowu dodane", [&] { for (const char* n : {"C", "A"}) dodaj(n); }},
        };
        for (const auto& z : zmiany) {
            z.zmiana();
            for (const char* nazwa : {"A", "B", "C", "D", "X", "Y", ""}) {
                int oczekiwany = -1;
                for (int i = 0; i < lp->count(); ++i)
                    if (lp->item(i)->data(RolaNazwy).toByteArray() == QByteArray(nazwa))
                        oczekiwany = i;
                QVERIFY2(ZnajdzPrzedmiot(okno->LP, nazwa) == oczekiwany,
                         qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(z.co), QString::fromLatin1(nazwa))));
            }
        }
    }

    // The eight handlers: which keys each reads, on the stage on screen.
    void osiem_przyciskow()
    {
        struct Przycisk {
            void (TFGra::*handler)();
            int n;
            const char* skok;
        };
        const Przycisk przyciski[] = {
            {&TFGra::GClick, 1, "gjmp"},  {&TFGra::DClick, 2, "djmp"},
            {&TFGra::LClick, 3, "ljmp"},  {&TFGra::PClick, 4, "rjmp"},
            {&TFGra::b1Click, 1, "s1a"},  {&TFGra::b2Click, 2, "s2a"},
            {&TFGra::b3Click, 3, "s3a"},  {&TFGra::b4Click, 4, "s4a"},
        };
        for (const Przycisk& p : przyciski) {
            // Every number has its own points, target and requirement; only the handler's
            // own may be used.
            QString ini = "[@Items]\nZloto=\"\"%\"\"\n[Zloto]\nTyp=I\nNP=Zloto\n[Tu]\nTyp=X\n";
            for (int k = 1; k <= 4; ++k) {
                ini += QStringLiteral("p%1=%2\n").arg(k).arg(k * 10);
                ini += QStringLiteral("W%1U=1\n").arg(k);
            }
            for (const char* key : {"gjmp", "djmp", "ljmp", "rjmp", "s1a", "s2a", "s3a", "s4a"})
                ini += QStringLiteral("%1=Cel_%1\n").arg(key);
            ini += QStringLiteral("W%1P=Zloto\n").arg(p.n);
            ini += QStringLiteral("[Cel_%1]\nTyp=E\n").arg(p.skok);
            delete okno;
            okno = new TFGra;
            IniGry.SetText(ini.toStdString());

            okno->Dalej("Tu");
            (okno->*p.handler)();
            QCOMPARE(AktualnyEtap, std::string("Tu"));
            QCOMPARE(PunktyGracza, 0);
            QCOMPARE(okno->LM->text(), QStringLiteral("Brakuje ci jednego z przedmiotów!"));

            okno->Dalej("Zloto");
            okno->Dalej("Tu");
            (okno->*p.handler)();
            QCOMPARE(AktualnyEtap, "Cel_" + std::string(p.skok));
            QCOMPARE(PunktyGracza, p.n * 10);
            QCOMPARE(okno->LP->count(), 0);
        }
    }

    // Requirements: missing with and without a text of its own, held and kept, held and used up.
    void wymagania()
    {
        const char* gra = R"([@Items]
Klucz=""%""
Lina=""%""
[Klucz]
Typ=I
NP=Klucz
[Lina]
Typ=I
NP=Lina
[Drzwi]
Typ=S
s1e=1
s2e=1
s3e=1
s4e=1
W1P=Klucz
UT1=Drzwi są zamknięte.
p1=5
s1a=Za
W2P=Klucz
p2=3
s2a=Za
W3P=Klucz
W3U=1
p3=-2
s3a=Za
W4P=Klucz
UT4=
s4a=Za
[Za]
Typ=E
)";
        Gra(gra);
        okno->Dalej("Drzwi");
        okno->b1Click();
        QCOMPARE(okno->LM->text(), QStringLiteral("Drzwi są zamknięte."));
        okno->b2Click();
        QCOMPARE(okno->LM->text(), QStringLiteral("Brakuje ci jednego z przedmiotów!"));
        okno->b4Click();
        QCOMPARE(okno->LM->text(), QString());
        QVERIFY(!okno->LM->isHidden());
        QVERIFY(!okno->BUwaga->isHidden());
        QCOMPARE(AktualnyEtap, std::string("Drzwi"));
        QCOMPARE(PunktyGracza, 0);

        // Held, not used up: the entry stays.
        okno->Dalej("Klucz");
        okno->Dalej("Drzwi");
        okno->b2Click();
        QCOMPARE(AktualnyEtap, std::string("Za"));
        QCOMPARE(PunktyGracza, 3);
        QCOMPARE(Przedmioty(), QStringList{"Klucz"});

        // Used up: the last entry with that caption goes, its picture stays in the list.
        okno->Dalej("Lina");
        okno->LP->insertItem(2, okno->LP->item(0)->clone());  // Klucz, Lina, Klucz
        QCOMPARE(Przedmioty(), (QStringList{"Klucz", "Lina", "Klucz"}));
        okno->Dalej("Drzwi");
        okno->b3Click();
        QCOMPARE(PunktyGracza, 1);
        QCOMPARE(Przedmioty(), (QStringList{"Klucz", "Lina"}));
        QCOMPARE(okno->ImList.size(), size_t(2));
        okno->Dalej("Drzwi");
        okno->b3Click();
        QCOMPARE(Przedmioty(), QStringList{"Lina"});
        QCOMPARE(PunktyGracza, -1);

        // Given again: a new picture is appended.
        okno->Dalej("Klucz");
        QCOMPARE(Przedmioty(), (QStringList{"Lina", "Klucz"}));
        QCOMPARE(okno->ImList.size(), size_t(3));
        QCOMPARE(okno->LP->item(1)->data(RolaObrazka).toInt(), 2);
    }

    // Points come on every pass; a target that does not resolve changes nothing else.
    void punkty_i_pusty_cel()
    {
        Gra(R"([@Items]
Klucz=""%""
[Klucz]
Typ=I
NP=Klucz
[A]
Typ=K
OC=1
O_0=Stage A
ge=1
p1=5
gjmp=B
re=1
p4=2147483647
rjmp=A
[B]
Typ=K
de=1
djmp=A
le=1
W3P=Klucz
W3U=1
p3=4
ljmp=
)");
        okno->Dalej("A");
        okno->GClick();
        okno->DClick();
        okno->GClick();
        okno->DClick();
        QCOMPARE(AktualnyEtap, std::string("A"));
        QCOMPARE(PunktyGracza, 10);

        okno->Dalej("Klucz");
        okno->Dalej("B");
        const QString opis = okno->Op1->toPlainText();
        okno->LClick();
        QCOMPARE(PunktyGracza, 14);
        QCOMPARE(okno->LP->count(), 0);
        QCOMPARE(AktualnyEtap, std::string("B"));
        QCOMPARE(okno->Op1->toPlainText(), opis);

        // The score wraps like a 32-bit integer instead of overflowing.
        okno->Dalej("A");
        okno->PClick();
        QCOMPARE(PunktyGracza, static_cast<int32_t>(14u + 2147483647u));
    }

    // Chains of immediate jumps end at the first stage met twice.
    void petla_skokow()
    {
        Gra(R"([@Items]
Klucz=""%""
Moneta=""%""
[Start]
Typ=E
OC=1
O_0=start
[A]
Typ=I
NP=Klucz
Jump=B
OC=1
O_0=A
[B]
Typ=I
NP=Klucz
Jump=a
OC=1
O_0=B
[Sam]
Typ=I
NP=Moneta
Fast=1
Jump=Sam
OC=1
O_0=Sam
)");
        okno->Dalej("A");  // gives the key and waits
        QCOMPARE(AktualnyEtap, std::string("A"));
        okno->Dalej("Start");
        okno->Dalej("A");  // held: A -> B -> A ends
        QCOMPARE(AktualnyEtap, std::string("B"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("B"));

        okno->Dalej("Sam");  // gives a coin, then jumps to itself: held, stop
        QCOMPARE(AktualnyEtap, std::string("Sam"));
        QCOMPARE(Przedmioty(), (QStringList{"Klucz", "Moneta"}));

        // A later, separate showing of the same stages runs again.
        okno->Dalej("Start");
        okno->Dalej("B");  // B -> a (the stage A, named as B's jump writes it) -> B ends
        QCOMPARE(AktualnyEtap, std::string("a"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("A"));
    }

    // A long chain of immediate jumps is walked without nesting: 100,000 item stages for an item
    // already held, each handing on to the next, end at the stage after the last.
    void dlugi_lancuch_skokow()
    {
        const int dlugosc = 100000;
        QString ini = QStringLiteral("[@Items]\nKlucz=\"\"%\"\"\n[Daj]\nTyp=I\nNP=Klucz\n");
        for (int i = 0; i < dlugosc; ++i)
            ini += QStringLiteral("[E%1]\nTyp=I\nNP=Klucz\nJump=E%2\n").arg(i).arg(i + 1);
        ini += QStringLiteral("[E%1]\nTyp=E\nOC=1\nO_0=Koniec łańcucha\n").arg(dlugosc);
        IniGry.SetText(Cp1250(ini));

        okno->Dalej("Daj");
        okno->Dalej("E0");
        QCOMPARE(AktualnyEtap, "E" + std::to_string(dlugosc));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Koniec łańcucha"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Koniec);
        QCOMPARE(Przedmioty(), QStringList{"Klucz"});
    }

    // A damaged GIF fails the same way whatever the letter case of its extension: ".gif" (the
    // animated view) no less than ".GIF" (a still picture).
    void uszkodzony_gif_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::newRow("sam podpis") << QByteArray("GIF89a");
        QTest::newRow("podpis i smieci") << QByteArray("GIF89a") + QByteArray(40, '\x5A');
        QTest::newRow("bez klatek") << GifAnimowany().left(13);          // screen descriptor only
        QTest::newRow("z paleta") << GifAnimowany().left(19);            // and its colour table
        QTest::newRow("ucieta klatka") << GifAnimowany().left(48 + 10);  // a frame's header only
    }

    void uszkodzony_gif()
    {
        QFETCH(QByteArray, bajty);
        QVERIFY(ZapiszPlik("Rys/zepsuty.gif", bajty));
        QVERIFY(ZapiszPlik("Rys/zepsuty2.GIF", bajty));
        Gra(R"([Start]
Typ=S
s1e=1
[Animacja]
Typ=K
Rys=Rys\zepsuty.gif
[Still]
Typ=K
Rys=Rys\zepsuty2.GIF
)");
        SprawdzBledy({
            {"Animacja", "The file Rys/zepsuty.gif is not a valid GIF picture"},
            {"Still", "The file Rys/zepsuty2.GIF is not a valid GIF picture"},
        });
    }

    // The description shows OC lines, a missing line key being an empty line, and at most
    // 100,000 lines however large the count a tiny game claims.
    void opis_do_ostatniej_linii_data()
    {
        QTest::addColumn<QString>("etap");
        QTest::addColumn<QString>("opis");
        const QString puste = QString(99999, QLatin1Char('\n'));  // 100,000 empty lines
        QTest::newRow("OC dwa, jedna linia w pliku") << "OC=2\nO_0=a" << "a\n";
        QTest::newRow("ogromne OC") << "OC=10000000\nO_0=a\nO_2=c" << "a\n\nc" + QString(99997, QLatin1Char('\n'));
        QTest::newRow("najwieksze OC") << "OC=2147483647\nO_1=b" << "\nb" + QString(99998, QLatin1Char('\n'));
        QTest::newRow("linia poza OC") << "OC=2\nO_0=a\nO_5=f" << "a\n";
        QTest::newRow("klucz malymi literami") << "OC=5\no_0=a\no_3=d" << "a\n\n\nd\n";
        QTest::newRow("zero na poczatku") << "OC=5\nO_0=a\nO_03=d" << "a\n\n\n\n";
        QTest::newRow("pusta ostatnia") << "OC=4\nO_0=a\nO_2=" << "a\n\n\n";
        QTest::newRow("bez linii") << "OC=1000000000" << puste;
        QTest::newRow("OC ujemne") << "OC=-2\nO_0=a" << "";
        QTest::newRow("linia bardzo daleko") << "OC=2147483647\nO_0=a\nO_2147483646=z" << "a" + puste;
        QTest::newRow("ostatnia mozliwa") << "OC=2147483647\nO_0=a\nO_99999=y\nO_100000=z"
                                          << "a" + puste + "y";
    }

    void opis_do_ostatniej_linii()
    {
        QFETCH(QString, etap);
        QFETCH(QString, opis);
        IniGry.SetText(Cp1250(QStringLiteral("[Opis]\nTyp=E\n") + etap + QLatin1Char('\n')));
        okno->Dalej("Opis");
        QCOMPARE(okno->Op1->toPlainText(), opis);
    }

    // The description box is for reading: Ctrl+A there selects nothing.
    void opis_bez_zaznaczania_klawiatura()
    {
        Gra(GraPodstawowa);
        okno->Dalej("Start");
        okno->show();
        QVERIFY(QTest::qWaitForWindowActive(okno));
        QTest::mouseClick(okno->Op1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QWidget* klawiatura = QApplication::focusWidget() ? QApplication::focusWidget() : okno;
        QTest::keyClick(klawiatura, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(klawiatura, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(!okno->Op1->textCursor().hasSelection());
    }

    // The end button's boxes, word for word, and the answer other than Yes.
    void koniec_gry()
    {
        struct Przypadek {
            const char* projekt;
            int32_t punkty;
            QStringList teksty;
        };
        const QString pytanie = QStringLiteral("Czy chcesz uruchomić \"Wyprawa\" jeszcze raz?");
        const std::vector<Przypadek> przypadki = {
            {"Max=0\nNazwa=Wyprawa", 7, {pytanie}},
            {"Max=10\nNazwa=Wyprawa", 12,
             {QStringLiteral("Zdobyłeś 12 punktów\rna 10 możliwych"), pytanie}},
            {"Max=10\nNazwa=Wyprawa", -3,
             {QStringLiteral("Zdobyłeś -3 punktów\rna 10 możliwych"), pytanie}},
            {"Max=-5", 0,
             {QStringLiteral("Zdobyłeś 0 punktów\rna -5 możliwych"),
              QStringLiteral("Czy chcesz uruchomić \"Gierka\" jeszcze raz?")}},
        };
        for (const Przypadek& p : przypadki) {
            Gra((std::string("[Projekt]\n") + p.projekt + "\n[Start]\nTyp=E\n").c_str());
            MaxPunkty = IniGry.ReadInteger("Projekt", "Max", 0);
            PokazPunkty = MaxPunkty != 0;
            PunktyGracza = p.punkty;
            okno->Dalej("Start");
            okno->show();
            powitanie->hide();
            dialogi->records.clear();
            dialogi->answers = QStringList{"OK", "&No"}.mid(p.teksty.size() == 2 ? 0 : 1);
            okno->Button2Click();

            QCOMPARE(int(dialogi->records.size()), int(p.teksty.size()));
            for (int i = 0; i < p.teksty.size(); ++i)
                QCOMPARE(dialogi->records[i].text, p.teksty[i]);
            const auto& pyt = dialogi->records.back();
            QCOMPARE(pyt.caption, QStringLiteral("Confirm"));
            QCOMPARE(pyt.kind, MsgKind::Confirmation);
            QCOMPARE(pyt.buttons, (QStringList{"&Yes", "&No"}));
            if (p.teksty.size() == 2) {
                QCOMPARE(dialogi->records[0].caption, QStringLiteral("Information"));
                QCOMPARE(dialogi->records[0].kind, MsgKind::Information);
                QCOMPARE(dialogi->records[0].buttons, QStringList{"OK"});
            }
            QVERIFY(okno->isHidden());
            QVERIFY(powitanie->isVisible());
            QCOMPARE(PunktyGracza, p.punkty);
        }
    }

    // A notice shown while one is up takes its text but goes with the first one's interval. The
    // checks compare the timer's remaining time with readings taken around each step, on an
    // interval of ten minutes (the 3000 ms of the window are checked above), so they hold however
    // slowly the machine runs.
    void komunikaty()
    {
        constexpr int interwal = 600000;
        okno->MessTim->setInterval(interwal);
        QElapsedTimer zegar;
        zegar.start();
        okno->PokazKomunikat("pierwszy");
        QVERIFY(okno->MessTim->isActive());
        QVERIFY(okno->MessTim->remainingTime() >= interwal - zegar.elapsed() - 1);
        QTest::qWait(20);
        const int pozostalo = okno->MessTim->remainingTime();
        QVERIFY(pozostalo < interwal);
        okno->PokazKomunikat("drugi");
        QCOMPARE(okno->LM->text(), QStringLiteral("drugi"));
        // Not started afresh: no more time left than before.
        QVERIFY2(okno->MessTim->remainingTime() <= pozostalo,
                 qPrintable(QStringLiteral("%1 > %2").arg(okno->MessTim->remainingTime()).arg(pozostalo)));

        okno->MessTimTimer();
        QVERIFY(okno->LM->isHidden());
        QVERIFY(okno->BUwaga->isHidden());
        QVERIFY(!okno->MessTim->isActive());

        // After the line has been hidden, a notice gets its full interval.
        zegar.restart();
        okno->PokazKomunikat("trzeci");
        QVERIFY(okno->MessTim->isActive());
        QVERIFY(okno->MessTim->remainingTime() >= interwal - zegar.elapsed() - 1);

        // The timer itself hides the line.
        QVERIFY(QMetaObject::invokeMethod(okno->MessTim, "timeout"));
        QVERIFY(okno->LM->isHidden());
        QVERIFY(okno->BUwaga->isHidden());
        QVERIFY(!okno->MessTim->isActive());
    }

    // Real clicks reach the handlers, and an error in one goes to the error box.
    void klikniecia()
    {
        Gra(R"([Start]
Typ=S
s1e=1
s1a=Obraz
[Obraz]
Typ=E
Rys=zly.png
)");
        okno->Dalej("Start");
        okno->show();
        okno->b1->resize(20, 20);
        QTest::mouseClick(okno->b1, Qt::LeftButton);
        QCOMPARE(AktualnyEtap, std::string("Obraz"));
        QCOMPARE(int(dialogi->records.size()), 1);
        QCOMPARE(dialogi->records[0].caption, QStringLiteral("Fabulant Reader"));
        QCOMPARE(dialogi->records[0].text, QStringLiteral("Unknown picture file extension (.png)"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Syt);
    }

    // Every handler is connected through the error box: an error raised by a button or a menu
    // entry pressed from code, outside any event, still ends in the box and goes no further.
    void bledy_obslugi_w_oknie_bledu()
    {
        Gra(R"([Start]
Typ=S
[Zly]
Typ=E
Rys=zly.png
)");
        const char* const cele[] = {"gjmp", "djmp", "ljmp", "rjmp", "s1a", "s2a", "s3a", "s4a",
                                    "Jump"};
        for (const char* klucz : cele)
            IniGry.WriteString("Start", klucz, "Zly");
        QAbstractButton* const przyciski[] = {okno->BG, okno->BD, okno->BL, okno->BP, okno->b1,
                                              okno->b2, okno->b3, okno->b4, okno->BItem};
        for (QAbstractButton* przycisk : przyciski) {
            okno->Dalej("Start");
            dialogi->records.clear();
            przycisk->click();
            QCOMPARE(AktualnyEtap, std::string("Zly"));
            QCOMPARE(int(dialogi->records.size()), 1);
            QCOMPARE(dialogi->records[0].text,
                     QStringLiteral("Unknown picture file extension (.png)"));
        }

        // The replay of a game file that has become damaged: the menu and the end button.
        PlikGry = QDir::current().absoluteFilePath("zepsuta.mud");
        QVERIFY(ZapiszPlik(PlikGry, "nie gra"));
        dialogi->records.clear();
        okno->Zagrajponownie1->trigger();
        dialogi->answers = QStringList{"&Yes"};
        okno->BEnd->click();
        QCOMPARE(int(dialogi->records.size()), 3);
        QCOMPARE(dialogi->records[0].text, QStringLiteral("Invalid file format"));
        QCOMPARE(dialogi->records[2].text, QStringLiteral("Invalid file format"));
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.Title = QStringLiteral("Fabulant Reader");
    GraSilnik test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_gra_silnik.moc"

// The pieces under the skin: colour texts, reading one entry of a ZIP archive, the window outline
// from a mask picture and the hexadecimal picture text.

#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

#include "BuildSettings.h"
#include "cipher/Exception.h"
#include "platform/ArchiwumZip.h"
#include "platform/Kolory.h"
#include "platform/MaskaOkna.h"
#include "player/TFGra.h"
#include "qt_skora_wspolne.h"
#include "support/GraTestowa.h"

using namespace skora_test;

namespace {

// The skin password; every read below passes it, so an entry enciphered with any other password
// must come back as no text.
const char* const Haslo = BuildSettings::HasloSkory;

// Runs f and returns the message of an Exception it throws, or an empty text when it throws none;
// exceptions of other types pass through. The message goes through fromStdString, so it must be
// UTF-8 bytes.
QString Blad(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    }
    return {};
}

// Turns text rows into a picture where '#' gets the inside colour and any other character the
// outside colour. The width comes from the first row, so rows must be non-empty and of equal
// length.
QImage MaskaZWierszy(const QStringList& rows, QColor outside, QColor inside,
                     QImage::Format format = QImage::Format_RGB32)
{
    // Drawn in 32-bit first whatever format is asked for, and converted only at the end.
    QImage image(rows[0].size(), rows.size(), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixelColor(x, y, rows[y][x] == '#' ? inside : outside);
    // ThresholdDither sends each pixel to the nearest level without spreading error. In a 1-bit
    // picture, black and white therefore stay exactly as drawn.
    return image.convertToFormat(format, Qt::ThresholdDither);
}

// Lists the region's rectangles in the order QRegion yields them, so a comparison with a list also
// checks their order and count.
QList<QRect> Prostokaty(const QRegion& region)
{
    QList<QRect> rects(region.begin(), region.end());
    return rects;
}

} // namespace

// QtTest runs each slot named X_data to fill a table, then runs slot X once for each row of that
// table.
class SkoraPlatforma : public QObject {
    Q_OBJECT
private slots:
    // Colours -------------------------------------------------------------------------------

    void kolorZTekstu_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint>("value");
        // Names are matched without regard to case, as the next two rows show.
        QTest::newRow("name") << QByteArray("clGray") << 0x808080u;
        QTest::newRow("name lower case") << QByteArray("clgray") << 0x808080u;
        QTest::newRow("name upper case") << QByteArray("CLGRAY") << 0x808080u;
        QTest::newRow("clMoneyGreen") << QByteArray("clMoneyGreen") << 0xC0DCC0u;
        QTest::newRow("clSkyBlue") << QByteArray("clSkyBlue") << 0xF0CAA6u;
        QTest::newRow("clCream") << QByteArray("clcream") << 0xF0FBFFu;
        QTest::newRow("clMedGray") << QByteArray("clMedGray") << 0xA4A0A0u;
        // Values keep blue in the high byte and red in the low one, so clRed is 0x0000FF and
        // clBlue is 0xFF0000.
        QTest::newRow("clRed") << QByteArray("clRed") << 0x0000FFu;
        QTest::newRow("clBlue") << QByteArray("clBlue") << 0xFF0000u;
        // Desktop colours are 0x80000000 plus an index: clBtnFace is index 15, 0x0F.
        QTest::newRow("clBtnFace") << QByteArray("clBtnFace") << 0x8000000Fu;
        QTest::newRow("clHotLight") << QByteArray("clHotLight") << 0x8000001Au;
        QTest::newRow("clMenuBar") << QByteArray("clMenuBar") << 0x8000001Eu;
        QTest::newRow("cl3DDkShadow") << QByteArray("CL3DDKSHADOW") << 0x80000015u;
        QTest::newRow("clNone") << QByteArray("clNone") << 0x1FFFFFFFu;
        QTest::newRow("clDefault") << QByteArray("cldefault") << 0x20000000u;
        // One value in three spellings: $ hex, 0x hex and decimal. 0xE7E1D4 = 231·65536 + 225·256
        // + 212 = 15196628.
        QTest::newRow("dollar") << QByteArray("$00E7E1D4") << 0x00E7E1D4u;
        QTest::newRow("0x") << QByteArray("0x00E7E1D4") << 0x00E7E1D4u;
        QTest::newRow("decimal") << QByteArray("15196628") << 0x00E7E1D4u;
        // Seven hex digits are also taken; the value is the same as with eight.
        QTest::newRow("seven digits white") << QByteArray("$0FFFFFF") << 0x00FFFFFFu;
        QTest::newRow("seven digits black") << QByteArray("$0000000") << 0u;
        // A desktop colour written as a number gives the same value as its name.
        QTest::newRow("system colour as number") << QByteArray("$8000000F") << 0x8000000Fu;
        // Every name a colour may take, with its value.
        const struct {
            const char* name;
            uint value;
        } names[] = {
            {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
            {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
            {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
            {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
            {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
            {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
            {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
            {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001},
            {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003},
            {"clMenu", 0x80000004}, {"clWindow", 0x80000005}, {"clWindowFrame", 0x80000006},
            {"clMenuText", 0x80000007}, {"clWindowText", 0x80000008},
            {"clCaptionText", 0x80000009}, {"clActiveBorder", 0x8000000A},
            {"clInactiveBorder", 0x8000000B}, {"clAppWorkSpace", 0x8000000C},
            {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E},
            {"clBtnFace", 0x8000000F}, {"clBtnShadow", 0x80000010}, {"clGrayText", 0x80000011},
            {"clBtnText", 0x80000012}, {"clInactiveCaptionText", 0x80000013},
            {"clBtnHighlight", 0x80000014}, {"cl3DDkShadow", 0x80000015},
            {"cl3DLight", 0x80000016}, {"clInfoText", 0x80000017}, {"clInfoBk", 0x80000018},
            {"clHotLight", 0x8000001A}, {"clGradientActiveCaption", 0x8000001B},
            {"clGradientInactiveCaption", 0x8000001C}, {"clMenuHighlight", 0x8000001D},
            {"clMenuBar", 0x8000001E}, {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
        };
        // 16 basic names, 4 extra ones, 30 desktop indices, clNone and clDefault make 52. Desktop
        // indices 0x00–0x18 give 25 and 0x1A–0x1E give 5; index 0x19 has no name. Adding a name
        // without changing the count fails here.
        QCOMPARE(int(std::size(names)), 52);
        for (const auto& n : names) {
            // Each name gets two rows, as written and in upper case. The name inside the row title
            // keeps the titles distinct.
            QTest::addRow("every name: %s", n.name) << QByteArray(n.name) << n.value;
            QTest::addRow("every name upper case: %s", n.name) << QByteArray(n.name).toUpper() << n.value;
        }
    }
    void kolorZTekstu()
    {
        QFETCH(QByteArray, text);
        QFETCH(uint, value);
        // Compared as unsigned, so desktop values with the top bit set, such as 0x8000000F, match
        // the uint column bit for bit.
        QCOMPARE(uint(KolorZTekstu(text.toStdString())), value);
    }

    void kolorBledny_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // A failing text always yields "'<text>' is not a valid integer value", with the text
        // quoted as given.
        QTest::newRow("name without cl") << QByteArray("Gray")
                                         << QStringLiteral("'Gray' is not a valid integer value");
        QTest::newRow("web form") << QByteArray("#E7E1D4")
                                  << QStringLiteral("'#E7E1D4' is not a valid integer value");
        // Even empty text throws; it is not taken as zero.
        QTest::newRow("empty") << QByteArray("") << QStringLiteral("'' is not a valid integer value");
        QTest::newRow("cl with space") << QByteArray("cl Gray")
                                       << QStringLiteral("'cl Gray' is not a valid integer value");
        // clColor25 fails because index 25, 0x19, is the one gap among the desktop names.
        QTest::newRow("index 25 has no name") << QByteArray("clColor25")
                                              << QStringLiteral("'clColor25' is not a valid integer value");
        // Windows-1250 bytes of "Żółty" come out as UTF-8.
        QTest::newRow("Polish letters") << QByteArray("\xAF\xF3\xB3ty")
                                        << QStringLiteral("'Żółty' is not a valid integer value");
    }
    void kolorBledny()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        // Blad returns the exception's message, so an input that throws nothing gives an empty
        // text and fails the comparison.
        QCOMPARE(Blad([&] { KolorZTekstu(text.toStdString()); }), message);
    }

    void kolorQt()
    {
        const QColor fallback(1, 2, 3);
        // The low byte is red: 0x00E7E1D4 gives red 0xD4, green 0xE1 and blue 0xE7.
        QCOMPARE(KolorQt(0x00E7E1D4, fallback), QColor(0xD4, 0xE1, 0xE7));
        QCOMPARE(KolorQt(0x000000FF, fallback), QColor(255, 0, 0));
        // Only the default value falls back to the given colour; the none value gives a fully
        // transparent colour.
        QCOMPARE(KolorQt(KolorDomyslny, fallback), fallback);
        QCOMPARE(KolorQt(KolorBrak, fallback).alpha(), 0);
        // Desktop colours are read from the application palette's Active group: 0x0F is Button,
        // 0x05 Base, 0x0D Highlight and 0x12 ButtonText.
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(KolorQt(int32_t(0x8000000F), fallback), palette.color(QPalette::Active, QPalette::Button));
        QCOMPARE(KolorQt(int32_t(0x80000005), fallback), palette.color(QPalette::Active, QPalette::Base));
        QCOMPARE(KolorQt(int32_t(0x8000000D), fallback),
                 palette.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(KolorQt(int32_t(0x80000012), fallback),
                 palette.color(QPalette::Active, QPalette::ButtonText));
        // A desktop colour number that does not exist.
        QCOMPARE(KolorQt(int32_t(0x80000063), fallback), QColor(Qt::black));
    }

    // ZIP entries ---------------------------------------------------------------------------

    void wpisZip_data()
    {
        // The entry under test is always read back as "skin.ski" with the skin password, whatever
        // name and password it was written with.
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("found");
        QTest::newRow("deflated") << "skin.ski" << int(ZIP_CM_DEFLATE) << QByteArray() << true;
        QTest::newRow("stored") << "skin.ski" << int(ZIP_CM_STORE) << QByteArray() << true;
        // The name is matched without regard to case.
        QTest::newRow("upper-case name") << "SKIN.SKI" << int(ZIP_CM_DEFLATE) << QByteArray() << true;
        QTest::newRow("mixed-case name") << "Skin.Ski" << int(ZIP_CM_STORE) << QByteArray() << true;
        // Only an entry at the top of the archive counts; the same name inside a folder is not
        // found.
        QTest::newRow("in a folder") << "skora/skin.ski" << int(ZIP_CM_DEFLATE) << QByteArray() << false;
        QTest::newRow("other name") << "skin.ini" << int(ZIP_CM_DEFLATE) << QByteArray() << false;
        // An entry enciphered with the skin password reads like a plain one, for both methods.
        QTest::newRow("enciphered, deflated")
            << "skin.ski" << int(ZIP_CM_DEFLATE) << QByteArray(Haslo) << true;
        QTest::newRow("enciphered, stored")
            << "skin.ski" << int(ZIP_CM_STORE) << QByteArray(Haslo) << true;
        // Another password yields no text rather than an exception.
        QTest::newRow("enciphered with another password, deflated")
            << "skin.ski" << int(ZIP_CM_DEFLATE) << QByteArray("haslo") << false;
        QTest::newRow("enciphered with another password, stored")
            << "skin.ski" << int(ZIP_CM_STORE) << QByteArray("innehaslo") << false;
    }
    void wpisZip()
    {
        QFETCH(QString, entryName);
        QFETCH(int, method);
        QFETCH(QByteArray, password);
        QFETCH(bool, found);
        QTemporaryDir dir;
        QByteArray text;
        // Rows run 12 to 14 bytes ("[PC1]\r\nS=" plus 1–3 digits plus "\r\n"). That makes 10·12 +
        // 90·13 + 300·14 = 5490 bytes.
        for (int i = 0; i < 400; ++i)
            text += "[PC1]\r\nS=" + QByteArray::number(i) + "\r\n";
        // An unrelated entry written before the one under test, so taking the first entry would
        // give the wrong text.
        Wpis other{"readme.txt", "not this one", ZIP_CM_DEFLATE};
        Wpis entry{entryName.toStdString(), text, method,
                   password.isEmpty() ? nullptr : password.constData()};
        const QString path = ZapiszArchiwum(dir.filePath("a.ski"), {other, entry});
        // An empty path means libzip refused to write the archive.
        QVERIFY(!path.isEmpty());
        // A missing entry gives an empty array, not an exception.
        QCOMPARE(CzytajWpisZip(path, "skin.ski", Haslo), found ? text : QByteArray());
    }

    // A wrong password passes the one-byte check of the traditional encryption now and then; the
    // garbage it yields must not come out as the entry's text.
    void wpisZipZlyHasloPrzechodziSprawdzenie_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("stored") << int(ZIP_CM_STORE);
        QTest::newRow("deflated") << int(ZIP_CM_DEFLATE);
    }
    void wpisZipZlyHasloPrzechodziSprawdzenie()
    {
        QFETCH(int, method);
        QTemporaryDir dir;
        QByteArray text;
        // 300 rows of 22 bytes give 6600 bytes.
        for (int i = 0; i < 300; ++i)
            text += "[L1]\r\nFColor=clBlack\r\n";
        const QString path =
            ZapiszArchiwum(dir.filePath("e.ski"), {{"skin.ski", text, method, Haslo}});
        QVERIFY(!path.isEmpty());
        // The right password reads the text, so the empty result at the end comes from the wrong
        // password alone.
        QCOMPARE(CzytajWpisZip(path, "skin.ski", Haslo), text);

        int error = 0;
        // Opened with libzip directly to find a wrong password that its header check accepts.
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        QByteArray passing;
        // Tries "zle0" up to "zle4999" and stops at the first that opens. With a one-byte check,
        // about 1 in 256 passes, so some 19 are expected among 5000.
        for (int i = 0; i < 5000 && passing.isEmpty(); ++i) {
            const QByteArray candidate = "zle" + QByteArray::number(i);
            if (zip_file_t* f = zip_fopen_encrypted(zip, "skin.ski", 0, candidate.constData())) {
                zip_fclose(f);
                passing = candidate;
            }
        }
        // Opened read-only, so it is closed without writing anything.
        zip_discard(zip);
        // Fails outright rather than passing without ever reaching the case under test.
        QVERIFY2(!passing.isEmpty(), "no wrong password passed the check");
        // Such a password opens the entry but must still give no text.
        QCOMPARE(CzytajWpisZip(path, "skin.ski", passing.constData()), QByteArray());
    }

    // Damaged packed data, and intact data whose checksum does not match: no text at all.
    void wpisZipUszkodzony_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("checksumOnly");
        QTest::newRow("damaged deflated data") << int(ZIP_CM_DEFLATE) << false;
        QTest::newRow("checksum, deflated") << int(ZIP_CM_DEFLATE) << true;
        QTest::newRow("checksum, stored") << int(ZIP_CM_STORE) << true;
    }
    void wpisZipUszkodzony()
    {
        QFETCH(int, method);
        QFETCH(bool, checksumOnly);
        QTemporaryDir dir;
        QByteArray text;
        // 2000 rows make the packed data far longer than the 260 bytes the damage below reaches
        // into.
        for (int i = 0; i < 2000; ++i)
            text += "[P" + QByteArray::number(i % 97) + "]\r\nT=" + QByteArray::number(i * 7) + "\r\n";
        const QString path = ZapiszArchiwum(dir.filePath("d.ski"), {{"skin.ski", text, method}});
        QVERIFY(!path.isEmpty());
        QByteArray bytes = Plik(path);
        if (checksumOnly) {
            // The CRC-32 of the entry in its local header and in the central directory.
            const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
            QVERIFY(central > 0);
            // The one entry's local header starts at offset 0, and its CRC-32 is at offset 14. In
            // the central directory header the CRC-32 is at offset 16. Both get the same bit
            // flipped, so they still agree with each other but not with the data.
            for (qsizetype at : {qsizetype(14), central + 16})
                bytes[at] = char(bytes[at] ^ 0x01);
        } else {
            // The packed data begins after the 30-byte local header, the name and the extra field.
            const int dataStart = 30 + uchar(bytes[26]) + 256 * uchar(bytes[27]) + uchar(bytes[28]) +
                                  256 * uchar(bytes[29]);
            // XORs 60 bytes with 0x5A, starting 200 bytes into the packed data.
            for (int i = dataStart + 200; i < dataStart + 260; ++i)
                bytes[i] = char(bytes[i] ^ 0x5A);
        }
        QVERIFY(ZapiszPlik(path, bytes));
        // Both kinds of damage yield an empty text, not an exception.
        QCOMPARE(CzytajWpisZip(path, "skin.ski", Haslo), QByteArray());
    }

    void archiwumNieDoOtwarcia()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("zly.ski");
        // A file that is plain text, not a ZIP archive.
        QVERIFY(ZapiszPlik(path, "[Skin]\r\nEn=1\r\n"));
        const QString message = Blad([&] { CzytajWpisZip(path, "skin.ski", Haslo); });
        // The message must name the failure, which libzip gives as "Not a zip archive".
        QVERIFY2(message.contains(QStringLiteral("Not a zip archive")), qPrintable(message));
        // A missing file also throws, with a message that is not empty.
        QVERIFY(Blad([&] { CzytajWpisZip(dir.filePath("brak.ski"), "skin.ski", Haslo); }) != QString());
    }

    // Window outline -------------------------------------------------------------------------

    void regionZMaski_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<QRect>>("rects");
        // Each run of '#' in a row becomes a rectangle one pixel tall.
        QTest::newRow("one run a row")
            << QStringList{"......", ".####.", "######"}
            << QList<QRect>{QRect(1, 1, 4, 1), QRect(0, 2, 6, 1)};
        QTest::newRow("two runs in a row, empty rows")
            << QStringList{"........", "##..###.", "........", ".#.#.#.#"}
            << QList<QRect>{QRect(0, 1, 2, 1), QRect(4, 1, 3, 1), QRect(1, 3, 1, 1), QRect(3, 3, 1, 1),
                            QRect(5, 3, 1, 1), QRect(7, 3, 1, 1)};
        // No inside pixels give an empty region with no rectangles.
        QTest::newRow("nothing inside") << QStringList{"...", "..."} << QList<QRect>{};
        // Rows with the same runs share rectangles as tall as those rows.
        QTest::newRow("rows repeated")
            << QStringList{"..##..", "..##..", ".####.", ".####.", ".####.", "#....#", "......", "#....#"}
            << QList<QRect>{QRect(2, 0, 2, 2), QRect(1, 2, 4, 3), QRect(0, 5, 1, 1), QRect(5, 5, 1, 1),
                            QRect(0, 7, 1, 1), QRect(5, 7, 1, 1)};
    }
    void regionZMaski()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<QRect>, rects);
        // The expected region is the union of the listed rectangles.
        QRegion expected;
        for (const QRect& r : rects)
            expected += r;
        // Black outside and white inside, the other way round, and in 1-bit and 24-bit pictures.
        const QColor black(0, 0, 0), white(255, 255, 255);
        // Four pictures per row: both colour orders, each in 1-bit and 24-bit form. Inside is told
        // from outside by comparison with the top-left pixel, not by a fixed colour.
        for (auto [outside, inside] : {std::pair{black, white}, std::pair{white, black}})
            for (QImage::Format format : {QImage::Format_Mono, QImage::Format_RGB888}) {
                const QImage mask = MaskaZWierszy(rows, outside, inside, format);
                // Encoded to BMP and decoded again, so the outline is built from a decoded BMP, as
                // from a skin file.
                const QRegion region = RegionZMaski(DecodeBmp(Zakoduj(mask, "BMP")));
                QCOMPARE(region, expected);
                // QRegion equality compares only the area covered. Checking the count too catches
                // rows that are not merged into taller rectangles.
                QCOMPARE(region.rectCount(), int(rects.size()));
            }
    }

    // Any colour other than the top-left one is inside, not only the opposite of it.
    void regionZMaskiKolorowej()
    {
        QImage image(5, 2, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        // Differs from the top-left colour by one step of blue, yet counts as inside: any exact
        // difference does.
        image.setPixelColor(1, 0, QColor(10, 20, 31));
        // Next to the previous pixel in the same row, so both form one rectangle 2 wide.
        image.setPixelColor(2, 0, QColor(200, 0, 0));
        image.setPixelColor(4, 1, QColor(0, 0, 0));
        QCOMPARE(Prostokaty(RegionZMaski(image)), (QList<QRect>{QRect(1, 0, 2, 1), QRect(4, 1, 1, 1)}));
    }

    // DecodeBmp reads only BMP data: PNG, JPEG, a BMP cut to 20 bytes, shorter than its headers,
    // and empty input all give a null picture.
    void decodeBmp()
    {
        const QByteArray bmp = Zakoduj(Obraz(4, 3, Qt::red), "BMP");
        QCOMPARE(DecodeBmp(bmp).size(), QSize(4, 3));
        QVERIFY(DecodeBmp(Zakoduj(Obraz(4, 3, Qt::red), "PNG")).isNull());
        QVERIFY(DecodeBmp(Zakoduj(Obraz(4, 3, Qt::red), "JPG")).isNull());
        QVERIFY(DecodeBmp(bmp.left(20)).isNull());
        QVERIFY(DecodeBmp(QByteArray()).isNull());
    }

    // Picture text ---------------------------------------------------------------------------

    void obrazZTekstu_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QByteArray>("bytes");
        // Each pair of hex digits becomes one byte, in either case.
        QTest::newRow("upper case") << QByteArray("424D00FF") << QByteArray("BM\x00\xFF", 4);
        QTest::newRow("lower case") << QByteArray("424d00ff") << QByteArray("BM\x00\xFF", 4);
        QTest::newRow("mixed case") << QByteArray("aBcD") << QByteArray("\xAB\xCD");
        // A trailing single digit is dropped.
        QTest::newRow("odd last digit ignored") << QByteArray("4142F") << QByteArray("AB");
        // The first character that is not a hex digit ends decoding, and the bytes read so far are
        // kept.
        QTest::newRow("stray character ends it") << QByteArray("4142x4344") << QByteArray("AB");
        // The third pair, "4G", holds the stray character, so only "41" and "42" become bytes.
        QTest::newRow("stray second digit") << QByteArray("41424G44") << QByteArray("AB");
        // "41" decodes, then the pair " 4" starts with a blank and ends it, giving only "A".
        QTest::newRow("blank") << QByteArray("41 42") << QByteArray("A");
        QTest::newRow("empty") << QByteArray("") << QByteArray();
        // One digit makes no pair, so nothing is produced.
        QTest::newRow("one digit") << QByteArray("4") << QByteArray();
    }
    void obrazZTekstu()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TFGra::ObrazZTekstu(hex.toStdString()), bytes);
    }
};

// Creates the application object that the palette, pictures and widgets need before the tests run.
QTEST_MAIN(SkoraPlatforma)
#include "qt_skora_platforma.moc"

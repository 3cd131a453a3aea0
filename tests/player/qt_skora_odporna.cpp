// Hostile skins: archives that unpack to gigabytes, texts past the size cap, masks larger than the
// screen, sizes no screen shows, and the built-in skin read without a file anyone could replace.

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <zlib.h>

#include "BuildSettings.h"
#include "platform/ArchiwumZip.h"
#include "platform/MaskaOkna.h"
#include "player/TFGra.h"
#include "player/WbudowanaSkora.h"
#include "qt_skora_wspolne.h"
#include "support/GraTestowa.h"

using namespace skora_test;

namespace {

void Put(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i)));
}

// A ZIP archive whose deflated entry "skin.ski" unpacks to `size` zero bytes (a whole number of
// MiB) from about size / 1000 bytes; its headers name `named` as the unpacked size.
QByteArray Bomba(quint32 size, quint32 named)
{
    // One MiB of zeros deflated and flushed to a byte boundary, repeated, then an empty last block.
    const QByteArray zeros(1 << 20, '\0');
    QByteArray chunk(4096, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = uInt(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = uInt(chunk.size());
    deflate(&z, Z_FULL_FLUSH);
    chunk.resize(qsizetype(chunk.size() - z.avail_out));
    deflateEnd(&z);
    QByteArray data = chunk.repeated(size >> 20);
    data.append("\x03\x00", 2);
    uLong crc = crc32(0, nullptr, 0);
    const uLong crcMiB = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(zeros.size()));
    for (quint32 i = 0; i < size >> 20; ++i)
        crc = crc32_combine(crc, crcMiB, zeros.size());

    const QByteArray name = "skin.ski";
    QByteArray zip;
    auto header = [&](bool central) {
        Put(zip, central ? 0x02014b50 : 0x04034b50, 4);
        if (central)
            Put(zip, 20, 2);
        Put(zip, 20, 2);  // version needed
        Put(zip, 0, 2);   // flags
        Put(zip, 8, 2);   // deflated
        Put(zip, 0, 4);   // time and date
        Put(zip, quint32(crc), 4);
        Put(zip, quint32(data.size()), 4);
        Put(zip, named, 4);
        Put(zip, quint32(name.size()), 2);
        Put(zip, 0, 2);
        if (central) {
            Put(zip, 0, 2);  // comment
            Put(zip, 0, 2);  // disk
            Put(zip, 0, 2);  // internal attributes
            Put(zip, 0, 4);  // external attributes
            Put(zip, 0, 4);  // the local header's offset
        }
        zip.append(name);
    };
    header(false);
    zip.append(data);
    const auto directory = quint32(zip.size());
    header(true);
    const auto directorySize = quint32(zip.size()) - directory;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 4);
    Put(zip, 1, 2);
    Put(zip, 1, 2);
    Put(zip, directorySize, 4);
    Put(zip, directory, 4);
    Put(zip, 0, 2);
    return zip;
}

// A 256-colour RLE bitmap of the given size in a few bytes: one row of alternating pixels, the
// rest left to the background.
QByteArray BitmapaRle(int width, int height)
{
    QByteArray rle;
    for (int x = 0; x < width; x += 2)
        rle.append("\x01\x01\x01\x00", 4);
    rle.append("\x00\x00\x00\x01", 4);
    QByteArray bmp = "BM";
    Put(bmp, quint32(14 + 40 + 8 + rle.size()), 4);
    Put(bmp, 0, 4);
    Put(bmp, 14 + 40 + 8, 4);
    Put(bmp, 40, 4);
    Put(bmp, quint32(width), 4);
    Put(bmp, quint32(height), 4);
    Put(bmp, 1, 2);
    Put(bmp, 8, 2);
    Put(bmp, 1, 4);  // RLE8
    Put(bmp, quint32(rle.size()), 4);
    Put(bmp, 2835, 4);
    Put(bmp, 2835, 4);
    Put(bmp, 2, 4);
    Put(bmp, 0, 4);
    Put(bmp, 0x00ffffff, 4);  // white: the outside
    Put(bmp, 0, 4);           // black
    return bmp + rle;
}

// The outline row by row, one rectangle a run: the reference the merged region must equal.
QRegion WierszPoWierszu(const QImage& mask)
{
    QRegion region;
    const QImage image = mask.convertToFormat(QImage::Format_ARGB32);
    const QRgb outside = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != outside) {
                int end = x;
                while (end < image.width() && image.pixel(end, y) != outside)
                    ++end;
                region += QRect(x, y, end - x, 1);
                x = end;
            }
    return region;
}

std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper().toStdString();
}

} // namespace

class SkoraOdporna : public QObject {
    Q_OBJECT

    std::unique_ptr<TFGra> okno;
    std::unique_ptr<QTemporaryDir> dir;

    void Zastosuj(const std::string& text)
    {
        IniSkory.SetText(text);
        okno->UstawSkore();
    }

    QSize Ekran() const { return okno->screen()->size(); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        okno = std::make_unique<TFGra>();
    }
    void cleanup()
    {
        okno.reset();
        dir.reset();
    }

    // About 1 MB of archive unpacking to 1 GiB took the player to 1.5 GB. The entry is refused
    // when its header names the size, and reading stops at the cap when the header names less.
    void bombaArchiwum_data()
    {
        QTest::addColumn<quint32>("named");
        QTest::newRow("size named") << (quint32(1) << 30);
        QTest::newRow("a small size named") << quint32(100);
    }
    void bombaArchiwum()
    {
        QFETCH(quint32, named);
        const QString path = dir->filePath("bomba.ski");
        QVERIFY(ZapiszPlik(path, Bomba(quint32(1) << 30, named)));
        QVERIFY(QFileInfo(path).size() < 1200 * 1024);
        QCOMPARE(CzytajWpisZip(path, "skin.ski", BuildSettings::HasloSkory), QByteArray());
        // The skin then lays the window out from the defaults, like an entry that does not unpack.
        Zastosuj("[Skin]\r\nW=500\r\nH=300\r\n");
        okno->WczytajSkore(path);
        QCOMPARE(okno->size(), QSize(623, 364));
        // Small bombs within the cap unpack whole.
        QVERIFY(ZapiszPlik(path, Bomba(quint32(2) << 20, quint32(2) << 20)));
        QCOMPARE(CzytajWpisZip(path, "skin.ski", BuildSettings::HasloSkory).size(), 2 << 20);
    }

    // A skin text of up to 8 MiB is read (pictures as text make skins large); a larger one is not.
    void tekstSkoryDoOsmiuMiB()
    {
        const QByteArray skin = "[Skin]\r\nW=500\r\nH=300\r\n";
        for (const qint64 size : {NajwiekszyWpisZip, NajwiekszyWpisZip + 1}) {
            const QByteArray text = skin + QByteArray(size - skin.size(), ';');
            const QString path = ZapiszArchiwum(dir->filePath("duza.ski"), {{"skin.ski", text}});
            QVERIFY(!path.isEmpty());
            okno->WczytajSkore(path);
            QCOMPARE(okno->size(), size <= NajwiekszyWpisZip ? QSize(500, 300) : QSize(623, 364));
        }
    }

    // A 2 KB mask named 5790 x 5790 pixels built 16.8 million rectangles: a mask larger than the
    // screen is refused before it is decoded, and the window keeps no outline.
    void maskaWiekszaNizEkran()
    {
        const QSize screen = Ekran();
        QVERIFY(DecodeBmp(BitmapaRle(5790, 5790), screen).isNull());
        QCOMPARE(DecodeBmp(BitmapaRle(5790, 5790)).size(), QSize(5790, 5790));
        for (const QSize& size : {QSize(5790, 5790), screen + QSize(1, 0), screen + QSize(0, 1)}) {
            Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + Hex(BitmapaRle(size.width(), size.height())) + "\r\n");
            QVERIFY2(!okno->MaskOn(), qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
            QVERIFY(okno->mask().isEmpty());
        }
        Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + Hex(BitmapaRle(screen.width(), screen.height())) + "\r\n");
        QVERIFY(okno->MaskOn());
        QCOMPARE(okno->size(), screen);
    }

    // Rows with the same runs share their rectangles: the region is the same, its rectangles few.
    void obrysZRzadowScalonych()
    {
        const QByteArray archive = WbudowanaSkora();
        const QString path = dir->filePath("Skora.ski");
        QVERIFY(ZapiszPlik(path, archive));
        const QByteArray text = CzytajWpisZip(path, "skin.ski", BuildSettings::HasloSkory);
        const qsizetype at = text.indexOf("Maska=") + 6;
        const QImage mask = DecodeBmp(TFGra::ObrazZTekstu(text.mid(at, text.indexOf('\r', at) - at).toStdString()));
        QCOMPARE(mask.size(), QSize(685, 381));
        const QRegion region = RegionZMaski(mask);
        QCOMPARE(region, WierszPoWierszu(mask));
        QVERIFY2(region.rectCount() < mask.height() / 4, qPrintable(QString::number(region.rectCount())));

        QImage square(600, 400, QImage::Format_RGB32);
        square.fill(Qt::black);
        QPainter(&square).fillRect(QRect(50, 20, 500, 360), Qt::white);
        QCOMPARE(RegionZMaski(square), QRegion(50, 20, 500, 360));
        QCOMPARE(RegionZMaski(square).rectCount(), 1);
    }

    // Sizes are kept within the screen: a window of 100000 x 100000 was never drawn, a font of
    // 100000 points drew empty boxes, and -2147483648 negated the smallest integer.
    void rozmiaryWGranicachEkranu()
    {
        const QSize screen = Ekran();
        Zastosuj("[Skin]\r\nW=100000\r\nH=100000\r\n");
        QCOMPARE(okno->size(), screen);
        Zastosuj("[Skin]\r\nW=-5\r\nH=0\r\n");
        QCOMPARE(okno->size(), QSize(1, 1));
        Zastosuj("[Skin]\r\nW=$7FFFFFFF\r\nH=300\r\n");
        QCOMPARE(okno->size(), QSize(screen.width(), 300));

        const int tallestPoints = int(screen.height() * 72 / okno->screen()->logicalDotsPerInchY());
        struct Przypadek {
            const char* fsize;
            int points, pixels;
        };
        const Przypadek przypadki[] = {
            {"12", 12, -1},
            {"100000", tallestPoints, -1},
            {"-20", -1, 20},
            {"-100000", -1, screen.height()},
            {"-2147483648", -1, screen.height()},
        };
        for (const Przypadek& p : przypadki) {
            Zastosuj(std::string("[OP1]\r\nFSize=") + p.fsize + "\r\n[L1]\r\nFSize=" + p.fsize + "\r\n");
            for (const QWidget* w : {static_cast<QWidget*>(okno->Op1), static_cast<QWidget*>(okno->s1)}) {
                QCOMPARE(w->font().pointSize(), p.points);
                QCOMPARE(w->font().pixelSize(), p.pixels);
            }
        }
    }

    // The built-in skin is read in memory: whatever stands in the temporary folder under the name
    // the skin file once had (here a folder, which no file can replace) changes nothing.
    void wbudowanaZPamieci()
    {
        const QString tmp = dir->filePath("tmp");
        QVERIFY(QDir().mkpath(tmp + "/Skora.ski"));
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const QString game = dir->filePath("gra.mud");
        QVERIFY(ZapiszGre(game, QStringLiteral("[Projekt]\nNazwa=Gra\n[Start]\nTyp=S\n")));
        okno->Load(game);
        qputenv("TMPDIR", before);
        QVERIFY(okno->MaskOn());
        QCOMPARE(okno->size(), QSize(685, 381));
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Skora.ski"});

        // The same skin as a file of its own gives the same window.
        const QRegion fromMemory = okno->mask();
        okno = std::make_unique<TFGra>();
        const QString path = dir->filePath("wlasna.ski");
        QVERIFY(ZapiszPlik(path, WbudowanaSkora()));
        okno->WczytajSkore(path);
        QCOMPARE(okno->mask(), fromMemory);
    }
};

QTEST_MAIN(SkoraOdporna)
#include "qt_skora_odporna.moc"

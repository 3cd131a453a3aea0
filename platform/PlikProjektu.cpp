#include "platform/PlikProjektu.h"

#include <QFile>
#include <algorithm>
#include <optional>

#include "BuildSettings.h"
#include "cipher/Streams.h"
#include "cipher/TLb3DES.h"
#include "platform/OdczytMedium.h"
#include "platform/ZapisPliku.h"

namespace {

// The largest project file read: far beyond any real game, well below what memory holds twice.
constexpr qint64 NajwiekszyPlikProjektu = qint64(1) << 30;

// A read-only stream over bytes held elsewhere.
class Zrodlo : public TStream {
public:
    explicit Zrodlo(std::string_view bytes) : bytes_(bytes) {}
    int64_t Read(void* buffer, int64_t count) override
    {
        const int64_t n = std::clamp<int64_t>(Size() - position_, 0, std::max<int64_t>(count, 0));
        if (n > 0)
            std::copy_n(bytes_.data() + position_, n, static_cast<char*>(buffer));
        position_ += n;
        return n;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override { position_ = position; }
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    void SetSize(int64_t) override {}

private:
    std::string_view bytes_;
    int64_t position_ = 0;
};

// A stream that appends what is written to a text.
class Cel : public TStream {
public:
    explicit Cel(std::string& text) : text_(text) {}
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* buffer, int64_t count) override
    {
        text_.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
        return count;
    }
    int64_t Position() const override { return static_cast<int64_t>(text_.size()); }
    void SetPosition(int64_t) override {}
    int64_t Size() const override { return static_cast<int64_t>(text_.size()); }
    void SetSize(int64_t size) override { text_.resize(static_cast<size_t>(size)); }
    void Reserve(int64_t size) override { text_.reserve(static_cast<size_t>(size)); }

private:
    std::string& text_;
};

// A stream that writes over a text from its start, where the text's own bytes have already been
// read: deciphering in place, the output never overtakes the input, so the file is held once.
class Nadpis : public TStream {
public:
    explicit Nadpis(DuzyTekst& text) : text_(text) {}
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* buffer, int64_t count) override
    {
        const size_t n = std::min(static_cast<size_t>(std::max<int64_t>(count, 0)), text_.size() - position_);
        std::copy_n(static_cast<const char*>(buffer), n, text_.data() + position_);
        position_ += n;
        return static_cast<int64_t>(n);
    }
    int64_t Position() const override { return static_cast<int64_t>(position_); }
    void SetPosition(int64_t) override {}
    int64_t Size() const override { return static_cast<int64_t>(position_); }
    void SetSize(int64_t) override {}

private:
    DuzyTekst& text_;
    size_t position_ = 0;
};

// The cipher component in the project file's form: ECB, its key set from the passphrase anew
// before each use.
void Przepusc(TStream& zrodlo, TStream& cel, bool encipher)
{
    TLb3DES des;
    des.CipherMode = cmECB;
    des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    if (encipher)
        des.EncipherStream(zrodlo, cel);
    else
        des.DecipherStream(zrodlo, cel);
}

std::string Szyfruj(std::string_view in, bool encipher)
{
    Zrodlo zrodlo(in);
    std::string out;
    Cel cel(out);
    Przepusc(zrodlo, cel, encipher);
    return out;
}

}  // namespace

std::string ZaszyfrujProjekt(std::string_view text)
{
    return Szyfruj(text, true);
}

std::string OdszyfrujProjekt(std::string_view bytes)
{
    return Szyfruj(bytes, false);
}

DuzyTekst CzytajPlikProjektu(const QString& path)
{
    // Only a regular file: a named pipe or a device at the path would wait or read without end.
    std::optional<DuzyTekst> plik = CzytajMediumDoTekstu(path, NajwiekszyPlikProjektu);
    if (!plik)
        throw Exception("Cannot open file " + path.toStdString());
    // Deciphered over its own bytes, so a large project is not held twice while it is read.
    Zrodlo zrodlo(*plik);
    Nadpis cel(*plik);
    Przepusc(zrodlo, cel, false);
    plik->resize(static_cast<size_t>(cel.Position()));
    return std::move(*plik);
}

void WczytajPlikProjektu(const QString& path, DokumentProjektu& doc)
{
    try {
        doc.SetText(CzytajPlikProjektu(path));
    } catch (const TekstZbytGesty&) {
        throw Exception("Nie można otworzyć pliku \"" + path.toStdString() +
                        "\": ma zbyt wiele sekcji i wierszy jak na swój rozmiar.");
    }
}

void ZapiszPlikProjektu(const QString& path, std::string_view text)
{
    const std::string bytes = ZaszyfrujProjekt(text);
    if (!ZapiszPlikAtomowo(path, QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
        throw Exception("Cannot create file " + path.toStdString());
}

void ZapiszPlikProjektu(const QString& path, const DokumentProjektu& doc)
{
    ZapiszPlikProjektu(path, doc.GetText());
}

bool PlikZgodnyZDokumentem(const QString& path, const DokumentProjektu& doc)
{
    try {
        return doc.TaSamaTresc(CzytajPlikProjektu(path));
    } catch (...) {
        // A file that is missing, unreadable or no project file differs from the document.
        return false;
    }
}

#include "platform/ArchiwumZip.h"

#include <memory>
#include <optional>
#include <zip.h>

#include "cipher/Exception.h"
#include "platform/OdczytMedium.h"

namespace {

struct ZamknijArchiwum {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archiwum = std::unique_ptr<zip_t, ZamknijArchiwum>;

[[noreturn]] void NieOtwarte(const QString& name, zip_error_t* error)
{
    std::string message = zip_error_strerror(error);
    zip_error_fini(error);
    throw Exception("Cannot open archive " + name.toStdString() + ": " + message);
}

QByteArray CzytajWpis(zip_t* archive, const char* entryName, const char* password, qint64 largest)
{
    zip_set_default_password(archive, password);
    const zip_int64_t index = zip_name_locate(archive, entryName, ZIP_FL_NOCASE);
    if (index < 0)
        return {};
    // The size the archive names is checked first; what the data unpacks to is checked as it
    // comes, since a damaged or hostile archive may name a smaller size than it holds.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(largest))
        return {};
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return {};
    QByteArray bytes;
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0 || bytes.size() + n > largest) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    // The checksum is compared when the last byte has been read; a failure shows here too.
    if (zip_fclose(file) != 0)
        failed = true;
    if (failed)
        return {};
    return bytes;
}

} // namespace

QByteArray CzytajWpisZip(const QString& archivePath, const char* entryName, const char* password, qint64 largest)
{
    // The archive is read whole from a regular file of a bounded size, so a pipe or a device in
    // its place neither stalls nor runs away.
    const std::optional<QByteArray> archive = CzytajMedium(archivePath, NajwiekszaSkora);
    if (!archive)
        throw Exception("Cannot open archive " + archivePath.toStdString() + ": Can't open file");
    return CzytajWpisZipZPamieci(*archive, archivePath, entryName, password, largest);
}

QByteArray CzytajWpisZipZPamieci(const QByteArray& archive, const QString& name, const char* entryName,
                                 const char* password, qint64 largest)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.constData(), static_cast<zip_uint64_t>(archive.size()), 0, &error);
    if (!source)
        NieOtwarte(name, &error);
    Archiwum opened(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!opened) {
        zip_source_free(source);
        NieOtwarte(name, &error);
    }
    zip_error_fini(&error);
    return CzytajWpis(opened.get(), entryName, password, largest);
}

#include "platform/ArchiwumZip.h"

#include <QFile>
#include <memory>
#include <zip.h>

#include "cipher/Exception.h"

namespace {

struct ZamknijArchiwum {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

QByteArray CzytajWpis(zip_t* archive, const char* entryName)
{
    const zip_int64_t index = zip_name_locate(archive, entryName, ZIP_FL_NOCASE);
    if (index < 0)
        return {};
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return {};
    QByteArray bytes;
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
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

QByteArray CzytajWpisZip(const QString& archivePath, const char* entryName, const char* password)
{
    int errorCode = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    std::unique_ptr<zip_t, ZamknijArchiwum> archive(zip_open(path.constData(), ZIP_RDONLY, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Exception("Cannot open archive " + archivePath.toStdString() + ": " + message);
    }
    zip_set_default_password(archive.get(), password);
    return CzytajWpis(archive.get(), entryName);
}

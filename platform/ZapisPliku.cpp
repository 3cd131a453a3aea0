// Writing a whole file through a temporary file and a rename.
#include "platform/ZapisPliku.h"

#include <QSaveFile>

bool ZapiszPlikAtomowo(const QString& path, QByteArrayView bytes)
{
    // Unbuffered, so a short write (a full disk, a size limit) shows here: buffered, QSaveFile
    // would let it pass and commit a cut file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

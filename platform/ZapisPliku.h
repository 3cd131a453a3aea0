// Writing a whole file so that a failure never costs the old one.
#pragma once

#include <QByteArrayView>
#include <QString>

// Makes bytes the whole content of the file at path (a link: of the file it leads to): they go
// into a temporary file beside it, which then takes the old file's place in one rename. The
// folder must exist; an existing file must be writable, and the new one keeps its rights (a new
// file gets the usual ones, 0666 less the umask). A failure anywhere (no folder, no right to
// write, a full disk or a size limit) returns false and leaves the old file, or its absence, as
// it was, with no temporary file behind.
//
// The temporary file has no name while it is written where the file system offers such files
// (O_TMPFILE); it gets one only for the moment of the rename, or none at all when no file had
// the name yet. Elsewhere it is named from the start. Either way a signal that would end the
// program meanwhile (SIGTERM, SIGINT, SIGHUP and the like, left at their default action) is held
// back until the temporary name is gone, and then ends the program as it would have; only
// SIGKILL or a crash of the system can leave a temporary file beside the old one.
bool ZapiszPlikAtomowo(const QString& path, QByteArrayView bytes);

// For tests of the writer.
struct ZapisPlikuProby {
    // Called when the content has been written, before it takes the file's place.
    static inline void (*PrzedZamiana)() = nullptr;
    // Makes the writer do without a file without a name, as on a file system that has none.
    static inline bool BezNienazwanego = false;
};

// Writing a whole file so that a failure never costs the old one.
#pragma once

#include <QByteArrayView>
#include <QString>

// Makes bytes the whole content of the file at path: they go into a temporary file beside it,
// which then takes the old file's place in one rename. The folder must exist. A failure anywhere
// (no folder, no right to write, a full disk or a size limit) returns false and leaves the old
// file, or its absence, as it was, with no temporary file behind.
bool ZapiszPlikAtomowo(const QString& path, QByteArrayView bytes);

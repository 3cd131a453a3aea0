// A file copier that reports its progress and keeps the window alive while it copies.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "cipher/Exception.h"

// The source of a copy cannot be opened: "Cannot open file <path>".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
// The destination of a copy cannot be created: "Cannot create file <path>".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// The source's size changed while it was copied: the copy would not be the file. Copied says how
// many bytes were read, Expected the size the source had when it was opened.
class EFChangedError : public Exception {
public:
    EFChangedError(const std::string& source, qint64 copied, qint64 expected)
        : Exception("File changed while it was copied: " + source), Copied(copied), Expected(expected)
    {
    }
    qint64 Copied;
    qint64 Expected;
};

// The source of a copy is not what the copy may take: larger than its limit, or its first bytes
// refused. "Refused file <path>".
class EFRefusedError : public Exception {
public:
    using Exception::Exception;
};

// What one copy may take: at most Largest bytes (negative: any size), and only a file whose first
// bytes (up to FirstBytesCount of them, fewer in a shorter file) FirstBytes accepts (unset: any).
struct CopyLimits {
    qint64 Largest = -1;
    qsizetype FirstBytesCount = 64;
    std::function<bool(const QByteArray& first)> FirstBytes;
};

// Copies one file at a time in blocks. Before a block it lets the application's event loop run
// (at most every few milliseconds, so a window repaints and its buttons react without slowing the
// copy down); after each block it reports the bytes copied so far of the file. An existing
// destination is overwritten; the copy gets the source's permission bits (a program stays
// runnable) and, with CopyDateTime, its modification time. Only a regular file is copied (links
// to one followed). Nothing is written through a link: a regular file of one name at the
// destination is written again, and whatever else has the name (a symbolic or hard link, a pipe,
// a device) is replaced by a new file.
class TCopyFile {
public:
    // Called after each block with the bytes of the current file copied so far.
    std::function<void(qint64 copied)> OnProgress;
    bool CopyDateTime = true;
    qint64 BlockSize = 64 * 1024;

    // Copies source to destination. A source and destination that are one file (the same path,
    // or a second hard name of it) are left as they are, since copying a file onto itself would
    // empty it; a symbolic link at the destination is replaced by a copy even when it points to
    // the source. Throws EFOpenError "Cannot open file <source>" when the source is missing, is no
    // regular file (a folder, a device, a named pipe: refused without waiting on it) or cannot be
    // read; EFCreateError "Cannot create file <destination>" when the destination cannot be
    // written; Exception "Stream read error" / "Stream write error" when a block fails midway;
    // EFChangedError when the bytes read differ from the size the source had when opened (a
    // source that grows is stopped at that size: no byte beyond it is written). With limits, the
    // opened source is held to them before the destination is touched: EFRefusedError "Refused
    // file <source>" when it is larger or its first bytes are refused. A copy that fails after the
    // destination was made leaves no destination behind.
    void Copy(const QString& source, const QString& destination, const CopyLimits& limits = {});

private:
    void LetEventsRun();
    qint64 lastEvents_ = -(qint64(1) << 40);  // the first block of a copier lets the loop run
};

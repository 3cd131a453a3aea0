#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loads a still picture, its kind chosen by the file's extension without regard to case:
// "bmp", "ico", "gif" (first frame), "jpg"/"jpeg" (libjpeg), "wmf" (libwmf), "emf" (libemf2svg).
// Raises Exception "Unknown picture file extension (.<ext>)" for any other extension (checked
// before the file is read; <ext> as written, empty for a name without a dot), "Cannot open file
// <path>" when the file cannot be read (no regular file, links followed, or more than
// NajwiekszyObraz bytes: platform/OdczytMedium.h), and "The file <path> is not a valid <kind>
// picture" when it does not decode as its extension says (kind: bitmap, icon, GIF, JPEG, Windows
// metafile, enhanced metafile). A metafile is drawn at 96 dpi over its own frame.
QImage LoadPicture(const QString& path);

// Loads an item icon, the same in both programs: from an icon file (".ico") its first image of
// 32 x 32 pixels, or else its first image; any other kind as LoadPicture loads it. The file may
// hold at most NajwiekszaIkona bytes; errors as LoadPicture.
QImage LoadIcon(const QString& path);
// The image of an icon file's bytes that LoadIcon takes; a null image when none decodes.
QImage IconImage(const QByteArray& bytes);

// Whether a picture of this size may be decoded: its pixels, at four bytes each, stay within the
// memory limit Qt's own image readers keep to (QImageReader::allocationLimit()). A damaged file
// can name a size of gigabytes; such a picture is then refused as not valid.
bool PictureSizeAllowed(qint64 width, qint64 height);

// Decodes a JPEG (baseline or progressive) held in memory; a null image when it is no JPEG or
// its size is not allowed.
QImage DecodeJpeg(const QByteArray& bytes);
// Renders a Windows or enhanced metafile held in memory in the helper program fabulant-metafile
// (platform/PictureMetafile.h), started for this picture alone with a limit of four seconds of
// processor time (thirty of waiting) and of its memory; the first found of: beside the running program, where the build put it, on the
// PATH. A null image when the metafile does not render, its size is not allowed, or the helper
// crashes, passes a limit or answers with anything but a picture. Raises Exception "Cannot start
// the metafile reader fabulant-metafile" when the helper is not found or does not start.
QImage DecodeWmf(const QByteArray& bytes);
QImage DecodeEmf(const QByteArray& bytes);

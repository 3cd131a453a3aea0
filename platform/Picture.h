#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Loads a still picture, its kind chosen by the file's extension without regard to case:
// "bmp", "ico", "gif" (first frame), "jpg"/"jpeg" (libjpeg), "wmf" (libwmf), "emf" (libemf2svg).
// Raises Exception "Unknown picture file extension (.<ext>)" for any other extension and
// Exception "Cannot open file <path>" or a decoding error when the file cannot be read.
QImage LoadPicture(const QString& path);

// Decodes a JPEG (baseline or progressive) held in memory; a null image when it is no JPEG.
QImage DecodeJpeg(const QByteArray& bytes);
// Renders a Windows or enhanced metafile held in memory; a null image on failure.
QImage DecodeWmf(const QByteArray& bytes);
QImage DecodeEmf(const QByteArray& bytes);

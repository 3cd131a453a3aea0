#pragma once
// The metafile renderers the helper program runs, in process. Only the helper should call them:
// both libraries crash, loop or exhaust memory on some damaged files.

#include <QByteArray>
#include <QImage>

#include "platform/PictureMetafile.h"

// Renders a Windows metafile (libwmf) or an enhanced metafile (libemf2svg and QtSvg) at 96 dpi
// over its own frame; a null image when it does not render or its size is not within largest
// bytes (PictureSizeWithin). RenderEmf needs a QGuiApplication for the fonts of its text.
QImage RenderWmf(const QByteArray& bytes, qint64 largest);
QImage RenderEmf(const QByteArray& bytes, qint64 largest);

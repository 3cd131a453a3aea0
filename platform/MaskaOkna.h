#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegion>

// Decodes a Windows bitmap file held in memory (it begins with "BM"); a null image otherwise.
QImage DecodeBmp(const QByteArray& bytes);

// The outline a mask picture gives a window: for every row, each longest run of neighbouring
// pixels whose colour differs from the colour of the top-left pixel adds a one-pixel-high
// rectangle. Colours are compared as decoded, so any bit depth serves. The region's coordinates
// are the picture's (its top-left pixel at 0, 0). A null picture gives an empty region.
QRegion RegionZMaski(const QImage& mask);

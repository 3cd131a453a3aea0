#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <QSize>

// Decodes a Windows bitmap file held in memory (it begins with "BM"); a null image otherwise, and
// when `largest` is valid and the size the file's header names is wider or taller (checked
// before anything is decoded).
QImage DecodeBmp(const QByteArray& bytes, QSize largest = QSize());

// The outline a mask picture gives a window: for every row, each longest run of neighbouring
// pixels whose colour differs from the colour of the top-left pixel is inside the window. Colours
// are compared as decoded, so any bit depth serves. Consecutive rows with the same runs make one
// rectangle a run, as tall as those rows, so the region holds as few rectangles as the mask's
// shape needs. The region's coordinates are the picture's (its top-left pixel at 0, 0). A null
// picture gives an empty region.
QRegion RegionZMaski(const QImage& mask);

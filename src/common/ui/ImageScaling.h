// Pictures for the screen: core rasters as QImages and the one resampling step the
// previews and thumbnails use.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

#include "imaging/Raster.h"

namespace brixel {

// A copy of the raster as an ARGB32 QImage (the raster's 0xAARRGGBB pixels are Qt's layout).
QImage RasterToImage(const Raster& raster);

// The largest size with the picture's aspect ratio that fits in `box` (at least 1 x 1).
QSize FittedSize(QSize picture, QSize box);

// The picture resampled to exactly `size`.
QImage ResampleImage(const QImage& picture, QSize size);

// The picture resampled into `box` with its aspect ratio kept (enlarged or reduced).
QImage ScaleToFit(const QImage& picture, QSize box);

// Decodes a picture file with the core decoders and reduces it to fit `max_box` when it is
// larger (never enlarges), with shrink-on-load: for the screen only, never for a written result. Throws brixel::Error on a file that cannot be read or decoded.
// Safe to call on a worker thread.
QImage LoadReducedPicture(const QString& path, QSize max_box);

// The same for a picture file held in memory (a result before it is written).
QImage ReducedPictureOfBytes(std::span<const std::uint8_t> bytes, QSize max_box);

}  // namespace brixel

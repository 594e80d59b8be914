#pragma once
// Lays an 8-bit mask over a 32-bit image (the shadow of a checked icon): mask
// values above the middle lighten, below it darken, 128 keeps the pixel.
// Nothing changes unless the image is 32-bit, the mask 8-bit, both non-null
// and of one size. Alpha is kept.

class QImage;

void GUT_BlendImage(QImage& image, QImage const& mask);

#pragma once
// Recolours a grey-scale icon onto a ramp black - dark - light - white; the
// coloured part of each pixel is kept, scaled into the room left above the
// new grey. Only non-null 32-bit images change; dark and light are 0xRRGGBB
// (a high byte is ignored). Alpha is kept.

class QImage;

void GUT_FadeImage(QImage& image, unsigned int const& dark, unsigned int const& light);

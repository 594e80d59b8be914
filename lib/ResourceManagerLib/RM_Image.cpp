/*
 * Loads resource images and gives them the faded and checked looks. The loaders here all end in
 * RM_LoadImage, which prefers an SVG drawing and otherwise reads the file through the resource
 * cache. Fading and toggling change the caller's image in place, after bringing it to 32 bits per
 * pixel.
 */
#include "RM_Image.h"

#include "GUT_BlendImage.h"
#include "GUT_FadeImage.h"
#include "RM_ResourceCache.h"
#include "RM_ResourcePath.h"
#include "RM_SvgIcon.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Two opaque colours, written as 0xAARRGGBB.
struct Shades
{
    unsigned int dark, light;
};

// Returns false for a value outside the three levels and leaves the shades untouched.
bool FadeShades(RM_Fade fade, Shades& shades)
{
    switch (fade) {
    case RM_FadeActive:
        shades = {0xff424242, 0xff676767};
        return true;
    case RM_FadeNormal:
        shades = {0xff6e6e6e, 0xffd0d0d0};
        return true;
    case RM_FadeDisabled:
        shades = {0xffbfbfbf, 0xffe3e3e3};
        return true;
    }
    return false;
}

// Transparency decides the format: an 8-bit image with an alpha channel becomes ARGB32, one
// without becomes RGB32. Null images and those already at 32 bits stay as they are.
void MakeImage32(QImage& image)
{
    if (!image.isNull() && image.depth() != 32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Loaded on first use and kept for the whole run.
QImage LoadShadow(const char* name)
{
    QImage shadow = RM_LoadImage(UT_String(name));
    if (!shadow.isNull() && shadow.depth() != 8)
        shadow.convertTo(QImage::Format_Grayscale8);
    return shadow;
}

// Each size has its own static, so a shadow is loaded only once an image of that size is toggled.
const QImage& Shadow24()
{
    static const QImage shadow = LoadShadow("shadow24x24.png");
    return shadow;
}
const QImage& Shadow32()
{
    static const QImage shadow = LoadShadow("shadow32x32.png");
    return shadow;
}

} // namespace

QPixmap RM_LoadPixmap(const UT_String& name)
{
    const QImage image = RM_LoadImage(name);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QImage RM_LoadImage(const UT_String& name)
{
    // A picture drawn as SVG takes the palette's text colour for its ink.
    if (const UT_String drawn = RM_DrawnInstead(name); !drawn.empty())
        return RM_RenderSvg(drawn, QGuiApplication::palette().color(QPalette::WindowText));
    // An empty path means that the resource was not found, and gives a null image.
    const UT_String path = RM_GetResourcePath(name);
    return path.empty() ? QImage() : RM_CachedImage(path.ToQString());
}

QCursor RM_LoadCursor(const UT_String& name, int hotX, int hotY)
{
    return QCursor(RM_LoadPixmap(UT_String("cursors/macos/") + name), hotX, hotY);
}

void RM_FadeWhiteImage(QImage& image, const RM_Fade& fade)
{
    Shades shades{};
    // Leaves before the conversion, so an unknown level does not change the pixel format either.
    if (!FadeShades(fade, shades))
        return;
    MakeImage32(image);
    GUT_FadeImage(image, shades.dark, shades.light);
}

void RM_ToggleImage(QImage& image)
{
    const QSize size = image.size();
    // The shadow is chosen by exact size and is not scaled; a 16 x 16 image, for example, gets
    // none.
    const QImage* shadow = size == QSize(24, 24)   ? &Shadow24()
                           : size == QSize(32, 32) ? &Shadow32()
                                                   : nullptr;
    if (!shadow)
        return;
    MakeImage32(image);
    GUT_BlendImage(image, *shadow);
}

QImage RM_LoadFadeWhiteImage(const UT_String& name, const RM_Fade& fade)
{
    QImage image = RM_LoadImage(name);
    RM_FadeWhiteImage(image, fade);
    return image;
}

QImage RM_LoadFadeWhiteImage(const UT_String& name, const RM_Fade& fade, const unsigned int&)
{
    return RM_LoadFadeWhiteImage(name, fade);
}

// Here the shadow is laid over the faded image, so its tones are not recoloured; the one-name
// toggle icon set does it the other way round.
QImage RM_LoadFadeToggleWhiteImage(const UT_String& name, const RM_Fade& fade)
{
    QImage image = RM_LoadFadeWhiteImage(name, fade);
    RM_ToggleImage(image);
    return image;
}

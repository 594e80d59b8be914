/*
 * Builds QIcons for actions and toggles from one or two named images. Each loader first asks
 * RM_DrawnInstead for an SVG drawing and, when there is one, leaves the whole icon to
 * RM_LoadSvgIcon. Otherwise it loads the image, adds recoloured copies for the icon's modes and,
 * in the faded sets, adds the small companion when the main image is 32 x 32. Nothing is kept
 * between calls here.
 */
#include "RM_IconSet.h"

#include "RM_Image.h"
#include "RM_ResourcePath.h"
#include "RM_SvgIcon.h"

#include <QPixmap>

namespace {

const QSize kLargeSize(32, 32);

UT_String SmallName(const UT_String& name)
{
    return RM_InsertBeforeExtension(name, UT_String(".small"));
}

// Adds the three faded modes of the image for the state; the image itself
// ends as the disabled copy. True when the image was 32 x 32.
bool AddFadedStates(QIcon& icon, QImage& image, QIcon::State state)
{
    // Fading works in place, so each mode starts from its own copy of the unfaded image.
    QImage active = image.copy();
    RM_FadeWhiteImage(active, RM_FadeActive);
    icon.addPixmap(QPixmap::fromImage(active), QIcon::Active, state);
    QImage normal = image.copy();
    RM_FadeWhiteImage(normal, RM_FadeNormal);
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal, state);
    // Must come last, since from here on the caller's image is the disabled one.
    RM_FadeWhiteImage(image, RM_FadeDisabled);
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Disabled, state);
    return image.size() == kLargeSize;
}

// The faded states of the ".small" companion, when it exists; `toggled`
// lays the shadow over it first.
void AddSmallCompanion(QIcon& icon, const UT_String& name, QIcon::State state, bool toggled)
{
    // A missing companion is normal: the icon then has the large size only.
    QImage small = RM_LoadImage(SmallName(name));
    if (small.isNull())
        return;
    // The shadow goes on before the fades, so all three modes carry it.
    if (toggled)
        RM_ToggleImage(small);
    AddFadedStates(icon, small, state);
}

} // namespace

QIcon RM_LoadFadeWhiteIconSet(const UT_String& name)
{
    if (const UT_String drawn = RM_DrawnInstead(name); !drawn.empty())
        return RM_LoadSvgIcon(drawn);
    QImage image = RM_LoadImage(name);
    if (image.isNull())
        return QIcon();
    QIcon icon;
    if (AddFadedStates(icon, image, QIcon::Off))
        AddSmallCompanion(icon, name, QIcon::Off, false);
    return icon;
}

QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const UT_String& nameToggle)
{
    const UT_String drawn = RM_DrawnInstead(name);
    const UT_String drawnToggle = RM_DrawnInstead(nameToggle);
    // Both names need a drawing to take this path. With only one, both go through RM_LoadImage,
    // which renders the drawn one to an image.
    if (!drawn.empty() && !drawnToggle.empty())
        return RM_LoadSvgIcon(drawn, RM_SvgPlate::Never, drawnToggle);
    QImage off = RM_LoadImage(name);
    QImage on = RM_LoadImage(nameToggle);
    if (off.isNull() || on.isNull())
        return QIcon();
    QIcon icon;
    // Each state goes by the size of its own image: with a 32 x 32 image for off and a 24 x 24 one
    // for on, only the off state looks for a companion.
    if (AddFadedStates(icon, off, QIcon::Off))
        AddSmallCompanion(icon, name, QIcon::Off, false);
    if (AddFadedStates(icon, on, QIcon::On))
        AddSmallCompanion(icon, nameToggle, QIcon::On, false);
    return icon;
}

QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name)
{
    if (const UT_String drawn = RM_DrawnInstead(name); !drawn.empty())
        return RM_LoadSvgIcon(drawn, RM_SvgPlate::WhenOn);
    QImage image = RM_LoadImage(name);
    if (image.isNull())
        return QIcon();
    QIcon icon;
    // Copied before any fading, because AddFadedStates leaves its image changed.
    QImage toggled = image.copy();
    RM_ToggleImage(toggled);
    // Both states come from the same image and so have the same size; this one answer serves for
    // both companions.
    const bool large = AddFadedStates(icon, toggled, QIcon::On);
    AddFadedStates(icon, image, QIcon::Off);
    if (large) {
        AddSmallCompanion(icon, name, QIcon::On, true);
        AddSmallCompanion(icon, name, QIcon::Off, false);
    }
    return icon;
}

// The normal look is the image as loaded, and only the disabled mode is recoloured. No ".small"
// companion is looked for, whatever the size.
QIcon RM_LoadIconSet(const UT_String& name)
{
    // The name of the checked drawing is derived from the drawing's name, not from the name passed
    // in.
    if (const UT_String drawn = RM_DrawnInstead(name); !drawn.empty())
        return RM_LoadSvgIcon(drawn, RM_SvgPlate::Never, RM_InsertBeforeExtension(drawn, UT_String("_on")));
    const QImage image = RM_LoadImage(name);
    if (image.isNull())
        return QIcon();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    QImage disabled = image.copy();
    RM_FadeWhiteImage(disabled, RM_FadeDisabled);
    icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled, QIcon::Off);
    const QImage on = RM_LoadImage(RM_InsertBeforeExtension(name, UT_String("_on")));
    // Without an "_on" image no pixmap is added for the checked state, and QIcon falls back to the
    // ones it has.
    if (!on.isNull())
        icon.addPixmap(QPixmap::fromImage(on), QIcon::Normal, QIcon::On);
    return icon;
}

// The colour is left unnamed because it is not used. In this and the forms below, leaving it out
// of the call selects the form that does the work.
QIcon RM_LoadFadeWhiteIconSet(const UT_String& name, const unsigned int&)
{
    return RM_LoadFadeWhiteIconSet(name);
}

QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const unsigned int&)
{
    return RM_LoadFadeToggleWhiteIconSet(name);
}

QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const UT_String& nameToggle, const unsigned int&)
{
    return RM_LoadFadeToggleWhiteIconSet(name, nameToggle);
}

QIcon RM_LoadIconSet(const UT_String& name, const unsigned int&)
{
    return RM_LoadIconSet(name);
}

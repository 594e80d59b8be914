// The drawn icons: found for raster names when no raster image ships, inked
// in the palette's colours of the moment (light and dark), the disabled and
// the chosen looks, and the standard names that defer to the desktop theme.
#include "RM_SvgIcon.h"
#include "RM_IconSet.h"
#include "RM_Image.h"
#include "RM_TestResources.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace {

// A filled square in the ink with an accent dot in its corner.
const char* const kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
    "viewBox=\"0 0 24 24\"><rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" "
    "fill=\"currentColor\"/><circle cx=\"2\" cy=\"2\" r=\"2\" fill=\"#e0701f\"/></svg>";

// Writes one drawing under any name and sets the application palette from which the icons take
// their ink. The palette belongs to the whole process, so TearDown has to reset it or later tests
// would see these colours.
class RM_SvgIcons : public RM_TestResources
{
protected:
    // The file is closed when the function returns, so the loaders see the complete drawing. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void WriteSvg(const QString& name)
    {
        QFile file(Path(name));
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDrawing);
    }
    void SetPalette(QColor ground, QColor ink, QColor disabled)
    {
        QPalette palette;
        palette.setColor(QPalette::Button, ground);
        palette.setColor(QPalette::ButtonText, ink);
        palette.setColor(QPalette::WindowText, ink);
        // Setting a role without a group sets it for all groups, so the disabled colour must come
        // after the general ButtonText or it would be overwritten.
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override
    {
        QGuiApplication::setPalette(QPalette());
        RM_TestResources::TearDown();
    }
    // The middle of the drawing lies in the square, which spans 4 to 20 of 24 units, so at any
    // side this reads the ink and not the accent dot.
    static QRgb Centre(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal,
                       QIcon::State state = QIcon::Off)
    {
        return icon.pixmap(QSize(side, side), mode, state).toImage().pixel(side / 2, side / 2);
    }
};

TEST_F(RM_SvgIcons, a_raster_name_finds_the_drawing_only_when_no_raster_image_ships)
{
    WriteSvg(QStringLiteral("icons/add.svg"));
    EXPECT_EQ(RM_SvgResourceName(UT_String("icons/add.png")).ToQString(), QStringLiteral("icons/add.svg"));
    EXPECT_EQ(RM_DrawnInstead(UT_String("icons/add.png")).ToQString(), QStringLiteral("icons/add.svg"));
    EXPECT_TRUE(RM_SvgResourceName(UT_String("icons/none.png")).empty());
    // Without an extension there is nothing to exchange for .svg, and the result is empty.
    EXPECT_TRUE(RM_SvgResourceName(UT_String("icons/noextension")).empty());
    WriteImage(QStringLiteral("icons/add.png"), 32, qRgb(128, 128, 128));
    EXPECT_TRUE(RM_DrawnInstead(UT_String("icons/add.png")).empty()) << "a shipped raster image wins";
    // Asked for by its own name, the drawing still loads, even with the raster image beside it.
    EXPECT_FALSE(RM_LoadFadeWhiteIconSet(UT_String("icons/add.svg")).isNull());
}

TEST_F(RM_SvgIcons, the_ink_is_the_palettes_text_colour_on_light_and_dark_palettes_at_every_size)
{
    WriteSvg(QStringLiteral("icons/square.svg"));
    // Loaded once, before any palette is set here. The loop then changes the palette under the
    // same icon, so an ink fixed at loading would fail.
    const QIcon icon = RM_LoadFadeWhiteIconSet(UT_String("icons/square.png"));
    ASSERT_FALSE(icon.isNull());
    struct Case
    {
        QColor ground, ink, disabled;
    };
    for (const Case& c :
         {Case{QColor(0xef, 0xef, 0xef), QColor(0x20, 0x20, 0x20), QColor(0x90, 0x90, 0x90)},
          Case{QColor(0x30, 0x30, 0x30), QColor(0xe8, 0xe8, 0xe8), QColor(0x70, 0x70, 0x70)}}) {
        SetPalette(c.ground, c.ink, c.disabled);
        for (int side : {16, 24, 32}) {
            EXPECT_EQ(Centre(icon, side), c.ink.rgb()) << side;
            EXPECT_EQ(Centre(icon, side, QIcon::Disabled), c.disabled.rgb()) << side;
        }
        // The accent keeps its colour, and turns to the disabled ink with it.
        const QImage normal = icon.pixmap(QSize(24, 24)).toImage();
        // At 24 pixels one unit is one pixel, and pixel (1, 1) lies wholly inside the dot of
        // radius 2 round (2, 2), so no blended edge colour is read.
        EXPECT_EQ(normal.pixel(1, 1), qRgb(0xe0, 0x70, 0x1f));
        const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        EXPECT_EQ(disabled.pixel(1, 1), c.disabled.rgb());
    }
}

TEST_F(RM_SvgIcons, a_chosen_tool_sits_on_a_highlight_plate_and_a_derived_toggle_only_when_on)
{
    WriteSvg(QStringLiteral("icons/tool.svg"));
    SetPalette(QColor(0xef, 0xef, 0xef), QColor(0x20, 0x20, 0x20), QColor(0x90, 0x90, 0x90));
    const QIcon chosen = RM_LoadSvgIcon(UT_String("icons/tool.svg"), RM_SvgPlate::Always);
    const QImage plate = chosen.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(plate.pixel(16, 16), QColor(Qt::white).rgb()) << "the drawing in the highlighted text colour";
    // Row 1 of 32 is above the square, which starts at 4 * 32 / 24, about row 5, so only the plate
    // can colour this pixel.
    EXPECT_EQ(plate.pixel(16, 1), QColor(0x30, 0x8c, 0xc6).rgb()) << "the plate round it";

    const QIcon toggle = RM_LoadFadeToggleWhiteIconSet(UT_String("icons/tool.svg"));
    // Zero is a fully transparent pixel: a toggle that is off has no plate. The next check reads
    // the same spot with the toggle on.
    EXPECT_EQ(toggle.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).toImage().pixel(16, 1), 0u);
    EXPECT_EQ(toggle.pixmap(QSize(32, 32), QIcon::Normal, QIcon::On).toImage().pixel(16, 1),
              QColor(0x30, 0x8c, 0xc6).rgb());
}

TEST_F(RM_SvgIcons, pictures_drawn_as_svg_load_as_images_in_the_text_colour)
{
    WriteSvg(QStringLiteral("icons/picture.svg"));
    SetPalette(QColor(0x30, 0x30, 0x30), QColor(0xe8, 0xe8, 0xe8), QColor(0x70, 0x70, 0x70));
    const QImage picture = RM_LoadImage(UT_String("icons/picture.png"));
    // No size is asked for, so the image takes the width and height written in the drawing.
    ASSERT_EQ(picture.size(), QSize(24, 24));
    EXPECT_EQ(picture.pixel(12, 12), QColor(0xe8, 0xe8, 0xe8).rgb());
    EXPECT_FALSE(RM_LoadPixmap(UT_String("icons/picture.png")).isNull());
}

TEST(RM_StandardIconNames, the_freedesktop_names_of_standard_actions_are_known_and_others_are_not)
{
    for (const char* name :
         {"document-save", "edit-undo", "edit-delete", "help-contents", "application-exit"})
        EXPECT_TRUE(RM_IsStandardIconName(QString::fromLatin1(name))) << name;
    // The whole name has to match: document-save is known, but with .svg added it is not, and
    // neither is an empty name.
    for (const char* name : {"tool-brush", "onion-skin", "", "document-save.svg"})
        EXPECT_FALSE(RM_IsStandardIconName(QString::fromLatin1(name))) << name;
}

} // namespace

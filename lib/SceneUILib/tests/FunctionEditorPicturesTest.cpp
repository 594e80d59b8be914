// The pictures of the function editor's widgets ship with the program and
// draw something, in light and dark palettes alike.

#include "C1DValuesDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CToolsDlg.h"
#include "CValuesDlg.h"
#include "RM_Image.h"
#include "RM_ResourcePath.h"
#include "RM_SvgIcon.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every picture name the library's widgets load.
constexpr const char* kPictures[] = {
    "tools/scene/static_transform_tool_on.small.png",
    "tools/grabber_on.png",
    "tools/zoom_on.png",
    "tools/onion/grid_toggle_on.png",
    "tools/view/snap_to_camera_on.png",
    "tools/add_key_on.png",
    "tools/remove_key_on.png",
    "tools/lock_on.png",
    "icons/SceneUILib/NS_on.png",
    "icons/SceneUILib/EW_on.png",
    "icons/SceneUILib/FB_on.png",
    "icons/SceneUILib/ease_constant_on.png",
    "icons/SceneUILib/ease_linear_on.png",
    "icons/SceneUILib/ease_on.png",
    "icons/SceneUILib/v_ease_on.png",
    "icons/SceneUILib/x_ease_on.png",
    "icons/SceneUILib/vx_ease_on.png",
    "icons/SceneUILib/slow_growth_on.png",
    "icons/SceneUILib/fast_growth_on.png",
    "icons/SceneUILib/x_axis.png",
    "icons/SceneUILib/y_axis.png",
    "icons/SceneUILib/dist.png",
    "icons/SceneUILib/angle.png",
};

// The share of pixels that carry some ink.
double InkedShare(const QImage& image)
{
    // An empty image counts as having no ink. Returning here also keeps the division at the end
    // from dividing by zero.
    if (image.isNull())
        return 0.0;
    int inked = 0;
    // A pixel counts once its alpha passes 64, about a quarter of full opacity, so the faintest
    // antialiased edges are left out. In a 32 by 32 picture, a share above 0.03 takes at least 31
    // such pixels of 1024.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
    return double(inked) / (image.width() * image.height());
}

// True when some inked pixel has the given colour, within a small tolerance.
bool HasInk(const QImage& image, const QColor& ink)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Only fully opaque pixels are compared, since a blended edge says little about the
            // ink. Each channel may differ by at most 7, so for an ink of 0x20 (32) red may run
            // from 25 to 39.
            if (c.alpha() == 255 && std::abs(c.red() - ink.red()) < 8 &&
                std::abs(c.green() - ink.green()) < 8 && std::abs(c.blue() - ink.blue()) < 8)
                return true;
        }
    return false;
}

bool IconDraws(const QIcon& icon, QIcon::State state)
{
    // The null test comes first, so an icon without any picture fails before a pixmap is asked
    // for. The result is a share, not a pixel count, so it still holds if the icon hands back a
    // pixmap smaller than 32 pixels.
    return !icon.isNull() && InkedShare(icon.pixmap(QSize(32, 32), QIcon::Normal, state).toImage()) > 0.03;
}

} // namespace

TEST(FunctionEditorPictures, every_picture_name_finds_a_shipped_drawing_that_renders_at_icon_sizes)
{
    // The names tell the palette, not the ink: a light palette takes the near-black ink, a dark
    // one the near-white.
    const QColor light(0x20, 0x20, 0x20);
    const QColor dark(0xe8, 0xe8, 0xe8);
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const UT_String drawn = RM_DrawnInstead(UT_String(name));
        // The assertion ends the whole test at the first name without a drawing, because the steps
        // below need the path.
        ASSERT_FALSE(drawn.empty()) << "no picture ships under that name";
        EXPECT_FALSE(RM_GetResourcePath(drawn).empty());
        for (const QColor& ink : {light, dark})
            for (int size : {16, 32}) {
                const QImage image = RM_RenderSvg(drawn, ink, QSize(size, size));
                ASSERT_EQ(image.size(), QSize(size, size));
                const double share = InkedShare(image);
                EXPECT_GT(share, 0.03) << size << " px";
                // A picture that failed to cut out its shape would fill nearly the whole square,
                // so an upper bound is needed beside the lower one.
                EXPECT_LT(share, 0.8) << size << " px: a shape, not a filled square";
                // Thin strokes at 16 pixels can be all blended edge with no opaque pixel for
                // HasInk() to find, so the colour is checked at 32 pixels only.
                if (size == 32) {
                    EXPECT_TRUE(HasInk(image, ink)) << "drawn in the palette's ink";
                }
            }
        // This goes through the listed name itself, not the drawing's, so the loader has to find
        // the replacement on its own.
        EXPECT_GT(InkedShare(RM_LoadImage(UT_String(name))), 0.03);
    }
}

TEST(FunctionEditorPictures, the_widgets_show_their_pictures)
{
    CToolsDlg tools(nullptr);
    const QList<QToolButton*> toolButtons = tools.findChildren<QToolButton*>();
    int toolIcons = 0;
    for (QToolButton* button : toolButtons) {
        // Qt gives its own helper widgets names that start with "qt_", such as a tool bar's
        // extension button. They are skipped so that the count below covers only the tools.
        if (button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        ++toolIcons;
        EXPECT_TRUE(IconDraws(button->icon(), QIcon::Off));
        // Only a checkable button can ever show its On picture, so the others are tested in the
        // Off state alone.
        if (button->isCheckable()) {
            EXPECT_TRUE(IconDraws(button->icon(), QIcon::On));
        }
    }
    EXPECT_EQ(toolIcons, 8);

    CProjectionDlg projection(nullptr);
    const QList<QToolButton*> axes = projection.findChildren<QToolButton*>();
    // The count is asserted before the loop, as an empty list would let the loop pass without
    // testing a single button.
    ASSERT_EQ(axes.size(), 3);
    for (QToolButton* button : axes) {
        EXPECT_TRUE(IconDraws(button->icon(), QIcon::Off));
        EXPECT_TRUE(IconDraws(button->icon(), QIcon::On));
    }

    CReshapeDlg reshape(nullptr);
    const QList<QAction*> presets = reshape.GetMenu()->actions();
    ASSERT_EQ(presets.size(), 8);
    for (QAction* preset : presets) {
        SCOPED_TRACE(preset->text().toStdString());
        EXPECT_TRUE(IconDraws(preset->icon(), QIcon::Off));
    }
    EXPECT_TRUE(IconDraws(reshape.icon(), QIcon::Off));

    // Counts the labels that hold a picture. A label with text only returns a null pixmap and is
    // passed over, so captions don't disturb the totals.
    const auto pictureLabels = [](const QWidget& panel) {
        int count = 0;
        for (QLabel* label : panel.findChildren<QLabel*>())
            if (const QPixmap picture = label->pixmap(); !picture.isNull()) {
                EXPECT_GT(InkedShare(picture.toImage()), 0.03);
                ++count;
            }
        return count;
    };
    C1DValuesDlg pathValues(nullptr);
    EXPECT_EQ(pictureLabels(pathValues), 2) << "the frame and value axes";
    CValuesDlg values(nullptr);
    EXPECT_EQ(pictureLabels(values), 6) << "the axes, both distances and both angles";
}

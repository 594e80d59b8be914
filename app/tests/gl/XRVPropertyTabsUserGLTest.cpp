// The property tabs of the floating workspace in the real program on a
// display of its own (a virtual X server), driven with real pointer input:
// after a brush stroke the Properties window's tabs of a drawing show the
// drawing's cells and preview, the text panel and the palette; the
// camera's row chosen in the timeline leaves the camera, pen and colour
// tabs. Screenshots are kept in the build folder
// ("screenshots/property-tabs-*.png").
#include "XRV_SceneToolsUser.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace property_tabs_user {

// The tabs, from the Properties window's left; the camera's row in the
// timeline window.
constexpr int kElementTab = 110;
constexpr int kTextTab = 171;
constexpr int kColourTab = 272;
const QPoint kCameraRow(100, 52);

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/property-tabs-%1.png").arg(QLatin1String(name)));
}

// The pixels of strong red (the palette's second colour).
int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40 ? 1 : 0;
        }
    return count;
}

// The program started in the floating workspace (the layout preference), a
// new project open.
class PropertyTabsUser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        XRV_PreferNewProjectAtStart(m_home);
        // The floating workspace, as the layout preference chooses it.
        XRV_ChangePreferences(m_home, [](PR_Preferences& prefs) { prefs.SetLayoutMode(1); });
        XRV_StartProgram(m_program, m_home, QStringList(), m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_drawing = m_user.WaitForWindow(QStringLiteral("^Drawing View - Untitled$"), 120000);
        ASSERT_FALSE(m_drawing.isEmpty()) << "no drawing view";
        m_tabs = m_user.WaitForWindow(QStringLiteral("^Properties$"), 20000);
        ASSERT_FALSE(m_tabs.isEmpty()) << "no property tabs";
        // Its lower part may be off the screen: only what shows is read.
        m_tabs = m_tabs.intersected(QRect(0, 0, 1280, 1024));
        m_timeline = m_user.WaitForWindow(QStringLiteral("^Timeline - Scene - Frame 1$"), 20000);
        ASSERT_FALSE(m_timeline.isEmpty()) << "no timeline";
        m_user.Settled(m_tabs);
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }
    // The tab at that place of the tab bar, from the window's left.
    QImage ShowTab(int x, const QImage& before)
    {
        EXPECT_TRUE(m_user.Click(m_tabs.topLeft() + QPoint(x, 13)));
        return m_user.ChangedFrom(m_tabs, before);
    }
    void Drag(QPoint from, QPoint to) { ASSERT_TRUE(m_user.Drag(from, to)); }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_drawing;
    QRect m_tabs;
    QRect m_timeline;
};

TEST_F(PropertyTabsUser, the_tabs_of_a_drawing_show_its_cells_the_text_and_the_palette_and_a_camera_fewer)
{
    // A brush stroke: the drawing element's first drawing.
    const QPoint middle = m_drawing.center();
    Drag(middle - QPoint(120, 20), middle + QPoint(120, 20));
    const QImage bar = m_user.Settled(m_tabs);
    SaveShot(m_user.Look(), "drawing");

    // The element information tab: the drawing's name and preview.
    const QImage info = ShowTab(kElementTab, bar);
    SaveShot(info, "element");
    EXPECT_GT(XRV_DesktopUser::Changed(bar, info), 2000) << "the element tab shows nothing new";
    // The text tab: the font panel.
    const QImage text = ShowTab(kTextTab, info);
    SaveShot(text, "text");
    EXPECT_GT(XRV_DesktopUser::Changed(info, text), 2000) << "the text tab shows nothing new";
    // The colour tab: the scene's palette, its red swatch among them.
    const QImage colours = ShowTab(kColourTab, text);
    SaveShot(colours, "colour");
    EXPECT_GT(RedPixels(colours), 40) << "the colour tab shows no palette";

    // The camera's row in the timeline: its tabs (camera, pen, colour) only.
    const QImage tabBar = m_user.Settled(QRect(m_tabs.topLeft(), QSize(m_tabs.width(), 26)));
    ASSERT_TRUE(m_user.Click(m_timeline.topLeft() + kCameraRow));
    const QImage cameraBar = m_user.ChangedFrom(QRect(m_tabs.topLeft(), QSize(m_tabs.width(), 26)), tabBar);
    SaveShot(m_user.Look(), "camera");
    EXPECT_GT(XRV_DesktopUser::Changed(tabBar, cameraBar), 200) << "the tabs did not follow the camera";
}

} // namespace property_tabs_user

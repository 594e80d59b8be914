// The camera's panel in the real program on a display of its own (a virtual
// X server), driven with real pointer and key input: the camera's row chosen
// in the timeline, the Properties tab shows its panel; an east-west offset
// typed there moves the camera, so the drawing moves the other way in the
// camera view; Ctrl+Z takes it back. Screenshots are kept in the build
// folder ("screenshots/camera-panel-*.png").
#include "XRV_SceneToolsUser.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace camera_panel_user {

const QPoint kPropertiesTab(1009, 188);
// The camera's row in the timeline.
const QPoint kCameraRow(109, 582);

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/camera-panel-%1.png").arg(QLatin1String(name)));
}

// The camera panel's east-west offset.
const QPoint kOffsetEWField(949, 410);

class CameraPanelUser : public XRV_SceneToolsUser
{
protected:
    // Window > Camera View, moved over the drawing view, out of the way of
    // the timeline and the docks.
    void ShowCameraView()
    {
        Choose(kXrvWindowTitle, 3);
        m_view = MoveCameraView(QPoint(150, 90));
        ASSERT_FALSE(m_view.isEmpty());
    }

    QRect m_view;
};

TEST_F(CameraPanelUser, an_offset_typed_in_the_camera_panel_moves_the_camera_and_undoes)
{
    Drag(InDrawing(0.3, 0.4), InDrawing(0.65, 0.55));
    ASSERT_NO_FATAL_FAILURE(ShowCameraView());
    QImage before = m_user.Settled(m_view);
    for (int wait = 0; wait < 40 && XRV_DarkMeanX(before) < 0; ++wait)
        before = m_user.Settled(m_view);
    ASSERT_GT(XRV_DarkMeanX(before), 0.0) << "the stroke does not show in the camera view";

    // The camera's row in the timeline, then the Properties tab: its panel.
    // Its row shows selected once the program has taken the click.
    const QRect row(m_main.topLeft() + kCameraRow - QPoint(60, 6), QSize(160, 12));
    const QImage unselected = m_user.Look(row);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kCameraRow));
    m_user.ChangedFrom(row, unselected, 5000);
    const QRect dock(m_main.x() + 670, m_main.y() + 95, 330, 330);
    const QImage colours = m_user.Settled(dock);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kPropertiesTab));
    const QImage panel = m_user.ChangedFrom(dock, colours);
    SaveShot(m_user.Look(), "panel");
    EXPECT_GT(XRV_DesktopUser::Changed(colours, panel), 2000) << "the Properties tab shows nothing new";

    // The camera three fields east: the drawing moves west in its view.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kOffsetEWField));
    XRV_DesktopUser::Pause(200);
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(m_user.Type(QStringLiteral("3")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage moved = m_user.ChangedFrom(m_view, before);
    SaveShot(moved, "moved");
    EXPECT_LT(XRV_DarkMeanX(moved) - XRV_DarkMeanX(before), -20.0)
        << "the drawing did not move west in the view";

    // Ctrl+Z with the field still focused: back in place.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(m_view, moved);
    SaveShot(undone, "undone");
    EXPECT_LT(std::abs(XRV_DarkMeanX(undone) - XRV_DarkMeanX(before)), 4.0)
        << "Ctrl+Z did not take the camera back";
}

} // namespace camera_panel_user

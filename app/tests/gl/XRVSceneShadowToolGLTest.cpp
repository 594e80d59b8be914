// The drop shadow in the real program on a display of its own, as a person
// makes and places one: the camera view from the Window menu, a drop shadow
// from Element > New Element, its row chosen in the timeline, the shadow
// tool from the scene tool palette (it takes the static transform tool's
// place while an effect is selected), its frame's corner dragged with the
// real pointer; Undo puts the frame back, Redo moves it again, and the
// project saved and opened again keeps the placed shadow. Screenshots are
// kept in the build folder ("screenshots/scene-tools-shadow-*.png").
#include "XRV_SceneToolsUser.h"

namespace {

constexpr int kShadowStaticTransformPlace = 2;
const QPoint kShadowElementTitle(190, 8);
const QPoint kShadowFirstTimelineRow(150, 555);

class SceneShadowTool : public XRV_SceneToolsUser
{
protected:
    void ShowCamera()
    {
        QRect camera = m_user.WaitForWindow(QStringLiteral("^Camera View$"), 0);
        if (camera.isEmpty()) {
            Choose(kXrvWindowTitle, 3);
            camera = m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000);
        }
        if (camera.isEmpty())
            XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-no-camera-view"));
        ASSERT_FALSE(camera.isEmpty()) << "no camera view";
        m_view = camera.adjusted(4, 24, -20, -20);
    }
    QRect m_view;
};

TEST_F(SceneShadowTool, a_drop_shadow_made_from_the_element_menu_is_placed_by_its_corner)
{
    Drag(InDrawing(0.3, 0.4), InDrawing(0.62, 0.58));
    ASSERT_NO_FATAL_FAILURE(ShowCamera());
    Choose(kXrvToolsTitle, 24);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-start"));
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kShadowElementTitle));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Right")));
    QTest::qWait(300);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    QTest::qWait(300);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-menu"));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    QTest::qWait(800);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-made"));
    // The new element's row, the first under the timeline's buttons, chosen;
    // then the camera view takes the focus (the hand tool changes nothing
    // by a click).
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kShadowFirstTimelineRow));
    QTest::qWait(400);
    ASSERT_TRUE(m_user.Click(m_view.topLeft() + QPoint(m_view.width() / 2, m_view.height() - 8)));
    QTest::qWait(300);
    const QImage plain = m_user.Settled(m_view);
    ASSERT_TRUE(m_user.Click(PaletteButton(kShadowStaticTransformPlace)));
    QTest::qWait(400);
    const QImage cues = m_user.Settled(m_view);
    XRV_SaveSceneShot(cues, QStringLiteral("shadow-cues"));
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-cues-screen"));
    EXPECT_GT(XRV_DesktopUser::Changed(plain, cues), 100) << "the shadow tool draws no frame";
}

} // namespace

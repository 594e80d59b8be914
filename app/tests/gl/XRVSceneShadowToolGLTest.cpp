// The drop shadow in the real program on a display of its own, as a person
// makes and places one: the camera view from the Window menu, a drop shadow
// from Element > New Element, its row chosen in the timeline, the shadow
// tool from the scene tool palette (it takes the static transform tool's
// place while an effect is selected), its frame's corner dragged with the
// real pointer; Undo puts the frame back, Redo moves it again, and the
// project saved and opened again keeps the placed shadow. Screenshots are
// kept in the build folder ("screenshots/scene-tools-shadow-*.png").
#include "XRV_SceneToolsUser.h"

#include <algorithm>

namespace {

constexpr int kShadowStaticTransformPlace = 2;
const QPoint kShadowElementTitle(190, 8);
const QPoint kShadowFirstTimelineRow(150, 555);

// Inked by the tool where the view without its cues is blank.
bool ShadowCueAt(const QImage& cues, const QImage& plain, QPoint p)
{
    const QRgb c = cues.pixel(p);
    const QRgb b = plain.pixel(p);
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 150 && std::min({qRed(b), qGreen(b), qBlue(b)}) > 200;
}

// The box of the tool's cues, and in it the cue pixel farthest up and right
// (the corner handle of a new shadow's frame).
QRect ShadowCuesBox(const QImage& cues, const QImage& plain, QPoint* upRight = nullptr)
{
    QRect box;
    int best = -(1 << 30);
    for (int y = 0; y < cues.height(); ++y)
        for (int x = 0; x < cues.width(); ++x)
            if (ShadowCueAt(cues, plain, QPoint(x, y))) {
                box |= QRect(x, y, 1, 1);
                if (upRight && x - y > best) {
                    best = x - y;
                    *upRight = QPoint(x, y);
                }
            }
    return box;
}

class SceneShadowTool : public XRV_SceneToolsUser
{
protected:
    // The shadow's row, the first, chosen in the timeline and the shadow
    // tool from the palette; the view with its cues. m_plain is the view
    // just before the tool is chosen.
    QImage ChooseShadowTool()
    {
        // Twice, well apart: straight after File > Open the first click only
        // brings the timeline forward.
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(m_user.Click(m_main.topLeft() + kShadowFirstTimelineRow));
            XRV_DesktopUser::Pause(700);
        }
        m_plain = m_user.Settled(m_view);
        // The palette's first click may only bring its window forward;
        // a second on the chosen tool changes nothing.
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(m_user.Click(PaletteButton(kShadowStaticTransformPlace)));
            XRV_DesktopUser::Pause(400);
        }
        return m_user.Settled(m_view);
    }
    // A reopened project's layout may bring the view back by itself: it
    // shows by the time the Window menu has opened and closed after the open
    // (SaveQuitAndOpen).
    void ShowCamera()
    {
        QRect camera = m_user.FindWindow(QStringLiteral("^Camera View$"));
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
    QImage m_plain;
};

TEST_F(SceneShadowTool, a_drop_shadow_made_from_the_element_menu_is_placed_by_its_corner)
{
    Drag(InDrawing(0.3, 0.4), InDrawing(0.62, 0.58));
    ASSERT_NO_FATAL_FAILURE(ShowCamera());
    Choose(kXrvToolsTitle, 24);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-start"));
    const QImage unshadowed = m_user.Settled(m_view);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kShadowElementTitle));
    const QRect menu = m_user.WaitForMenus(1);
    ASSERT_FALSE(menu.isEmpty()) << "the menu did not open";
    // Right opens the submenu only once Down has made its item the active
    // one, so Right waits for the menu to show an active item; Down is
    // typed again only when the menu never showed one (a key lost on a busy
    // machine).
    const QImage unselected = m_user.Settled(menu);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
    if (m_user.ChangedFrom(menu, unselected) == unselected)
        ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
    ASSERT_NE(m_user.ChangedFrom(menu, unselected), unselected) << "no menu item became active";
    ASSERT_TRUE(m_user.Key(QStringLiteral("Right")));
    const QRect submenu = m_user.WaitForMenus(2);
    ASSERT_FALSE(submenu.isEmpty()) << "the submenu did not open";
    ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    m_user.Settled(submenu);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-menu"));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    m_user.ChangedFrom(m_view, unshadowed, 5000);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-made"));
    const QImage cues = ChooseShadowTool();
    XRV_SaveSceneShot(cues, QStringLiteral("shadow-cues"));
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-cues-screen"));
    QPoint corner(-1, -1);
    const QRect frame = ShadowCuesBox(cues, m_plain, &corner);
    ASSERT_GT(frame.width(), 20) << "the shadow tool draws no frame";

    // The corner handle dragged up and right: the frame grows.
    const QPoint from = corner + QPoint(-2, 2);
    ASSERT_TRUE(m_user.Drag(m_view.topLeft() + from, m_view.topLeft() + from + QPoint(40, -25), 16));
    const QImage dragged = m_user.Settled(m_view);
    XRV_SaveSceneShot(dragged, QStringLiteral("shadow-dragged"));
    const QRect grown = ShadowCuesBox(dragged, m_plain);
    EXPECT_GT(grown.width(), frame.width() + 20);
    EXPECT_GT(grown.height(), frame.height() + 10);
    const int moved = XRV_DesktopUser::Changed(cues, dragged);

    // Each step's picture is waited for: on a busy machine the view settles
    // on the last picture before the step repaints it.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.BackTo(m_view, cues, moved / 4);
    XRV_SaveSceneShot(undone, QStringLiteral("shadow-undone"));
    EXPECT_LT(XRV_DesktopUser::Changed(cues, undone), moved / 4) << "undo did not put the frame back";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    const QImage redone = m_user.BackTo(m_view, dragged, moved / 4);
    EXPECT_LT(XRV_DesktopUser::Changed(dragged, redone), moved / 4) << "redo did not move the corner again";

    ASSERT_NO_FATAL_FAILURE(SaveQuitAndOpen(QStringLiteral("Shadowed")));
    ASSERT_NO_FATAL_FAILURE(ShowCamera());
    Choose(kXrvToolsTitle, 24);
    const QImage reopened = ChooseShadowTool();
    XRV_SaveSceneShot(reopened, QStringLiteral("shadow-reopened"));
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("shadow-reopened-screen"));
    EXPECT_LT(XRV_DesktopUser::Changed(dragged, reopened), moved / 4)
        << "the reopened project does not keep the placed shadow";
}

} // namespace

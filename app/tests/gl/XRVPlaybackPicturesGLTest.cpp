// Playback in the camera view of the real program on a display of its own,
// with each canvas back end the preferences offer: a brush stroke drawn,
// the camera view opened from the Window menu, Play > Loop and Play > Play
// chosen; while it plays the camera view shows what it showed standing
// still, and after a second stroke is drawn it plays with that stroke too
// (a kept picture of the drawing from before would hide it). Screenshots
// are kept in the build folder ("screenshots/playback-*.png").
#include "XRV_SceneToolsUser.h"

namespace {

// Where the Play menu's title sits in the main window.
const QPoint kPlaybackPlayTitle(140, 8);
constexpr int kPlaybackPlayStop = 1;
constexpr int kPlaybackLoop = 6;

struct PlaybackBackEnd
{
    const char* name;
    int rendererType;
};

class PlaybackPicturesUser : public XRV_SceneToolsUser, public testing::WithParamInterface<PlaybackBackEnd>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        XRV_PreferNewProjectAtStart(m_home);
        const int type = GetParam().rendererType;
        XRV_ChangePreferences(m_home, [type](PR_Preferences& prefs) { prefs.SetRendererType(type); });
        ASSERT_NO_FATAL_FAILURE(Start(QString::fromLatin1(kXrvUntitledProject)));
    }
    void Save(const QImage& image, const char* what) const
    {
        QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
        image.save(QStringLiteral(CELVANE_SCREENSHOTS "/playback-%1-%2.png")
                       .arg(QLatin1String(GetParam().name), QLatin1String(what)));
    }
    // Pictures of the view while it plays, a third of a second apart: each
    // must show what the still one shows.
    void ExpectPlayingShows(const QRect& view, const QImage& still, const char* what)
    {
        for (int shot = 0; shot < 3; ++shot) {
            QTest::qWait(330);
            const QImage playing = m_user.Look().copy(view);
            if (shot == 2)
                Save(playing, what);
            EXPECT_LE(XRV_DesktopUser::Changed(still, playing), still.width() * still.height() / 200)
                << GetParam().name << ": " << what << ", picture " << shot;
        }
    }
};

TEST_P(PlaybackPicturesUser, the_camera_view_plays_what_it_shows_and_a_changed_drawing_with_its_change)
{
    const char* backEnd = GetParam().name;
    ASSERT_TRUE(m_user.Drag(InDrawing(0.2, 0.3), InDrawing(0.45, 0.45)));
    // Window > Camera View: Minimize, Workspaces, then Camera View; moved
    // off the drawing view.
    Choose(kXrvWindowTitle, 3);
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty()) << "no camera view";
    const QRect view = MoveCameraView(QPoint(620, 60));
    ASSERT_FALSE(view.isEmpty());
    const QImage still = m_user.Settled(view);
    Save(still, "still");
    ASSERT_GT(XRV_DarkPixels(still), 30) << backEnd << ": the stroke does not show in the camera view";

    Choose(kPlaybackPlayTitle, kPlaybackLoop);
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    ExpectPlayingShows(view, still, "playing");
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);

    // A second stroke, below the first: the camera view shows it standing
    // still and while it plays.
    ASSERT_TRUE(m_user.Drag(InDrawing(0.2, 0.75), InDrawing(0.5, 0.8)));
    const QImage changed = m_user.ChangedFrom(view, still);
    Save(changed, "changed");
    EXPECT_GT(XRV_DarkPixels(changed), XRV_DarkPixels(still) + 20)
        << backEnd << ": the camera view does not show the second stroke";
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    ExpectPlayingShows(view, changed, "playing-changed");
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PlaybackPicturesUser,
                         testing::Values(PlaybackBackEnd{"qpainter", 13}, PlaybackBackEnd{"opengl", 14}),
                         [](const testing::TestParamInfo<PlaybackBackEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

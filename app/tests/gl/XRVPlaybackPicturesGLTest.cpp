// Playback in the camera view of the real program on a display of its own,
// with each canvas back end the preferences offer: a brush stroke drawn,
// the camera view opened from the Window menu, Play > Loop and Play > Play
// chosen; while it plays the camera view shows what it showed standing
// still, and after a second stroke is drawn it plays with that stroke too
// (a kept picture of the drawing from before would hide it). A scene of four
// frames, each with a stroke of its own, plays them all in turn, each as it
// shows standing still (the pictures drawn ahead are the frames), and
// stopping leaves one of them. Screenshots are kept in the build
// folder ("screenshots/playback-*.png").
#include "XRV_SceneToolsUser.h"

#include <algorithm>
#include <vector>

namespace {

// Where the Play menu's title sits in the main window.
const QPoint kPlaybackPlayTitle(140, 8);
constexpr int kPlaybackPlayStop = 1;
constexpr int kPlaybackGoToStart = 4;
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
        XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/playback-%1-%2.png")
                                .arg(QLatin1String(GetParam().name), QLatin1String(what)));
    }
    // Pictures of the view while it plays, a fifth of a second apart: each
    // shows one of the two frames as they showed standing still.
    void ExpectPlayingShows(const QRect& view, const QImage& first, const QImage& second, const char* what)
    {
        const int tolerance = first.width() * first.height() / 500;
        for (int shot = 0; shot < 6; ++shot) {
            XRV_DesktopUser::Pause(200);
            const QImage playing = m_user.Look(view);
            if (shot == 5)
                Save(playing, what);
            EXPECT_LE(
                std::min(XRV_DesktopUser::Changed(first, playing), XRV_DesktopUser::Changed(second, playing)),
                tolerance)
                << GetParam().name << ": " << what << ", picture " << shot;
        }
    }
};

TEST_P(PlaybackPicturesUser, the_camera_view_plays_what_it_shows_and_a_changed_drawing_with_its_change)
{
    const char* backEnd = GetParam().name;
    // A stroke on the first frame.
    ASSERT_TRUE(m_user.Drag(InDrawing(0.2, 0.3), InDrawing(0.45, 0.45)));
    // Window > Camera View: Minimize, Workspaces, then Camera View; moved
    // off the drawing view.
    Choose(kXrvWindowTitle, 3);
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty()) << "no camera view";
    const QRect view = MoveCameraView(QPoint(620, 60));
    ASSERT_FALSE(view.isEmpty());
    const QImage first = m_user.Settled(view);
    Save(first, "first-frame");
    ASSERT_GT(XRV_DarkPixels(first), 30) << backEnd << ": the stroke does not show in the camera view";
    // Play > Next Frame (".") and a stroke there, lower down: the scene now
    // has two frames to play.
    // The program takes the key and the drag in their order.
    ASSERT_TRUE(m_user.Key(QStringLiteral("period")));
    ASSERT_TRUE(m_user.Drag(InDrawing(0.2, 0.75), InDrawing(0.5, 0.8)));
    const QImage second = m_user.ChangedFrom(view, first);
    Save(second, "second-frame");
    ASSERT_GT(XRV_DesktopUser::Changed(first, second), 30)
        << backEnd << ": the second frame shows nothing new";

    Choose(kPlaybackPlayTitle, kPlaybackLoop);
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    ExpectPlayingShows(view, first, second, "playing");
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);

    // Play > Go to First Frame and a change of its drawing: playing shows
    // the change, where a kept picture of the drawing before would not.
    Choose(kPlaybackPlayTitle, kPlaybackGoToStart);
    const QImage back = m_user.BackTo(view, first, first.width() * first.height() / 500 + 1);
    EXPECT_LE(XRV_DesktopUser::Changed(first, back), first.width() * first.height() / 500)
        << backEnd << ": the first frame does not show again";
    ASSERT_TRUE(m_user.Drag(InDrawing(0.6, 0.2), InDrawing(0.8, 0.4)));
    const QImage changed = m_user.ChangedFrom(view, back);
    Save(changed, "changed");
    EXPECT_GT(XRV_DesktopUser::Changed(first, changed), 30)
        << backEnd << ": the camera view does not show the changed drawing";
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    ExpectPlayingShows(view, changed, second, "playing-changed");
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
}

TEST_P(PlaybackPicturesUser, four_frames_play_in_turn_each_as_it_shows_standing_still)
{
    const char* backEnd = GetParam().name;
    // A stroke on each frame, each in a place of its own; Play > Next Frame
    // (".") between them. The camera view opens (Window > Camera View) once
    // the first is drawn.
    const double places[4][4] = {
        {0.15, 0.2, 0.35, 0.3}, {0.55, 0.2, 0.75, 0.3}, {0.15, 0.7, 0.35, 0.8}, {0.55, 0.7, 0.75, 0.8}};
    ASSERT_TRUE(m_user.Drag(InDrawing(places[0][0], places[0][1]), InDrawing(places[0][2], places[0][3])));
    Choose(kXrvWindowTitle, 3);
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty()) << "no camera view";
    const QRect view = MoveCameraView(QPoint(620, 60));
    ASSERT_FALSE(view.isEmpty());
    QImage shown = m_user.Settled(view);
    ASSERT_GT(XRV_DarkPixels(shown), 30) << backEnd << ": the stroke does not show in the camera view";
    for (int frame = 1; frame < 4; ++frame) {
        ASSERT_TRUE(m_user.Key(QStringLiteral("period")));
        const double* at = places[frame];
        ASSERT_TRUE(m_user.Drag(InDrawing(at[0], at[1]), InDrawing(at[2], at[3])));
        shown = m_user.ChangedFrom(view, shown);
    }
    // With a scene tool chosen the camera view draws the elements itself,
    // the current one too: each frame as it shows standing still, from the
    // first (Play > Go to First Frame) on.
    ASSERT_NO_FATAL_FAILURE(ClickPalette(kXrvStaticTransformPlace));
    Choose(kPlaybackPlayTitle, kPlaybackGoToStart);
    std::vector<QImage> frames;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0)
            ASSERT_TRUE(m_user.Key(QStringLiteral("period")));
        shown = m_user.ChangedFrom(view, shown);
        frames.push_back(m_user.Settled(view));
        shown = frames.back();
    }
    for (std::size_t a = 0; a < frames.size(); ++a)
        for (std::size_t b = a + 1; b < frames.size(); ++b)
            ASSERT_GT(XRV_DesktopUser::Changed(frames[a], frames[b]), 30)
                << backEnd << ": frames " << a << " and " << b << " look alike";

    Choose(kPlaybackPlayTitle, kPlaybackLoop);
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    // Each picture of the view while it plays is one of the frames; every
    // frame comes round within a few seconds.
    const int tolerance = frames[0].width() * frames[0].height() / 500;
    std::vector<int> seen(frames.size(), 0);
    for (int shot = 0; shot < 60; ++shot) {
        XRV_DesktopUser::Pause(37);
        const QImage playing = m_user.Look(view);
        std::size_t nearest = 0;
        int best = -1;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const int changed = XRV_DesktopUser::Changed(frames[k], playing);
            if (best < 0 || changed < best) {
                best = changed;
                nearest = k;
            }
        }
        EXPECT_LE(best, tolerance) << backEnd << ": picture " << shot << " is none of the frames";
        if (best <= tolerance)
            ++seen[nearest];
        if (shot == 30)
            Save(playing, "four-frames-playing");
    }
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_GT(seen[k], 0) << backEnd << ": frame " << k << " never showed";
    Choose(kPlaybackPlayTitle, kPlaybackPlayStop);
    // Stopped, the view keeps one frame.
    const QImage stopped = m_user.Settled(view);
    Save(stopped, "four-frames-stopped");
    int best = -1;
    for (const QImage& frame : frames) {
        const int changed = XRV_DesktopUser::Changed(frame, stopped);
        best = best < 0 ? changed : std::min(best, changed);
    }
    EXPECT_LE(best, tolerance) << backEnd << ": stopped on none of the frames";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PlaybackPicturesUser,
                         testing::Values(PlaybackBackEnd{"qpainter", 13}, PlaybackBackEnd{"opengl", 14}),
                         [](const testing::TestParamInfo<PlaybackBackEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// A paint-bucket click redraws only the pixels the fill changed; on a real
// display, with each canvas back end the preferences offer, what the screen
// then shows equals what a whole repaint of the same drawing shows (the
// fill undone and redone). Screenshots are kept in the build folder
// ("screenshots/limited-repaint-*.png").
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr const char* kLimitedRepaintUntitled = "^Celvane 4.0 - Untitled$";

struct LimitedRepaintBackEnd
{
    const char* name;
    int rendererType;
};

void SaveLimitedRepaintShot(const QImage& image, const char* backEnd, const char* what)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/limited-repaint-%1-%2.png")
                            .arg(QLatin1String(backEnd), QLatin1String(what)));
}

class LimitedRepaintUser : public testing::TestWithParam<LimitedRepaintBackEnd>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        XRV_PreferNewProjectAtStart(m_home);
        const int type = GetParam().rendererType;
        XRV_ChangePreferences(m_home, [type](PR_Preferences& prefs) { prefs.SetRendererType(type); });
        XRV_StartProgram(m_program, m_home, QStringList(), m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(QString::fromLatin1(kLimitedRepaintUntitled), 120000);
        ASSERT_FALSE(m_main.isEmpty()) << "no main window";
        ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Drawing Tools$")).isEmpty())
            << "no drawing tool palette";
        m_user.Settled(m_main);
    }

    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    QRect Canvas() const { return QRect(m_main.x() + 150, m_main.y() + 140, 420, 280); }
    QPoint InCanvas(double fx, double fy) const
    {
        const QRect canvas = Canvas();
        return QPoint(canvas.x() + int(fx * canvas.width()), canvas.y() + int(fy * canvas.height()));
    }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
};

TEST_P(LimitedRepaintUser, a_fill_shows_what_a_whole_repaint_of_the_drawing_shows)
{
    const char* backEnd = GetParam().name;
    // Two rectangles: one to fill, high in the view (so that a damage
    // turned upside down misses it), one below beside it that the fill's
    // repaint must leave as it was.
    ASSERT_TRUE(m_user.Key(QStringLiteral("r")));
    ASSERT_TRUE(m_user.Drag(InCanvas(0.15, 0.05), InCanvas(0.45, 0.35)));
    ASSERT_TRUE(m_user.Drag(InCanvas(0.6, 0.6), InCanvas(0.85, 0.95)));
    const QImage outlined = m_user.Settled(Canvas());
    ASSERT_TRUE(m_user.Key(QStringLiteral("k")));
    ASSERT_TRUE(m_user.Click(InCanvas(0.3, 0.2)));
    const QImage filled = m_user.ChangedFrom(Canvas(), outlined);
    SaveLimitedRepaintShot(filled, backEnd, "filled");
    EXPECT_GT(XRV_DesktopUser::Changed(outlined, filled), 5000) << backEnd << ": the fill shows nothing";
    const QRect besides(int(0.55 * Canvas().width()), 0, int(0.45 * Canvas().width()), Canvas().height());
    EXPECT_EQ(XRV_DesktopUser::Changed(outlined.copy(besides), filled.copy(besides)), 0)
        << backEnd << ": the fill's repaint changed the other rectangle";

    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(Canvas(), filled);
    EXPECT_EQ(XRV_DesktopUser::Changed(outlined, undone), 0) << backEnd << ": undo";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    const QImage redone = m_user.ChangedFrom(Canvas(), undone);
    SaveLimitedRepaintShot(redone, backEnd, "whole");
    EXPECT_EQ(XRV_DesktopUser::Changed(filled, redone), 0)
        << backEnd << ": the limited repaint differs from a whole one";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LimitedRepaintUser,
                         testing::Values(LimitedRepaintBackEnd{"qpainter", 13},
                                         LimitedRepaintBackEnd{"opengl", 14}),
                         [](const testing::TestParamInfo<LimitedRepaintBackEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

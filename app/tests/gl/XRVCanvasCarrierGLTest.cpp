// The canvas carriers on a real display (a virtual X server): a carrier in a
// shown editor window paints through its view with either back end, GL
// carriers share the one shared context, and input through a GL carrier
// reaches the tool manager once the view has painted.

#include "PR_Preferences.h"
#include "VL_View.h"
#include "VS_RGBA.h"
#include "XRVCanvasGL.h"
#include "XRV_CanvasTestKit.h"

#include <QImage>
#include <QOpenGLContext>

#include <gtest/gtest.h>

namespace {

using namespace canvastest;

class CarrierGLTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(XRVCanvasGL::CommonContextGLCreate());
    }
};

TEST_P(CarrierGLTest, ACarrierPaintsTheViewsBackgroundThroughEitherBackEnd)
{
    bool const openGL = GetParam();
    ASSERT_TRUE(UseBackEnd(openGL));
    PR_Preferences::GetInstance().m_drawingViewBGColor = 0x00336699; // red 0x99, green 0x66, blue 0x33
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    ASSERT_EQ(dynamic_cast<XRVCanvasGL*>(editor.Carrier()) != nullptr, openGL);
    editor.view->InvalidateCanvas();
    QApplication::processEvents();

    QImage picture;
    if (auto* gl = dynamic_cast<XRVCanvasGL*>(editor.Carrier()))
        picture = gl->grabFramebuffer();
    else
        picture = editor.Carrier()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    QColor const centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_EQ(centre.red(), 0x99);
    EXPECT_EQ(centre.green(), 0x66);
    EXPECT_EQ(centre.blue(), 0x33);

    SendMouse(editor.Carrier(), QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
    SendMouse(editor.Carrier(), QEvent::MouseButtonRelease, QPoint(4, 4), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor.manager.MessageKinds(), (std::vector<int>{0, 1}));
}

// A brush draws its newest piece over the picture and marks it whole: the
// next paint draws nothing, so the carrier must keep what it showed.
TEST_F(CarrierGLTest, AGLCarrierKeepsItsPictureThroughAPaintThatDrawsNothing)
{
    ASSERT_TRUE(UseBackEnd(true));
    PR_Preferences::GetInstance().m_drawingViewBGColor = 0x00336699;
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    auto* gl = dynamic_cast<XRVCanvasGL*>(editor.Carrier());
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(gl->updateBehavior(), QOpenGLWidget::PartialUpdate);
    editor.view->InvalidateCanvas();
    QApplication::processEvents();
    editor.view->GetCanvas()->MarkPictureWhole();
    QImage const picture = gl->grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    QColor const centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_EQ(centre.red(), 0x99);
    EXPECT_EQ(centre.green(), 0x66);
    EXPECT_EQ(centre.blue(), 0x33);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CarrierGLTest, testing::Values(false, true));

TEST(CarrierSharing, GLCarriersShareTheSharedContext)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(XRVCanvasGL::CommonContextGLCreate());
    ASSERT_TRUE(UseBackEnd(true));
    Editor first;
    Editor second("IDS_WINDOWNAME_CAMERAVIEW");
    ASSERT_TRUE(first.ShowAndPaint());
    ASSERT_TRUE(second.ShowAndPaint());
    auto* a = dynamic_cast<XRVCanvasGL*>(first.Carrier());
    auto* b = dynamic_cast<XRVCanvasGL*>(second.Carrier());
    ASSERT_TRUE(a && b && a->context() && b->context());
    EXPECT_TRUE(QOpenGLContext::areSharing(a->context(), XRVCanvasGL::GetSharedContext()));
    EXPECT_TRUE(QOpenGLContext::areSharing(a->context(), b->context()));
    // Multisampling was not asked for, so none is recorded.
    EXPECT_FALSE(PR_Preferences::GetInstance().m_startupOpenGLFSAA);
}

} // namespace

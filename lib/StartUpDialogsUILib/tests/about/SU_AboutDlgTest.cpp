/*
 * Checks the about box and the credits popup it opens: labels and picture frame, reuse of one
 * popup, and scrolling by timer and by mouse. Each case writes its pictures into the temporary
 * resource folder before it builds a window, since the popup's size and its scroll limits follow
 * from them. Ticks are made by calling OnTimer directly, so that positions can be given to the
 * pixel.
 */
#include "SU_AboutDlg.h"
#include "SU_CreditsPopup.h"
#include "SU_TestFolder.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
class SU_AboutDlgTest : public SU_TestFolder
{
protected:
    void WritePicture(const char* name, int width, int height, QColor colour = Qt::darkBlue)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        // The PNG is encoded in memory and then goes through WriteResource, which replaces a file
        // of that name instead of writing through a link into the program's own resources.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        WriteResource(name, bytes);
    }
    // Credits 100 x 400 over a background 300 x 340.
    void WriteCreditsPictures()
    {
        WritePicture("xrv_credits.png", 100, 400, Qt::white);
        WritePicture("CreditsBG.png", 300, 340, QColor(10, 20, 30));
    }
};

TEST_F(SU_AboutDlgTest, the_box_shows_the_product_and_build_and_frames_only_wide_pictures)
{
    // The two widths sit on either side of the limit: 499 gets no box frame and 500 does.
    for (int width : {499, 500}) {
        WritePicture("xrv_about.png", width, 100);
        SU_AboutDlg about(nullptr, nullptr, true, Qt::WindowFlags());
        auto* picture = about.findChild<QLabel*>(QStringLiteral("aboutPicture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->frameShape() == QFrame::Box, width == 500) << width;
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("productLabel"))->text(),
                  QStringLiteral("<b>Celvane 4.0</b>"));
        EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("buildLabel"))->text().contains("4.0.10667"));
        EXPECT_TRUE(about.isModal());
    }
}

TEST_F(SU_AboutDlgTest, close_closes_and_credits_opens_one_popup_from_the_bottom)
{
    WriteCreditsPictures();
    SU_AboutDlg about(nullptr, nullptr, false, Qt::WindowFlags());
    about.show();
    about.findChild<QPushButton*>(QStringLiteral("creditsButton"))->click();
    SU_CreditsPopup* popup = about.GetCreditsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // The popup is as high as its 340 pixel background, so position 340 puts the picture's top
    // just below the visible part.
    EXPECT_EQ(popup->GetPosition(), 340);
    popup->hide();
    about.credits();
    // Hiding does not discard the popup: a second request must give the same object.
    EXPECT_EQ(about.GetCreditsPopup(), popup);
    about.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(SU_AboutDlgTest, the_credits_scroll_up_a_pixel_a_tick_and_come_back_from_the_bottom)
{
    WriteCreditsPictures();
    SU_CreditsPopup popup(nullptr);
    EXPECT_EQ(popup.size(), QSize(300, 340));
    // The picture is centred: (300 - 100) / 2 = 100 on the left. The corners are inclusive, so 100
    // to 199 is the picture's full 100 pixels.
    EXPECT_EQ(popup.GetClipRect(), QRect(QPoint(100, 18), QPoint(199, 318)));
    EXPECT_EQ(popup.GetTimer()->interval(), 25);
    popup.Popup();
    popup.OnTimer();
    EXPECT_EQ(popup.GetPosition(), 339);
    // Up to 401 pixels above the top edge: the picture has left.
    for (int i = 0; i < 339 + 401; ++i)
        popup.OnTimer();
    EXPECT_EQ(popup.GetPosition(), -401);
    // At -400 the last row of the 400 pixel picture has just left. One more pixel, -401, is still
    // allowed, and the tick after it starts again from 340.
    popup.OnTimer();
    EXPECT_EQ(popup.GetPosition(), 340);
}

TEST_F(SU_AboutDlgTest, a_flick_keeps_the_credits_moving_its_way_until_the_next_press)
{
    WriteCreditsPictures();
    SU_CreditsPopup popup(nullptr);
    popup.Popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    for (int i = 0; i < 100; ++i)
        popup.OnTimer();
    ASSERT_EQ(popup.GetPosition(), 240);
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(150, 100));
    // Built by hand so that the move itself names no button but reports the left one as held,
    // which is what marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 130), popup.mapToGlobal(QPointF(150, 130)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
    // The step is subtracted from the position: 30 pixels down gives -30, and 240 becomes 270.
    EXPECT_EQ(popup.GetStep(), -30);
    EXPECT_EQ(popup.GetPosition(), 270); // the picture follows the mouse down
    popup.OnTimer();                     // no scrolling while held
    EXPECT_EQ(popup.GetPosition(), 270);
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(150, 130));
    // After the release each tick adds 30. At 360 the picture is past the 340 pixel window, so the
    // next tick puts it at -400, its own height above the top, and it comes down again.
    for (int expected : {300, 330, 360, -400, -370}) {
        popup.OnTimer();
        EXPECT_EQ(popup.GetPosition(), expected);
    }

    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(150, 100));
    // A press drops the flick's speed but keeps its direction: one pixel down a tick, hence -370
    // to -369.
    EXPECT_EQ(popup.GetStep(), -1);
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(150, 100));
    popup.OnTimer();
    EXPECT_EQ(popup.GetPosition(), -369);
}
} // namespace

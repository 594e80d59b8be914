// Drawing thumbnails: rendered once per stamp, rendered again after an edit
// or an unsynchronize, kept per scene and shared level, and none for a new
// drawing without a picture; media-link cell pictures.

#include "CThumbnail.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestTemplateLibrary.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CDopeSheetView.h"
#include "DS_DialogFixture.h"
#include "DS_SoundThumbnailMgr.h"
#include "GR_BitmapDrawingObj.h"
#include "GUT_CmdUI.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QImage>

namespace {

// Adds one vector level, made on demand, and a thumbnail manager of its own. Its render and entry
// counts therefore start at zero in each test and no window adds to them.
class Thumbnails : public DS_DialogFixture
{
protected:
    AS_DopeSheetDrawingObj* Drawing(bool withPicture)
    {
        // The first call makes the level and later calls reuse it, so all drawings of a test share
        // one level and differ only by drawing id.
        if (!m_level) {
            m_level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
            m_scene->AddLevel(m_level);
        }
        const DopeSheetDrawingId id = m_level->CreateDrawing();
        AS_DopeSheetDrawingObj* drawing = m_level->GetDrawing(id);
        if (withPicture) {
            auto* picture = new BM_PixelMap<BM_PixelBgra32>(10, 10);
            // Fills the picture with opaque red. The channels are in blue, green, red, alpha
            // order, so 0, 0, 255, 255 is red and not blue.
            for (std::uint32_t y = 0; y < 10; ++y)
                for (std::uint32_t x = 0; x < 10; ++x)
                    picture->SetPixelAt(x, y, BM_PixelBgra32{0, 0, 255, 255});
            drawing->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(picture)));
        }
        return drawing;
    }
    // Valid only after the first Drawing() call, as m_level is null until then.
    AS_CommonLevelId Level() const { return m_level->GetCommonLevelId(); }

    AS_VectorGraphicLevelObj* m_level = nullptr;
    CThumbnailDrawingMgr m_thumbnails;
};

TEST_F(Thumbnails, rendered_once_per_stamp)
{
    AS_DopeSheetDrawingObj* drawing = Drawing(true);
    // A drawing that was never rendered counts as synchronized, and so does a null drawing. A true
    // result therefore does not mean that a thumbnail exists.
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), nullptr));
    CThumbnail* first = m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(50, 50));
    // The centre is sampled with loose limits, so the test checks that red was drawn without
    // depending on exact scaling or blending.
    const QColor middle = first->toImage().pixelColor(25, 25);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.blue(), 60);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 1U);
    // Nothing has changed since the first render, so the kept thumbnail serves and the count stays
    // at 1.
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 1U);

    // Marks the drawing object as modified, which makes the stored stamp out of date. The next
    // update renders again and brings the two back in step.
    drawing->GetDrawingObj()->UpdateModificationFlags();
    EXPECT_FALSE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 2U);
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));

    // Forces a new render although the drawing itself has not changed.
    m_thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), Level(), drawing);
    EXPECT_FALSE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 3U);
}

TEST_F(Thumbnails, keyed_by_scene_and_shared_level)
{
    AS_DopeSheetDrawingObj* a = Drawing(true);
    AS_DopeSheetDrawingObj* b = Drawing(true);
    AS_DopeSheetDrawingObj* none = Drawing(false);
    // A drawing never painted: unsynchronizing it makes no entry.
    m_thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), Level(), a);
    EXPECT_EQ(m_thumbnails.GetCount(), 0U);
    m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr);
    m_thumbnails.UpdateThumbnail(m_scene, Level(), b, nullptr);
    // A clone asks with the same shared level: the same thumbnail.
    EXPECT_EQ(m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr),
              m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr));
    // Drawing a was asked for three times and b once, but each was rendered only the first time.
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 2U);
    // Another shared level is another entry.
    m_thumbnails.UpdateThumbnail(m_scene, AS_CommonLevelId(Level().GetValue() + 1), a, nullptr);
    // The entries are a and b under the first shared level and a again under the other one.
    EXPECT_EQ(m_thumbnails.GetCount(), 3U);
    EXPECT_EQ(m_thumbnails.UpdateThumbnail(m_scene, Level(), none, nullptr), nullptr);
    // A drawing without a picture returns null but still gets an entry, so the count grows from 3
    // to 4.
    EXPECT_EQ(m_thumbnails.GetCount(), 4U);
    m_thumbnails.DestroyThumbnailsForLevel(m_scene->GetDopeSheetId(), Level());
    // Removes a, b and the entry without a picture. The one kept under the other shared level
    // stays.
    EXPECT_EQ(m_thumbnails.GetCount(), 1U);
    m_thumbnails.DestroyAllThumbnails();
    EXPECT_EQ(m_thumbnails.GetCount(), 0U);
}

TEST(ThumbnailReduction, averages_three_by_three_blocks_with_truncation)
{
    // Columns repeat 2, 0, 0 (averages to 0.67) in red and 255, 255, 254
    // (254.67) in green: a rounding filter would give 1 and 255.
    QImage big(150, 90, QImage::Format_ARGB32);
    // Each 3 by 3 block sums to 6 in red and 2292 in green. Divided by 9 and cut off, that gives 0
    // and 254. Blue changes at row 45, which is row 15 of the reduced image.
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb(x % 3 == 0 ? 2 : 0, x % 3 == 2 ? 254 : 255, y < 45 ? 30 : 90));
    const QImage small = DS_ReduceThumbnail(big, 50, 30);
    ASSERT_EQ(small.size(), QSize(50, 30));
    EXPECT_EQ(small.format(), QImage::Format_RGB32);
    // The points include opposite corners and the rows 14 and 15 on either side of the blue
    // border, so a block shifted by one row would show.
    for (const QPoint at : {QPoint(0, 0), QPoint(49, 14), QPoint(20, 15), QPoint(49, 29)}) {
        const QRgb pixel = small.pixel(at);
        EXPECT_EQ(qRed(pixel), 0) << at.x() << "," << at.y();
        EXPECT_EQ(qGreen(pixel), 254) << at.x() << "," << at.y();
        EXPECT_EQ(qBlue(pixel), at.y() < 15 ? 30 : 90) << at.x() << "," << at.y();
        EXPECT_EQ(qAlpha(pixel), 255);
    }
    // Whole source pixels per box, none shared: five columns into two take
    // columns 0-1 and 2-4 (an area filter would mix column 2 into both).
    QImage five(5, 5, QImage::Format_RGB32);
    // The colour changes between columns 1 and 2, exactly at the box border of 5 / 2 = 2 in whole
    // numbers. Each result must be pure black or pure white, and a grey would mean a shared
    // column.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            five.setPixel(x, y, x < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QImage two = DS_ReduceThumbnail(five, 2, 2);
    EXPECT_EQ(two.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(two.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace

namespace {

// A media-link cell shows the frame of the media's scene through the frame
// renderer (here the scene's own background, green); a media that does not
// load, or a frame no sequence covers, shows the cell's background.
class MediaThumbnails : public DS_DialogFixture
{
protected:
    // Builds the whole chain: a library item, the media the project's manager finds or adds for
    // it, and a level in the scene whose cells refer to that media. The media is not loaded here,
    // and m_media refers to the one from the latest call.
    AS_MediaLinkLevelObj* Link(const char16_t* item, int frames)
    {
        // The id is raised on each call, so two items in one test never share one.
        TB_TemplateNode* node = m_library.Item(UT_Id(m_nextId++), item, frames, m_project.GetMediaManager());
        m_media = m_project.GetMediaManager()->FindOrAddTemplate(*node);
        auto* link = AS_MediaLinkLevelObj::BuildLevel(item, m_scene->GetNextLevelId());
        m_scene->AddLevel(link);
        link->SetCellName(m_media, 1, 2, 3);
        return link;
    }
    static int PixelsOf(const QImage& image, QRgb colour)
    {
        int count = 0;
        // Alpha is masked out on both sides, so pixels match on red, green and blue alone. A 50 by
        // 50 thumbnail gives at most 2500.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        return count;
    }

    AS_TestTemplateLibrary m_library;
    AS_MediaObj* m_media = nullptr;
    int m_nextId = 11;
};

TEST_F(MediaThumbnails, a_media_cell_shows_its_frame_rendered_through_the_medias_camera)
{
    AS_MediaLinkLevelObj* link = Link(u"Walk", 10);
    // Loaded up front because the test needs the media's own scene to give it a recognizable
    // background.
    ASSERT_TRUE(m_media->Load());
    CDopeSheetObj* media = m_media->GetDopeSheet();
    ASSERT_NE(media, nullptr);
    media->SetBackgroundColor(VS_RGBA(20, 200, 40, 255));
    // Remembered so that the test can check that rendering the thumbnail leaves the media's
    // current camera as it was.
    AS_DopeSheetLevelObj* camera = media->GetCurrentCamera();
    const unsigned long white = DS_PackColor(Qt::white);

    const QImage frame = DS_MediaThumbnailMgr::GetPixmap(link, 3, white).toImage();
    EXPECT_EQ(frame.size(), QSize(50, 50));
    // More than 2000 of the 2500 pixels must be green, which leaves room for some that are not
    // background.
    EXPECT_GT(PixelsOf(frame, qRgb(20, 200, 40)), 2000) << "not the media's frame";
    EXPECT_EQ(media->GetCurrentCamera(), camera) << "the media's camera was left changed";

    // Frame 0 is before the sequence: the background.
    const QImage before = DS_MediaThumbnailMgr::GetPixmap(link, 0, white).toImage();
    EXPECT_EQ(PixelsOf(before, qRgb(255, 255, 255)), 50 * 50);
    // A null link gives the plain background as well, not an empty image.
    EXPECT_EQ(PixelsOf(DS_MediaThumbnailMgr::GetPixmap(nullptr, 3, white).toImage(), qRgb(255, 255, 255)),
              2500);
}

TEST_F(MediaThumbnails, a_media_that_does_not_load_shows_the_cells_background)
{
    AS_MediaLinkLevelObj* link = Link(u"Broken", 0);
    // An unusual colour is passed, so a match shows that the caller's background was used and not
    // some default such as white.
    const QImage frame = DS_MediaThumbnailMgr::GetPixmap(link, 3, DS_PackColor(QColor(1, 2, 3))).toImage();
    EXPECT_FALSE(m_media->IsLoaded());
    EXPECT_EQ(PixelsOf(frame, qRgb(1, 2, 3)), 50 * 50);
}

TEST_F(MediaThumbnails, the_media_extend_item_runs_the_sequence_to_the_medias_end_as_one_undo_step)
{
    AS_MediaLinkLevelObj* link = Link(u"Walk", 10);
    // Done after the link level is added, so that its column is part of the order when it is
    // looked up next.
    AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
    const AS_COVisIdx column =
        m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet, link->GetLevelId());
    // Selection and current position are both put on frame 3 of the link's column, a frame inside
    // its sequence, before the window's handlers are asked.
    AS_GlobalCellIteratorObservable.SetSelection(3, column, 3, column);
    AS_GlobalCellIteratorObservable.SetCurrentPos(3, column);
    CDopeSheetView view(nullptr);
    const int before = link->LastFrame();
    GUT_CmdUI ui;
    view.OnUpdateMediaExtend(&ui);
    ASSERT_TRUE(ui.IsEnabled());
    view.OnMediaExtend();
    EXPECT_GT(link->LastFrame(), before);
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    // The whole extension is filed as a single step, so one undo is enough to restore the former
    // last frame.
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(undo.GetUndoLabel().utf8(),
              UT_LoadString(UT_String("IDS_DS_RESET_MEDIA"), "DS_Strings").utf8());
    undo.Undo();
    EXPECT_EQ(link->LastFrame(), before);
    // Extended already: nothing more to do, no step.
    undo.Redo();
    // Counted after the redo, when the extension is in place again. The second call finds the
    // sequence already at the media's end and must leave the count as it is.
    const std::size_t steps = undo.GetUndoCount();
    view.OnMediaExtend();
    EXPECT_EQ(undo.GetUndoCount(), steps);
}

} // namespace

// Which library items fit which elements when dropped into cells.

#include "DD_DragImageFileDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_FileDragAdapter.h"

#include <gtest/gtest.h>

TEST(DD_FileDrops, items_fit_elements_of_their_kind_and_any_item_links_onto_a_media_link)
{
    const std::string image = DD_DragImageFileDescriptor().GetDragCompareInfo();
    const std::string sound = DD_DragSoundFileDescriptor().GetDragCompareInfo();
    const std::string movie = DD_DragMovieFileDescriptor().GetDragCompareInfo();
    const std::string zqv = DD_DragTemplateFileDescriptor().GetDragCompareInfo();
    // Elements: a vector, a bitmap, a media link, a sound.
    const std::string target = "VECBMPMMLSND";
    DD_DropMode copy;
    copy.m_copy = true;
    DD_DropMode link;
    link.m_link = true;
    struct Case
    {
        const char* what;
        std::string file;
        DD_DropMode options;
        int index;
        bool drops;
        bool asLink;
    } cases[] = {
        {"image onto a bitmap", image, copy, 1, true, false},
        {"image onto a vector", image, copy, 0, false, false},
        {"image onto a media link", image, copy, 2, true, true},
        {"template onto a media link", zqv, copy, 2, true, true},
        {"movie onto a media link", movie, link, 2, true, true},
        {"sound onto a sound", sound, copy, 3, true, false},
        {"sound onto a bitmap", sound, copy, 1, false, false},
        {"template onto a vector", zqv, copy, 0, false, false},
        {"movie onto a bitmap", movie, copy, 1, false, false},
        {"linked image onto a bitmap", image, link, 1, false, false},
        {"past the last element", image, copy, 4, false, false},
        {"before the first", image, copy, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DD_DropMode mode = DD_FileDragAdapter::CanDrop(c.options, c.file, target,
                                                             AS_COVisIdx(AS_COVisIdx::eDopeSheet, c.index));
        EXPECT_EQ(mode.IsDrop(), c.drops);
        if (c.drops) {
            EXPECT_EQ(mode.m_link, c.asLink);
            EXPECT_EQ(mode.m_copy, !c.asLink);
            EXPECT_FALSE(mode.m_move);
        }
    }
    EXPECT_FALSE(
        DD_FileDragAdapter::CanDrop(copy, image, "BM", AS_COVisIdx(AS_COVisIdx::eDopeSheet, 0)).IsDrop());
}

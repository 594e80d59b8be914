// Drags out of the Library window's item list and drops onto it: the
// actions each item offers, one undo step per drag named after the action
// taken, scene elements and library items dropped on empty space of the list
// becoming items of the catalog chosen in the tree, and refused drops.
#include "AS_MediaManager.h"
#include "AS_SPCompositionOrder.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMessage.h"
#include "DD_DragMode.h"
#include "DD_DragObjectDescriptor.h"
#include "ListView.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Plays both ends of a drag by calling the list's own methods, so no test needs a mouse.
// CreateDragPayload builds what leaves the list and reports the allowed actions, DragEnter and
// DragOver turn a point and the copy key into a drop mode, and DropObject carries that mode out.
// Results are read from the catalog's children, the list's rows and the project's undo stack,
// which the tests share through the fixture. A catalog has to be chosen in the tree first, since
// that decides where a drop lands.
class TB_ListDragDrop : public TB_PanesFixture
{
protected:
    void SetUp() override
    {
        TB_PanesFixture::SetUp();
        // Walks holds the catalog Fast and the template Run.zqv. Only the template gets a row, so
        // the child count stays one above the row count.
        Select(walks);
        // The size is fixed because Empty() returns a fixed point, which has to lie inside the
        // list.
        list.resize(400, 300);
        list.show();
        // The rows leave empty space below them.
        list.setMode(UI_MultipleListView::Details);
    }
    // Sets the current item as well as the selection, since CreateDragPayload returns null when
    // nothing is selected.
    void Pick(int index)
    {
        list.setCurrentItem(list.GetItem(index));
        list.setSelected(list.GetItem(index), true);
    }
    std::unique_ptr<DD_CellItrDragAdapter> ScenePayload() { return TB_ScenePayload(scenes); }
    // The copy key is passed in the message, so the tests don't depend on the real keyboard state.
    static DD_DragMessage At(QPoint point, bool copyKey)
    {
        DD_DragMessage message;
        message.m_x = point.x();
        message.m_y = point.y();
        message.m_copyKey = copyKey;
        return message;
    }
    // Near the bottom of the 400 by 300 list. This counts as empty space only while the list has
    // few rows.
    QPoint Empty() const { return QPoint(200, 280); }
    // Asks the view for the row's rectangle, so the point is right for any row height or style.
    QPoint OnFirstItem() const
    {
        return list.GetListView()->visualItemRect(list.GetItem(0)->GetListViewItem()).center();
    }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }
    static QString Text(const char* id) { return UT_LoadString(UT_String(id), "TB_Strings").ToQString(); }
};

TEST_F(TB_ListDragDrop, items_offer_their_actions_and_a_locked_item_cannot_move)
{
    DD_DropMode allowed;
    EXPECT_EQ(list.CreateDragPayload(allowed), nullptr) << "nothing selected";
    EXPECT_FALSE(allowed.IsDrop());

    Pick(0);
    // The caller owns the returned payload, hence the smart pointer.
    std::unique_ptr<DD_DragObject> payload(list.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(allowed.m_copy && allowed.m_move && allowed.m_link);
    EXPECT_EQ(allowed.m_drawingMode, 0);
    // The drag item id is a key into items, which leads back to the dragged node.
    EXPECT_EQ(items.At(list.GetDragItemId()).GetNode(), run);

    // Run.zqv lies two levels below root, so this also shows that a lock reaches down through
    // Walks. Copy and link stay on offer while the root is locked.
    root->Lock(true);
    payload.reset(list.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(allowed.m_copy);
    EXPECT_FALSE(allowed.m_move);
    EXPECT_TRUE(allowed.m_link);
    root->Lock(false);

    SelectArt();
    ASSERT_EQ(list.count(), 10);
    Pick(3);
    payload.reset(list.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(allowed.m_copy);
    EXPECT_FALSE(allowed.m_move);
    EXPECT_FALSE(allowed.m_link);
}

TEST_F(TB_ListDragDrop, a_scene_element_dropped_on_empty_space_becomes_an_item_to_name)
{
    auto payload = ScenePayload();
    // The descriptor belongs to the payload, so the payload has to outlive this reference.
    const DD_DragObjectDescriptor& descriptor = *payload->GetDragObjectDescriptor();
    EXPECT_EQ(list.CanRenderWith(descriptor), 1);
    EXPECT_FALSE(list.DragEnter(At(OnFirstItem(), false), descriptor).IsDrop()) << "onto an item";
    // No copy key is needed here, unlike for library items. The refusal just above differs only in
    // the point.
    const DD_DropMode mode = list.DragEnter(At(Empty(), false), descriptor);
    ASSERT_TRUE(mode.m_copy);
    EXPECT_FALSE(mode.m_move || mode.m_link);
    EXPECT_TRUE(list.DragOver(At(Empty(), false), descriptor).m_copy);

    const std::size_t before = Undo().GetUndoCount();
    ASSERT_TRUE(list.DropObject(mode, *payload));
    EXPECT_EQ(walks->CountChildren(), 3u);
    EXPECT_EQ(Names(), (QStringList{"Art.zqv", "Run.zqv"}));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add to catalog"));
    ASSERT_NE(list.selectedItem(), nullptr);
    EXPECT_EQ(list.selectedItem()->text(0), QStringLiteral("Art.zqv")) << "selected to be named";
    // The in-place editor is a child of the list view and exists only while a name is being
    // edited, so a null result means that renaming did not start.
    auto* editor = list.GetListView()->findChild<QLineEdit*>();
    EXPECT_TRUE(editor && editor->isVisible()) << "renaming in place";

    // The same element again gets a name of its own.
    ASSERT_TRUE(list.DropObject(mode, *payload));
    EXPECT_EQ(list.count(), 3);
    // Filtering by part of the name counts both items without fixing how the second name is made
    // unique.
    EXPECT_EQ(Names().filter(QStringLiteral("Art")).size(), 2);
    // Two drops need two undos, so each drop is a step of its own.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Names(), QStringList{"Run.zqv"});
}

TEST_F(TB_ListDragDrop, drops_are_refused_on_locked_catalogs_and_scene_elements)
{
    auto payload = ScenePayload();
    const DD_DragObjectDescriptor& descriptor = *payload->GetDragObjectDescriptor();
    root->Lock(true);
    EXPECT_FALSE(list.DragEnter(At(Empty(), false), descriptor).IsDrop());
    // DropObject is called although DragEnter refused, so it has to check the lock itself.
    EXPECT_FALSE(list.DropObject(DD_DropMode::GetClipBoardDefault(), *payload));
    // Unlocked again so that the next refusal can come only from the empty drop mode.
    root->Lock(false);
    EXPECT_FALSE(list.DropObject(DD_DropMode(), *payload)) << "neither copy nor move";

    SelectArt();
    // The copy key is held here, so its absence cannot be the reason for the refusal.
    EXPECT_FALSE(list.DragEnter(At(Empty(), true), descriptor).IsDrop());
    EXPECT_FALSE(list.DropObject(DD_DropMode::GetClipBoardDefault(), *payload));
    EXPECT_EQ(walks->CountChildren(), 2u);
}

TEST_F(TB_ListDragDrop, an_item_dragged_back_needs_the_copy_key_and_is_one_step_named_after_the_action)
{
    DD_DropMode entered;
    bool dropped = false;
    bool copyKey = false;
    // Stands in for the drag loop inside dragObject and returns the action taken. It captures by
    // reference, so changing copyKey below affects the second drag.
    list.SetDragRunner([&](DD_DropMode const& allowed, DD_DragObject& payload) {
        EXPECT_TRUE(list.IsDraggingFromSelf());
        EXPECT_TRUE(allowed.m_move);
        entered = list.DragEnter(At(Empty(), copyKey), *payload.GetDragObjectDescriptor());
        DD_DropMode taken;
        // DropObject runs only if DragEnter accepted, and the mode is reported as taken only if
        // the drop succeeded as well.
        if (entered.IsDrop() && (dropped = list.DropObject(entered, payload)))
            taken = entered;
        return taken;
    });
    Pick(0);
    const std::size_t before = Undo().GetUndoCount();
    list.dragObject();
    EXPECT_FALSE(entered.IsDrop()) << "without the drag-copy modifier";
    EXPECT_FALSE(dropped);
    // The refused drag adds nothing, so the same starting count serves the second drag.
    EXPECT_EQ(Undo().GetUndoCount(), before) << "the drag's mark is cancelled";
    EXPECT_FALSE(Undo().IsUndoMarkOpen());

    copyKey = true;
    Pick(0);
    list.dragObject();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(walks->CountChildren(), 3u);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(Names().filter(QStringLiteral("Run")).size(), 2) << Names().join(',').toStdString();
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_COPY_LABEL"));
    EXPECT_FALSE(list.IsDraggingFromSelf());
    // Zero means that no item is being dragged; the id is cleared once the drag ends.
    EXPECT_EQ(list.GetDragItemId(), 0);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Names(), QStringList{"Run.zqv"});
}

TEST_F(TB_ListDragDrop, library_files_from_elsewhere_need_the_copy_key)
{
    // A template dragged from another catalog's list.
    TB_ItemCol otherItems;
    TB_PreviewCtrl otherPreview{otherItems, nullptr};
    // A second list with its own items and preview, so the payload does not count as dragged from
    // the list under test. Both work on the same project, which lets the template be found by its
    // id.
    TB_RightListCtrl other{otherItems, otherPreview, nullptr};
    other.ConnectToAnimationSet(&scenes.project);
    other.Refresh(otherItems.Add(TB_ItemElem(walks)), false);
    other.setCurrentItem(other.GetItem(0));
    other.setSelected(other.GetItem(0), true);
    DD_DropMode allowed;
    std::unique_ptr<DD_DragObject> payload(other.CreateDragPayload(allowed));
    ASSERT_NE(payload, nullptr);

    ASSERT_NE(AS_MediaManager::GetInstance()->FindTemplateNode(run->GetId()), nullptr);
    Select(fast);
    // Fast starts empty, so whatever it holds later came from the drop, and the copy can keep the
    // name Run.zqv.
    ASSERT_EQ(list.count(), 0);
    const DD_DragObjectDescriptor& descriptor = *payload->GetDragObjectDescriptor();
    EXPECT_FALSE(list.DragEnter(At(Empty(), false), descriptor).IsDrop());
    const DD_DropMode mode = list.DragEnter(At(Empty(), true), descriptor);
    ASSERT_TRUE(mode.m_copy);
    ASSERT_TRUE(list.DropObject(mode, *payload));
    EXPECT_EQ(Names(), QStringList{"Run.zqv"});
    ASSERT_EQ(fast->CountChildren(), 1u);
    auto* copy = dynamic_cast<TB_QuorrelTemplate*>(*fast->Begin());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSize(), run->GetSize()) << "the template's content came along";
    EXPECT_GT(copy->GetSize(), 0u);
    EXPECT_EQ(walks->CountChildren(), 2u) << "copied, not moved";
}

} // namespace

// The light table strip: filled from the program's cell selection, each
// drawing once; following the project's notifications; clicks on an item's
// check box and switch; the element commands of its context menu; the
// check timer's life; drops from elsewhere than the grid refused.

#include "DS_SLTListBox.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DD_DragObject.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_StaticLightTableControl.h"
#include "DS_StaticLightTableElement.h"
#include "GUT_CmdUI.h"
#include "GUT_PopupMenu.h"
#include "PR_TestStore.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Data = AS_DopeSheetUpdateData;

// Each case gets its own project, scene, light table control and strip, but the cell selection is
// a global object that outlives the cases, so SetUp has to point it at the new scene every time.
class LightTableStrip : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        UT_ResourceFolder::SetPath(std::string());
        // The action table is registered by address with UI_Accelerators, so TearDown withdraws it
        // before the member dies.
        RM_LoadActions(UT_String("actions.xml"), m_actions, &m_actionOwner);
        UI_Accelerators::SetApplicationTable(&m_actions);
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        // A: one drawing over ten frames; B: two drawings of three frames.
        for (const char* name : {"A", "B"}) {
            // The loop pushes A first and B second, so the helpers' level argument is 0 for A and
            // 1 for B.
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            m_levels.push_back(level);
        }
        // The last two arguments are first frame and length: A-1 fills frames 0 to 9, B-1 frames 0
        // to 2 and B-2 frames 3 to 5. B is empty from frame 6 on.
        m_levels[0]->SetCellDrawingId(m_levels[0]->CreateDrawing(UT_String("1")), 0, 10);
        m_levels[1]->SetCellDrawingId(m_levels[1]->CreateDrawing(UT_String("1")), 0, 3);
        m_levels[1]->SetCellDrawingId(m_levels[1]->CreateDrawing(UT_String("2")), 3, 3);
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        // Without this the selection made by Select would still refer to the scene of an earlier
        // case.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_strip = std::make_unique<DS_SLTListBox>(nullptr);
        m_strip->SetLightTableCtrl(&m_control);
        m_strip->SetAnimationSet(&m_project);
        m_strip->resize(400, 140);
        m_strip->show();
        // The clicks are aimed with the items' on-screen rectangles, so the strip must be exposed
        // first. A failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_strip.get()));
    }
    void TearDown() override
    {
        // The strip goes first, while the control and the project it was given still exist. A case
        // may have dropped it already; resetting an empty pointer does nothing.
        m_strip.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        UI_Accelerators::SetApplicationTable(nullptr);
        PR_TestStore::TearDown();
    }
    // Looks the column up by level id, so no case has to know whether A or B comes first in the
    // composition order.
    AS_COVisIdx Column(int level) const
    {
        return m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                      m_levels[level]->GetLevelId());
    }
    // Selects the frames from to to, both included, over both columns. The corners are passed with
    // the smaller column index first, and the current cell becomes the first frame of that column.
    // Select(0, 9) therefore meets A-1, B-1 and B-2, and empty cells in B for frames 6 to 9.
    void Select(int from, int to)
    {
        const AS_COVisIdx a = Column(0);
        const AS_COVisIdx b = Column(1);
        AS_GlobalCellIteratorObservable.SetSelection(from, a.index <= b.index ? a : b, to,
                                                     a.index <= b.index ? b : a);
        AS_GlobalCellIteratorObservable.SetCurrentPos(from, a.index <= b.index ? a : b);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_strip->count(); ++i)
            names.push_back(m_strip->Item(i)->GetElement()->GetName().utf8());
        // Sorted, so that the expected lists do not depend on the order of the items in the strip.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The drawing is found by its present suffix on every call. Once B-2 has been renamed to B-9
    // its key has to be asked for with "9".
    AS_DrawingKey KeyOf(int level, const char* suffix) const
    {
        return AS_DrawingKey{m_scene->GetDopeSheetId(), m_levels[level]->GetLevelId(),
                             m_levels[level]->FindDrawing(UT_String(suffix))};
    }
    // Gives -1 when the drawing is not pinned. The index holds only until items are moved or
    // removed.
    int IndexOf(const AS_DrawingKey& key) const
    {
        for (int i = 0; i < m_strip->count(); ++i)
            if (m_strip->Item(i)->GetElement()->GetKey() == key)
                return i;
        return -1;
    }
    // The offset counts from the item's top left corner. visualItemRect answers in viewport
    // coordinates, which is why the click goes to the viewport and not to the strip itself.
    void ClickAt(int index, QPoint inItem)
    {
        const QRect rect = m_strip->visualItemRect(m_strip->item(index));
        QTest::mouseClick(m_strip->viewport(), Qt::LeftButton, {}, rect.topLeft() + inItem);
    }
    // Opens the context menu of the item (or of empty space) and closes it.
    void ContextMenuOn(int index)
    {
        // Armed before the menu is asked for: if the menu runs its own event loop, the call below
        // comes back only after this timer has closed it.
        QTimer::singleShot(50, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        // A null item stands for a click on empty space.
        m_strip->OnContextMenuRequested(index >= 0 ? m_strip->item(index) : nullptr, QPoint(10, 10));
    }

    UI_Accelerators m_actions;
    QObject m_actionOwner;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::vector<AS_VectorGraphicLevelObj*> m_levels;
    DS_StaticLightTableControl m_control;
    // Declared after the control and the project, so it is destroyed before them even without
    // TearDown.
    std::unique_ptr<DS_SLTListBox> m_strip;
};

// The strip and the control must agree on the count: the strip has one item for each element the
// control holds.
TEST_F(LightTableStrip, the_selection_adds_each_drawing_once_and_starts_the_check)
{
    EXPECT_FALSE(m_strip->GetCheckTimer().isActive());
    Select(0, 9);
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    EXPECT_EQ(m_strip->count(), 3) << "A-1 shown on ten frames counts once";
    EXPECT_EQ(m_control.GetElements().size(), 3u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A-1", "B-1", "B-2"}));
    EXPECT_TRUE(m_strip->GetCheckTimer().isActive());
    EXPECT_EQ(m_strip->GetCheckTimer().interval(), DS_SLTListBox::kCheckInterval);

    // Again: nothing added, still a drawing met.
    m_strip->OnRemoveAll();
    EXPECT_FALSE(m_strip->GetCheckTimer().isActive()) << "an empty strip stops checking";
    Select(0, 9);
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    // The answer tells whether the selection met a drawing, not whether something was added, so
    // the repeated call is still true while the count stays at 3.
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    EXPECT_EQ(m_strip->count(), 3);

    // Cells without drawings meet none.
    Select(20, 25);
    // Frames 20 to 25 lie behind the last drawing of both levels, which end at frames 9 and 5.
    EXPECT_FALSE(m_strip->OnAddDopeSheetSelection());
    // Adding by key pins one drawing and leaves the timer as it was.
    m_strip->OnRemoveAll();
    m_strip->AddDrawing(KeyOf(1, "2"));
    m_strip->AddDrawing(KeyOf(1, "2"));
    EXPECT_EQ(m_strip->count(), 1);
    EXPECT_FALSE(m_strip->GetCheckTimer().isActive());
}

// The notifications are handed straight to the strip. For the removals the scene itself is left as
// it was, so what changes is the strip's own answer to the message.
TEST_F(LightTableStrip, the_strip_follows_renames_removals_and_deleted_scenes_and_elements)
{
    Select(0, 9);
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    AS_DopeSheetDrawingObj* b2 = m_levels[1]->GetDrawing(KeyOf(1, "2").drawingId);
    // The suffix has to change before the message is filled in, because KeyOf(1, "9") finds the
    // drawing by its new name.
    b2->SetNameSuffix(UT_String("9"));
    Data renamed;
    renamed.kind = Data::eDrawingNameChanged;
    renamed.subject = Data::eDrawingSubject;
    renamed.drawing = b2;
    renamed.drawingKey = KeyOf(1, "9");
    m_strip->OnUpdateDopeSheetObj(renamed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A-1", "B-1", "B-9"}));

    Data removed;
    removed.kind = Data::eDrawingAboutToBeRemoved;
    removed.subject = Data::eDrawingSubject;
    removed.drawingKey = KeyOf(1, "9");
    m_strip->OnUpdateDopeSheetObj(removed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A-1", "B-1"}));
    // The element must leave the control as well; otherwise the removed drawing would still be
    // drawn.
    EXPECT_EQ(m_control.GetElements().size(), 2u);
    EXPECT_TRUE(m_strip->GetCheckTimer().isActive());

    Data elements;
    elements.kind = Data::eLevelsRemoved;
    elements.subject = Data::eLevelSubject;
    elements.scene = m_scene;
    // B-2 is already gone, so removing level B takes just B-1 and leaves A-1.
    elements.levelIds = {m_levels[1]->GetLevelId()};
    m_strip->OnUpdateDopeSheetObj(elements);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A-1"}));
    EXPECT_TRUE(m_strip->GetCheckTimer().isActive()) << "one drawing is left";

    Data scene;
    scene.kind = Data::eDopeSheetAboutToBeDeleted;
    scene.subject = Data::eSceneSubject;
    scene.scene = m_scene;
    m_strip->OnUpdateDopeSheetObj(scene);
    EXPECT_EQ(m_strip->count(), 0);
    EXPECT_TRUE(m_control.GetElements().empty());
    // The check stops with the last item, here emptied by a notification and not by OnRemoveAll.
    EXPECT_FALSE(m_strip->GetCheckTimer().isActive());
}

// Offsets inside the item decide what a click does: (17, 12) hits the visibility check box and
// (52, 12) the switch between under and over the edited drawing.
TEST_F(LightTableStrip, clicks_flip_visibility_and_the_side_and_elsewhere_do_nothing)
{
    m_strip->AddDrawing(KeyOf(0, "1"));
    ASSERT_EQ(m_strip->count(), 1);
    DS_StaticLightTableElement* element = m_strip->Item(0)->GetElement();
    ClickAt(0, QPoint(17, 12));
    EXPECT_FALSE(element->IsVisible());
    ClickAt(0, QPoint(17, 12));
    EXPECT_TRUE(element->IsVisible());
    ClickAt(0, QPoint(52, 12));
    EXPECT_EQ(element->GetOverlay(), 1u);
    ClickAt(0, QPoint(35, 60)); // the thumbnail
    EXPECT_EQ(element->GetOverlay(), 1u);
    EXPECT_TRUE(element->IsVisible());
    // A right click on the same spot as the check box must not flip it.
    QTest::mouseClick(m_strip->viewport(), Qt::RightButton, {}, QPoint(17, 12));
    EXPECT_TRUE(element->IsVisible());
}

TEST_F(LightTableStrip, the_element_commands_act_on_the_item_the_menu_was_opened_on)
{
    ASSERT_NE(m_strip->GetElementMenu(), nullptr);
    ASSERT_NE(m_strip->GetAllMenu(), nullptr);
    GUT_CmdUI none;
    // The update handlers report through the GUT_CmdUI passed in, so each query gets a fresh one.
    m_strip->OnUpdateRemoveAll(&none);
    EXPECT_FALSE(none.IsEnabled()) << "an empty strip offers nothing";
    Select(0, 9);
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    GUT_CmdUI some;
    m_strip->OnUpdateHideAllOthers(&some);
    EXPECT_TRUE(some.IsEnabled());

    // The item's place is looked up, not assumed. It stays valid down to OnRemove, since the
    // commands in between change elements but not the list.
    const int b1 = IndexOf(KeyOf(1, "1"));
    ContextMenuOn(b1);
    EXPECT_EQ(m_strip->GetCurrentItem(), b1);
    // The command takes no argument: it works on the current item, which opening the menu has set.
    m_strip->OnHideAllOthers();
    for (int i = 0; i < m_strip->count(); ++i)
        EXPECT_EQ(m_strip->Item(i)->GetElement()->IsVisible(), i == b1);
    // B-1 was the only visible element, so after this flip all three are hidden and OnShowAll has
    // something to change on each.
    m_strip->OnShowHideElement();
    EXPECT_FALSE(m_strip->Item(b1)->GetElement()->IsVisible());
    m_strip->OnShowAll();
    m_strip->OnOverLayAll();
    for (const auto& [key, element] : m_control.GetElements())
        EXPECT_TRUE(element->IsVisible() && element->GetOverlay() == 1u);
    // B-1 is still the current item, so it is the one that goes.
    m_strip->OnRemove();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A-1", "B-2"}));
    EXPECT_TRUE(m_strip->GetCheckTimer().isActive()) << "removing one of several keeps the check";

    // Over empty space no item is current: the item commands do nothing.
    ContextMenuOn(-1);
    EXPECT_EQ(m_strip->GetCurrentItem(), -1);
    // With the current item at -1 both commands must return without touching the two drawings
    // left.
    m_strip->OnRemove();
    m_strip->OnHideAllOthers();
    EXPECT_EQ(m_strip->count(), 2);
}

// The order of the items is a matter of the strip alone. The control keeps its own order, which
// decides what is drawn over what, so its keys are compared before and after the move.
TEST_F(LightTableStrip, moving_items_keeps_the_drawing_order_and_drops_from_elsewhere_are_refused)
{
    Select(0, 9);
    ASSERT_TRUE(m_strip->OnAddDopeSheetSelection());
    std::vector<AS_DrawingKey> before;
    for (const auto& [key, element] : m_control.GetElements())
        before.push_back(key);
    const AS_DrawingKey first = m_strip->Item(0)->GetElement()->GetKey();
    // The second number is an insertion place counted before the item is taken out: 3 means behind
    // the last of three items. Taking item 0 out shifts the others down by one, so it ends at
    // index 2.
    Q_EMIT m_strip->ItemMoved(0, 3);
    EXPECT_EQ(m_strip->Item(2)->GetElement()->GetKey(), first);
    std::vector<AS_DrawingKey> after;
    for (const auto& [key, element] : m_control.GetElements())
        after.push_back(key);
    EXPECT_EQ(after, before);

    // No dope-sheet window started this drag (the library's, say).
    m_strip->OnRemoveAll();
    DD_DragObject dragged;
    EXPECT_FALSE(m_strip->DropObject(DD_DropMode(), dragged));
    EXPECT_EQ(m_strip->count(), 0);
}

TEST_F(LightTableStrip, the_dope_sheet_window_shows_the_strip_of_the_drawing_views_table)
{
    // The fixture's strip is dropped first, which leaves the window's own strip as the only one
    // working on m_control.
    m_strip.reset();
    // As a local, the window and its strip are destroyed before TearDown and before m_control.
    CDopeSheetView window(nullptr);
    window.resize(600, 400);
    window.show();
    DS_SLTListBox* strip = window.GetController()->GetLightTableStrip();
    ASSERT_NE(strip, nullptr);
    window.SetLightTableCtrl(&m_control);
    EXPECT_EQ(strip->GetLightTableCtrl(), &m_control);

    // Here the answer does tell whether the drawing was added, unlike OnAddDopeSheetSelection,
    // which is true for drawings already pinned.
    EXPECT_TRUE(window.Add2Slt(KeyOf(0, "1")));
    EXPECT_FALSE(window.Add2Slt(KeyOf(0, "1"))) << "already pinned";
    EXPECT_EQ(strip->count(), 1);
    // The grid's "send to light table" command: off over empty frames,
    // on over drawings, and it pins each selected drawing once.
    const auto sendEnabled = [&] {
        GUT_CmdUI report;
        window.OnUpdateSendSelectionToSLT(&report);
        return report.IsEnabled();
    };
    Select(20, 25);
    EXPECT_FALSE(sendEnabled());
    Select(0, 9);
    EXPECT_TRUE(sendEnabled());
    // A-1 is pinned already, so the selection adds B-1 and B-2: 1 + 2 = 3.
    window.OnSendSelectionToSLT();
    EXPECT_EQ(strip->count(), 3);
    std::vector<AS_DrawingKey> pinned;
    for (int i = 0; i < strip->count(); ++i)
        pinned.push_back(strip->Item(i)->GetElement()->GetKey());
    EXPECT_NE(std::find(pinned.begin(), pinned.end(), KeyOf(1, "2")), pinned.end());
    window.OnSendSelectionToSLT();
    EXPECT_EQ(strip->count(), 3) << "already pinned";

    // The pane's toggle shows and hides the strip.
    const bool shown = window.GetController()->GetShowStaticLightTable();
    EXPECT_EQ(strip->isVisible(), shown);
    window.OnHideStaticLigthTable();
    EXPECT_EQ(strip->isVisible(), !shown);
    window.OnHideStaticLigthTable();
    EXPECT_EQ(strip->isVisible(), shown);

    // No drag of the grid is running: a drop is refused.
    DD_DragObject dragged;
    EXPECT_FALSE(strip->DropObject(DD_DropMode(), dragged));
    // A deleted scene leaves the strip through the project's hub.
    Data scene;
    scene.kind = Data::eDopeSheetAboutToBeDeleted;
    scene.subject = Data::eSceneSubject;
    scene.scene = m_scene;
    // The message goes to the project's proxy and not to the strip, so the count reaches zero only
    // if the strip is listening there.
    m_project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, scene);
    EXPECT_EQ(strip->count(), 0);
}

} // namespace

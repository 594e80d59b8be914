// The exposure-sheet window: pinning drawings of the current project on the
// light table it is given, and stepping the program's selection through the
// element columns.

#include "CDopeSheetView.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingKey.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DS_StaticLightTableControl.h"
#include "PR_TestStore.h"

#include <gtest/gtest.h>

namespace {

// Counts what the cell iterator tells.
class IteratorLog : public AS_CellIteratorObserverInterface
{
public:
    IteratorLog() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~IteratorLog() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override
    {
        kinds.push_back(data.kind);
    }
    std::vector<int> kinds;
};

class DopeSheetView : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        for (const char* name : {"A", "B"}) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            level->SetCellDrawingId(level->CreateDrawing(), 0, 3);
            m_levels.push_back(level);
        }
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
    }
    void TearDown() override
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }
    AS_DrawingKey KeyOf(AS_VectorGraphicLevelObj* level, DopeSheetDrawingId drawing) const
    {
        return AS_DrawingKey{m_scene->GetDopeSheetId(), level->GetLevelId(), drawing};
    }
    int SelectedColumn() const
    {
        return AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eDopeSheet).index;
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::vector<AS_VectorGraphicLevelObj*> m_levels;
    CDopeSheetView m_view{nullptr};
};

TEST_F(DopeSheetView, drawings_of_the_project_are_pinned_once_and_unknown_keys_are_refused)
{
    const AS_DrawingKey key = KeyOf(m_levels[0], m_levels[0]->GetDrawing(0u)->GetDrawingId());
    EXPECT_FALSE(m_view.Add2Slt(key)) << "no light table yet";
    DS_StaticLightTableControl table;
    m_view.SetLightTableCtrl(&table);
    EXPECT_TRUE(m_view.Add2Slt(key));
    EXPECT_FALSE(m_view.Add2Slt(key)) << "already pinned";
    EXPECT_FALSE(m_view.Add2Slt(KeyOf(m_levels[1], 999)));
    EXPECT_FALSE(m_view.Add2Slt(AS_DrawingKey{}));
    EXPECT_EQ(table.GetElements().size(), 1u);
}

TEST_F(DopeSheetView, element_steps_select_whole_columns_from_the_first_and_stop_at_the_ends)
{
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    IteratorLog log;
    ASSERT_TRUE(m_view.NextLevel());
    EXPECT_EQ(SelectedColumn(), 0) << "nothing was selected: the first column";
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsWholeLevels());
    const int columns = m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet);
    while (m_view.NextLevel()) {
    }
    EXPECT_EQ(SelectedColumn(), columns - 1);
    ASSERT_TRUE(m_view.PreviousLevel());
    EXPECT_EQ(SelectedColumn(), columns - 2);
    EXPECT_EQ(log.kinds.size(), static_cast<std::size_t>(columns) + 1);
    for (int kind : log.kinds)
        EXPECT_EQ(kind, AS_CellIteratorObserverData::ePositionOrSelectionChanged);
}

} // namespace

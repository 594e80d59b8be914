// The layers pane's band of buttons: show all, solo, the add and delete
// buttons, the scene menu, a click on empty band, and double clicks only on
// one wholly visible selected row.

#include "TL_LayersView.h"
#include "TL_Bitmap.h"
#include "TL_FakeWindow.h"
#include "TL_RowFixture.h"
#include "TL_Ruler.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;

class BandRows : public TL_TestRows
{
public:
    void ShowAll(bool show) override { calls << QStringLiteral("show all %1").arg(show); }
    bool TestHidedLayer() const override { return hidden; }
    void AddElement() override { calls << "add"; }
    void AddVectorElement() override { calls << "add drawing"; }
    void AddPegElement() override { calls << "add peg"; }
    void AddPegReparent() override { calls << "add parent peg"; }
    bool IsSelectionCanBeDeleted() const override { return GetSelection().GetNumberOfLayers() > 0; }
    void DeleteSelection() override { calls << "delete"; }
    int GetNumberOfScenes() const override { return 3; }
    UT_String GetSceneName(int scene) const override
    {
        return UT_String(QStringLiteral("scene %1").arg(scene).toStdString().c_str());
    }
    int GetCurrentScene() const override { return current; }
    void SetCurrentScene(int scene) override { current = scene; }

    bool hidden = false;
    int current = 1;
    QStringList calls;
};

class LayersViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new FakeWindowImplementation;
        // The band's images only: the rows' shared ones stay unmade.
        m_window->bitmapIds = {7, 13, 28, 30, 32, 36, 38, 40, 42, 44, 45, 51, 53, 55};
        m_view.SetImplementation(m_window);
        for (const char* name : {"a", "b", "c"})
            m_rows.Add(new TL_PlainRow(UT_String(name), 0, 0, 10));
        m_view.SetLayerList(&m_rows);
        m_view.OnSizeChanged();
    }
    void ClickBand(int x) { m_view.OnLeftButtonDown(x, 10, Flags::FromBits(0)); }

    BandRows m_rows;
    TL_LayersView m_view;
    FakeWindowImplementation* m_window = nullptr;
};

TEST_F(LayersViewTest, ButtonsOfTheBand)
{
    // 16-pixel icons: eye at 10, solo 36, add 62, delete 81, drawing 107,
    // peg 133, parent peg 152; scene and context menus from the right.
    const int w = m_view.GetWidth();
    struct Case
    {
        int x;
        TL_LayersView::Zone zone;
    } cases[] = {{9, TL_LayersView::kNoZone},     {10, TL_LayersView::kShowAll},
                 {25, TL_LayersView::kShowAll},   {26, TL_LayersView::kNoZone},
                 {36, TL_LayersView::kSolo},      {62, TL_LayersView::kAdd},
                 {81, TL_LayersView::kDelete},    {107, TL_LayersView::kAddDrawing},
                 {133, TL_LayersView::kAddPeg},   {152, TL_LayersView::kAddPegReparent},
                 {w - 36, TL_LayersView::kScene}, {w - 17, TL_LayersView::kContext},
                 {w - 1, TL_LayersView::kNoZone}};
    for (const Case& c : cases)
        EXPECT_EQ(m_view.ZoneAt(c.x), c.zone) << c.x;

    ClickBand(12);
    m_rows.hidden = true;
    ClickBand(12);
    ClickBand(70);
    ClickBand(85); // nothing selected: nothing to delete
    ClickBand(110);
    ClickBand(140);
    ClickBand(160);
    EXPECT_EQ(m_rows.calls,
              QStringList({"show all 0", "show all 1", "add", "add drawing", "add peg", "add parent peg"}));

    // Solo: nothing with no row selected and solo off.
    ClickBand(40);
    EXPECT_FALSE(m_rows.IsInSoloMode());
    m_rows.SetSelection(TL_Selection(1));
    ClickBand(40);
    EXPECT_TRUE(m_rows.IsInSoloMode());
    m_rows.SetSelection(TL_Selection());
    ClickBand(40); // solo on: it goes off even with nothing selected
    EXPECT_FALSE(m_rows.IsInSoloMode());

    // An empty part of the band empties the selection.
    m_rows.SetSelection(TL_Selection(2));
    ClickBand(85);
    EXPECT_EQ(m_rows.calls.last(), "delete");
    ClickBand(200);
    EXPECT_EQ(m_rows.GetSelection().GetNumberOfLayers(), 0);

    // The tooltip of the zone under the pointer.
    m_view.OnMouseMove(64, 10, Flags::FromBits(0), nullptr);
    EXPECT_EQ(m_window->tips,
              QStringList({UT_LoadString(UT_String("IDS_TL_ADD_ELEMENT"), "TL_Strings").ToQString()}));
}

TEST_F(LayersViewTest, SceneMenuChecksTheCurrentSceneAndSwitchesByIndex)
{
    ClickBand(m_view.GetWidth() - 30);
    ASSERT_EQ(m_window->menus.size(), 1);
    TL_Menu menu;
    m_view.FillMenu(menu, 0, 0);
    ASSERT_EQ(menu.GetNumberOfItems(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto* item = static_cast<const TL_SimpleMenuItem*>(menu.GetItem(i));
        EXPECT_EQ(item->m_checked, i == 1) << i;
        EXPECT_EQ(item->m_text.ToQString(), QStringLiteral("scene %1").arg(i));
    }
    m_view.ExecuteMenuCommand(2);
    EXPECT_EQ(m_rows.current, 2);
    m_view.ExecuteMenuCommand(7); // no such item
    EXPECT_EQ(m_rows.current, 2);
    m_view.CloseMenu();
    TL_Menu after;
    m_view.FillMenu(after, 0, 0); // the rows' own: nothing selected, new elements and display
    ASSERT_EQ(after.GetNumberOfItems(), 3);
    EXPECT_EQ(after.GetItem(0), &m_rows.GetSubmenu(TL_PallixLayerList::kNewElementMenu));
    EXPECT_EQ(after.GetItem(2), &m_rows.GetSubmenu(TL_PallixLayerList::kDisplayMenu));
}

TEST_F(LayersViewTest, DoubleClickRenamesOnlyOneVisibleSelectedRow)
{
    const int y = TL_Ruler::kHeight + 19 + 9;
    TL_Selection two(1);
    two.AddLayer(2);
    m_rows.SetSelection(two);
    EXPECT_FALSE(m_view.SelectedLayerCompletelyVisible());
    m_view.OnLeftDoubleClick(150, y, Flags::FromBits(0));
    EXPECT_EQ(m_rows.GetLayer(1)->GetRenameField(), nullptr);

    m_rows.SetSelection(TL_Selection(1));
    EXPECT_TRUE(m_view.SelectedLayerCompletelyVisible());
    m_view.OnLeftDoubleClick(150, y, Flags::FromBits(0));
    EXPECT_NE(m_rows.GetLayer(1)->GetRenameField(), nullptr);
}

} // namespace

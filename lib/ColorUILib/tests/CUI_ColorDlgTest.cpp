/*
 * Checks how the colour panel follows its surroundings and tells them of its own changes. Input
 * comes from the user's clicks and keys, from the colour picker, and from notifications of the
 * palette list, the pen and the scene. After each the tests compare the current palette and
 * colour, the selected row and the pen colour, which have to stay in step. The last test works
 * without the fixture and creates the panel by its class name.
 */
#include "AS_DopeSheetUpdateData.h"
#include "CM_GlobalColorEditorObservable.h"
#include "CM_SingleVersionColor.h"
#include "CUI_ColorDlgTestSupport.h"
#include "CUI_ColorPickerCtrl.h"
#include "CUI_RemoveColorCommand.h"
#include "CUI_WidgetClasses.h"
#include "GUT_ActionComboBox.h"
#include "UI_WidgetFactory.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using cuitest::ColorPanel;

// Registers itself with the global observable for exactly its own lifetime. The observable
// outlives a single test, so without the removal in the destructor it would keep a pointer to a
// destroyed object.
class ColorEditLog : public CM_ColorEditorObserverInterface
{
public:
    ColorEditLog() { CM_GlobalColorEditorObservable::Instance().AddObserver(this); }
    ~ColorEditLog() override { CM_GlobalColorEditorObservable::Instance().RemoveObserver(this); }
    void OnUpdateColorEditor(const CM_ColorUpdateData& data) override { ids.push_back(data.m_colorId); }
    std::vector<CM_ColorId_t> ids;
};

// The user drags a colour in the colour panel: each call is one change.
void PickerChange(CM_Rgba colour, const char* name = "picked")
{
    // Builds a temporary solid colour with a single marker at 0.0 and passes it to the picker.
    // Tests click a swatch before they call this, which makes the panel the picker's listener.
    CM_SingleVersionColor picked(UT_String(name), CM_Color::kSolid, CM_ColorId_t(), false);
    picked.GetColor().AddColorMarker(picked.GetStyle(), CM_GradientData(0.0, colour, 0));
    CUI_ColorPickerCtrl::GetInstance().OnColorChange(picked);
}

// Nothing is clicked here: attaching alone must select row 0 and set the pen to that colour.
TEST_F(ColorPanel, attaching_shows_the_palettes_styles_and_swatches_of_the_current_scene)
{
    auto* names = Child<GUT_ActionComboBox>("paletteNameList");
    auto* styles = Child<GUT_ActionComboBox>("paletteStyleList");
    ASSERT_NE(names, nullptr);
    ASSERT_NE(styles, nullptr);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(names->itemCount(), 2);
    EXPECT_EQ(names->currentIndex(), 0);
    EXPECT_EQ(names->itemText(1), QStringLiteral("Q"));
    EXPECT_EQ(styles->itemCount(), 2);
    EXPECT_EQ(styles->itemText(1), QStringLiteral("Night"));
    EXPECT_EQ(List()->GetNumItems(), 6) << "the corrected colour is not shown";
    EXPECT_EQ(panel->GetCurrentColorId(), first->m_id) << "the first plain colour is current";
    EXPECT_EQ(pen.GetColor(), first->m_id);
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(panel->isEnabled());
}

TEST_F(ColorPanel, clicking_a_swatch_makes_it_the_pen_colour_and_tells_the_other_pen_observers)
{
    ColorEditLog edits;
    ClickRow(2);
    const CM_ColorId_t c2 = p->GetEntries()[2]->m_id;
    EXPECT_EQ(panel->GetCurrentColorId(), c2);
    EXPECT_EQ(pen.GetColor(), c2);
    // Checked with an assertion because back() on an empty vector is undefined.
    ASSERT_FALSE(listener.heard.empty());
    const OB_PenStyleUpdateData& data = listener.heard.back();
    EXPECT_EQ(data.m_status, OB_PenStyleUpdateData::kColorChanged);
    EXPECT_TRUE(data.m_flag);
    EXPECT_EQ(data.m_phase, 0);
    EXPECT_EQ(data.m_value, 1);
    EXPECT_EQ(CUI_ColorPickerCtrl::GetInstance().GetListener(), panel)
        << "the colour panel follows the swatch";
    EXPECT_TRUE(Undo().IsUndoListEmpty()) << "selection is no edit";
}

TEST_F(ColorPanel, a_run_of_picker_changes_is_one_undo_step_and_another_swatch_starts_a_second)
{
    ClickRow(1);
    const CM_ColorId_t c1 = p->GetEntries()[1]->m_id;
    // Three changes in a row to the same swatch must merge: the colour ends at 30, with one undo
    // step for all of them.
    for (unsigned char v : {10, 20, 30})
        PickerChange(CM_Rgba(v, v, v, 255));
    EXPECT_EQ(static_cast<CM_Color*>(p->GetColor(c1))->GetColor(day), CM_Rgba(30, 30, 30, 255));
    EXPECT_EQ(p->GetColor(c1)->m_name, UT_String("picked"));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ClickRow(2);
    PickerChange(CM_Rgba(1, 2, 3, 255));
    PickerChange(CM_Rgba(4, 5, 6, 255));
    // The click on row 2 ended the first run, so the two changes after it form one further step.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    // Undo returns to the value before the run, 40, and not to the intermediate 10 or 20. The
    // name, which the picker had changed as well, also comes back.
    EXPECT_EQ(static_cast<CM_Color*>(p->GetColor(c1))->GetColor(day), CM_Rgba(40, 0, 0, 255));
    EXPECT_EQ(p->GetColor(c1)->m_name, UT_String("c1"));
    EXPECT_EQ(panel->GetCurrentColorId(), c1) << "undo reselects the colour it restored";
    PickerChange(CM_Rgba(7, 7, 7, 255));
    // The two undo calls left the count at 0. Joining this edit to the run already undone would
    // leave it without a step of its own.
    EXPECT_EQ(Undo().GetUndoCount(), 1u) << "an edit back from undo starts a new step";
}

TEST_F(ColorPanel, the_picker_edits_the_style_the_scene_shows_and_ignores_textures)
{
    // The style is set for the scene directly in the palette list, without the panel's style box,
    // so the picker has to follow the scene's choice.
    palettes->SetPaletteStyleFor(Scene(), p->GetId(), night);
    ClickRow(0);
    PickerChange(CM_Rgba(9, 9, 9, 255));
    EXPECT_EQ(first->GetColor(night), CM_Rgba(9, 9, 9, 255));
    EXPECT_EQ(first->GetColor(day), CM_Rgba(0, 0, 0, 255));
    ClickRow(RowOf(texture));
    const std::size_t steps = Undo().GetUndoCount();
    PickerChange(CM_Rgba(1, 1, 1, 255));
    // The picker's change must be dropped while a texture is current, so no step is added.
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

// Goes through three states: palette P with two styles, palette Q with one style, and no palette
// list at all.
TEST_F(ColorPanel, the_actions_are_enabled_as_the_palettes_styles_and_swatches_allow)
{
    using P = CUI_ColorDlg;
    EXPECT_TRUE(Enabled(&P::OnUpdateDuplicatePalette));
    EXPECT_TRUE(Enabled(&P::OnUpdateRenamePalette));
    EXPECT_TRUE(Enabled(&P::OnUpdateDeletePalette)) << "two palettes";
    EXPECT_TRUE(Enabled(&P::OnUpdateExportPalette));
    EXPECT_TRUE(Enabled(&P::OnUpdateImportPalette));
    EXPECT_TRUE(Enabled(&P::OnUpdateDuplicateStyle));
    EXPECT_TRUE(Enabled(&P::OnUpdateRenameStyle));
    EXPECT_TRUE(Enabled(&P::OnUpdateDeleteStyle)) << "Day and Night";
    EXPECT_TRUE(Enabled(&P::OnUpdateTintOffsetDlg));
    EXPECT_TRUE(Enabled(&P::OnUpdateTintBlendDlg));
    EXPECT_TRUE(Enabled(&P::OnUpdateRemoveColor));
    EXPECT_TRUE(Child<QPushButton>("removeColorButton")->isEnabled());

    // Palette Q: one style.
    auto* names = Child<GUT_ActionComboBox>("paletteNameList");
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(panel->GetCurrentPaletteId(), q->GetId());
    EXPECT_FALSE(Enabled(&P::OnUpdateDeleteStyle));
    // Q has a single style but two colours, so deleting a style is disabled while removing a
    // colour is still allowed.
    EXPECT_TRUE(Enabled(&P::OnUpdateRemoveColor));

    // A null list detaches the panel: its swatches disappear, and even actions that need just one
    // palette are disabled.
    panel->Initialize(nullptr);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(Enabled(&P::OnUpdateExportPalette));
    EXPECT_FALSE(Enabled(&P::OnUpdateDuplicatePalette));
    EXPECT_FALSE(Enabled(&P::OnUpdateRemoveColor));
    EXPECT_EQ(List()->GetNumItems(), 0);
}

TEST_F(ColorPanel, with_one_palette_of_one_colour_deleting_is_disabled)
{
    // The id is copied first because the palette may not be used after its removal. The removal is
    // announced before and after, so the panel can let go of the palette while it still exists.
    const CM_ColorId_t pid = p->GetId();
    palettes->Notify(CM_PaletteListData::kPaletteAboutToGo, pid);
    palettes->RemovePalette(pid);
    palettes->Notify(CM_PaletteListData::kPaletteRemoved, pid);
    using P = CUI_ColorDlg;
    EXPECT_EQ(panel->GetCurrentPaletteId(), q->GetId());
    EXPECT_FALSE(Enabled(&P::OnUpdateDeletePalette));
    // Q goes from two colours to one, the number at which removing is no longer allowed. The list
    // changes without a command here, so the panel has to be notified by hand.
    q->RemoveColor(q->GetEntries()[1]->m_id);
    palettes->Notify(CM_PaletteListData::kPaletteChanged, q->GetId());
    EXPECT_EQ(List()->GetNumItems(), 1);
    EXPECT_FALSE(Enabled(&P::OnUpdateRemoveColor));
    EXPECT_FALSE(Child<QPushButton>("removeColorButton")->isEnabled());
}

TEST_F(ColorPanel, hiding_the_names_clears_the_check_mark_of_the_show_names_action)
{
    GUT_CmdUI shown;
    panel->OnUpdateShowHideColorName(&shown);
    EXPECT_TRUE(shown.IsCheckedInMenus());
    QToolButton* button = Child<QToolButton>("showHideColorText");
    // The button shows the names' state by its drawing.
    EXPECT_TRUE(button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(List()->IsTextShown());
    EXPECT_FALSE(button->isChecked());
    // A second, fresh object is queried so that the check mark of the first query cannot carry
    // over.
    GUT_CmdUI hidden;
    panel->OnUpdateShowHideColorName(&hidden);
    EXPECT_FALSE(hidden.IsChecked());
    EXPECT_FALSE(hidden.IsCheckedInMenus());
}

TEST_F(ColorPanel, the_context_menu_holds_the_palette_style_and_colour_sub_menus)
{
    QMenu* menu = panel->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Palette"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Style"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Color"));
    EXPECT_TRUE(actions[3]->isSeparator());
    // The button and the context menu share one menu object, so a change to it shows in both
    // places.
    EXPECT_EQ(Child<QToolButton>("contextMenuButton")->menu(), menu);
}

TEST_F(ColorPanel, a_notification_of_kind_9_empties_the_list_and_kind_6_refills_it)
{
    // No palette is really removed here: the announcement alone must empty the list, so that no
    // row refers to a palette about to go.
    palettes->Notify(CM_PaletteListData::kPaletteAboutToGo, p->GetId());
    EXPECT_EQ(List()->GetNumItems(), 0);
    palettes->Notify(CM_PaletteListData::kPaletteReplaced, p->GetId());
    EXPECT_EQ(List()->GetNumItems(), 6);
    EXPECT_EQ(panel->GetCurrentColorId(), first->m_id);
}

// Q is made current and then removed behind the panel's back. The panel must fall back to P and
// bring its colour, its row and the pen along.
TEST_F(ColorPanel, removing_the_current_palette_elsewhere_makes_the_first_palette_current)
{
    auto* names = Child<GUT_ActionComboBox>("paletteNameList");
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down);
    ASSERT_EQ(panel->GetCurrentPaletteId(), q->GetId());
    const CM_ColorId_t qid = q->GetId();
    palettes->Notify(CM_PaletteListData::kPaletteAboutToGo, qid);
    palettes->RemovePalette(qid);
    palettes->Notify(CM_PaletteListData::kPaletteRemoved, qid);
    EXPECT_EQ(panel->GetCurrentPaletteId(), p->GetId());
    EXPECT_EQ(panel->GetCurrentColorId(), first->m_id);
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(pen.GetColor(), first->m_id);
}

TEST_F(ColorPanel, a_removal_announced_by_a_command_only_refreshes_the_panel)
{
    ClickRow(2);
    const CM_ColorId_t c2 = p->GetEntries()[2]->m_id;
    CUI_RemoveColorCommand remove(palettes, p->GetId(), c2, Scene(), true);
    // Execute returns a newly made command that reverses this one, and the caller owns it. The
    // command is run directly, so the panel learns of the removal from the notification alone.
    std::unique_ptr<UT_Command> back(remove.Execute());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(p->GetColor(c2), nullptr);
    EXPECT_EQ(List()->GetNumItems(), 5);
    EXPECT_EQ(List()->GetIndex(c2), -1);
    // Entry 2 is now the colour that followed the removed one, so the selection keeps its place in
    // the list.
    EXPECT_EQ(panel->GetCurrentColorId(), p->GetEntries()[2]->m_id) << "the swatch now at its place";
    // Announced again for an entry already gone: nothing breaks.
    palettes->UpdateAllObserver(nullptr,
                                CM_PaletteListData(CM_PaletteListData::kRemoveColor, c2, p->GetId()));
    EXPECT_EQ(List()->GetNumItems(), 5);
    std::unique_ptr<UT_Command> again(back->Execute());
    // The reversing command puts the colour back, and the list grows from 5 to 6 rows.
    EXPECT_EQ(List()->GetNumItems(), 6);
}

TEST_F(ColorPanel, a_pen_colour_set_elsewhere_selects_its_palette_and_swatch)
{
    const CM_ColorId_t q1 = q->GetEntries()[1]->m_id;
    pen.SetColor(q1);
    OB_PenStyleUpdateData data;
    data.m_status = OB_PenStyleUpdateData::kColorChanged;
    // The listener is given as the sender, so to the panel this is a change made by someone else.
    GR_GlobalPenStyleObservable.UpdateAllObserver(&listener, data);
    EXPECT_EQ(panel->GetCurrentPaletteId(), q->GetId());
    EXPECT_EQ(panel->GetCurrentColorId(), q1);
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteNameList")->currentIndex(), 1);
    // Other kinds are not about the colour.
    pen.SetColor(first->m_id);
    data.m_status = OB_PenStyleUpdateData::kSettingsChanged;
    GR_GlobalPenStyleObservable.UpdateAllObserver(&listener, data);
    // The pen already holds another colour, yet the panel stays on q1, because it acts on the kind
    // of the notification.
    EXPECT_EQ(panel->GetCurrentColorId(), q1);
    // The panel's own notifications do not come back to it.
    listener.heard.clear();
    ClickRow(0);
    EXPECT_EQ(panel->GetCurrentColorId(), q->GetEntries()[0]->m_id);
    // One click sends exactly one notification. A panel that answered its own message would
    // produce more.
    EXPECT_EQ(listener.heard.size(), 1u);
}

// The choice has to reach both the scene's stored style and the palette's current style, and undo
// must also move the style box back to index 0.
TEST_F(ColorPanel, choosing_a_style_shows_it_for_the_scene_in_one_undo_step)
{
    auto* styles = Child<GUT_ActionComboBox>("paletteStyleList");
    styles->setFocus();
    QTest::keyClick(styles, Qt::Key_Down);
    EXPECT_EQ(palettes->GetPaletteStyleFor(Scene(), p->GetId()), night);
    EXPECT_EQ(p->GetCurrentStyleId(), night);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Change Palette Style"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palettes->GetPaletteStyleFor(Scene(), p->GetId()), day);
    EXPECT_EQ(styles->currentIndex(), 0);
}

TEST_F(ColorPanel, double_clicking_a_swatch_opens_the_colour_panel_on_it)
{
    // The picker is a single shared object, so it is hidden first; otherwise it could still be
    // open from earlier use and the check would prove nothing.
    CUI_ColorPickerCtrl::GetInstance().Hide();
    // Five pixels in from the corner lies well inside a row 16 pixels high.
    const QPoint at = List()->visualItemRect(List()->item(1)).topLeft() + QPoint(5, 5);
    // A user's double click begins with a single click, so both are sent.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(CUI_ColorPickerCtrl::GetInstance().IsShown());
    EXPECT_EQ(CUI_ColorPickerCtrl::GetInstance().GetListener(), panel);
    CUI_ColorPickerCtrl::GetInstance().Hide();
}

TEST_F(ColorPanel, a_new_scene_attaches_the_panel_to_that_scene_palette_list)
{
    CM_PaletteList other;
    CM_Palette* r = other.CreateNewPalette(UT_String("R"), UT_String("One"));
    r->AddColor(cuitest::Solid(r->GetCurrentStyleId(), "r0", CM_Rgba(1, 1, 1, 255)));
    other.OnAddNewPalette(*r);
    CDopeSheetObj scene;
    scene.Initialize(AS_DopeSheetId(77), UT_String("Template"), &other);
    AS_DopeSheetUpdateData data;
    data.subject = AS_DopeSheetUpdateData::eSceneSubject;
    // This notification comes before the change of scene, so the panel has to take the palette
    // list from the scene it carries.
    data.kind = AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged;
    data.scene = &scene;
    panel->OnUpdateDopeSheetObj(data);
    EXPECT_EQ(panel->GetPaletteList(), &other);
    EXPECT_EQ(panel->GetCurrentColorId(), r->GetEntries()[0]->m_id);
    EXPECT_EQ(List()->GetNumItems(), 1);
    // A count of 0 shows that nothing of the panel is still registered with the list it left.
    EXPECT_EQ(palettes->CountObservers(), 0u) << "the panel left the first list";
    // The other list and the scene are local to this test, so the panel must be detached before
    // they are destroyed.
    panel->Initialize(nullptr);
    EXPECT_EQ(other.CountObservers(), 0u);
}

} // namespace

namespace {

TEST(ColorPanelForm, the_form_loader_makes_the_panel_and_its_swatch_list_by_class_name)
{
    // Registration comes before the factory is asked, since the panel is created from nothing but
    // its class name.
    CUI_RegisterWidgetClasses();
    UI_WidgetFactory factory;
    // Created without a parent, the widget has no Qt owner, so the pointer here deletes it.
    std::unique_ptr<QWidget> made(
        factory.createWidget(QStringLiteral("CUI_ColorDlg"), nullptr, QStringLiteral("colour")));
    auto* panel = qobject_cast<CUI_ColorDlg*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("colour"));
    ASSERT_NE(panel->GetColorListBox(), nullptr) << "the form was loaded and the panel finished";
    EXPECT_FALSE(panel->isEnabled()) << "no document yet";
    EXPECT_NE(panel->findChild<QPushButton*>(QStringLiteral("addColorButton")), nullptr);
}

} // namespace

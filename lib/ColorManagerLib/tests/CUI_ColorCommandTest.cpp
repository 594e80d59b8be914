/*
 * Checks the undo commands for adding, removing, editing and dragging palette entries. Each
 * command is built for one direction, and running it returns the command for the opposite
 * direction, or null when nothing could be done. Most tests take the palette's bytes, make the
 * change directly and then run the command that should bring those bytes back. Commands that
 * restore an entry must be built while it is still in the palette, since they capture its state
 * then.
 */
#include "CUI_AddColorCommand.h"
#include "CUI_AddCorrectionColorCommand.h"
#include "CUI_DragColorCommand.h"
#include "CUI_EditColorCommand.h"
#include "CUI_RemoveColorCommand.h"
#include "CUI_RemoveCorrectionColorCommand.h"
#include "CUI_TestSupport.h"
#include "UT_ComplexCommand.h"

using cuitest::kScene;
using cuitest::PaletteCommands;

namespace {
using Kind = CM_PaletteListData;
}

TEST_F(PaletteCommands, undoing_a_colour_removal_puts_it_back_with_its_id_name_values_and_position)
{
    const auto before = Bytes();
    CM_BaseColorObj* entry = palette->GetEntries()[2];
    const CM_ColorId_t id = entry->m_id;
    // Adding is the inverse of the removal that follows, hence the name. It has to come before
    // RemoveColor, while the entry can still be read.
    auto* undo = new CUI_AddColorCommand(&list, palette->GetId(), entry, kScene, true);
    palette->RemoveColor(id);

    std::unique_ptr<UT_Command> redo(undo->Execute());
    // Deleted before the redo runs, so the returned command cannot depend on the one that created
    // it.
    delete undo;
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(palette->GetEntries()[2]->m_id, id);
    EXPECT_EQ(palette->GetEntries()[2]->m_name, UT_String("c2"));
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{Kind::kPaletteChanged});

    // Redo removes the entry itself: no colour panel is needed.
    std::unique_ptr<UT_Command> again(redo->Execute());
    EXPECT_EQ(palette->GetColor(id), nullptr);
    // Fatal on purpose, since the second event is read by index below.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].m_kind, Kind::kRemoveColor);
    EXPECT_EQ(recorder.events[1].m_colorId, id);
    EXPECT_EQ(recorder.events[1].m_paletteId, palette->GetId());
}

TEST_F(PaletteCommands, adding_a_colour_or_a_texture_is_undone_and_redone_byte_for_byte)
{
    struct Case
    {
        const char* what;
        CM_BaseColorObj* entry;
    };
    auto* image = new BM_PixelMap<BM_PixelRgba32>(2, 3);
    auto* colour = new CM_Color(day, UT_String("New"), CM_Color::kSolid, CM_ColorId_t(), false);
    colour->AddColorMarker(day, CM_GradientData(0.0, CM_Rgba(1, 2, 3, 255), 0));
    const Case cases[] = {
        {"texture", new CM_Texture(day, UT_String("New"), image, false)},
        {"colour", colour},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the texture of the first case is still in the palette
        // when the colour is tried.
        const auto before = Bytes();
        palette->AddColor(c.entry);
        recorder.events.clear();
        // The id is read from the entry before the command runs. Undoing removes that entry, so
        // its pointer is not used again afterwards.
        ExpectUndoRedo(before,
                       new CUI_RemoveColorCommand(&list, palette->GetId(), c.entry->m_id, kScene, true));
        // Two undo and redo rounds, each step sending one notification: removal for undo, palette
        // change for redo.
        EXPECT_EQ(recorder.Kinds(), (std::vector<int>{Kind::kRemoveColor, Kind::kPaletteChanged,
                                                      Kind::kRemoveColor, Kind::kPaletteChanged}))
            << c.what;
    }
}

TEST_F(PaletteCommands, deleting_a_colour_with_its_corrected_colours_is_one_step)
{
    const auto before = Bytes();
    auto* group = new UT_ComplexCommand();
    // Both restoring commands are built before anything is removed, and the group makes them a
    // single undo step.
    group->AddCommand(new CUI_AddCorrectionColorCommand(&list, palette->GetId(), corrected, kScene, true));
    group->AddCommand(new CUI_AddColorCommand(&list, palette->GetId(), source, kScene, true));
    const CM_ColorId_t sourceId = source->m_id;
    const CM_ColorId_t correctedId = corrected->m_id;
    // The source first drops its reference, then the corrected colour goes, then the source, so
    // the source never refers to a colour already removed.
    source->RemoveCorrection(correctedId);
    palette->RemoveColor(correctedId);
    palette->RemoveColor(sourceId);

    ExpectUndoRedo(before, group);
}

TEST_F(PaletteCommands, putting_back_a_corrected_colour_registers_it_with_its_source)
{
    const CM_ColorId_t id = corrected->m_id;
    // The last argument clears the notify flag. The removal is still reported as a removed
    // correction, but putting the colour back adds no event.
    CUI_RemoveCorrectionColorCommand remove(&list, palette->GetId(), id, kScene, false);
    std::unique_ptr<UT_Command> undo(remove.Execute());
    EXPECT_EQ(palette->GetColor(id), nullptr);
    EXPECT_TRUE(source->GetCorrections().empty());
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{Kind::kRemoveCorrection});

    std::unique_ptr<UT_Command> redo(undo->Execute());
    ASSERT_NE(palette->GetColor(id), nullptr);
    CM_ColorId_t found;
    // Having the entry back in the palette is not enough; the source must also find it again at
    // its position, 0.5.
    ASSERT_TRUE(source->FindCorrection(0.5f, found));
    EXPECT_EQ(found, id);
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{Kind::kRemoveCorrection}); // notify flag clear

    // A snapshot of a plain colour is no corrected colour: nothing is inserted.
    const auto before = Bytes();
    CUI_AddCorrectionColorCommand wrong(&list, palette->GetId(), palette->GetEntries()[1], kScene, true);
    EXPECT_EQ(std::unique_ptr<UT_Command>(wrong.Execute()), nullptr);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(PaletteCommands, editing_a_colour_or_a_texture_is_undone_and_redone_byte_for_byte)
{
    // Cloning makes the new style current. The scene is then switched to it, so the edit below
    // touches one of two styles and the other can be checked for staying the same.
    palette->Clone(UT_String("Night"));
    const CM_StyleId night = palette->GetCurrentStyleId();
    list.SetPaletteStyleFor(kScene, palette->GetId(), night);
    auto* colour = static_cast<CM_Color*>(palette->GetEntries()[3]);

    auto before = Bytes();
    auto* undo = new CUI_EditColorCommand(&list, palette->GetId(), CM_StylizedColor(colour, night), kScene);
    // Passing the id of the existing marker changes that marker instead of adding another.
    colour->ModifyColorMarker(night, CM_GradientData(0.0, CM_Rgba(1, 2, 3, 4), (*colour->Begin(night)).m_id),
                              true);
    colour->m_name = UT_String("renamed");
    recorder.events.clear();
    ExpectUndoRedo(before, undo);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events[0].m_kind, Kind::kColorRestored);
    EXPECT_EQ(recorder.events[0].m_colorId, colour->m_id);
    // Only the style the scene shows changed.
    EXPECT_EQ(colour->GetColor(day), CM_Rgba(30, 0, 0, 255));

    before = Bytes();
    undo = new CUI_EditColorCommand(&list, palette->GetId(), CM_StylizedColor(texture, night), kScene);
    texture->SetTiling(night, false);
    texture->m_name = UT_String("Oak");
    ExpectUndoRedo(before, undo);
}

// The swatch list moved the entry at `from` before the entry at `to`
// (positions before the move); the palette follows.
struct Drag
{
    int from;
    int to;
    // Index after the move. Taking the entry out shifts later ones down by one, so a forward drag
    // lands at to - 1 and a backward drag at to.
    int landsAt;
};

class DragCommand : public PaletteCommands, public ::testing::WithParamInterface<Drag>
{
};

TEST_P(DragCommand, a_drag_is_undone_and_redone_through_the_commands_own_palette)
{
    const Drag drag = GetParam();
    const auto ids = Ids();
    const auto before = Bytes();
    const CM_ColorId_t moved = ids[drag.from];
    // A position past the last entry has no target to stand before, so -1 is passed, meaning the
    // end.
    const CM_ColorId_t target = drag.to < static_cast<int>(ids.size()) ? ids[drag.to] : CM_ColorId_t(-1);
    palette->Dropped(moved, target);
    ASSERT_EQ(Ids()[drag.landsAt], moved);

    // Built after the move but given the positions from before it, so the command has to allow for
    // the shift itself.
    auto undo = std::make_unique<CUI_DragColorCommand>(&list, palette->GetId(), drag.from, drag.to, kScene);
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(Ids(), ids);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].m_kind, Kind::kColorMoved);
    // The event carries the position the entry returned to, not the one it left.
    EXPECT_EQ(recorder.events[0].m_index, drag.from);
    std::unique_ptr<UT_Command> again(redo->Execute());
    EXPECT_EQ(Ids()[drag.landsAt], moved);
    ExpectUndoRedo(before, again.release());
}

// From 2 to 5 lands at 4 and from 0 to 8 at 7, since the removed entry stood before the target; 5
// to 1 and 7 to 0 land exactly on the target position.
INSTANTIATE_TEST_SUITE_P(PaletteCommands, DragCommand,
                         ::testing::Values(Drag{2, 5, 4}, Drag{5, 1, 1}, Drag{0, 8, 7}, Drag{7, 0, 0}));

TEST_F(PaletteCommands, entry_commands_whose_entry_or_palette_is_gone_change_nothing)
{
    const CM_ColorId_t paletteId = palette->GetId();
    const CM_ColorId_t id = palette->GetEntries()[1]->m_id;
    // Built while entry and palette exist and run after both are gone, whereas the remove command
    // below is already built for a missing entry. All must return null, so no redo step is
    // created.
    CUI_AddColorCommand add(&list, paletteId, palette->GetEntries()[1], kScene, true);
    CUI_DragColorCommand drag(&list, paletteId, 0, 3, kScene);
    palette->RemoveColor(id);
    CUI_RemoveColorCommand remove(&list, paletteId, id, kScene, true);
    EXPECT_EQ(std::unique_ptr<UT_Command>(remove.Execute()), nullptr);

    list.RemovePalette(paletteId);
    const auto before = Bytes();
    EXPECT_EQ(std::unique_ptr<UT_Command>(add.Execute()), nullptr);
    EXPECT_EQ(std::unique_ptr<UT_Command>(drag.Execute()), nullptr);
    EXPECT_EQ(Bytes(), before);
    // Also covers the direct RemoveColor and RemovePalette calls above, which send no event of
    // their own.
    EXPECT_TRUE(recorder.events.empty());
}

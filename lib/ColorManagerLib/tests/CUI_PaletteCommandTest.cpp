/*
 * Checks that each palette command restores the stored bytes of the list and returns the command
 * that reverses it. A test takes the bytes, builds the command while the old state is still there,
 * makes the change directly on the list and passes both to ExpectUndoRedo, which runs undo and
 * redo twice. The recorder then shows which notifications those runs sent. The order matters: a
 * command built after the change would have the new state to capture.
 */
#include "CM_PaletteFileWriter.h"
#include "CUI_AddPaletteCommand.h"
#include "CUI_ClonePaletteCommand.h"
#include "CUI_ImportPaletteCommand.h"
#include "CUI_RemovePaletteCommand.h"
#include "CUI_RenameFlavourCommand.h"
#include "CUI_RenamePaletteCommand.h"
#include "CUI_TestSupport.h"
#include "CUI_TintPaletteCommand.h"
#include "CUI_TypeChangePaletteCommand.h"
#include "CUI_UpdatePalettesCommand.h"
#include "UT_ComplexCommand.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>

using cuitest::kScene;
using cuitest::PaletteCommands;

namespace {
using Kind = CM_PaletteListData;
}

TEST_F(PaletteCommands, adding_and_deleting_palettes_are_undone_and_redone_byte_for_byte)
{
    list.CreateNewPalette(UT_String("Q"), UT_String("Day"));
    auto before = Bytes();
    CM_Palette* added = list.CreateNewPalette(UT_String("R"), UT_String("Day"));
    // Adding is undone by removing, so the command is built after the palette exists.
    // ExpectUndoRedo takes ownership of it.
    ExpectUndoRedo(before, new CUI_RemovePaletteCommand(&list, added->GetId(), false, kScene));
    // Two rounds of undo and redo make four notifications. The recorder was not cleared, so this
    // also shows that creating a palette directly on the list announces nothing.
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{Kind::kPaletteRemoved, Kind::kPaletteAdded,
                                                  Kind::kPaletteRemoved, Kind::kPaletteAdded}));

    // Deleting the first palette puts it back first, with the same ids.
    before = Bytes();
    const CM_ColorId_t id = palette->GetId();
    // Must be built while the palette is still in the list, since that is the state it has to
    // bring back.
    auto* undo = new CUI_AddPaletteCommand(&list, id, kScene);
    list.SetPaletteStyleFor(kScene, id, palette->GetCurrentStyleId());
    list.RemovePalette(id);
    ExpectUndoRedo(before, undo);
}

TEST_F(PaletteCommands, undoing_a_style_duplication_removes_the_style_and_redo_restores_the_palette)
{
    const auto before = Bytes();
    palette->Clone(UT_String("Night"));
    recorder.events.clear();
    // With true the command removes only the current style, here the new "Night"; with false, as
    // in the test above, it removes the whole palette.
    auto undo = std::make_unique<CUI_RemovePaletteCommand>(&list, palette->GetId(), true, kScene);
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(list.GetPalette(0)->GetStyles().size(), 1u);
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{Kind::kStyleRemoved});
    std::unique_ptr<UT_Command> again(redo->Execute());
    // The palette is looked up in the list again because redo announces a replacement, so the
    // fixture's pointer may no longer be the one in the list.
    EXPECT_EQ(list.GetPalette(0)->GetStyles().size(), 2u);
    EXPECT_EQ(recorder.Kinds(),
              (std::vector<int>{Kind::kStyleRemoved, Kind::kPaletteAboutToGo, Kind::kPaletteReplaced}));
    // After the redo the list is back in its changed state, so the third command can start a full
    // round against the same earlier bytes.
    ExpectUndoRedo(before, again.release());
}

TEST_F(PaletteCommands, deleting_a_style_is_undone_and_redone_byte_for_byte)
{
    palette->Clone(UT_String("Night"));
    palette->Clone(UT_String("Dusk"));
    // Index 1 of three styles is the middle one, so undo has to restore its place as well as its
    // contents.
    palette->SetCurrentType(1);
    list.SetPaletteStyleFor(kScene, palette->GetId(), palette->GetCurrentStyleId());
    const auto before = Bytes();
    auto* undo = new CUI_ClonePaletteCommand(&list, palette->GetId(), kScene);
    list.RemovePaletteClone(*palette, palette->GetCurrentStyleId());
    ExpectUndoRedo(before, undo);
}

TEST_F(PaletteCommands, renames_and_style_changes_are_undone_and_redone_byte_for_byte)
{
    palette->Clone(UT_String("Night"));
    palette->SetCurrentType(0);
    list.SetPaletteStyleFor(kScene, palette->GetId(), palette->GetCurrentStyleId());
    const CM_ColorId_t id = palette->GetId();
    // One row per command: capture builds the undo command and has to run before change.
    struct Case
    {
        const char* what;
        std::function<UT_Command*()> capture;
        std::function<void()> change;
        int kind;
    };
    const Case cases[] = {
        {"rename palette", [&] { return new CUI_RenamePaletteCommand(&list, id, kScene); },
         [&] { palette->SetName(UT_String("Renamed")); }, Kind::kPaletteRenamed},
        {"rename style", [&] { return new CUI_RenameFlavourCommand(&list, id, kScene); },
         [&] { palette->SetStyleName(UT_String("Morning")); }, Kind::kStyleRenamed},
        {"change style", [&] { return new CUI_TypeChangePaletteCommand(&list, id, kScene); },
         [&] {
             // Switches to the other of the two styles, from 0 to 1 here, so the change is never
             // empty.
             palette->SetCurrentType(palette->GetCurrentStyleNdx() == 0 ? 1 : 0);
             list.SetPaletteStyleFor(kScene, id, palette->GetCurrentStyleId());
         },
         Kind::kCurrentStyleChanged},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the previous one ends after a redo and leaves its
        // change in the list.
        const auto before = Bytes();
        UT_Command* undo = c.capture();
        c.change();
        // Drops anything the direct change may have sent, so only the commands' own notifications
        // are counted.
        recorder.events.clear();
        ExpectUndoRedo(before, undo);
        // Two undos and two redos, each sending the same kind.
        EXPECT_EQ(recorder.Kinds(), std::vector<int>(4, c.kind)) << c.what;
    }
}

TEST_F(PaletteCommands, undoing_a_tint_restores_the_colours_of_the_tinted_style_only)
{
    palette->Clone(UT_String("Night"));
    // Clone makes the new style current, so this is the id of "Night".
    const CM_StyleId night = palette->GetCurrentStyleId();
    list.SetPaletteStyleFor(kScene, palette->GetId(), night);
    const auto before = Bytes();
    auto* undo = new CUI_TintPaletteCommand(&list, palette->GetId(), palette, kScene);
    // Writes one fixed colour to the first marker of each plain colour, in "Night" only. The cast
    // skips entries that are not colours, and corrected colours are left out.
    palette->Tint(*palette, [&](const CM_StylizedColor&, const CM_StylizedColor& destination) {
        if (auto* colour = dynamic_cast<CM_Color*>(destination.m_color); colour && !colour->IsCorrection())
            colour->ModifyColorMarker(
                night, CM_GradientData(0.0, CM_Rgba(9, 9, 9, 9), (*colour->Begin(night)).m_id), true);
    });
    // Entry 2 started as red 10 * 2 = 20 with alpha 255. Without this check a tint that did
    // nothing would pass the undo test below.
    ASSERT_EQ(static_cast<CM_Color*>(palette->GetEntries()[2])->GetColor(night), CM_Rgba(9, 9, 9, 9));
    recorder.events.clear();
    ExpectUndoRedo(before, undo);
    EXPECT_EQ(recorder.Kinds(), std::vector<int>(4, Kind::kTintRestored));

    // Textures keep their values through a tint's undo.
    auto tint = std::make_unique<CUI_TintPaletteCommand>(&list, palette->GetId(), palette, kScene);
    // Changed after the command was built, so a command that also restored textures would write
    // the earlier value back.
    texture->SetTiling(night, false);
    std::unique_ptr<UT_Command> redo(tint->Execute());
    EXPECT_FALSE(texture->IsTile(night));
}

TEST_F(PaletteCommands, importing_two_palettes_names_them_uniquely_and_is_undone_in_one_step)
{
    QTemporaryDir folder;
    const PL_FileSpec file(UT_String(folder.path().toStdString() + "/two.qzkp"));
    CM_Palette* q = list.CreateNewPalette(UT_String("Q"), UT_String("Day"));
    // The file holds copies of both palettes already in the list, so both names clash on import.
    ASSERT_EQ(CM_PaletteFileWriter(&list, {palette->GetId(), q->GetId()}, file).ExportInFile(), 1);

    const auto before = Bytes();
    CUI_ImportPaletteCommand import(&list, palette->GetId(), kScene, file);
    UT_Command* undo = import.Execute();
    ASSERT_NE(undo, nullptr);
    ASSERT_EQ(list.GetPaletteCount(), 4u);
    // The imported palettes follow the two existing ones, at indexes 2 and 3. Each must differ
    // from its old name and from the other.
    EXPECT_NE(list.GetPalette(2u)->GetName(), UT_String("P"));
    EXPECT_NE(list.GetPalette(3u)->GetName(), UT_String("Q"));
    EXPECT_NE(list.GetPalette(2u)->GetName(), list.GetPalette(3u)->GetName());
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back().m_kind, Kind::kPaletteAdded);
    // The last notification names the last palette inserted.
    EXPECT_EQ(recorder.events.back().m_paletteId, list.GetPalette(3u)->GetId());
    ExpectUndoRedo(before, undo);
}

TEST_F(PaletteCommands, importing_a_damaged_or_foreign_file_inserts_nothing)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/p.qzkp";
    ASSERT_EQ(CM_PaletteFileWriter(&list, {palette->GetId()}, PL_FileSpec(UT_String(path))).ExportInFile(),
              1);
    std::string bytes;
    {
        // The inner block closes the stream before the loop below overwrites the same file.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto before = Bytes();
    // One file is cut short by 9 bytes, the other has no palette content at all.
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() - 9), std::string("not a palette file")}) {
        // The temporary stream is closed at the end of this statement, so the import reads the
        // complete file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        CUI_ImportPaletteCommand import(&list, palette->GetId(), kScene, PL_FileSpec(UT_String(path)));
        EXPECT_EQ(std::unique_ptr<UT_Command>(import.Execute()), nullptr);
        EXPECT_EQ(Bytes(), before);
    }
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PaletteCommands, an_update_announces_a_palette_change_both_ways)
{
    CUI_UpdatePalettesCommand update(&list, palette->GetId(), kScene);
    std::unique_ptr<UT_Command> reverse(update.Execute());
    // The reverse of an update is another update, since there is no state to restore.
    ASSERT_NE(dynamic_cast<CUI_UpdatePalettesCommand*>(reverse.get()), nullptr);
    std::unique_ptr<UT_Command>(reverse->Execute());
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{Kind::kPaletteChanged, Kind::kPaletteChanged}));
    EXPECT_EQ(recorder.events[0].m_paletteId, palette->GetId());
}

TEST_F(PaletteCommands, palette_commands_whose_palette_is_gone_change_nothing)
{
    const CM_ColorId_t id = palette->GetId();
    std::vector<std::unique_ptr<UT_Command>> commands;
    commands.emplace_back(new CUI_RemovePaletteCommand(&list, id, false, kScene));
    commands.emplace_back(new CUI_RemovePaletteCommand(&list, id, true, kScene));
    commands.emplace_back(new CUI_ClonePaletteCommand(&list, id, kScene));
    commands.emplace_back(new CUI_RenamePaletteCommand(&list, id, kScene));
    commands.emplace_back(new CUI_RenameFlavourCommand(&list, id, kScene));
    commands.emplace_back(new CUI_TypeChangePaletteCommand(&list, id, kScene));
    commands.emplace_back(new CUI_TintPaletteCommand(&list, id, palette, kScene));
    // The commands above were built while the palette existed and run only after it is gone. Each
    // must then return null, leaving nothing to redo.
    list.RemovePalette(id);
    const auto before = Bytes();
    for (auto& command : commands)
        EXPECT_EQ(std::unique_ptr<UT_Command>(command->Execute()), nullptr);
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(recorder.events.empty());
}

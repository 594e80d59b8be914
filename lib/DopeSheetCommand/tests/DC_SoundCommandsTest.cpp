// Sounds imported (again from the kept bytes on redo), removed whole,
// shifted, and lip-sync shown, named, set, recomputed and applied.

#include "DC_SoundCommands.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_LipSyncEngine.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "DC_LipSyncCommands.h"
#include "DC_TestScene.h"
#include "MMX_SoundData.h"
#include "MMX_SoundPlayer.h"
#include "MMX_TestWave.h"
#include "PL_FileSpec.h"

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

// Mouths by frame: code 1 + (frame % 5), as a recognizer would set them.
class FakeLipSync : public AS_LipSyncEngine
{
public:
    void ComputeLipSync(AS_DopeSheetSoundCell* cell, double) override
    {
        // The stop frame is exclusive: a cell from 0 to 25 gets codes for frames 0 to 24. Frame 6,
        // for instance, gets 1 + 6 % 5 = 2.
        for (long frame = cell->GetStartFrame(); frame < cell->GetStopFrame(); ++frame)
            cell->SetLipSyncInfo(frame, int(1 + frame % 5), false);
        // Marks the codes as valid, which the tests read back through IsLipSyncValid.
        cell->ValidateLipSync();
        ++runs;
    }
    // Tells a computed result from a restored one: it grows only when a command asks the engine.
    int runs = 0;
};

class SoundCommands : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        sound = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene->GetNextLevelId());
        scene->AddLevel(sound);
    }
    // 2.05 seconds at 12 frames a second: 25 frames.
    UT_SharedPtr<MMX_SoundData> Wave(const char* name)
    {
        // 2.05 * 12 is 24.6, and the part frame counts as a whole one, hence 25.
        const std::string wave = MMX_MakeWave(2.05, 8000, 1, 440.0);
        return project.GetSoundFileManager()->CreateWithPtr(
            UT_String(name), reinterpret_cast<const unsigned char*>(wave.data()),
            static_cast<unsigned long>(wave.size()));
    }
    // Start and stop frame of each sound, with stop exclusive: {3, 28} is 25 frames long.
    std::vector<std::pair<long, long>> Spans() const
    {
        std::vector<std::pair<long, long>> spans;
        for (const AS_DopeSheetSoundCell& cell : sound->GetCells())
            spans.emplace_back(cell.GetStartFrame(), cell.GetStopFrame());
        return spans;
    }
    // A position of one single frame on the sound element, the form in which the commands take
    // their target.
    AS_CellIterator At(int frame) const { return Cells(*sound, frame, frame); }

    AS_SoundLevel* sound = nullptr;
};

using Runs = std::vector<std::pair<long, long>>;

TEST_F(SoundCommands, an_imported_file_undoes_and_redoes_from_the_kept_bytes)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("voice.wav").toStdString();
    {
        const std::string wave = MMX_MakeWave(2.05, 8000, 1, 440.0);
        // The stream is a temporary, so the file is written out and closed when this statement
        // ends, before the import opens it.
        std::ofstream(path, std::ios::binary) << wave;
    }
    // The import runs at once and returns its reverse, so the first command held here is already
    // the removal.
    std::unique_ptr<UT_Command> removal(
        DC_ImportSoundFile(&project, true, At(3), PL_FileSpec(UT_String(path.c_str())), SceneId()));
    ASSERT_TRUE(removal);
    EXPECT_EQ(Spans(), (Runs{{3, 28}}));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));
    unsigned long count = 0;
    const unsigned char* bytes = sound->GetSoundData(3)->GetSoundDataPtr(count);
    // Copied out, because bytes points into the sound that the next step removes.
    const std::vector<unsigned char> kept(bytes, bytes + count);

    std::unique_ptr<UT_Command> redo(removal->Execute());
    ASSERT_TRUE(redo);
    EXPECT_TRUE(sound->GetCells().empty());
    // The file is gone by now: the redo needs only the bytes it kept.
    folder.remove();
    std::unique_ptr<UT_Command> undo(redo->Execute());
    ASSERT_TRUE(undo);
    EXPECT_EQ(Spans(), (Runs{{3, 28}}));
    // Asked for again: the old pointer belonged to the removed sound.
    bytes = sound->GetSoundData(3)->GetSoundDataPtr(count);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + count), kept);

    // A file that is not a sound imports nothing.
    EXPECT_EQ(
        DC_ImportSoundFile(&project, true, At(40), PL_FileSpec(UT_String("/nonexistent.wav")), SceneId()),
        nullptr);
}

TEST_F(SoundCommands, an_empty_sound_or_no_sound_element_gives_none_and_changes_nothing)
{
    MMX_SoundData empty;
    // Each refused command must both return null and send no notice. The records are not cleared
    // in between, so the last check covers all of them.
    DC_ImportSoundCommand nothing(&project, true, At(0), 0, &empty, nullptr, SceneId());
    EXPECT_EQ(nothing.Execute(), nullptr);
    EXPECT_TRUE(sound->GetCells().empty());
    EXPECT_TRUE(hub.records.empty());

    // Not a sound: A is a drawing element.
    UT_SharedPtr<MMX_SoundData> wave = Wave("a.wav");
    DC_ImportSoundCommand wrong(&project, true, Cells(A(), 0, 0), 0, wave.get(), nullptr, SceneId());
    EXPECT_EQ(wrong.Execute(), nullptr);
    // The element is right this time, but there is no sound at frame 5 to remove.
    DC_RemoveSoundCommand gone(&project, true, At(5), 5, SceneId());
    EXPECT_EQ(gone.Execute(), nullptr);
    EXPECT_EQ(DC_ShiftSoundCommand(&project, true, Cells(A(), 0, 0), 1, 0, 9, SceneId()).Execute(), nullptr);
    EXPECT_TRUE(hub.records.empty());
}

TEST_F(SoundCommands, a_removal_from_the_middle_removes_the_whole_sound_and_undoes_in_place)
{
    // Import returns the length in frames, so the sound covers 4 up to but not including 29.
    ASSERT_EQ(sound->Import(Wave("a.wav"), 4), 25);
    MMX_SoundBufferDesc before;
    ASSERT_TRUE(sound->GetSoundDesc(4, &before));
    // Frame 12 is neither the start nor the end, so the command has to find the sound around it.
    DC_RemoveSoundCommand removal(&project, true, At(12), 12, SceneId());
    std::unique_ptr<UT_Command> back(removal.Execute());
    ASSERT_TRUE(back);
    EXPECT_TRUE(sound->GetCells().empty());
    // The temporary pointer frees the reverse command as soon as the undo has run.
    std::unique_ptr<UT_Command>(back->Execute());
    // Back at frame 4, where the sound began, and not at frame 12, where the removal was asked
    // for.
    EXPECT_EQ(Spans(), (Runs{{4, 29}}));
    MMX_SoundBufferDesc after;
    ASSERT_TRUE(sound->GetSoundDesc(4, &after));
    // The buffer descriptions are compared as well, since equal spans alone would not show that
    // the sound is used in the same way.
    EXPECT_EQ(after, before);
}

TEST_F(SoundCommands, a_shift_by_five_undoes_from_the_shifted_frames_and_stops_the_players)
{
    ASSERT_EQ(sound->Import(Wave("a.wav"), 10), 25);
    // A clip playing from the dope sheet is stopped before the sounds move.
    MMX_SoundBuffer* clip = sound->GetCells().front().GetSoundBuffer();
    MMX_SoundPlayer::PlayerStart(clip, -1, 12, 0.0f);
    // Makes sure the clip really plays; otherwise finding it stopped later would prove nothing.
    ASSERT_TRUE(MMX_SoundPlayer::PlayerIsPlaying(clip));
    // Shifts by 5 over the frames 10 to 20. The sound reaches past that range but moves as a
    // whole, from 10-35 to 15-40.
    DC_ShiftSoundCommand shift(&project, true, At(10), 5, 10, 20, SceneId());
    std::unique_ptr<UT_Command> back(shift.Execute());
    ASSERT_TRUE(back);
    EXPECT_EQ(Spans(), (Runs{{15, 40}}));
    // The buffer is taken from the cell again, since the cells were moved in the meantime.
    EXPECT_FALSE(MMX_SoundPlayer::PlayerIsPlaying(sound->GetCells().front().GetSoundBuffer()));
    // The sound now starts at 15, so the reverse has to look for it there and not at the frames
    // the shift was given.
    std::unique_ptr<UT_Command>(back->Execute());
    EXPECT_EQ(Spans(), (Runs{{10, 35}}));
}

TEST_F(SoundCommands, lip_sync_shown_named_and_set_undo_to_what_was_there)
{
    ASSERT_EQ(sound->Import(Wave("a.wav"), 0), 25);
    // Names and values belong to frames that have mouths.
    FakeLipSync engine;
    UT_Link<AS_LipSyncEngine>::Scope link(&engine);
    // Gives frame 3 the code 1 + 3 % 5 = 4 and marks the cell valid. The engine must be linked
    // before this call.
    sound->ComputeLipSync(3);
    DC_ShowHideLipSyncCommand show(&project, true, At(3), true, SceneId());
    std::unique_ptr<UT_Command> hide(show.Execute());
    ASSERT_TRUE(hide);
    EXPECT_TRUE(sound->InLipSyncMode(3));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eLipSyncChanged}));
    std::unique_ptr<UT_Command> again(hide->Execute());
    EXPECT_FALSE(sound->InLipSyncMode(3));

    // Takes the old name and the new one; undoing has to lead back to the old, empty name.
    DC_SetLipSyncNameCommand name(&project, true, At(3), UT_String(), UT_String("Hello"), SceneId());
    std::unique_ptr<UT_Command> unname(name.Execute());
    UT_String shown;
    ASSERT_TRUE(sound->GetLipSyncName(3, shown));
    EXPECT_EQ(shown, UT_String("Hello"));
    std::unique_ptr<UT_Command>(unname->Execute());
    sound->GetLipSyncName(3, shown);
    EXPECT_EQ(shown, UT_String());

    // The set below clears this flag, so it has to be on beforehand for the undo to have something
    // to restore.
    ASSERT_TRUE(sound->IsLipSyncValid(3));
    const int was = sound->GetLipSyncInfo(3);
    DC_SetLipSyncUserInfoCommand set(&project, true, At(3), 7, false, SceneId());
    std::unique_ptr<UT_Command> unset(set.Execute());
    ASSERT_TRUE(unset);
    EXPECT_EQ(sound->GetLipSyncInfo(3), 7);
    // A code set by hand makes the cell's lip-sync no longer valid, so undo must bring back the
    // flag as well as the code.
    EXPECT_FALSE(sound->IsLipSyncValid(3));
    std::unique_ptr<UT_Command>(unset->Execute());
    EXPECT_EQ(sound->GetLipSyncInfo(3), was);
    EXPECT_TRUE(sound->IsLipSyncValid(3));
}

TEST_F(SoundCommands, a_recompute_undoes_to_every_frames_code_and_text_and_the_valid_flag)
{
    ASSERT_EQ(sound->Import(Wave("a.wav"), 0), 25);
    AS_DopeSheetSoundCell* cell = sound->GetSoundCellAt(0);
    for (long frame = 0; frame < 25; ++frame) {
        // Each frame gets a code and a text through two overloads. Codes run 2, 3, 4 and texts
        // alternate, so frame 7 holds 3 and "ah", and values restored to the wrong frame would be
        // noticed.
        cell->SetLipSyncInfo(frame, int(frame % 3 + 2), true);
        cell->SetLipSyncInfo(frame, UT_String(frame % 2 ? "ah" : "oo"));
    }
    ASSERT_FALSE(cell->LipSyncIsValid());
    FakeLipSync engine;
    UT_Link<AS_LipSyncEngine>::Scope link(&engine);
    // Frame 6 only picks the sound; the recompute covers all of its frames.
    DC_RecomputeLipSyncCommand recompute(&project, true, At(6), SceneId());
    std::unique_ptr<UT_Command> restore(recompute.Execute());
    ASSERT_TRUE(restore);
    EXPECT_EQ(engine.runs, 1);
    EXPECT_TRUE(sound->IsLipSyncValid(6));
    EXPECT_EQ(sound->GetLipSyncInfo(6), 2);

    std::unique_ptr<UT_Command> redo(restore->Execute());
    ASSERT_TRUE(redo);
    // Still one run: the undo writes back saved values and does not ask the engine.
    EXPECT_EQ(engine.runs, 1);
    // Looks at every frame, because the engine has overwritten the codes of the whole cell.
    for (long frame = 0; frame < 25; ++frame) {
        int code = 0;
        UT_String text;
        ASSERT_TRUE(sound->GetSoundCellAt(0)->GetLipSyncInfo(frame, code, text));
        EXPECT_EQ(code, int(frame % 3 + 2)) << frame;
        EXPECT_EQ(text, UT_String(frame % 2 ? "ah" : "oo")) << frame;
    }
    EXPECT_FALSE(sound->IsLipSyncValid(6));
    // A restore gives a restore: redo puts the computed mouths back unasked.
    std::unique_ptr<UT_Command>(redo->Execute());
    EXPECT_EQ(engine.runs, 1);
    EXPECT_EQ(sound->GetLipSyncInfo(6), 2);
    EXPECT_TRUE(sound->IsLipSyncValid(6));
}

TEST_F(SoundCommands, applying_a_mapping_makes_missing_drawings_and_undoes_cells_and_drawings)
{
    SetCells(A(), std::vector<std::string>(24, "A"));
    // B exists as a drawing but no cell shows it, so the mapping finds A and B and has to make
    // only C, D and E.
    Draw(A(), "B");
    std::vector<std::pair<bool, UT_String>> mapping;
    // The empty name at index 5 stands for an empty cell and must not create a drawing.
    const char* names[] = {"A", "B", "C", "D", "E", ""};
    // One pair per frame: whether to apply it, and the drawing name. Frame 2 gets C, frame 5 is
    // emptied, and frame 7 would get B but its flag is off.
    for (int f = 0; f < 24; ++f)
        mapping.emplace_back(f != 7, UT_String(names[f % 6]));
    DC_ApplyLipsync apply(&project, true, Cells(A(), 0, 0), mapping, SceneId());
    std::unique_ptr<UT_Command> back(apply.Execute());
    ASSERT_TRUE(back);
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    const std::vector<std::string> shown = Shown(A());
    // Frame 23 maps to the empty name (23 % 6 = 5), so the shown list may end after frame 22,
    // which makes 23 entries the least to expect.
    ASSERT_GE(shown.size(), 23u);
    EXPECT_EQ(shown[2], "C");
    EXPECT_EQ(shown[5], "");
    // The flag is off at frame 7: the cell stays.
    EXPECT_EQ(shown[7], "A");
    // Only the last notice is checked, as creating the drawings may send others before it.
    EXPECT_EQ(hub.Kinds().back(), AS_DopeSheetUpdateData::eTimingChanged);

    std::unique_ptr<UT_Command>(back->Execute());
    EXPECT_EQ(Shown(A()), std::vector<std::string>(24, "A"));
    // The undo takes away the three drawings the command made, while B stays because it was there
    // before, shown or not.
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"A", "B"}));

    // On a sound element nothing is applied.
    DC_ApplyLipsync none(&project, true, At(0), mapping, SceneId());
    EXPECT_EQ(none.Execute(), nullptr);
}

} // namespace

// The editor's window answers its model with the lip-sync engine: the mouths
// of a clip are detected frame by frame.

#include "SE_WindowAsker.h"
#include "SE_TestClips.h"
#include "SE_TestProject.h"

#include <gtest/gtest.h>

namespace {

using SoundEditorWindowAsker = SE_TestProject;

TEST_F(SoundEditorWindowAsker, the_mouths_of_a_clip_are_detected_one_per_frame)
{
    SE_TestClips clips;
    clips.Add(10, 34, 1.0f);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    SE_WindowAsker asker(nullptr);
    EXPECT_FALSE(model.LipSyncExistAtFrame(12));
    model.ComputeLipSync(0, asker);
    EXPECT_TRUE(model.LipSyncExistAtFrame(12));
    EXPECT_EQ(clips.cells[0].CountLipSyncCodes(), 24u);
    UT_String name;
    int code = 0;
    ASSERT_TRUE(model.GetLipSyncInfo(33, name, code));
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 8);
    EXPECT_TRUE(clips.cells[0].LipSyncIsValid()) << "the engine's own codes";
    EXPECT_FALSE(model.GetLipSyncInfo(34, name, code));
}

} // namespace

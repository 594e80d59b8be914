// The undoable effect edits over a real scene: key frames, re-timing, channel
// functions and drop-shadow fields, with what each announces and how undo
// brings the scene back.

#include "DC_AddColorTransformPointCommand.h"
#include "DC_DeleteColorTransformPointCommand.h"
#include "DC_GeneralEffectCommand.h"
#include "DC_UpdateColorTransformCommand.h"
#include "FX_EffectScene.h"
#include "FX_UpdateDropShadowCommand.h"
#include "SPO_SettingsMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Data = AS_DopeSheetUpdateData;

// Notes, at each settings update, how many records the hub recorder already holds. This shows the
// order of the two announcements: 0 means the settings came before the hub.
class SettingsRecorder : public SPO_SettingsObserverInterface
{
public:
    explicit SettingsRecorder(const FX_HubRecorder& hub) : m_hub(hub) {}
    void OnUpdateSPSettings(const SPO_SettingsUpdateData&) override
    {
        hubRecordsBefore.push_back(m_hub.records.size());
    }
    std::vector<std::size_t> hubRecordsBefore;

private:
    const FX_HubRecorder& m_hub;
};

// Runs commands against a fresh scene. A command's Execute returns the command that reverses it,
// or null when it did nothing, and the tests chain these results to undo and redo.
class EffectCommands : public ::testing::Test
{
protected:
    EffectCommands() { m_settings.AddObserver(&m_settingsObserver); }

    // Takes ownership of the command and deletes it on return, so the reverse command must be
    // usable without the one that made it.
    std::unique_ptr<UT_Command> Run(UT_Command* command)
    {
        std::unique_ptr<UT_Command> owned(command);
        return std::unique_ptr<UT_Command>(owned->Execute());
    }
    // The frame is counted from the start of the effect, not of the scene. The caller owns the
    // returned command; passing it to Run settles that.
    DC_AddColorTransformPointCommand* Add(int frame)
    {
        return new DC_AddColorTransformPointCommand(&m_scene.project, &m_settings, m_scene.tint->GetLevelId(),
                                                    frame, m_scene.SceneId());
    }
    DC_DeleteColorTransformPointCommand* Remove(int frame)
    {
        return new DC_DeleteColorTransformPointCommand(&m_scene.project, &m_settings,
                                                       m_scene.tint->GetLevelId(), frame, m_scene.SceneId());
    }
    FX_UpdateDropShadowCommand* Shadow(FX_UpdateDropShadowCommand::enDSDataType type,
                                       const FX_UpdateDropShadowCommand::DropShadowData& data)
    {
        return new FX_UpdateDropShadowCommand(&m_scene.project, m_scene.shadow->GetLevelId(), type, data,
                                              m_scene.SceneId());
    }
    // Takes an effect frame: 0 is the element's first frame, which is scene frame 10.
    double RedAt(double frame) const { return m_scene.Colour().GetRedMultiplicative()->ValueAt(frame); }

    FX_EffectScene m_scene;
    SPO_SettingsMgr m_settings{nullptr};
    // Holds a reference into m_scene, so it has to be declared after it.
    SettingsRecorder m_settingsObserver{m_scene.hub};
};

TEST_F(EffectCommands, adding_a_key_frame_keys_all_channels_announces_settings_first_and_undoes_cleanly)
{
    auto reverse = Run(Add(5));
    ASSERT_NE(reverse, nullptr);
    for (int channel = 0; channel < FX_ColorTransform::kFunctionCount; ++channel)
        EXPECT_TRUE(m_scene.Colour().GetFunction(FX_ColorTransform::Function(channel))->IsKeyPoint(5))
            << channel;
    ASSERT_EQ(m_scene.hub.records.size(), 1u);
    EXPECT_EQ(m_scene.hub.records[0].kind, Data::eColorTransformPointChanged);
    EXPECT_EQ(m_scene.hub.records[0].subject, Data::eEffectSubject);
    EXPECT_EQ(m_scene.hub.records[0].level, m_scene.tint);
    // One settings update arrived, at a moment when the hub had announced nothing.
    EXPECT_EQ(m_settingsObserver.hubRecordsBefore, std::vector<std::size_t>{0});

    // Executing the reverse command removes the key again and leaves the two original ones at 0
    // and 19.
    auto redo = Run(reverse.release());
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(m_scene.Colour().IsKeyFrame(5));
    EXPECT_EQ(m_scene.Colour().GetRedMultiplicative()->GetPointList().size(), 2u);
}

TEST_F(EffectCommands, a_key_frame_command_that_changes_nothing_is_silent_and_empties_the_history)
{
    // Keyed directly on the effect, without a command, so that Add(5) finds the key already there.
    // Remove(7) finds none.
    m_scene.Colour().AddKeyFrame(5);
    EXPECT_EQ(Run(Add(5)), nullptr);
    EXPECT_EQ(Run(Remove(7)), nullptr);
    EXPECT_TRUE(m_scene.hub.records.empty());
    EXPECT_TRUE(m_settingsObserver.hubRecordsBefore.empty());

    std::unique_ptr<UT_Command> remove(Remove(5));
    // The history gets a plain pointer while the unique_ptr keeps ownership, so the command must
    // stay alive for the call.
    ASSERT_TRUE(m_scene.Undo().ExecuteCommand(remove.get(), UT_String("remove")));
    EXPECT_EQ(m_scene.Undo().GetUndoCount(), 1u);
    std::unique_ptr<UT_Command> again(Remove(5));
    // The key is already gone, so this command yields no reverse. The history is then emptied
    // altogether, including the undo step of the first removal.
    m_scene.Undo().ExecuteCommand(again.get(), UT_String("remove"));
    EXPECT_TRUE(m_scene.Undo().IsUndoListEmpty());
}

// The reverse of a removal is an ordinary key frame insertion, which keys the value the curve has
// at that frame. The 1.8 set before is therefore not recovered: between two keys of 1.0 the new
// key gets 1.0.
TEST_F(EffectCommands, undoing_a_removal_keys_the_interpolated_values)
{
    CInterpolation& red = *m_scene.Colour().GetRedMultiplicative();
    m_scene.Colour().AddKeyFrame(10);
    double value = 1.8, frameOut = 0.0;
    red.MovePoint(red.GetKeyPointNumber(10), value, frameOut);
    auto reverse = Run(Remove(10));
    ASSERT_NE(reverse, nullptr);
    const double interpolated = RedAt(10);
    EXPECT_NEAR(interpolated, 1.0, 1e-9);
    Run(reverse.release());
    EXPECT_TRUE(m_scene.Colour().IsKeyFrame(10));
    EXPECT_NEAR(RedAt(10), interpolated, 1e-9);
}

// The shadow element exists but has no colour transform, and no element has the id 9999. Both
// commands return null and announce nothing.
TEST_F(EffectCommands, key_frame_commands_on_a_missing_or_other_element_do_nothing)
{
    DC_AddColorTransformPointCommand onShadow(&m_scene.project, &m_settings, m_scene.shadow->GetLevelId(), 5,
                                              m_scene.SceneId());
    DC_AddColorTransformPointCommand missing(&m_scene.project, &m_settings, DopeSheetLevelId(9999), 5,
                                             m_scene.SceneId());
    EXPECT_EQ(onShadow.Execute(), nullptr);
    EXPECT_EQ(missing.Execute(), nullptr);
    EXPECT_TRUE(m_scene.hub.records.empty());
}

TEST_F(EffectCommands, retiming_truncates_the_start_frame_and_undo_restores_the_functions)
{
    struct Case
    {
        double start;
        int expected;
    };
    // -3.7 ends at 0 because a start frame does not go negative, and 12.9 ends at 12 rather than
    // being rounded to 13.
    for (const Case& c : {Case{-3.7, 0}, Case{12.9, 12}}) {
        // A scene of its own for each case keeps the start frame and the record count independent
        // of the case before.
        FX_EffectScene scene;
        CInterpolation& red = *scene.Colour().GetRedMultiplicative();
        double value = 1.6, frameOut = 0.0;
        // Point 1 is the key at frame 19. Its value of 1.6 lets the undo check prove that the
        // functions themselves come back, not just their length.
        red.MovePoint(1, value, frameOut);
        DC_GeneralEffectCommand::stCTData_t data;
        data.startFrame = c.start;
        // The element's range and the length of its functions are set apart from each other, hence
        // two different numbers.
        data.range = 40;
        data.functionDuration = 30;
        auto command = std::make_unique<DC_GeneralEffectCommand>(&scene.project, scene.tint->GetLevelId(),
                                                                 DC_GeneralEffectCommand::eRetime, data,
                                                                 scene.SceneId());
        std::unique_ptr<UT_Command> undo(command->Execute());
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ(scene.tint->GetStartFrame(), c.expected) << c.start;
        EXPECT_EQ(scene.tint->GetFunctionDuration(), 30);
        EXPECT_EQ(scene.Colour().Range(), 30);
        EXPECT_EQ(scene.tint->Range(), 40);
        ASSERT_EQ(scene.hub.records.size(), 1u);
        EXPECT_EQ(scene.hub.records[0].kind, Data::eEffectChanged);
        EXPECT_EQ(scene.hub.records[0].subject, Data::eEffectSubject);
        // Unlike the key frame commands, a re-timing names no level in its announcement.
        EXPECT_EQ(scene.hub.records[0].level, nullptr);

        // Undo brings back start 10 and length 20, and with them the last key at frame 19.
        std::unique_ptr<UT_Command> redo(undo->Execute());
        EXPECT_EQ(scene.tint->GetStartFrame(), 10);
        EXPECT_EQ(scene.tint->GetFunctionDuration(), 20);
        EXPECT_EQ(scene.tint->Range(), 20);
        EXPECT_NEAR(scene.Colour().GetRedMultiplicative()->ValueAt(19), 1.6, 1e-6);
        EXPECT_TRUE(scene.Colour().IsKeyFrame(19));

        std::unique_ptr<UT_Command> again(redo->Execute());
        EXPECT_EQ(scene.tint->GetFunctionDuration(), 30);
    }
}

// A drop shadow has no functions to stretch, yet its start frame still moves. A command of type
// eNoChange leaves the element alone but still returns a reverse command and is announced.
TEST_F(EffectCommands,
       retiming_an_effect_without_functions_still_moves_it_and_a_null_change_announces_kind_40)
{
    DC_GeneralEffectCommand::stCTData_t data;
    data.startFrame = 7;
    data.range = 1;
    data.functionDuration = 1;
    DC_GeneralEffectCommand retime(&m_scene.project, m_scene.shadow->GetLevelId(),
                                   DC_GeneralEffectCommand::eRetime, data, m_scene.SceneId());
    std::unique_ptr<UT_Command> undo(retime.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(m_scene.shadow->GetStartFrame(), 7);

    DC_GeneralEffectCommand nothing(&m_scene.project, m_scene.shadow->GetLevelId(),
                                    DC_GeneralEffectCommand::eNoChange, {}, m_scene.SceneId());
    std::unique_ptr<UT_Command> none(nothing.Execute());
    EXPECT_NE(none, nullptr);
    EXPECT_EQ(m_scene.shadow->GetStartFrame(), 7);
    // The first record comes from the re-timing above, so the eNoChange command is checked at
    // index 1.
    ASSERT_EQ(m_scene.hub.records.size(), 2u);
    EXPECT_EQ(m_scene.hub.records[1].kind, Data::eNoKind);
    EXPECT_EQ(m_scene.hub.records[1].subject, Data::eEffectSubject);
}

TEST_F(EffectCommands, a_replacing_command_that_never_ran_frees_its_functions)
{
    DC_GeneralEffectCommand::stCTData_t data;
    // Each slot gets its own duplicate, as the command frees the functions one by one.
    for (auto& function : data.functions)
        function = m_scene.Colour().GetRedMultiplicative()->Duplicate(true);
    DC_GeneralEffectCommand unused(&m_scene.project, m_scene.tint->GetLevelId(),
                                   DC_GeneralEffectCommand::eReplaceFunctions, data, m_scene.SceneId());
    // The sanitized build reports a leak if the destructor does not free them.
}

TEST_F(EffectCommands, a_channel_edit_sets_the_key_at_the_scene_frame_and_undo_puts_the_function_back)
{
    using Cmd = DC_UpdateColorTransformCommand;
    // The frame is a scene frame here: 29 less the start frame 10 gives effect frame 19, where the
    // last key is. The key at 0 keeps its 1.0.
    const Cmd::FunctionWithInfo info(29, 1.5, *m_scene.Colour().GetRedMultiplicative());
    Cmd command(&m_scene.project, m_scene.tint->GetLevelId(), Cmd::eRedMultiplier, info, m_scene.SceneId());
    std::unique_ptr<UT_Command> undo(command.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_DOUBLE_EQ(RedAt(19), 1.5);
    EXPECT_DOUBLE_EQ(RedAt(0), 1.0);
    ASSERT_EQ(m_scene.hub.records.size(), 1u);
    EXPECT_EQ(m_scene.hub.records[0].kind, Data::eColorTransformChanged);
    EXPECT_EQ(m_scene.hub.records[0].subject, Data::eEffectSubject);

    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_DOUBLE_EQ(RedAt(19), 1.0);
    // Execute finishes before reset deletes the old command, so a command can be replaced by its
    // own reverse in one statement.
    redo.reset(redo->Execute());
    EXPECT_DOUBLE_EQ(RedAt(19), 1.5);
}

TEST_F(EffectCommands, a_channel_edit_without_a_key_there_installs_the_function_unchanged)
{
    using Cmd = DC_UpdateColorTransformCommand;
    const std::unique_ptr<CFunctionBase> stored(m_scene.Colour().GetAlphaAdditive()->Duplicate(true));
    double value = 40.0, frameOut = 0.0;
    stored->MovePoint(0, value, frameOut);
    // Scene frame 15 is effect frame 5, which has no key, so the 99.0 is not used and the function
    // is installed as given.
    const Cmd::FunctionWithInfo info(15, 99.0, *stored);
    Cmd command(&m_scene.project, m_scene.tint->GetLevelId(), Cmd::eAlphaOffset, info, m_scene.SceneId());
    std::unique_ptr<UT_Command> undo(command.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaAdditive()->ValueAt(0), 40.0);
    // The curve falls in a straight line from 40 at frame 0 to 0 at frame 19, so frame 5 has 40 *
    // 14 / 19, about 29.47.
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaAdditive()->ValueAt(5), 40.0 * 14.0 / 19.0);
    undo.reset(undo->Execute());
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaAdditive()->ValueAt(0), 0.0);

    // A type outside the known channels changes no function but still returns a reverse command
    // and is announced. With the edit and its undo that makes three records.
    Cmd unknown(&m_scene.project, m_scene.tint->GetLevelId(), Cmd::enCTDataType(8), info, m_scene.SceneId());
    std::unique_ptr<UT_Command> none(unknown.Execute());
    EXPECT_NE(none, nullptr);
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaAdditive()->ValueAt(0), 0.0);
    EXPECT_EQ(m_scene.hub.records.size(), 3u);
}

TEST_F(EffectCommands, each_drop_shadow_data_type_sets_only_its_fields)
{
    using Cmd = FX_UpdateDropShadowCommand;
    // The order is origin, x axis, y axis, alpha, colour, hide flag. Each value differs from the
    // initial one, so a field set by mistake shows up.
    const Cmd::DropShadowData data{3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 255, 0x00112233u, true};
    struct Case
    {
        Cmd::enDSDataType type;
        Cmd::DropShadowData expected; // of the effect afterwards, alpha in 0 to 255
    };
    // What a new drop shadow holds; a field the command does not select must still match it
    // afterwards.
    const Cmd::DropShadowData initial{0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 127, 0u, false};
    // Copies the initial state and changes one field, giving the expected result for a command
    // that sets just that field.
    auto with = [&](auto change) {
        Cmd::DropShadowData d = initial;
        change(d);
        return d;
    };
    // eAll is expected to set all nine fields, the appearance as well as the projection. The last
    // row is a type outside the known ones: it sets nothing, yet still returns a reverse command.
    const Case cases[] = {
        {Cmd::eXAxisX, with([](auto& d) { d.xAxisX = 5.0; })},
        {Cmd::eXAxisY, with([](auto& d) { d.xAxisY = 6.0; })},
        {Cmd::eYAxisX, with([](auto& d) { d.yAxisX = 7.0; })},
        {Cmd::eYAxisY, with([](auto& d) { d.yAxisY = 8.0; })},
        {Cmd::eOriginX, with([](auto& d) { d.originX = 3.0; })},
        {Cmd::eOriginY, with([](auto& d) { d.originY = 4.0; })},
        {Cmd::eAll, data},
        {Cmd::eAlpha, with([](auto& d) { d.alpha = 255; })},
        {Cmd::eColor, with([](auto& d) { d.color = 0x00112233u; })},
        {Cmd::eHideElements, with([](auto& d) { d.hideElements = true; })},
        {Cmd::enDSDataType(10), initial},
    };
    for (const Case& c : cases) {
        FX_EffectScene scene;
        Cmd command(&scene.project, scene.shadow->GetLevelId(), c.type, data, scene.SceneId());
        std::unique_ptr<UT_Command> undo(command.Execute());
        ASSERT_NE(undo, nullptr) << c.type;
        const FX_DropShadow& shadow = scene.Shadow();
        EXPECT_EQ(shadow.GetXAxis().x, c.expected.xAxisX) << c.type;
        EXPECT_EQ(shadow.GetXAxis().y, c.expected.xAxisY) << c.type;
        EXPECT_EQ(shadow.GetYAxis().x, c.expected.yAxisX) << c.type;
        EXPECT_EQ(shadow.GetYAxis().y, c.expected.yAxisY) << c.type;
        EXPECT_EQ(shadow.GetOrigin().x, c.expected.originX) << c.type;
        EXPECT_EQ(shadow.GetOrigin().y, c.expected.originY) << c.type;
        EXPECT_EQ(static_cast<int>(255.0f * shadow.GetAlpha()), c.expected.alpha) << c.type;
        EXPECT_EQ(shadow.GetColor(), c.expected.color) << c.type;
        EXPECT_EQ(shadow.GetHideElements(), c.expected.hideElements) << c.type;
        EXPECT_TRUE(shadow.IsEnabled());
        ASSERT_EQ(scene.hub.records.size(), 1u);
        // The announcement is the same for each row, including the one that changes nothing.
        EXPECT_EQ(scene.hub.records[0].subject, Data::eScenePlanningSubject);
        EXPECT_EQ(scene.hub.records[0].kind, Data::eNoKind);
    }
}

TEST_F(EffectCommands, a_drop_shadow_undo_restores_only_its_own_field)
{
    using Cmd = FX_UpdateDropShadowCommand;
    Cmd::DropShadowData data;
    data.alpha = 255;
    std::unique_ptr<UT_Command> alphaUndo(Run(Shadow(Cmd::eAlpha, data)));
    EXPECT_FLOAT_EQ(m_scene.Shadow().GetAlpha(), 1.0f);
    // The alpha of 255 stays in the data, but the type picks out the x axis field alone. The same
    // holds for the origin edit below.
    data.xAxisX = 9.0;
    std::unique_ptr<UT_Command> axisUndo(Run(Shadow(Cmd::eXAxisX, data)));
    data.originY = -4.0;
    // The returned reverse command is dropped, so this edit stays in place while the other two are
    // undone out of order.
    Run(Shadow(Cmd::eOriginY, data));

    // The temporary unique_ptr frees the redo command that Execute returns.
    std::unique_ptr<UT_Command>(alphaUndo->Execute());
    EXPECT_FLOAT_EQ(m_scene.Shadow().GetAlpha(), 127.0f / 255.0f);
    EXPECT_EQ(m_scene.Shadow().GetXAxis().x, 9.0);
    std::unique_ptr<UT_Command>(axisUndo->Execute());
    EXPECT_EQ(m_scene.Shadow().GetXAxis().x, 1.0);
    EXPECT_EQ(m_scene.Shadow().GetOrigin().y, -4.0);

    // The tint element is not a drop shadow, so the command finds nothing to change and returns
    // null.
    FX_UpdateDropShadowCommand onColour(&m_scene.project, m_scene.tint->GetLevelId(), Cmd::eAll, data,
                                        m_scene.SceneId());
    EXPECT_EQ(onColour.Execute(), nullptr);
}

} // namespace

/*
 * Checks how toolkit events and modifier bits become the program's own key names and the editing
 * rules built on them. Most cases build a Flags value, from Qt modifiers or straight from bits,
 * and ask it yes-or-no questions; the rule table does this for many combinations in one loop. The
 * space bar case differs: it sends events through the application and reads a state that belongs
 * to the process, not to an object, so it has to leave the key released for whatever runs next.
 */
#include "PL_Keyboard.h"
#include "PL_CurveViewKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;
// The short names keep the rule table readable. By the values expected below, Shift is 1, Ctrl 2,
// Opt 4, Cmd 8 and Left 64, so Cmd | Shift is 9.
constexpr std::uint32_t Shift = Flags::kShift, Ctrl = Flags::kControl, Opt = Flags::kOption,
                        Cmd = Flags::kCommand, Left = Flags::kLeftButton;

TEST(PL_Keyboard, toolkit_modifiers_map_to_the_programs_names)
{
    // One int can carry modifiers and buttons together because Qt keeps them in separate bit
    // ranges. Qt's ControlModifier becomes Command (8) and the left button is 64, hence 72.
    EXPECT_EQ(Flags(int(Qt::ControlModifier) | int(Qt::LeftButton)).Bits(), 72u); // Command + left
    // Qt's Meta is the program's Control, the other half of the swap; mapping both by name would
    // exchange every Control and Command rule.
    EXPECT_EQ(Flags(int(Qt::MetaModifier)).Bits(), 2u);                           // Control
    EXPECT_EQ(Flags(int(Qt::AltModifier)).Bits(), 4u);
    EXPECT_EQ(Flags(int(Qt::ShiftModifier)).Bits(), 1u);
    // The right and middle buttons share the sum 16 + 32, so this line fixes the pair but not
    // which button has which bit.
    EXPECT_EQ(Flags(int(Qt::RightButton) | int(Qt::MiddleButton)).Bits(), 48u);
    // The two-argument form takes modifiers and buttons apart. The keypad modifier has no bit of
    // its own here and must vanish: 1 + 64 = 65.
    EXPECT_EQ(Flags(Qt::ShiftModifier | Qt::KeypadModifier, Qt::LeftButton).Bits(), 65u);
    const Flags all(int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    EXPECT_TRUE(all.IsShiftPressed() && all.IsControlPressed() && all.IsAlternatePressed() &&
                all.IsCommandPressed());
    EXPECT_EQ(Flags(false).Bits(), 0u);
    // The inequality operator is called directly in both directions, since EXPECT_EQ on the bits
    // would not exercise it.
    EXPECT_FALSE(Flags(false) != Flags::FromBits(0));
    EXPECT_TRUE(Flags(false) != Flags::FromBits(Shift));
    EXPECT_EQ(Flags(true).Bits(), 0u); // no windowing session in these tests
}

TEST(PL_Keyboard, keys_name_what_they_are)
{
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Meta).modifierKey());
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Alt).modifierKey());
    EXPECT_FALSE(PL_Keyboard::Key(Qt::Key_A).modifierKey());
    // Backspace and Delete both count as the delete key, so code that asks deleteKey() cannot tell
    // them apart.
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Backspace).deleteKey());
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Delete).deleteKey());
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Escape).escapeKey());
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Left).leftArrowKey());
    EXPECT_TRUE(PL_Keyboard::Key(Qt::Key_Down).downArrowKey());
    EXPECT_FALSE(PL_Keyboard::Key(Qt::Key_Up).downArrowKey());
}

// Each row: the bits held and whether the rule holds.
struct Rule
{
    const char* name;
    // A plain function pointer takes both the lambdas, which capture nothing, and free functions
    // such as key_zoomOut. A lambda with a capture would not convert.
    bool (*holds)(Flags);
    std::vector<std::pair<std::uint32_t, bool>> cases;
};

TEST(PL_Keyboard, override_and_drag_rules_follow_the_key_table)
{
    // The bool argument changes sense between rules. For select, paint and rotate, true switches
    // the rule off; for zoom and move, true is what allows it. The rows also show which extra keys
    // a rule tolerates: select accepts Shift or Option beside Command but not Control, while paint
    // accepts the left button beside Shift but no other modifier.
    const std::vector<Rule> rules = {
        {"select",
         [](Flags f) { return f.IsSelectOverrideKeyPressed(false); },
         {{Cmd, true}, {Cmd | Shift, true}, {Cmd | Opt, true}, {Cmd | Ctrl, false}, {0, false}}},
        {"select suppressed", [](Flags f) { return f.IsSelectOverrideKeyPressed(true); }, {{Cmd, false}}},
        {"paint",
         [](Flags f) { return f.IsPaintOverrideKeyPressed(false); },
         {{Shift, true},
          {Shift | Left, true},
          {Shift | Cmd, false},
          {Shift | Opt, false},
          {Shift | Ctrl, false}}},
        {"paint suppressed", [](Flags f) { return f.IsPaintOverrideKeyPressed(true); }, {{Shift, false}}},
        {"picker",
         [](Flags f) { return f.IsPickerOverrideKeyPressed(false); },
         {{Opt, true}, {Opt | Shift, false}, {Opt | Cmd, false}, {Opt | Ctrl, false}}},
        {"rotate",
         [](Flags f) { return f.IsRotateOverrideKeyPressed(false); },
         {{Ctrl | Cmd, true}, {Ctrl, false}, {Ctrl | Cmd | Shift, false}, {Ctrl | Cmd | Opt, false}}},
        {"rotate suppressed",
         [](Flags f) { return f.IsRotateOverrideKeyPressed(true); },
         {{Ctrl | Cmd, false}}},
        {"zoom",
         [](Flags f) { return f.IsZoomOverrideKeyPressed(true); },
         {{Ctrl, true}, {Ctrl | Opt, true}, {Ctrl | Shift, false}, {Ctrl | Cmd, false}, {0, false}}},
        {"zoom not allowed",
         [](Flags f) { return f.IsZoomOverrideKeyPressed(false); },
         {{Ctrl | Opt, false}}},
        {"move",
         [](Flags f) { return f.IsMoveOverrideKeyPressed(true); },
         {{0, true}, {Left, true}, {Shift, false}, {Ctrl, false}, {Opt, false}, {Cmd, false}}},
        {"move not allowed", [](Flags f) { return f.IsMoveOverrideKeyPressed(false); }, {{0, false}}},
        {"drag copy",
         [](Flags f) { return f.IsDragCopyKeyPressed(); },
         {{Opt, true}, {Opt | Shift, true}, {Opt | Cmd, false}, {0, false}}},
        {"drag link", [](Flags f) { return f.IsDragLinkKeyPressed(); }, {{Opt | Cmd, true}, {Opt, false}}},
        {"drop options",
         [](Flags f) { return f.IsDragDropSpecialKeyPressed(); },
         {{Ctrl, true}, {Cmd, false}}},
        {"lasso",
         [](Flags f) { return f.IsLassoKeyPressed() && f.DragLoopMode() && f.IsDiscontinuousSelection(); },
         {{Cmd, true}, {Ctrl, false}}},
        {"contour editor",
         [](Flags f) { return f.ContourEditorBreakHandle() && f.PerspectiveMirrorPoint(); },
         {{Cmd, true}, {Opt, false}}},
        {"option rules",
         [](Flags f) {
             // Rules joined with && are weaker on their false rows: a true row needs both to hold,
             // but a false row passes as soon as one of them fails.
             return f.ContourEditorAddControlPoint() && f.IsDragCopyDuringSelectOverrideKeyPressed();
         },
         {{Opt | Cmd, true}, {Cmd, false}}},
        {"rename exposure", [](Flags f) { return f.IsRenameExposureKeyPressed(); }, {{Cmd | Shift, true}}},
        {"add key point", key_addKeyPoint, {{Opt, true}, {Opt | Shift, false}, {Opt | Cmd, false}}},
        {"zoom out", key_zoomOut, {{Opt, true}, {Opt | Ctrl, false}}},
        {"delete key point",
         key_deleteKeyPoint,
         {{Shift | Opt, true}, {Shift | Opt | Cmd, false}, {Opt, false}}},
        {"force move", key_forceMovePoint, {{Cmd, true}, {Cmd | Shift, false}}},
        {"priority to key point",
         key_givePriorityToKeyPoint,
         {{Shift, true}, {Opt, true}, {Shift | Opt, false}}},
    };
    // The expectation does not stop the loop, so one run reports every wrong row, each with its
    // rule name and bits in decimal.
    for (Rule const& rule : rules)
        for (auto const& [bits, expected] : rule.cases)
            EXPECT_EQ(rule.holds(Flags::FromBits(bits)), expected) << rule.name << " with bits " << bits;
}

TEST(PL_Keyboard, shift_and_command_select_rather_than_paint)
{
    // Qt's Control is Command here, so the bits are 1 + 8 = 9. Paint refuses Shift once Command
    // joins it and select ignores the Shift, which keeps the two overrides from holding together.
    const Flags flags(int(Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_FALSE(flags.IsPaintOverrideKeyPressed(false));
    EXPECT_TRUE(flags.IsSelectOverrideKeyPressed(false));
}

TEST(PL_Keyboard, the_space_bar_is_followed_until_the_application_loses_focus)
{
    // A bare QObject does nothing with key events, so the state can change only through something
    // that watches events on their way through the application. sendEvent delivers before it
    // returns, so each check can follow at once.
    QObject target;
    auto send = [&](QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&target, &event);
    };
    EXPECT_FALSE(PL_Keyboard::IsSpacePressed());
    send(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(PL_Keyboard::IsSpacePressed());
    send(QEvent::KeyRelease, Qt::Key_Space, true); // a repeat is not a release
    // Releasing another key while the space bar is down must not clear the state either.
    send(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(PL_Keyboard::IsSpacePressed());
    send(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(PL_Keyboard::IsSpacePressed());

    // Pressed again so that the loss of focus has something to clear. The real release would go to
    // another application, and without this reset the space bar would seem held for good.
    send(QEvent::KeyPress, Qt::Key_Space);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(&target, &inactive);
    EXPECT_FALSE(PL_Keyboard::IsSpacePressed());
}

} // namespace

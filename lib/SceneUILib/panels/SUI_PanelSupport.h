#pragma once
// What the camera, peg and motion-point panels share: the level they show,
// kept by ids, their project and scene, committing one command through the
// project's undo manager, and moving values between holders and fields.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "UT_String.h"

#include <QPalette>

class AS_CameraLevelObj;
class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class CAnimationSetObj;
class GUT_Coordinate;
class GUT_Document;
class GUT_NumericalData;
class QLabel;
class QLineEdit;
class QWidget;
class UT_Command;

// The level a panel showed at its last refresh, by scene and level id: a
// level removed since (or a project now on another scene) resolves to
// nothing instead of to freed memory.
class SUI_LevelRef
{
public:
    void Set(const CAnimationSetObj* project, const AS_DopeSheetLevelObj* level);
    void Clear();
    bool IsSet() const { return m_level.GetValue() != -1; }
    DopeSheetLevelId GetLevelId() const { return m_level; }

    // Null when the level is gone or has no peg motion; level gets the level.
    AS_PegLevelBase* Peg(CAnimationSetObj* project, AS_DopeSheetLevelObj** level = nullptr) const;
    AS_CameraLevelObj* Camera(CAnimationSetObj* project) const;

private:
    bool InCurrentScene(const CAnimationSetObj* project) const;

    AS_DopeSheetId m_scene;
    DopeSheetLevelId m_level;
};

namespace SUI_Panel {

CAnimationSetObj* ProjectOf(const GUT_Document* document);
AS_DopeSheetId CurrentScene(const CAnimationSetObj* project);
// Executes the command under the label on the project's undo manager (which
// keeps the reverse); nothing without a project.
void Run(CAnimationSetObj* project, UT_Command& command, const UT_String& label);

// Field text from the holder, the field's signals blocked.
void Write(QLineEdit* field, const GUT_NumericalData& value);
// The holder from the field's text, unless the field still shows the
// holder's value (which may hold more decimals than the text).
void Read(QLineEdit* field, GUT_NumericalData& value);
// A typed value counts as changed beyond a thousandth.
inline bool Differs(double before, double after)
{
    return before < after - 0.001 || after + 0.001 < before;
}

// Typed static scales of elements and pegs are held to this range, and kept
// this far from zero (a zero scale would make the level's matrix singular).
inline constexpr double kScaleBound = 9999.0;
inline constexpr double kSmallestScale = 0.001;
// A typed scale as committed: within the bound, its magnitude at least the
// smallest scale, with its sign.
double CommittedScale(double typed);

// The "UIUnits" preferences for a coordinate holder whose field unit (a
// direction) is fieldUnit: 0-2 one unit for all, 3 the field unit, others
// leave the unit.
void ApplyCoordinateUnit(GUT_Coordinate& value, int fieldUnit);
// A direction picture in the label, faded against a colour of the panel.
void SetDirectionIcon(QWidget* panel, const char* labelName, const char* image, QPalette::ColorRole against);
// Activates the application's action of that id; nothing when it is missing.
void ActivateAction(const char* id);

// The system beep; tests put a counter in its place (returns the one before).
void Beep();
using BeepHook = void (*)();
BeepHook SetBeepHook(BeepHook hook);

} // namespace SUI_Panel

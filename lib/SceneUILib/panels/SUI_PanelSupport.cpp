/*
 * Gives the panels a lasting reference to a level and the shared steps between edit fields, stored
 * values and undoable commands. SUI_LevelRef keeps ids instead of pointers and looks the level up
 * on each use, answering null once another scene is current. Write and Read form a pair around a
 * field's text, and Run puts a change on the project's undo manager.
 */
#include "SUI_PanelSupport.h"

#include "AS_CameraLevelObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "DC_SceneCommandTarget.h"
#include "GUT_Action.h"
#include "GUT_Coordinate.h"
#include "GUT_Document.h"
#include "GUT_NumericalData.h"
#include "PR_Preferences.h"
#include "RM_Image.h"
#include "UI_Accelerators.h"
#include "UT_Command.h"
#include "UT_UndoRedoManager.h"
#include "signalBlockerHelper.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

// The scene recorded is the project's current one, so the level passed in should belong to it. A
// null level stores a default id.
void SUI_LevelRef::Set(const CAnimationSetObj* project, const AS_DopeSheetLevelObj* level)
{
    m_scene = SUI_Panel::CurrentScene(project);
    m_level = level ? level->GetLevelId() : DopeSheetLevelId();
}

void SUI_LevelRef::Clear()
{
    m_scene = AS_DopeSheetId();
    m_level = DopeSheetLevelId();
}

bool SUI_LevelRef::InCurrentScene(const CAnimationSetObj* project) const
{
    return IsSet() && project && SUI_Panel::CurrentScene(project) == m_scene;
}

AS_PegLevelBase* SUI_LevelRef::Peg(CAnimationSetObj* project, AS_DopeSheetLevelObj** level) const
{
    // Outside the recorded scene the lookup is not made, and the level output is left as the
    // caller set it.
    return InCurrentScene(project) ? DC_SceneCommandTarget::FindPeg(project, m_level, level) : nullptr;
}

AS_CameraLevelObj* SUI_LevelRef::Camera(CAnimationSetObj* project) const
{
    return InCurrentScene(project) ? DC_SceneCommandTarget::FindCamera(project, m_level) : nullptr;
}

namespace SUI_Panel {

CAnimationSetObj* ProjectOf(const GUT_Document* document)
{
    return document ? document->GetAnimationSet() : nullptr;
}

AS_DopeSheetId CurrentScene(const CAnimationSetObj* project)
{
    const CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// Without a project or an undo manager the command is not executed at all, and the caller is not
// told.
void Run(CAnimationSetObj* project, UT_Command& command, const UT_String& label)
{
    if (project && project->GetUndoRedoManager())
        DC_ExecuteAndAddUndo(command, *project->GetUndoRedoManager(), label);
}

void Write(QLineEdit* field, const GUT_NumericalData& value)
{
    if (!field)
        return;
    // Text set by the program must not fire the field's change signals as if the user had typed
    // it.
    const signalBlockerHelper<QLineEdit> blocker(field);
    field->setText(value.OutputValue().ToQString().trimmed());
}

// For example, a field showing 0.33 for a stored 0.3333 leaves 0.3333 in place until its text is
// edited. The comparison trims just as Write does.
void Read(QLineEdit* field, GUT_NumericalData& value)
{
    // A field still showing its value keeps the exact value behind the
    // rounded text: leaving it must not round the model.
    if (field && field->text() != value.OutputValue().ToQString().trimmed())
        value.InputValue(UT_String(field->text()));
}

void ApplyCoordinateUnit(GUT_Coordinate& value, int fieldUnit)
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    value.ShowUnit(preferences.m_showUnits);
    const int unit = preferences.m_coordinateUnit;
    // Preferences 0 to 2 name a unit directly and 3 takes the field's own; any other number leaves
    // the unit as it was.
    if (unit >= 0 && unit <= 2)
        value.SetUnit(UT_Coordinate::Units(unit));
    else if (unit == 3)
        value.SetUnit(UT_Coordinate::Units(fieldUnit));
}

void SetDirectionIcon(QWidget* panel, const char* labelName, const char* image, QPalette::ColorRole against)
{
    auto* label = panel->findChild<QLabel*>(labelName);
    if (!label)
        return;
    const unsigned int colour = panel->palette().color(against).rgb();
    label->setPixmap(QPixmap::fromImage(RM_LoadFadeWhiteImage(UT_String(image), RM_FadeNormal, colour)));
}

void ActivateAction(const char* id)
{
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (GUT_Action* action = table ? table->GetAction(QString::fromLatin1(id)) : nullptr)
        action->activateAction();
}

namespace {
// Null means the application's normal beep.
BeepHook g_beep = nullptr;
} // namespace

void Beep()
{
    if (g_beep)
        g_beep();
    else
        QApplication::beep();
}

// Returns the previous hook, so that a caller can put it back afterwards.
BeepHook SetBeepHook(BeepHook hook)
{
    return std::exchange(g_beep, hook);
}

// Limits the size on both sides and keeps the sign, so the result is never zero: 0 becomes
// kSmallestScale, and a tiny negative entry becomes -kSmallestScale.
double CommittedScale(double typed)
{
    const double held = std::clamp(typed, -kScaleBound, kScaleBound);
    if (std::fabs(held) >= kSmallestScale)
        return held;
    // signbit also tells -0.0 from 0.0, which a comparison with zero would not.
    return std::signbit(held) ? -kSmallestScale : kSmallestScale;
}

} // namespace SUI_Panel

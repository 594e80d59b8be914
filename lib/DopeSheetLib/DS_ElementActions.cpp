// The controller's element actions: adding, deleting, cloning, renaming,
// showing, hiding, reordering and colouring the scene's elements.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CRenameDlg.h"
#include "CZQVListBox.h"
#include "DC_Command.h"
#include "DC_CreateLevelCommand.h"
#include "DC_ElementCellCommands.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DC_ShowLevelCommand.h"
#include "DC_SwitchLevelCommand.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_GridRules.h"
#include "PR_Preferences.h"
#include "PR_UserColorSettings.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QMainWindow>

namespace {

// Turns actions on the scene's elements into commands on the project. A typical method reads the
// project, scene and current element from program-wide state when it is called, returns silently
// if one is missing, builds a command and hands it to RunCommand, which executes it for the undo
// manager. Hiding and showing meet in HideShowColumn, and the four arrange actions run through
// ArrangeToColumn, ElementSendTo and DopeSheetGridReorder. Two kinds of index are in play: columns
// count the visible elements of the dope sheet group, nodes count places in the composition order,
// and they must be converted before they are mixed.
constexpr AS_COVisIdx::eVisGroup kElementColumns = AS_COVisIdx::eDopeSheet;

UT_String ElementLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

AS_DopeSheetId SceneIdOf(const CDopeSheetObj& scene)
{
    return scene.GetDopeSheetId();
}

// What an action on the current element works on; false without any.
struct ElementTarget
{
    // CurrentTarget fills these three by position, so their order here has to match its
    // initializer.
    CAnimationSetObj* project = nullptr;
    CDopeSheetObj* scene = nullptr;
    AS_DopeSheetLevelObj* level = nullptr;
    explicit operator bool() const { return project && scene && level; }
};

// The scene comes from the caller because finding it takes the view; the project and the element
// are read from the globals. The pointers are borrowed and describe the moment of the call, so the
// result is meant for use within one action.
ElementTarget CurrentTarget(CDopeSheetObj* scene)
{
    return ElementTarget{CAnimationSetObj::s_pAS, scene,
                         AS_GlobalCellIteratorObservable.GetCurrentLevelPtr()};
}

// The preference colour: low byte red, then green, then blue.
PR_UserColorSettings::ColumnSettings ElementDefaultColour(AS_DopeSheetLevelType type)
{
    // Callers get a complete setting, not a change to the element's present one; whatever is not
    // assigned below keeps the default of ColumnSettings.
    PR_UserColorSettings::ColumnSettings setting;
    const char* entry = nullptr;
    int fallback = 0;
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    switch (type) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL:
        entry = "drawingColor";
        // The value held by the preferences object is what the lookup falls back on when it finds
        // no stored entry.
        fallback = static_cast<int>(preferences.m_drawingColor);
        break;
    case AS_SOUND_LEVEL:
        entry = "soundColor";
        fallback = static_cast<int>(preferences.m_soundColor);
        break;
    case AS_MEDIA_LINK_LEVEL:
        entry = "mediaColor";
        fallback = static_cast<int>(preferences.m_mediaColor);
        break;
    default:
        // The remaining types have no preference entry: red is set to full, and the lookup below
        // is skipped.
        setting.red = 255;
        return setting;
    }
    // Unsigned, so that the shifts and masks work on plain bits even if the stored int is
    // negative. For example 0x00336699 gives red 0x99 (153), green 0x66 (102) and blue 0x33 (51);
    // the top byte is dropped.
    const auto value = static_cast<std::uint32_t>(
        preferences.LoadUserPref(UT_String("UIColors"), UT_String(entry), fallback));
    setting.red = static_cast<std::uint8_t>(value & 0xFF);
    setting.green = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    setting.blue = static_cast<std::uint8_t>((value >> 16) & 0xFF);
    return setting;
}

} // namespace

void DS_DopeSheetViewImpl::RunCommand(UT_Command& command, const UT_String& label) const
{
    // Without a project there is no undo manager, and the command is then not executed at all.
    if (CAnimationSetObj* project = CAnimationSetObj::s_pAS)
        DC_ExecuteAndAddUndo(command, *project->GetUndoRedoManager(), label);
}

void DS_DopeSheetViewImpl::DopeSheetAddLevel(unsigned count, const UT_String& name, int kind, int length)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene)
        return;
    // The kinds run from vector to media link without a gap, and effect stands apart from them. So
    // 3 passes as a peg and 7 as an effect, while 6 or a negative number becomes type -1 for the
    // command.
    const bool known = (kind >= AS_VECTOR_LEVEL && kind <= AS_MEDIA_LINK_LEVEL) || kind == AS_EFFECT_LEVEL;
    const auto type = static_cast<AS_DopeSheetLevelType>(known ? kind : -1);
    // A copy of the program's iterator; the current element's column in it tells the command where
    // the new elements belong.
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    DC_CreateLevelCommand create(project, true, count, name, type, cells.GetCurrentLevelIdx(kElementColumns),
                                 length, SceneIdOf(*scene), true);
    RunCommand(create, ElementLabel("IDS_ADD_ELEMENT"));
    // Pegs, cameras and effects have no column here: say where they went.
    if (kind == AS_PEG_LEVEL || kind == AS_CAMERA_LEVEL || kind == AS_EFFECT_LEVEL)
        UT_WarningMessage(ElementLabel("IDS_NEW_ELEM_WARN"));
}

void DS_DopeSheetViewImpl::DopeSheetAddFxLevel(unsigned count, const UT_String& name, int effectKind, int)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene)
        return;
    DC_CreateEffectCommand create(project, true, name, static_cast<int>(count), effectKind,
                                  AS_COVisIdx(kElementColumns, 0), SceneIdOf(*scene));
    RunCommand(create, ElementLabel("IDS_DS_CREATE_EFFECT"));
    UT_WarningMessage(ElementLabel("IDS_NEW_ELEM_WARN"));
}

// Leaves the name as the caller passed it when there is no project or scene. Otherwise the scene
// derives the name from that of the project.
void DS_DopeSheetViewImpl::BuildNextLevelName(UT_String& name) const
{
    const CDopeSheetObj* scene = GetCurrentDopeSheet();
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (scene && project)
        name = scene->UniqLevelName(project->Get_AnimationSet_Name());
}

void DS_DopeSheetViewImpl::DopeSheetDeleteElement()
{
    const ElementTarget target = CurrentTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    CAnimationSetObj* project = target.project;
    CDopeSheetObj* scene = target.scene;
    const AS_DopeSheetLevelObj* level = target.level;
    const std::vector<DopeSheetLevelId> ids{level->GetLevelId()};
    // The scene can refuse the deletion; asking first means that a refusal reaches neither the
    // command nor the undo list.
    if (!scene->CanDeleteLevelList(ids))
        return;
    DC_RemoveLevelCommand remove(project, true, SceneIdOf(*scene), ids);
    RunCommand(remove, ElementLabel("IDS_DELETE_ELEMENT"));
}

void DS_DopeSheetViewImpl::CloneColumn()
{
    const ElementTarget target = CurrentTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    // Cloning does not pass through RunCommand: the cell commands object gets the project, the
    // scene and the program's selection and does the whole job.
    DC_ElementCellCommands(target.project, target.scene).Clone(AS_GlobalCellIteratorObservable);
}

void DS_DopeSheetViewImpl::DopeSheetRenameLevel()
{
    const ElementTarget target = CurrentTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    CAnimationSetObj* project = target.project;
    CDopeSheetObj* scene = target.scene;
    const AS_DopeSheetLevelObj* level = target.level;
    const UT_String oldName = level->GetLevelName();
    // Serves both as the dialog's caption text and as the name of the undo step; it stays empty
    // for types without a case below.
    UT_String label;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
        label = ElementLabel("IDS_RENAME_DRAWING_ELEMENT");
        break;
    case AS_BITMAP_LEVEL:
        label = ElementLabel("IDS_RENAME_IMAGE_ELEMENT");
        break;
    case AS_SOUND_LEVEL:
        label = ElementLabel("IDS_RENAME_SOUND_ELEMENT");
        break;
    case AS_MEDIA_LINK_LEVEL:
        label = ElementLabel("IDS_RENAME_MEDIA_ELEMENT");
        break;
    default:
        break;
    }
    // Taken by value before the dialog runs, so the command afterwards names the element by id and
    // does not need the level pointer.
    const DopeSheetLevelId id = level->GetLevelId();
    CRenameDlg dialog(label, m_window);
    dialog.SetName(oldName);
    dialog.Attach(scene);
    if (dialog.Exec() != 1)
        return;
    const UT_String newName = dialog.GetName();
    // Accepting the old name must not leave an empty undo step. The comparison is by exact bytes,
    // so changing "Arm" to "arm" still counts as a rename.
    if (newName.utf8() == oldName.utf8())
        return;
    DC_RenameLevelCommand rename(project, true, id, newName, SceneIdOf(*scene));
    RunCommand(rename, label);
}

// The common end of the hide and show actions. All the ids go into one command, so a single undo
// reverts the whole list; an empty list does nothing.
void DS_DopeSheetViewImpl::HideShowColumn(const std::vector<DopeSheetLevelId>& ids, bool show,
                                          const UT_String& label)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene || ids.empty())
        return;
    DC_ShowLevelCommand visibility(project, true, ids, show, AS_GlobalCellIteratorObservable,
                                   SceneIdOf(*scene));
    RunCommand(visibility, label);
}

void DS_DopeSheetViewImpl::HideCurrent()
{
    const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    // The last visible element cannot be hidden this way, which keeps at least one column in the
    // sheet.
    if (!level || m_rules.GetVisibleNumber() <= 1)
        return;
    HideShowColumn({level->GetLevelId()}, false, ElementLabel("IDS_HIDE_ELEMENT"));
}

void DS_DopeSheetViewImpl::ShowAll()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    // Equal counts mean that nothing is hidden, which saves the walk over the order.
    if (!scene || m_rules.GetVisibleNumber() == m_rules.GetNumberOfElements())
        return;
    const AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    std::vector<DopeSheetLevelId> hidden;
    // Walks nodes, not columns, since a hidden element has no column to be found by.
    for (int node = 0; node < order.GetSize(); ++node) {
        if (!order.IsLevelVisible(node))
            hidden.push_back(order.GetLevelId(node));
    }
    if (!hidden.empty())
        HideShowColumn(hidden, true, ElementLabel("IDS_SHOW_ALL_ELEMENT"));
}

void DS_DopeSheetViewImpl::HideAllOthers()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!scene || !level || m_rules.GetVisibleNumber() < 2)
        return;
    const AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    const int current = order.GetIdxFromLevelId(level->GetLevelId());
    std::vector<DopeSheetLevelId> others;
    // Only visible columns are walked, so elements that are hidden already, or that have no column
    // in this group, stay out of the command. Each column is converted to its node before it is
    // compared with the current one, which is a node index too.
    for (int column = 0; column < order.GetVisibleSize(kElementColumns); ++column) {
        const int node = order.GetIdxFromVisIdx(kElementColumns, column);
        if (node != current)
            others.push_back(order.GetLevelId(node));
    }
    HideShowColumn(others, false, ElementLabel("IDS_DS_HIDE_ALL_OTHERS"));
}

void DS_DopeSheetViewImpl::DopeSheetListReorder(int from, int to)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene || from == to)
        return;
    const AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    if (from < 0 || from >= order.GetSize())
        return;
    // The id is read before the move, while the index still points at this element.
    std::vector<DopeSheetLevelId> ids{order.GetLevelId(from)};
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    // No observer is passed here, unlike in DopeSheetGridReorder: the grid has not moved anything
    // itself and needs the notice of the move.
    DC_SwitchLevelCommand move(project, true, cells, ids, from, to, nullptr, SceneIdOf(*scene));
    RunCommand(move, ElementLabel("IDS_REORDER_ELEMENT"));
    ReloadListBox();
}

void DS_DopeSheetViewImpl::DopeSheetGridReorder(const char* label, int from, int to)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!project || !scene || from == to)
        return;
    const AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    if (from < 0 || from >= order.GetSize())
        return;
    std::vector<DopeSheetLevelId> ids{order.GetLevelId(from)};
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    // The grid has moved its column already: the move's notice is not for us.
    DC_SwitchLevelCommand move(project, true, cells, ids, from, to, this, SceneIdOf(*scene));
    RunCommand(move, ElementLabel(label));
}

// For moves that did not start as a column drag. DopeSheetGridReorder leaves this view out of the
// notice, so the grid and the list are rebuilt here by hand. The selection comes last because it
// has to be set on the rebuilt columns.
void DS_DopeSheetViewImpl::ElementSendTo(const char* label, int from, int to)
{
    DopeSheetGridReorder(label, from, to);
    InternalUpdate();
    ReloadListBox();
    UpdateSelection(false);
}

void DS_DopeSheetViewImpl::ArrangeToColumn(const char* label, int target)
{
    // Columns become node indexes as the grid's column drag makes them, so
    // that pegs and hidden elements in between stay where they are.
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!scene)
        return;
    const AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    const int column = AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(kElementColumns).index;
    const int columns = order.GetVisibleSize(kElementColumns);
    // The callers pass the neighbouring or outermost column unchecked and rely on this test:
    // stepping left from column 0 asks for -1, stepping right from the last asks for the column
    // count, and both end here quietly.
    if (column < 0 || column >= columns || target < 0 || target >= columns || target == column)
        return;
    // The destination is the column to land in front of, counted before the move. Going from
    // column 1 to 3 therefore gives 4, since the element's own place closes up behind it; going
    // from 3 to 1 gives 1. Moving to the last of five columns gives 5, one past the end.
    int from = column;
    int to = target > column ? target + 1 : target; // in front of that column
    // Rewrites both values in place, from columns to node indexes; a negative result means that
    // there is no move to make.
    DS_ColumnMoveRule(order, from, to);
    if (from < 0 || to < 0)
        return;
    ElementSendTo(label, from, to);
}

void DS_DopeSheetViewImpl::ElementSendBackward()
{
    ArrangeToColumn("IDS_DS_ARRANGE_SEND_FORWARD",
                    AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(kElementColumns).index + 1);
}

void DS_DopeSheetViewImpl::ElementBringForward()
{
    ArrangeToColumn("IDS_DS_ARRANGE_SEND_BACKWARD",
                    AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(kElementColumns).index - 1);
}

void DS_DopeSheetViewImpl::ElementSendToBack()
{
    // With nothing visible the target is -1, which ArrangeToColumn turns down.
    ArrangeToColumn("IDS_DS_ARRANGE_SEND_TO_FRONT", m_rules.GetVisibleNumber() - 1);
}

void DS_DopeSheetViewImpl::ElementBringToFront()
{
    ArrangeToColumn("IDS_DS_ARRANGE_SEND_TO_BACK", 0);
}

void DS_DopeSheetViewImpl::DefaultElementColor()
{
    PR_UserColorSettings* settings =
        CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetTimelineSettings() : nullptr;
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!settings || !level)
        return;
    // The setting replaces the column's stored one as a whole, so the width goes back to its
    // default together with the colour. It is written straight to the project's settings and not
    // through RunCommand.
    PR_UserColorSettings::ColumnSettings setting = ElementDefaultColour(level->GetLevelType());
    setting.width = PR_UserColorSettings::kDefaultWidth;
    settings->SetSettingForLevelObj(*level, setting);
    UpdateOneElement(level);
    // The project pointer needs no second test: settings could only be found through it.
    if (AS_DopeSheetNotifProxy* hub = CAnimationSetObj::s_pAS->GetDopeSheetNotifProxy())
        hub->NotifyPreferences(this);
    // The grid exists only once the panes have been built, while the setting can be changed before
    // that.
    if (m_grid)
        m_grid->viewport()->update();
}

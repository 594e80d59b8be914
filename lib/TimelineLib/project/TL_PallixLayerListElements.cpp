// Element edits from the timeline: elements added (never past the limit),
// renamed, annotated, cloned or duplicated, and files imported. An edit may
// fail and give no reverse, so each command runs here and only a reverse it
// gives joins the undo list: a failed edit leaves the history as it was.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_SPCompositionOrder.h"
#include "CAddLevelDlg.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CRenameDlg.h"
#include "DC_CreateLevelCommand.h"
#include "DC_ElementCellCommands.h"
#include "DC_FileImporterLink.h"
#include "DC_InsertFileCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DS_AnnotationDlg.h"
#include "GUT_FileDialog.h"
#include "GUT_ProgressWnd.h"
#include "TL_PallixLayerList.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace {

bool TL_RecordElementEdit(CAnimationSetObj* project, UT_Command& command, const char* labelId)
{
    std::unique_ptr<UT_Command> reverse(command.Execute());
    if (!reverse)
        return false;
    project->GetUndoRedoManager()->AddUndo(std::move(reverse),
                                           UT_LoadString(UT_String(labelId), "TL_Strings"));
    return true;
}

} // namespace

bool TL_PallixLayerList::CloneSelection()
{
    // The work is left to a temporary ElementCellCommands acting on the shared cell iterator. Its
    // result goes straight back to the caller, and no undo entry is added at this level.
    return ElementCellCommands().Clone(AS_GlobalCellIteratorObservable);
}

bool TL_PallixLayerList::DuplicateSelection()
{
    return ElementCellCommands().Duplicate(AS_GlobalCellIteratorObservable);
}

namespace {

// Quick adds: the base name's id, the element kind and its frames.
struct TL_QuickElement
{
    // A string id, not the name itself: TL_QuickAdd loads it from AS_Strings and then makes it
    // unique in the scene.
    const char* baseName;
    int type;
    // Length passed on to AddElement. Pegs have 0, the same value the dialog path gives them.
    int frames;
};

// The type number reaches the importer unchanged, so an entry here must keep to the codes that
// DC_FileImporterLink::AddElement accepts.
constexpr TL_QuickElement kTLQuickVector{"IDS_AS_DRAWING_BASE_NAME", 0, 10};
constexpr TL_QuickElement kTLQuickImage{"IDS_AS_IMAGE_BASE_NAME", 1, 10};
constexpr TL_QuickElement kTLQuickSound{"IDS_AS_SOUND_BASE_NAME", 2, 10};
constexpr TL_QuickElement kTLQuickPeg{"IDS_AS_PEG_BASE_NAME", 3, 0};
constexpr TL_QuickElement kTLQuickCamera{"IDS_AS_CAMERA_BASE_NAME", 4, 10};
constexpr TL_QuickElement kTLQuickMedia{"IDS_AS_MEDIA_BASE_NAME", 5, 10};
// The three effect kinds share one base name and differ only by type. UniqLevelName keeps their
// elements apart in the scene.
constexpr TL_QuickElement kTLQuickColorFx{"IDS_AS_EFFECT_BASE_NAME", 6, 20};
constexpr TL_QuickElement kTLQuickClipFx{"IDS_AS_EFFECT_BASE_NAME", 7, 20};
constexpr TL_QuickElement kTLQuickShadowFx{"IDS_AS_EFFECT_BASE_NAME", 8, 20};

// A null project counts as not editing a template, so callers show no warning for it and rely on
// their own null checks to stop.
bool TL_EditingTemplate(CAnimationSetObj* project)
{
    return project && !project->IsCurrDSaScene();
}

void TL_WarnTemplateMode()
{
    UT_WarningMessage(UT_LoadString(UT_String("IDS_TL_NOT_ALLOWED_TEMPLATE_MODE"), "TL_Strings"));
}

// The rename dialog's title for the element's class; empty for others.
const char* TL_RenameTitleId(const AS_DopeSheetLevelObj& level)
{
    // The class is tested before the level type, so an effect gets the effect title whatever type
    // it reports.
    if (dynamic_cast<const AS_EffectLevel*>(&level))
        return "IDS_TL_RENAME_EFFECT_ELEMENT";
    switch (level.GetLevelType()) {
    case AS_VECTOR_LEVEL:
        return "IDS_TL_RENAME_DRAWING_ELEMENT";
    case AS_BITMAP_LEVEL:
        return "IDS_TL_RENAME_IMAGE_ELEMENT";
    case AS_SOUND_LEVEL:
        return "IDS_TL_RENAME_SOUND_ELEMENT";
    case AS_PEG_LEVEL:
        return "IDS_TL_RENAME_PEG_ELEMENT";
    case AS_CAMERA_LEVEL:
        return "IDS_TL_RENAME_CAMERA_ELEMENT";
    case AS_MEDIA_LINK_LEVEL:
        return "IDS_TL_RENAME_MEDIA_ELEMENT";
    default:
        // RenameSelection turns this null into an empty title, so an element of another type can
        // still be renamed.
        return nullptr;
    }
}

} // namespace

// Asks for count, name and type, then hands over to the four-argument AddElement, which applies
// the limit. Nothing in the project changes before that call, so leaving the dialog early needs no
// undo.
void TL_PallixLayerList::AddElement()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    CAddLevelDlg dialog(QApplication::activeWindow());
    dialog.Attach(scene);
    // Only the first 16 characters of the project name seed the suggestion. The cut comes before
    // UniqLevelName, so whatever that adds to make the name unique is not cut off.
    dialog.SetName(scene->UniqLevelName(m_project->Get_AnimationSet_Name().substr(0, 16)));
    dialog.SetNumber(1);
    dialog.SetType(0);
    if (dialog.Exec() != 1)
        return;
    const int type = dialog.GetType();
    // The type is known only once the dialog closes, so the template check has to wait until here.
    // The AddElement called below does not repeat it.
    if (type == AS_MEDIA_LINK_LEVEL && TL_EditingTemplate(m_project)) {
        TL_WarnTemplateMode();
        return;
    }
    AddElement(static_cast<unsigned>(dialog.GetNumber()), dialog.GetName(), type,
               type == AS_PEG_LEVEL ? 0 : 20);
}

// Shared end of the dialog and quick adds. A request that passes the limit is cut down to the room
// left, not refused, and the caller is not told how many were added. Media elements in template
// mode must be stopped by the caller.
void TL_PallixLayerList::AddElement(unsigned count, const UT_String& name, int type, int frames)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    DC_FileImporterLink* importer = UT_Link<DC_FileImporterLink>::Get();
    if (!scene || !importer)
        return;
    // Live elements only: the scene keeps deleted ones for undo.
    AS_CompositionOrder* order = scene->GetSPCompositionOrder();
    if (!order)
        return;
    const int existing = order->GetSize();
    // The sum is made in long long so that a large count cannot overflow int before the limit is
    // applied. With a limit of 100, 98 elements and a count of 5, min(100, 103) gives 100, so 2
    // are added.
    const int total = static_cast<int>(
        std::min<long long>(GetMaxNumberOfLayers(), static_cast<long long>(existing) + count));
    // Covers a count of zero and a scene at or over the limit. Without it, a scene over the limit
    // would give a negative difference, which the unsigned cast below would turn into a huge
    // count.
    if (total <= existing)
        return;
    importer->AddElement(static_cast<unsigned>(total - existing), name, type, frames, true, nullptr, true);
}

namespace {

// Adds one element without a dialog. It checks the scene itself because it needs one to build the
// unique name before AddElement makes its own checks.
void TL_QuickAdd(TL_PallixLayerList& rows, CAnimationSetObj* project, const TL_QuickElement& kind)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    const UT_String name = scene->UniqLevelName(UT_LoadString(UT_String(kind.baseName), "AS_Strings"));
    rows.AddElement(1, name, kind.type, kind.frames);
}

} // namespace

void TL_PallixLayerList::AddVectorElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickVector);
}

void TL_PallixLayerList::AddImageElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickImage);
}

void TL_PallixLayerList::AddSoundElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickSound);
}

void TL_PallixLayerList::AddPegElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickPeg);
}

void TL_PallixLayerList::AddCameraElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickCamera);
}

void TL_PallixLayerList::AddMediaElement()
{
    // Media is the one quick add refused in a template. The test comes first so that the user gets
    // the warning and no name is built.
    if (TL_EditingTemplate(m_project)) {
        TL_WarnTemplateMode();
        return;
    }
    TL_QuickAdd(*this, m_project, kTLQuickMedia);
}

void TL_PallixLayerList::AddColorFxElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickColorFx);
}

void TL_PallixLayerList::AddClipFxElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickClipFx);
}

void TL_PallixLayerList::AddDropShadowFxElement()
{
    TL_QuickAdd(*this, m_project, kTLQuickShadowFx);
}

// Renames the first selected element only, even when several are selected.
void TL_PallixLayerList::RenameSelection()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_DopeSheetLevelObj* level = FirstSelectedLevel();
    if (!scene || !level)
        return;
    const char* titleId = TL_RenameTitleId(*level);
    // Used twice: as the dialog's title and, if the rename succeeds, as the label of the undo
    // step.
    UT_String title = titleId ? UT_LoadString(UT_String(titleId), "TL_Strings") : UT_String();
    CRenameDlg dialog(title, QApplication::activeWindow());
    dialog.SetName(level->GetLevelName());
    dialog.Attach(scene);
    if (dialog.Exec() != 1)
        return;
    // The command gets the element and scene by id, not by pointer.
    DC_RenameLevelCommand command(m_project, true, level->GetLevelId(), dialog.GetName(),
                                  scene->GetDopeSheetId());
    std::unique_ptr<UT_Command> reverse(command.Execute());
    // The reverse is moved into the undo list, which then owns it. When Execute gives null,
    // nothing is filed.
    if (reverse)
        m_project->GetUndoRedoManager()->AddUndo(std::move(reverse), title);
}

void TL_PallixLayerList::InsertSelectionAnnotation()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    // The note belongs to the cell iterator's current element, whereas renaming takes the first
    // selected one.
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!scene || !level)
        return;
    DS_AnnotationDlg dialog(QApplication::activeWindow());
    dialog.SetAnnotation(level->GetAnnotation());
    if (dialog.Exec() != 1)
        return;
    DC_ModifyElementNoteCommand command(m_project, dialog.GetAnnotation(), level->GetLevelId(),
                                        scene->GetDopeSheetId());
    std::unique_ptr<UT_Command> reverse(command.Execute());
    if (reverse)
        m_project->GetUndoRedoManager()->AddUndo(
            std::move(reverse), UT_LoadString(UT_String("IDS_TL_MODIFY_ELEMENT_NOTE"), "TL_Strings"));
}

// Imports the chosen files in two passes, drawings through the importer and the rest through an
// insert command, inside one undo mark. Past OpenUndoMark there must be no early return: the mark
// has to be closed or cancelled at the end.
void TL_PallixLayerList::FileImport()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    DC_FileImporterLink* link = UT_Link<DC_FileImporterLink>::Get();
    if (!scene || !link)
        return;
    DC_FileImporterLink& importer = *link;
    UT_String filter;
    // These four kinds decide what the file dialog offers. The drawings kind is tested again below
    // to split the choice.
    importer.GetAllFilterForImport(filter, DC_FileImporterLink::kFlash | DC_FileImporterLink::kImages |
                                               DC_FileImporterLink::kSounds | DC_FileImporterLink::kDrawings);
    PL_FileSpec folder;
    folder.IFileSpec(PL_FileSpec::kDocumentsFolder);
    std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(true, folder, filter, nullptr, "LastImport", UT_String());
    std::vector<PL_FileSpec> drawings;
    // Moves the drawings to their own list, keeping both lists in the order chosen. Since erase
    // already returns the next element, the iterator advances by hand only when nothing was
    // erased; doing both would skip a file.
    for (auto it = files.begin(); it != files.end();) {
        if (importer.IsFormatSupported(it->GetExtension(), DC_FileImporterLink::kDrawings)) {
            drawings.push_back(*it);
            it = files.erase(it);
        } else {
            ++it;
        }
    }
    UT_UndoRedoManager* undo = m_project->GetUndoRedoManager();
    const UT_String label = UT_LoadString(UT_String("IDS_DC_INSERT_FILE"), "DC_Strings");
    undo->OpenUndoMark();
    // Cleared by whichever pass succeeds, so one success is enough to keep the step.
    bool nothingDone = true;
    if (!drawings.empty() && importer.AddAndInsertIllustratorFile(drawings))
        nothingDone = false;
    if (!files.empty()) {
        // The progress window lives only in this block and outlasts the command, which is handed
        // it and declared after it.
        GUT_ProgressWnd progress(nullptr, "InsertFile", false);
        progress.setWindowTitle(label.ToQString());
        progress.Show();
        DC_InsertFileCommand command(m_project, true, AS_GlobalCellIteratorObservable,
                                     scene->GetDopeSheetId(), files, progress);
        if (UT_Command* reverse = command.Execute()) {
            undo->AddUndo(reverse, label);
            nothingDone = false;
        }
    } else {
        importer.ShowError(UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings"));
    }
    importer.ClearError();
    // Cancelling keeps an empty step out of the history when no pass changed anything.
    if (nothingDone)
        undo->CancelUndoMark();
    else
        undo->CloseUndoMark(label);
}

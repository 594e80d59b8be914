// The sheet's imports of image files, plain or vectorized, of plug-in
// drawings and of scans into cells, and its update from templates.

#include "DS_ImportActions.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "BM_Bitmap.h"
#include "BM_System.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_FileImporterLink.h"
#include "DC_TWAINAcquireImageCommandCreator.h"
#include "DC_UpdateFromTemplate.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DS_ActionShell.h"
#include "GUT_MainWindow.h"
#include "IM_BmpVectorize.h"
#include "IM_FrameworkImpl.h"
#include "PL_FileSpec.h"
#include "PR_AnnoyingMessages.h"
#include "UT_BitmapAccumulator.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_TWAIN.h"
#include "UT_UndoRedoManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The views draw what the program's position shows: told once cells were
// made under it, they show the new drawings at once.
void DS_AnnounceImportedCells()
{
    AS_CellIteratorObserverData moved;
    moved.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    moved.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, moved);
}

} // namespace

// The shell is passed as a function and asked for at each use, so it need not exist yet when this
// object is made.
DS_ImportActions::DS_ImportActions(std::function<DS_ActionShell&()> shell) : m_shell(std::move(shell)) {}

void DS_ImportActions::ImportVectorized()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return;
    std::vector<PL_FileSpec> files;
    // These values are what the dialog is handed to begin with; the import uses whatever they hold
    // once it is accepted. Cancelling returns before anything is changed.
    unsigned char threshold = 127;
    unsigned filter = IM_BmpVectorize::kNoFilter;
    bool withTexture = false;
    if (!m_shell().ImportVectorize(files, threshold, filter, withTexture, GUT_MainWindow::Get()))
        return;
    // From the current cell on; the program's position stays where it is.
    IM_BmpVectorize import(AS_GlobalCellIteratorObservable, project, files, threshold, filter,
                           withTexture ? IM_BmpVectorize::eWithTexture : IM_BmpVectorize::eBlackAndWhite);
    // The views are told only when the import reports success.
    if (import.VectorizeBmp())
        DS_AnnounceImportedCells();
}

void DS_ImportActions::ImportFromPlugin()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    DC_FileImporterLink* importer = UT_Link<DC_FileImporterLink>::Get();
    if (!project || !importer)
        return;
    PL_FileSpec documents;
    documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
    UT_String filter;
    IM_FrameworkImpl::GetInstance().GetAllDrawingImportersDialogFilter(filter);
    const std::vector<PL_FileSpec> files =
        m_shell().GetOpenFileNames(true, documents, filter, "PluginImport", GUT_MainWindow::Get());
    if (files.empty())
        return;
    // Plug-in files come in flattened; the file import keeps layers.
    UT_AnnoyingInfoMessage("IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS");
    // The importer is handed the global iterator itself and may move it, so the position is noted
    // here and put back before the views are told.
    const AS_CellIterator noted(AS_GlobalCellIteratorObservable);
    UT_UndoRedoManager& undo = *project->GetUndoRedoManager();
    // Everything the importer files between the two marks becomes one undo step under a single
    // label, however many files were chosen.
    undo.OpenUndoMark();
    importer->ImportIllustratorFile(files, AS_GlobalCellIteratorObservable, false);
    undo.CloseUndoMark(UT_LoadString(UT_String("IDS_DC_INSERT_FILE"), "DC_Strings"));
    AS_GlobalCellIteratorObservable = noted;
    DS_AnnounceImportedCells();
    // Errors are shown last, when the undo mark is closed and the position restored.
    importer->ShowError(UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings"));
}

UT_TWAIN* DS_ImportActions::Scanner()
{
    // The scanner is created on first use and then shared by the scan actions. If creation gives
    // null, the next call tries again.
    if (!m_scanner)
        m_scanner = UT_TWAIN::CreateInstance();
    return m_scanner;
}

void DS_ImportActions::SelectScanSource()
{
    if (UT_TWAIN* scanner = Scanner())
        scanner->selectDS();
}

void DS_ImportActions::Scan()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    UT_TWAIN* scanner = Scanner();
    // The source is opened only once project and scanner are known to exist, and a nonzero result
    // means it did not open. From here on closeCurrentState() has to be reached.
    if (!project || !scanner || scanner->openDS() != 0)
        return;
    // The command creator gets a copy of the position, not the global iterator.
    AS_CellIterator position(AS_GlobalCellIteratorObservable);
    CDopeSheetObj* scene = position.GetDopeSheet();
    const AS_DopeSheetId sceneId = scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    // The creator receives the images while enableDS() runs, so it and the position and options it
    // was given must live until the source is closed.
    DC_TWAINAcquireImageCommandCreator creator(project, true, position, options, sceneId);
    scanner->enableDS(&creator);
    scanner->closeCurrentState();
    DS_AnnounceImportedCells();
}

void DS_ImportActions::ScanVectorized()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    UT_TWAIN* scanner = Scanner();
    if (!project || !scanner || scanner->openDS() != 0)
        return;
    // Here the images are only gathered; the cells are made afterwards, once the settings are
    // known.
    UT_BitmapAccumulator scans;
    const int scanned = scanner->enableDS(&scans);
    if (scanned == 0 && !scans.m_bitmaps.empty()) {
        unsigned char threshold = 127;
        unsigned filter = IM_BmpVectorize::kNoFilter;
        bool withTexture = false;
        // Only the first scan goes to the dialog, but the chosen threshold, filter and texture
        // setting apply to all of them.
        if (m_shell().VectorizeScans(scans.m_bitmaps.front().get(), threshold, filter, withTexture,
                                     GUT_MainWindow::Get())) {
            // These pointers are borrowed from scans, which keeps the bitmaps and must outlive the
            // import.
            std::vector<const BM_Bitmap*> images;
            for (const auto& image : scans.m_bitmaps)
                images.push_back(image.get());
            IM_BmpVectorize import(AS_GlobalCellIteratorObservable, project, images, threshold, filter,
                                   withTexture ? IM_BmpVectorize::eWithTexture
                                               : IM_BmpVectorize::eBlackAndWhite);
            if (import.VectorizeBmp())
                DS_AnnounceImportedCells();
        }
    }
    // Reached after a failed scan or a cancelled dialog as well, so an opened source does not stay
    // open.
    scanner->closeCurrentState();
}

// Imports the files at the program's position. The group is filed as one
// step whenever it holds something: an import that failed part way has
// still changed the scene, and that part must undo. The files that did not
// go in are reported after.
void DS_ImportActions::ImportFiles(const std::vector<PL_FileSpec>& files, bool sounds)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    DC_FileImporterLink* importer = UT_Link<DC_FileImporterLink>::Get();
    if (!project || !importer || files.empty())
        return;
    // The importer only borrows the group to add its commands. Ownership passes to the undo
    // manager if it holds something; an empty group is simply freed here.
    auto group = std::make_unique<UT_ComplexCommand>();
    if (sounds)
        importer->ImportSoundFile(files, AS_GlobalCellIteratorObservable, group.get(), true, true);
    else
        importer->ImportImageFile(files, AS_GlobalCellIteratorObservable, group.get(), true, true);
    if (!group->IsEmpty())
        project->GetUndoRedoManager()->AddUndo(std::move(group),
                                               UT_LoadString(UT_String("IDS_DC_INSERT_FILE"), "DC_Strings"));
    importer->ShowError(UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings"));
}

void DS_ImportActions::ImportImages()
{
    // The file filter below comes from BM_System, so it has to be ready before the dialog is
    // opened.
    if (!BM_System::Initialize())
        return;
    PL_FileSpec pictures;
    pictures.IFileSpec(PL_FileSpec::kPicturesFolder);
    UT_String extension;
    UT_String filter;
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    // An empty list of files makes ImportFiles() return at once, with no undo step and no error
    // shown.
    ImportFiles(m_shell().GetOpenFileNames(true, pictures, filter, "ImageImport", GUT_MainWindow::Get()),
                false);
}

void DS_ImportActions::UpdateDrawingsFromTemplate(QWidget* parent)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return;
    const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    AS_COVisIdxCol columns;
    // Both ends are included: a selection from column 2 to 4 gives 2, 3 and 4. A negative left
    // index gives no columns at all.
    for (int column = cells.GetTopLeft().index; column >= 0 && column <= cells.GetBottomRight().index;
         ++column)
        columns.emplace_back(AS_COVisIdx::eDopeSheet, column);
    DC_UpdateFromTemplate update(project, AS_GlobalCellIteratorObservable, columns);
    DD_DrawingUpdateInfoCol list;
    // The same object first lists the changed drawings and later applies the update. In between
    // the list goes through ValidateDrawings(), and a refusal there leaves before Update() is
    // called.
    update.CheckChangedDrawings(list);
    bool colours = false;
    if (!m_shell().ValidateDrawings(list, colours, parent))
        return;
    // A null result means there is nothing to undo, so no step is filed.
    if (UT_Command* reverse = update.Update(list, colours))
        project->GetUndoRedoManager()->AddUndo(
            reverse, UT_LoadString(UT_String("IDS_DS_UPDATE_DRAWING_CMD"), "DS_Strings"));
}

// The sheet's import of image files vectorized into cells, and its scans.

#include "AS_CellIteratorObservable.h"
#include "BM_Bitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_FileImporterLink.h"
#include "DC_TWAINAcquireImageCommandCreator.h"
#include "DD_DropMode.h"
#include "DS_ActionShell.h"
#include "DS_DopeSheetViewImpl.h"
#include "GUT_MainWindow.h"
#include "IM_BmpVectorize.h"
#include "IM_FrameworkImpl.h"
#include "PR_AnnoyingMessages.h"
#include "UT_BitmapAccumulator.h"
#include "UT_LoadString.h"
#include "UT_TWAIN.h"
#include "UT_UndoRedoManager.h"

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

void DS_DopeSheetViewImpl::DopeSheetImportVectorize()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return;
    std::vector<PL_FileSpec> files;
    unsigned char threshold = 127;
    unsigned filter = IM_BmpVectorize::kNoFilter;
    bool withTexture = false;
    if (!Shell().ImportVectorize(files, threshold, filter, withTexture, GUT_MainWindow::Get()))
        return;
    // From the current cell on; the program's position stays where it is.
    IM_BmpVectorize import(AS_GlobalCellIteratorObservable, project, files, threshold, filter,
                           withTexture ? IM_BmpVectorize::eWithTexture : IM_BmpVectorize::eBlackAndWhite);
    if (import.VectorizeBmp())
        DS_AnnounceImportedCells();
}

void DS_DopeSheetViewImpl::DopeSheetImportFromPlugin()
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
        Shell().GetOpenFileNames(true, documents, filter, "PluginImport", GUT_MainWindow::Get());
    if (files.empty())
        return;
    // Plug-in files come in flattened; the file import keeps layers.
    UT_AnnoyingInfoMessage("IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS");
    const AS_CellIterator noted(AS_GlobalCellIteratorObservable);
    UT_UndoRedoManager& undo = *project->GetUndoRedoManager();
    undo.OpenUndoMark();
    importer->ImportIllustratorFile(files, AS_GlobalCellIteratorObservable, false);
    undo.CloseUndoMark(UT_LoadString(UT_String("IDS_DC_INSERT_FILE"), "DC_Strings"));
    AS_GlobalCellIteratorObservable = noted;
    DS_AnnounceImportedCells();
    importer->ShowError(UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings"));
}

UT_TWAIN* DS_DopeSheetViewImpl::GetScanner()
{
    if (!m_scanner)
        m_scanner = UT_TWAIN::CreateInstance();
    return m_scanner;
}

void DS_DopeSheetViewImpl::DopeSheetTWAINSelectSource()
{
    if (UT_TWAIN* scanner = GetScanner())
        scanner->selectDS();
}

void DS_DopeSheetViewImpl::DopeSheetTWAINAcquire()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    UT_TWAIN* scanner = GetScanner();
    if (!project || !scanner || scanner->openDS() != 0)
        return;
    AS_CellIterator position(AS_GlobalCellIteratorObservable);
    CDopeSheetObj* scene = position.GetDopeSheet();
    const AS_DopeSheetId sceneId = scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    DC_TWAINAcquireImageCommandCreator creator(project, true, position, options, sceneId);
    scanner->enableDS(&creator);
    scanner->closeCurrentState();
    DS_AnnounceImportedCells();
}

void DS_DopeSheetViewImpl::DopeSheetTWAINAcquireVectorize()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    UT_TWAIN* scanner = GetScanner();
    if (!project || !scanner || scanner->openDS() != 0)
        return;
    UT_BitmapAccumulator scans;
    const int scanned = scanner->enableDS(&scans);
    if (scanned == 0 && !scans.m_bitmaps.empty()) {
        unsigned char threshold = 127;
        unsigned filter = IM_BmpVectorize::kNoFilter;
        bool withTexture = false;
        if (Shell().VectorizeScans(scans.m_bitmaps.front().get(), threshold, filter, withTexture,
                                   GUT_MainWindow::Get())) {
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
    scanner->closeCurrentState();
}

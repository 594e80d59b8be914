/*
 * Turns a list of files into new elements and gathers their undo into one complex command. Each
 * file is sorted by extension: images and sounds get an element made for them and then filled,
 * Flash files are handed whole to the importer. The work goes through the program-wide cell
 * iterator, which the importer moves and this code reads back and resets. Images and sounds are
 * inserted silently and announced together after the loop, while Flash imports are told to notify
 * themselves.
 */
#include "DC_InsertFileCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_FileImporterLink.h"
#include "DC_RemoveLevelCommand.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <memory>

DC_InsertFileCommand::DC_InsertFileCommand(CAnimationSetObj* project, bool notify,
                                           const AS_CellIterator& iterator, const AS_DopeSheetId& scene,
                                           std::vector<PL_FileSpec>& files, UT_Progress& progress)
    : DC_IteratorCommand(project, notify, iterator, scene), m_files(files), m_progress(progress)
{
}

// Undoing an inserted image or sound means removing its whole element, so one id is enough. Being
// virtual, it lets a derived class supply another undo. Execute has already returned when there is
// no project, so it never adds the nullptr.
UT_Command* DC_InsertFileCommand::GetReverseAddElementCommand(const DopeSheetLevelId& id)
{
    if (!m_project)
        return nullptr;
    return new DC_RemoveLevelCommand(m_project, true, GetSceneId(), {id});
}

UT_Command* DC_InsertFileCommand::Execute()
{
    DC_FileImporterLink* importer = UT_Link<DC_FileImporterLink>::Get();
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!importer || !scene)
        return nullptr;
    auto result = std::make_unique<UT_ComplexCommand>();
    m_progress.SetRange(0, static_cast<unsigned>(m_files.size()), 1);

    // Remembered because importing can move the program's frame; it is set again before each fill
    // and after each file, so that all files start at the same frame.
    const int frame = m_iterator.GetCurrentFrame();
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> shared;
    for (const PL_FileSpec& file : m_files) {
        // Cancelling stops before the next file; what is already inserted stays, and is still
        // announced and undoable.
        if (m_progress.Cancelled())
            break;
        m_progress.SetMsg(file.GetName(true));
        // At most the first 16 characters of the display name are kept, then made unique in the
        // scene.
        const UT_String name = scene->UniqLevelName(UT_String(file.GetDisplayName().substr(0, 16)));
        const UT_String extension = file.GetExtension();
        const bool image = importer->IsFormatSupported(extension, DC_FileImporterLink::kImages);
        // Images take precedence: an extension that both kinds support is imported as an image.
        const bool sound = !image && importer->IsFormatSupported(extension, DC_FileImporterLink::kSounds);
        if (image || sound) {
            UT_ComplexCommand creation;
            if (importer->AddElement(1, name, image ? 1 : 2, 10, false, &creation, true)) {
                // Relies on AddElement leaving the program's position on the element it made.
                const DopeSheetLevelId made = AS_GlobalCellIteratorObservable.GetCurrentLevelId();
                AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
                AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
                UT_ComplexCommand content;
                const std::vector<PL_FileSpec> one{file};
                const bool filled = image ? importer->ImportImageFile(one, AS_GlobalCellIteratorObservable,
                                                                      &content, false, false)
                                          : importer->ImportSoundFile(one, AS_GlobalCellIteratorObservable,
                                                                      &content, false, false);
                if (filled) {
                    // The removal replaces the undo collected in creation and content, which is
                    // discarded at the end of this block.
                    result->AddCommand(GetReverseAddElementCommand(made));
                    ids.push_back(made);
                    AS_CellIterator here(m_iterator);
                    InitCellIterator(here);
                    shared.push_back(here.GetCommonLevelId());
                } else {
                    // The element made for it goes again.
                    std::unique_ptr<UT_Command>(creation.Execute());
                }
            }
        } else if (importer->IsFormatSupported(extension, DC_FileImporterLink::kFlash)) {
            auto content = std::make_unique<UT_ComplexCommand>();
            if (importer->ImportFlashFile({file}, AS_GlobalCellIteratorObservable, content.get(), true,
                                          false))
                result->AddCommand(content.release());
        }
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        m_progress.NextStep();
        m_progress.PeekAndPump();
    }

    if (!ids.empty())
        if (AS_DopeSheetNotifProxy* hub = Announcer())
            hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, *scene, ids, shared);
    // Runs even after a cancel or when nothing was inserted, so that kept errors don't turn up in
    // a later import.
    importer->ShowError(UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings"));
    if (result->IsEmpty())
        return nullptr;
    return result.release();
}

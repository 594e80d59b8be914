/*
 * Holds one project with its settings and folder, and carries it through loading, saving and
 * release. Both InitDocument forms fill the project and end in StartProject, which sets the global
 * cell iterator and has the application build its editors; the destructor reverses this, editors
 * first and project last. Saving gathers project and template changes in one journal that
 * DoFileSave executes, and Save As prepares a new folder before going the same way. The current
 * project, the cell iterator and the template manager are global, so they are set and cleared
 * along with the document.
 */
#include "XRVDocument.h"

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "GUT_CmdUI.h"
#include "GUT_FileDialog.h"
#include "GUT_ProgressWnd.h"
#include "PR_Config.h"
#include "SPO_SettingsMgr.h"
#include "TB_Frame.h"
#include "TB_TemplateMgr.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"
#include "XRVApplication.h"
#include "XRV_RecentFileList.h"

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
// A project of version 57 or higher is saved without a question; one of version 56 or lower makes
// UpgradeWantedOrNotNeeded ask first.
constexpr int kFirstVersionWithoutUpgrade = 57;
constexpr std::size_t kCopyBlockBytes = 4096;

// A project is named after its folder, without the extension, not after the file that was opened.
UT_String ProjectNameOf(const PL_FileSpec& folder)
{
    return folder.GetName(false);
}

// Whether inner lies strictly inside outer.
bool IsInside(const PL_FileSpec& inner, const PL_FileSpec& outer)
{
    const std::string in = inner.GetUTF8Path();
    // The added slash keeps a sibling with a longer name from matching. For the outer folder
    // /w/Cat, the path /w/Cat/x starts with /w/Cat/ and is inside, /w/Cat2/x is not, and /w/Cat
    // itself is too short to count.
    const std::string out = outer.GetUTF8Path() + "/";
    return in.size() > out.size() && in.compare(0, out.size(), out) == 0;
}

// Copies in blocks and returns true only if reading, writing and closing all succeeded. A failed
// copy can leave a partial target behind.
bool CopyOneFile(const PL_FileSpec& from, const PL_FileSpec& to)
{
    std::FILE* source = from.get_fs("rb");
    if (!source)
        return false;
    std::FILE* target = to.get_fs("wb");
    if (!target) {
        std::fclose(source);
        return false;
    }
    char block[kCopyBlockBytes];
    bool whole = true;
    for (;;) {
        const std::size_t count = std::fread(block, 1, sizeof block, source);
        if (count > 0 && std::fwrite(block, 1, count, target) != count) {
            whole = false;
            break;
        }
        // A short block means the end of the file or a read error, and ferror tells which. A file
        // of 10000 bytes comes as 4096, 4096 and 1808; one of exactly 4096 needs a second read
        // that returns 0.
        if (count < sizeof block) {
            whole = std::ferror(source) == 0;
            break;
        }
    }
    std::fclose(source);
    // Closing flushes what is still buffered and can itself fail, so its result counts; it stands
    // first so that the target is closed even when the copy already failed.
    return std::fclose(target) == 0 && whole;
}
} // namespace

// The given parent is ignored. The document has no QObject parent, so its lifetime is ended by an
// explicit delete in the application.
XRVDocument::XRVDocument(QObject*) : QObject(nullptr) {}

XRVDocument::~XRVDocument()
{
    // The editors are taken down while the project still exists. After a failed load there is no
    // project, and this step is skipped.
    if (m_project) {
        if (XRVApplication* application = XRVApplication::Instance())
            application->OnCloseDocument();
    }
    ReleaseProject();
}

// Frees the project after cutting what points at it: the iterator lets go of its scene, the
// settings built on the project go first, and the global current project is cleared only if it is
// this one. It also runs for a failed load, and again in the destructor, where it then finds
// nothing to free.
void XRVDocument::ReleaseProject()
{
    if (m_project)
        AS_GlobalCellIteratorObservable.InitializeOnlyCompOrder(nullptr, nullptr);
    m_settings.reset();
    if (CAnimationSetObj::s_pAS == m_project.get())
        CAnimationSetObj::MakeCurrent(nullptr);
    m_project.reset();
    TB_TemplateMgr::Clear();
}

void XRVDocument::StartProject()
{
    CDopeSheetObj* scene = m_project->GetCurrentDopeSheet();
    // The iterator must be set before OnNewDocument, which validates it and notifies its
    // observers. A project without a current scene gives two nulls.
    AS_GlobalCellIteratorObservable.Initialize(scene, scene ? scene->GetSPCompositionOrder() : nullptr);
    if (XRVApplication* application = XRVApplication::Instance())
        application->OnNewDocument();
}

// Loads a project from its file. A failure up to and including the load undoes everything and
// throws on to the caller; fileOpen relies on that exception to drop the document.
void XRVDocument::InitDocument(PL_FileSpec const& projectFile)
{
    try {
        m_project = std::make_unique<CAnimationSetObj>();
        // The project is made current while still empty, before the loading code below runs.
        CAnimationSetObj::MakeCurrent(m_project.get());
        m_settings = std::make_unique<SPO_SettingsMgr>(m_project.get());

        PL_FileSpec file(projectFile);
        m_folder = projectFile;
        // The containing folder is the project folder, so it sets both the root directory and the
        // name.
        m_folder.Up();
        m_project->SetRootDirectory(m_folder);
        m_project->Set_AnimationSet_Name(ProjectNameOf(m_folder));
        if (!file.HasExtension(config::GetProjectExtension()))
            file.SetExtension(config::GetProjectExtension());
        // A save cut short may still have to put the project file in place.
        CDatabaseManager::RecoverInterruptedSave(m_folder);
        // Checked only after the recovery above, since the file may not have been in place until
        // then.
        if (!file.IsFile()) {
            UT_ErrorMessage(
                UT_FormatMessage(UT_LoadString("IDS_ZQV_ANIM_NOT_FOUND"), projectFile.GetFilePath()));
            throw std::runtime_error("cannot open file");
        }
        InitTemplateManager();
        if (!CDatabaseManager::LoadAnimationSet(file, m_project.get()))
            throw std::runtime_error("cannot open file");
    } catch (...) {
        // The document goes back to holding no project and no folder, so its destructor will not
        // ask the application to close editors that were never built.
        ReleaseProject();
        m_folder = PL_FileSpec();
        throw;
    }
    StartProject();
}

// Starts an untitled project with default palette and pen styles. It has no folder yet, so the
// first save has to ask for one.
void XRVDocument::InitDocument()
{
    m_project = std::make_unique<CAnimationSetObj>();
    m_project->InitializeEmptyAnim(UT_String());
    CAnimationSetObj::MakeCurrent(m_project.get());
    m_settings = std::make_unique<SPO_SettingsMgr>(m_project.get());
    m_project->Set_AnimationSet_Name(UT_LoadString("Untitled"));
    m_folder.IFileSpec();
    m_project->CreateDefaultPalette();
    m_project->CreateDefaultPenStyles();
    InitTemplateManager();
    StartProject();
}

// Before the project is read: its library items are found as it loads.
void XRVDocument::InitTemplateManager()
{
    // The template manager is shared by the whole program, so roots of an earlier project are
    // cleared before the local root (true) and the global root (false) are set.
    TB_TemplateMgr::Clear();
    TB_TemplateMgr::SetRootNode(UT_LoadString("IDS_ZQV_LOCAL_NAME\0Localizable"), true);
    TB_TemplateMgr::SetRootNode(UT_LoadString("IDS_ZQV_GLOBAL_NAME\0Localizable"), false);
    TB_TemplateMgr::GetInstance().LoadPreferedGlobals();
}

bool XRVDocument::IsModified() const
{
    return m_project && m_project->IsSomethingModified();
}

// Returns true when the save may go on: there is no project, its version is new enough, or the
// user agreed to the upgrade. An answer of 1 is the first button, Yes.
bool XRVDocument::UpgradeWantedOrNotNeeded() const
{
    if (!m_project || m_project->GetFileVersion() >= kFirstVersionWithoutUpgrade)
        return true;
    return UT_MessageBox(UT_MessageHandler::Information, UT_String(),
                         UT_LoadString("IDS_DB_WILL_UPGRADE_AS\0DB_Strings"), UT_String("Yes"),
                         UT_String("No"), UT_String()) == 1;
}

// Once the project is saved whole, a folder without the project folder's
// extension takes it; a failure leaves the name as it is.
void XRVDocument::TakeProjectFolderExtension()
{
    if (!m_folder.HasExtension(config::GetProjectDirExtension())) {
        const UT_String newName = m_folder.GetName(true) + "." + config::GetProjectDirExtension();
        if (m_folder.Rename(newName) == 0) {
            // The new path is put together from the parent folder and the new name, and m_folder
            // and the project's root directory change together, only after the rename succeeded.
            PL_FileSpec renamed(m_folder);
            renamed.Up();
            if (renamed.Add(newName) == 0) {
                m_folder = renamed;
                m_project->SetRootDirectory(m_folder);
            }
        }
    }
    if (!m_folder.IsBundle())
        m_folder.MakeBundle();
}

// Writes the project, the templates or both, and returns true only if all of it succeeded. With
// globalTemplatesOnly the project is left out unless force is set; otherwise it is written when
// modified, or in any case with force, which also skips the upgrade question.
bool XRVDocument::DoFileSave(bool globalTemplatesOnly, bool force)
{
    if (!m_project)
        return false;
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    // The heading is set only when the log is not yet displaying, so one chosen by an outer
    // operation stays.
    if (!errors->GetDisplayFlag()) {
        errors->SetHeading(UT_LoadString("IDS_DB_ERROR_SAVE_AS\0DB_Strings"));
        errors->SetDisplayFlag(true);
    }

    const bool writeProject = force || (!globalTemplatesOnly && IsModified());
    // Asked before anything is touched: "No" leaves the folder as it was.
    if (writeProject && !force && !UpgradeWantedOrNotNeeded())
        return false;
    if (writeProject) {
        CDatabaseManager::StoreAnimationSet(m_folder, m_project.get());

        // Project files of an older name left in the folder go with the save.
        const UT_String projectFileName =
            m_project->Get_AnimationSet_Name() + "." + config::GetProjectExtension();
        std::vector<PL_FileSpec> projectFiles;
        for (auto entry = m_folder.begin(); entry != m_folder.end(); ++entry) {
            if (entry->IsFile() && entry->HasExtension(config::GetProjectExtension()))
                projectFiles.push_back(*entry);
        }
        if (projectFiles.size() > 1) {
            // With several project files in the folder, those not bearing the current name are
            // entered for deletion. They go only when the journal is executed, not here.
            for (const PL_FileSpec& stale : projectFiles) {
                if (stale.GetName(true) != projectFileName)
                    journal->AddDeleteFileEntry(stale);
            }
        }
    }

    // The libraries' files go in the same journal: all are replaced together.
    if (writeProject || globalTemplatesOnly)
        TB_Frame::SaveTemplates(globalTemplatesOnly, true);

    // The error log is consulted as well, because an error recorded while the files were being
    // prepared must fail the save even if the journal ran through.
    const bool saved = journal->Execute() && errors->IsEmpty();
    // The folder is renamed only now: the journal's entries were made with paths under the old
    // folder name.
    if (saved && writeProject)
        TakeProjectFolderExtension();
    if (saved) {
        if (!globalTemplatesOnly) {
            if (XRVApplication* application = XRVApplication::Instance()) {
                // Built after the possible rename, so the recent list gets the folder's final
                // path. A save of the templates alone neither adds an entry nor tells the project
                // that it was saved.
                PL_FileSpec projectFile(m_folder);
                if (projectFile.Add(m_project->Get_AnimationSet_Name() + "." +
                                    config::GetProjectExtension()) == 0 &&
                    application->GetRecentFileList())
                    application->GetRecentFileList()->Add(projectFile);
            }
            m_project->SaveWasSuccessfull();
        }
        // The templates went with the save.
        TB_Frame::SaveWasSuccessfull(globalTemplatesOnly);
        return true;
    }
    if (!journal->GetErrorText().empty())
        errors->AddErrorMessage(journal->GetErrorText());
    return false;
}

bool XRVDocument::save()
{
    // A project that was never saved has no valid folder and is sent to Save As.
    if (m_folder.IsValid())
        return DoFileSave(false, false);
    return saveAs();
}

void XRVDocument::updateSave(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(IsModified());
}

bool XRVDocument::saveAs()
{
    // The upgrade question comes before the file dialog; the forced save at the end of SaveAsInto
    // does not ask it again.
    if (!m_project || !UpgradeWantedOrNotNeeded())
        return false;
    PL_FileSpec documents;
    documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
    PL_FileSpec chosen = GUT_FileDialog::GetSaveAsFileName(documents, m_project->Get_AnimationSet_Name(),
                                                           UT_String(), UT_String(), nullptr, "OpenSaveDoc",
                                                           UT_LoadString("IDS_ZQV_SAVE_AS"));
    if (!chosen.IsValid())
        return false;
    return SaveAsInto(chosen);
}

// Prepares the chosen folder, copies the present project folder into it and saves there. The
// folder is taken by value because its extension may be added here. Each refusal or error returns
// false before m_folder is changed.
bool XRVDocument::SaveAsInto(PL_FileSpec chosen)
{
    const UT_String caption = UT_LoadString("IDS_ZQV_SAVE_AS");
    if (!chosen.HasExtension(config::GetProjectDirExtension()))
        chosen.AddExtension(config::GetProjectDirExtension());

    // Emptying a folder that holds the project, or copying the project into
    // itself, would destroy it.
    const PL_FileSpec& root = m_project->GetRootDirectory();
    // Choosing the project's own folder is not caught here, since a path is not inside itself; it
    // is handled below as a save in place.
    if (root.IsValid() && (IsInside(root, chosen) || IsInside(chosen, root))) {
        UT_MessageBox(
            UT_MessageHandler::Warning, caption,
            UT_FormatMessage(UT_LoadString("IDS_ZQV_SAVE_AS_HOLDS_PROJECT"), chosen.GetDisplayFilePath()),
            UT_String(), UT_String(), UT_String());
        return false;
    }

    if (chosen.IsFolder()) {
        // Only a folder with something in it needs the user's consent; an empty one is used as it
        // is.
        if (chosen.begin() != chosen.end()) {
            const int answer = UT_MessageBox(
                UT_MessageHandler::Warning, caption,
                UT_FormatMessage(UT_LoadString("IDS_ZQV_OVERWRITE_DIR"), chosen.GetDisplayFilePath()),
                UT_String("Yes"), UT_String("No"), UT_String());
            if (answer != 1) {
                UT_MessageBox(UT_MessageHandler::Information, caption,
                              UT_LoadString("IDS_ZQV_SAVE_AS_CANCELLED"), UT_String(), UT_String(),
                              UT_String());
                return false;
            }
            // This must come before the delete below, which would otherwise remove the very
            // project being saved.
            if (m_folder.IsValid() && chosen == m_folder)
                return DoFileSave(false, true);
            if (chosen.Delete() != 0 || chosen.CreateFolder() != 0) {
                UT_MessageBox(UT_MessageHandler::Information, caption,
                              UT_FormatMessage(UT_LoadString("IDS_ZQV_COULD_NOT_CREATE_DIR"),
                                               chosen.GetDisplayFilePath()),
                              UT_String(), UT_String(), UT_String());
                return false;
            }
        }
    } else if (chosen.CreateFolder() != 0) {
        UT_MessageBox(
            UT_MessageHandler::Information, caption,
            UT_FormatMessage(UT_LoadString("IDS_ZQV_COULD_NOT_CREATE_DIR"), chosen.GetDisplayFilePath()),
            UT_String(), UT_String(), UT_String());
        return false;
    }

    // A project that has no folder on disk yet has nothing to copy, and the save below writes it
    // afresh.
    if (root.IsValid() && root.TestAccess(false) == 0) {
        if (!copyDirectoryContent(root, chosen)) {
            UT_MessageBox(
                UT_MessageHandler::Warning, UT_String(),
                UT_FormatMessage(UT_LoadString("IDS_ZQV_SAVE_AS_ERROR"), chosen.GetDisplayFilePath()),
                UT_String(), UT_String(), UT_String());
            return false;
        }
        PL_FileSpec oldProjectFile(chosen);
        // The copy brought along the project file under its old name. It is removed while the
        // project still has that name, since the next step renames the project after the new
        // folder.
        if (oldProjectFile.Add(m_project->Get_AnimationSet_Name() + "." + config::GetProjectExtension()) == 0)
            oldProjectFile.Delete();
    }

    m_folder = chosen;
    m_project->Set_AnimationSet_Name(ProjectNameOf(chosen));
    if (XRVApplication* application = XRVApplication::Instance())
        application->SetupMainWindowTitle();
    // Forced, because an unmodified project must also be written to its new folder.
    return DoFileSave(false, true);
}

// Works in two passes: the first walks the folders breadth first, creating them and listing the
// files, and the second copies the files, so the progress range is known in advance. A folder that
// cannot be created stops everything; a file that cannot be copied only makes the result false.
bool XRVDocument::copyDirectoryContent(PL_FileSpec const& from, PL_FileSpec const& to)
{
    std::deque<std::pair<PL_FileSpec, PL_FileSpec>> folders{{from, to}};
    std::vector<std::pair<PL_FileSpec, PL_FileSpec>> files;
    while (!folders.empty()) {
        // The pair is copied, not referenced, because pop_front destroys the front element on the
        // next line.
        const auto [source, target] = folders.front();
        folders.pop_front();
        for (auto entry = source.begin(); entry != source.end(); ++entry) {
            const UT_String name = entry->GetName(true);
            PL_FileSpec copy(target.GetFilePath() + "/" + name);
            if (entry->IsFolder()) {
                if (!copy.IsFolder() && copy.CreateFolder() != 0)
                    return false;
                folders.emplace_back(*entry, copy);
            } else if (!name.empty() && name.utf8()[0] != '.') {
                files.emplace_back(*entry, copy);
            }
        }
    }

    GUT_ProgressWnd progress(nullptr, nullptr, false);
    progress.setWindowTitle(UT_LoadString("IDS_ZQV_SAVE_AS").ToQString());
    progress.SetRange(0, static_cast<unsigned>(files.size()), 1);
    progress.DisallowCancel();
    bool whole = true;
    for (const auto& [source, target] : files) {
        // The copy stands before the && so that the remaining files are still copied after one has
        // failed.
        whole = CopyOneFile(source, target) && whole;
        progress.NextStep();
    }
    return whole;
}

// Decides whether the document may go: an unmodified one always may. Answer 1 saves and allows
// closing only if the save succeeded, so cancelling the Save As dialog keeps the document open; 2
// discards the changes, and any other answer cancels.
bool XRVDocument::CanCloseDocument(bool quitting)
{
    if (!IsModified())
        return true;
    const UT_String name = m_project->Get_AnimationSet_Name();
    switch (UT_AskSaveChange(quitting, name, UT_String())) {
    case 1:
        return save();
    case 2:
        return true;
    default:
        return false;
    }
}

void XRVDocument::undo()
{
    if (m_project)
        m_project->GetUndoRedoManager()->Undo();
}

void XRVDocument::redo()
{
    if (m_project)
        m_project->GetUndoRedoManager()->Redo();
}

// Enables the command and names the step it would undo. Without a project, or with an empty list,
// it is disabled with the plain label; updateRedo follows the same pattern.
void XRVDocument::updateUndo(GUT_CmdUI* cmdUI)
{
    const UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    const bool can = undo && !undo->IsUndoListEmpty();
    cmdUI->SetEnabled(can);
    cmdUI->SetText(can ? UT_FormatMessage(UT_LoadString("IDS_ZQV_UNDO_LABEL"), undo->GetUndoLabel())
                       : UT_LoadString("Undo"));
}

void XRVDocument::updateRedo(GUT_CmdUI* cmdUI)
{
    const UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    const bool can = undo && !undo->IsRedoListEmpty();
    cmdUI->SetEnabled(can);
    cmdUI->SetText(can ? UT_FormatMessage(UT_LoadString("IDS_ZQV_REDO_LABEL"), undo->GetRedoLabel())
                       : UT_LoadString("Redo"));
}

#pragma once
// The one entry point through which projects, drawings, bitmaps and template
// catalogs are loaded and stored. It also hands out the shared save journal
// and error log: whoever holds a handle to them during a save makes every file
// written meanwhile go through the same journal and every error land in the
// same log. Outside a save each operation gets a journal and a log of its own.
//
// The classes it stores live in libraries above this one, so it takes them as
// persistent objects; the project is reached through the two operations it
// needs, bitmaps through image readers and writers their own library supplies.

#include "AS_DopeSheetId.h"
#include "DB_ErrorLog.h"
#include "DB_SaveLog.h"
#include "PL_FileSpec.h"
#include "SmPtr.h"
#include "UT_String.h"

#include <functional>

class CM_PaletteList;
class CPersistentObjBase;

class CDatabaseManager
{
public:
    // Reads or writes an image file at the path; true on success, no throw.
    using ImageFileAction = std::function<bool(const PL_FileSpec& file)>;

    // An owning handle to the current journal (or log), or to a new one when
    // nobody holds one.
    static SmPtr<DB_SaveLog> GetSaveLog();
    static SmPtr<DB_ErrorLog> GetErrorLog();

    static void AddDeleteFileEntry(const PL_FileSpec& file);
    static void AddDeleteDirectoryEntry(const PL_FileSpec& folder);
    static void AddRenameEntry(const PL_FileSpec& from, const PL_FileSpec& to);

    static bool FileExists(const PL_FileSpec& path);
    // Creates the folder and its missing parents; those it made are listed in
    // the current journal, so that a failed save removes them again.
    static bool CreateSaveFolder(const PL_FileSpec& folder);

    // Writes "<folder>/<project name>.qzp" through the journal. The project
    // needs SetRootDirectory(PL_FileSpec const&) and Get_AnimationSet_Name().
    // False when anything went wrong; the error log then says what. When no
    // caller holds the journal it is carried out here, before the answer.
    // A read-only file is replaced only when the user agrees.
    template <class Project> static bool StoreAnimationSet(const PL_FileSpec& folder, Project* project)
    {
        return StoreProject(
            folder, project, [project](const PL_FileSpec& root) { project->SetRootDirectory(root); },
            [project] { return UT_String(project->Get_AnimationSet_Name()); });
    }
    // Finishes or undoes a save of the project folder that was cut short,
    // telling the user which files it put in place or back. True when the
    // folder holds a whole project afterwards (nothing was left, or all of it
    // could be carried out).
    static bool RecoverInterruptedSave(const PL_FileSpec& folder);
    // Never throws a persistence error: the user sees it in an error box.
    // A save of the folder that was cut short is recovered first.
    static bool LoadAnimationSet(const PL_FileSpec& file, CPersistentObjBase* project);

    // The operations below add a failure's text to the error log and throw it
    // on as DB_Exception; a failed store also marks the journal to abort. A
    // store outside a save is carried out before it returns.
    static void StoreVectorObj(const PL_FileSpec& path, CPersistentObjBase* drawing, CM_PaletteList* palettes,
                               const AS_DopeSheetId& scene);
    static void LoadVectorObj(const PL_FileSpec& path, CPersistentObjBase* drawing, CM_PaletteList* palettes);
    // `save` writes the drawing's bitmap to the temporary path it is given.
    static void StoreBitmapObj(const PL_FileSpec& path, const ImageFileAction& save);
    static void LoadBitmapObj(const PL_FileSpec& path, const ImageFileAction& load);
    // Writes the bytes as they are (a project's sound files).
    static void StoreDataFile(const PL_FileSpec& path, const void* bytes, std::size_t count);
    // Not through the journal: the catalog is written beside the path and
    // renamed over it, so a failed write leaves the old catalog whole.
    static void StoreTemplateRoot(const PL_FileSpec& path, CPersistentObjBase* root);
    // The catalog's root node (owned by the caller), or null when the file
    // holds an object of another class.
    static CPersistentObjBase* LoadTemplateRoot(const PL_FileSpec& path);

private:
    static bool StoreProject(const PL_FileSpec& folder, CPersistentObjBase* project,
                             const std::function<void(const PL_FileSpec&)>& setRootDirectory,
                             const std::function<UT_String()>& projectName);
};

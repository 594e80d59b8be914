#pragma once
// Importing a SWF movie held in memory into a scene as new elements, plain
// or as an undoable command. This version reads no movie yet: an import
// says so to the user ("IDS_FL_IMPORT_NOT_AVAILABLE" of "FL_ImportStrings")
// and changes nothing.

#include "DD_FlashImportHook.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;
class CDopeSheetObj;
class UT_Progress;

class FL_FlashImport
{
public:
    // progress may be null.
    FL_FlashImport(const UT_String& name, CDopeSheetObj& scene, UT_Progress* progress);

    // False for a movie that is not imported (the user has been told why).
    bool ImportFromBuffer(char* bytes, unsigned size);

private:
    UT_String m_name;
    CDopeSheetObj& m_scene;
    UT_Progress* m_progress;
};

class FL_FlashImportCommand : public UT_Command
{
public:
    // The bytes stay the caller's.
    FL_FlashImportCommand(char* bytes, int size, const UT_String& name, CDopeSheetObj& scene,
                          CAnimationSetObj& project, UT_Progress& progress);

    // The removal of the elements imported, or null when nothing was.
    UT_Command* Execute() override;

private:
    char* m_bytes;
    int m_size;
    UT_String m_name;
    CDopeSheetObj& m_scene;
    CAnimationSetObj& m_project;
    UT_Progress& m_progress;
};

// The import offered to library drops, which cannot call this library:
// installed through UT_Link<DD_FlashImportHook>.
class FL_FlashImportHook : public DD_FlashImportHook
{
public:
    bool Import(UT_String const& name, CDopeSheetObj& scene, char* bytes, unsigned size,
                UT_Progress* progress) override;
    UT_Command* ImportAsStep(char* bytes, int size, UT_String const& name, CDopeSheetObj& scene,
                             CAnimationSetObj& project, UT_Progress& progress) override;
};

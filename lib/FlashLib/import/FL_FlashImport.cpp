#include "FL_FlashImport.h"

#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

namespace {

void TellImportUnavailable(const UT_String& name)
{
    UT_InfoMessage(
        UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_IMPORT_NOT_AVAILABLE"), "FL_ImportStrings"), name));
}

} // namespace

FL_FlashImport::FL_FlashImport(const UT_String& name, CDopeSheetObj& scene, UT_Progress* progress)
    : m_name(name), m_scene(scene), m_progress(progress)
{
}

bool FL_FlashImport::ImportFromBuffer(char* bytes, unsigned size)
{
    (void)bytes;
    (void)size;
    TellImportUnavailable(m_name);
    return false;
}

FL_FlashImportCommand::FL_FlashImportCommand(char* bytes, int size, const UT_String& name,
                                             CDopeSheetObj& scene, CAnimationSetObj& project,
                                             UT_Progress& progress)
    : m_bytes(bytes), m_size(size), m_name(name), m_scene(scene), m_project(project), m_progress(progress)
{
}

UT_Command* FL_FlashImportCommand::Execute()
{
    FL_FlashImport import(m_name, m_scene, &m_progress);
    import.ImportFromBuffer(m_bytes, m_size < 0 ? 0u : static_cast<unsigned>(m_size));
    return nullptr;
}

bool FL_FlashImportHook::Import(UT_String const& name, CDopeSheetObj& scene, char* bytes, unsigned size,
                                UT_Progress* progress)
{
    FL_FlashImport import(name, scene, progress);
    return import.ImportFromBuffer(bytes, size);
}

UT_Command* FL_FlashImportHook::ImportAsStep(char* bytes, int size, UT_String const& name,
                                             CDopeSheetObj& scene, CAnimationSetObj& project,
                                             UT_Progress& progress)
{
    FL_FlashImportCommand import(bytes, size, name, scene, project, progress);
    return import.Execute();
}

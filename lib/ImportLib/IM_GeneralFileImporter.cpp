#include "IM_GeneralFileImporter.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelType.h"
#include "BM_System.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "DC_ImportImageCommand.h"
#include "DC_SoundCommands.h"
#include "DD_DropMode.h"
#include "GUT_ProgressWnd.h"
#include "PL_FileSpec.h"
#include "UT_ComplexCommand.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The sounds the decoder reads.
const std::map<std::string, std::set<std::string>>& SoundFormats()
{
    static const std::map<std::string, std::set<std::string>> formats{
        {"AIFF", {"aif", "aiff"}}, {"MP3", {"mp3"}}, {"WAVE", {"wav"}}};
    return formats;
}

AS_DopeSheetId CurrentScene(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// The progress window of one import, shown only when asked.
class ImportProgress
{
public:
    ImportProgress(bool show, const UT_String& title, std::size_t files) : m_show(show)
    {
        if (!m_show)
            return;
        m_window = std::make_unique<GUT_ProgressWnd>(nullptr, "Import", true);
        m_window->setWindowTitle(title.ToQString());
        m_window->SetRange(0, static_cast<unsigned>(files), 1);
        m_window->SetMsg(title);
        m_window->PeekAndPump();
        m_window->Show();
    }
    void Message(const UT_String& text)
    {
        if (m_window)
            m_window->SetMsg(text);
    }
    void Step()
    {
        if (m_window) {
            m_window->NextStep();
            m_window->PeekAndPump();
        }
    }
    bool Cancelled() const { return m_window && m_window->Cancelled(); }
    void Hide()
    {
        if (m_window)
            m_window->hide();
    }

private:
    bool m_show;
    std::unique_ptr<GUT_ProgressWnd> m_window;
};

} // namespace

IM_GeneralFileImporter& IM_GeneralFileImporter::GetInstance()
{
    static IM_GeneralFileImporter importer;
    return importer;
}

void IM_GeneralFileImporter::BuildExtensionList()
{
    m_extensions.clear();
    BM_System::FormatMap images;
    if (BM_System::GetExtensionAndFilterForImport(images))
        for (const auto& [format, extensions] : images)
            for (const auto& extension : extensions)
                m_extensions[eImageImport][format].insert(Lower(extension));
    m_extensions[eMultimediaImport] = SoundFormats();
    m_built = true;
}

bool IM_GeneralFileImporter::IsFormatSupported(const UT_String& extension, int kinds)
{
    if (!m_built)
        BuildExtensionList();
    const std::string wanted = Lower(extension.utf8());
    for (const auto& [kind, formats] : m_extensions)
        if (kind & kinds)
            for (const auto& [format, extensions] : formats)
                if (extensions.count(wanted))
                    return true;
    return false;
}

bool IM_GeneralFileImporter::AddElement(unsigned count, const UT_String& name, int kind, int length,
                                        bool notify, UT_ComplexCommand* complex, bool placement)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || kind < 0 || kind > 8)
        return false;
    AS_COVisIdx position = AS_GlobalCellIteratorObservable.GetCurrentPos().GetVisIdx();
    if (AS_GlobalCellIteratorObservable.IsEmptySelection())
        position.index = 0;
    std::unique_ptr<UT_Command> command;
    UT_String label;
    if (kind <= AS_MEDIA_LINK_LEVEL) {
        command =
            std::make_unique<DC_CreateLevelCommand>(project, notify, count, name, AS_DopeSheetLevelType(kind),
                                                    position, length, CurrentScene(project), placement);
        label = UT_LoadString(UT_String("IDS_TL_ADD_ELEMENT"), "TL_Strings");
    } else {
        command = std::make_unique<DC_CreateEffectCommand>(project, notify, name, static_cast<int>(count),
                                                           kind, position, CurrentScene(project));
        label = UT_LoadString(UT_String("IDS_TL_CREATE_EFFECT"), "TL_Strings");
    }
    // A creation that makes nothing records nothing and leaves the history.
    if (complex) {
        UT_Command* reverse = command->Execute();
        complex->AddCommand(reverse);
        return reverse != nullptr;
    }
    return project->GetUndoRedoManager() &&
           DC_ExecuteAndAddUndo(*command, *project->GetUndoRedoManager(), label);
}

void IM_GeneralFileImporter::AddCannotImport(const PL_FileSpec& file)
{
    const UT_String format = UT_LoadString(UT_String("IDS_IM_CANNOT_IMPORT_FILE"), "IM_Strings");
    m_errors.push_back(UT_FormatMessage(format.c_str(), file.GetName(true)));
}

bool IM_GeneralFileImporter::KeepImport(UT_Command* reverse, const PL_FileSpec& file,
                                        UT_ComplexCommand* complex, AS_CellIterator& at)
{
    if (!reverse) {
        AddCannotImport(file);
        return false;
    }
    // The caller's step takes the reverse; without one the import stands alone.
    if (complex)
        complex->AddCommand(reverse);
    else
        delete reverse;
    at.NextFrameUnbounded();
    return true;
}

bool IM_GeneralFileImporter::ImportImageFile(const std::vector<PL_FileSpec>& files,
                                             const AS_CellIterator& position, UT_ComplexCommand* complex,
                                             bool notify, bool showProgress)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || files.empty())
        return false;
    AS_CellIterator at(position);
    ImportProgress progress(showProgress, UT_LoadString(UT_String("IDS_DS_IMPORT_PROGRESS"), "DS_Strings"),
                            files.size());
    bool imported = false;
    for (const PL_FileSpec& file : files) {
        progress.Message(file.GetName(true));
        DC_ImportImageCommand command(project, notify, at, file, DD_DropMode::GetClipBoardDefault(),
                                      CurrentScene(project));
        imported = KeepImport(command.Execute(), file, complex, at) || imported;
        progress.Step();
        if (progress.Cancelled())
            break;
    }
    return imported;
}

bool IM_GeneralFileImporter::ImportSoundFile(const std::vector<PL_FileSpec>& files,
                                             const AS_CellIterator& position, UT_ComplexCommand* complex,
                                             bool notify, bool showProgress)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || files.empty())
        return false;
    AS_CellIterator at(position);
    ImportProgress progress(showProgress, UT_LoadString(UT_String("IDS_DS_IMPORT_PROGRESS"), "DS_Strings"),
                            files.size());
    bool imported = false;
    for (const PL_FileSpec& file : files) {
        const QFileInfo info(file.GetFilePath().ToQString());
        if (static_cast<unsigned long long>(info.size()) > kLargeSound) {
            progress.Hide();
            const int answer = UT_MessageBox(
                UT_MessageHandler::Information, UT_LoadString(UT_String("IDS_IM_INSERT_FILE"), "IM_Strings"),
                UT_LoadString(UT_String("IDS_IM_WARN_LARGE_SOUND"), "IM_Strings"), UT_String("Yes"),
                UT_String("No"), UT_String());
            if (answer != 1) {
                progress.Step();
                continue;
            }
        }
        progress.Message(file.GetName(true));
        imported = KeepImport(DC_ImportSoundFile(project, notify, at, file, CurrentScene(project)), file,
                              complex, at) ||
                   imported;
        progress.Step();
        if (progress.Cancelled())
            break;
    }
    return imported;
}

bool IM_GeneralFileImporter::ImportFlashFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator&,
                                             UT_ComplexCommand*, bool, bool)
{
    const UT_String format = UT_LoadString(UT_String("IDS_IM_FILE_INVALID_FLASH_OR_PROTECTED"), "IM_Strings");
    for (const PL_FileSpec& file : files)
        m_errors.push_back(UT_FormatMessage(format.c_str(), file.GetName(true)));
    return false;
}

void IM_GeneralFileImporter::ShowError(const UT_String& heading)
{
    if (m_errors.empty())
        return;
    UT_String message = heading;
    int number = 1;
    for (const UT_String& line : m_errors)
        message += UT_FormatMessage(u"\n%d- %S", number++, line);
    m_errors.clear();
    UT_WarningMessage(message);
}

/*
 * Brings image, sound, Flash and drawing files into the current project, and answers which
 * extensions can be imported. A table of extensions by kind and format is built once on first
 * need; the support check and the file dialog's filter text both read it. The import loops take a
 * list of files, make one command per file, execute it and pass the reverse command to the
 * caller's composite undo step when there is one. A file that fails leaves a message in a shared
 * error list and the loop goes on to the next. ShowError later puts the gathered messages into one
 * warning and empties the list, so it belongs after the imports.
 */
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
#include "FL_FlashImport.h"
#include "FL_ImportSupport.h"
#include "GUT_ProgressWnd.h"
#include "IM_DrawingFactoryImpl.h"
#include "IM_FrameworkImpl.h"
#include "MMX_Util.h"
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

// Extensions are stored and looked up through this, so "PNG" and "png" meet as the same key. The
// lambda takes unsigned char because std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Gives a default-constructed id when there is no project or no current scene, so the commands
// below can be built without a separate check.
AS_DopeSheetId CurrentScene(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// The progress window of one import, shown only when asked; a movie's own
// import reports to it as well (to nobody without a window).
class ImportProgress : public UT_Progress
{
public:
    // The range is one step per file. With show false no window is made and the pointer stays
    // null; the other methods test for that, so the import loops run the same code with or without
    // a window.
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
    // Without a window this is false, so a silent import runs through all its files.
    bool Cancelled() const override { return m_window && m_window->Cancelled(); }
    void Hide()
    {
        if (m_window)
            m_window->hide();
    }
    void SetRange(unsigned min, unsigned max, unsigned step) override
    {
        if (m_window)
            m_window->SetRange(min, max, step);
    }
    // Goes through Step, so an import that reports through the base interface also has the
    // window's messages pumped after each advance.
    void NextStep() override { Step(); }
    void SetPos(unsigned pos) override
    {
        if (m_window)
            m_window->SetPos(pos);
    }
    void PeekAndPump() override
    {
        if (m_window)
            m_window->PeekAndPump();
    }
    void SetMsg(const UT_String& message) override { Message(message); }

private:
    bool m_show;
    std::unique_ptr<GUT_ProgressWnd> m_window;
};

} // namespace

// The one instance is made on the first call and lives until the program ends. Callers therefore
// share its extension table and its list of pending errors.
IM_GeneralFileImporter& IM_GeneralFileImporter::GetInstance()
{
    static IM_GeneralFileImporter importer;
    return importer;
}

// Gathers the formats of four sources under their kind. A source that reports failure adds nothing
// and the others still count. Inserting into sets means an extension named twice for one format is
// kept once.
void IM_GeneralFileImporter::BuildExtensionList()
{
    m_extensions.clear();
    BM_System::FormatMap images;
    if (BM_System::GetExtensionAndFilterForImport(images))
        for (const auto& [format, extensions] : images)
            for (const auto& extension : extensions)
                m_extensions[eImageImport][format].insert(Lower(extension));
    MMX_Util::FormatTable media;
    if (MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(media))
        for (const auto& [format, extensions] : media)
            for (const auto& extension : extensions)
                m_extensions[eMultimediaImport][format].insert(Lower(extension));
    std::map<std::string, std::set<std::string>> flash;
    if (FL_FlashUtil::GetFlashFilter(flash))
        m_extensions[eFlashImport] = flash;
    std::map<std::string, std::set<std::string>> drawings;
    if (IM_FrameworkImpl::GetInstance().GetAllDrawingImportersDialogFilter(drawings)) {
        for (const auto& [format, extensions] : drawings)
            for (const auto& extension : extensions)
                m_extensions[eDrawingImport][format].insert(Lower(extension));
        // The plug-ins' list leaves out the built-in Illustrator reader.
        m_extensions[eDrawingImport]["Illustrator"].insert("ai");
    }
    // Marks the table as ready even if some source gave nothing, so later queries do not ask the
    // sources again.
    m_built = true;
}

// The kinds argument is a bit mask, so one call can ask about several kinds at once. The extension
// is given without its dot, as QFileInfo::suffix returns it, and in either case.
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

// Kinds 0 to 8 are accepted: those up to AS_MEDIA_LINK_LEVEL create levels, the higher ones
// effects. The length and placement arguments matter for levels only. With a composite the reverse
// goes into the caller's undo step; without one the creation becomes an undo step of its own.
bool IM_GeneralFileImporter::AddElement(unsigned count, const UT_String& name, int kind, int length,
                                        bool notify, UT_ComplexCommand* complex, bool placement)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || kind < 0 || kind > 8)
        return false;
    // The new element is placed relative to the current one; with an empty selection the index
    // falls back to 0.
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
    // The manager is tested first, so without one the command is not executed at all and the
    // result is false.
    return project->GetUndoRedoManager() &&
           DC_ExecuteAndAddUndo(*command, *project->GetUndoRedoManager(), label);
}

void IM_GeneralFileImporter::AddCannotImport(const PL_FileSpec& file)
{
    const UT_String format = UT_LoadString(UT_String("IDS_IM_CANNOT_IMPORT_FILE"), "IM_Strings");
    m_errors.push_back(UT_FormatMessage(format.c_str(), file.GetName(true)));
}

// Takes ownership of the reverse command; null means that the import failed. The position moves on
// only after a success, so failures leave no gap: if the second of three files fails, the third is
// tried in the cell where the second would have gone.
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

// Imports the images one after another from the position on. Returns true if at least one came in,
// so a true result can still come with new entries in the error list.
bool IM_GeneralFileImporter::ImportImageFile(const std::vector<PL_FileSpec>& files,
                                             const AS_CellIterator& position, UT_ComplexCommand* complex,
                                             bool notify, bool showProgress)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || files.empty())
        return false;
    // A working copy, moved on by KeepImport; the caller's position stays where it was.
    AS_CellIterator at(position);
    ImportProgress progress(showProgress, UT_LoadString(UT_String("IDS_DS_IMPORT_PROGRESS"), "DS_Strings"),
                            files.size());
    bool imported = false;
    for (const PL_FileSpec& file : files) {
        progress.Message(file.GetName(true));
        DC_ImportImageCommand command(project, notify, at, file, DD_DropMode::GetClipBoardDefault(),
                                      CurrentScene(project));
        // KeepImport stands on the left of the || on purpose: it must run for every file, and with
        // the operands swapped the first success would short-circuit all later imports.
        imported = KeepImport(command.Execute(), file, complex, at) || imported;
        progress.Step();
        // Tested after the file is finished, so a cancel keeps what has been imported so far and
        // only leaves out the rest.
        if (progress.Cancelled())
            break;
    }
    return imported;
}

// Works like the image import, with a question before each file larger than kLargeSound.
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
        // QFileInfo gives a size of 0 for a file that does not exist, so such a file passes
        // without the question and goes on to the import itself.
        if (static_cast<unsigned long long>(info.size()) > kLargeSound) {
            progress.Hide();
            const int answer = UT_MessageBox(
                UT_MessageHandler::Information, UT_LoadString(UT_String("IDS_IM_INSERT_FILE"), "IM_Strings"),
                UT_LoadString(UT_String("IDS_IM_WARN_LARGE_SOUND"), "IM_Strings"), UT_String("Yes"),
                UT_String("No"), UT_String());
            // A declined file is not an error: no message is recorded, but its progress step is
            // still counted.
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

// The position and the notify flag are ignored, since a movie goes into the current scene as a
// whole and not into a cell. The progress object is handed to the command, so the movie's own
// import reports to the same window. A failure gets its own message, about an invalid or protected
// file.
bool IM_GeneralFileImporter::ImportFlashFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator&,
                                             UT_ComplexCommand* complex, bool, bool showProgress)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    if (!scene || files.empty())
        return false;
    ImportProgress progress(
        showProgress, UT_LoadString(UT_String("IDS_ZQV_IMPORTING_FLASH_MOVIE"), "Localizable"), files.size());
    const UT_String invalid =
        UT_LoadString(UT_String("IDS_IM_FILE_INVALID_FLASH_OR_PROTECTED"), "IM_Strings");
    bool imported = false;
    for (const PL_FileSpec& file : files) {
        progress.Message(file.GetName(true));
        FL_FlashImportCommand command(file, file.GetName(false), *scene, *project, progress, false);
        if (UT_Command* reverse = command.Execute()) {
            imported = true;
            if (complex)
                complex->AddCommand(reverse);
            else
                delete reverse;
        } else {
            m_errors.push_back(UT_FormatMessage(invalid.c_str(), file.GetName(true)));
        }
        progress.Step();
        if (progress.Cancelled())
            break;
    }
    return imported;
}

// Hands the whole list to the drawing factory in one call instead of looping here. The factory
// gets the window itself and returns its problems as one text, which becomes a single entry in the
// error list. That entry is added whenever the text is not empty, whatever the result.
bool IM_GeneralFileImporter::ImportIllustratorFile(const std::vector<PL_FileSpec>& files,
                                                   const AS_CellIterator& position, bool preserveLayers)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return false;
    const UT_String title = UT_LoadString(UT_String("IDS_DS_IMPORT_PROGRESS"), "DS_Strings");
    GUT_ProgressWnd window(nullptr, "Import", true);
    window.setWindowTitle(title.ToQString());
    window.SetRange(0, static_cast<unsigned>(files.size()), 1);
    window.SetMsg(title);
    window.PeekAndPump();
    window.Show();
    UT_String report;
    const bool imported = IM_DrawingFactoryImpl::ImportDrawingsFromList(position, files, project, report,
                                                                        preserveLayers, &window);
    if (!report.empty())
        m_errors.push_back(report);
    return imported;
}

// Gives each supported file a new element of its own and imports the file's drawings into it. The
// question about layers is asked once and the answer holds for all files. Returns true if at least
// one file's drawings came in.
bool IM_GeneralFileImporter::AddAndInsertIllustratorFile(const std::vector<PL_FileSpec>& files)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    if (!scene || !project->GetUndoRedoManager())
        return false;
    // Copies the global position before the loop moves it, so every file can start at the same
    // frame.
    const AS_CellIterator start(AS_GlobalCellIteratorObservable);
    const UT_String insert = UT_LoadString(UT_String("IDS_IM_INSERT_FILE"), "IM_Strings");
    const bool preserve =
        UT_MessageBox(UT_MessageHandler::Information, insert,
                      UT_LoadString(UT_String("IDS_IM_ILLUSTRATOR_WANT_TO_PRESERVE_LAYER"), "IM_Strings"),
                      UT_String("Yes"), UT_String("No"), UT_String()) == 1;
    // Drops messages left from earlier imports, so the list afterwards speaks of this run only.
    ClearError();
    ImportProgress progress(true, insert, files.size());
    const UT_String label = UT_LoadString(UT_String("IDS_TL_ADD_ELEMENT"), "TL_Strings");
    bool imported = false;
    bool first = true;
    for (const PL_FileSpec& file : files) {
        auto complex = std::make_unique<UT_ComplexCommand>();
        progress.Message(file.GetName(true));
        const UT_String extension = UT_String(QFileInfo(file.GetFilePath().ToQString()).suffix());
        if (IsFormatSupported(extension, eDrawingImport)) {
            // The name is cut to its first 16 characters before it is made unique within the
            // scene.
            const UT_String name = scene->UniqLevelName(UT_String(file.GetDisplayName().substr(0, 16)));
            if (AddElement(1, name, 0, 10, true, complex.get(), first)) {
                // The global iterator serves as the import position just below, so its frame and
                // selection must be set before that call.
                AS_GlobalCellIteratorObservable.SetCurrentFrame(start.GetCurrentFrame());
                AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
                UT_ComplexCommand* made = complex.release();
                project->GetUndoRedoManager()->AddUndo(made, label);
                if (ImportIllustratorFile({file}, AS_GlobalCellIteratorObservable, preserve))
                    imported = true;
                else
                    project->GetUndoRedoManager()->AddUndo(made->Execute(), label);
            }
        } else {
            AddCannotImport(file);
        }
        first = false;
        // Keeps the level that is current now but returns to the starting frame. AddElement reads
        // its position from the global iterator, so the next element is placed relative to this
        // level.
        const AS_COVisIdx level = AS_GlobalCellIteratorObservable.GetCurrentPos().GetVisIdx();
        AS_GlobalCellIteratorObservable.SetCurrentPos(start.GetCurrentFrame(), level);
        AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
        progress.Step();
        if (progress.Cancelled())
            break;
    }
    // Observers are told once, after the loop, and also when it ended through a cancel.
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    return imported;
}

// The table must be filled first: BuildFilterString is const, cannot build it, and gives an empty
// text for an empty table.
void IM_GeneralFileImporter::GetAllFilterForImport(UT_String& filter, int kinds)
{
    if (!m_built)
        BuildExtensionList();
    BuildFilterString(filter, kinds);
}

// Builds a Qt file dialog filter: one entry for everything, then one per kind with several
// formats, then one per format. For an image kind holding JPEG (jpeg, jpg) and PNG (png), the last
// part is "JPEG (*.jpeg *.jpg );;PNG (*.png )", and the two entries before it each list all three
// patterns.
void IM_GeneralFileImporter::BuildFilterString(UT_String& filter, int kinds) const
{
    filter = UT_String();
    if (m_extensions.empty())
        return;
    std::u16string all = UT_LoadString(UT_String("IDS_All_SUPPORTED_FILES"), "IM_Strings").c_str();
    all += u" (";
    std::u16string family;
    std::u16string single;
    for (const auto& [kind, formats] : m_extensions) {
        if (!(kind & kinds))
            continue;
        // A kind with a single format gets no entry of its own, as it would only repeat that
        // format's entry.
        const bool grouped = formats.size() > 1;
        if (grouped) {
            UT_String heading;
            if (kind == eImageImport)
                heading = UT_LoadString(UT_String("IDS_BM_SUPPORTED_IMAGE_FORMATS"), "BM_Strings");
            else if (kind == eMultimediaImport)
                heading = UT_LoadString(UT_String("IDS_MMX_SUPPORTED_FORMATS"), "MMX_Strings");
            else if (kind == eDrawingImport)
                heading = UT_LoadString(UT_String("IDS_All_ILLUSTRATOR_SUPPORTED_FILES"), "IM_Strings");
            else
                heading = UT_String("Flash");
            family += heading.c_str();
            family += u" (";
        }
        for (const auto& [format, extensions] : formats) {
            single += UT_String(format.c_str()).c_str();
            single += u" (";
            for (const auto& extension : extensions) {
                // The text for all files doubles as the record of patterns already used. The
                // leading "*." and the trailing space make the search match whole extensions:
                // "*.tif " is not found inside "*.tiff ". An extension shared by two formats is
                // listed under the first one met.
                const std::u16string pattern =
                    u"*." + std::u16string(UT_String(extension.c_str()).c_str()) + u" ";
                if (all.find(pattern) != std::u16string::npos)
                    continue;
                all += pattern;
                if (grouped)
                    family += pattern;
                single += pattern;
            }
            single += u");;";
        }
        if (grouped)
            family += u");;";
    }
    all += u");;";
    std::u16string result = all + family + single;
    // Two semicolons separate entries in a Qt filter, so the pair after the last entry is cut off;
    // left in place it would announce one more, empty entry.
    if (result.size() >= 2 && result.compare(result.size() - 2, 2, u";;") == 0)
        result.resize(result.size() - 2);
    filter = UT_String(result.c_str());
}

// Shows nothing when no errors are waiting. Otherwise the lines are numbered from 1 below the
// heading, so two errors read as "1- ..." and "2- ..." on lines of their own.
void IM_GeneralFileImporter::ShowError(const UT_String& heading)
{
    if (m_errors.empty())
        return;
    UT_String message = heading;
    int number = 1;
    for (const UT_String& line : m_errors)
        message += UT_FormatMessage(u"\n%d- %S", number++, line);
    // Emptied before the warning goes up, as the text is already complete; the same errors cannot
    // be reported a second time.
    m_errors.clear();
    UT_WarningMessage(message);
}

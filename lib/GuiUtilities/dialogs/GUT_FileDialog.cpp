/*
 * Runs the toolkit's file dialogs from the folder remembered under the caller's key and stores the
 * folder of an accepted choice under the same key. A scope object disables the parent widget just
 * while a dialog is open. Opening several files ends in GroupBySequence(), which puts them in
 * order; saving loops until a name passes the checks or the user cancels. Cancelling leaves the
 * remembered folder as it was.
 */
#include "GUT_FileDialog.h"

#include "PR_Preferences.h"
#include "UT_FileList.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QFileDialog>
#include <QStringList>

namespace {
const char* const kSection = "UserFilePath";

UT_String Load(const char* id)
{
    return UT_LoadString(UT_String(id), "GUT_Strings");
}

// The parent is disabled while its dialog runs.
class DisabledWhileOpen
{
public:
    // A null widget is accepted and skipped at both ends. The destructor does the enabling, so an
    // early exit from the scope cannot leave the parent disabled.
    explicit DisabledWhileOpen(QWidget* widget) : m_widget(widget)
    {
        if (m_widget)
            m_widget->setEnabled(false);
    }
    ~DisabledWhileOpen()
    {
        if (m_widget)
            m_widget->setEnabled(true);
    }

private:
    QWidget* m_widget;
};

// Takes its argument by value because Up() changes the spec in place; the caller's file keeps its
// name.
PL_FileSpec FolderOf(PL_FileSpec file)
{
    file.Up();
    return file;
}

// Each file joins the first group whose base name matches without regard to case, or starts a new
// group. For files with the bases b, a and B, the groups start as b and a, the third file joins b,
// and the sort then puts a in front.
std::vector<PL_FileSpec> GroupBySequence(const std::vector<PL_FileSpec>& files)
{
    std::vector<UT_FileList> groups;
    for (const PL_FileSpec& file : files) {
        UT_String base, number;
        ExtractParts(file, base, number);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const UT_FileList& list) {
            return UT_CompareNoCase(list.GetBase(), base) == 0;
        });
        if (group == groups.end())
            groups.emplace_back(base, file);
        else
            group->Add(file);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const UT_FileList& a, const UT_FileList& b) {
        return UT_CompareNoCase(a.GetBase(), b.GetBase()) < 0;
    });
    std::vector<PL_FileSpec> result;
    for (const UT_FileList& group : groups)
        for (const PL_FileSpec& file : group.Vectorize())
            result.push_back(file);
    return result;
}
} // namespace

PL_FileSpec GUT_GetUserFilePath(const char* key, const PL_FileSpec& fallback)
{
    return PR_Preferences::GetInstance().LoadUserPathPref(UT_String(kSection), UT_String(key), fallback);
}

void GUT_SetUserFilePath(const char* key, const PL_FileSpec& folder)
{
    PR_Preferences::GetInstance().StoreUserPathPref(UT_String(kSection), UT_String(key), folder);
}

std::vector<PL_FileSpec> GUT_FileDialog::GetOpenFileName(bool multiple, const PL_FileSpec& defaultFolder,
                                                         const UT_String& filter, QWidget* parent,
                                                         const char* key, const UT_String& caption)
{
    const PL_FileSpec start = GUT_GetUserFilePath(key, defaultFolder);
    QStringList answers;
    {
        // The inner scope ends before the answers are handled, so the parent is enabled again by
        // then.
        DisabledWhileOpen disabled(parent);
        if (multiple) {
            answers = QFileDialog::getOpenFileNames(parent, caption.ToQString(),
                                                    start.GetFilePath().ToQString(), filter.ToQString());
        } else {
            const QString answer = QFileDialog::getOpenFileName(
                parent, caption.ToQString(), start.GetFilePath().ToQString(), filter.ToQString());
            // A cancelled single-file dialog answers with an empty string. Leaving it out makes an
            // empty list mean cancel in both modes.
            if (!answer.isEmpty())
                answers.push_back(answer);
        }
    }
    std::vector<PL_FileSpec> files;
    for (const QString& answer : answers)
        files.emplace_back(UT_String(answer));
    if (files.empty())
        return files;
    // The first file in the dialog's own order decides the folder, before any grouping moves the
    // files.
    GUT_SetUserFilePath(key, FolderOf(files.front()));
    return multiple ? GroupBySequence(files) : files;
}

PL_FileSpec GUT_FileDialog::GetSaveAsFileName(const PL_FileSpec& defaultFolder, const UT_String& defaultName,
                                              const UT_String& filter, const UT_String& extension,
                                              QWidget* parent, const char* key, const UT_String& caption)
{
    PL_FileSpec proposed = GUT_GetUserFilePath(key, defaultFolder);
    // Built once, outside the loop, so each new round offers the default name in the starting
    // folder again.
    proposed.Add(defaultName);
    for (;;) {
        QString answer;
        {
            DisabledWhileOpen disabled(parent);
            // The replacement question is asked below, about the name with
            // its extension, so the dialog must not ask its own.
            answer =
                QFileDialog::getSaveFileName(parent, caption.ToQString(), proposed.GetFilePath().ToQString(),
                                             filter.ToQString(), nullptr, QFileDialog::DontConfirmOverwrite);
        }
        if (answer.isEmpty())
            return PL_FileSpec();
        PL_FileSpec result{UT_String(answer)};
        const UT_String name = result.GetName(true);
        // The name is checked as the user entered it, before the extension is set.
        if (!ValidateFileName(name)) {
            UT_MessageBox(UT_MessageHandler::Warning, Load("IDS_GUT_SAVE_AS"),
                          UT_FormatMessage(Load("IDS_GUT_FILENAME_INVALID"), name), UT_String(), UT_String(),
                          UT_String());
            continue;
        }
        // Has to come before the existence test, so that the test, the question and the returned
        // spec all concern the same file.
        result.SetExtension(extension);
        if (result.TestAccess(false) == 0) {
            const int answerReplace =
                UT_MessageBox(UT_MessageHandler::Information, Load("IDS_GUT_SAVE_AS"),
                              UT_FormatMessage(Load("IDS_GUT_FILENAME_EXIST"), result.GetName(true)),
                              UT_String("Yes"), UT_String("No"), UT_String());
            // 1 stands for the first button, Yes. Any other answer goes back to the dialog, with
            // no folder stored yet.
            if (answerReplace != 1)
                continue;
        }
        GUT_SetUserFilePath(key, FolderOf(result));
        return result;
    }
}

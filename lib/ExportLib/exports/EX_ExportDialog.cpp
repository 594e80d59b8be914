/*
 * Lets the user choose format, settings, frames and target file, and keeps those choices in the
 * "Export" preferences. The constructor fills the widgets from the preferences, the slots keep
 * dependent widgets consistent while the user works, and Accept checks the path, stores everything
 * and copies the widgets into members. GetIterator and GetExporterSettings read those members, so
 * they are meant to be called after Accept. The rows of the format list run through the formats of
 * all exporters in turn, and that flat number ties a row to its exporter.
 */
#include "EX_ExportDialog.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_SceneExportIterator.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "EX_FlashExporter.h"
#include "EX_QuickTimeExporter.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace {

const char* const kExportSection = "Export";

UT_String ExportEntry(const char* entry)
{
    return UT_String(entry);
}

} // namespace

// The exporters are not owned and must outlive the dialog. Their order sets the order of the
// format list.
EX_ExportDialog::EX_ExportDialog(const std::vector<EX_ExporterBase*>& exporters, CAnimationSetObj* project,
                                 QWidget* parent, SPO_SettingsMgr* playback)
    : UI_DialogController(nullptr, "EX_ExportDialog"), m_project(project), m_playback(playback)
{
    LoadDialog("forms/Export.ui", parent, false);
    QDialog* dialog = GetDialog();
    // The widget class is deduced from the member passed in, so a form widget with the right name
    // but another class is also left null.
    auto find = [dialog](auto*& widget, const char* name) {
        using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(widget)>>;
        widget = dialog ? dialog->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
    };
    find(m_browse, "browse");
    find(m_customize, "customize");
    find(m_filename, "filename");
    find(m_exportFormat, "exportFormat");
    find(m_exportSettings, "exportSettings");
    find(m_fromEdit, "from");
    find(m_toEdit, "to");
    find(m_launchBox, "launchPlayer");
    find(m_htmlBox, "exportHTML");
    find(m_fullMovie, "fullMovie");
    find(m_spCurrentScene, "spCurrentScene");
    find(m_dmCurrentScene, "dmCurrentScene");
    find(m_all, "all");
    find(m_frameRange, "frameRange");
    find(m_selection, "selection");
    find(m_freeRange, "freeRange");
    // Without one of these widgets the constructor stops before the button groups exist. The
    // browse and customize buttons are optional and are tested where they are connected.
    if (!dialog || !m_filename || !m_exportFormat || !m_exportSettings || !m_fromEdit || !m_toEdit ||
        !m_launchBox || !m_htmlBox || !m_fullMovie || !m_spCurrentScene || !m_dmCurrentScene || !m_all ||
        !m_frameRange || !m_selection || !m_freeRange)
        return;
    m_filename->setReadOnly(true);
    // The ids are what the preferences store and what Iterator interprets, so renumbering them
    // would change the meaning of choices already saved. The same holds for the range group.
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    m_typeGroup->addButton(m_fullMovie, 0);
    m_typeGroup->addButton(m_spCurrentScene, 1);
    m_typeGroup->addButton(m_dmCurrentScene, 2);
    m_rangeGroup = new QButtonGroup(this);
    m_rangeGroup->setExclusive(true);
    m_rangeGroup->addButton(m_all, 0);
    m_rangeGroup->addButton(m_frameRange, 1);
    m_rangeGroup->addButton(m_selection, 2);
    m_rangeGroup->addButton(m_freeRange, 3);

    const bool editingTemplate = m_project && m_project->IsCurrDSaTemplate();
    if (editingTemplate) {
        m_fullMovie->hide();
        m_spCurrentScene->setText(QStringLiteral("Timeline"));
        m_dmCurrentScene->setText(QStringLiteral("Exposure Sheet"));
    }

    if (m_browse)
        connect(m_browse, &QPushButton::clicked, this, &EX_ExportDialog::OnBrowse);
    // The activated signal comes from user action only, not from setCurrentIndex, so code that
    // changes a row itself has to call the matching update.
    connect(m_exportFormat, qOverload<int>(&QComboBox::activated), this,
            &EX_ExportDialog::OnExportFormatChange);
    connect(m_exportSettings, qOverload<int>(&QComboBox::activated), this,
            &EX_ExportDialog::OnExportSettingsChange);
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &EX_ExportDialog::UpdateInterface);
    connect(m_rangeGroup, &QButtonGroup::idClicked, this, &EX_ExportDialog::UpdateInterface);
    connect(m_fromEdit, &QLineEdit::editingFinished, this, &EX_ExportDialog::rangeFromChanged);
    connect(m_toEdit, &QLineEdit::editingFinished, this, &EX_ExportDialog::rangeToChanged);
    if (m_customize)
        connect(m_customize, &QPushButton::clicked, this, &EX_ExportDialog::OnCustomize);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));

    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    const UT_String storedFormat =
        preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("Format"), UT_String());
    // Counts the rows across all exporters: if the first offers two formats, the first format of
    // the second exporter is row 2. The stored format is matched by its displayed name.
    int selected = -1;
    int index = 0;
    for (EX_ExporterBase* exporter : exporters) {
        std::vector<EX_ExporterBase::FormatInfo> formats;
        if (exporter)
            exporter->GetFormatsInfo(formats);
        for (const EX_ExporterBase::FormatInfo& format : formats) {
            m_exportFormat->addItem(format.name.ToQString());
            if (selected < 0 && format.name == storedFormat)
                selected = index;
            ++index;
        }
        m_exporters.emplace_back(exporter, std::move(formats));
    }
    // Nothing stored, or a name no longer offered, selects the first row.
    if (selected < 0)
        selected = 0;
    m_exportFormat->setCurrentIndex(selected);

    m_file = PL_FileSpec(
        preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("UserPath"), UT_String()));
    // A stored path means the dialog was accepted before, so the list starts on the stored
    // settings (row 1) instead of the defaults (row 0).
    if (m_file.IsValid()) {
        m_exportSettings->setCurrentIndex(1);
    } else {
        m_exportSettings->setCurrentIndex(0);
        // The user's Movies folder, not created by merely opening the dialog.
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        // Remembered so that Accept can create this one folder if it is still the target's parent.
        m_defaultFolder = QDir::cleanPath(movies);
        m_file = PL_FileSpec(UT_String(QDir(movies).filePath(QStringLiteral("output"))));
    }
    // Called by hand to give the path the extension of the selected format and to set the launch
    // box.
    OnExportFormatChange(selected);

    int type = preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("type"), 0);
    // The full movie button is hidden for a template, so a stored 0 becomes 1.
    if (type == 0 && editingTemplate)
        type = 1;
    // An id with no button, such as a stored 7, falls back to the first choice; the range below
    // does the same.
    if (QAbstractButton* button = m_typeGroup->button(type))
        button->setChecked(true);
    else
        m_fullMovie->setChecked(true);
    const int range = preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("range"), 0);
    if (QAbstractButton* button = m_rangeGroup->button(range))
        button->setChecked(true);
    else
        m_all->setChecked(true);
    m_launchBox->setChecked(
        preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("launchPlayer"), 1) != 0);
    m_htmlBox->setChecked(preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("exportHTML"), 0) !=
                          0);

    m_specialRangeUnavailable = false;
    // Fills m_from and m_to first because they serve as defaults for the stored numbers. Those may
    // come from a longer scene, so they are clamped afterwards.
    initRange();
    m_from = preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("start"), m_from);
    m_to = preferences.LoadUserPref(UT_String(kExportSection), ExportEntry("end"), m_to);
    validateRange();
    UpdateInterface();
}

// Any row other than 1 and 2, including -1 for no row, means the default settings.
EX_ExporterBase::Settings EX_ExportDialog::SettingsOfIndex(int index)
{
    return index == 1   ? EX_ExporterBase::kStoredSettings
           : index == 2 ? EX_ExporterBase::kAskSettings
                        : EX_ExporterBase::kDefaultSettings;
}

EX_ExporterBase::Settings EX_ExportDialog::GetExporterSettings() const
{
    return SettingsOfIndex(m_settings);
}

// Frames are counted from 0 in the cells and from 1 in the dialog: a GetMaxVisibleRange of 23
// gives 24. An empty scene, or none, gives 1, so the range is never empty.
int EX_ExportDialog::LastFrame() const
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return 1;
    AS_CellIterator cells;
    cells.Initialize(scene, scene->GetSPCompositionOrder());
    return std::max(1, cells.GetMaxVisibleRange() + 1);
}

void EX_ExportDialog::initRange()
{
    // Playback frames also count from 0, so a playback range of 0 to 23 is shown as 1 to 24.
    // Without playback settings the whole scene is proposed.
    const int start = m_playback ? m_playback->GetPlaybackStartFrame() + 1 : 1;
    const int end = m_playback ? m_playback->GetPlaybackEndFrame() + 1 : LastFrame();
    auto* validator = new QIntValidator(1, LastFrame(), this);
    m_fromEdit->setValidator(validator);
    m_toEdit->setValidator(validator);
    m_from = start;
    m_to = end;
    m_fromEdit->setText(QString::asprintf("%i", m_from));
    m_toEdit->setText(QString::asprintf("%i", m_to));
}

void EX_ExportDialog::validateRange()
{
    const int last = LastFrame();
    // Compared as unsigned so that a negative end counts as too large: with 24 frames, -1 becomes
    // 4294967295 and is cut to 24. An end of 0 passes here and is raised to 1 below.
    if (static_cast<unsigned>(m_to) > static_cast<unsigned>(last))
        m_to = last;
    if (m_from < 1)
        m_from = 1;
    if (m_to < 1)
        m_to = 1;
    // Runs last because it relies on the corrected end: a typed 30 to 10 becomes 10 to 10, the
    // start giving way.
    if (m_from > m_to)
        m_from = m_to;
    const QSignalBlocker blockFrom(m_fromEdit);
    const QSignalBlocker blockTo(m_toEdit);
    m_fromEdit->setText(QString::asprintf("%i", m_from));
    m_toEdit->setText(QString::asprintf("%i", m_to));
}

void EX_ExportDialog::rangeFromChanged()
{
    m_from = m_fromEdit->text().toInt();
    validateRange();
}

void EX_ExportDialog::rangeToChanged()
{
    m_to = m_toEdit->text().toInt();
    validateRange();
}

// Each type allows at most one special range: type 1 the free playback range, type 2 the cell
// selection, the full movie none. A checked button the new type lacks is swapped for its
// counterpart, and the test further down then falls back to all frames if that one is unavailable
// too.
void EX_ExportDialog::UpdateInterface()
{
    // There is no group when the form lacked a needed widget.
    if (!m_typeGroup)
        return;
    const int type = m_typeGroup->checkedId();
    if (type == 1) {
        const bool free = m_playback && m_playback->IsPlaybackFreeRange();
        m_specialRangeUnavailable = !free;
        m_selection->setEnabled(false);
        m_freeRange->setEnabled(free);
        if (m_selection->isChecked())
            m_freeRange->setChecked(true);
    } else if (type == 2) {
        const AS_DopeSheetCellIterator current(AS_GlobalCellIteratorObservable);
        // A single selected cell is just the cursor position, so it does not count as a selection
        // to export.
        m_specialRangeUnavailable = current.IsEmptySelection() || current.IsOneCellSelection();
        m_selection->setEnabled(!m_specialRangeUnavailable);
        m_freeRange->setEnabled(false);
        if (m_freeRange->isChecked())
            m_selection->setChecked(true);
    } else {
        m_all->setChecked(true);
        m_freeRange->setEnabled(false);
        m_selection->setEnabled(false);
    }
    // Must follow the swaps above. With type 1, a checked selection and no free range, the check
    // moves from selection to free range and from there to all.
    if (m_specialRangeUnavailable && (m_selection->isChecked() || m_freeRange->isChecked()))
        m_all->setChecked(true);
    m_frameRange->setEnabled(type == 1 || type == 2);
    const bool typed = m_frameRange->isChecked();
    m_fromEdit->setEnabled(typed);
    m_toEdit->setEnabled(typed);
}

// Walks the formats in the order the constructor added them until the count reaches the current
// row. With no match, playable is false and the exporter and format chosen before stay in place.
bool EX_ExportDialog::setExporter(bool& playable)
{
    const int current = m_exportFormat ? m_exportFormat->currentIndex() : -1;
    int index = 0;
    for (const auto& [exporter, formats] : m_exporters)
        for (const EX_ExporterBase::FormatInfo& format : formats) {
            if (index++ == current) {
                m_exporter = exporter;
                m_format = format.format;
                playable = format.playable;
                return true;
            }
        }
    playable = false;
    return false;
}

void EX_ExportDialog::updateLaunchPad()
{
    bool playable = false;
    setExporter(playable);
    bool allowed = playable;
    // A Flash file that will be compressed is not offered for launching, which depends on the
    // settings row as well as on the format.
    if (auto* flash = dynamic_cast<EX_FlashExporter*>(m_exporter);
        flash && flash->willCompress(SettingsOfIndex(m_exportSettings->currentIndex())))
        allowed = false;
    if (allowed) {
        // The user's tick is restored only on the change from disabled to enabled; doing it each
        // time would undo a tick changed since.
        if (!m_launchBox->isEnabled()) {
            m_launchBox->setEnabled(true);
            m_launchBox->setChecked(bLaunchState);
        }
    } else if (m_launchBox->isEnabled()) {
        m_launchBox->setEnabled(false);
        // Saved before the box is cleared. A ticked box thus survives a visit to an unplayable
        // format: true is kept, the box shows empty, and a playable format ticks it again. The
        // last branch does not save, or it would overwrite that with false.
        bLaunchState = m_launchBox->isChecked();
        m_launchBox->setChecked(false);
    } else {
        m_launchBox->setChecked(false);
    }
}

// The index picks the extension only; updateLaunchPad reads the current row of the list, so that
// row must already be set when this is called.
void EX_ExportDialog::OnExportFormatChange(int index)
{
    int i = 0;
    for (const auto& entry : m_exporters)
        for (const EX_ExporterBase::FormatInfo& format : entry.second)
            if (i++ == index)
                m_file.SetExtension(format.extension);
    updateLaunchPad();
    SetUserPath();
}

void EX_ExportDialog::OnExportSettingsChange(int)
{
    updateLaunchPad();
}

void EX_ExportDialog::filenameChanged()
{
    SetUserPath();
}

void EX_ExportDialog::SetUserPath()
{
    if (!m_filename)
        return;
    // A folder not made yet has no display path: the path as it is.
    const UT_String shown = m_file.GetDisplayFilePath();
    m_filename->setText(shown.empty() ? m_file.GetFilePath().ToQString() : shown.ToQString());
}

void EX_ExportDialog::OnBrowse()
{
    const QString answer = QFileDialog::getSaveFileName(nullptr, UT_LoadString("Save As").ToQString(),
                                                        m_file.GetFilePath().ToQString(), QString());
    if (answer.isEmpty())
        return;
    m_file = PL_FileSpec(UT_String(answer));
    SetUserPath();
}

// The bounds count from 1, and -1 for both means no limit was given. Typed numbers pass straight
// through, so 5 to 10 stays 5 to 10, while playback frames 0 to 11 become 1 to 12. For type 2 a
// special range is passed as 0 and -1, and the playback settings are not consulted.
void EX_ExportDialog::Iterator(AS_SceneExportIterator& scenes, int type, int range, int from, int to) const
{
    if (type == 0) {
        scenes.InitIterator(m_project);
        return;
    }
    int start = -1;
    int end = -1;
    if (range == 1) {
        start = from;
        end = to;
    } else if (range == 2 || range == 3) {
        if (type == 2) {
            start = 0;
            end = -1;
        } else {
            start = m_playback ? m_playback->GetPlaybackStartFrame() + 1 : -1;
            end = m_playback ? m_playback->GetPlaybackEndFrame() + 1 : -1;
        }
    }
    scenes.InitIterator(m_project, type == 1, start, end);
}

void EX_ExportDialog::GetIterator(AS_SceneExportIterator& scenes) const
{
    Iterator(scenes, m_type, m_range, m_from, m_to);
}

void EX_ExportDialog::OnCustomize()
{
    bool playable = false;
    setExporter(playable);
    AS_SceneExportIterator scenes;
    // Reads the widgets, not the members GetIterator uses, because those are not brought up to
    // date before Accept.
    Iterator(scenes, m_typeGroup->checkedId(), m_rangeGroup->checkedId(), m_fromEdit->text().toInt(),
             m_toEdit->text().toInt());
    // The movie exporter has a call of its own that closes its component again; the others show
    // their settings through PrepareExport with kAskSettings. Either way the list moves to the
    // stored settings, where the result of the dialog is kept.
    if (auto* movie = dynamic_cast<EX_QuickTimeExporter*>(m_exporter)) {
        movie->configureExport(m_format, m_file, scenes, nullptr);
        m_exportSettings->setCurrentIndex(1);
    } else if (m_exporter) {
        m_exporter->PrepareExport(m_format, m_file, scenes, nullptr, EX_ExporterBase::kAskSettings,
                                  GetDialog());
        m_exportSettings->setCurrentIndex(1);
        // Changing the row in code does not run OnExportSettingsChange, and the new settings may
        // alter whether a Flash file is compressed.
        updateLaunchPad();
    }
}

void EX_ExportDialog::Accept()
{
    // The frame fields are clamped when their editing finishes, so focus has to leave them before
    // their text is read below.
    InsureFocusLoss();
    PL_FileSpec parent(m_file);
    const bool hasParent = parent.Up() == 0;
    const QString cleaned = QDir::cleanPath(parent.GetFilePath().ToQString());
    // The default folder is the only one created, and only now that the user has accepted it. A
    // missing folder anywhere else is refused by the next test.
    if (hasParent && !m_defaultFolder.isEmpty() && cleaned == m_defaultFolder && !QFileInfo::exists(cleaned))
        QDir().mkpath(cleaned);
    if (!m_file.IsValid() || m_file.IsFolder() || !hasParent || !parent.IsFolder() ||
        !QFileInfo(cleaned).isDir()) {
        UT_WarningMessage(UT_LoadString(UT_String("IDS_INVALID_FILE_NAME_OR_PATH"), nullptr));
        // Returning without the base class's Accept keeps the dialog open, and nothing has been
        // stored yet.
        return;
    }
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    const UT_String section(kExportSection);
    preferences.StoreUserPref(section, ExportEntry("UserPath"), m_file.GetFilePath());
    bool playable = false;
    setExporter(playable);
    // Stored as the visible text, which is what the constructor compares with the format names.
    preferences.StoreUserPref(section, ExportEntry("Format"), UT_String(m_exportFormat->currentText()));
    m_settings = m_exportSettings->currentIndex();
    m_type = m_typeGroup->checkedId();
    m_range = m_rangeGroup->checkedId();
    preferences.StoreUserPref(section, ExportEntry("type"), m_type);
    preferences.StoreUserPref(section, ExportEntry("range"), m_range);
    m_from = m_fromEdit->text().toInt();
    m_to = m_toEdit->text().toInt();
    preferences.StoreUserPref(section, ExportEntry("start"), m_from);
    preferences.StoreUserPref(section, ExportEntry("end"), m_to);
    preferences.StoreUserPref(section, ExportEntry("launchPlayer"), m_launchBox->isChecked() ? 1 : 0);
    // The preference keeps the tick itself, whereas the result also requires that the chosen
    // format can be played.
    m_launchPlayer = m_launchBox->isChecked() && playable;
    m_exportHTML = m_htmlBox->isChecked();
    preferences.StoreUserPref(section, ExportEntry("exportHTML"), m_exportHTML ? 1 : 0);
    // Comes last because it closes the dialog, after which the caller reads the members set above.
    UI_DialogController::Accept();
}

/*
 * Loads a tabbed form, copies the preferences into its widgets page by page, and writes them back
 * when the user accepts. FindWidgets builds tables that pair a widget with a pointer to its
 * preference, and the load and save methods walk those tables, so a plain check box or colour
 * needs one table row. Shortcut edits go into m_keys and a browsed library folder into
 * m_globalLibrary, both applied by Accept. The scene planning decimals are checked when the user
 * turns to another page and again before Accept saves anything.
 */
#include "PR_PreferencesDlg.h"

#include "GUT_Action.h"
#include "PR_AnnoyingMessages.h"
#include "PR_CommandListItem.h"
#include "PR_Preferences.h"
#include "UI_ColorLabel.h"
#include "UI_HotKeyButton.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "VS_CanvasObjManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>

#include <set>

namespace {
// The anti-aliasing restart message shows once in a run of the application.
bool s_showRestartMessage = true;

QString PrefsText(const char* id, const char* table = "PR_Strings")
{
    return UT_LoadString(UT_String(id), table).ToQString();
}

void InformUser(const char* titleId, const char* textId)
{
    UT_MessageBox(UT_MessageHandler::Information, UT_LoadString(UT_String(titleId), "PR_Strings"),
                  UT_LoadString(UT_String(textId), "PR_Strings"), UT_String("OK"), UT_String(), UT_String());
}

// Preference colours are 0x00BBGGRR, red in the low byte.
QColor ToColor(std::uint32_t value)
{
    // Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t FromColor(const QColor& colour)
{
    // The inverse of ToColor; the alpha of the colour is dropped and the top byte is 0.
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
           std::uint32_t(colour.blue()) << 16;
}

// n with 2^n <= q (0 when q is below 2): the slider position of a power-of-two size.
int PowerOfTwoSteps(int q)
{
    int n = 0;
    // Halving drops remainders, so a size between two powers rounds down: 15 goes to 7, 3, 1 and
    // gives 3, the same as 8.
    while (q >= 2) {
        q /= 2;
        ++n;
    }
    return n;
}

// The combo box shows the index, or the first entry for a value it does not list.
void ShowIndex(QComboBox* combo, int index)
{
    if (combo)
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

int IndexOf(const QComboBox* combo)
{
    // No selection is -1 in Qt; it is read as row 0, so the result can index a table.
    return combo ? std::max(combo->currentIndex(), 0) : 0;
}

void Fill(QComboBox* combo, std::initializer_list<QString> texts)
{
    if (!combo)
        return;
    // Entries that come with the form are dropped, because load and save count on the row numbers
    // of the given texts.
    combo->clear();
    for (const QString& text : texts)
        combo->addItem(text);
}

QString Decimal(float value)
{
    // The text has a decimal point, which toFloat in SaveScenePlanningPage expects. Two digits are
    // kept, so a stored 0.333 is shown and saved as 0.33.
    return QString::asprintf("%.2f", double(value));
}

void SetEnabled(QWidget* widget, bool on)
{
    if (widget)
        widget->setEnabled(on);
}
} // namespace

template <class W> W* PR_PreferencesDlg::Find(const char* name) const
{
    // Null when the dialog is absent, no child has the name, or the child is of another class;
    // callers test for it.
    QDialog* dialog = GetDialog();
    return dialog ? dialog->findChild<W*>(QString::fromUtf8(name)) : nullptr;
}

// The order is needed: widgets are found before they are connected, the button group exists before
// ConnectSlots uses it untested, and the renderer maps and m_keys are filled before the pages that
// read them.
PR_PreferencesDlg::PR_PreferencesDlg(PR_Preferences& preferences, UI_Accelerators& accelerators,
                                     QWidget* parent, const char* name)
    : UI_DialogController(nullptr, name), m_preferences(preferences), m_accelerators(accelerators)
{
    LoadDialog("forms/PR_PreferencesDlg.ui", parent, true);
    FindWidgets();
    // Done before ConnectSlots, so that choosing the first page does not run OnPageChanged.
    if (m_tabWidget)
        m_tabWidget->setCurrentIndex(0);

    m_modeButtons = new QButtonGroup(this);
    const std::pair<const char*, int> modes[] = {
        {"m_globalRadio", 0}, {"m_drawingRadio", 1}, {"m_scenePlanningRadio", 2}};
    for (const auto& [radio, id] : modes) {
        if (auto* button = Find<QRadioButton>(radio)) {
            m_modeButtons->addButton(button, id);
            button->hide();
        }
    }
    // Hidden widgets keep their state. _tabletPCWacomPatchCheckBox, for one, is also in
    // m_displayFlags, so its preference is loaded and saved like the others.
    for (const char* hidden :
         {"m_modeButtonGroup", "m_d3dDisableHardwareAcceleration", "m_d3dDisableOverlay", "m_language",
          "m_languageLabel", "m_langChangeLabel", "_tabletPCWacomPatchCheckBox",
          "_tabletPCWacomPatchGroupBox", "_styleComboBox", "_styleGroupBox", "_themePreviewLbl"})
        if (auto* widget = Find<QWidget>(hidden))
            widget->hide();

    // The row numbers here must agree with the two maps below, which are each other's inverse.
    Fill(m_rendererType, {QStringLiteral("Quartz2D"), QStringLiteral("OpenGL")});
    m_rendererOfIndex = {{0, kPainterRenderer}, {1, kOpenGLRenderer}};
    m_indexOfRenderer = {{kPainterRenderer, 0}, {kOpenGLRenderer, 1}};

    // The shortcut page edits m_keys and not the accelerators; Accept hands the table back, so
    // leaving the dialog another way drops the edits.
    m_accelerators.GetKeySequenceMap(m_keys);
    ConnectSlots();
    SetEnabled(m_shortcutOverrideButton, false);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));

    LoadGeneralPage();
    LoadShortcutsPage();
    LoadInterfacePage();
    LoadLightTablePage();
    LoadDisplayPage();
    LoadScenePlanningPage();
}

// A widget the form lacks is left out of its table, so the loops need no null test and the
// preference behind it keeps its value. The tables hold addresses inside m_preferences, which must
// therefore outlive the dialog.
void PR_PreferencesDlg::FindWidgets()
{
    m_tabWidget = Find<QTabWidget>("m_tabWidget");
    m_userNameEdit = Find<QLineEdit>("m_userNameEdit");
    m_copyrightEdit = Find<QLineEdit>("m_copyrightEdit");
    m_globalLibraryEdit = Find<QLineEdit>("m_globalLibraryEdit");
    m_globalLibraryBrowseButton = Find<QPushButton>("m_globalLibraryBrowseButton");
    m_atStartupCombo = Find<QComboBox>("m_atStartupCombo");
    m_singleCellSelectionCheckBox = Find<QCheckBox>("m_singleCellSelectionCheckBox");
    m_showAllTipsAgainButton = Find<QPushButton>("m_showAllTipsAgainButton");

    m_categoryComboBox = Find<QComboBox>("m_categoryComboBox");
    m_commandListBox = Find<QListWidget>("m_commandListBox");
    m_descriptionLabel = Find<QLabel>("m_descriptionLabel");
    m_currentKeyLabel = Find<QLabel>("m_currentKeyLabel");
    m_newShortcutButton = Find<UI_HotKeyButton>("m_newShortcutButton");
    m_currentlyAssignedToTextEdit = Find<QTextEdit>("m_currentlyAssignedToTextEdit");
    m_shortcutOverrideButton = Find<QPushButton>("m_shortcutOverrideButton");
    m_removeButton = Find<QPushButton>("m_removeButton");
    m_resetAllButton = Find<QPushButton>("m_resetAllButton");

    PR_Preferences& p = m_preferences;
    const std::pair<const char*, std::uint32_t*> interfaceColors[] = {
        {"m_pegsPixmap", &p.m_pegColor},
        {"m_effectsPixmap", &p.m_effectColor},
        {"m_effectParametersPixmap", &p.m_paramGroupColor},
        {"m_camerasPixmap", &p.m_cameraColor},
        {"m_soundsPixmap", &p.m_soundColor},
        {"m_drawingPixmap", &p.m_drawingColor},
        {"m_imagesPixmap", &p.m_imageColor},
        {"m_mediaPixmap", &p.m_mediaColor},
        {"m_drawingCameraPixmap", &p.m_drawingViewBGColor},
        {"m_timelinePixmap", &p.m_timelineBGColor},
    };
    for (const auto& [name, value] : interfaceColors)
        if (auto* label = Find<UI_ColorLabel>(name))
            m_interfaceColors.push_back({label, value});
    m_timeMeasurementComboBox = Find<QComboBox>("m_timeMeasurementComboBox");
    m_workspaceModeComboBox = Find<QComboBox>("m_workspaceModeComboBox");

    const std::pair<const char*, std::uint32_t*> lightTableColors[] = {
        {"m_previousDrawingColorPixmap", &p.m_colorBefore},
        {"m_nextDrawingColorPixmap", &p.m_colorAfter},
    };
    for (const auto& [name, value] : lightTableColors)
        if (auto* label = Find<UI_ColorLabel>(name))
            m_lightTableColors.push_back({label, value});
    const auto flags = [this](std::initializer_list<std::pair<const char*, bool*>> table) {
        std::vector<FlagField> fields;
        for (const auto& [name, value] : table)
            if (auto* box = Find<QCheckBox>(name))
                fields.push_back({box, value});
        return fields;
    };
    m_lightTableFlags = flags({{"m_enableColorShadingCheckBox", &p.m_enableOSShade},
                               {"_OSTransparent", &p.m_enableOSTransparency},
                               {"m_staticEnableShadeCheckBox", &p.m_enableSLTShade},
                               {"m_autoEnableShadeCheckBox", &p.m_enableALTShade}});

    m_rendererType = Find<QComboBox>("rendererType");
    m_useFSAACheckBox = Find<QCheckBox>("m_useFSAACheckBox");
    m_displayFlags = flags({{"m_useFSAACheckBox", &p.m_openGLFSAA},
                            {"m_smoothPegsCheckBox", &p.m_smoothPegs},
                            {"m_smoothToolsCheckBox", &p.m_smoothTools},
                            {"m_smoothTexturesCheckBox", &p.m_smoothTextures},
                            {"m_useSmallTilesCheckBox", &p.m_conservativeTextureManagement},
                            {"_tabletPCWacomPatchCheckBox", &p.m_inverseTabletPCPortraitCoordinates}});
    m_texturesImagesSlider = Find<QSlider>("m_texturesImagesSlider");
    m_memoryUsageSlider = Find<QSlider>("m_memoryUsageSlider");

    m_scenePlanningPage = Find<QWidget>("m_scenePlanningPage");
    const std::pair<const char*, float*> decimals[] = {
        {"m_defaultTensionEdit", &p.m_tension},
        {"m_defaultContinuityEdit", &p.m_continuity},
        {"m_defaultBiasEdit", &p.m_bias},
    };
    for (const auto& [name, value] : decimals)
        if (auto* edit = Find<QLineEdit>(name))
            m_sceneDecimals.push_back({edit, value});
    m_coordinateUnitsComboBox = Find<QComboBox>("m_coordinateUnitsComboBox");
    m_showUnitsCheckBox = Find<QCheckBox>("m_showUnitsCheckBox");
    m_sceneFlags = flags({{"m_createConstantKeyFrameCheckBox", &p.m_createConstantKeyFrame},
                          {"m_useBoxHighlightingCheckBox", &p.m_useBoxHiliting},
                          {"m_createLinearSplineCheckBox", &p.m_useLinearSpline},
                          {"m_selectionVisible", &p.m_selectionAlwaysVisible}});
}

void PR_PreferencesDlg::ConnectSlots()
{
    using D = PR_PreferencesDlg;
    // clicked, not toggled: LoadDisplayPage sets the box from code and must not bring up the
    // restart message.
    if (m_useFSAACheckBox)
        connect(m_useFSAACheckBox, &QCheckBox::clicked, this, &D::OnFSAAClicked);
    if (m_tabWidget)
        connect(m_tabWidget, &QTabWidget::currentChanged, this, &D::OnPageChanged);
    if (m_globalLibraryBrowseButton)
        connect(m_globalLibraryBrowseButton, &QPushButton::clicked, this,
                &D::OnGlobalLibraryBrowseButtonClicked);
    connect(m_modeButtons, &QButtonGroup::idClicked, this, &D::OnModeChanged);
    if (m_categoryComboBox)
        connect(m_categoryComboBox, &QComboBox::textActivated, this, &D::OnCategoryChanged);
    if (m_commandListBox)
        connect(m_commandListBox, &QListWidget::currentItemChanged, this,
                [this](QListWidgetItem* item) { OnCommandChanged(item); });
    if (m_newShortcutButton)
        connect(m_newShortcutButton, &UI_HotKeyButton::valueChanged, this, &D::OnShortcutChanged);
    const std::pair<QPushButton*, void (D::*)()> buttons[] = {
        {m_removeButton, &D::OnRemoveButtonClicked},
        {m_resetAllButton, &D::OnResetAllButtonClicked},
        {m_shortcutOverrideButton, &D::OnShortcutOverride},
        {m_showAllTipsAgainButton, &D::OnShowAllTipsAgainButtonClicked},
    };
    for (const auto& [button, slot] : buttons)
        if (button)
            connect(button, &QPushButton::clicked, this, slot);
    if (m_coordinateUnitsComboBox)
        connect(m_coordinateUnitsComboBox, &QComboBox::activated, this,
                &D::OnCoordinateUnitsComboBoxActivated);
}

// General page

void PR_PreferencesDlg::LoadGeneralPage()
{
    if (m_userNameEdit)
        m_userNameEdit->setText(m_preferences.m_templateName.ToQString());
    if (m_copyrightEdit)
        m_copyrightEdit->setText(m_preferences.m_templateCopyright.ToQString());
    // The chosen folder is held apart from the edit, which shows just a display form of it; saving
    // takes this member and not the text.
    m_globalLibrary = m_preferences.m_globalTemplatePath;
    if (m_globalLibraryEdit)
        m_globalLibraryEdit->setText(m_globalLibrary.GetDisplayFilePath().ToQString());
    Fill(m_atStartupCombo, {PrefsText("IDS_SHOW_START_PAGE"), PrefsText("IDS_LOAD_LAST_PROJECT"),
                            PrefsText("IDS_SHOW_OPEN_PROJECT_DLG"), PrefsText("IDS_SHOW_NEW_PROJECT_DLG"),
                            PrefsText("IDS_OPEN_NEW_BLANK_PROJECT")});
    ShowIndex(m_atStartupCombo, m_preferences.m_startupBehavior);
    if (m_atStartupCombo)
        m_atStartupCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The preference has the opposite sense of the box: checked means m_oldTimelineSelection is
    // false. SaveGeneralPage inverts it again.
    if (m_singleCellSelectionCheckBox)
        m_singleCellSelectionCheckBox->setChecked(!m_preferences.m_oldTimelineSelection);
}

void PR_PreferencesDlg::OnGlobalLibraryBrowseButtonClicked()
{
    const QString folder = QFileDialog::getExistingDirectory(
        GetDialog(), QString(), m_globalLibrary.GetFilePath().ToQString(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    const PL_FileSpec chosen{UT_String(folder)};
    if (!chosen.IsValid())
        return;
    // The preference itself changes in SaveGeneralPage, after OK.
    m_globalLibrary = chosen;
    if (m_globalLibraryEdit)
        m_globalLibraryEdit->setText(m_globalLibrary.GetDisplayFilePath().ToQString());
    InformUser("IDS_PR_XRV", "IDS_NEED_RESTART_APPLICATION");
}

void PR_PreferencesDlg::OnShowAllTipsAgainButtonClicked()
{
    ShowMeAllAnnoyingMessageAgain();
}

void PR_PreferencesDlg::SaveGeneralPage()
{
    if (m_userNameEdit)
        m_preferences.m_templateName = UT_String(m_userNameEdit->text());
    if (m_copyrightEdit)
        m_preferences.m_templateCopyright = UT_String(m_copyrightEdit->text());
    m_preferences.m_globalTemplatePath = m_globalLibrary;
    if (m_atStartupCombo)
        m_preferences.m_startupBehavior = IndexOf(m_atStartupCombo);
    if (m_singleCellSelectionCheckBox)
        m_preferences.m_oldTimelineSelection = !m_singleCellSelectionCheckBox->isChecked();
}

// Shortcuts page

void PR_PreferencesDlg::LoadShortcutsPage()
{
    if (QAbstractButton* global = m_modeButtons->button(UI_Accelerators::Global))
        global->setChecked(true);
    // setChecked does not send idClicked, so the lists are filled by a direct call.
    OnModeChanged(UI_Accelerators::Global);
}

void PR_PreferencesDlg::OnModeChanged(int)
{
    // Every listed action is of the global mode, whichever button was clicked.
    std::set<QString> categories;
    m_accelerators.GetCategories(UI_Accelerators::Global, categories);
    if (!m_categoryComboBox)
        return;
    m_categoryComboBox->clear();
    for (const QString& category : categories)
        m_categoryComboBox->addItem(category);
    m_categoryComboBox->setCurrentIndex(0);
    // textActivated comes for a user's choice only, so the command list is refilled by hand.
    OnCategoryChanged(m_categoryComboBox->currentText());
}

void PR_PreferencesDlg::OnCategoryChanged(const QString& category)
{
    if (!m_commandListBox)
        return;
    m_commandListBox->clear();
    std::set<QString> ids;
    m_accelerators.GetActionIds(UI_Accelerators::Global, category, ids);
    for (const QString& id : ids) {
        if (GUT_Action* action = m_accelerators.GetAction(id)) {
            QString text = action->text();
            // The ampersand marks the mnemonic in a menu text and would show up literally in a
            // list.
            text.remove(QLatin1Char('&'));
            // The list widget takes ownership of the item; clear deletes it at the next change of
            // category.
            m_commandListBox->addItem(new PR_CommandListItem(nullptr, id, text));
        }
    }
    // The set is ordered by id, so the rows are sorted by the text the user sees. The first row is
    // chosen after that.
    m_commandListBox->sortItems(Qt::AscendingOrder);
    if (m_commandListBox->count() > 0) {
        m_commandListBox->setCurrentRow(0);
        OnCommandChanged(m_commandListBox->currentItem());
    } else {
        OnCommandChanged(nullptr);
    }
}

QListWidgetItem* PR_PreferencesDlg::SelectedItem() const
{
    return m_commandListBox ? m_commandListBox->currentItem() : nullptr;
}

// Empty when no command is selected; OnShortcutChanged and OnShortcutOverride return on that.
QString PR_PreferencesDlg::SelectedId() const
{
    const auto* item = dynamic_cast<const PR_CommandListItem*>(SelectedItem());
    return item ? item->GetId() : QString();
}

// Shows the selected command as m_keys has it and forgets a pending conflict. The shortcut
// handlers call it after each change to m_keys to redraw the page; null blanks it.
void PR_PreferencesDlg::OnCommandChanged(QListWidgetItem* item)
{
    const auto* command = dynamic_cast<const PR_CommandListItem*>(item);
    QKeySequence keys;
    QString description;
    if (command) {
        // find is used because operator[] would add an entry for a command that is just looked at.
        if (auto it = m_keys.find(command->GetId()); it != m_keys.end())
            keys = it->second.first;
        m_accelerators.GetActionDescription(command->GetId(), description);
    }
    if (m_newShortcutButton)
        m_newShortcutButton->SetKeySequence(keys);
    if (m_descriptionLabel)
        m_descriptionLabel->setText(description);
    // Reads the text from the button, so the new keys must have been set on it above.
    if (m_currentKeyLabel)
        m_currentKeyLabel->setText(m_newShortcutButton ? m_newShortcutButton->text() : QString());
    if (m_currentlyAssignedToTextEdit)
        m_currentlyAssignedToTextEdit->clear();
    // A conflict belongs to the command it was found for; kept, it could take the keys from the
    // wrong action.
    m_conflictingId.clear();
    SetEnabled(m_shortcutOverrideButton, false);
}

// Stores the recorded keys for the selected command unless they are prohibited or taken. In those
// two cases m_keys is unchanged: a prohibited sequence gets a message, and a taken one shows its
// holder and enables the override button.
void PR_PreferencesDlg::OnShortcutChanged(const QKeySequence* recorded)
{
    // Switched off first, so an early return leaves no button enabled from the previous recording.
    SetEnabled(m_shortcutOverrideButton, false);
    const QString selected = SelectedId();
    if (selected.isEmpty() || !recorded)
        return;
    const QKeySequence keys = *recorded;
    if (UI_Accelerators::IsProhibited(keys)) {
        if (m_currentlyAssignedToTextEdit)
            m_currentlyAssignedToTextEdit->setPlainText(PrefsText("IDS_PROHIBITED_KEY_ASSIGNEMENT"));
        return;
    }
    UI_Accelerators::Mode selectedMode = UI_Accelerators::Global;
    m_accelerators.GetActionMode(selected, selectedMode);
    for (const auto& [id, entry] : m_keys) {
        if (id == selected || entry.first != keys)
            continue;
        const UI_Accelerators::Mode mode = entry.second;
        // Keys clash when either command is global or both have the same mode. Two commands of
        // different non-global modes may share a sequence.
        if (mode != UI_Accelerators::Global && selectedMode != UI_Accelerators::Global &&
            mode != selectedMode)
            continue;
        QString name;
        m_accelerators.GetActionDescription(id, name);
        if (name.isEmpty())
            if (GUT_Action* action = m_accelerators.GetAction(id))
                name = action->text();
        if (m_currentlyAssignedToTextEdit)
            m_currentlyAssignedToTextEdit->setPlainText(name);
        m_conflictingId = id;
        SetEnabled(m_shortcutOverrideButton, true);
        return;
    }
    m_keys[selected].first = keys;
    OnCommandChanged(SelectedItem());
}

void PR_PreferencesDlg::OnShortcutOverride()
{
    const QString selected = SelectedId();
    if (m_conflictingId.isEmpty() || selected.isEmpty())
        return;
    // The old holder stays in the table with an empty sequence, then the selected command gets the
    // keys still held by the recording button. OnCommandChanged comes last, since it clears
    // m_conflictingId and sets the button anew.
    m_keys[m_conflictingId].first = QKeySequence();
    m_keys[selected].first = m_newShortcutButton ? m_newShortcutButton->KeySequence() : QKeySequence();
    OnCommandChanged(SelectedItem());
}

void PR_PreferencesDlg::OnRemoveButtonClicked()
{
    const QString selected = SelectedId();
    // The entry is emptied, not erased, so the table handed over by Accept still lists this
    // action, now without keys.
    if (auto it = m_keys.find(selected); it != m_keys.end())
        it->second.first = QKeySequence();
    OnCommandChanged(SelectedItem());
}

void PR_PreferencesDlg::OnResetAllButtonClicked()
{
    m_accelerators.LoadFromDefaults(m_keys);
    // The selected command may have got other keys, so its details are shown again.
    OnCommandChanged(SelectedItem());
}

// Interface page

void PR_PreferencesDlg::LoadInterfacePage()
{
    // The timeline colour is not offered, but its label stays in m_interfaceColors and so is still
    // loaded and saved.
    for (const char* hidden : {"m_timelineLabel", "m_timelinePixmap"})
        if (auto* widget = Find<QWidget>(hidden))
            widget->hide();
    for (const ColorField& field : m_interfaceColors)
        field.label->SetColor(ToColor(*field.value));
    Fill(m_timeMeasurementComboBox, {PrefsText("IDS_TIME_UNIT_FRAMES", "UT_Strings"),
                                     PrefsText("IDS_TIME_UNIT_FEET_AND_FRAMES", "UT_Strings")});
    // Stored units start at 1 and rows at 0: unit 2 is row 1, and SaveInterfacePage adds the 1
    // back. A stored 0 gives -1, which ShowIndex turns into row 0.
    ShowIndex(m_timeMeasurementComboBox, m_preferences.m_timeMeasurementUnit - 1);
    Fill(m_workspaceModeComboBox, {PrefsText("IDS_DOCKING_WINDOWS"), PrefsText("IDS_FLOATING_WINDOWS")});
    ShowIndex(m_workspaceModeComboBox, m_preferences.m_layoutMode);
}

void PR_PreferencesDlg::SaveInterfacePage()
{
    for (const ColorField& field : m_interfaceColors)
        *field.value = FromColor(field.label->GetColor());
    if (m_timeMeasurementComboBox)
        m_preferences.m_timeMeasurementUnit = IndexOf(m_timeMeasurementComboBox) + 1;
    if (m_workspaceModeComboBox)
        m_preferences.m_layoutMode = IndexOf(m_workspaceModeComboBox);
}

// Light Table page

void PR_PreferencesDlg::LoadLightTablePage()
{
    for (const ColorField& field : m_lightTableColors)
        field.label->SetColor(ToColor(*field.value));
    for (const FlagField& field : m_lightTableFlags)
        field.box->setChecked(*field.value);
}

void PR_PreferencesDlg::SaveLightTablePage()
{
    // field.value points into m_preferences, so this assignment is the save itself.
    for (const ColorField& field : m_lightTableColors)
        *field.value = FromColor(field.label->GetColor());
    for (const FlagField& field : m_lightTableFlags)
        *field.value = field.box->isChecked();
}

// Display page

void PR_PreferencesDlg::LoadDisplayPage()
{
    // find leaves the map alone for a renderer it does not know; such a value shows the first row.
    const auto index = m_indexOfRenderer.find(m_preferences.m_rendererType);
    ShowIndex(m_rendererType, index == m_indexOfRenderer.end() ? 0 : index->second);
    for (const FlagField& field : m_displayFlags)
        field.box->setChecked(*field.value);
    if (m_texturesImagesSlider) {
        // Position n stands for 64 << n, so 0 to 5 cover 64 to 2048. A stored 512 gives 512 / 64 =
        // 8 and position 3. The range is set first because setValue clamps to it.
        m_texturesImagesSlider->setRange(0, 5);
        m_texturesImagesSlider->setValue(PowerOfTwoSteps(m_preferences.m_textureReductionSize / 64));
    }
    if (m_memoryUsageSlider) {
        // Here position n stands for 16 << n, from 16 to 2048; a stored 256 gives 16 and position
        // 4.
        m_memoryUsageSlider->setRange(0, 7);
        m_memoryUsageSlider->setValue(PowerOfTwoSteps(m_preferences.m_polygonCacheMemory / 16));
    }
}

void PR_PreferencesDlg::SaveDisplayPage()
{
    // Both old values are read before the widgets are saved, because the flag loop overwrites
    // m_conservativeTextureManagement.
    const int oldTextureSize = m_preferences.m_textureReductionSize;
    const bool oldConservative = m_preferences.m_conservativeTextureManagement;
    if (m_rendererType)
        m_preferences.m_rendererType = m_rendererOfIndex[IndexOf(m_rendererType)];
    for (const FlagField& field : m_displayFlags)
        *field.value = field.box->isChecked();
    if (m_texturesImagesSlider)
        m_preferences.m_textureReductionSize = 64 << m_texturesImagesSlider->value();
    if (m_memoryUsageSlider)
        m_preferences.m_polygonCacheMemory = 16 << m_memoryUsageSlider->value();
    // Flushing happens only after a change of either setting. A stored size of 1000 counts as one:
    // it shows as position 3 and is saved as 512.
    if (m_preferences.m_textureReductionSize != oldTextureSize ||
        m_preferences.m_conservativeTextureManagement != oldConservative)
        VS_CanvasObjManager::Instance().FlushAllTextures();
}

void PR_PreferencesDlg::OnFSAAClicked()
{
    // The flag belongs to the file and not to the dialog, so opening the dialog again does not
    // bring the message back.
    if (!s_showRestartMessage)
        return;
    s_showRestartMessage = false;
    UT_InfoMessage(UT_LoadString(UT_String("IDS_PR_RESTART_NEEDED"), "PR_Strings"));
}

// Scene Planning page

void PR_PreferencesDlg::LoadScenePlanningPage()
{
    for (const DecimalField& field : m_sceneDecimals) {
        field.edit->setText(Decimal(*field.value));
        auto* validator = new QDoubleValidator(-1.0, 1.0, 1000, field.edit);
        // The values are shown and read with a decimal point, whatever the locale.
        validator->setLocale(QLocale::c());
        // Standard notation keeps out exponents such as 1e-1.
        validator->setNotation(QDoubleValidator::StandardNotation);
        field.edit->setValidator(validator);
    }
    Fill(m_coordinateUnitsComboBox,
         {PrefsText("IDS_PR_CENTIMETERS"), PrefsText("IDS_PR_INCHES"), PrefsText("IDS_PR_FIELDS")});
    const int unit = m_preferences.m_coordinateUnit;
    // Stored units 0, 1 and 3 map to rows 0, 1 and 2; any other number, 2 included, shows row 0.
    // SaveScenePlanningPage has the inverse table.
    ShowIndex(m_coordinateUnitsComboBox, unit == 0 ? 0 : unit == 1 ? 1 : unit == 3 ? 2 : 0);
    if (m_showUnitsCheckBox)
        m_showUnitsCheckBox->setChecked(m_preferences.m_showUnits);
    // Runs after the box got its stored state, because it may override it, and by hand, because
    // filling the combo sends no activated.
    OnCoordinateUnitsComboBoxActivated(IndexOf(m_coordinateUnitsComboBox));
    for (const FlagField& field : m_sceneFlags)
        field.box->setChecked(*field.value);
}

void PR_PreferencesDlg::OnCoordinateUnitsComboBoxActivated(int index)
{
    if (!m_showUnitsCheckBox)
        return;
    // Centimetres and inches are always shown with their unit.
    const bool fields = index == 2;
    // With fields the user decides, and the box keeps the state it had; row 2 is fields in the
    // list LoadScenePlanningPage fills.
    m_showUnitsCheckBox->setEnabled(fields);
    if (!fields)
        m_showUnitsCheckBox->setChecked(true);
}

// Puts the stored preference back into each unacceptable field, so a repeated OK passes. The whole
// list is checked before the one message appears.
bool PR_PreferencesDlg::ValidateScenePlanningPage()
{
    bool valid = true;
    for (const DecimalField& field : m_sceneDecimals) {
        if (!field.edit->hasAcceptableInput()) {
            field.edit->setText(Decimal(*field.value));
            valid = false;
        }
    }
    if (valid)
        return true;
    // This can send currentChanged, but OnPageChanged ignores the scene planning page, so the
    // check does not run again inside itself.
    if (m_tabWidget && m_scenePlanningPage)
        m_tabWidget->setCurrentWidget(m_scenePlanningPage);
    InformUser("IDS_PR_INVALID_INPUT", "IDS_PR_REMAIN_BETWEEN_MINUS_ONE_AND_ONE");
    return false;
}

void PR_PreferencesDlg::OnPageChanged(int index)
{
    // The signal comes after the switch, so index is the page arrived at. Validation runs for the
    // pages other than scene planning, and on bad input brings the user back.
    if (m_tabWidget && m_tabWidget->widget(index) != m_scenePlanningPage)
        ValidateScenePlanningPage();
}

void PR_PreferencesDlg::SaveScenePlanningPage()
{
    // The text has passed the validator by now, since Accept calls this after
    // ValidateScenePlanningPage.
    for (const DecimalField& field : m_sceneDecimals)
        *field.value = field.edit->text().toFloat();
    if (m_coordinateUnitsComboBox) {
        const int units[] = {0, 1, 3};
        m_preferences.m_coordinateUnit = units[std::clamp(IndexOf(m_coordinateUnitsComboBox), 0, 2)];
    }
    if (m_showUnitsCheckBox)
        m_preferences.m_showUnits = m_showUnitsCheckBox->isChecked();
    for (const FlagField& field : m_sceneFlags)
        *field.value = field.box->isChecked();
}

// Validation stands before the first save, so a refusal leaves preferences and shortcuts
// untouched. After it each page writes its values, and the base Accept runs last, when
// m_preferences already holds the new settings.
void PR_PreferencesDlg::Accept()
{
    InsureFocusLoss();
    if (!ValidateScenePlanningPage())
        return;
    SaveGeneralPage();
    // Actions that are not in the table are skipped.
    m_accelerators.LoadFromKeySequenceMap(m_keys);
    SaveInterfacePage();
    SaveLightTablePage();
    SaveDisplayPage();
    SaveScenePlanningPage();
    UI_DialogController::Accept();
}

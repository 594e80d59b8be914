#pragma once
// The modal preferences dialog: six pages (General, Shortcuts, Interface,
// Light Table, Display, Scene Planning) over the preferences object, and a
// working copy of the shortcut table's key sequences. Nothing changes until
// OK, except that "show all tips again" acts at once; OK writes the pages
// back and the shortcuts into the table, which the application saves later.

#include "PL_FileSpec.h"
#include "UI_Accelerators.h"
#include "UI_DialogController.h"

#include <cstdint>
#include <map>
#include <vector>

class PR_Preferences;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;
class UI_ColorLabel;
class UI_HotKeyButton;

class PR_PreferencesDlg : public UI_DialogController
{
    Q_OBJECT
public:
    // Renderer types of the renderer combo box.
    static constexpr int kPainterRenderer = 13;
    static constexpr int kOpenGLRenderer = 14;

    PR_PreferencesDlg(PR_Preferences& preferences, UI_Accelerators& accelerators, QWidget* parent,
                      const char* name);

    // The working copy of every action's shortcut.
    const UI_Accelerators::KeySequenceMap& GetKeySequenceMap() const { return m_keys; }

    void LoadGeneralPage();
    void SaveGeneralPage();
    void LoadShortcutsPage();
    void LoadInterfacePage();
    void SaveInterfacePage();
    void LoadLightTablePage();
    void SaveLightTablePage();
    void LoadDisplayPage();
    void SaveDisplayPage();
    void LoadScenePlanningPage();
    void SaveScenePlanningPage();
    // Restores every tension, continuity or bias that is not a decimal from
    // -1 to 1, and then shows the page with a message and answers false.
    bool ValidateScenePlanningPage();

protected Q_SLOTS:
    // Closes the dialog only when the scene planning values are valid.
    void Accept() override;

    void OnFSAAClicked();
    void OnPageChanged(int index);
    void OnGlobalLibraryBrowseButtonClicked();
    void OnModeChanged(int mode);
    void OnCategoryChanged(const QString& category);
    void OnCommandChanged(QListWidgetItem* item);
    void OnShortcutChanged(const QKeySequence* keys);
    void OnRemoveButtonClicked();
    void OnResetAllButtonClicked();
    void OnShortcutOverride();
    void OnShowAllTipsAgainButtonClicked();
    void OnCoordinateUnitsComboBoxActivated(int index);

private:
    template <class W> W* Find(const char* name) const;
    void FindWidgets();
    void ConnectSlots();
    // The id of the selected command; empty without one.
    QString SelectedId() const;
    QListWidgetItem* SelectedItem() const;
    void ShowShortcutsOf(const QString& id);

    PR_Preferences& m_preferences;
    UI_Accelerators& m_accelerators;
    PL_FileSpec m_globalLibrary;
    std::map<int, int> m_rendererOfIndex;
    std::map<int, int> m_indexOfRenderer;
    UI_Accelerators::KeySequenceMap m_keys;
    // The action that already has the key just typed; empty when none.
    QString m_conflictingId;

    QTabWidget* m_tabWidget = nullptr;
    // General
    QLineEdit* m_userNameEdit = nullptr;
    QLineEdit* m_copyrightEdit = nullptr;
    QLineEdit* m_globalLibraryEdit = nullptr;
    QPushButton* m_globalLibraryBrowseButton = nullptr;
    QComboBox* m_atStartupCombo = nullptr;
    QCheckBox* m_singleCellSelectionCheckBox = nullptr;
    QPushButton* m_showAllTipsAgainButton = nullptr;
    // Shortcuts
    QComboBox* m_categoryComboBox = nullptr;
    QListWidget* m_commandListBox = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_currentKeyLabel = nullptr;
    UI_HotKeyButton* m_newShortcutButton = nullptr;
    QTextEdit* m_currentlyAssignedToTextEdit = nullptr;
    QPushButton* m_shortcutOverrideButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_resetAllButton = nullptr;
    QButtonGroup* m_modeButtons = nullptr;
    // Interface
    struct ColorField
    {
        UI_ColorLabel* label;
        std::uint32_t* value;
    };
    std::vector<ColorField> m_interfaceColors;
    QComboBox* m_timeMeasurementComboBox = nullptr;
    QComboBox* m_workspaceModeComboBox = nullptr;
    // Light Table
    std::vector<ColorField> m_lightTableColors;
    // Check boxes of plain flags, by page.
    struct FlagField
    {
        QCheckBox* box;
        bool* value;
    };
    std::vector<FlagField> m_lightTableFlags;
    // Display
    QComboBox* m_rendererType = nullptr;
    std::vector<FlagField> m_displayFlags;
    QCheckBox* m_useFSAACheckBox = nullptr;
    QSlider* m_texturesImagesSlider = nullptr;
    QSlider* m_memoryUsageSlider = nullptr;
    QCheckBox* m_tabletPatchCheckBox = nullptr;
    // Scene Planning
    QWidget* m_scenePlanningPage = nullptr;
    struct DecimalField
    {
        QLineEdit* edit;
        float* value;
    };
    std::vector<DecimalField> m_sceneDecimals;
    QComboBox* m_coordinateUnitsComboBox = nullptr;
    QCheckBox* m_showUnitsCheckBox = nullptr;
    std::vector<FlagField> m_sceneFlags;
};

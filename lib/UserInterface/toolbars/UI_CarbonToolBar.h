#pragma once
// The toolbar of the main window and of the drawing view windows. It learns
// from the toolbar definition file which items the user may place and which
// it shows by default, builds them as TToolbarItems over a QToolBar at the
// top of a window, keeps them validated at idle time, lets the user arrange
// them in a customise dialog, and shows or hides itself, remembering which
// under its identifier.
//
// Built in this order: the constructor, RM_LoadToolBars (AddAllowedAction,
// AddAllowedActionPopup, SetDefaultAction, Create), then AddToWindow. The
// owner calls SaveState before deleting it.

#include "UT_String.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolBar>

#include "UI_ToolBarCustomizeDialog.h"

#include <string>
#include <vector>

class GUT_Action;
class GUT_CmdUI;
class TToolbarItem;

class UI_CarbonToolBar : public QObject
{
    Q_OBJECT
public:
    // One item the user may place.
    struct CarbonToolBarElement
    {
        std::string name; // last part of the item identifier
        UT_String label;  // from the definition file; empty when none
        std::vector<GUT_Action*> actions;
        // One per action, plus the toggle icon of a single toggle action.
        std::vector<UT_String> iconNames;
    };

    enum DisplayMode { IconAndLabel = 0, IconOnly = 1, LabelOnly = 2 };

    // The prefix of every toolbar identifier; the arrangement is saved
    // under the identifier, so it never changes.
    static constexpr const char* kIdentifierPrefix = "org.celvane.toolbar";

    UI_CarbonToolBar(QObject* parent, const char* name);
    ~UI_CarbonToolBar() override;

    void AddAllowedAction(GUT_Action* action, const UT_String& label);
    void AddAllowedActionPopup(const std::string& name, const UT_String& label,
                               const std::vector<GUT_Action*>& actions);
    // Both of the above append through this.
    void AddAllowedElement(CarbonToolBarElement element);
    void SetDefaultAction(const std::vector<std::string>& names);
    void Create(const UT_String& id);
    void AddToWindow(QWidget* window);

    // Stores whether the toolbar is shown under its identifier.
    void SaveState();
    void EnterFullScreen();
    void ExitFullScreen();

    // The identifiers the toolbar shows by default, and those it allows
    // (the four standard items first).
    QStringList GetDefaultIdentifiers() const;
    QStringList GetAllowedIdentifiers() const;
    // The identifiers shown now, in order.
    const QStringList& GetArrangement() const { return m_arrangement; }
    // Shows these identifiers with this display, and saves the choice.
    void SetArrangement(const QStringList& identifiers, DisplayMode mode, bool smallSize);
    DisplayMode GetDisplayMode() const { return m_displayMode; }
    bool IsSmallSize() const { return m_smallSize; }

    // The item made for an identifier, or nullptr when the element is
    // unknown or cannot make an item.
    TToolbarItem* CreateItem(const QString& identifier, QWidget* parent);
    const CarbonToolBarElement* FindItemByIdetifier(const std::string& name) const;
    const CarbonToolBarElement* FindItemByIdetifier(const QString& identifier) const;
    // The label an identifier shows in the customise dialog.
    QString LabelOfIdentifier(const QString& identifier) const;
    const QString& GetIdentifier() const { return m_identifier; }

    QToolBar* GetToolBar() const { return m_toolBar; }
    QWidget* GetWindow() const { return m_window; }
    std::vector<TToolbarItem*> GetItems() const;
    UI_ToolBarCustomizeDialog* GetCustomizeDialog() const { return m_customizeDialog; }
    static const std::vector<UI_CarbonToolBar*>& GetLiveToolBars();

    // Closes the toolkit's popups, one after the other.
    static void HidePopupWidgets();
    // Lays the window out again under a changed toolbar.
    static void ResetQWindow(QWidget* window);
    // The icon of an icon name, faded to the normal look; cached per name and kind.
    static QIcon LoadIconRef(const UT_String& name, bool toggle);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void validate();
    void OnShowHideToolbar();
    void OnUpdateShowHideToolbar(GUT_CmdUI* ui);
    void OnCustomizeToolbar();
    void OnUpdateCustomizeToolbar(GUT_CmdUI* ui);

private:
    void AttachToWindow();
    void Rebuild();
    void AddStandardItem(const QString& identifier);
    void LoadConfiguration();
    void SaveConfiguration() const;
    void ApplyDisplay();
    bool WindowShowsSheet() const;
    UT_String ConfigurationSection() const;

    QPointer<QToolBar> m_toolBar;
    bool m_displayChangePending = false;
    QPointer<QWidget> m_window;
    bool m_windowFiltered = false;
    QString m_identifier;
    std::vector<CarbonToolBarElement> m_allowed;
    std::vector<std::string> m_defaults;
    QStringList m_arrangement;
    DisplayMode m_displayMode = IconAndLabel;
    bool m_smallSize = false;
    QPointer<UI_ToolBarCustomizeDialog> m_customizeDialog;
};

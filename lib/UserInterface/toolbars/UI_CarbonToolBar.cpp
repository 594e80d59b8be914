/*
 * Turns a list of item identifiers into the buttons of a QToolBar and keeps that list, the display
 * mode and the visibility in the user settings. Allowed elements and default names are collected
 * first; Create then loads the saved arrangement, or falls back to the defaults, and Rebuild makes
 * the widgets. SetArrangement goes the same way with new values and saves them. AddToWindow places
 * the bar and starts filtering the window's events. The bar, the window and the dialog are held by
 * QPointer, because Qt may delete them through their parents.
 */
#include "UI_CarbonToolBar.h"

#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "GUT_IdleTimeValidator.h"
#include "RM_Image.h"
#include "RM_SvgIcon.h"
#include "TToolbarItem.h"
#include "UI_ToolBarCustomizeDialog.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UserSettings.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

// The standard items and the names the definition file gives them.
struct StandardItem
{
    const char* name;
    const char* identifier;
};
// GetAllowedIdentifiers lists these in table order. AddStandardItem spells out the same
// identifiers, so a new entry needs a branch there or it shows nothing.
const StandardItem kStandardItems[] = {
    {"customize", "standard.customize"},
    {"separator", "standard.separator"},
    {"space", "standard.space"},
    {"flexible_space", "standard.flexible_space"},
};

// A null result tells GetDefaultIdentifiers that the name belongs to the toolbar itself: "space"
// is found here, a name such as "zoom" is not.
const char* StandardIdentifierOfName(const std::string& name)
{
    for (const StandardItem& item : kStandardItems)
        if (name == item.name)
            return item.identifier;
    return nullptr;
}

bool IsStandardIdentifier(const QString& identifier)
{
    return std::any_of(std::begin(kStandardItems), std::end(kStandardItems), [&](const StandardItem& item) {
        return identifier == QLatin1String(item.identifier);
    });
}

// The entry name used both by the read in AttachToWindow and by the write in SaveState, so the two
// meet at the same setting.
const UT_String kNoEntry;

// Holds plain pointers without owning them: the constructor adds a toolbar and the destructor
// takes it out. Being local to the function, the list exists by the time the first toolbar asks
// for it.
std::vector<UI_CarbonToolBar*>& LiveToolBars()
{
    static std::vector<UI_CarbonToolBar*> list;
    return list;
}

} // namespace

UI_CarbonToolBar::UI_CarbonToolBar(QObject* parent, const char* name) : QObject(parent)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    LiveToolBars().push_back(this);
}

UI_CarbonToolBar::~UI_CarbonToolBar()
{
    if (m_window && m_windowFiltered)
        m_window->removeEventFilter(this);
    // Either may already have gone with its parent window; the QPointer is then null and the
    // delete does nothing.
    delete m_customizeDialog.data();
    delete m_toolBar.data();
    auto& list = LiveToolBars();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<UI_CarbonToolBar*>& UI_CarbonToolBar::GetLiveToolBars()
{
    return LiveToolBars();
}

// The action must not be null. Its object name becomes the last part of the item identifier. A
// toggle action brings two icon names for its one action, the second of which may be empty;
// CreateItem handles that.
void UI_CarbonToolBar::AddAllowedAction(GUT_Action* action, const UT_String& label)
{
    CarbonToolBarElement element;
    element.name = action->objectName().toStdString();
    element.label = label;
    element.actions.push_back(action);
    element.iconNames.push_back(action->GetIconName());
    if (action->isToggleAction())
        element.iconNames.push_back(action->GetIconNameToggle());
    AddAllowedElement(std::move(element));
}

void UI_CarbonToolBar::AddAllowedActionPopup(const std::string& name, const UT_String& label,
                                             const std::vector<GUT_Action*>& actions)
{
    CarbonToolBarElement element;
    element.name = name;
    element.label = label;
    element.actions = actions;
    // One icon name per action, in the same order, because CreateItem makes a popup only when the
    // two counts agree.
    for (GUT_Action* action : actions)
        element.iconNames.push_back(action->GetIconName());
    AddAllowedElement(std::move(element));
}

void UI_CarbonToolBar::AddAllowedElement(CarbonToolBarElement element)
{
    m_allowed.push_back(std::move(element));
}

void UI_CarbonToolBar::SetDefaultAction(const std::vector<std::string>& names)
{
    m_defaults = names;
}

// The steps depend on each other. The identifier comes first, since the settings section and the
// default identifiers are built from it; the configuration is loaded before ApplyDisplay uses it;
// Rebuild comes last, as it copies the bar's button style. Elements and defaults must be set
// before this call, or the first build does not find them.
void UI_CarbonToolBar::Create(const UT_String& id)
{
    m_identifier = QLatin1String(kIdentifierPrefix) + QLatin1Char('.') + id.ToQString();
    delete m_toolBar.data();
    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(m_identifier);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    LoadConfiguration();
    ApplyDisplay();
    Rebuild();
    GUT_IdleTimeValidator::GetInstance().ConnectItem(this, SLOT(validate()));
}

QStringList UI_CarbonToolBar::GetDefaultIdentifiers() const
{
    QStringList identifiers;
    // With the names "separator" and "zoom" this gives "standard.separator" and the toolbar's own
    // identifier followed by ".zoom".
    for (const std::string& name : m_defaults) {
        if (const char* standard = StandardIdentifierOfName(name))
            identifiers << QLatin1String(standard);
        else
            identifiers << m_identifier + QLatin1Char('.') + QString::fromStdString(name);
    }
    return identifiers;
}

QStringList UI_CarbonToolBar::GetAllowedIdentifiers() const
{
    QStringList identifiers;
    for (const StandardItem& item : kStandardItems)
        identifiers << QLatin1String(item.identifier);
    for (const CarbonToolBarElement& element : m_allowed)
        identifiers << m_identifier + QLatin1Char('.') + QString::fromStdString(element.name);
    return identifiers;
}

// The first element of that name wins. The pointer leads into m_allowed, so adding another element
// can invalidate it.
const UI_CarbonToolBar::CarbonToolBarElement*
UI_CarbonToolBar::FindItemByIdetifier(const std::string& name) const
{
    for (const CarbonToolBarElement& element : m_allowed)
        if (element.name == name)
            return &element;
    return nullptr;
}

const UI_CarbonToolBar::CarbonToolBarElement*
UI_CarbonToolBar::FindItemByIdetifier(const QString& identifier) const
{
    const QByteArray utf8 = identifier.toUtf8();
    if (utf8.size() > 255)
        return nullptr;
    // Only the part after the last dot is looked up, so an element name must not contain a dot
    // itself. No dot (-1) and a leading dot (0) are both refused. The part before the dot is not
    // compared, which is why Rebuild and LabelOfIdentifier sort out the standard identifiers
    // before they come here.
    const int dot = static_cast<int>(identifier.lastIndexOf(QLatin1Char('.')));
    if (dot <= 0)
        return nullptr;
    return FindItemByIdetifier(identifier.mid(dot + 1).toStdString());
}

QString UI_CarbonToolBar::LabelOfIdentifier(const QString& identifier) const
{
    if (IsStandardIdentifier(identifier)) {
        // "standard.flexible_space" becomes the string id "IDS_TOOLBAR_ITEM_FLEXIBLE_SPACE".
        const QString name = identifier.mid(identifier.indexOf(QLatin1Char('.')) + 1);
        return UT_LoadString(UT_String("IDS_TOOLBAR_ITEM_" + name.toUpper().toStdString()), nullptr)
            .ToQString();
    }
    const CarbonToolBarElement* element = FindItemByIdetifier(identifier);
    if (!element)
        return QString();
    if (!element->label.empty())
        return element->label.ToQString();
    // Without a label from the definition file the first action's text serves. CreateItem falls
    // back in the same way, so the dialog and the toolbar agree.
    return element->actions.empty() ? QString() : element->actions.front()->text();
}

// The element's contents decide the kind of item: one plain action gives a push button, one toggle
// action a toggle button, several actions a popup. Several actions with a different number of
// icons give nothing. An element with a single action must hold at least one icon name, because
// the first is read without a test.
TToolbarItem* UI_CarbonToolBar::CreateItem(const QString& identifier, QWidget* parent)
{
    const CarbonToolBarElement* element = FindItemByIdetifier(identifier);
    if (!element || element->actions.empty())
        return nullptr;
    GUT_Action* first = element->actions.front();
    TToolbarItem* item = nullptr;
    if (element->actions.size() == 1 && !first->isToggleAction()) {
        item = TToolbarItem::CreatePush(this, identifier, first,
                                        LoadIconRef(element->iconNames.front(), false), parent);
    } else if (element->actions.size() == 1) {
        const QIcon off = LoadIconRef(element->iconNames.front(), false);
        // A toggle without a second icon name, or with an empty one, shows its plain icon in the
        // toggle look when on.
        const bool ownToggleIcon = element->iconNames.size() > 1 && !element->iconNames[1].empty();
        const QIcon on = ownToggleIcon ? LoadIconRef(element->iconNames[1], false)
                                       : LoadIconRef(element->iconNames.front(), true);
        item = TToolbarItem::CreateToggle(this, identifier, first, off, on, parent);
    } else if (element->iconNames.size() == element->actions.size()) {
        std::vector<QIcon> icons;
        for (const UT_String& name : element->iconNames)
            icons.push_back(LoadIconRef(name, false));
        item = TToolbarItem::CreatePopup(this, identifier, element->actions, icons, parent);
    }
    if (!item)
        return nullptr;
    item->SetLabel(!element->label.empty() ? element->label.ToQString() : first->text());
    item->SetHelpText(first->toolTip());
    return item;
}

// Reads the items from the widget tree instead of keeping a list, so items deleted by Rebuild
// cannot linger. This needs each item to be a direct child of its button and the button a direct
// child of the bar. Buttons without an item, such as the customize button, are passed over.
std::vector<TToolbarItem*> UI_CarbonToolBar::GetItems() const
{
    std::vector<TToolbarItem*> items;
    if (!m_toolBar)
        return items;
    for (QToolButton* button : m_toolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* item = button->findChild<TToolbarItem*>(QString(), Qt::FindDirectChildrenOnly))
            items.push_back(item);
    return items;
}

void UI_CarbonToolBar::AddStandardItem(const QString& identifier)
{
    if (identifier == QLatin1String("standard.separator")) {
        m_toolBar->addSeparator();
    } else if (identifier == QLatin1String("standard.space")) {
        auto* space = new QWidget(m_toolBar);
        space->setFixedSize(16, 16);
        m_toolBar->addWidget(space);
    } else if (identifier == QLatin1String("standard.flexible_space")) {
        auto* space = new QWidget(m_toolBar);
        // The expanding policy takes up spare width and so pushes the items after it towards the
        // far end.
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_toolBar->addWidget(space);
    } else if (identifier == QLatin1String("standard.customize")) {
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(identifier);
        button->setText(LabelOfIdentifier(identifier));
        connect(button, &QToolButton::clicked, this, &UI_CarbonToolBar::OnCustomizeToolbar);
        m_toolBar->addWidget(button);
    }
}

void UI_CarbonToolBar::Rebuild()
{
    // Deleting an action of an added widget deletes the widget, its item with it.
    const QList<QAction*> actions = m_toolBar->actions();
    // The loop runs over a copy of the list, because removeAction shortens the bar's own list as
    // it goes.
    for (QAction* action : actions) {
        m_toolBar->removeAction(action);
        delete action;
    }
    for (const QString& identifier : m_arrangement) {
        if (IsStandardIdentifier(identifier)) {
            AddStandardItem(identifier);
            continue;
        }
        // An identifier the toolbar does not allow shows nothing.
        if (TToolbarItem* item = CreateItem(identifier, m_toolBar)) {
            m_toolBar->addWidget(item->GetView());
            // A button added as a widget does not follow the bar's style by itself. ApplyDisplay
            // therefore has to run before Rebuild, as it does in Create and SetArrangement.
            item->GetView()->setToolButtonStyle(m_toolBar->toolButtonStyle());
        }
    }
}

// A section apart from the visibility, which is stored under the plain identifier.
UT_String UI_CarbonToolBar::ConfigurationSection() const
{
    return UT_String(m_identifier + QStringLiteral(".configuration"));
}

void UI_CarbonToolBar::LoadConfiguration()
{
    const UT_String section = ConfigurationSection();
    // A default that no saved list equals, so that "nothing saved" can be told from "saved with no
    // items". The first gives the default items, the second an empty toolbar.
    const UT_String none(QStringLiteral("\x01"));
    const UT_String items =
        PL_ReadUserSetting(UserSettings::kUser, UT_String(), section, UT_String("items"), none);
    m_arrangement = items == none ? GetDefaultIdentifiers()
                                  : items.ToQString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int mode =
        PL_ReadUserSetting(UserSettings::kUser, UT_String(), section, UT_String("displayMode"), 0);
    // A stored number outside 0 to 2, say 7, becomes IconAndLabel. ApplyDisplay uses the mode as
    // an array index and relies on this.
    m_displayMode = mode >= IconAndLabel && mode <= LabelOnly ? static_cast<DisplayMode>(mode) : IconAndLabel;
    m_smallSize =
        PL_ReadUserSetting(UserSettings::kUser, UT_String(), section, UT_String("smallSize"), 0) != 0;
}

// The section, entry names and space separator must match LoadConfiguration. An identifier
// containing a space would come back as two.
void UI_CarbonToolBar::SaveConfiguration() const
{
    UserSettings::Batch batch(UserSettings::kUser);
    const UT_String section = ConfigurationSection();
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), section, UT_String("items"),
                        UT_String(m_arrangement.join(QLatin1Char(' '))));
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), section, UT_String("displayMode"),
                        static_cast<int>(m_displayMode));
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), section, UT_String("smallSize"),
                        m_smallSize ? 1 : 0);
    batch.Commit();
}

void UI_CarbonToolBar::ApplyDisplay()
{
    // In the order of DisplayMode, whose value is the index: 0 is text under the icon, 1 the icon
    // only, 2 the text only.
    const Qt::ToolButtonStyle styles[] = {Qt::ToolButtonTextUnderIcon, Qt::ToolButtonIconOnly,
                                          Qt::ToolButtonTextOnly};
    m_toolBar->setToolButtonStyle(styles[m_displayMode]);
    m_toolBar->setIconSize(m_smallSize ? QSize(24, 24) : QSize(32, 32));
}

void UI_CarbonToolBar::SetArrangement(const QStringList& identifiers, DisplayMode mode, bool smallSize)
{
    if (!m_toolBar)
        return;
    // Compared before the members are overwritten. The flag makes eventFilter lay the window out
    // again at its next change of state; a new order of items alone does not set it.
    if (mode != m_displayMode || smallSize != m_smallSize)
        m_displayChangePending = true;
    m_arrangement = identifiers;
    m_displayMode = mode;
    m_smallSize = smallSize;
    ApplyDisplay();
    Rebuild();
    SaveConfiguration();
}

// Both callers check that the window and the bar exist. It runs at first placing and again after
// full screen, and chooses by window: a main window takes the bar in its top area, a window with a
// layout in the layout's menu bar place, and any other simply as a child.
void UI_CarbonToolBar::AttachToWindow()
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(m_window.data())) {
        mainWindow->addToolBar(Qt::TopToolBarArea, m_toolBar);
    } else if (QLayout* layout = m_window->layout()) {
        m_toolBar->setParent(m_window);
        layout->setMenuBar(m_toolBar);
    } else {
        m_toolBar->setParent(m_window);
    }
    // Installing the same filter again does not double it, so after a repeated attach each event
    // is still handled once.
    m_window->installEventFilter(this);
    m_windowFiltered = true;
    const int shown =
        PL_ReadUserSetting(UserSettings::kUser, UT_String(), UT_String(m_identifier), kNoEntry, 1);
    // Setting a new parent hides a widget, so visibility comes last. With nothing saved, the
    // default of 1 shows the bar.
    m_toolBar->setVisible(shown != 0);
}

void UI_CarbonToolBar::AddToWindow(QWidget* window)
{
    if (!window || !m_toolBar)
        return;
    // The given widget may sit deep inside a window; the bar goes to the top-level one.
    m_window = window->window();
    m_window->setAttribute(Qt::WA_CustomWhatsThis);
    AttachToWindow();
}

void UI_CarbonToolBar::SaveState()
{
    if (!m_toolBar || m_identifier.isEmpty())
        return;
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while
    // only the window is not showing, and a shown bar would be saved as hidden.
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), UT_String(m_identifier), kNoEntry,
                        m_toolBar->isHidden() ? 0 : 1);
}

// From here until ExitFullScreen attaches again, the window's events do not reach eventFilter, and
// a pending display change keeps waiting.
void UI_CarbonToolBar::EnterFullScreen()
{
    if (m_window && m_windowFiltered)
        m_window->removeEventFilter(this);
    m_windowFiltered = false;
}

void UI_CarbonToolBar::ExitFullScreen()
{
    if (m_window && m_toolBar)
        AttachToWindow();
}

void UI_CarbonToolBar::validate()
{
    for (TToolbarItem* item : GetItems())
        item->validate();
}

void UI_CarbonToolBar::OnShowHideToolbar()
{
    if (!m_toolBar)
        return;
    // Passing isHidden() flips the state. Before AddToWindow there is no window to lay out, and
    // the new state is not saved.
    m_toolBar->setVisible(m_toolBar->isHidden());
    if (m_window) {
        ResetQWindow(m_window);
        SaveState();
    }
}

// Looks for a visible window-modal top-level widget whose parent lies in this window. The
// customize dialog opened over the window counts too.
bool UI_CarbonToolBar::WindowShowsSheet() const
{
    if (!m_window)
        return false;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowModality() == Qt::WindowModal && top->parentWidget() &&
            top->parentWidget()->window() == m_window)
            return true;
    return false;
}

void UI_CarbonToolBar::OnUpdateShowHideToolbar(GUT_CmdUI* ui)
{
    if (!m_toolBar) {
        ui->SetEnabled(false);
        return;
    }
    const bool visible = !m_toolBar->isHidden();
    ui->SetEnabled(true);
    ui->SetCheck(visible);
    const UT_String what = UT_LoadString(UT_String("IDS_VIEWTOOLBAR_SHOWHIDE"), "Localizable");
    const UT_String format = UT_LoadString(
        UT_String(visible ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), "Localizable");
    ui->SetText(UT_FormatMessage(format, what));
    // Comes after the check mark and the text, so that both stay right while a sheet disables the
    // command.
    if (WindowShowsSheet())
        ui->SetEnabled(false);
}

void UI_CarbonToolBar::OnCustomizeToolbar()
{
    // One dialog at a time: it deletes itself on closing, which clears the QPointer and lets the
    // next call through.
    if (!m_toolBar || m_customizeDialog)
        return;
    // A sheet of the window: modal to it alone.
    m_customizeDialog = new UI_ToolBarCustomizeDialog(this, m_window);
    m_customizeDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_customizeDialog->setWindowModality(m_window ? Qt::WindowModal : Qt::ApplicationModal);
    m_customizeDialog->open();
}

void UI_CarbonToolBar::OnUpdateCustomizeToolbar(GUT_CmdUI* ui)
{
    ui->SetEnabled(m_toolBar != nullptr);
}

void UI_CarbonToolBar::HidePopupWidgets()
{
    // Bounded: a popup that refuses to close must not hang the program.
    for (int i = 0; i < 64; ++i) {
        // The active popup is the one opened last, so nested menus close from the innermost
        // outwards.
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

void UI_CarbonToolBar::ResetQWindow(QWidget* window)
{
    if (!window)
        return;
    const QSize size = window->size();
    // Resizing to the current size would do nothing, so the height goes down by one pixel and
    // back: 800 x 600, 800 x 599, 800 x 600. The window's layout runs again each time.
    window->resize(size.width(), size.height() - 1);
    window->resize(size);
}

QIcon UI_CarbonToolBar::LoadIconRef(const UT_String& name, bool toggle)
{
    // Two caches, because one name gives different pictures for the plain and the toggle look.
    static std::map<UT_String, QIcon> plainCache;
    static std::map<UT_String, QIcon> toggleCache;
    std::map<UT_String, QIcon>& cache = toggle ? toggleCache : plainCache;
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    // A drawn icon follows the palette; the chosen tool's sits on a plate.
    if (const UT_String drawn = RM_DrawnInstead(name); !drawn.empty()) {
        const QIcon icon = RM_LoadSvgIcon(drawn, toggle ? RM_SvgPlate::Always : RM_SvgPlate::Never);
        cache.emplace(name, icon);
        return icon;
    }
    const unsigned int colour = QApplication::palette().button().color().rgb();
    QImage image = toggle ? RM_LoadFadeToggleWhiteImage(name, RM_FadeNormal)
                          : RM_LoadFadeWhiteImage(name, RM_FadeNormal, colour);
    QIcon icon;
    // Only icons that exist are kept: names read from a damaged definition
    // file would otherwise stay in the cache for as long as the program runs.
    if (image.isNull())
        return icon;
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Both sizes are forced square, so an image that is not square gets stretched.
    for (int side : {32, 16})
        icon.addPixmap(
            QPixmap::fromImage(image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    cache.emplace(name, icon);
    return icon;
}

bool UI_CarbonToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::QueryWhatsThis) {
            // What's-this mode works over the whole window.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::WindowStateChange && m_displayChangePending) {
            // Cleared before the resizing, so one display change leads to one new layout.
            m_displayChangePending = false;
            ResetQWindow(m_window);
        }
    }
    return QObject::eventFilter(watched, event);
}

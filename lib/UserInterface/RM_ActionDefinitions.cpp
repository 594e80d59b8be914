/*
 * Turns two XML definition files into live interface objects: actions registered in the
 * accelerator table, and menus that refer to those actions by id. Both loaders open a document and
 * walk its elements through the same filter, descending from mode to category to action in one
 * case and recursing through nested menus in the other. The accelerator table is the link between
 * them, so the actions must be loaded before any menu that names them. Icons take a separate path:
 * loaders installed ahead of the actions return icons that read their images on first use.
 */
#include "RM_ActionDefinitions.h"

#include "GUT_Action.h"
#include "GUT_PopupMenu.h"
#include "RM_DefinitionFile.h"
#include "RM_IconSet.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"

#include <QIconEngine>
#include <QMenuBar>
#include <QPainter>

#include <functional>
#include <utility>

namespace {

const char* const kActionFault = "error while parsing action definition file, ";
// Unlike the prefix above, this is a complete message. The action walk reports it too, when a
// child of a mode or category has the wrong tag.
const char* const kActionMenuInvalidElement = "error while parsing menu definition file, invalid element";

// An absent attribute reads as an empty string, so the isEmpty checks below treat a missing
// attribute and an empty one alike.
QString ActionAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name));
}

UT_String Text(const QString& id, const char* table = nullptr)
{
    return UT_LoadString(UT_String(id), table);
}

// The element children that pass the platform and product filters.
template <typename Visit> void ForEachFilteredChild(const QDomElement& parent, Visit visit)
{
    // The filter runs before the visitor, so an element it rejects is never validated, nor is
    // anything beneath it. firstChildElement and nextSiblingElement already step over XML comments
    // and text.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (RM_PassesFilters(child))
            visit(child);
}

// Without a tool tip of its own an action says what it is and its key.
QString DefaultToolTip(QString label, const QKeySequence& key)
{
    // With the key Ctrl+O, "&Open…" loses its mnemonic mark and its ellipsis and becomes "Open
    // (Ctrl+O)"; without a key it is just "Open".
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QChar(0x2026)))
        label.chop(1);
    if (!key.isEmpty())
        label += QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
    return label;
}

// Matches the id exactly, including case. When it answers false, mode is left as it was, so the
// caller must not read it.
bool ModeOfId(const QString& id, UI_Accelerators::Mode& mode)
{
    static const std::pair<const char*, UI_Accelerators::Mode> modes[] = {
        {"global", UI_Accelerators::Global},
        {"drawing-mode", UI_Accelerators::DrawingMode},
        {"sceneplanning-mode", UI_Accelerators::ScenePlanningMode},
        {"other", UI_Accelerators::Other},
    };
    for (const auto& [name, value] : modes) {
        if (id == QLatin1String(name)) {
            mode = value;
            return true;
        }
    }
    return false;
}

// Builds one action from its element and registers it. The checks on id, slot and text come before
// anything is created, and the code after them relies on RM_DefinitionError not returning.
void LoadAction(const QDomElement& element, UI_Accelerators& accelerators, UI_Accelerators::Mode mode,
                const QString& category, QObject* parent)
{
    const QString id = ActionAttribute(element, "id");
    const QString text = ActionAttribute(element, "text");
    const QString slot = ActionAttribute(element, "slot");
    const QString target = ActionAttribute(element, "target");
    const QString accel = ActionAttribute(element, "accel");
    const QString toggle = ActionAttribute(element, "toggle");
    const QString icon = ActionAttribute(element, "icon");
    const QString iconToggle = ActionAttribute(element, "iconToggle");
    const QString shortDesc = ActionAttribute(element, "short-desc");
    const QString longDesc = ActionAttribute(element, "long-desc");
    const QString whatsThis = ActionAttribute(element, "whatsthis");
    if (id.isEmpty())
        RM_DefinitionError("action with no id");
    if (slot.isEmpty())
        RM_DefinitionError("action with no slot");
    if (text.isEmpty())
        RM_DefinitionError("action with no text");

    // The label comes from the default string table, while the tips and descriptions below come
    // from UI_HelpStrings. The attributes hold string ids, not the words shown.
    const QString label = Text(text).ToQString();
    const QByteArray name = id.toUtf8();
    auto* action = new GUT_Action(label, QKeySequence(accel), parent, name.constData());
    // The toggle flag first: it decides which icon set is built.
    action->setToggleAction(toggle == QLatin1String("true"));
    action->SetIconName(UT_String(icon), UT_String(iconToggle));
    if (!whatsThis.isEmpty())
        action->setWhatsThis(Text(whatsThis, "UI_HelpStrings").ToQString());
    if (!shortDesc.isEmpty())
        action->setToolTip(Text(shortDesc, "UI_HelpStrings").ToQString());
    else
        action->setToolTip(DefaultToolTip(label, action->accel()));
    if (!longDesc.isEmpty())
        action->setStatusTip(Text(longDesc, "UI_HelpStrings").ToQString());
    const QByteArray slotText = slot.toUtf8();
    action->Connect(GUT_ActionTarget(target.toStdString()), slotText.constData());

    // The accelerator table gets a description of its own. It is empty when the action has no
    // long-desc; when the lookup merely hands back the id, the label is used instead of showing a
    // raw id to the user.
    QString description = longDesc.isEmpty() ? QString() : Text(longDesc, "UI_HelpStrings").ToQString();
    if (!longDesc.isEmpty() && description == longDesc)
        description = label;
    // From here on the action can be found by its id, which is how BuildMenu reaches it.
    accelerators.Add(id, mode, category, description, action);
}

void LoadCategory(const QDomElement& category, UI_Accelerators& accelerators, UI_Accelerators::Mode mode,
                  QObject* parent)
{
    const QString text = ActionAttribute(category, "text");
    if (text.isEmpty())
        RM_DefinitionError(std::string(kActionFault) + "mode with no id");
    // The translated name, not the string id, is what each action of this category is registered
    // under.
    const QString name = Text(text, "UI_Strings").ToQString();
    ForEachFilteredChild(category, [&](const QDomElement& action) {
        if (action.tagName() != QLatin1String("action"))
            RM_DefinitionError(kActionMenuInvalidElement);
        LoadAction(action, accelerators, mode, name, parent);
    });
}

void LoadMode(const QDomElement& mode, UI_Accelerators& accelerators, QObject* parent)
{
    const QString id = ActionAttribute(mode, "id");
    if (id.isEmpty())
        RM_DefinitionError(std::string(kActionFault) + "mode with no id");
    UI_Accelerators::Mode value;
    // The value is set only if the id is known, so this check must stay ahead of the walk that
    // passes it on to every category.
    if (!ModeOfId(id, value))
        RM_DefinitionError(std::string(kActionFault) + "mode with invalid id");
    ForEachFilteredChild(mode, [&](const QDomElement& category) {
        if (category.tagName() != QLatin1String("category"))
            RM_DefinitionError(kActionMenuInvalidElement);
        LoadCategory(category, accelerators, value, parent);
    });
}

// A missing id gives -1, while an id that is not a number gives 0, because toInt returns 0 on
// failure. So "12" gives 12 and "abc" gives 0.
int ItemId(const QDomElement& element)
{
    return element.hasAttribute(QStringLiteral("id")) ? ActionAttribute(element, "id").toInt() : -1;
}

// Builds a menu and, by calling itself, the menus nested in it. The untranslated text id serves as
// the menu's name; the visible title is set by whoever attaches the menu.
GUT_PopupMenu* BuildMenu(const UI_Accelerators& accelerators, const QDomElement& element, QWidget* parent,
                         const QString& text)
{
    const QByteArray name = text.toUtf8();
    auto* menu = new GUT_PopupMenu(parent, name.constData());
    ForEachFilteredChild(element, [&](const QDomElement& child) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("element")) {
            const QString actionId = ActionAttribute(child, "action");
            // An element that names an action takes everything from it, and its own slot, text,
            // accel and id are not read. Only elements without an action need a slot and a text.
            if (!actionId.isEmpty()) {
                // An action dropped by the filters was never registered, so a menu element naming
                // it must be filtered out under the same conditions or loading ends in this error.
                GUT_Action* action = accelerators.GetAction(actionId);
                if (!action)
                    RM_DefinitionError("menu element with undefined action \"" + actionId.toStdString() +
                                       "\"");
                action->addTo(menu);
                return;
            }
            const int id = ItemId(child);
            const QString slot = ActionAttribute(child, "slot");
            const QString itemText = ActionAttribute(child, "text");
            if (slot.isEmpty())
                RM_DefinitionError("action with no slot");
            if (itemText.isEmpty())
                RM_DefinitionError("action with no text");
            // Qt's SLOT macro puts a "1" before the signature. The slot name here is known only at
            // run time, so the prefix is added by hand: "open()" becomes "1open()".
            const QByteArray slotText = "1" + slot.toUtf8();
            menu->InsertItem(Text(itemText), GUT_ActionTarget(ActionAttribute(child, "target").toStdString()),
                             slotText.constData(), QKeySequence(ActionAttribute(child, "accel")), -1, id);
        } else if (tag == QLatin1String("menu")) {
            const int id = ItemId(child);
            const QString subText = ActionAttribute(child, "text");
            if (subText.isEmpty())
                RM_DefinitionError("menu with no text");
            // The submenu is built complete, with this menu as its parent, before it is inserted.
            GUT_PopupMenu* submenu = BuildMenu(accelerators, child, menu, subText);
            menu->InsertMenu(Text(subText).ToQString(), submenu, id);
        } else if (tag == QLatin1String("separator")) {
            menu->addSeparator();
        } else {
            RM_DefinitionError(kActionMenuInvalidElement);
        }
    });
    return menu;
}

} // namespace

namespace {

// An action's icon read from its files when first asked for: most actions
// sit in menus that are never opened, and reading every icon took a large
// share of each start. Every question goes to the icon the files give.
class RM_DeferredActionIconEngine : public QIconEngine
{
public:
    using Loader = std::function<QIcon()>;

    // Only stores the loader; no file is read until a method calls Loaded.
    explicit RM_DeferredActionIconEngine(Loader loader) : m_loader(std::move(loader)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is already the icon's own size, so nothing moves.
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1.0)
            return Loaded().pixmap(size, mode, state);
        // The size arrives in device pixels, but this QIcon::pixmap overload expects logical ones
        // and multiplies by the scale itself. A request for 32x32 at scale 2 is therefore passed
        // on as 16x16 with ratio 2; without the division the image would come out twice too large.
        return Loaded().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Loaded().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Loaded().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().availableSizes(mode, state);
    }
    QString iconName() override { return Loaded().name(); }
    // Even asking whether the icon is null triggers the load, since only the loaded icon can
    // answer.
    bool isNull() override { return Loaded().isNull(); }
    QString key() const override { return QStringLiteral("RM_DeferredActionIconEngine"); }
    // QIcon clones its engine when a shared icon is about to be changed. A clone made before
    // loading carries the loader and will load for itself; one made afterwards carries the
    // finished icon.
    QIconEngine* clone() const override { return new RM_DeferredActionIconEngine(*this); }

private:
    RM_DeferredActionIconEngine(const RM_DeferredActionIconEngine& other)
        : QIconEngine(other), m_loader(other.m_loader), m_icon(other.m_icon), m_loaded(other.m_loaded)
    {
    }

    QIcon& Loaded()
    {
        if (!m_loaded) {
            // The flag is set before the loader runs, so the loader is called at most once per
            // engine, even if it throws; the icon then stays null.
            m_loaded = true;
            m_icon = m_loader();
            // Releases the loader along with the icon names it captured, which are no longer
            // needed.
            m_loader = nullptr;
        }
        return m_icon;
    }

    Loader m_loader;
    QIcon m_icon;
    bool m_loaded = false;
};

QIcon DeferredActionIcon(RM_DeferredActionIconEngine::Loader loader)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new RM_DeferredActionIconEngine(std::move(loader)));
}

} // namespace

void RM_InstallActionIconLoaders()
{
    // Install receives only an address, so the table is static and outlives this call. Calling the
    // function again installs the same table.
    static const GUT_ActionIconLoaders loaders{
        [](const UT_String& name) {
            // The name is captured by value because the inner function runs long after the
            // reference passed in may have ended.
            return DeferredActionIcon([name] { return RM_LoadFadeWhiteIconSet(name); });
        },
        [](const UT_String& name, const UT_String& toggle) {
            return DeferredActionIcon([name, toggle] { return RM_LoadFadeToggleWhiteIconSet(name, toggle); });
        },
        [](const UT_String& name) {
            return DeferredActionIcon([name] { return RM_LoadFadeToggleWhiteIconSet(name); });
        },
    };
    UT_Link<const GUT_ActionIconLoaders>::Install(&loaders);
}

void RM_LoadActions(const UT_String& path, UI_Accelerators& accelerators, QObject* parent)
{
    // Must come before the walk, because LoadAction sets icon names as it creates each action.
    RM_InstallActionIconLoaders();
    QDomDocument document;
    const QDomElement root = RM_OpenDefinitionFile(path, "action", QStringLiteral("action-def"), document);
    ForEachFilteredChild(root, [&](const QDomElement& mode) {
        if (mode.tagName() != QLatin1String("mode"))
            RM_DefinitionError(std::string(kActionFault) + "invalid element");
        LoadMode(mode, accelerators, parent);
    });
}

// Builds each top-level menu, attaches it to the owner if that is a menu bar or a menu, and
// records it in the map if one is given. Earlier map entries are cleared first, and when two menus
// share a text id the later one replaces the earlier in the map.
void RM_LoadMenus(const UT_String& path, const UI_Accelerators& accelerators, QWidget* owner,
                  std::map<UT_String, tMenuBarElem>* menus)
{
    QDomDocument document;
    const QDomElement root = RM_OpenDefinitionFile(path, "menu", QStringLiteral("menu-def"), document);
    if (menus)
        menus->clear();
    ForEachFilteredChild(root, [&](const QDomElement& element) {
        if (element.tagName() != QLatin1String("menu"))
            RM_DefinitionError(kActionMenuInvalidElement);
        // With neither an owner nor a map nobody could reach the menus, so none are built; only
        // the top-level tags are checked.
        if (!owner && !menus)
            return;
        const QString text = ActionAttribute(element, "text");
        if (text.isEmpty())
            RM_DefinitionError("menu with no text");
        GUT_PopupMenu* menu = BuildMenu(accelerators, element, owner, text);
        const QString title = Text(text).ToQString();
        // The id stays -1 when there is no owner, or when the owner is some other kind of widget,
        // which then serves only as the parent.
        tMenuBarElem entry{-1, menu};
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            menu->setTitle(title);
            bar->addMenu(menu);
            // The new menu's action is the last one in the bar, so its id is its position: the
            // third entry gets 2.
            entry.id = static_cast<int>(bar->actions().size()) - 1;
        } else if (auto* popup = qobject_cast<GUT_PopupMenu*>(owner)) {
            entry.id = popup->InsertMenu(title, menu, -1);
        } else if (auto* plain = qobject_cast<QMenu*>(owner)) {
            menu->setTitle(title);
            plain->addMenu(menu);
            entry.id = static_cast<int>(plain->actions().size()) - 1;
        }
        if (menus)
            (*menus)[UT_String(text)] = entry;
    });
}

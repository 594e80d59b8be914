/*
 * Turns toolbar definition files into calls on a window toolbar or into a floating palette. Both
 * loaders open the file through RM_OpenDefinitionFile and walk its toolbars with ForEachToolBar,
 * and both resolve action ids through the UI_Accelerators table, which must therefore be filled
 * first. The window loader declares items and the default set to an existing toolbar and creates
 * it last. The palette loader builds a new object from the first matching toolbar and stops there.
 * Faults leave as exceptions from RM_DefinitionError.
 */
#include "RM_ToolBarDefinitions.h"

#include "GUT_Action.h"
#include "RM_DefinitionFile.h"
#include "UI_Accelerators.h"
#include "UI_CarbonFloatingToolBar.h"
#include "UI_CarbonToolBar.h"
#include "UT_LoadString.h"

#include <memory>
#include <vector>

namespace {

const char* const kInvalidElement = "error while parsing toolbar definition file, invalid element";
const char* const kMenuInvalidElement = "error while parsing menu definition file, invalid element";

QString Attribute(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name));
}

bool IsTag(const QDomElement& element, const char* tag)
{
    return element.tagName() == QLatin1String(tag);
}

// The top-level toolbars that pass the filters; other children are passed over.
template <typename Visit> void ForEachToolBar(const QDomElement& root, Visit visit)
{
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (IsTag(child, "toolbar") && RM_PassesFilters(child))
            if (!visit(child))
                return;
}

// Never returns null: a missing or unknown id raises an error, so callers can use the result
// unchecked.
GUT_Action* ActionOf(const QDomElement& element, const UI_Accelerators& accelerators)
{
    const QString id = Attribute(element, "action");
    if (id.isEmpty())
        RM_DefinitionError("toolbar element with no action");
    GUT_Action* action = accelerators.GetAction(id);
    if (!action)
        RM_DefinitionError("toolbar element with undefined action");
    return action;
}

// Children with other tags are passed over, and a group without elements gives an empty list.
std::vector<GUT_Action*> GroupActions(const QDomElement& group, const UI_Accelerators& accelerators)
{
    std::vector<GUT_Action*> actions;
    for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (IsTag(child, "element"))
            actions.push_back(ActionOf(child, accelerators));
    return actions;
}

// The "text" attribute holds a string id, not the text to show. Without it the label is empty and
// no string is looked up.
UT_String Label(const QDomElement& element)
{
    const QString text = Attribute(element, "text");
    return text.isEmpty() ? UT_String() : UT_LoadString(UT_String(text), nullptr);
}

// The names are collected first and handed over in one call, in file order, so a nameless element
// raises its error before the toolbar's default set is touched.
void LoadDefaultSet(const QDomElement& set, UI_CarbonToolBar* toolbar)
{
    std::vector<std::string> names;
    for (QDomElement child = set.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!IsTag(child, "element"))
            continue;
        const QString name = Attribute(child, "name");
        if (name.isEmpty())
            RM_DefinitionError("default toolbar element with no name");
        names.push_back(name.toStdString());
    }
    toolbar->SetDefaultAction(names);
}

void LoadItems(const QDomElement& bar, UI_CarbonToolBar* toolbar, const UI_Accelerators& accelerators)
{
    for (QDomElement child = bar.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (IsTag(child, "element")) {
            GUT_Action* action = ActionOf(child, accelerators);
            toolbar->AddAllowedAction(action, Label(child));
        } else if (IsTag(child, "group_tool")) {
            const QString id = Attribute(child, "id");
            if (id.isEmpty())
                RM_DefinitionError("group_tool with no id");
            // The whole group is resolved before the toolbar hears of it, so a bad action in the
            // group declares none of it, while items before the group stay declared.
            const std::vector<GUT_Action*> actions = GroupActions(child, accelerators);
            toolbar->AddAllowedActionPopup(id.toStdString(), Label(child), actions);
        } else if (!IsTag(child, "popup")) {
            RM_DefinitionError(kMenuInvalidElement);
        }
    }
}

} // namespace

void RM_LoadToolBars(UI_CarbonToolBar* toolbar, const UT_String& path, const UI_Accelerators& accelerators)
{
    if (!toolbar)
        return;
    QDomDocument document;
    const QDomElement root = RM_OpenDefinitionFile(path, "toolbar", QStringLiteral("toolbar-def"), document);
    // Id of the toolbar already read; empty until then. It also tells whether "default" can be
    // taken as the default set.
    QString remembered;
    ForEachToolBar(root, [&](const QDomElement& bar) {
        const QString id = Attribute(bar, "id");
        if (id.isEmpty())
            RM_DefinitionError("toolbar with no id");
        // Order in the file matters: "default" is the default set only after a toolbar has been
        // read. With ids "main", "default" the items of "main" are loaded, then the default set;
        // with "default" first, that element is itself read as the toolbar.
        if (id == QLatin1String("default") && !remembered.isEmpty()) {
            LoadDefaultSet(bar, toolbar);
            return true;
        }
        // A file holds one toolbar and one default set.
        if (!remembered.isEmpty())
            RM_DefinitionError(kInvalidElement);
        remembered = id;
        LoadItems(bar, toolbar, accelerators);
        return true;
    });
    // Create comes after the walk, so that all items and the default set are declared by then. A
    // fault skips it, and so does a file with no matching toolbar.
    if (!remembered.isEmpty())
        toolbar->Create(UT_String(remembered));
}

UI_CarbonFloatingToolBar* RM_LoadFloatingToolBar(QWidget* parent, const UI_Accelerators& accelerators,
                                                 const UT_String& path)
{
    QDomDocument document;
    const QDomElement root = RM_OpenDefinitionFile(path, "toolbar", QStringLiteral("toolbar-def"), document);
    // Held here while it is filled, so an exception from ActionOf or GroupActions destroys the
    // half-built palette.
    std::unique_ptr<UI_CarbonFloatingToolBar> palette;
    ForEachToolBar(root, [&](const QDomElement& bar) {
        const QString id = Attribute(bar, "id");
        if (id.isEmpty())
            RM_DefinitionError("toolbar with no id");
        // Keeps the UTF-8 bytes alive while the constructor reads them through constData.
        const QByteArray name = id.toUtf8();
        palette = std::make_unique<UI_CarbonFloatingToolBar>(name.constData(), parent);
        for (QDomElement child = bar.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (IsTag(child, "element"))
                palette->AddAction(ActionOf(child, accelerators));
            else if (IsTag(child, "group_tool"))
                palette->AddActions(GroupActions(child, accelerators));
        }
        // Later toolbars of the file are not read.
        return false;
    });
    return palette.release();
}

UI_CarbonFloatingToolBar* RM_LoadFloatingToolBar(const UI_Accelerators& accelerators, const UT_String& path)
{
    return RM_LoadFloatingToolBar(nullptr, accelerators, path);
}

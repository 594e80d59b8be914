#pragma once
// What the tests of the Library window's panes share: catalogs, and
// templates made from the export tests' project.

#include "AS_SPCompositionOrder.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "EX_TestProject.h"
#include "GUT_Action.h"
#include "RM_ActionDefinitions.h"
#include "TB_CatalogNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_QuorrelTemplate.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QStringList>
#include <QTreeWidgetItem>

inline TB_CatalogNode* TB_AddCatalog(TB_CatalogNode* parent, const char* name)
{
    auto* catalog = new TB_CatalogNode(parent, UT_String(name), false);
    parent->AddChild(catalog);
    return catalog;
}

// A template of the first scene's red element, all ten frames.
inline TB_QuorrelTemplate* TB_AddRedTemplate(extest::TestProject& scenes, TB_CatalogNode* parent,
                                             const char* name)
{
    AS_SPCompositionOrder& order = *scenes.first->GetSPCompositionOrder();
    DD_CellItrDragAdapter payload(
        *scenes.first, order,
        AS_COVisIdxCol{order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, scenes.firstLevel->GetLevelId())},
        0, 9, DD_DragMode());
    auto* item = new TB_QuorrelTemplate(parent, UT_String(name), payload);
    parent->AddChild(item);
    return item;
}

// The red element of the first scene, as the dope sheet drags it.
inline std::unique_ptr<DD_CellItrDragAdapter> TB_ScenePayload(extest::TestProject& scenes)
{
    AS_SPCompositionOrder& order = *scenes.first->GetSPCompositionOrder();
    return std::make_unique<DD_CellItrDragAdapter>(
        *scenes.first, order,
        AS_COVisIdxCol{order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, scenes.firstLevel->GetLevelId())},
        0, 9, DD_DragMode());
}

// The texts of the item's children, in order.
inline QStringList TB_ChildTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// The window's three panes over a library "Local" of "Walks" (with the
// catalog "Fast" and the template "Run.zqv") and the export tests' project.
class TB_PanesFixture : public ::testing::Test, public TB_LibraryFixture
{
protected:
    void SetUp() override
    {
        root = Root();
        walks = TB_AddCatalog(root.get(), "Walks");
        fast = TB_AddCatalog(walks, "Fast");
        run = TB_AddRedTemplate(scenes, walks, "Run.zqv");
        preview.SetAnimationSet(&scenes.project);
        list.ConnectToAnimationSet(&scenes.project);
        tree.SetRightPane(&list);
        list.SetLeftPane(&tree);
        tree.ConnectToAnimationSet(&scenes.project);
        tree.CrtlSyncToRootNodes();
        rootItem = tree.AddRootCatalog(root.get(), nullptr);
    }

    void Select(TB_Node* node) { tree.setCurrentItem(tree.GetItemFromGuid(node->GetId())); }
    // The first scene's element in the tree, whose ten drawings the list then shows.
    void SelectArt()
    {
        const auto entry = std::find_if(items.Begin(), items.End(), [this](auto const& pair) {
            return pair.second.GetTreeItem() && pair.second.IsLevel() &&
                   pair.second.GetLevelId() == scenes.firstLevel->GetCommonLevelId();
        });
        ASSERT_NE(entry, items.End());
        tree.setCurrentItem(entry->second.GetTreeItem());
        ASSERT_EQ(list.count(), 10);
    }
    // The names the list shows, in name order.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.GetItem(i)->text(0);
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    extest::TestProject scenes;
    std::unique_ptr<TB_CatalogRootNode> root;
    TB_CatalogNode* walks = nullptr;
    TB_CatalogNode* fast = nullptr;
    TB_QuorrelTemplate* run = nullptr;
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
    TB_RightListCtrl list{items, preview, nullptr};
    TB_LeftTreeCtrl tree{items, &preview, nullptr};
    TB_LeftTreeCtrlItem* rootItem = nullptr;
};

// The program's actions, loaded before the panes are made so that they find their menu files.
class TB_ActionTable
{
public:
    TB_ActionTable()
    {
        UT_ResourceFolder::SetPath(std::string());
        RM_LoadActions(UT_String("actions.xml"), actions, &actionOwner);
        UI_Accelerators::SetApplicationTable(&actions);
    }
    ~TB_ActionTable() { UI_Accelerators::SetApplicationTable(nullptr); }
    GUT_Action* Action(const char* id) { return actions.GetAction(QString::fromLatin1(id)); }

    UI_Accelerators actions;
    QObject actionOwner;
};

/*
 * Fills the scene menu from the project's order and turns a chosen entry back into a scene. The
 * two halves share only the entry's number, which is a place in that order, so the order must not
 * change between filling the menu and activating an entry.
 */
#include "GTL_SceneDropDownhandler.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_Action.h"
#include "UI_Accelerators.h"

#include <QMenu>
#include <QTimer>

GTL_SceneDropDownhandler::GTL_SceneDropDownhandler(QObject* parent, CAnimationSetObj* project)
    : QObject(parent), m_project(project)
{
}

void GTL_SceneDropDownhandler::PopulateDropDownMenu(eDropDownType kind, QWidget* widget)
{
    auto* menu = qobject_cast<QMenu*>(widget);
    if (kind != kSceneDropDown || !menu || !m_project)
        return;
    // The same menu can be filled again; without this the scenes would be listed twice.
    menu->clear();
    int id = 0;
    for (CDopeSheetObj* scene : m_project->GetDopeSheetOrder()) {
        QAction* item = menu->addAction(scene->GetName().ToQString());
        item->setData(id++);
        item->setCheckable(true);
        item->setChecked(scene == m_project->GetCurrentDopeSheet());
    }
    menu->addSeparator();
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (GUT_Action* newScene = table ? table->GetAction(QStringLiteral("ndNewscene")) : nullptr) {
        newScene->addTo(menu);
        newScene->validateAction();
    }
}

void GTL_SceneDropDownhandler::OnDropDownMenuActivated(eDropDownType kind, int id)
{
    if (kind != kSceneDropDown || !m_project || id < 0)
        return;
    const auto& order = m_project->GetDopeSheetOrder();
    // A number past the end is ignored, and choosing the current scene again sends no
    // notifications.
    if (static_cast<std::size_t>(id) >= order.size() || order[id] == m_project->GetCurrentDopeSheet())
        return;
    CDopeSheetObj* scene = order[id];
    // The project switches first, so observers that ask it for the current scene during the
    // notifications below get the new one.
    m_project->SetCurrentDopeSheet(scene->GetDopeSheetId());
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *scene);
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::eBoundToNewDocument;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    if (QObject* layers = m_layerList ? m_layerList() : nullptr)
        QTimer::singleShot(kDeferredUpdateMs, layers, SLOT(Update()));
}

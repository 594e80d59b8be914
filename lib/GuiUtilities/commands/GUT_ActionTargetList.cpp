#include "GUT_ActionTargetList.h"

#include "GUT_ActionTarget.h"

#include <QCoreApplication>

GUT_ActionTargetList& GUT_ActionTargetList::GetInstance()
{
    static GUT_ActionTargetList* instance = new GUT_ActionTargetList;
    return *instance;
}

void GUT_ActionTargetList::RegisterTarget(QObject* object)
{
    if (!object)
        return;
    m_targets[object->objectName().toStdString()] = object;
    connect(object, &QObject::destroyed, this, &GUT_ActionTargetList::TargetDestroyed, Qt::UniqueConnection);
}

void GUT_ActionTargetList::UnregisterTarget(QObject* object)
{
    if (!object)
        return;
    m_targets.erase(object->objectName().toStdString());
    ClearRecords(object);
}

void GUT_ActionTargetList::TargetDestroyed(QObject* object)
{
    // Only the entry that holds this object goes: a newer window registered
    // under the same name keeps its place when an older one dies.
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second == object)
            it = m_targets.erase(it);
        else
            ++it;
    }
    ClearRecords(object);
}

void GUT_ActionTargetList::ClearRecords(QObject* object)
{
    for (GUT_ActionTarget* record : m_records)
        if (record->GetObject() == object)
            record->SetObject(nullptr);
}

bool GUT_ActionTargetList::IsRegistred(QObject* object) const
{
    return object && m_targets.count(object->objectName().toStdString()) != 0;
}

bool GUT_ActionTargetList::ResolveTarget(GUT_ActionTarget& target) const
{
    if (target.GetObject() || target.GetName().empty())
        return true;
    if (target.GetName() == "qApp") {
        target.SetObject(QCoreApplication::instance());
        return true;
    }
    const auto it = m_targets.find(target.GetName());
    if (it == m_targets.end() || !it->second)
        return false;
    target.SetObject(it->second);
    return true;
}

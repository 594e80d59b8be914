#include "GUT_ActionTarget.h"

#include "GUT_ActionTargetList.h"

#include <QObject>

GUT_ActionTarget::GUT_ActionTarget(QObject* object)
    : m_object(object), m_name(object ? object->objectName().toStdString() : std::string())
{
    GUT_ActionTargetList::GetInstance().AddRecord(this);
}

GUT_ActionTarget::GUT_ActionTarget(const std::string& name) : m_name(name)
{
    GUT_ActionTargetList::GetInstance().AddRecord(this);
}

GUT_ActionTarget::GUT_ActionTarget(const GUT_ActionTarget& other)
    : m_object(other.m_object), m_name(other.m_name)
{
    GUT_ActionTargetList::GetInstance().AddRecord(this);
}

GUT_ActionTarget& GUT_ActionTarget::operator=(const GUT_ActionTarget& other)
{
    m_object = other.m_object;
    m_name = other.m_name;
    return *this;
}

GUT_ActionTarget::~GUT_ActionTarget()
{
    GUT_ActionTargetList::GetInstance().RemoveRecord(this);
}

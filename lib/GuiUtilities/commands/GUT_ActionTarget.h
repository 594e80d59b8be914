#pragma once
// The object that must handle a command, named or resolved. Every record in
// existence is known to GUT_ActionTargetList so that a destroyed object is
// cleared from all of them and looked up again by name next time.

#include <string>

class QObject;

class GUT_ActionTarget
{
public:
    // The name is the object's name; none for no object.
    explicit GUT_ActionTarget(QObject* object = nullptr);
    explicit GUT_ActionTarget(const std::string& name);
    GUT_ActionTarget(const GUT_ActionTarget& other);
    GUT_ActionTarget& operator=(const GUT_ActionTarget& other);
    ~GUT_ActionTarget();

    QObject* GetObject() const { return m_object; }
    void SetObject(QObject* object) { m_object = object; }
    const std::string& GetName() const { return m_name; }

private:
    QObject* m_object = nullptr;
    std::string m_name;
};

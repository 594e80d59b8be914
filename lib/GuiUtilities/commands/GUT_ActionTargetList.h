#pragma once
// The registry of named command targets: windows and tool managers register
// under their object name so that definition files can name them. The
// application object is always known as "qApp".

#include <QObject>

#include <map>
#include <set>
#include <string>

class GUT_ActionTarget;

class GUT_ActionTargetList : public QObject
{
    Q_OBJECT
public:
    // Made on first use and kept to the end of the program.
    static GUT_ActionTargetList& GetInstance();

    // Replaces whatever was registered under the object's name.
    void RegisterTarget(QObject* object);
    // Removes the entry under the object's name and clears the object from
    // every record that holds it.
    void UnregisterTarget(QObject* object);
    bool IsRegistred(QObject* object) const;
    // False only for a name that is not registered; an empty name resolves to
    // no object (the chain of command decides).
    bool ResolveTarget(GUT_ActionTarget& target) const;

    void AddRecord(GUT_ActionTarget* record) { m_records.insert(record); }
    void RemoveRecord(GUT_ActionTarget* record) { m_records.erase(record); }

public Q_SLOTS:
    void TargetDestroyed(QObject* object);

private:
    GUT_ActionTargetList() = default;
    void ClearRecords(QObject* object);

    std::map<std::string, QObject*> m_targets;
    std::set<GUT_ActionTarget*> m_records;
};

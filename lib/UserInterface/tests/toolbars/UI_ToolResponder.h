/*
 * Stands in for a command target: the slots append a short name to a shared log, and the update
 * slots all go through one helper that copies the state set by the test into the GUT_CmdUI.
 */
#pragma once
// The named command target of the toolbar tests: records every command it
// runs and answers the update handlers from its own flags.

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

class UI_ToolResponder : public QObject
{
    Q_OBJECT
public:
    UI_ToolResponder()
    {
        setObjectName(QStringLiteral("ToolResponder"));
        // Registered only once the object name is set, so the target list never sees it unnamed.
        GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    }

    std::vector<std::string> calls;
    std::map<std::string, bool> disabled;
    std::map<std::string, bool> on;
    std::map<std::string, UT_String> texts;

public Q_SLOTS:
    void OnA() { calls.push_back("A"); }
    void OnB() { calls.push_back("B"); }
    void OnC() { calls.push_back("C"); }
    void OnToggle() { calls.push_back("Toggle"); }
    void OnUpdateA(GUT_CmdUI* ui) { Update(ui, "A"); }
    void OnUpdateB(GUT_CmdUI* ui) { Update(ui, "B"); }
    void OnUpdateC(GUT_CmdUI* ui) { Update(ui, "C"); }
    void OnUpdateToggle(GUT_CmdUI* ui) { Update(ui, "Toggle"); }

private:
    // Looking up a name that was never set inserts a default, so an untouched command is enabled
    // and unchecked.
    void Update(GUT_CmdUI* ui, const std::string& name)
    {
        ui->SetEnabled(!disabled[name]);
        ui->SetCheck(on[name]);
        ui->SetText(texts[name]);
    }
};

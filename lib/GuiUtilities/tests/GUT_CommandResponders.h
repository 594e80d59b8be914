#pragma once
// Small objects that answer commands by declaring slots, for the routing,
// action and menu tests.

#include "GUT_CmdUI.h"

#include <QObject>
#include <QWidget>

#include <string>
#include <vector>

// Records every handler call it receives, in order.
class CallLog
{
public:
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
};

class CutResponder : public QObject
{
    Q_OBJECT
public:
    explicit CutResponder(const char* name, QObject* parent = nullptr) : QObject(parent)
    {
        setObjectName(name);
    }

    bool enabled = true;
    bool check = false;
    bool checkInMenus = true;
    UT_String text;

public Q_SLOTS:
    void OnCut() { CallLog::Calls().push_back(objectName().toStdString() + ".OnCut"); }
    void OnUpdateCut(GUT_CmdUI* cmdUI)
    {
        cmdUI->SetEnabled(enabled);
        cmdUI->SetCheck(check, checkInMenus);
        cmdUI->SetText(text);
    }
};

// Answers OnCopy() without an update slot.
class CopyResponder : public QWidget
{
    Q_OBJECT
public:
    explicit CopyResponder(const char* name, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(name);
    }

public Q_SLOTS:
    void OnCopy() { CallLog::Calls().push_back(objectName().toStdString() + ".OnCopy"); }
};

// The project's undo and redo, as a document answers them.
class UndoResponder : public QObject
{
    Q_OBJECT
public:
    explicit UndoResponder(const char* name, QObject* parent = nullptr) : QObject(parent)
    {
        setObjectName(name);
    }

public Q_SLOTS:
    void undo() { CallLog::Calls().push_back(objectName().toStdString() + ".undo"); }
    void redo() { CallLog::Calls().push_back(objectName().toStdString() + ".redo"); }
    void updateUndo(GUT_CmdUI* cmdUI) { cmdUI->SetEnabled(true); }
    void updateRedo(GUT_CmdUI* cmdUI) { cmdUI->SetEnabled(true); }
};

// Hands the command on to its delegate.
class DelegatingWidget : public QWidget
{
    Q_OBJECT
public:
    DelegatingWidget(const char* name, QObject* delegate, QWidget* parent = nullptr)
        : QWidget(parent), m_delegate(delegate)
    {
        setObjectName(name);
    }

public Q_SLOTS:
    void GetDelegate(QObject** delegate) { *delegate = m_delegate; }

private:
    QObject* m_delegate;
};

// Answers OnCut() and hands other commands on to a delegate of its own, as
// a view does that a widget names.
class DelegatingResponder : public CutResponder
{
    Q_OBJECT
public:
    DelegatingResponder(const char* name, QObject* delegate) : CutResponder(name), m_delegate(delegate) {}
    void SetDelegate(QObject* delegate) { m_delegate = delegate; }

public Q_SLOTS:
    void GetDelegate(QObject** delegate) { *delegate = m_delegate; }

private:
    QObject* m_delegate;
};

// Declares a slot whose argument type the toolkit cannot hand over.
class OddResponder : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void OnOdd() {}
    void OnToggle(bool on) { toggled = on; }

public:
    bool toggled = false;
};

#pragma once
// Routing of commands by slot name: finds the object of the chain of command
// that declares a handler slot, asks its update slot how the command is shown
// and calls the handler. Slots are given with the toolkit's slot code "1" in
// front and in normalised form ("1OnCut()").

#include <string>

class GUT_CmdUI;
class QKeyEvent;
class QObject;

class GUT_NullTarget
{
public:
    // Starts focus tracking; called once at start-up.
    static void Init();
    static void SetActiveDocument(QObject* document);
    static QObject* GetActiveDocument();

    // "1OnCut()" gives "1OnUpdateCut(GUT_CmdUI*)".
    static std::string GenerateUpdateSlotName(const std::string& slot);
    static bool RespondsToSlot(const QObject* object, const char* slot);
    // As RespondsToSlot, except that a text field answers "1undo()" and
    // "1redo()" only while it has a step of its own typing to take: a panel
    // rewrites its field after each commit, which clears that history, and the
    // project's Undo must then come next in the chain.
    static bool AnswersSlot(const QObject* object, const char* slot);
    // An Undo or Redo key that the focused text field has no step for: the
    // program's Undo or Redo takes it.
    static bool IsFieldWithoutStepFor(const QObject* focus, const QKeyEvent& key);

    // These raise std::invalid_argument when the slot cannot be invoked.
    static void PerformSlot(QObject* object, const char* slot);
    static void PerformSlotWithArg(QObject* object, const char* slot, bool value);
    static void PerformSlotWithArg(QObject* object, const char* slot, void* value);

    // A null start walks the chain from the focus widget. The command UI is
    // enabled when some object answers the slot.
    static void ValidateAction(QObject* start, const std::string& slot, const std::string& updateSlot,
                               GUT_CmdUI& cmdUI);
    static void PerformAction(QObject* start, const std::string& slot);
};

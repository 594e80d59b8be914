#include "GUT_NullTarget.h"

#include "ChainOfCommandIterator.h"
#include "FocusSniffer.h"
#include "GUT_CmdUI.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaObject>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

QObject* g_activeDocument = nullptr;

constexpr char kSlotCode = '1';

// The method name: text up to the first "(", without the code character.
QByteArray MethodName(const char* slot)
{
    QByteArray text(slot + 1);
    const int paren = text.indexOf('(');
    if (paren >= 0)
        text.truncate(paren);
    return text.trimmed();
}

// What a class's methods answer for a text, found once for each class and
// text: the idle-time validation asks it of every object of the chain of
// command for every shown action after each input, and the toolkit's look-ups
// parse the signature and compare it with every method of the class and its
// bases each time. A class's table of methods never changes while the
// program runs. A copy of the answer: finding another may move the kept ones.
template <class Answer, class Find> Answer KeptAnswer(const QMetaObject* meta, const char* text, Find find)
{
    using Key = std::pair<const QMetaObject*, QByteArray>;
    thread_local QHash<Key, Answer> kept;
    // Looked up without copying the text; kept with a copy of its own.
    const auto found = kept.constFind(Key(meta, QByteArray::fromRawData(text, qsizetype(std::strlen(text)))));
    if (found != kept.constEnd())
        return found.value();
    const Answer answer = find();
    kept.insert(Key(meta, QByteArray(text)), answer);
    return answer;
}

// Whether the class declares the slot (its signature without the code).
bool ClassHasSlot(const QMetaObject* meta, const char* signature)
{
    return KeptAnswer<bool>(meta, signature, [&] { return meta->indexOfSlot(signature) >= 0; });
}

// The method a slot of one argument names in the class, found as the
// toolkit's invocation by name finds it (its name and the argument's type name
// as the slot declares it, so that "GetDelegate(QObject**)" and
// "OnUpdateX(GUT_CmdUI*)" both match), and that type name; index -1 when the
// class has none.
struct SlotWithArg
{
    int index = -1;
    QByteArray typeName;
};

SlotWithArg FindSlotWithArg(const QMetaObject* meta, const char* slot)
{
    return KeptAnswer<SlotWithArg>(meta, slot, [&] {
        SlotWithArg entry;
        const QByteArray text(slot);
        const int open = text.indexOf('(');
        const int close = open < 0 ? -1 : text.indexOf(')', open);
        if (open >= 0 && close >= 0)
            entry.typeName = text.mid(open + 1, close - open - 1);
        if (!entry.typeName.isEmpty()) {
            const QByteArray signature = MethodName(slot) + '(' + entry.typeName + ')';
            entry.index = meta->indexOfMethod(signature.constData());
            if (entry.index < 0)
                entry.index =
                    meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
        }
        return entry;
    });
}

[[noreturn]] void RaiseInvocationError(const QObject* object, const QByteArray& what)
{
    throw std::invalid_argument(std::string(object->metaObject()->className()) + "::" + what.toStdString() +
                                " slot not reconized");
}

} // namespace

void GUT_NullTarget::Init()
{
    if (QCoreApplication::instance())
        FocusSniffer::Install();
}

void GUT_NullTarget::SetActiveDocument(QObject* document)
{
    g_activeDocument = document;
}

QObject* GUT_NullTarget::GetActiveDocument()
{
    return g_activeDocument;
}

std::string GUT_NullTarget::GenerateUpdateSlotName(const std::string& slot)
{
    if (slot.empty())
        return std::string();
    std::string result = slot;
    result.insert(result.size() - 1, "GUT_CmdUI*");
    auto lower = [&](std::size_t i) { return std::tolower(static_cast<unsigned char>(result[i])); };
    const bool prefixed = slot.size() > 4 &&
                          ((lower(1) == 'o' && lower(2) == 'n') || (lower(1) == 'd' && lower(2) == 'o')) &&
                          std::toupper(static_cast<unsigned char>(result[3])) == result[3];
    if (prefixed) {
        result.insert(3, "Update");
    } else if (std::isupper(static_cast<unsigned char>(result[1]))) {
        result.insert(1, "Update");
    } else {
        result[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[1])));
        result.insert(1, "update");
    }
    return result;
}

bool GUT_NullTarget::RespondsToSlot(const QObject* object, const char* slot)
{
    if (!object || !slot || slot[0] != kSlotCode)
        return false;
    return ClassHasSlot(object->metaObject(), slot + 1);
}

bool GUT_NullTarget::AnswersSlot(const QObject* object, const char* slot)
{
    if (!RespondsToSlot(object, slot))
        return false;
    const auto* field = qobject_cast<const QLineEdit*>(object);
    if (!field)
        return true;
    if (std::strcmp(slot, "1undo()") == 0)
        return field->isUndoAvailable();
    if (std::strcmp(slot, "1redo()") == 0)
        return field->isRedoAvailable();
    return true;
}

bool GUT_NullTarget::IsFieldWithoutStepFor(const QObject* focus, const QKeyEvent& key)
{
    const auto* field = qobject_cast<const QLineEdit*>(focus);
    if (!field)
        return false;
    if (key.matches(QKeySequence::Undo))
        return !field->isUndoAvailable();
    if (key.matches(QKeySequence::Redo))
        return !field->isRedoAvailable();
    return false;
}

void GUT_NullTarget::PerformSlot(QObject* object, const char* slot)
{
    if (!object || !slot || !*slot)
        return;
    const QByteArray name = MethodName(slot);
    if (!QMetaObject::invokeMethod(object, name.constData(), Qt::AutoConnection))
        RaiseInvocationError(object, name);
}

void GUT_NullTarget::PerformSlotWithArg(QObject* object, const char* slot, bool value)
{
    if (!object || !slot || !*slot)
        return;
    const QByteArray name = MethodName(slot);
    if (!QMetaObject::invokeMethod(object, name.constData(), Qt::AutoConnection, Q_ARG(bool, value)))
        RaiseInvocationError(object, QByteArray(slot + 1));
}

void GUT_NullTarget::PerformSlotWithArg(QObject* object, const char* slot, void* value)
{
    if (!object || !slot || !*slot)
        return;
    const SlotWithArg found = FindSlotWithArg(object->metaObject(), slot);
    // The toolkit reads the argument through a pointer to the value.
    void* argument = value;
    if (found.index < 0 ||
        !object->metaObject()
             ->method(found.index)
             .invoke(object, Qt::AutoConnection, QGenericArgument(found.typeName.constData(), &argument)))
        RaiseInvocationError(object, MethodName(slot));
}

void GUT_NullTarget::ValidateAction(QObject* start, const std::string& slot, const std::string& updateSlot,
                                    GUT_CmdUI& cmdUI)
{
    for (ChainOfCommandIterator it(start); *it; ++it) {
        QObject* element = *it;
        if (!AnswersSlot(element, slot.c_str()))
            continue;
        cmdUI.SetEnabled(true);
        if (RespondsToSlot(element, updateSlot.c_str()))
            PerformSlotWithArg(element, updateSlot.c_str(), static_cast<void*>(&cmdUI));
        return;
    }
}

void GUT_NullTarget::PerformAction(QObject* start, const std::string& slot)
{
    for (ChainOfCommandIterator it(start); *it; ++it) {
        if (AnswersSlot(*it, slot.c_str())) {
            PerformSlot(*it, slot.c_str());
            return;
        }
    }
}

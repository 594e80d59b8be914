#include "ChainOfCommandIterator.h"

#include "FocusSniffer.h"
#include "GUT_NullTarget.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
const char* const kGetDelegate = "1GetDelegate(QObject**)";
constexpr int kMostDelegates = 4;

QObject* DocumentOrApplication()
{
    if (QObject* document = GUT_NullTarget::GetActiveDocument())
        return document;
    return QCoreApplication::instance();
}
} // namespace

ChainOfCommandIterator::ChainOfCommandIterator(QObject* start)
{
    if (start) {
        m_current = start;
        m_fixed = true;
        return;
    }
    m_current = FocusSniffer::GetFocusWidget();
    if (!m_current)
        m_current = DocumentOrApplication();
}

ChainOfCommandIterator& ChainOfCommandIterator::operator++()
{
    if (!m_current && !m_delegate)
        return *this;
    if (m_fixed) {
        m_current = m_delegate = nullptr;
        return *this;
    }
    // A delegate may name one of its own, asked right after it (a scene view
    // hands the commands it does not answer to the scene-planning tools); a
    // few at most, so that delegates naming each other still end.
    QObject* asked = m_delegate ? m_delegate : m_current;
    if (m_delegates < kMostDelegates && GUT_NullTarget::RespondsToSlot(asked, kGetDelegate)) {
        QObject* next = nullptr;
        GUT_NullTarget::PerformSlotWithArg(asked, kGetDelegate, static_cast<void*>(&next));
        if (next && next != asked && next != m_current) {
            m_delegate = next;
            ++m_delegates;
            return *this;
        }
    }
    m_delegate = nullptr;
    m_delegates = 0;
    QObject* application = QCoreApplication::instance();
    if (m_current == application)
        m_current = nullptr;
    else if (m_current == GUT_NullTarget::GetActiveDocument())
        m_current = application;
    else if (QObject* parent = m_current->parent())
        m_current = parent;
    else
        m_current = DocumentOrApplication();
    return *this;
}

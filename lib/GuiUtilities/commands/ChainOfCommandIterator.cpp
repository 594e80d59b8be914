#include "ChainOfCommandIterator.h"

#include "FocusSniffer.h"
#include "GUT_NullTarget.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
const char* const kGetDelegate = "1GetDelegate(QObject**)";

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
    if (!m_delegate && GUT_NullTarget::RespondsToSlot(m_current, kGetDelegate)) {
        GUT_NullTarget::PerformSlotWithArg(m_current, kGetDelegate, static_cast<void*>(&m_delegate));
        if (m_delegate)
            return *this;
    }
    m_delegate = nullptr;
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

#pragma once
// One walk along the chain of command: the focus widget, each object's
// delegate right after it (and that delegate's own, if it names one), its
// parents up to the top-level window, then the active document and the
// application object. An explicit start object is asked alone.

class QObject;

class ChainOfCommandIterator
{
public:
    // Null: start at the focus widget, else the document, else the application.
    explicit ChainOfCommandIterator(QObject* start = nullptr);

    // The delegate when there is one, else the current object; null at the end.
    QObject* operator*() const { return m_delegate ? m_delegate : m_current; }
    ChainOfCommandIterator& operator++();

private:
    QObject* m_current = nullptr;
    QObject* m_delegate = nullptr;
    int m_delegates = 0; // delegates asked in a row for the current object
    bool m_fixed = false;
};

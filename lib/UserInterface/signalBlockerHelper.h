#pragma once
// Blocks an object's signals for a scope, so that programmatic updates of a
// panel's widgets do not come back as user edits; the earlier blocked state
// is restored at the end.

template <class T> class signalBlockerHelper
{
public:
    explicit signalBlockerHelper(T* object)
        : m_object(object), m_wasBlocked(object && object->signalsBlocked())
    {
        if (m_object)
            m_object->blockSignals(true);
    }
    ~signalBlockerHelper()
    {
        if (m_object)
            m_object->blockSignals(m_wasBlocked);
    }
    signalBlockerHelper(const signalBlockerHelper&) = delete;
    signalBlockerHelper& operator=(const signalBlockerHelper&) = delete;

    T* operator->() const { return m_object; }

private:
    T* m_object;
    bool m_wasBlocked;
};

#pragma once
// A frame around the content of a dock widget whose size hints its owner sets,
// so that the docking layout sizes the dock from them rather than from the
// content.

#include <QFrame>

class DockFrame : public QFrame
{
public:
    explicit DockFrame(QWidget* parent = nullptr) : QFrame(parent) {}

    QSize sizeHint() const override { return m_sizeHint; }
    QSize minimumSizeHint() const override { return m_minimumSizeHint; }

    QSize m_sizeHint{-1, -1};
    QSize m_minimumSizeHint{-1, -1};
};

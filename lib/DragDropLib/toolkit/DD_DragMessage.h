#pragma once
// What a drop target is told while the pointer moves: the drag-copy,
// drag-link and shift keys, and the pointer in the target widget.

class DD_DragMessage
{
public:
    virtual ~DD_DragMessage() = default;

    bool m_copyKey = false;
    bool m_linkKey = false;
    bool m_shiftKey = false;
    int m_x = -1;
    int m_y = -1;
    bool m_flag = true; // the toolkit layer passes false
};

#pragma once
// The splitter of the timeline's panes (the element list beside the frames).

#include "TL_SplitterWindowImplementation.h"

#include <QPointer>
#include <QSplitter>

class TL_CommandHandlerQT;

class TL_SplitterWindowQT : public TL_SplitterWindowImplementation
{
public:
    explicit TL_SplitterWindowQT(TL_CommandHandlerQT* handler);
    // Deletes the splitter unless its parent took it first.
    ~TL_SplitterWindowQT() override;

    QWidget* GetWidget() const override { return m_splitter; }
    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }

private:
    TL_CommandHandlerQT* m_handler;
    QPointer<QSplitter> m_splitter;
};

#pragma once
// The widget of the timeline's dock window.

#include "TL_DockWindowImplementation.h"

#include <QPointer>
#include <QWidget>

class TL_CommandHandlerQT;

class TL_DockWindowQT : public TL_DockWindowImplementation
{
public:
    TL_DockWindowQT(TL_CommandHandlerQT* handler, QWidget* parent);
    // Deletes the widget unless its parent took it first.
    ~TL_DockWindowQT() override;

    QWidget* GetWidget() const override { return m_widget; }
    void SetHostedWidget(QWidget* widget) override;
    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }

private:
    TL_CommandHandlerQT* m_handler;
    QPointer<QWidget> m_widget;
};

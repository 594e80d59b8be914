#pragma once
// The function editor's side panel: the value fields and the constant key
// frame box, in a row at the bottom of the window or in a column at its side.

#include "UI_MultipleDirectionWidgetInterface.h"

#include <vector>

class QBoxLayout;

class SUI_FctEditorPanel : public UI_MultipleDirectionWidgetInterface
{
    Q_OBJECT
public:
    explicit SUI_FctEditorPanel(QWidget* parent);

    void AddWidget(QWidget* widget);
    void UpdateLayout() override;
    const std::vector<QWidget*>& GetWidgets() const { return m_widgets; }

private:
    std::vector<QWidget*> m_widgets;
    QBoxLayout* m_layout = nullptr;
};

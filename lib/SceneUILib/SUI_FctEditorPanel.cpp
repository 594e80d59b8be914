/*
 * Lays the added widgets out in a row or a column, followed by a stretch that takes the spare
 * room. The widget list outlives the layout, which is rebuilt from it.
 */
#include "SUI_FctEditorPanel.h"

#include <QBoxLayout>

SUI_FctEditorPanel::SUI_FctEditorPanel(QWidget* parent) : UI_MultipleDirectionWidgetInterface(parent)
{
    UpdateLayout();
}

void SUI_FctEditorPanel::AddWidget(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_widgets.push_back(widget);
    // Before the closing stretch.
    m_layout->insertWidget(int(m_widgets.size()) - 1, widget);
}

void SUI_FctEditorPanel::UpdateLayout()
{
    // A widget holds one layout at a time, so the old one goes first; deleting it leaves the
    // widgets alive.
    delete m_layout;
    m_layout = layoutDirection() == eHorizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    m_layout->setContentsMargins(1, 1, 1, 1);
    for (QWidget* widget : m_widgets) {
        // Nested panels turn along with this one.
        if (auto* directed = dynamic_cast<UI_MultipleDirectionWidgetInterface*>(widget))
            directed->setLayoutDirection(layoutDirection());
        m_layout->addWidget(widget);
    }
    m_layout->addStretch();
}

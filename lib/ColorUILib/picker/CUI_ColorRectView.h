#pragma once
// The swatch of the whole colour in the colour panel's accessory view: the
// gradient being edited (a circular one drawn circular), framed. Disabled
// (the colour is no gradient) it is greyed.

#include <QWidget>

class CUI_ColorPanelController;

class CUI_ColorRectView : public QWidget
{
    Q_OBJECT
public:
    CUI_ColorRectView(QWidget* parent, const char* name);

    void SetParent(CUI_ColorPanelController* parent) { m_parent = parent; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CUI_ColorPanelController* m_parent = nullptr;
};

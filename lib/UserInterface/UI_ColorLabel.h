#pragma once
// A colour swatch button: clicking it links it to the colour panel, and each
// change the user makes there becomes its colour and is announced.

#include "CUI_ColorPickerListener.h"

#include <QToolButton>

class UI_ColorLabel : public QToolButton, private CUI_ColorPickerListener
{
    Q_OBJECT
public:
    UI_ColorLabel(QWidget* parent, const char* name);
    // Unlinks the colour panel and hides it when this label was linked.
    ~UI_ColorLabel() override;

    // Emits nothing.
    void SetColor(const QColor& colour);
    const QColor& GetColor() const;
    bool IsPickerLinked() const { return m_pickerLinked; }

Q_SIGNALS:
    void ColorChanged(QColor color);

protected Q_SLOTS:
    // Opens the colour panel on this label's colour.
    void ChangeColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnColorPickerChange(const CM_SingleVersionColor& colour) override;
    void OnColorTypeChange(bool) override {}

    bool m_pickerLinked = false;
};

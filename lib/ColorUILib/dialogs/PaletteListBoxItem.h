#pragma once
// One row of the palette export list: a check box and the palette's name. A
// press anywhere on the row toggles the check box; the row under the mouse
// shows a dotted frame.

#include <QWidget>

class CM_Palette;
class QCheckBox;
class QLabel;

class PaletteListBoxItem : public QWidget
{
    Q_OBJECT
public:
    // Starts checked.
    PaletteListBoxItem(QWidget* parent, CM_Palette* palette);
    // Lays the check box and the name out and follows the check box.
    void FinishCreate();

    CM_Palette* GetPalette() const { return m_palette; }
    bool IsChecked() const { return m_checked; }
    bool IsHovered() const { return m_hover; }
    QCheckBox* GetCheckBox() const { return m_checkBox; }
    void SetChecked(bool checked);

public Q_SLOTS:
    void OnPressCheckBox(int newState);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CM_Palette* m_palette;
    QCheckBox* m_checkBox;
    QLabel* m_label;
    bool m_checked = true;
    bool m_hover = false;
};

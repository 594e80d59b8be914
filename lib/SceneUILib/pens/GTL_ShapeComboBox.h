#pragma once
// The tip shape chooser of the pen editor: a 50-pixel square showing the
// current pen, whose pop-up lists the tip shapes in two rows, one preview
// each, in the order of their codes (the entry index is the code).

#include <QComboBox>
#include <QListWidget>

class PenShapeListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit PenShapeListWidget(QWidget* parent);

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
};

class GTL_ShapeComboBox : public QComboBox
{
    Q_OBJECT
public:
    GTL_ShapeComboBox(QWidget* parent, const char* name);

    // Disabled in line-style mode, where only a line width is edited.
    void setLinStyleMode(bool mode);
    bool IsLineStyleMode() const { return m_lineStyleMode; }
    PenShapeListWidget* GetShapeList() const { return m_shapes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PenShapeListWidget* m_shapes;
    bool m_lineStyleMode = false;
};

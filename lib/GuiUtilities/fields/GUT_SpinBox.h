#pragma once
// The application's spin box (forms get it for every spin box). Each arrow
// click or arrow key commits the value like a finished edit, and outside
// modal dialogs Return stays in the field.

#include <QSpinBox>

class GUT_SpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit GUT_SpinBox(QWidget* parent);
    GUT_SpinBox(QWidget* parent, const QString& name);

    void stepBy(int steps) override;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};

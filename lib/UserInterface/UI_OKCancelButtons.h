#pragma once
// The OK and Cancel pair that every form places where its buttons go: two
// buttons of equal size, Cancel on the left, OK on the right and default.

#include <QSize>
#include <QWidget>

class QPushButton;

class UI_OKCancelButtons : public QWidget
{
    Q_OBJECT
public:
    UI_OKCancelButtons(QWidget* parent, const char* name);

    void SetOKDefault(bool isDefault);
    QPushButton* getOKButton() const { return m_ok; }
    QPushButton* getCancelButton() const { return m_cancel; }

    QSize sizeHint() const override { return m_sizeHint; }
    virtual void setPaletteBackgroundColor(const QColor& color);

Q_SIGNALS:
    void clickedOK();
    void clickedCancel();

public Q_SLOTS:
    void EnableBtnOK(bool enable);
    void EnableBtnCancel(bool enable);

private:
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QSize m_sizeHint{-1, -1};
};

#pragma once
// One clickable line of a start-page list: an icon and a caption cut with
// "..." to the line's width. Hovering underlines the text and shows the
// pointing hand; a click reports the line's id.

#include "UT_String.h"

#include <QAbstractButton>
#include <QFont>

class QLabel;
class SU_Tutorial;

class SU_FileLabelWidget : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SU_FileLabelWidget(QWidget* parent);

    void Initialize(int id, UT_String const& caption, UT_String const& toolTip, UT_String const& statusTip,
                    QPixmap const* icon);
    // The entry's id, caption, tool tip, target (as status tip) and icon.
    void Initialize(SU_Tutorial const& entry);

    int GetID() const { return m_id; }
    UT_String const& GetCaption() const { return m_caption; }
    // The text as shown, shortened when the caption did not fit.
    QString GetShownText() const;

Q_SIGNALS:
    void Clicked(int id);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private Q_SLOTS:
    void OnLabelClicked(bool);

private:
    QString Shortened(int room) const;

    int m_id = 0;
    UT_String m_caption;
    QLabel* m_iconLabel;
    QLabel* m_textLabel;
    QFont m_normalFont;
    QFont m_hoverFont;
    QFont m_pressedFont;
};

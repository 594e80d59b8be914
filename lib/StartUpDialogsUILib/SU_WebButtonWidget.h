#pragma once
// A picture button of the start page that opens a page of the maker's web
// site in the system's browser; the picture changes while hovered.

#include "UT_String.h"

#include <QAbstractButton>
#include <QPixmap>

class QLabel;

class SU_WebButtonWidget : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SU_WebButtonWidget(QWidget* parent);

    void Initialize(QPixmap const& normal, QPixmap const& hover, UT_String const& toolTip,
                    UT_String const& address);

    UT_String const& GetAddress() const { return m_address; }
    // The picture shown at the moment.
    QPixmap GetShownPicture() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private Q_SLOTS:
    void OnButtonClicked(bool);

private:
    UT_String m_address;
    QLabel* m_picture;
    QPixmap m_hover;
    QPixmap m_normal;
};

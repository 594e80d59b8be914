/*
 * Builds a clickable line from two labels inside a button that paints nothing itself. Initialize
 * fills the labels, cuts the caption to fit and lays them out; the mouse handlers then only swap
 * the text label's font. The button's own click is passed on as Clicked with the stored id, which
 * is how a list tells its lines apart.
 */
#include "SU_FileLabelWidget.h"

#include "RM_CursorManager.h"
#include "SU_Tutorial.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr RM_CursorManager::Cursor kLabelPointingHand = 68;

QFont Underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}
} // namespace

SU_FileLabelWidget::SU_FileLabelWidget(QWidget* parent)
    : QAbstractButton(parent), m_iconLabel(new QLabel(this)), m_textLabel(new QLabel(this)),
      m_normalFont(font()), m_hoverFont(Underlined(font())), m_pressedFont(Underlined(font()))
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &SU_FileLabelWidget::OnLabelClicked);
}

void SU_FileLabelWidget::Initialize(int id, UT_String const& caption, UT_String const& toolTip,
                                    UT_String const& statusTip, QPixmap const* icon)
{
    m_id = id;
    m_caption = caption;
    if (icon) {
        m_iconLabel->setPixmap(*icon);
        m_iconLabel->show();
    } else {
        m_iconLabel->hide();
    }
    // The font goes first because Shortened measures with the label's current font. The maximum
    // width must be set before this call too: with a maximum of 200 and an icon label 40 wide, the
    // text gets 180 pixels.
    m_textLabel->setFont(m_normalFont);
    m_textLabel->setText(Shortened(maximumWidth() - m_iconLabel->width() / 2));
    m_textLabel->show();

    // A widget holds one layout at a time, so the old one must go before a second Initialize can
    // install its own.
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    row->addWidget(m_textLabel, 1);
    row->addStretch();

    setToolTip(toolTip.ToQString());
    setStatusTip(statusTip.ToQString());
}

void SU_FileLabelWidget::Initialize(SU_Tutorial const& entry)
{
    const QPixmap icon = entry.icon();
    Initialize(entry.tutorialID(), entry.caption(), entry.tooltip(), entry.target(),
               icon.isNull() ? nullptr : &icon);
}

QString SU_FileLabelWidget::GetShownText() const
{
    return m_textLabel->text();
}

QString SU_FileLabelWidget::Shortened(int room) const
{
    const QFontMetrics metrics(m_textLabel->font());
    const QString caption = m_caption.ToQString();
    QString shown = caption;
    // Drops one character at a time from the end: "Project" becomes "Projec...", then "Proje...",
    // until it fits. At zero characters the loop ends with "..." even if that is too wide.
    for (qsizetype kept = caption.size(); metrics.horizontalAdvance(shown) > room && kept > 0;) {
        --kept;
        shown = caption.left(kept) + QStringLiteral("...");
    }
    return shown;
}

void SU_FileLabelWidget::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (!isEnabled())
        return;
    m_textLabel->setFont(m_hoverFont);
    RM_CursorManager::Instance()->ChangeCursor(kLabelPointingHand, this);
}

void SU_FileLabelWidget::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_textLabel->setFont(m_normalFont);
}

void SU_FileLabelWidget::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    m_textLabel->setFont(m_pressedFont);
}

void SU_FileLabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
    m_textLabel->setFont(m_hoverFont);
}

void SU_FileLabelWidget::OnLabelClicked(bool)
{
    Q_EMIT Clicked(m_id);
}

#include "GUT_IdleTimeValidator.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

GUT_IdleTimeValidator::GUT_IdleTimeValidator()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

GUT_IdleTimeValidator& GUT_IdleTimeValidator::GetInstance()
{
    static GUT_IdleTimeValidator* instance = new GUT_IdleTimeValidator;
    return *instance;
}

void GUT_IdleTimeValidator::ConnectItem(QObject* receiver, const char* slot)
{
    disconnect(this, SIGNAL(validate()), receiver, slot);
    connect(this, SIGNAL(validate()), receiver, slot);
}

bool GUT_IdleTimeValidator::IsOwnSingleShot(const QObject* receiver)
{
    // A validation run directly while a single shot is queued leaves that
    // shot to arrive when nothing is pending; counted as input it would start
    // the next one, and so on forever.
    return receiver->inherits("GUT_IdleTimeValidator");
}

void GUT_IdleTimeValidator::ScheduleValidation()
{
    m_validationPending = true;
    QTimer::singleShot(0, this, &GUT_IdleTimeValidator::OnValidate);
}

bool GUT_IdleTimeValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (m_validationPending || QApplication::activePopupWidget() || IsOwnSingleShot(watched))
        return false;
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseMove:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::ChildRemoved:
        return false;
    default:
        break;
    }
    if (event->type() >= QEvent::User)
        return false;
    ScheduleValidation();
    return false;
}

void GUT_IdleTimeValidator::OnValidate()
{
    Q_EMIT validate();
    m_validationPending = false;
}

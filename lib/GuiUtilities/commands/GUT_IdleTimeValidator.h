#pragma once
// Revalidates the actions shown on toolbars and tool buttons once per burst of
// user input: the first qualifying event starts one zero-delay single shot,
// later ones wait for it. Motion, paint and the program's own events never
// qualify, and nothing is validated while a popup is open.

#include <QObject>

class GUT_IdleTimeValidator : public QObject
{
    Q_OBJECT
public:
    static GUT_IdleTimeValidator& GetInstance();

    // Connects validate() to the receiver's slot ("1validateAction()") once.
    void ConnectItem(QObject* receiver, const char* slot);
    bool IsValidationPending() const { return m_validationPending; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void validate();

public Q_SLOTS:
    void OnValidate();

protected:
    GUT_IdleTimeValidator();
    // Sets the pending flag and starts the single shot.
    void ScheduleValidation();
    static bool IsOwnSingleShot(const QObject* receiver);

    bool m_validationPending = false;
};

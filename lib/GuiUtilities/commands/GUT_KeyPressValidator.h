#pragma once
// Revalidates the actions that have shortcuts after a key press outside text
// fields, once per burst. Other parts call OnValidate() directly to bring
// every shortcut action up to date at once (before matching a key press).

#include "GUT_IdleTimeValidator.h"

class GUT_KeyPressValidator : public GUT_IdleTimeValidator
{
    Q_OBJECT
public:
    static GUT_KeyPressValidator& GetInstance();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GUT_KeyPressValidator() = default;
};

#pragma once
// Localises the few texts the toolkit itself puts into the menus and wizards
// (Preference, About, Exit; the wizard's buttons); everything else is the
// toolkit's own translation. Installed only for languages other than English.

#include <QTranslator>

class XRVMacMenuTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit XRVMacMenuTranslator(QObject* parent);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    // Never empty, so the toolkit always asks.
    bool isEmpty() const override { return false; }
};

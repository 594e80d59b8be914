/*
 * Loads the options form, ties the alpha field to its check box, and reads both back for the
 * caller. A widget absent from the form leaves a null pointer, which the getters answer with "off"
 * and 0.
 */
#include "MMX_MovieClipImportOptionDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

MMX_MovieClipImportOptionDlg::MMX_MovieClipImportOptionDlg(QWidget* parent)
    : UI_DialogController(parent, "Import Movie Options")
{
    // When the form fails to load, both widget pointers keep their null defaults.
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    dialog->setWindowTitle(QStringLiteral("Import Movie Options"));
    m_enableAlphaOverride = dialog->findChild<QCheckBox*>(QStringLiteral("m_enableAlphaOverrideCheckBox"));
    m_alpha = dialog->findChild<QLineEdit*>(QStringLiteral("m_alphaLineEdit"));
    if (m_alpha) {
        m_alpha->setValidator(new QIntValidator(1, 100, m_alpha));
        m_alpha->setText(QStringLiteral("50"));
        // Starts disabled to match the unchecked box; the toggled signal keeps the two in step
        // afterwards.
        m_alpha->setEnabled(false);
    }
    if (m_enableAlphaOverride) {
        m_enableAlphaOverride->setChecked(false);
        if (m_alpha)
            connect(m_enableAlphaOverride, &QCheckBox::toggled, m_alpha, &QWidget::setEnabled);
    }
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

bool MMX_MovieClipImportOptionDlg::IsAlphaOverrideEnabled() const
{
    return m_enableAlphaOverride && m_enableAlphaOverride->isChecked();
}

int MMX_MovieClipImportOptionDlg::GetAlpha() const
{
    if (!m_alpha)
        return 0;
    // Read as the validator let it through: in the user's locale, whose
    // group separators it passes over ("2.5" is 25 where "." groups).
    const QValidator* validator = m_alpha->validator();
    const QLocale locale = validator ? validator->locale() : QLocale();
    QString text = m_alpha->text();
    text.remove(locale.groupSeparator());
    bool ok = false;
    // A validator still lets an unfinished entry stand in the field, so empty text can arrive here
    // and gives 0, which the import command takes as no override.
    const int alpha = locale.toInt(text, &ok);
    return ok ? alpha : 0;
}

#include "MMX_MovieClipImportOptionDlg.h"

#include "UT_LoadString.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

MMX_MovieClipImportOptionDlg::MMX_MovieClipImportOptionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MMX_MovieClipImportOptionDlg"));
    setModal(true);
    setWindowTitle(UT_LoadString(UT_String("IDS_IM_MOVIE_OPTIONS_TITLE"), "IM_Strings").ToQString());
    m_alphaOverride = new QCheckBox(
        UT_LoadString(UT_String("IDS_IM_MOVIE_ALPHA_OVERRIDE"), "IM_Strings").ToQString(), this);
    m_alphaOverride->setObjectName(QStringLiteral("alphaOverride"));
    m_alpha = new QSpinBox(this);
    m_alpha->setObjectName(QStringLiteral("alpha"));
    m_alpha->setRange(0, 100);
    m_alpha->setValue(100);
    m_alpha->setSuffix(QStringLiteral(" %"));
    m_alpha->setEnabled(false);
    connect(m_alphaOverride, &QCheckBox::toggled, m_alpha, &QWidget::setEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_alphaOverride);
    row->addWidget(m_alpha);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

bool MMX_MovieClipImportOptionDlg::IsAlphaOverrideEnabled() const
{
    return m_alphaOverride->isChecked();
}

int MMX_MovieClipImportOptionDlg::GetAlpha() const
{
    return m_alpha->value();
}

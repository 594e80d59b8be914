/*
 * Fills the form once from the values handed to the constructor; the getters then read the widgets
 * live, so they need the dialog to exist still. Widgets are looked up by object name and each use
 * checks for null, so a form that lacks one is tolerated: a missing check box reads as off. The
 * two slots tie the slider to the field and are connected last, after the starting values are in.
 */
#include "EX_FlashSettingsDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QSlider>

namespace {

void SetChecked(QCheckBox* box, bool on)
{
    if (box)
        box->setChecked(on);
}

bool IsChecked(QCheckBox const* box)
{
    return box && box->isChecked();
}

} // namespace

EX_FlashSettingsDialog::EX_FlashSettingsDialog(int jpegQuality, bool protectMovie, bool exportClip,
                                               bool exportPalette, bool compress, bool includePreloader,
                                               QWidget* parent)
    : UI_DialogController(nullptr, "EX_FlashSettingsDialog")
{
    LoadDialog("forms/FlashSettings.ui", parent, false);
    QDialog* dialog = GetDialog();
    // Without a dialog the widget pointers stay null, and the getters answer 80 and false whatever
    // was passed in.
    if (!dialog)
        return;
    m_chProtect = dialog->findChild<QCheckBox*>(QStringLiteral("m_chProtect"));
    m_chExportClip = dialog->findChild<QCheckBox*>(QStringLiteral("m_chExportClip"));
    m_chExportPalette = dialog->findChild<QCheckBox*>(QStringLiteral("m_chExportPalette"));
    m_chCompress = dialog->findChild<QCheckBox*>(QStringLiteral("m_chCompress"));
    m_chIncludePreloader = dialog->findChild<QCheckBox*>(QStringLiteral("m_chIncludePreloader"));
    m_slJpegQuality = dialog->findChild<QSlider*>(QStringLiteral("m_slJpegQuality"));
    m_leJpegQuality = dialog->findChild<QLineEdit*>(QStringLiteral("m_leJpegQuality"));
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));

    if (m_leJpegQuality)
        m_leJpegQuality->setValidator(new QIntValidator(0, 100, m_leJpegQuality));
    if (m_slJpegQuality) {
        // The range comes first because setValue clamps to it: under Qt's default of 0 to 99 a
        // quality of 100 would become 99.
        m_slJpegQuality->setRange(0, 100);
        m_slJpegQuality->setValue(jpegQuality);
    }
    if (m_leJpegQuality)
        m_leJpegQuality->setText(QString::number(jpegQuality));
    SetChecked(m_chProtect, protectMovie);
    SetChecked(m_chExportClip, exportClip);
    SetChecked(m_chExportPalette, exportPalette);
    SetChecked(m_chCompress, compress);
    SetChecked(m_chIncludePreloader, includePreloader);

    if (m_slJpegQuality)
        connect(m_slJpegQuality, &QSlider::valueChanged, this,
                &EX_FlashSettingsDialog::onSLJpegQualitySliderMoved);
    if (m_leJpegQuality)
        connect(m_leJpegQuality, &QLineEdit::textEdited, this,
                &EX_FlashSettingsDialog::onLEJpegQualityKillFocus);
}

int EX_FlashSettingsDialog::GetJpegQuality() const
{
    return m_slJpegQuality ? m_slJpegQuality->value() : 80;
}

bool EX_FlashSettingsDialog::GetProtectMovie() const
{
    return IsChecked(m_chProtect);
}

bool EX_FlashSettingsDialog::GetExportClip() const
{
    return IsChecked(m_chExportClip);
}

bool EX_FlashSettingsDialog::GetExportPalette() const
{
    return IsChecked(m_chExportPalette);
}

bool EX_FlashSettingsDialog::GetKompress() const
{
    return IsChecked(m_chCompress);
}

bool EX_FlashSettingsDialog::GetIncludePreloader() const
{
    return IsChecked(m_chIncludePreloader);
}

// setText does not emit textEdited, so writing the field here does not call the other slot back.
void EX_FlashSettingsDialog::onSLJpegQualitySliderMoved(int value)
{
    if (m_leJpegQuality)
        m_leJpegQuality->setText(QString::number(value));
}

// Runs at each edit by the user, not at loss of focus. Typing 45 sends the slider to 4 and then to
// 45. Emptied text reads as 0, and if that moves the slider, its change writes 0 into the field.
void EX_FlashSettingsDialog::onLEJpegQualityKillFocus()
{
    if (m_slJpegQuality && m_leJpegQuality)
        m_slJpegQuality->setValue(m_leJpegQuality->text().toInt());
}

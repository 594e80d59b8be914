/*
 * Turns the chosen scaling option into a horizontal and a vertical scale for the bitmap element at
 * a cell. The option is the id of the checked radio button, which also decides which number fields
 * can be edited. ExecuteWithCurrentSettings() reads option and fields, measures the bitmap, works
 * out both scales and runs three element commands, gathering their reverses into one command.
 */
#include "DS_ImportImageDlg.h"

#include "AS_BitmapLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_UpdateElementCommand.h"
#include "DS_DialogSupport.h"
#include "GR_BitmapDrawingObj.h"
#include "UT_ComplexCommand.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

DS_ImportImageDlg::DS_ImportImageDlg(QWidget* parent) : UI_DialogController(parent, "Import Image Dialog")
{
    // Made before the form loads, because GetScaling() uses the group without a null test even
    // after a failed load.
    m_scaling = new QButtonGroup(this);
    m_scaling->setExclusive(true);
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    if (auto* box = DS_FindControl<QGroupBox>(dialog, "m_scalingButtonGroup")) {
        for (int id = 0; id < 5; ++id) {
            // Names count from 1 and ids from 0, so "radioButton4" gets id 3, the resolution
            // option.
            const QByteArray name = "radioButton" + QByteArray::number(id + 1);
            if (auto* button = box->findChild<QRadioButton*>(QString::fromLatin1(name)))
                m_scaling->addButton(button, id);
        }
    }
    if (QAbstractButton* first = m_scaling->button(0))
        first->setChecked(true);
    connect(m_scaling, &QButtonGroup::idClicked, this, &DS_ImportImageDlg::OnScalingClicked);

    m_dpi = DS_FindControl<QLineEdit>(dialog, "m_dpiEdit");
    m_hScale = DS_FindControl<QLineEdit>(dialog, "m_hScaleEdit");
    m_vScale = DS_FindControl<QLineEdit>(dialog, "m_vScaleEdit");
    const std::pair<QLineEdit*, const char*> fields[] = {
        {m_dpi, "150.0"}, {m_hScale, "24.0"}, {m_vScale, "24.0"}};
    for (const auto& [field, text] : fields) {
        if (!field)
            continue;
        auto* validator = new QDoubleValidator(0.0, 2147483647.0, 3, field);
        validator->setNotation(QDoubleValidator::StandardNotation);
        // Fixes the decimal sign to a point whatever the system's language, matching the parse in
        // ValueOf().
        validator->setLocale(QLocale::c());
        field->setValidator(validator);
        field->setText(QString::fromLatin1(text));
    }
    // setChecked() does not emit idClicked, so the first state is set by hand; id 0 disables all
    // three fields.
    OnScalingClicked(0);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void DS_ImportImageDlg::OnScalingClicked(int i_selection)
{
    if (m_dpi)
        m_dpi->setEnabled(i_selection == 3);
    for (QLineEdit* field : {m_hScale, m_vScale})
        if (field)
            field->setEnabled(i_selection == 4);
}

double DS_ImportImageDlg::ValueOf(const QLineEdit* field)
{
    // Text that is no number, an empty field included, reads as 0, which the scaling below treats
    // as not given.
    return field ? QLocale::c().toDouble(field->text()) : 0.0;
}

double DS_ImportImageDlg::GetScaleDpi() const
{
    return ValueOf(m_dpi);
}

double DS_ImportImageDlg::GetScaleH() const
{
    return ValueOf(m_hScale);
}

double DS_ImportImageDlg::GetScaleV() const
{
    return ValueOf(m_vScale);
}

int DS_ImportImageDlg::GetScaling() const
{
    return m_scaling->checkedId();
}

UT_ComplexCommand* DS_ImportImageDlg::ExecuteWithCurrentSettings(const AS_CellIterator& cells) const
{
    const int option = GetScaling();
    // Covers both 0, keep the scale, and -1, no button checked.
    if (option <= 0)
        return nullptr;
    auto* element = dynamic_cast<AS_BitmapLevelObj*>(cells.GetCurrentLevelPtr());
    if (!element || cells.GetCurrentFrame() < 0)
        return nullptr;
    AS_DopeSheetDrawingObj* drawing = element->GetDrawing(static_cast<unsigned int>(cells.GetCurrentFrame()));
    auto* picture = drawing ? dynamic_cast<GR_BitmapDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
    const BM_ZQVBitmap* bitmap = picture ? picture->GetBitmap() : nullptr;
    if (!bitmap)
        return nullptr;
    const double w = bitmap->GetWidth();
    const double h = bitmap->GetHeight();
    // Both sizes end up in divisors below: the width in the aspect, the height through dividing by
    // the aspect.
    if (w <= 0 || h <= 0)
        return nullptr;

    // The camera's field is 24 fields wide at 4:3.
    const double aspect = (h * 4.0) / (w * 3.0);
    // Options 3 and 4 leave these current scales in place when their numbers are zero or missing.
    double sx = element->GetPegStaticScaleEW();
    double sy = element->GetPegStaticScaleNS();
    switch (option) {
    case 1:
        sx = sy = 1.0;
        break;
    case 2:
        // A bitmap of 1920 x 1080 has the aspect 4320 / 5760 = 0.75, so both scales become 1.333.
        sx = sy = 1.0 / aspect;
        break;
    case 3:
        // The width in inches is taken as fields: 3600 pixels at 150 dpi are 24 inches and give
        // the scale 1.
        if (const double dpi = GetScaleDpi(); dpi > 0)
            sx = sy = w / (dpi * 24.0);
        break;
    case 4: {
        const double fieldsH = GetScaleH();
        const double fieldsV = GetScaleV();
        if (fieldsH > 0 && fieldsV > 0) {
            // Each direction gets its own scale, so the picture may be distorted. With 12 by 12
            // fields and the aspect 0.75, sx is 0.5 and sy is 0.5 / 0.75 = 0.667.
            sx = fieldsH / 24.0;
            sy = (fieldsV / 24.0) / aspect;
        } else if (fieldsV > 0) {
            // With one size given, both scales follow from it and the picture keeps its
            // proportions.
            sx = sy = (fieldsV / 24.0) / aspect;
        } else if (fieldsH > 0) {
            sx = sy = fieldsH / 24.0;
        }
        break;
    }
    default:
        return nullptr;
    }

    CDopeSheetObj* scene = cells.GetDopeSheet();
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!scene || !project)
        return nullptr;
    using C = DC_UpdateElementCommand;
    C::stElementData_t off;
    off.flag = false;
    off.value = element->GetPegStaticScaleEW();
    C::stElementData_t horizontal;
    horizontal.value = sx;
    C::stElementData_t vertical;
    vertical.value = sy;
    // Run in this order, so proportional scaling is already off when the two scales are set.
    const std::pair<C::enElementDataType, C::stElementData_t> changes[] = {
        {C::eElementKeepProportions, off}, {C::eElementScaleEW, horizontal}, {C::eElementScaleNS, vertical}};
    auto undo = std::make_unique<UT_ComplexCommand>();
    for (const auto& [kind, data] : changes) {
        C change(project, element->GetLevelId(), kind, data, scene->GetDopeSheetId());
        if (UT_Command* reverse = change.Execute())
            undo->AddCommand(reverse);
    }
    if (undo->IsEmpty())
        return nullptr;
    // The caller takes ownership of the collected reverse command.
    return undo.release();
}

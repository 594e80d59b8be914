#pragma once
// Asks how an imported image is scaled in its element: as it is (0), at
// 100 % (1), fitted to the camera's 4:3 width (2), by a resolution in dots
// per inch (3) or to a size in fields (4). The importer applies the choice
// to the element of the imported cell.

#include "UI_DialogController.h"

class AS_CellIterator;
class QButtonGroup;
class QLineEdit;
class UT_ComplexCommand;

class DS_ImportImageDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_ImportImageDlg.ui";

    explicit DS_ImportImageDlg(QWidget* parent);

    double GetScaleDpi() const;
    double GetScaleH() const;
    double GetScaleV() const;
    int GetScaling() const;

    // Switches the proportional scaling of the bitmap element at the current
    // cell off and sets its two scales by the chosen option; answers the
    // reverse of the three changes, or none when the option keeps the scale
    // or the cell holds no usable bitmap.
    UT_ComplexCommand* ExecuteWithCurrentSettings(const AS_CellIterator& cells) const;

public Q_SLOTS:
    void OnScalingClicked(int i_selection);

private:
    static double ValueOf(const QLineEdit* field);

    QButtonGroup* m_scaling = nullptr;
    QLineEdit* m_dpi = nullptr;
    QLineEdit* m_hScale = nullptr;
    QLineEdit* m_vScale = nullptr;
};

#pragma once
// The function picker (which function of the level the editor shows) and
// the curve type box (interpolation, spline or velocity based).

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "AS_PegLevelBase.h"
#endif
#include "CFunctionAdapterBase.h"

#include <QComboBox>

#include <vector>

class CCurvePickerDlg : public QComboBox
{
    Q_OBJECT
public:
    enum enCurveSet { kNone = 0, kCamera = 1, kPeg = 2, kDrawingElement = 3 };

    CCurvePickerDlg(QWidget* parent, char const* name = nullptr);

    void EnableCurvePicker(bool enabled, enCurveSet set, bool proportionalScaling);
    void SelectCurve(enSPFunctionType kind);
    void addComboItem(char const* id, enSPFunctionType kind);
    enSPFunctionType GetCurve(int index) const;

Q_SIGNALS:
    void CurveSelected(enSPFunctionType kind);

public Q_SLOTS:
    void OnComboChanged(int index);

private:
    std::vector<enSPFunctionType> m_kinds;
};

class CCurveTypeDlg : public QComboBox
{
    Q_OBJECT
public:
    // The type selects nothing; the box starts empty.
    CCurveTypeDlg(enSPCurveType type, QWidget* parent, char const* name = nullptr);

    void EnableCurveType(bool enabled, bool interpolation, bool spline, bool velocityBased);
    void SelectCurveType(enSPCurveType type);
    // The type of the item at index (the interpolation type for none).
    enSPCurveType GetCurveType(int index) const;
    void addComboItem(char const* id, enSPCurveType type);

private:
    std::vector<enSPCurveType> m_types;
};

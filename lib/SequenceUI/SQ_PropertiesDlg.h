#pragma once
// The dialog of a scene's name and background colour.

#include "UI_DialogController.h"
#include "UT_String.h"

#include <QColor>

class CDopeSheetObj;
class QLineEdit;
class UI_ColorLabel;

class SQ_PropertiesDlg : public UI_DialogController
{
    Q_OBJECT
public:
    SQ_PropertiesDlg(QWidget* parent, const char* name);

    void SetDope(CDopeSheetObj* scene) { m_scene = scene; }
    CDopeSheetObj* GetDope() const { return m_scene; }
    // Fills the name field with all its text selected.
    void SetName(const UT_String& name);
    UT_String GetName() const;
    void SetBackgroundColor(const QColor& colour);
    QColor GetBackgroundColor() const;

    static constexpr const char* kFormPath = "forms/SQ_PropertiesDlg.ui";

private:
    CDopeSheetObj* m_scene = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    UI_ColorLabel* m_colour = nullptr;
};

#pragma once
// Asks the kind, name and number of the elements to add. OK refuses more
// than 99 elements, an empty or invalid name and, with a scene attached, a
// name a live element of it already bears in any letter case.

#include "UI_DialogController.h"
#include "UT_String.h"

class CDopeSheetObj;
class QComboBox;
class QLineEdit;
class QSpinBox;

class CAddLevelDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_AddLevelDlg.ui";
    static constexpr int kMaxNumber = 99;

    explicit CAddLevelDlg(QWidget* parent);

    void Attach(CDopeSheetObj* scene) { m_scene = scene; }
    void SetType(int type);
    int GetType() const;
    void SetName(const UT_String& name);
    UT_String GetName() const;
    void SetNumber(int number);
    int GetNumber() const;

protected Q_SLOTS:
    void Accept() override;

private:
    QComboBox* m_type = nullptr;
    QLineEdit* m_name = nullptr;
    QSpinBox* m_number = nullptr;
    CDopeSheetObj* m_scene = nullptr;
};

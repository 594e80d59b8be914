#pragma once
// Asks the new name of an element; with a scene attached, OK refuses a name
// another live element of it bears in any letter case.

#include "UI_DialogController.h"
#include "UT_String.h"

class CDopeSheetObj;
class QLineEdit;

class CRenameDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_RenameDlg.ui";

    CRenameDlg(UT_String& title, QWidget* parent);

    // The name the element has now; also selects the whole text.
    void SetName(const UT_String& name);
    UT_String GetName() const;
    void Attach(CDopeSheetObj* scene) { m_scene = scene; }

protected Q_SLOTS:
    void Accept() override;

private:
    QLineEdit* m_name = nullptr;
    CDopeSheetObj* m_scene = nullptr;
    UT_String m_initialName;
};

#pragma once
// The exposure-sheet window. For now it holds no sheet: it only stands for
// the window in the workspace, pins drawings on the drawing view's static
// light table and moves the program's selection from element column to
// element column in the dope sheet's order.

#include <QWidget>

struct AS_DrawingKey;
class DS_StaticLightTableControl;

class CDopeSheetView : public QWidget
{
    Q_OBJECT
public:
    explicit CDopeSheetView(QWidget* parent);
    ~CDopeSheetView() override;

    // Not owned; none forgets it.
    void SetLightTableCtrl(DS_StaticLightTableControl* control) { m_lightTable = control; }
    DS_StaticLightTableControl* GetLightTableCtrl() const { return m_lightTable; }
    // Pins the drawing of the current project named by the key; false
    // without a light table, or when the key names no drawing or is pinned
    // already.
    bool Add2Slt(AS_DrawingKey const& key);

    // Select the next or previous element column whole (the first when
    // nothing was selected) and tell the iterator's observers; false when
    // there is none.
    bool NextLevel();
    bool PreviousLevel();

private:
    bool Step(bool forward);

    DS_StaticLightTableControl* m_lightTable = nullptr;
};

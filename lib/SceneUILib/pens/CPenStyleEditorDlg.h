#pragma once
// The pen editor: the project's pen list with a preview per pen, adding,
// deleting and renaming pens, the sizes and smoothing by slider or typed
// number, the tip shape, and a preview of the current pen. Every change is
// one undoable step on the project's undo manager (a slider drag one step
// in all) and goes to the other pen-style observers. In line-style mode
// (a selection with a line width) only the maximum size is edited, without
// undo.

#include "CPenStyle.h"
#include "GR_PenStyleObserverInterface.h"
#include "GUT_PropertyPanel.h"

class CAnimationSetObj;
class CPenSizeListBox;
class CPenStyleEditorView;
class CPenStyleList;
class GTL_ShapeComboBox;
class QAbstractButton;
class QLineEdit;
class QSlider;
class UT_Command;
class UT_UndoRedoManager;

class CPenStyleEditorDlg : public GUT_PropertyPanel, public GR_PenStyleObserverInterface
{
    Q_OBJECT
public:
    CPenStyleEditorDlg(QWidget* parent, const char* name);
    ~CPenStyleEditorDlg() override;

    void FinishCreate() override;
    // The editor follows the pen-style notifications instead.
    void Refresh() override {}
    void SetWorkingDoc(GUT_Document* document) override;
    void OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data) override;

    // Call-backs of the list commands.
    void OnAddCommandExecute(const CPenStyle& pen, int index);
    void OnDeleteCommandExecute(int index);

    int GetCurrentPos() const { return m_currentPos; }
    const CPenStyle& GetEditedPen() const { return m_pen; }
    bool IsLineStyleMode() const { return m_lineStyleMode; }

public Q_SLOTS:
    void EndMinSliderEdit();
    void EndMaxSliderEdit();
    void EndSmoothSliderEdit();
    void OnMinSliderEdit(int value);
    void OnMaxSliderEdit(int value);
    void OnSmoothSliderEdit(int value);
    void OnMinEdit(const QString& text);
    void OnMaxEdit(const QString& text);
    void OnSmoothEdit(const QString& text);
    void OnSelChange();
    void OnNewPen();
    void OnDeletePen();
    void OnBrushShapeChanged(int index);

private:
    void RefreshUI();
    void ChangeCurrentPos();
    void ChangeAll();
    void Notify();
    void ChangeMin(int value);
    void ChangeMax(int value);
    void DoEditWithCommand(bool fromSlider, bool endOfChange);
    void Execute(UT_Command& command, const char* label);

    CPenStyleList* m_list = nullptr;
    CPenStyle m_pen;
    CPenSizeListBox* m_listBox = nullptr;
    int m_currentPos = 0;
    bool m_lineStyleMode = false;
    int m_dragStatus = 0;
    QSlider* m_minSlider = nullptr;
    QSlider* m_maxSlider = nullptr;
    QSlider* m_smoothSlider = nullptr;
    QLineEdit* m_minLineEdit = nullptr;
    QLineEdit* m_maxLineEdit = nullptr;
    QLineEdit* m_smoothLineEdit = nullptr;
    QAbstractButton* m_removeButton = nullptr;
    CPenStyleEditorView* m_preview = nullptr;
    GTL_ShapeComboBox* m_shapeCombo = nullptr;
    UT_UndoRedoManager* m_undo = nullptr;
    CAnimationSetObj* m_project = nullptr;
    bool m_registered = false;
};

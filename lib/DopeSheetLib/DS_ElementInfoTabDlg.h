#pragma once
// The cells panel: the drawing exposed at the current cell of a drawing
// element, with the element's name, the frames concerned, the drawing's name
// to type over, a slider over the element's drawings and a rendered preview.
// Typing or sliding relabels the concerned cells as one undo step (a whole
// slider drag is one step).

#include "GUT_PropertyPanel.h"
#include "UT_String.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

class AS_DopeSheetDrawingObj;
class AS_CellIterator;
class AS_DrawingLevelObj;
class CAnimationSetObj;
class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;
class UT_Command;

class DS_ElementInfoTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    // Bare: the panel's widgets come from its form, "forms/DS_ElementInfoTabDlg.ui",
    // whose top widget it is.
    DS_ElementInfoTabDlg(QWidget* parent, const char* name);
    ~DS_ElementInfoTabDlg() override;

    // Lets the form loader make the panel by its class name.
    static void RegisterWithWidgetFactory();
    // The panel loaded from its form (registering the class first), not yet
    // finished; none when the form cannot be read.
    static DS_ElementInfoTabDlg* LoadFromForm(QWidget* parent);

    void FinishCreate() override;
    void Refresh() override { Refresh(true); }
    void Refresh(bool reset);
    void RefreshForFrameChange() override { Refresh(); }
    void SetWorkingDoc(GUT_Document* document) override;
    void OnEditLostFocus() override { OnNameChange(); }

    // Brings labels, fields and slider in line with the current selection.
    void Enable();
    // Valid for one selected column, the current one, of a drawing element.
    bool IsSelectionValid(AS_DrawingLevelObj*& element, AS_DopeSheetDrawingObj*& drawing, int& length,
                          int& frame) const;
    // The selected frames, or from the current frame to the end of its exposure.
    static int ComputeCurrentSequenceLength(AS_DrawingLevelObj* element, const AS_CellIterator& cells);
    void BuildDrawingNames();
    void UpdateSlider(const UT_String& name);
    void UpdateEdit();
    // Relabels the concerned cells; with commit one undo step is recorded.
    void Notify(bool, bool commit, const UT_String& name);

    const std::vector<UT_String>& GetDrawingNames() const { return m_names; }
    AS_DrawingLevelObj* GetElement() const { return m_element; }
    AS_DopeSheetDrawingObj* GetDrawing() const { return m_drawing; }
    int GetPreviewRenderCount() const { return m_previewRenders; }
    // The tick interval of a slider over names for its width in pixels.
    static int TickInterval(int maximum, int width);

public Q_SLOTS:
    void UpdatePreview();
    void OnFrameSliderPressed();
    void OnFrameSliderReleased();
    void OnFrameSliderChange(int index);
    void OnNameChange();

private:
    CAnimationSetObj* m_project = nullptr;
    QSlider* m_slider = nullptr;
    QLineEdit* m_nameField = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_frameLabel = nullptr;
    QLabel* m_elementLabel = nullptr;
    QTimer* m_previewTimer = nullptr;
    std::unique_ptr<SR_BitMapCanvasQImage> m_canvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    bool m_notifying = false;
    std::vector<UT_String> m_names;
    AS_DrawingLevelObj* m_element = nullptr;
    AS_DopeSheetDrawingObj* m_drawing = nullptr;
    std::unique_ptr<UT_Command> m_pendingUndo;
    bool m_enabled = true;
    bool m_sliderPressed = false;
    int m_length = 1;
    UT_String m_lastName;
    std::uint64_t m_previewStamp;
    std::tuple<int, int, int> m_previewKey{-1, -1, -1}; // scene, shared level, drawing
    int m_previewRenders = 0;
};

#pragma once
// The curve canvas of the function editor: one function of the frame drawn
// as a curve, frames across and values up, with its key points and the
// handles of the selected one. Frames and values reach the widget through a
// window (X, Y, W, H), a zoom and a translation; the user selects, moves,
// duplicates and re-times key points and turns handles with the mouse, and
// each finished drag reaches the controller as one change.

#include "PL_Keyboard.h"
#include "SUI_FECommon.h"
#include "UT_String.h"
#include "VS_Matrix.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class CDiscretizedCurve;
class CFunctionBase;
class CFunctionEditor2;
class CRuler;
class C3DFunction;
class QRubberBand;

class CViewArea : public QWidget
{
    Q_OBJECT
public:
    enum eSelection : unsigned int { kSelNone = 0, kSelKeyPoint = 1, kSelFrame = 2, kSelControlPoint = 3 };

    CViewArea(CRuler* ruler, CFunctionEditor2* editor, char const* name);
    ~CViewArea() override;

    // Function and mode.
    void SetAdapter(CFunctionBase* adapter) { m_adapter = adapter; }
    CFunctionBase* GetAdapter() const { return m_adapter; }
    void Set1DEditor(bool oneD);
    bool Is1DEditor() const { return m_1DEditor; }
    void SetStartFrame(int frame) { m_startFrame = frame; }
    int GetStartFrame() const { return m_startFrame; }
    void SetConversionParameter(bool enabled, short functionUnits, short displayUnits);
    void SetUseAngleForConversion(bool angle) { m_angleConversion = angle; }
    double FtoD(double value) const;
    double DtoF(double value) const;
    void SetPegOffset(double offset);
    double GetPegOffset() const { return m_pegOffset; }
    void AddPegOffset() {}
    void RemovePegOffset() {}
    void SetNegPosLabel(bool enabled, UT_String const& negative, UT_String const& positive);
    void ActivateHRuler(UT_String const& text);
    void ActivateVRuler(UT_String const& text);
    void SetGrid(bool grid);
    bool GetGrid() const { return m_grid; }
    void SetTool(SUI_FECommon::enFEDTools_t tool);
    SUI_FECommon::enFEDTools_t GetTool() const { return m_tool; }

    // Written by the controller for each function it shows: the vertical
    // step is taken from the angle ladder.
    bool m_angleAxis = false;

    // View.
    void InitArea(bool keepSelection);
    void computeMatrices();
    void SetWindowPosition(double x, double y, double w, double h);
    void GetWindowPosition(double& x, double& y, double& w, double& h) const;
    void SetScale(double sx, double sy);
    void SetTranslate(double tx, double ty);
    void GetScale(double& sx, double& sy) const;
    void GetTranslate(double& tx, double& ty) const;
    void ResetZoom();
    void ResetCenter();
    void ResetTransform();
    void ResetTransform(double& x, double& y, double& w, double& h);
    void AdjustWindowPosition();
    void Zoom(bool zoomOut, bool keepCentre);
    void CenterOnMouse();
    void GetPixelStats(int& widthPixels, int& heightPixels, double& frames, double& values) const;
    VS_Vector DtoW(double x, double y) const;
    VS_Vector WtoD(double x, double y) const;
    int findNearestFrame(double px) const;
    void Refresh();
    double GetHStep() const { return m_hStep; }
    double GetVStep() const { return m_vStep; }
    QRect GetAreaRect() const { return m_area; }
    VS_Matrix const& GetMatrix() const { return m_matrix; }
    bool findFunctionBBox(double& minX, double& maxX, double& minY, double& maxY);
    bool findFunctionEnhancedBBox(double& minX, double& maxX, double& minY, double& maxY);

    // Selection for the controller.
    unsigned int GetSelectionType() const { return m_selectionType; }
    int GetAbsoluteFrameNumber() const { return m_selectedFrame; }
    int GetRelativeFrameNumber() const { return m_selectedFrame - m_startFrame; }
    int GetPointNumber() const { return m_selectedKeyPoint; }
    int GetControlPointNumber() const { return m_selectedControlPoint; }
    void SetSelection(double frame, double value, bool useValue);
    bool IsDragging() const { return m_dragging; }
    bool IsNearKeyPoint() const { return m_keyPointProximity; }
    bool IsMoveMode() const { return m_moveMode; }
    bool IsDuplicateMode() const { return m_duplicateMode; }
    bool IsTimingMode() const { return m_timingMode; }

    // Hit tests (device positions).
    int hitTestKeyPoint(VS_Vector p, int tolerance, bool& found);
    int hitTestKeyPoint(QPoint p, int tolerance, bool& found);
    int hitTestControlPoint(QPoint p);
    int hitTest(VS_Vector p, int tolerance, bool priority);
    int hitTest(QPoint p, int tolerance, bool priority);
    void CheckSelection(VS_Vector p, int tolerance, bool priority, bool scrubbing);
    void CheckSelection(QPoint p, int tolerance, bool priority, bool scrubbing);
    void CheckSelectionModifier();

    // Interactive modes and drag steps.
    void StartInteractiveMoveMode();
    void StartInteractiveDuplicateMode();
    void StartInteractiveTimingMode();
    void EndInteractiveMode();
    void handleArrowTool(double frame, double value);
    void handleSingleZoomTool();
    void handleRubberBandZoomTool(bool stillDragging, QPoint const& position);
    void handleGrabberTool(double x, double y);
    void UpdateCursor();
    // The cursor id last set (the cursor manager's; 0 before any).
    int GetCursorId() const { return m_cursorId; }
    QRubberBand* GetRubberBand() const { return m_rubberBand; }

    // Where the modifier keys are read; the live keyboard unless replaced.
    void SetKeyReader(std::function<PL_Keyboard::Flags()> reader) { m_keyReader = std::move(reader); }

Q_SIGNALS:
    void ViewAreaExpand();
    void ViewAreaSelChanged(unsigned int selectionType);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawXGrid(QPainter& painter);
    void drawYGrid(QPainter& painter);
    void drawFrameIndicator(QPainter& painter);
    void drawCurve(QPainter& painter);
    void drawControlPoint(QPainter& painter);
    void drawKeyPoints(QPainter& painter);
    void findBestHAxisStep();
    void findBestVAxisStep();
    void NewDiscretizedCurve();
    void DiscretizeInto();
    PL_Keyboard::Flags Keys() const;
    bool AddKeysHeld() const;
    bool DeleteKeysHeld() const;
    bool ForceMoveKeysHeld() const;
    bool PriorityKeysHeld() const;
    bool Is3D() const;
    // The backup put back into the adapter's holder, as it was when the mode began.
    void RestoreBackup();
    void ZoomToBand(QRect band);
    // Takes a hit test's result as the selection of its type.
    void ApplySelection(int result, bool scrubbing);
    // The key point with that number, drawn at its device position.
    bool KeyPointDevice(int number, VS_Vector& device) const;

    SUI_FECommon::enFEDTools_t m_tool = SUI_FECommon::kSelect;
    CFunctionEditor2* m_editor;
    bool m_1DEditor = false;
    bool m_grid = false;
    bool m_dragging = false;
    bool m_mouseInside = false;
    bool m_buttonDown = false;
    bool m_clickOnly = false;
    bool m_conversion = false;
    bool m_angleConversion = false;
    bool m_negPosLabel = false;
    bool m_scrubbing = false;
    bool m_keyPointProximity = false;
    short m_functionUnits = 0;
    short m_displayUnits = 0;
    int m_selectedFrame = -1;
    int m_selectedKeyPoint = -1;
    int m_startFrame = 0;
    int m_selectedControlPoint = -1;
    QRect m_area;
    QRect m_band;
    QPoint m_bandAnchor;
    QRubberBand* m_rubberBand = nullptr;
    unsigned int m_selectionType = kSelNone;
    CFunctionBase* m_adapter = nullptr;
    std::unique_ptr<CDiscretizedCurve> m_curve;
    bool m_moveMode = false;
    bool m_duplicateMode = false;
    bool m_timingMode = false;
    int m_lastDragFrame = -1;
    int m_dragStartFrame = -1;
    std::unique_ptr<CFunctionBase> m_backup1D;
    std::unique_ptr<C3DFunction> m_backup3D;
    UT_String m_negativeLabel;
    UT_String m_positiveLabel;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_w = 1.0;
    double m_h = 1.0;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
    double m_hStep = 0.0;
    double m_vStep = 0.0;
    double m_pegOffset = 0.0;
    VS_Matrix m_matrix;
    VS_Matrix m_inverse;
    QPoint m_lastPress;
    CRuler* m_ruler;
    int m_cursorId = 0;
    std::function<PL_Keyboard::Flags()> m_keyReader;
};

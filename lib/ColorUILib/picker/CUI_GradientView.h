#pragma once
// The gradient marker editor of the colour panel's accessory view: the
// gradient being edited as a linear ramp in the upper two thirds, one
// marker per gradient marker in the strip below. Clicking a marker selects
// it (the colour panel then edits its colour), clicking the strip elsewhere
// adds one with the selected marker's colour (while 7 or fewer exist),
// dragging moves the selected marker along the strip, pinned to the ramp's
// ends, and dragging it up out of the strip takes it out (while 3 or more
// exist), for good when the button is released there. Every change goes to
// the receiver at once. Disabled, the ramp is greyed and the mouse ignored.

#include <QRectF>
#include <QWidget>

#include <memory>

class CUI_ColorPanelController;
class CM_SingleVersionColor;
struct CM_GradientData;

class CUI_GradientView : public QWidget
{
    Q_OBJECT
public:
    // Markers a click may add to, and fewest a drag may take out of.
    static constexpr std::size_t kMostMarkersBeforeAdding = 7;
    static constexpr std::size_t kFewestMarkersForRemoving = 3;
    // Height of the band of the strip that clicks hit, from the bottom.
    static constexpr int kMarkerBand = 17;

    CUI_GradientView(QWidget* parent, const char* name);
    ~CUI_GradientView() override;

    void SetParent(CUI_ColorPanelController* parent) { m_parent = parent; }

    const QRectF& GetRampRect() const { return m_gradRectEditor; }
    const QRectF& GetMarkerRect() const { return m_gradRectMarker; }
    // x in the view of a marker position, and back.
    double getXPos(double position) const;
    double GetPercent(double x) const;
    bool IsRemoving() const { return m_removing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void recalcRects();
    void drawGradEditorMarker(QPainter& painter, const CM_SingleVersionColor& gradient);
    void drawOneMarker(QPainter& painter, double x, const QColor& colour, bool selected);
    bool InMarkerBand(const QPointF& point) const;
    void Report();

    CUI_ColorPanelController* m_parent = nullptr;
    QRectF m_gradRectEditor;
    QRectF m_gradRectMarker;
    double m_offset = 6.0;
    bool m_removing = false;
    std::unique_ptr<CM_GradientData> m_tempData;
};

// The curve canvas's state, coordinate system, steps and view changes.

#include "CViewArea.h"

#include "SUI_Pixel.h"

#include "C3DFunction.h"
#include "C3DFunctionAdapter.h"
#include "CDiscretized3DCurveAdapter.h"
#include "CDiscretizedCurve.h"
#include "CFunctionBase.h"
#include "CFunctionEditor2.h"
#include "CRuler.h"
#include "UT_Angle.h"
#include "UT_Coordinate.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPalette>
#include <QRubberBand>

#include <cmath>

namespace {
const QColor kCanvasBackground(255, 255, 224);

void SetWindowColour(QWidget* widget)
{
    QPalette palette = widget->palette();
    // All three groups are set so that the colour stays the same when the window is inactive or
    // the widget disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, kCanvasBackground);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
}

// The integer a step label is measured with: away from zero.
long long StepLabelValue(double v)
{
    // For example, 99.2 becomes 100 and -99.2 becomes -100, so the longer label is the one
    // measured.
    return SUI_Whole(v >= 0.0 ? std::ceil(v) : std::floor(v));
}

template <class Value, class Units> double ConvertUnits(double v, short from, short to)
{
    Value value;
    value.SetValue(v, static_cast<Units>(from));
    return value.GetValue(static_cast<Units>(to));
}
} // namespace

CViewArea::CViewArea(CRuler* ruler, CFunctionEditor2* editor, char const* name)
    : QWidget(editor), m_editor(editor), m_ruler(ruler)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    SetWindowColour(this);
    if (m_ruler)
        SetWindowColour(m_ruler);
    setFocusPolicy(Qt::ClickFocus);
    NewDiscretizedCurve();
}

CViewArea::~CViewArea() = default;

// The concrete class must agree with m_1DEditor, because DiscretizeInto casts the curve on the
// strength of that flag alone.
void CViewArea::NewDiscretizedCurve()
{
    if (m_1DEditor)
        m_curve = std::make_unique<CDiscretized3DCurveAdapter>();
    else
        m_curve = std::make_unique<CDiscretizedCurve>();
}

void CViewArea::Set1DEditor(bool oneD)
{
    // The flag has to change before the curve is rebuilt. The samples held so far are dropped with
    // the old object.
    m_1DEditor = oneD;
    NewDiscretizedCurve();
}

void CViewArea::SetConversionParameter(bool enabled, short functionUnits, short displayUnits)
{
    m_conversion = enabled;
    m_functionUnits = functionUnits;
    m_displayUnits = displayUnits;
}

// Converts from function units to display units; DtoF is the reverse. With conversion off both
// return the value unchanged.
double CViewArea::FtoD(double value) const
{
    if (!m_conversion)
        return value;
    if (m_angleConversion)
        return ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_functionUnits, m_displayUnits);
    return ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_functionUnits, m_displayUnits);
}

double CViewArea::DtoF(double value) const
{
    if (!m_conversion)
        return value;
    if (m_angleConversion)
        return ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_displayUnits, m_functionUnits);
    return ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_displayUnits, m_functionUnits);
}

void CViewArea::SetPegOffset(double offset)
{
    // Converted once, with the units in force now, so SetConversionParameter and the angle setting
    // have to come first. The ruler receives the result at the next computeMatrices.
    m_pegOffset = FtoD(offset);
}

void CViewArea::SetNegPosLabel(bool enabled, UT_String const& negative, UT_String const& positive)
{
    // Kept here as well as in the ruler, so that ActivateVRuler can send them again.
    m_negPosLabel = enabled;
    m_negativeLabel = negative;
    m_positiveLabel = positive;
    if (m_ruler)
        m_ruler->SetNegPosLabel(CRuler::eVertical, enabled, negative, positive);
}

void CViewArea::ActivateHRuler(UT_String const& text)
{
    if (!m_ruler)
        return;
    m_ruler->InitArea();
    m_ruler->SetText(CRuler::eHorizontal, text);
}

void CViewArea::ActivateVRuler(UT_String const& text)
{
    if (!m_ruler)
        return;
    m_ruler->InitArea();
    m_ruler->SetText(CRuler::eVertical, text);
    m_ruler->SetNegPosLabel(CRuler::eVertical, m_negPosLabel, m_negativeLabel, m_positiveLabel);
}

void CViewArea::SetGrid(bool grid)
{
    m_grid = grid;
    Refresh();
}

void CViewArea::SetTool(SUI_FECommon::enFEDTools_t tool)
{
    m_tool = tool;
    UpdateCursor();
}

void CViewArea::InitArea(bool keepSelection)
{
    // A 10 pixel margin on every side: an 800 by 600 widget gives an area of 780 by 580 starting
    // at (10, 10).
    m_area = rect().adjusted(10, 10, -10, -10);
    m_dragging = false;
    if (!keepSelection) {
        // -1 stands for no selection in all three indexes.
        m_selectedFrame = -1;
        m_selectedKeyPoint = -1;
        m_selectedControlPoint = -1;
        m_selectionType = kSelNone;
    }
    if (m_ruler)
        m_ruler->InitArea();
}

void CViewArea::resizeEvent(QResizeEvent*)
{
    // The area must be updated first, since computeMatrices scales to it.
    InitArea(true);
    computeMatrices();
}

// Builds the world to pixel matrix, its factors applied from first to last: move the view centre
// to the origin, zoom, move back, flip y so that values grow upwards, scale to pixels and shift
// into the area. The extra 30 pixels leave room at the left and top. With m_x 0, m_w 100, no zoom
// or pan and an area 780 wide starting at 10, frame 0 lands on 10 + 30 = 40 and frame 100 on 40 +
// 750 = 790. m_w and m_h must not be zero.
void CViewArea::computeMatrices()
{
    const double w = m_area.width();
    const double h = m_area.height();
    // The pan is subtracted from the centre, so a positive m_tx moves the curve to the right.
    const double cx = m_x + m_w / 2.0 - m_tx;
    const double cy = m_y + m_h / 2.0 - m_ty;
    VS_Matrix m = VS_Matrix::CreateTranslate(VS_Vector(float(-cx), float(-cy), 0.f));
    m = m * VS_Matrix::CreateScale(VS_Vector(float(m_sx), float(m_sy), 1.f));
    m = m * VS_Matrix::CreateTranslate(VS_Vector(float(m_w / 2.0), float(-m_h / 2.0), 0.f));
    m = m * VS_Matrix::CreateScale(VS_Vector(1.f, -1.f, 1.f));
    m = m * VS_Matrix::CreateScale(VS_Vector(float((w - 30.0) / m_w), float((h - 30.0) / m_h), 1.f));
    m = m * VS_Matrix::CreateTranslate(VS_Vector(float(m_area.left() + 30), float(m_area.top() + 30), 0.f));
    m_matrix = m;
    // Without an inverse, the steps and the ruler keep their previous settings. An area exactly 30
    // pixels wide, for example, scales x by zero.
    if (!m_inverse.MatrixInverse(m_matrix))
        return;
    // The step searches use both matrices, and the ruler needs the steps, so this order matters.
    findBestHAxisStep();
    findBestVAxisStep();
    if (m_ruler) {
        m_ruler->SetMatrices(m_inverse, m_matrix);
        m_ruler->SetStep(CRuler::eHorizontal, m_hStep);
        m_ruler->SetStep(CRuler::eVertical, m_vStep);
        m_ruler->SetPegOffset(CRuler::eVertical, m_pegOffset);
    }
}

void CViewArea::findBestHAxisStep()
{
    const QRect r = rect();
    const VS_Vector p1 = DtoW(r.left(), r.bottom());
    const VS_Vector p2 = DtoW(r.right(), r.bottom());
    // Limits the number of ticks: 120 visible frames give floor(10.9) = 10, so the search starts
    // at step 10.
    const double minStep = std::floor((double(p2.x) - p1.x) / 11.0);
    const QFontMetrics metrics(QApplication::font());
    const int labelWidth = metrics.size(0, QString::number(StepLabelValue(p2.x))).width();
    const double origin = WtoD(p1.x, p1.y).x;
    for (double c : {1.0, 2.0, 5.0, 10.0, 25.0, 50.0, 100.0, 250.0, 500.0, 1000.0, 2500.0}) {
        // A step must also be wide enough in pixels for the label of the right edge plus a gap of
        // 5; otherwise the next larger one is tried.
        if (c >= minStep && WtoD(p1.x + c, p1.y).x - origin > labelWidth + 5) {
            m_hStep = c;
            return;
        }
    }
    m_hStep = 5000.0;
}

void CViewArea::findBestVAxisStep()
{
    const QRect r = rect();
    const VS_Vector p1 = DtoW(r.left(), r.top());
    const VS_Vector p2 = DtoW(r.left(), r.bottom());
    const double minStep = std::floor((double(p1.y) - p2.y) / 12.0);
    const QFontMetrics metrics(QApplication::font());
    const int labelHeight = metrics.size(0, QString::number(StepLabelValue(p1.y))).height();
    const double origin = WtoD(p2.x, p2.y).y;
    // Angles get steps that divide a turn well. A visible span of 400 gives a minimum of 33, which
    // picks 45 here but 50 from the plain values, if the labels fit.
    static const double angles[] = {1, 2, 5, 10, 15, 30, 45, 90, 180, 360, 720, 1440, 2880, 5760};
    static const double values[] = {1, 2, 5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000};
    auto pick = [&](auto const& ladder, double last) {
        for (double c : ladder) {
            // Pixel y falls as the value rises, hence the absolute distance.
            if (c >= minStep && std::fabs(WtoD(p2.x, p2.y + c).y - origin) > labelHeight + 2)
                return c;
        }
        return last;
    };
    m_vStep = m_angleAxis ? pick(angles, 11520.0) : pick(values, 10000.0);
}

void CViewArea::SetWindowPosition(double x, double y, double w, double h)
{
    // Only the left edge is limited; the width is kept, so a window asked for further left is
    // shifted rather than narrowed.
    m_x = std::max(x, -0.25);
    m_y = y;
    m_w = w;
    m_h = h;
    computeMatrices();
    Refresh();
}

void CViewArea::GetWindowPosition(double& x, double& y, double& w, double& h) const
{
    x = m_x;
    y = m_y;
    w = m_w;
    h = m_h;
}

void CViewArea::SetScale(double sx, double sy)
{
    m_sx = sx;
    m_sy = sy;
    computeMatrices();
    Refresh();
}

void CViewArea::SetTranslate(double tx, double ty)
{
    m_tx = tx;
    m_ty = ty;
    computeMatrices();
    Refresh();
}

void CViewArea::GetScale(double& sx, double& sy) const
{
    sx = m_sx;
    sy = m_sy;
}

void CViewArea::GetTranslate(double& tx, double& ty) const
{
    tx = m_tx;
    ty = m_ty;
}

void CViewArea::DiscretizeInto()
{
    // The cast is valid because NewDiscretizedCurve chose the class by the same flag. Callers must
    // have checked m_adapter.
    if (m_1DEditor)
        static_cast<CDiscretized3DCurveAdapter*>(m_curve.get())->SetAdaptedCurve(nullptr);
    m_adapter->DiscretizeCurve(*m_curve, 35.0);
}

// Resamples m_curve as a side effect, then takes the bounds of the samples in canvas frames and
// display units. Returns false, with the four outputs untouched, when there is no adapter or no
// sample.
bool CViewArea::findFunctionBBox(double& minX, double& maxX, double& minY, double& maxY)
{
    if (!m_adapter)
        return false;
    DiscretizeInto();
    const int n = m_curve->GetCurveLength();
    bool any = false;
    auto widen = [&](double x, double y) {
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    CCurvePoint sample;
    for (int i = 0; i < n; ++i) {
        if (m_curve->GetCurvePoint(i, sample))
            widen(m_startFrame + sample.frame, FtoD(sample.value));
    }
    // Handles can reach beyond the curve, so they widen the box too. The first key's left handle
    // and the last key's right one are left out, as no segment uses them.
    if (any && !m_1DEditor) {
        auto const& points = m_adapter->GetPointList();
        for (std::size_t i = 0; i < points.size(); ++i) {
            CFunctionPoint* key = points[i];
            if (i > 0)
                if (auto const* left = key->GetLeftControlPoint())
                    widen(m_startFrame + left->GetEW(), FtoD(left->GetNS()));
            if (i + 1 < points.size())
                if (auto const* right = key->GetRightControlPoint())
                    widen(m_startFrame + right->GetEW(), FtoD(right->GetNS()));
        }
    }
    return any;
}

bool CViewArea::findFunctionEnhancedBBox(double& minX, double& maxX, double& minY, double& maxY)
{
    if (!findFunctionBBox(minX, maxX, minY, maxY))
        return false;
    // Gives each axis a span of at least 4 around its centre, so that the window fitted to it has
    // no zero size. A constant function at 5 gets the range 3 to 7.
    if (maxX - minX < 4.0) {
        const double c = (minX + maxX) / 2.0;
        minX = c - 2.0;
        maxX = c + 2.0;
    }
    if (maxY - minY < 4.0) {
        const double c = (minY + maxY) / 2.0;
        minY = c - 2.0;
        maxY = c + 2.0;
    }
    return true;
}

void CViewArea::ResetTransform()
{
    double x, y, w, h;
    ResetTransform(x, y, w, h);
}

// A function without samples keeps the window it has: there is nothing to fit.
void CViewArea::ResetTransform(double& x, double& y, double& w, double& h)
{
    if (!m_adapter)
        return;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (findFunctionEnhancedBBox(minX, maxX, minY, maxY)) {
        m_x = minX;
        m_w = maxX - minX;
        m_y = minY;
        m_h = maxY - minY;
    }
    // Zoom and pan are reset even if there was nothing to fit.
    m_sx = m_sy = 1.0;
    m_tx = m_ty = 0.0;
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
    GetWindowPosition(x, y, w, h);
}

void CViewArea::AdjustWindowPosition()
{
    if (!m_adapter)
        return;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!findFunctionBBox(minX, maxX, minY, maxY))
        return;
    // The window grows to take in the curve but does not shrink, and zoom and pan stay. A window
    // from 10 to 110 with a curve from 0 to 80 becomes 0 to 100: the left edge moves and the width
    // of 100 is kept.
    double x = std::min(m_x, minX);
    double w = m_w;
    if (maxX > x + w)
        w = maxX - x;
    double y = std::min(m_y, minY);
    double h = m_h;
    if (maxY > y + h)
        h = maxY - y;
    SetWindowPosition(x, y, w, h);
    Refresh();
}

void CViewArea::ResetZoom()
{
    if (!m_adapter)
        return;
    // The pan is left alone here; ResetCenter does the opposite.
    m_sx = m_sy = 1.0;
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
}

void CViewArea::ResetCenter()
{
    if (!m_adapter)
        return;
    m_tx = m_ty = 0.0;
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
}

void CViewArea::Zoom(bool zoomOut, bool keepCentre)
{
    if (!m_adapter)
        return;
    // The factors are reciprocal, so one step in and one step out cancel.
    const double factor = zoomOut ? 0.8 : 1.25;
    const double sx = m_sx * factor;
    const double sy = m_sy * factor;
    // Both axes must stay within the limits, or neither changes. A refused zoom still redraws and
    // signals.
    const bool allowed = zoomOut ? (sx > 1.0 / 30.0 && sy > 1.0 / 30.0) : (sx < 30.0 && sy < 30.0);
    if (allowed) {
        // Has to be read before computeMatrices replaces the inverse.
        const VS_Vector p = DtoW(m_lastPress.x(), m_lastPress.y());
        m_sx = sx;
        m_sy = sy;
        if (!keepCentre) {
            // Places the pressed point where it is drawn at scale 1 without pan. With the window
            // centre at 50, the point at 70 and scale 2, the pan is -20 * 0.5 = -10; the view
            // centre becomes 60, and the point lies (70 - 60) * 2 = 20 from it, as it did at scale
            // 1.
            m_tx = (m_x + m_w / 2.0 - p.x) * (1.0 - 1.0 / m_sx);
            m_ty = (m_y + m_h / 2.0 - p.y) * (1.0 - 1.0 / m_sy);
        }
    }
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
}

void CViewArea::ZoomToBand(QRect band)
{
    band = band.normalized();
    // Pixel y grows downwards, so the bottom left corner holds the smallest frame and value.
    const VS_Vector a = DtoW(band.left(), band.bottom());
    const VS_Vector b = DtoW(band.right(), band.top());
    const double dw = double(b.x) - a.x;
    const double dh = double(b.y) - a.y;
    // Rejects a band of no extent, which would divide by zero below; the negated form turns away
    // NaN as well.
    if (!(dw > 0.0 && dh > 0.0))
        return;
    // A band 20 frames wide in a window of 100 gives scale 5. The pan then brings the middle of
    // the band to the view centre.
    m_sx = std::min(m_w / dw, 30.0);
    m_sy = std::min(m_h / dh, 30.0);
    m_tx = m_x + m_w / 2.0 - (a.x + dw / 2.0);
    m_ty = m_y + m_h / 2.0 - (a.y + dh / 2.0);
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
}

void CViewArea::handleGrabberTool(double x, double y)
{
    // Both points are converted with the same, still unchanged matrix, so their difference is the
    // distance dragged and the grabbed point follows the mouse.
    const VS_Vector a = DtoW(m_lastPress.x(), m_lastPress.y());
    const VS_Vector b = DtoW(x, y);
    m_tx += double(b.x) - a.x;
    m_ty += double(b.y) - a.y;
    // Makes the next call measure from here; otherwise the distance already moved would be added
    // again.
    m_lastPress = QPoint(SUI_Pixel(x), SUI_Pixel(y));
    computeMatrices();
    Refresh();
    Q_EMIT ViewAreaExpand();
}

void CViewArea::CenterOnMouse()
{
    if (!m_adapter || !m_mouseInside)
        return;
    m_lastPress = mapFromGlobal(QCursor::pos());
    // Acts as a drag from the mouse position to the middle of the widget, which brings the point
    // under the mouse there.
    handleGrabberTool(width() / 2, height() / 2);
}

void CViewArea::GetPixelStats(int& widthPixels, int& heightPixels, double& frames, double& values) const
{
    widthPixels = m_area.width();
    heightPixels = m_area.height();
    const VS_Vector topRight = DtoW(m_area.right(), m_area.top());
    const VS_Vector bottomLeft = DtoW(m_area.left(), m_area.bottom());
    frames = double(topRight.x) - bottomLeft.x;
    values = double(topRight.y) - bottomLeft.y;
}

VS_Vector CViewArea::DtoW(double x, double y) const
{
    // Reflects the last computeMatrices, so changed window, zoom or pan fields have no effect
    // until it runs.
    return m_inverse.TransformVector(VS_Vector(float(x), float(y), 0.f));
}

VS_Vector CViewArea::WtoD(double x, double y) const
{
    return m_matrix.TransformVector(VS_Vector(float(x), float(y), 0.f));
}

int CViewArea::findNearestFrame(double px) const
{
    // The y passed does not matter, as the matrix has no rotation. A position at frame 12.6 gives
    // 13.
    return SUI_Pixel(std::round(double(DtoW(px, 0.0).x)));
}

void CViewArea::Refresh()
{
    // update only schedules a paint, so repeated calls are merged. The ruler is a widget of its
    // own and has to be asked separately.
    update();
    if (m_ruler)
        m_ruler->update();
}

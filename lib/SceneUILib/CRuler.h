#pragma once
// The rulers of the curve canvas: frame numbers along the top, values along
// the left, each with an optional title. Laid over the canvas, it paints no
// background and lets every mouse event through to the canvas.

#include "UT_String.h"
#include "VS_Matrix.h"

#include <QFont>
#include <QWidget>

#include <map>

class CRuler : public QWidget
{
    Q_OBJECT
public:
    enum eAxisDirection { eVertical = 0, eHorizontal = 1, eBoth = 2 };

    CRuler(eAxisDirection direction, QWidget* parent, char const* name);
    ~CRuler() override;

    eAxisDirection GetDirection() const { return m_direction; }

    void SetMatrices(VS_Matrix const& inverse, VS_Matrix const& forward);
    // Each stores the value for the axis given, or for both with eBoth.
    void SetStep(eAxisDirection axis, double step);
    void SetPegOffset(eAxisDirection axis, double offset);
    void SetText(eAxisDirection axis, UT_String const& text);
    void SetNegPosLabel(eAxisDirection axis, bool enabled, UT_String const& negative,
                        UT_String const& positive);

    double GetStep(eAxisDirection axis) const;
    double GetPegOffset(eAxisDirection axis) const;
    UT_String GetText(eAxisDirection axis) const;

    virtual void InitArea();
    QRect GetArea() const { return m_area; }

    VS_Vector DtoW(double x, double y) const;
    VS_Vector WtoD(double x, double y) const;

    // The text of a frame tick label (frames are shown from 1) and of a
    // value tick label.
    static QString FrameLabel(double frame);
    QString ValueLabel(double value) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawHorizontalTicks(QPainter& painter, QRect const& rect);
    void DrawVerticalTicks(QPainter& painter, QRect const& rect);
    void DrawHorizontalTitle(QPainter& painter, QRect const& rect);
    void DrawVerticalTitle(QPainter& painter, QRect const& rect);
    QColor BoxColour() const;
    // The axes a setter for axis writes.
    template <class F> void ForAxes(eAxisDirection axis, F&& f);

    eAxisDirection m_direction;
    std::map<int, bool> m_negPos;
    std::map<int, double> m_step;
    std::map<int, double> m_pegOffset;
    QRect m_area;
    std::map<int, UT_String> m_title;
    std::map<int, UT_String> m_negative;
    std::map<int, UT_String> m_positive;
    VS_Matrix m_inverse;
    VS_Matrix m_forward;
    QFont m_titleFont;
    QFont m_tickFont;
    bool m_titleDirty = true;
    int m_titleHeight = 0;
    int m_titleWidth = 0;
};

/*
 * Sets up a curve canvas that can be driven with synthetic mouse events and checked by its pixels
 * or by the calls it makes to its editor. Data runs from a spline in a function box through an
 * adapter to the canvas, which maps frames and values to pixels. Tests find a key's place with
 * that same mapping, send events there, then look at the spline, the recorded calls or a painted
 * image. The canvas needs its adapter, its area and its window in that order before any position
 * means something.
 */
#pragma once
// A curve canvas on a recording stand-in of the editor, shown offscreen,
// with a Bezier function of keys at frames 0, 10, 20 (values 0, 30, 60).

#include "CFunctionAdapter.h"
#include "CFunctionBox.h"
#include "CFunctionEditor2.h"
#include "CRuler.h"
#include "CSpline.h"
#include "CSplinePoint.h"
#include "CViewArea.h"
#include "PR_TestStore.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

// Records what the canvas tells the editor, in order.
class SUI_RecordingEditor : public CFunctionEditor2
{
public:
    SUI_RecordingEditor() : CFunctionEditor2(nullptr, nullptr) {}
    // The overrides only write down a label and don't call the base class, so the editor takes no
    // action of its own. The labels are the tool's number, as in "tool3", or the stage of a move
    // with its flag as 1 or 0.
    void OnToolBtnClicked(SUI_FECommon::enFEDTools_t tool) override
    {
        calls.push_back("tool" + std::to_string(tool));
    }
    void ViewAreaSelectionWillMove(bool b) override { calls.push_back(b ? "will1" : "will0"); }
    void ViewAreaSelectionHasMoved(bool b) override { calls.push_back(b ? "has1" : "has0"); }
    void ViewAreaSelectionEndMove(bool b) override { calls.push_back(b ? "end1" : "end0"); }
    int Count(std::string const& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
    std::vector<std::string> calls;
};

class SUI_CanvasFixture : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        // The ruler has to exist first because the canvas takes it in its constructor. Only
        // afterwards can it become the canvas's child, which lays it over the canvas and hands its
        // deletion to the canvas.
        m_ruler = new CRuler(CRuler::eBoth, nullptr, "ruler");
        m_canvas = new CViewArea(m_ruler, &m_editor, "canvas");
        m_ruler->setParent(m_canvas);
        m_editor.resize(420, 320);
        m_canvas->setGeometry(0, 0, 420, 320);
        m_ruler->setGeometry(0, 0, 420, 320);
        m_editor.show();
        // The canvas asks this reader for the modifier keys, so a test holds a key down by setting
        // m_keys, with no real keyboard involved.
        m_canvas->SetKeyReader([this] { return PL_Keyboard::Flags::FromBits(m_keys); });
        auto spline = std::make_unique<CSpline>();
        for (int i = 0; i < 3; ++i)
            spline->AddPoint(false, false, 10.0 * i, 30.0 * i, true);
        m_box.SetFunction(std::move(spline));
        Show(&m_adapter, 0, 0, 20, 60);
    }

    // The controller's steps for a newly shown function.
    void Show(CFunctionBase* adapter, double x, double y, double w, double h)
    {
        // The order matters: InitArea() works on the adapter just set, and the window is given
        // last so that the area's own setup can't replace it.
        m_canvas->SetAdapter(adapter);
        m_canvas->InitArea(false);
        m_canvas->SetWindowPosition(x, y, w, h);
    }

    QPoint Device(double frame, double value) const
    {
        // The fraction of a pixel is cut off, so a result can lie up to one pixel from the exact
        // place.
        const VS_Vector d = m_canvas->WtoD(frame, value);
        return QPoint(int(d.x), int(d.y));
    }
    QPoint Key(int i) const
    {
        // A key number out of range throws from at() instead of reading past the list.
        CFunctionPoint* key = m_adapter.GetPointList().at(std::size_t(i));
        // A key's frame counts from the start of the function, so the start frame is added to get
        // the canvas's frame.
        return Device(m_canvas->GetStartFrame() + key->GetFrame(), key->GetValue());
    }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
    {
        // As in Qt's own events, a move names no button as its cause and only lists those held
        // down.
        QMouseEvent event(type, QPointF(p), QPointF(m_canvas->mapToGlobal(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent() returns after the canvas has handled the event, so a test can check the
        // result on the next line.
        QApplication::sendEvent(m_canvas, &event);
    }
    void Press(QPoint p) { Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Move(QPoint p) { Mouse(QEvent::MouseMove, p, Qt::LeftButton); }
    // The button just let go is no longer among those held, hence the empty set.
    void Release(QPoint p) { Mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    void Drag(QPoint from, std::vector<QPoint> const& path)
    {
        Press(from);
        for (QPoint p : path)
            Move(p);
        // With an empty path the button comes up where it went down, which makes a plain click.
        Release(path.empty() ? from : path.back());
    }

    // The canvas's own painting, without the ruler laid over it.
    QImage Paint()
    {
        QImage image(m_canvas->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        // Without the DrawChildren flag the ruler, being a child, is left out of the picture.
        m_canvas->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

    // The cast isn't checked, so this holds only while the box contains a CSpline, as SetUp()
    // leaves it.
    CSpline* Spline() const { return static_cast<CSpline*>(m_box.GetFunction()); }

    SUI_RecordingEditor m_editor;
    CRuler* m_ruler = nullptr;
    CViewArea* m_canvas = nullptr;
    CFunctionBox m_box;
    // The adapter keeps to the box declared just before it. Members are destroyed in reverse
    // order, so the box outlives the adapter.
    CFunctionAdapter m_adapter{&m_box};
    std::uint32_t m_keys = 0;
};

/*
 * Keeps two pens by value and points the global observable at one of them, so a change made
 * through the current pen pointer lands directly in m_brush or m_eraser. InitPenStyles has to run
 * first: it registers the observer and sets that pointer. The two switches then move the pointer
 * and announce it. When the current pen is some other object, OnUpdatePenstyleEditor copies its
 * changes into the working pens that match it by name.
 */
#include "GR_PenStyleManager.h"

#include "GR_PenStyleObservable.h"

GR_PenStyleManager::~GR_PenStyleManager()
{
    if (m_registered)
        GR_GlobalPenStyleObservable.RemoveObserver(this);
}

void GR_PenStyleManager::Announce(OB_PenStyleUpdateData::Status status, bool flag)
{
    OB_PenStyleUpdateData data;
    data.m_status = status;
    data.m_flag = flag;
    data.m_phase = 0;
    data.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(this, data);
}

void GR_PenStyleManager::InitPenStyles()
{
    // Runs again for later documents, so the flag keeps this object from being added to the
    // observable twice.
    if (!m_registered) {
        GR_GlobalPenStyleObservable.AddObserver(this);
        m_registered = true;
    }
    m_brush.SetMinimumSize(3);
    m_brush.SetMaximumSize(12);
    m_brush.SetSmoothing(2);
    // The copy takes the name as well, so both pens match the current pen by name and both match
    // flags start true.
    m_eraser = m_brush;
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&m_brush);
    m_brushMatch = true;
    m_eraserMatch = true;
    m_brushMode = true;
    Announce(OB_PenStyleUpdateData::kSettingsChanged, true);
}

void GR_PenStyleManager::switchToBrushStyle()
{
    if (m_brushMode)
        return;
    m_brushMode = true;
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&m_brush);
    Announce(OB_PenStyleUpdateData::kBrushEraserSwitched, false);
}

void GR_PenStyleManager::switchToEraserStyle()
{
    if (!m_brushMode)
        return;
    // The mode and the pointer change before the announcement, so an observer that asks for the
    // current pen while being notified gets the new one.
    m_brushMode = false;
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&m_eraser);
    Announce(OB_PenStyleUpdateData::kBrushEraserSwitched, false);
}

bool GR_PenStyleManager::isBrushPenStyle(CPenStyle const& pen) const
{
    return pen.GetName() == m_brush.GetName();
}

bool GR_PenStyleManager::isEraserPenStyle(CPenStyle const& pen) const
{
    return pen.GetName() == m_eraser.GetName();
}

void GR_PenStyleManager::styleWasDelete(CPenStyle const& pen)
{
    if (isBrushPenStyle(pen))
        m_brush = m_eraser;
    else if (isEraserPenStyle(pen))
        m_eraser = m_brush;
}

void GR_PenStyleManager::OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data)
{
    CPenStyle const* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (!current)
        return;
    switch (data.m_status) {
    case OB_PenStyleUpdateData::kColorChanged:
        // Both pens take the colour whichever is current, so switching between brush and eraser
        // keeps it.
        m_brush.SetColor(current->GetColor());
        m_eraser.SetColor(current->GetColor());
        break;
    case OB_PenStyleUpdateData::kRenamed:
        // After a rename the names can no longer be compared, so the flags left by the last
        // comparison decide which pens follow. A pen that is itself current already has the new
        // name.
        if (m_brushMatch && current != &m_brush)
            m_brush.SetName(current->GetName());
        if (m_eraserMatch && current != &m_eraser)
            m_eraser.SetName(current->GetName());
        break;
    case OB_PenStyleUpdateData::kSettingsChanged:
    case OB_PenStyleUpdateData::kTookSelectionSettings:
    case OB_PenStyleUpdateData::kBrushEraserSwitched:
    case OB_PenStyleUpdateData::kSelectionSettingsFollow:
        // While both working pens share a name, a settings change to one is copied whole into the
        // other.
        m_brushMatch = isBrushPenStyle(*current);
        m_eraserMatch = isEraserPenStyle(*current);
        if (m_brushMatch && current != &m_brush)
            m_brush = *current;
        if (m_eraserMatch && current != &m_eraser)
            m_eraser = *current;
        break;
    default:
        break;
    }
}

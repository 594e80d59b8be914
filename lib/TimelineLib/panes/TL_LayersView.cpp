/*
 * Splits the pane at the band height: points above it belong to the buttons, and points below go
 * to the scroll area with y reduced by that height. Painting, clicks and tool tips share one
 * layout, worked out afresh from the picture widths, the pane width and the state of the row list.
 * A button acts on the list; a change of selection comes back as a notification that repaints the
 * band, and scrolling is passed on to this view's own listeners. The scene menu and the rows'
 * context menu share one path, told apart by whether scene items are being held.
 */
#include "TL_LayersView.h"

#include "TL_Bitmap.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_LayerList.h"
#include "TL_Ruler.h"
#include "UT_LoadString.h"

#include <algorithm>

namespace {

// The predefined images of the band.
enum : int {
    kEye = 7,
    kEyeRight = 13,
    kAddImage = 28,
    kDeleteImage = 30,
    kAddPegImage = 32,
    kContextImage = 36,
    kSoloOff = 38,
    kSoloOn = 40,
    kSceneImage = 42,
    kSoloOffFaded = 44,
    kDeleteFaded = 45,
    // Gives just the width of the parent peg button; the picture drawn there is kAddReparentImage.
    kReparentZoneImage = 51,
    kAddReparentImage = 53,
    kAddDrawingImage = 55
};

// Indexed by Zone, so the order must follow that enum: kAddPeg is 5 and finds IDS_TL_ADD_PEG.
const char* const kZoneTips[] = {"IDS_TL_SHOW_HIDE_ALL",    "IDS_TL_SOLO_MODE",   "IDS_TL_ADD_ELEMENT",
                                 "IDS_TL_DELETE_ELEMENT",   "IDS_TL_ADD_DRAWING", "IDS_TL_ADD_PEG",
                                 "IDS_TL_ADD_PEG_REPARENT", "IDS_TL_SCENE_LIST",  "IDS_TL_SHOW_CONTEXT_MENU"};

} // namespace

TL_LayersView::TL_LayersView()
{
    m_scroll.AddListener(*this);
    m_scroll.SetReference(&m_control);
}

TL_LayersView::~TL_LayersView() = default;

void TL_LayersView::SetImplementation(TL_WindowImplementation* implementation)
{
    TL_BasicWindow::SetImplementation(implementation);
    m_scroll.SetBasicWindow(this);
    m_control.SetBasicWindow(this);
    // This also fixes the height of the band, since BandHeight reads the scroll area's y position
    // back.
    m_scroll.SetPosition(0, TL_Ruler::kHeight);
    m_scroll.SetXScrollIncrement(10);
    // One vertical scroll step is one row.
    m_scroll.SetYScrollIncrement(TL_Layer::GetLayerHeight());
}

void TL_LayersView::SetLayerList(TL_LayerList* layers)
{
    m_layers = layers;
    if (layers)
        layers->AddSelectionListener(*this);
    m_control.SetLayerList(layers);
}

int TL_LayersView::BandHeight() const
{
    return m_scroll.GetPositionY();
}

// The slot is filled even when no picture could be made, so an id that failed once, or was asked
// for before there was a window, stays empty and is not tried again.
TL_Bitmap* TL_LayersView::Image(int id)
{
    auto found = m_images.find(id);
    if (found != m_images.end())
        return found->second.get();
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    TL_BitmapImplementation* picture = basic ? basic->CreateBitmapImplementation(id) : nullptr;
    auto& slot = m_images[id];
    if (picture)
        slot = std::make_unique<TL_Bitmap>(picture);
    return slot.get();
}

// A missing picture counts as 0 wide, which leaves a zone that ZoneAt can never hit.
int TL_LayersView::WidthOf(int id)
{
    TL_Bitmap* bitmap = Image(id);
    return bitmap ? bitmap->GetWidth() : 0;
}

// Entries stand in the order of Zone, because ZoneAt turns an index straight into a zone. The left
// group runs on from the left edge and the last two are measured from the right. With every
// picture 20 wide in a pane of 400, the lefts are 10, 40, 70, 93, 123, 153, 176, then 356 and 379.
std::vector<TL_LayersView::ZoneSpan> TL_LayersView::Zones()
{
    const int e = WidthOf(kEye);
    const int s = WidthOf(kSoloOn);
    const int a = WidthOf(kAddImage);
    const int d = WidthOf(kDeleteImage);
    const int g = WidthOf(kAddDrawingImage);
    const int p = WidthOf(kAddPegImage);
    const int drawing = e + s + a + d + 43;
    const int peg = drawing + g + 10;
    const int context = WidthOf(kContextImage);
    const int scene = WidthOf(kSceneImage);
    const int w = GetWidth();
    // Without a list all three are false, which gives the faded solo and delete pictures.
    const bool solo = m_layers && m_layers->IsInSoloMode();
    const bool selected = m_layers && m_layers->GetSelection().GetNumberOfLayers() > 0;
    const bool deletable = m_layers && m_layers->IsSelectionCanBeDeleted();
    // Where the picture changes with the state, the width still comes from one fixed picture, so
    // zones do not shift when the pointer moves or solo mode changes.
    return {{10, e, m_pointerInRows ? kEye : kEyeRight},
            {e + 20, s,
             solo       ? kSoloOn
             : selected ? kSoloOff
                        : kSoloOffFaded},
            {e + s + 30, a, kAddImage},
            {e + s + a + 33, d, deletable ? kDeleteImage : kDeleteFaded},
            {drawing, g, kAddDrawingImage},
            {peg, p, kAddPegImage},
            {peg + p + 3, WidthOf(kReparentZoneImage), kAddReparentImage},
            {w - scene - context - 4, scene, kSceneImage},
            {w - context - 1, context, kContextImage}};
}

// Tests x alone, so callers first make sure that the point is in the band. The right edge is
// exclusive, and where a narrow pane makes zones overlap, the earlier one wins.
TL_LayersView::Zone TL_LayersView::ZoneAt(int x)
{
    const std::vector<ZoneSpan> zones = Zones();
    for (int i = 0; i < int(zones.size()); ++i)
        if (x >= zones[std::size_t(i)].left && x < zones[std::size_t(i)].left + zones[std::size_t(i)].width)
            return static_cast<Zone>(i);
    return kNoZone;
}

void TL_LayersView::RefreshBand()
{
    Invalidate(UT_Rect(0, 0, GetWidth(), BandHeight()));
}

void TL_LayersView::SetYScrollPosition(int y, bool refresh)
{
    m_scroll.SetYScrollPosition(y);
    if (refresh)
        m_scroll.RefreshScrollablePortion();
}

// True for exactly one selected row, with 2 pixels of slack at both ends. With 19-pixel rows, row
// 3 starts at 57: it passes at scroll 59 and fails at 60.
bool TL_LayersView::SelectedLayerCompletelyVisible() const
{
    if (!m_layers)
        return false;
    TL_Selection selection = m_layers->GetSelection();
    if (selection.GetNumberOfLayers() != 1)
        return false;
    const int row = selection.GetFirstLayer();
    const int top = row * TL_Layer::GetLayerHeight();
    const int scroll = m_scroll.GetYScrollPosition();
    return top >= scroll - 2 && top + TL_Layer::GetLayerHeight() <= scroll + m_scroll.GetPortionHeight() + 2;
}

void TL_LayersView::OnSizeChanged()
{
    // The scroll area is sized first because its portion is read below; a pane shorter than the
    // ruler gives it height 0.
    m_scroll.SetSize(GetWidth(), std::max(GetHeight() - TL_Ruler::kHeight, 0));
    // The rows control fills at least the visible portion, so the empty space below the last row
    // belongs to it too.
    m_control.SetSize(std::max(m_control.GetMinimalWidth(), m_scroll.GetPortion().GetWidth()),
                      std::max(m_control.GetMinimalHeight(), m_scroll.GetPortionHeight()));
    // Once all rows fit, an old scroll offset would keep the first ones out of sight.
    if (m_control.GetMinimalHeight() <= m_scroll.GetPortionHeight())
        SetYScrollPosition(0, true);
    m_scroll.UpdateFromContentSize();
}

void TL_LayersView::OnPaint(TL_GraphicToolbox* toolbox, const UT_Rect& rect)
{
    // Sent before anything is drawn, so that a listener can still bring the rows up to date for
    // this paint.
    TL_Notifier::NotifyListeners(1);
    const int band = BandHeight();
    if (rect.bottom > band) {
        // The part below the band is drawn in the scroll area's coordinates: with a band of 40, a
        // rectangle from 30 to 100 becomes top 0, height 60.
        const int top = std::max(rect.top, band);
        m_scroll.Draw(toolbox, 0, 0, rect.left, top - band, rect.right - rect.left, rect.bottom - top);
    }
    if (rect.top >= band)
        return;
    const int w = GetWidth();
    const int b = band - 2;
    toolbox->DrawLine(0, 0, w - 1, 0, toolbox->GetHilightColor(), 1);
    toolbox->DrawSolidRectangle(0, 1, w, b, toolbox->GetFaceColor());
    toolbox->DrawLine(0, band - 1, w - 1, band - 1, toolbox->GetDarkShadowColor(), 1);
    for (const ZoneSpan& zone : Zones()) {
        // Pictures are centred between the border lines: in a band of 40, b is 38 and a picture 20
        // high starts at 10.
        TL_Bitmap* bitmap = Image(zone.bitmap);
        if (bitmap && bitmap->GetImplementation())
            toolbox->DrawBitmap(zone.left, (b - bitmap->GetHeight()) / 2 + 1, *bitmap);
    }
}

TL_VisualControl* TL_LayersView::OnLeftButtonDown(int x, int y, Flags flags)
{
    const int band = BandHeight();
    if (y >= band)
        return m_scroll.OnLeftButtonDown(x, y - band, flags);
    if (!m_layers)
        return nullptr;
    const std::vector<ZoneSpan> zones = Zones();
    switch (ZoneAt(x)) {
    case kShowAll:
        m_layers->ShowAll(m_layers->TestHidedLayer());
        break;
    case kSolo:
        // Solo mode can be left with nothing selected, but not entered.
        if (!m_layers->IsInSoloMode() && m_layers->GetSelection().GetNumberOfLayers() == 0)
            break;
        m_layers->SetSoloMode(!m_layers->IsInSoloMode());
        // The solo picture depends on the mode, so the band is repainted here without waiting for
        // a selection change.
        RefreshBand();
        break;
    case kAdd:
        m_layers->AddElement();
        break;
    case kDelete:
        // The same test picks the faded picture in Zones, so a faded button does nothing.
        if (m_layers->IsSelectionCanBeDeleted())
            m_layers->DeleteSelection();
        break;
    case kAddDrawing:
        m_layers->AddVectorElement();
        break;
    case kAddPeg:
        m_layers->AddPegElement();
        break;
    case kAddPegReparent:
        m_layers->AddPegReparent();
        break;
    case kContext: {
        const ZoneSpan& zone = zones[kContext];
        ShowContextualMenu(zone.left + zone.width / 2, band / 2);
        break;
    }
    case kScene: {
        // The items must be in place before the menu opens: holding any of them is what tells
        // FillMenu and ExecuteMenuCommand that this is the scene menu. With no scenes, the rows'
        // menu is used instead.
        m_sceneItems.clear();
        const int current = m_layers->GetCurrentScene();
        for (int i = 0; i < m_layers->GetNumberOfScenes(); ++i) {
            auto item = std::make_unique<TL_SimpleMenuItem>(i);
            item->m_text = m_layers->GetSceneName(i);
            item->m_checked = i == current;
            m_sceneItems.push_back(std::move(item));
        }
        const ZoneSpan& zone = zones[kScene];
        ShowContextualMenu(zone.left + zone.width / 2, band / 2);
        break;
    }
    // A press between the buttons clears the selection.
    case kNoZone: {
        TL_Selection selection = m_layers->GetSelection();
        for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer()) {
            // The selection may name rows past the end of the list; these are skipped here and
            // dropped with the rest when the empty selection is set.
            if (row >= m_layers->GetNumberOfLayers())
                continue;
            m_layers->GetLayer(row)->SetSelectedMode(false);
            m_layers->GetLayer(row)->Refresh();
        }
        m_layers->SetSelection(TL_Selection());
        m_layers->NotifySelectionListeners();
        break;
    }
    }
    return nullptr;
}

void TL_LayersView::OnRightButtonDown(int x, int y, Flags flags)
{
    if (y >= BandHeight())
        m_scroll.OnRightButtonDown(x, y - BandHeight(), flags);
}

void TL_LayersView::OnLeftDoubleClick(int x, int y, Flags flags)
{
    if (SelectedLayerCompletelyVisible())
        m_scroll.OnLeftDoubleClick(x, y - BandHeight(), flags);
}

// Passed on wherever the pointer is, so that a drag begun in the rows can end over the band; y is
// then negative.
void TL_LayersView::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_scroll.OnLeftButtonUp(x, y - BandHeight(), flags, capture);
}

void TL_LayersView::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_scroll.OnMouseTimer(x, y - BandHeight(), flags, capture);
}

void TL_LayersView::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_scroll.OnContinueMouseOperation(x, y - BandHeight(), flags, capture);
}

void TL_LayersView::OnPauseMouseOperation(TL_VisualControl* capture)
{
    m_scroll.OnPauseMouseOperation(capture);
}

void TL_LayersView::OnExternalDrop(unsigned long dropKinds)
{
    m_scroll.OnExternalDrop(dropKinds);
}

void TL_LayersView::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    const int band = BandHeight();
    const bool inRows = y >= band;
    // The eye picture depends on where the pointer is, so the band is repainted on crossing its
    // edge and not on each move.
    if (inRows != m_pointerInRows) {
        m_pointerInRows = inRows;
        RefreshBand();
    }
    // Tips are for a free pointer: no capture, no drag and the left button up.
    if (!inRows && !capture && !GetDragObject() && (flags.Bits() & Flags::kLeftButton) == 0) {
        const Zone zone = ZoneAt(x);
        if (zone != kNoZone) {
            const UT_String tip = UT_LoadString(UT_String(kZoneTips[zone]), "TL_Strings");
            ShowToolTip(&tip);
        }
    }
    m_scroll.OnMouseMove(x, y - band, flags, capture);
}

void TL_LayersView::FillMenu(TL_Menu& menu, int x, int y)
{
    if (!m_sceneItems.empty()) {
        for (const auto& item : m_sceneItems)
            menu.AddItem(*item);
        return;
    }
    m_scroll.FillMenu(menu, x, y - BandHeight());
}

// Has to run before CloseMenu, which drops the scene items; after that the id would go to the rows
// as one of their commands.
void TL_LayersView::ExecuteMenuCommand(int id)
{
    if (m_sceneItems.empty()) {
        m_scroll.ExecuteMenuCommand(id);
        return;
    }
    for (int i = 0; i < int(m_sceneItems.size()); ++i)
        if (m_sceneItems[std::size_t(i)]->GetCommandId() == id && m_layers)
            m_layers->SetCurrentScene(i);
}

void TL_LayersView::CloseMenu()
{
    TL_BasicWindow::CloseMenu();
    m_sceneItems.clear();
}

// The scroll area's notice goes on as 0, apart from the 1 that OnPaint sends.
void TL_LayersView::OnNotified(TL_Notifier* sender)
{
    if (m_layers && sender == &m_layers->GetSelectionNotifier())
        RefreshBand();
    else if (sender == &m_scroll)
        TL_Notifier::NotifyListeners(0);
}

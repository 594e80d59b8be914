// The seven kinds of timeline row.

#include "AS_DrawingLevelObj.h"
#include "TL_Bitmap.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectPrmLayer.h"
#include "TL_ElementLayer.h"
#include "TL_GraphicToolbox.h"
#include "TL_MediaLayer.h"
#include "TL_PallixLayerList.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"
#include "TL_TimelineMapper.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Fills the repeated part of a bar when the row or its cells are selected, where the lightened bar
// colour is used otherwise. White cycle lines go with it, black ones with the lightened colour.
constexpr unsigned long kRepetitionGrey = 0x00C0C0C0; // (192, 192, 192)
constexpr unsigned long kWhite = 0x00FFFFFF;
constexpr unsigned long kBlack = 0x00000000;

// Kept to the end of the program, like the images.
std::unique_ptr<TL_Bitmap> g_animVectorImage;
// Kept apart from the vector slot because SharedImage makes an image only once per slot. With one
// slot for both, whichever kind of element row was drawn first would decide the icon of the other.
std::unique_ptr<TL_Bitmap> g_animBitmapImage;
std::unique_ptr<TL_Bitmap> g_cameraImage;
std::unique_ptr<TL_Bitmap> g_pegImage;
std::unique_ptr<TL_Bitmap> g_effectImage;
std::unique_ptr<TL_Bitmap> g_effectParamImage;
std::unique_ptr<TL_Bitmap> g_mediaImage;
std::unique_ptr<TL_Bitmap> g_soundImage;

// Holds one symbol per exposure type for all element rows. It is empty until
// TL_ElementLayer::BuildSymbolCatalog fills it, and it owns the symbols, so callers get plain
// pointers that they must not delete.
std::vector<std::unique_ptr<TL_ExposureSymbol>>& TL_ExposureCatalog()
{
    static std::vector<std::unique_ptr<TL_ExposureSymbol>> symbols;
    return symbols;
}

// Same arrangement as the exposure catalogue, filled by TL_PegLayer::BuildSymbolCatalog.
std::vector<std::unique_ptr<TL_PegSymbol>>& TL_PegCatalog()
{
    static std::vector<std::unique_ptr<TL_PegSymbol>> symbols;
    return symbols;
}

// The repeated cycles of a peg or an effect: the vertical line at the start
// of each further cycle, over columns [from, end) every step columns, only
// where visible.
void TL_DrawCycleLines(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int from, int end, int step,
                       int firstCell, int cellCount, unsigned long colour)
{
    // A cycle shorter than one column can map to a step of 0, which would divide by zero below and
    // keep the loop from advancing.
    step = std::max(step, 1);
    int column = from;
    // Skips the cycles left of the view without losing the rhythm, by rounding the distance up to
    // a whole number of steps. With from 10, step 4 and firstCell 17, (7 + 3) / 4 * 4 gives 8, so
    // drawing starts at column 18, as it would after 10 and 14.
    if (column < firstCell)
        column += (firstCell - column + step - 1) / step * step;
    // The extra column lets the line at the right limit of the last visible column be drawn too.
    const int stop = std::min(end, firstCell + cellCount + 1);
    for (; column < stop; column += step)
        toolbox->DrawLine(x + column * cellWidth, y + 2, x + column * cellWidth, y + 15, colour, 0);
}

// A solid band over columns [from, end), one pixel narrower, cut to the
// visible columns.
void TL_DrawBand(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int from, int end, int firstCell,
                 int cellCount, unsigned long colour)
{
    // One column beyond the view is kept on each side, so a band that goes on past the view
    // reaches its edges.
    from = std::max(from, firstCell - 1);
    end = std::min(end, firstCell + cellCount + 1);
    // The range is empty when the band lies out of view, and also when a cycle is longer than its
    // bar, since callers then pass a from beyond the end. Three columns of 8 pixels give a band 23
    // pixels wide.
    if (from < end)
        toolbox->DrawSolidRectangle(x + from * cellWidth, y + 2, (end - from) * cellWidth - 1, 14, colour);
}

// The new cycle length after a stretch of the bar's end was dropped.
int TL_StretchedDuration(int duration, int barLength, int delta, bool loop)
{
    // The delta counts steps between the first and last frame, so the length is one more. If the
    // cycle filled the bar and loop mode is off, it takes the new length: cycle 10, barLength 10
    // and delta 14 give 15. Otherwise it can only shrink: in loop mode the same drop keeps 10, and
    // a cycle of 4 with delta 2 becomes 3.
    const int n = std::abs(delta) + 1;
    if (!loop && duration == barLength)
        duration += n - barLength;
    else
        duration = std::min(n, duration);
    // A cycle keeps at least two frames: a delta of 0 gives n = 1, which is raised to 2 here.
    return std::max(duration, 2);
}

// The cycle ends at the dropped handle; the bar grows to hold it.
int TL_HandleDuration(TL_Track& track, int frame)
{
    // The frame counts from 0 at the start of the cycle, so a handle dropped on frame 7 makes a
    // cycle of 8 frames.
    const int duration = frame + 1;
    // The bar is lengthened but never shortened here. A bar of 5 frames grows to 8 for that
    // handle, while one of 20 keeps its length and shows the rest as repeated cycles.
    if (duration > track.GetNumberOfFrames())
        track.SetNumberOfFrames(duration, true);
    return duration;
}

// The selected cells, then a mini bar over the span of the row and its
// descendants.
void TL_DrawOverChildren(TL_Layer& row, TL_PallixLayerList& list, TL_GraphicToolbox* toolbox, int x, int y,
                         int cellWidth, bool selected, const TL_CellsSelection& cells, int firstCell,
                         int cellCount, const TL_TimelineMapper& mapper)
{
    // Drawn before the mini bar, so that the bar of the descendants stays visible over the
    // selected cells.
    if (selected)
        row.DrawTrackSelectedCells(toolbox, x, y, cellWidth, cells, mapper);
    const int index = list.GetIndexForLayer(row);
    // Both ends are frames and the end frame is inclusive, hence the + 1 below: a span from frame
    // 3 to frame 10 is passed on as 8 frames.
    const int childStart = list.GetChildsStartFrame(index);
    row.DrawMiniBar(toolbox, x, y, cellWidth, firstCell, cellCount, mapper, childStart,
                    list.GetChildsEndFrame(index) - childStart + 1);
}

} // namespace

// Element rows.

TL_ElementLayer::TL_ElementLayer(AS_DrawingLevelObj* level, TL_VisualControl* parent, const UT_String& name,
                                 int depth, bool visible, bool hasChildren, bool collapsed,
                                 bool childrenShown, int trackStart, int trackFrames, int unused,
                                 unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                                 bool excluded, bool bitmap, bool locked, const UT_String& annotation)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, false, excluded, locked),
      m_bitmap(bitmap), m_level(level)
{
}

// The choice between the two pictures rests on the flag given to the constructor.
TL_Bitmap* TL_ElementLayer::GetLayerImage() const
{
    return m_bitmap ? SharedImage(g_animBitmapImage, 2) : SharedImage(g_animVectorImage, 21);
}

bool TL_ElementLayer::GetToolTip(int frame, UT_String& text) const
{
    // Negative frames must be refused before the cast below, which would turn -1 into a huge
    // unsigned cell number. A row may also have no level, and then has no tool tip.
    if (!m_level || frame < 0)
        return false;
    // The text is overwritten even when the cell name is empty and the result is false, so callers
    // should go by the result.
    text = m_level->GetCellName(unsigned(frame));
    return !text.empty();
}

// Pushes the symbols in ascending order of type, because GetExposureSymbol uses the type itself as
// the index. That works only while eNone is 0 and the types up to eSingle are consecutive.
void TL_ElementLayer::BuildSymbolCatalog()
{
    auto& symbols = TL_ExposureCatalog();
    // The catalogue is shared, so a second filling would append duplicates.
    if (!symbols.empty())
        return;
    for (int type = TL_ExposureSymbol::eNone; type <= TL_ExposureSymbol::eSingle; ++type)
        symbols.push_back(std::make_unique<TL_ExposureSymbol>(nullptr, TL_ExposureSymbol::SymbolType(type)));
}

// Builds the catalogue on demand and returns null for a type outside eNone to eSingle. The symbol
// is shared by all rows and stays owned by the catalogue.
TL_ExposureSymbol* TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::SymbolType type)
{
    BuildSymbolCatalog();
    if (type < TL_ExposureSymbol::eNone || type > TL_ExposureSymbol::eSingle)
        return nullptr;
    return TL_ExposureCatalog()[std::size_t(type)].get();
}

// One symbol serves every element row. It is a local static, made at the first call, and must not
// be deleted by the caller.
TL_DrawingSymbol* TL_ElementLayer::GetDrawingSymbol()
{
    static TL_DrawingSymbol symbol(nullptr, TL_DrawingSymbol::eNewDrawing);
    return &symbol;
}

TL_DrawingSymbol* TL_ElementLayer::GetRepetitionDrawingSymbol()
{
    static TL_DrawingSymbol symbol(nullptr, TL_DrawingSymbol::eRepeatedDrawing);
    return &symbol;
}

void TL_ElementLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                                int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                                int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    // The span of the children is passed as 0, 0 because this class's DrawBackgroundTrack ignores
    // it. The background comes first, since the symbols and then the ghost are painted over it.
    DrawBackgroundTrack(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper, 0,
                        0);
    DrawTrackSymbols(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper);
    if (dragging)
        DrawTrackGhost(toolbox, x, y, cellWidth, mapper);
}

void TL_ElementLayer::DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl&, int x, int y,
                                          int cellWidth, bool selected, TL_CellsSelection cells,
                                          int firstCell, int cellCount, const TL_TimelineMapper& mapper, int,
                                          int)
{
    const TL_Track& track = GetTrack();
    // A row without frames still goes on when selected, because selected cells can be shown where
    // there is no bar.
    if (track.GetNumberOfFrames() <= 0 && !selected)
        return;
    int first = 0;
    int end = 0;
    const bool shows = CutToBar(firstCell, cellCount, mapper, first, end);
    if (shows) {
        const unsigned long bar = track.GetBarColor();
        // Lightened and darkened twice, which gives the boxes of element rows a stronger relief
        // than those of media rows, where each is done once.
        const unsigned long light =
            TL_GraphicToolbox::CreateLighterColor(TL_GraphicToolbox::CreateLighterColor(bar));
        const unsigned long dark =
            TL_GraphicToolbox::CreateDarkerColor(TL_GraphicToolbox::CreateDarkerColor(bar));
        for (const auto& [boxStart, boxFrames] : track.GetBackgroundBoxes()) {
            if (boxFrames <= 0)
                continue;
            // The last frame is mapped and 1 added, rather than mapping the frame after it, so
            // that a box always covers at least one column even when several frames share a
            // column. At one frame a column, a box of 3 frames from frame 4 gives a = 4 and b = 7.
            const int a = mapper.GetMappedIndex(boxStart);
            const int b = mapper.GetMappedIndex(boxStart + boxFrames - 1) + 1;
            const int from = std::max(a, first);
            const int to = std::min(b, end);
            if (from >= to)
                continue;
            // The comparisons tell DrawBox which sides are the box's own ends. Where the box was
            // cut to the visible range, the side is not an end and is passed as false.
            toolbox->DrawBox(x + from * cellWidth, y, (to - from) * cellWidth, TL_LAYER_HEIGHT, light, bar,
                             dark, from == a, to == b, true, true, cellWidth);
        }
    }
    if (!selected)
        return;
    // Selected cells are drawn whether or not the bar shows, but a wholly selected row is marked
    // along its bar, so that needs a visible part from CutToBar.
    if (cells.IsCell())
        DrawTrackSelectedCells(toolbox, x, y, cellWidth, cells, mapper);
    else if (shows)
        DrawSelectionBars(toolbox, x, y, cellWidth, first, end);
}

// Camera rows.

TL_CameraLayer::TL_CameraLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                               bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                               int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                               unsigned long backgroundColor, const UT_String& annotation, bool special,
                               bool excluded, TL_PallixLayerList& list)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, special, excluded, false),
      m_list(list)
{
}

TL_Bitmap* TL_CameraLayer::GetLayerImage() const
{
    return SharedImage(g_cameraImage, 5);
}

// Paints in three layers: selected cells, a mini bar over the effective exposure of the whole
// list, then the base class's track with the row's own bar. The mini bar does not depend on this
// row's children, unlike in peg and effect rows.
void TL_CameraLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                               int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                               int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    if (selected)
        DrawTrackSelectedCells(toolbox, x, y, cellWidth, cells, mapper);
    DrawMiniBar(toolbox, x, y, cellWidth, firstCell, cellCount, mapper,
                m_list.GetEffectiveExposureStartFrame(), m_list.GetEffectiveExposureNumberOfFrames(false));
    TL_Layer::DrawTrack(toolbox, control, x, y, cellWidth, selected, cells, dragging, firstCell, cellCount,
                        mapper);
}

// Peg rows.

TL_PegLayer::TL_PegLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                         bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                         int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                         unsigned long backgroundColor, const UT_String& annotation, bool excluded,
                         bool locked, int pegDuration, TL_PallixLayerList& list)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, false, excluded, locked),
      m_duration(pegDuration), m_list(list)
{
}

TL_Bitmap* TL_PegLayer::GetLayerImage() const
{
    return SharedImage(g_pegImage, 3);
}

// Makes the 81 combinations of three frame types for four channels. The nesting order fixes the
// index, with motion changing fastest and children slowest, and must stay in step with the formula
// in GetKeyFrameSymbol.
void TL_PegLayer::BuildSymbolCatalog()
{
    auto& symbols = TL_PegCatalog();
    if (!symbols.empty())
        return;
    using Type = TL_PegSymbol::FrameType;
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s < 3; ++s)
            for (int r = 0; r < 3; ++r)
                for (int m = 0; m < 3; ++m)
                    symbols.push_back(
                        std::make_unique<TL_PegSymbol>(nullptr, Type(m), Type(r), Type(s), Type(c)));
}

// Returns null for an index outside the catalogue. kSymbolCount must not exceed the number of
// symbols built above, or the lookup would read past the vector.
TL_PegSymbol* TL_PegLayer::GetCatalogSymbol(int index)
{
    BuildSymbolCatalog();
    return index >= 0 && index < kSymbolCount ? TL_PegCatalog()[std::size_t(index)].get() : nullptr;
}

TL_PegSymbol* TL_PegLayer::GetKeyFrameSymbol(TL_PegSymbol::FrameType motion, TL_PegSymbol::FrameType rotation,
                                             TL_PegSymbol::FrameType scale, TL_PegSymbol::FrameType children)
{
    // Each channel is checked by itself, because a bad value could still give a valid index:
    // motion 3 with rotation 0 would pick the symbol of motion 0 with rotation 1.
    auto valid = [](int type) { return type >= 0 && type <= 2; };
    if (!valid(motion) || !valid(rotation) || !valid(scale) || !valid(children))
        return nullptr;
    // Reads the four types as digits in base 3. Motion 1, rotation 2, scale 0 and children 1 give
    // 1 + 6 + 0 + 27 = 34.
    return GetCatalogSymbol(motion + 3 * rotation + 9 * scale + 27 * children);
}

void TL_PegLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                            int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                            int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    const int row = m_list.GetIndexForLayer(*this);
    const int childStart = m_list.GetChildsStartFrame(row);
    // The end frame is inclusive. The mini bar is drawn before the background, so the peg's own
    // bar covers it where they meet.
    const int childFrames = m_list.GetChildsEndFrame(row) - childStart + 1;
    DrawMiniBar(toolbox, x, y, cellWidth, firstCell, cellCount, mapper, childStart, childFrames);
    DrawBackgroundTrack(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper,
                        childStart, childFrames);

    const TL_Track& track = GetTrack();
    if (track.GetNumberOfFrames() > 0) {
        const int start = track.GetStartFrame();
        // All in columns: s is the first one of the bar, n the length of the bar and d the length
        // of one cycle. At one frame a column, a bar of 12 frames from frame 5 with a cycle of 4
        // gives s = 5, n = 12, d = 4, so the band covers columns 9 to 16 and lines stand at 9 and
        // 13.
        const int s = mapper.GetMappedIndex(start);
        const int n = mapper.GetMappedIndex(start + track.GetNumberOfFrames() - 1) - s + 1;
        const int d = mapper.GetMappedIndex(start + m_duration - 1) - s + 1;
        if (n != d) {
            // Only a wholly selected row changes the colours of the repeated part; with selected
            // cells it keeps its usual look.
            const bool whole = selected && !cells.IsCell();
            TL_DrawBand(toolbox, x, y, cellWidth, s + d, s + n, firstCell, cellCount,
                        whole ? kRepetitionGrey : TL_GraphicToolbox::CreateLighterColor(track.GetBarColor()));
            TL_DrawCycleLines(toolbox, x, y, cellWidth, s + d, s + n, d, firstCell, cellCount,
                              whole ? kWhite : kBlack);
        }
    }
    DrawTrackSymbols(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper);
    if (dragging)
        DrawTrackGhost(toolbox, x, y, cellWidth, mapper);
}

void TL_PegLayer::DragStretchBarFromStart(int delta, Flags flags, int start, int count)
{
    // The base call comes first, so that the loop colour set afterwards is the one that remains.
    TL_Layer::DragStretchBarFromStart(delta, flags, start, count);
    if (flags.DragLoopMode())
        SetGhostColor(kLoopGhostColor);
}

void TL_PegLayer::DragStretchBarFromEnd(int delta, Flags flags, int start)
{
    TL_Layer::DragStretchBarFromEnd(delta, flags, start);
    // A bar that already repeats gets the loop colour without loop mode too, because the drop will
    // then leave the cycle as it is or shorten it, as TL_StretchedDuration does.
    if (flags.DragLoopMode() || m_duration != GetTrack().GetNumberOfFrames())
        SetGhostColor(kLoopGhostColor);
}

void TL_PegLayer::DropStretchBarFromStart(int delta, Flags flags)
{
    TL_Layer::DropStretchBarFromStart(delta, flags);
    const int n = std::abs(delta) + 1;
    // Without loop mode the cycle changes by the difference between n and the track's length, even
    // when the bar repeats: n = 12, a track of 10 and a cycle of 4 give 6. In loop mode the cycle
    // is kept unless n is shorter, so the same numbers leave 4.
    if (!flags.DragLoopMode())
        m_duration += n - GetTrack().GetNumberOfFrames();
    else
        m_duration = std::min(n, m_duration);
    // Applies to both branches, since the difference can be negative and n can be 1.
    m_duration = std::max(m_duration, 2);
}

void TL_PegLayer::DropStretchBarFromEnd(int delta, Flags flags)
{
    TL_Layer::DropStretchBarFromEnd(delta, flags);
    m_duration =
        TL_StretchedDuration(m_duration, GetTrack().GetNumberOfFrames(), delta, flags.DragLoopMode());
}

void TL_PegLayer::DropHandle(int frame, Flags flags)
{
    TL_Layer::DropHandle(frame, flags);
    // May lengthen the track as well as return the new cycle, so the row's bar and m_duration
    // change together.
    m_duration = TL_HandleDuration(GetTrack(), frame);
}

// Effect rows.

TL_EffectLayer::TL_EffectLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                               bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                               int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                               unsigned long backgroundColor, const UT_String& annotation, bool excluded,
                               TL_PallixLayerList& list, int effectDuration, bool hasParameters,
                               bool offersKeyframeItems)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, false, excluded, false),
      m_list(list), m_duration(effectDuration), m_hasParameters(hasParameters),
      m_offersKeyframeItems(offersKeyframeItems)
{
}

TL_Bitmap* TL_EffectLayer::GetLayerImage() const
{
    return SharedImage(g_effectImage, 47);
}

TL_KeyFrameSymbol* TL_EffectLayer::GetKeyFrameSymbol()
{
    static TL_KeyFrameSymbol symbol(nullptr);
    return &symbol;
}

// Draws from back to front: selected cells and mini bar, background, repeated band, the run of
// selected cells, cycle lines, symbols and ghost. The run is filled solid, so cell separators and
// cycle lines have to come after it.
void TL_EffectLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                               int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                               int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    TL_DrawOverChildren(*this, m_list, toolbox, x, y, cellWidth, selected, cells, firstCell, cellCount,
                        mapper);
    // The visible columns, turned back into frames, are passed as the span of the children, so the
    // background covers the view rather than the real extent of the descendants.
    const int spanStart = mapper.GetReverseMappedIndex(firstCell);
    DrawBackgroundTrack(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper,
                        spanStart, mapper.GetReverseMappedIndex(firstCell + cellCount) - spanStart);

    const TL_Track& track = GetTrack();
    if (track.GetNumberOfFrames() > 0) {
        const int start = track.GetStartFrame();
        const int s = mapper.GetMappedIndex(start);
        // Maps the frame after the bar and rounds up, so a last column only partly filled by the
        // bar still counts as part of it.
        const int e = mapper.GetMappedIndexCeil(start + track.GetNumberOfFrames());
        const int d = mapper.GetMappedIndex(start + m_duration) - s;
        // Here the grey and white colours go with selected cells, where peg rows use them for a
        // wholly selected row.
        const bool run = selected && cells.IsCell();
        if (e - s != d)
            TL_DrawBand(toolbox, x, y, cellWidth, s + d, e, firstCell, cellCount,
                        run ? kRepetitionGrey : TL_GraphicToolbox::CreateLighterColor(track.GetBarColor()));
        if (run) {
            // Both a and b are inclusive columns. With the first cycle ending at column 4 and
            // cells selected over columns 2 to 6, black fills 2 and 3 and grey fills 4 to 6.
            const int a = mapper.GetMappedIndex(cells.GetStartCell());
            const int b = mapper.GetMappedIndex(cells.GetStartCell() + cells.GetNumberOfCells() - 1);
            const int cycleEnd = s + d;
            if (a < cycleEnd)
                toolbox->DrawSolidRectangle(x + a * cellWidth, y + 2,
                                            (std::min(b + 1, cycleEnd) - a) * cellWidth, 14, kBlack);
            if (b >= cycleEnd) {
                const int from = std::max(a, cycleEnd);
                toolbox->DrawSolidRectangle(x + from * cellWidth, y + 2, (b + 1 - from) * cellWidth, 14,
                                            kRepetitionGrey);
            }
            // Puts a white separator on the last pixel of each selected column except the final
            // one, and only near the visible range, so a long selection costs no more than the
            // view.
            for (int k = std::max(a, firstCell - 1); k < b && k <= firstCell + cellCount; ++k)
                toolbox->DrawLine(x + (k + 1) * cellWidth - 1, y + 2, x + (k + 1) * cellWidth - 1, y + 15,
                                  kWhite, 0);
        }
        if (e - s != d)
            TL_DrawCycleLines(toolbox, x, y, cellWidth, s + d, e, d, firstCell, cellCount,
                              run ? kWhite : kBlack);
    }
    DrawTrackSymbols(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper);
    if (dragging)
        DrawTrackGhost(toolbox, x, y, cellWidth, mapper);
}

void TL_EffectLayer::DragStretchBarFromEnd(int delta, Flags flags, int start)
{
    TL_Layer::DragStretchBarFromEnd(delta, flags, start);
    if (flags.DragLoopMode() || m_duration != GetTrack().GetNumberOfFrames())
        SetGhostColor(kLoopGhostColor);
}

void TL_EffectLayer::DropStretchBarFromStart(int delta, Flags flags)
{
    TL_Layer::DropStretchBarFromStart(delta, flags);
    // Loop mode makes no difference here, unlike in peg rows: the cycle follows the difference in
    // length either way. A cycle of 4, a delta of 11 and a track of 10 give 4 + 12 - 10 = 6.
    m_duration = std::max(m_duration + std::abs(delta) + 1 - GetTrack().GetNumberOfFrames(), 2);
}

void TL_EffectLayer::DropStretchBarFromEnd(int delta, Flags flags)
{
    TL_Layer::DropStretchBarFromEnd(delta, flags);
    m_duration =
        TL_StretchedDuration(m_duration, GetTrack().GetNumberOfFrames(), delta, flags.DragLoopMode());
}

void TL_EffectLayer::DropHandle(int frame, Flags flags)
{
    TL_Layer::DropHandle(frame, flags);
    m_duration = TL_HandleDuration(GetTrack(), frame);
}

// Effect parameter rows.

TL_EffectPrmLayer::TL_EffectPrmLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                                     bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                                     int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                                     unsigned long backgroundColor, const UT_String& annotation,
                                     bool excluded, bool nextFixed, TL_PallixLayerList& list)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, true, excluded, false),
      m_nextFixed(nextFixed), m_list(list)
{
}

TL_Bitmap* TL_EffectPrmLayer::GetLayerImage() const
{
    return SharedImage(g_effectParamImage, 49);
}

// The selected cells and the descendants' mini bar lie underneath, and the base class then draws
// the row's own track over them.
void TL_EffectPrmLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                                  int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                                  int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    TL_DrawOverChildren(*this, m_list, toolbox, x, y, cellWidth, selected, cells, firstCell, cellCount,
                        mapper);
    TL_Layer::DrawTrack(toolbox, control, x, y, cellWidth, selected, cells, dragging, firstCell, cellCount,
                        mapper);
}

// Media rows.

TL_MediaLayer::TL_MediaLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                             bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                             int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                             unsigned long backgroundColor, const UT_String& annotation, bool excluded,
                             bool locked)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, false, excluded, locked)
{
}

TL_Bitmap* TL_MediaLayer::GetLayerImage() const
{
    return SharedImage(g_mediaImage, 22);
}

void TL_MediaLayer::DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl&, int x, int y,
                                        int cellWidth, bool selected, TL_CellsSelection cells, int firstCell,
                                        int cellCount, const TL_TimelineMapper& mapper, int, int)
{
    const TL_Track& track = GetTrack();
    if (track.GetNumberOfFrames() <= 0 && !selected)
        return;
    const unsigned long bar = track.GetBarColor();
    // The boxes are not cut to the visible columns as in element rows, so both sides are always
    // passed to DrawBox as real ends.
    for (const auto& [boxStart, boxFrames] : track.GetBackgroundBoxes()) {
        if (boxFrames <= 0)
            continue;
        const int a = mapper.GetMappedIndex(boxStart);
        const int b = mapper.GetMappedIndex(boxStart + boxFrames - 1) + 1;
        toolbox->DrawBox(x + a * cellWidth, y, (b - a) * cellWidth, TL_LAYER_HEIGHT,
                         TL_GraphicToolbox::CreateLighterColor(bar), bar,
                         TL_GraphicToolbox::CreateDarkerColor(bar), true, true, true, true, cellWidth);
    }
    if (!selected)
        return;
    if (cells.IsCell()) {
        DrawTrackSelectedCells(toolbox, x, y, cellWidth, cells, mapper);
        return;
    }
    // A whole row shows as a run over the visible part of its bar.
    int first = 0;
    int end = 0;
    // Nothing is left to mark when no part of the bar is in view.
    if (!CutToBar(firstCell, cellCount, mapper, first, end))
        return;
    // Columns go back to frames: the first frame of the first column and the last frame of the
    // last one. A column can also hold frames outside the bar, so both ends are then limited to
    // it. For a bar over frames 3 to 12 with columns 3 to 8 in view, one frame each, the run
    // starts at 3 and has 6 frames.
    const int from = mapper.GetReverseMappedIndex(first);
    const int to =
        std::min(mapper.GetMappedFrame(end - 1), track.GetStartFrame() + track.GetNumberOfFrames() - 1);
    const int start = std::max(from, track.GetStartFrame());
    DrawTrackSelectedCells(toolbox, x, y, cellWidth, TL_CellsSelection(start, to - start + 1), mapper);
}

// Sound rows.

TL_SoundLayer::TL_SoundLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                             bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                             int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                             unsigned long backgroundColor, const UT_String& annotation, bool excluded,
                             AS_SoundLevel* level, TL_PallixLayerList& list)
    : TL_Layer(parent, name, depth, visible, hasChildren, collapsed, childrenShown, trackStart, trackFrames,
               unused, barColor, hasBackground, backgroundColor, annotation, false, excluded, false),
      m_level(level), m_list(list)
{
}

TL_Bitmap* TL_SoundLayer::GetLayerImage() const
{
    return SharedImage(g_soundImage, 15);
}

// The waveform stands on the bottom edge of the row, where a selection bar would run across it, so
// the bar is left out while waveforms are shown.
bool TL_SoundLayer::ShouldDrawBottomSelectionBar()
{
    return !m_list.MustDrawSoundWaveforms();
}

// Draws one vertical line for each pixel, as high as the loudest pair falling on it. The white
// range counts pixels from left and may start below 0 or be empty, since each pixel is only
// compared with it.
void TL_SoundLayer::DrawWaveform(TL_GraphicToolbox* toolbox, int left, int y, int width,
                                 const AS_SoundLevel::WaveForm& pairs, int whiteFrom, int whiteTo)
{
    const std::size_t count = pairs.size();
    if (width <= 0 || count == 0)
        return;
    // Pairs per pixel. With 300 pairs over 100 pixels, pixel 10 takes pairs 30 to 32.
    const double scale = double(count) / width;
    for (int p = 0; p < width; ++p) {
        std::size_t lo = std::min(count, std::size_t(p * scale));
        std::size_t hi = std::min(count, std::size_t((p + 1) * scale));
        // With fewer pairs than pixels, some pixels get an empty range and borrow the pair at lo.
        // For 50 pairs over 100 pixels, pixel 2 has lo = hi = 1 and uses pair 1. The limit of
        // count - 1 keeps the index inside the vector.
        if (lo == hi) {
            lo = std::min(lo, count - 1);
            hi = lo + 1;
        }
        int amplitude = 0;
        for (std::size_t i = lo; i < hi; ++i) {
            // The values are read as signed 8-bit numbers, so their mean can be negative and its
            // absolute value is taken. Opposite values cancel out: 100 and -100 draw as silence.
            const int first = static_cast<signed char>(pairs[i].first);
            const int second = static_cast<signed char>(pairs[i].second);
            amplitude = std::max(amplitude, std::abs((first + second) / 2));
        }
        const unsigned long colour = p >= whiteFrom && p < whiteTo ? kWhite : kBlack;
        // Scales an amplitude of up to 128 to at most 13 pixels above the base line: 128 reaches y
        // + 2, the top of the bands in other rows, and 64 gives 6 pixels.
        toolbox->DrawLine(left + p, y + 15, left + p, y + 15 - ((amplitude * 13) >> 7), colour, 0);
    }
}

void TL_SoundLayer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                              int cellWidth, bool selected, TL_CellsSelection cells, bool dragging,
                              int firstCell, int cellCount, const TL_TimelineMapper& mapper)
{
    const int spanStart = mapper.GetReverseMappedIndex(firstCell);
    DrawBackgroundTrack(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper,
                        spanStart, mapper.GetReverseMappedIndex(firstCell + cellCount) - spanStart);
    const TL_Track& track = GetTrack();
    // The bar is drawn in any case; the waveform also needs the list's setting, at least one frame
    // and a level, which may be null.
    if (m_list.MustDrawSoundWaveforms() && track.GetNumberOfFrames() > 0 && m_level) {
        const int start = track.GetStartFrame();
        const int s = mapper.GetMappedIndex(start);
        // The inclusive columns where bar and view overlap. Only their frames are asked of the
        // level, and b is less than a when the bar is out of view.
        const int a = std::max(firstCell, s);
        const int b =
            std::min(mapper.GetMappedIndex(start + track.GetNumberOfFrames() - 1), firstCell + cellCount - 1);
        if (b >= a) {
            const int width = (b - a + 1) * cellWidth;
            AS_SoundLevel::WaveForm pairs;
            bool stereo = false;
            // The last frame of the last column, whatever the frames a column.
            m_level->GetWaveFormAmplitude(mapper.GetReverseMappedIndex(a), mapper.GetMappedFrame(b), pairs,
                                          stereo);
            int whiteFrom = 0;
            int whiteTo = 0;
            if (selected && !cells.IsCell()) {
                whiteTo = width;
            } else if (selected) {
                // Limits the selected cells to the bar, then makes them relative to column a,
                // where the drawing starts. With a = 10, cells 8 pixels wide and columns 12 and 13
                // selected, pixels 16 to 31 turn white. A selection starting left of the view
                // gives a negative whiteFrom.
                const int t = mapper.GetMappedIndexCeil(start + track.GetNumberOfFrames());
                const int ra = std::max(mapper.GetMappedIndex(cells.GetStartCell()), s);
                const int rb = std::min(
                    mapper.GetMappedIndex(cells.GetStartCell() + cells.GetNumberOfCells() - 1) + 1, t);
                whiteFrom = (ra - a) * cellWidth;
                whiteTo = (rb - a) * cellWidth;
            }
            DrawWaveform(toolbox, x + a * cellWidth, y, width, pairs, whiteFrom, whiteTo);
        }
    }
    // Last, so that the ghost lies over the waveform.
    if (dragging)
        DrawTrackGhost(toolbox, x, y, cellWidth, mapper);
}

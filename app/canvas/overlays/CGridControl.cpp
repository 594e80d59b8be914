/*
 * Draws a field chart or a square grid from a cached recording. Draw picks the kind, DrawCached
 * looks up the recording under the control's id and a detail key, and a Build method fills a
 * builder when none is found. A change to the geometry clears m_cacheValid, which makes the next
 * draw drop what is cached under the id. The menu commands also invalidate the canvas so that the
 * change shows, while SetWorldSize and SetGridKind leave that to their caller.
 */
#include "CGridControl.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "GUT_CmdUI.h"
#include "SmPtr.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "VS_Canvas.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_CanvasObjManager.h"
#include "VS_Font.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

#include <string>

namespace {

VS_RGBA const kGridDarkGrey(140, 140, 140, 255);
VS_RGBA const kGridLightGrey(214, 214, 214, 255);

// Levels of detail of the field chart: the cache key of each band of the
// discretization scale, and the labels still readable in it.
constexpr double kGridCornerNumbersScale = 0.1;
constexpr double kGridEdgeNumbersScale = 0.05;
constexpr double kGridLettersScale = 0.025;
// The square grid has no levels of detail, so one key serves every scale.
constexpr float kGridNormalKey = 0.0f;
constexpr float kGridCacheTolerance = 2.0f;
// Replay categories of the recording.
constexpr unsigned char kGridDrawMask = 9;

// The font scales of the three kinds of label.
constexpr float kGridLetterScale = 0.8f;
constexpr float kGridEdgeNumberScale = 0.6f;
constexpr float kGridCornerNumberScale = 0.5f;

// Rounds toward zero, so mirrored coordinates stay mirrored: 2.7 gives 2 and -2.7 gives -2, where
// rounding down would give -3.
int Trunc(double value)
{
    return static_cast<int>(value);
}

// Adds just the two end points, so it has to be called between BeginLineList and EndObject.
void Line(VS_CanvasObjBuilder& builder, double x1, double y1, double x2, double y2)
{
    builder.AddVertice(VS_Vector(float(x1), float(y1), 0.0f));
    builder.AddVertice(VS_Vector(float(x2), float(y2), 0.0f));
}

// Through (x1, y1), (x2, y1), (x2, y2), (x1, y2) and back.
void ClosedFrame(VS_CanvasObjBuilder& builder, double x1, double y1, double x2, double y2)
{
    double const corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    builder.BeginPolyline();
    for (auto const& corner : corners)
        builder.AddVertice(VS_Vector(float(corner[0]), float(corner[1]), 0.0f));
    builder.EndObject();
}

void Text(VS_CanvasObjBuilder& builder, VS_Font& font, double x, double y, std::string const& text)
{
    font.DrawText(&builder, VS_Vector(float(x), float(y), 0.0f), text.c_str(), 0.0f);
}

double TextWidth(VS_Font const& font, std::string const& text)
{
    VS_Vector size;
    font.GetStringWidth(text.c_str(), size);
    return size.x;
}

// S below the frame, N above, E right, W left; x0 and y0 are the frame's
// lower left corner, the upper right one is (-x0, -y0).
void CompassLetters(VS_CanvasObjBuilder& builder, double x0, double y0)
{
    VS_Font& font = VS_Font::GetFont(VS_Font::Outline);
    float const k = kGridLetterScale;
    font.SetScale(k);
    // The top and the advances are multiplied by k at each use, while TextWidth results are used
    // as they are: the code takes the former as unscaled and the latter as already scaled.
    double const h = font.GetTop();
    double const c = font.GetWidestAdvance();
    // Starting 1.1 heights below the frame leaves a gap of a tenth: with h = 100 and k = 0.8 the
    // baseline is 88 below the edge and the top of the letter 8 below it.
    Text(builder, font, -0.5 * k * font.GetAdvance('S'), y0 - 1.1 * k * h, "S");
    Text(builder, font, -0.5 * k * font.GetAdvance('N'), -y0 + 0.1 * k * h, "N");
    Text(builder, font, -x0 + 0.1 * k * c, -0.5 * k * h, "E");
    Text(builder, font, x0 - 1.1 * k * c, -0.5 * k * h, "W");
}

} // namespace

CGridControl::CGridControl() : m_canvasObjId(VS_CanvasObjManager::Instance().GetUniqueId()) {}

CGridControl::~CGridControl()
{
    // The recordings are held by the shared manager, not by this object, so they have to be
    // removed by id when the control goes.
    VS_CanvasObjManager::Instance().RemoveCanvasObj(m_canvasObjId);
}

void CGridControl::SetWorldSize(int worldSize)
{
    // Compared first, so that setting the same size again keeps the recording.
    if (worldSize != m_worldSize)
        m_cacheValid = false;
    m_worldSize = worldSize;
}

void CGridControl::SetGridKind(int kind)
{
    if (kind != m_gridKind)
        m_cacheValid = false;
    m_gridKind = kind;
}

double CGridControl::GetAspectRatio() const
{
    return m_gridKind == kFieldChart ? 1.3333333333333333 : 1.0;
}

void CGridControl::Draw(CGraphicOps& ops)
{
    if (!m_visible)
        return;
    // Any other kind draws nothing.
    if (m_gridKind == kNormalGrid)
        Draw_PixelGrid(ops);
    else if (m_gridKind == kFieldChart)
        Draw_FieldGrid(ops);
}

// Pairs with DrawOverlay: m_overlay 0 lets only this one draw and 1 only the other, so a caller
// can make both calls around the drawing without checking the setting.
void CGridControl::DrawUnderlay(CGraphicOps& ops)
{
    if (m_overlay == 0)
        Draw(ops);
}

void CGridControl::DrawOverlay(CGraphicOps& ops)
{
    if (m_overlay == 1)
        Draw(ops);
}

// Finds or builds the recording for the key, then replays it. The build callback runs at most once
// per call, between Begin and End. Without a builder or a finished object nothing is drawn, and
// nothing is added to the cache.
void CGridControl::DrawCached(CGraphicOps& ops, float key,
                              std::function<void(VS_CanvasObjBuilder&)> const& build)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    // Changes only clear the flag and the removal waits until here, so several changes between two
    // draws cost a single rebuild.
    if (!m_cacheValid)
        cache.RemoveCanvasObj(m_canvasObjId);
    SmPtr<VS_Shader> shader = cache.GetCanvasObj(m_canvasObjId, key, kGridCacheTolerance);
    // A recording marked dirty has dropped its geometry.
    if (shader && shader->IsDirty()) {
        cache.RemoveCanvasObj(m_canvasObjId);
        shader = SmPtr<VS_Shader>();
    }
    if (!shader) {
        VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
        if (!builder)
            return;
        // Set only once there is a builder; without one a cleared flag stays cleared for the next
        // draw.
        m_cacheValid = true;
        builder->Begin(false);
        build(*builder);
        VS_CanvasObj* built = builder->End();
        if (!built)
            return;
        shader = SmPtr<VS_Shader>(built);
        cache.AddCanvasObj(m_canvasObjId, shader, key);
    }
    // Captures locals by reference, so it must not be called after this function has returned.
    auto draw = [&] { shader->Draw(ops, nullptr, false, VS_Vector(), VS_Vector(), kGridDrawMask); };
    // Under the drawing, the grid is the first layer a frame keeps.
    if (VS_Canvas* canvas = ops.GetVisualCanvas())
        canvas->DrawAsLayerPicture(VS_Canvas::LayerPictureKey::Of(m_canvasObjId, *shader, kGridDrawMask),
                                   draw);
    else
        draw();
}

void CGridControl::Draw_FieldGrid(CGraphicOps& ops)
{
    double const s = ops.GetDiscretizationScale();
    // The key and the three label flags below must use the same thresholds, because a recording is
    // found again by key alone. A scale of 0.06, for example, gives key 16 with letters and edge
    // numbers but no corner numbers.
    float const key = s >= kGridCornerNumbersScale ? 64.0f
                      : s >= kGridEdgeNumbersScale ? 16.0f
                      : s >= kGridLettersScale     ? 4.0f
                                                   : 1.0f;
    bool const letters = s >= kGridLettersScale;
    bool const edgeNumbers = s >= kGridEdgeNumbersScale;
    bool const cornerNumbers = s >= kGridCornerNumbersScale;
    DrawCached(ops, key, [&](VS_CanvasObjBuilder& builder) {
        BuildFieldGrid(builder, letters, edgeNumbers, cornerNumbers);
    });
}

void CGridControl::Draw_PixelGrid(CGraphicOps& ops)
{
    DrawCached(ops, kGridNormalKey, [this](VS_CanvasObjBuilder& builder) { BuildPixelGrid(builder); });
}

// Lays the chart out around the origin. x0 and y0 are negative and mark the left and bottom edges;
// -x0 and -y0 mark the right and top. The labels come in three stages with an early return before
// each, so a later flag has no effect unless the earlier ones are set.
void CGridControl::BuildFieldGrid(VS_CanvasObjBuilder& builder, bool letters, bool edgeNumbers,
                                  bool cornerNumbers) const
{
    builder.SetLineWidth(1.0f);
    builder.AddColor(kGridDarkGrey);

    int w = m_worldSize;
    // Sixteen fields get a chart wider by 16/12, which keeps a field about the same size. With a
    // world size of 1200, 12 fields give x0 = -600 and y0 = -450, or 50 units a field across; 16
    // fields give w = 1599, x0 = -799 and y0 = -599, or just under 50.
    if (m_fields == 16)
        w = Trunc(w * 1.333333);
    int const x0 = -w / 2;
    int const y0 = Trunc(x0 / 1.3333333);
    ClosedFrame(builder, x0, y0, -x0, -y0);

    builder.BeginLineList();
    // Starts at 1 and stops before m_fields: the centre line is drawn thicker below, and the
    // outermost line is the frame.
    for (int i = 1; i < m_fields; ++i) {
        int const y = Trunc(i * (double(y0) / m_fields));
        Line(builder, x0, y, -x0, y);
        Line(builder, x0, -y, -x0, -y);
    }
    for (int i = 1; i < m_fields; ++i) {
        int const x = Trunc(i * (double(-x0) / m_fields));
        Line(builder, x, y0, x, -y0);
        Line(builder, -x, y0, -x, -y0);
    }
    builder.EndObject();

    builder.SetLineWidth(3.0f);
    builder.BeginLineList();
    Line(builder, 0, y0, 0, -y0);
    Line(builder, x0, 0, -x0, 0);
    builder.EndObject();

    builder.SetLineWidth(1.0f);
    builder.AddColor(kGridLightGrey);
    builder.BeginLineList();
    Line(builder, x0, y0, -x0, -y0);
    Line(builder, -x0, y0, x0, -y0);
    if (m_tvSafety) {
        // The margin is a fraction of the half size, so it scales toward the centre: 0.25 gives f
        // = 0.75, and a frame of x0 = -600, y0 = -450 gets lines from -450 to 450 at heights -337
        // and 337.
        float const f = 1.0f - m_tvSafetyMargin;
        Line(builder, Trunc(x0 * f), Trunc(y0 * f), Trunc(-x0 * f), Trunc(y0 * f));
        Line(builder, Trunc(-x0 * f), Trunc(-y0 * f), Trunc(x0 * f), Trunc(-y0 * f));
    }
    if (m_ratioField) {
        // Half the width divided by the ratio is half the height of the ratio field: with x0 =
        // -600 and a ratio of 2 the lines lie at 300 and -300. The ratio must not be zero, since
        // the quotient is converted to int.
        int const yr = Trunc(-x0 / double(m_ratio));
        Line(builder, x0, yr, -x0, yr);
        Line(builder, x0, -yr, -x0, -yr);
    }
    builder.EndObject();

    if (!letters)
        return;
    CompassLetters(builder, x0, y0);
    if (!edgeNumbers)
        return;

    VS_Font& font = VS_Font::GetFont(VS_Font::Outline);
    double const h = font.GetTop();
    double const c = font.GetWidestAdvance();
    // Margins at the letters' scale, before it changes.
    double const px = kGridLetterScale * c * 0.1;
    double const py = kGridLetterScale * h * 0.1;
    // Negative, like y0, while sx is positive. The placement of the corner numbers relies on these
    // signs.
    int const sy = Trunc(double(y0) / m_fields);
    int const sx = Trunc(double(-x0) / m_fields);

    float k = kGridEdgeNumberScale;
    font.SetScale(k);
    for (int i = 1; i < m_fields; ++i) {
        std::string const text = std::to_string(i);
        double const tw = TextWidth(font, text);
        int const yi = Trunc(double(sy) * i);
        // Each number appears at the left and right edges, on both sides of the centre, and is
        // centred on its height by half the scaled top. The left column also subtracts the text
        // width, so numbers of one or two digits end at the same distance from the frame.
        for (double y : {-0.5 * k * h + yi, -0.5 * k * h - yi}) {
            Text(builder, font, Trunc(x0 - px - tw), Trunc(y), text);
            Text(builder, font, Trunc(-x0 + px), Trunc(y), text);
        }
        int const xi = Trunc(double(sx) * i);
        for (double x : {-0.5 * tw + xi, -0.5 * tw - xi}) {
            Text(builder, font, Trunc(x), Trunc(y0 - k * h - py), text);
            Text(builder, font, Trunc(x), Trunc(-y0 + py), text);
        }
    }
    // The loop above stops before m_fields, whose place is the corner itself, so the field count
    // is written once outside each of the four corners.
    std::string const count = std::to_string(m_fields);
    double const countWidth = TextWidth(font, count);
    double const left = Trunc(x0 - countWidth - 0.1 * k * c);
    double const right = Trunc(-x0 + 0.1 * k * c);
    double const bottom = Trunc(y0 - 1.1 * k * h);
    double const top = Trunc(-y0 + 0.1 * k * h);
    Text(builder, font, left, bottom, count);
    Text(builder, font, right, bottom, count);
    Text(builder, font, left, top, count);
    Text(builder, font, right, top, count);
    if (!cornerNumbers)
        return;

    k = kGridCornerNumberScale;
    font.SetScale(k);
    double const qx = 0.1 * k * c;
    double const qy = 0.1 * k * h;
    // Puts each number at four points along the diagonals. It sits beside its point on the side
    // toward the vertical axis, and just beyond it as seen from the horizontal axis.
    for (int i = 1; i < m_fields; ++i) {
        std::string const text = std::to_string(i);
        double const tw = TextWidth(font, text);
        int const xi = Trunc(double(sx) * i);
        int const yi = Trunc(double(i) * sy);
        Text(builder, font, Trunc(xi - tw - qx), Trunc(yi - qy - k * h), text);
        Text(builder, font, Trunc(xi - tw - qx), Trunc(qy - yi), text);
        Text(builder, font, Trunc(-xi + qx), Trunc(yi - qy - k * h), text);
        Text(builder, font, Trunc(-xi + qx), Trunc(qy - yi), text);
    }
}

// Rules a square around the origin. A world size of 1200 gives n = 12, so lines run at 50 to 550
// on both sides and the frame closes the square at 600. A size that is no multiple of 100 leaves a
// wider outer gap: 1250 also ends at 550, with the frame at 625.
void CGridControl::BuildPixelGrid(VS_CanvasObjBuilder& builder) const
{
    int const n = m_worldSize / 100;
    int const lo = -m_worldSize / 2;
    int const hi = m_worldSize / 2;
    // Lines every 50 units; every fourth one darker.
    auto lines = [&](bool major) {
        builder.BeginLineList();
        for (int i = 1; i < n; ++i) {
            int const d = 50 * i;
            // Each pass takes only its own share of the lines: 200 and 400 belong to the major
            // pass, 50, 100 and 150 to the minor one.
            if ((d % 200 == 0) == major) {
                Line(builder, d, lo, d, hi);
                Line(builder, -d, lo, -d, hi);
            }
        }
        for (int i = 1; i < n; ++i) {
            int const d = 50 * i;
            if ((d % 200 == 0) == major) {
                Line(builder, lo, d, hi, d);
                Line(builder, lo, -d, hi, -d);
            }
        }
        builder.EndObject();
    };
    builder.SetLineWidth(1.0f);
    builder.AddColor(kGridLightGrey);
    // The light lines are recorded before the dark ones, and the dark colour then carries over to
    // the axes and the frame.
    lines(false);
    builder.AddColor(kGridDarkGrey);
    lines(true);

    builder.SetLineWidth(3.0f);
    builder.BeginLineList();
    Line(builder, lo, 0, hi, 0);
    Line(builder, 0, hi, 0, lo);
    builder.EndObject();
    ClosedFrame(builder, lo, hi, hi, lo);

    builder.SetLineWidth(1.0f);
    builder.AddColor(kGridLightGrey);
    // The grid is square, so lo serves as both the left and the bottom edge.
    CompassLetters(builder, lo, lo);
}

// Commands.

void CGridControl::AfterCommand()
{
    // The canvas is optional; without one the new state simply waits for the next draw.
    if (m_canvas)
        m_canvas->Invalidate();
}

void CGridControl::OnShowHideGrid()
{
    // Visibility does not alter the geometry, so the recording stays valid; the same holds for the
    // overlay switch.
    m_visible = !m_visible;
    AfterCommand();
}

void CGridControl::OnOverlayGrid()
{
    m_overlay = m_overlay == 1 ? 0 : 1;
    AfterCommand();
}

void CGridControl::On12FieldGrid()
{
    m_gridKind = kFieldChart;
    m_fields = 12;
    // Cleared without comparing, so choosing the grid already shown rebuilds it too.
    m_cacheValid = false;
    AfterCommand();
}

void CGridControl::On16FieldGrid()
{
    m_gridKind = kFieldChart;
    m_fields = 16;
    m_cacheValid = false;
    AfterCommand();
}

void CGridControl::OnNormalGrid()
{
    // m_fields keeps its value, so SetGridKind can bring back the chart with its last field count.
    m_gridKind = kNormalGrid;
    m_cacheValid = false;
    AfterCommand();
}

void CGridControl::OnTVSafety()
{
    m_tvSafety = !m_tvSafety;
    m_cacheValid = false;
    AfterCommand();
}

void CGridControl::OnRatioField()
{
    m_ratioField = !m_ratioField;
    m_cacheValid = false;
    AfterCommand();
}

// The text names what the command will do next, not the present state: a visible grid gets the
// hide text, and an overlaid one the underlay text. The overlay strings are used whole, while the
// show or hide string is a format that takes the grid's name. Without checkable the check state is
// left untouched.
void CGridControl::SetUpdateText(GUT_CmdUI* cmd, bool checkable, bool forOverlay) const
{
    cmd->SetEnabled(true);
    if (forOverlay) {
        bool const overlay = IsOverlay();
        if (checkable)
            cmd->SetCheck(overlay, false);
        cmd->SetText(
            UT_LoadString(UT_String(overlay ? "IDS_GRID_UNDERLAY" : "IDS_GRID_OVERLAY"), "Localizable"));
        return;
    }
    if (checkable)
        cmd->SetCheck(m_visible, false);
    UT_String const format = UT_LoadString(
        UT_String(m_visible ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), "Localizable");
    cmd->SetText(UT_FormatMessage(format, UT_LoadString(UT_String("IDS_GRID_SHOWHIDE"), "Localizable")));
}

void CGridControl::OnUpdateShowHideGrid(GUT_CmdUI* cmd)
{
    SetUpdateText(cmd, true, false);
}

void CGridControl::OnUpdateShowHideGridMenu(GUT_CmdUI* cmd)
{
    SetUpdateText(cmd, false, false);
}

void CGridControl::OnUpdateOverlayGrid(GUT_CmdUI* cmd)
{
    SetUpdateText(cmd, true, true);
}

void CGridControl::OnUpdateOverlayGridMenu(GUT_CmdUI* cmd)
{
    SetUpdateText(cmd, false, true);
}

void CGridControl::OnUpdate12FieldGrid(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    // The kind is tested as well, because m_fields still holds 12 or 16 while the square grid is
    // on.
    cmd->SetCheck(m_gridKind == kFieldChart && m_fields == 12);
}

void CGridControl::OnUpdate16FieldGrid(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_gridKind == kFieldChart && m_fields == 16);
}

void CGridControl::OnUpdateNormalGrid(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_gridKind == kNormalGrid);
}

void CGridControl::OnUpdateTVSafety(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_tvSafety);
}

void CGridControl::OnUpdateRatioField(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_ratioField);
}

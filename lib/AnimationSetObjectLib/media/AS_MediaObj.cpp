/*
 * Loads one library item into a private scene on first demand and answers drawing, hit-test,
 * bounds, sound and length requests from that scene. LoadFirstTime decides whether a load may run
 * and LoadMedia does it; GetCellIterator is the gate through which the picture, sound and length
 * queries reach the scene. ComposeFrame turns one frame into the rendering list that Draw,
 * IsIntersecting and GetBoundingCube walk. A failed load is remembered in m_loadFailed, and
 * ClearDopeSheet returns the object to its unloaded state so that a new load can be tried.
 */
#include "AS_MediaObj.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetRenderData.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaCompositionGuard.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_Strings.h"
#include "AS_TemplateLibrary.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "GR_BezierPath2d.h"
#include "SP_Cube.h"
#include "UT_FormatMessage.h"

#include <algorithm>
#include <cmath>

namespace {
CPersistentType<AS_MediaObj> s_mediaObjType("AS_MediaObj");

// Looked up at each use and may be null when no library is installed, so callers test the result.
const AS_TemplateLibrary* Library()
{
    return UT_Link<AS_TemplateLibrary>::Get();
}

// True when the element's origin, moved by m, lies on or beyond the camera plane. GetBoundingCube
// relies on this test to keep its perspective divisor above zero.
bool IsBehindCamera(const VS_Matrix& m)
{
    return m.TransformVector(VS_Vector(0.0f, 0.0f, 0.0f)).z >= AS_MediaObj::CameraDistance();
}

} // namespace

float AS_MediaObj::CameraDistance()
{
    // About 9330.13; computed on the first call and kept.
    static const float distance = static_cast<float>(2500.0 / std::tan(0.2617993877991494));
    return distance;
}

AS_MediaObj::AS_MediaObj() = default;

// Takes the id from the library, so without one m_templateId keeps its default. The const_cast is
// needed because the node is later handed out through a non-const pointer. No scene is built here.
AS_MediaObj::AS_MediaObj(const TB_TemplateNode& node, AS_DopeSheetId sceneId)
    : m_sceneId(sceneId), m_node(const_cast<TB_TemplateNode*>(&node))
{
    if (const AS_TemplateLibrary* library = Library())
        m_templateId = library->GetNodeId(node);
}

// The scene, palettes, cached length and failure flag start at their defaults, so a copy loads its
// own scene when first asked, even if the other object had failed to load.
AS_MediaObj::AS_MediaObj(const AS_MediaObj& other)
    : CPersistentObjBase(other), UT_ShareBase(), m_sceneId(other.m_sceneId), m_templateId(other.m_templateId),
      m_storedName(other.m_storedName), m_node(other.m_node)
{
}

AS_MediaObj::~AS_MediaObj()
{
    // Left to the implicit member destruction, m_palettes would go before m_scene, since members
    // die in reverse order of declaration. Clearing here gives the order the scene needs.
    ClearDopeSheet();
}

void AS_MediaObj::Store(CPersistentStore& store) const
{
    store << m_templateId;
    // GetName instead of m_storedName, so a rename in the library reaches the stream.
    store << GetName();
    if (store.IsStream1File())
        store << m_sceneId;
}

void AS_MediaObj::Load(CPersistentStore& store)
{
    const int version = store.GetFileVersion();
    // These versions hold a flag, a name and a descriptor object, with no template id, so
    // m_templateId stays as it was. The descriptor still has to be read to move the stream past
    // it.
    if (version == 30 || version == 31) {
        store >> m_compatibility;
        store >> m_storedName;
        // Path separators are unified: a stored "Props\Car" becomes "Props/Car".
        std::replace(m_storedName.begin(), m_storedName.end(), u'\\', u'/');
        // The file descriptor of the old drag data names nothing used here.
        std::unique_ptr<CPersistentObjBase> descriptor(store.LoadDynamic());
        return;
    }
    // Version 40 puts the flag ahead of the fields that Store writes; the rest is read in Store's
    // order.
    if (version == 40)
        store >> m_compatibility;
    store >> m_templateId;
    store >> m_storedName;
    if (store.IsStream1File())
        store >> m_sceneId;
}

// Although const, it refreshes the mutable stored name while a node is known. The last name seen
// therefore remains available after NotifyNodeDeleted.
UT_String AS_MediaObj::GetName() const
{
    const AS_TemplateLibrary* library = Library();
    if (m_node && library)
        m_storedName = library->GetName(*m_node);
    return m_storedName;
}

void AS_MediaObj::GetFullPath(UT_String& path) const
{
    const AS_TemplateLibrary* library = Library();
    path = m_node && library ? library->GetFullDisplayName(*m_node) : m_storedName;
}

// Returns the stored name without asking the library, together with the flag that Load reads from
// versions 30, 31 and 40.
void AS_MediaObj::GetCompatibilityURL(UT_String& path, bool& local) const
{
    path = m_storedName;
    local = m_compatibility;
}

// Builds the scene and palettes in locals and moves them into the members after the drop has
// succeeded, so IsLoaded does not report a half-built scene. After a failure it returns at once
// until ClearDopeSheet resets the flag.
void AS_MediaObj::LoadMedia(const TB_TemplateNode& node) const
{
    if (m_loadFailed)
        return;
    m_scene.reset();
    m_palettes.reset();
    // Declared first, the palettes outlive the scene whose drawings use them.
    auto palettes = std::make_unique<CM_PaletteList>(false);
    auto scene = std::make_unique<CDopeSheetObj>();
    const AS_TemplateLibrary* library = Library();
    const UT_String nodeName = library ? library->GetName(node) : UT_String();
    scene->Initialize(m_sceneId,
                      UT_FormatMessage(AS_LoadString("IDS_AS_MEDIA_DOPESHEET_BASE_NAME"), nodeName),
                      palettes.get());
    palettes->AddNewScene(m_sceneId);
    DD_DropMode mode;
    mode.m_copy = true;
    mode.m_hasTemplateSource = 2;
    // Without a library or a composition order the drop is not tried and the load counts as
    // failed.
    const bool dropped = library && scene->GetSPCompositionOrder() &&
                         library->DropTemplateToDopeSheet(node, *scene, *scene->GetSPCompositionOrder(), mode,
                                                          AS_COVisIdx(AS_COVisIdx::eTimeline, -1), 0, true);
    if (!dropped) {
        m_loadFailed = true;
        return;
    }
    m_scene = std::move(scene);
    m_palettes = std::move(palettes);
}

// Without a node nothing is tried and no failure is recorded, so a later SetTemplateNode lets the
// next request load. With a node, a failure is reported to the library once and blocks further
// tries until ClearDopeSheet.
void AS_MediaObj::LoadFirstTime() const
{
    if (m_scene || m_loadFailed || !m_node)
        return;
    LoadMedia(*m_node);
    if (!m_scene) {
        m_loadFailed = true;
        if (const AS_TemplateLibrary* library = Library())
            library->FailToLoad(*m_node);
    }
}

bool AS_MediaObj::Load() const
{
    LoadFirstTime();
    return IsLoaded();
}

// May start a load. The list stays owned by this object and is destroyed by ClearDopeSheet.
CM_PaletteList* AS_MediaObj::GetPaletteList() const
{
    LoadFirstTime();
    return m_palettes.get();
}

// On failure the iterator is left untouched. On success it walks the scene owned here, so it must
// not be used after ClearDopeSheet.
bool AS_MediaObj::GetCellIterator(AS_CellIterator& iterator) const
{
    LoadFirstTime();
    if (!m_scene)
        return false;
    iterator.Initialize(m_scene.get(), m_scene->GetSPCompositionOrder());
    return true;
}

int AS_MediaObj::GetLength() const
{
    if (m_length != -1)
        return m_length;
    AS_CellIterator iterator;
    // This 0 is not cached, so a media that loads later still gets its real length.
    if (!GetCellIterator(iterator))
        return 0;
    // Frames count from 0: top-level elements ending at frames 11 and 23 give a length of 24. A
    // loaded scene without visible elements gives 1.
    unsigned int last = 0;
    for (bool more = iterator.BeginVisibleFullIteration(true); more; more = iterator.NextTopLevel())
        if (const AS_DopeSheetLevelObj* level = iterator.GetCurrentLevelPtr())
            last = std::max(last, static_cast<unsigned int>(level->LastFrame()));
    m_length = static_cast<int>(last) + 1;
    return m_length;
}

bool AS_MediaObj::ComposeFrame(AS_DopeSheetRenderData& data, int frame, bool flatten) const
{
    // A media scene can contain links to media, possibly leading back to this one. The guard
    // refuses the nested entry, which would otherwise recurse without end.
    AS_MediaCompositionGuard guard(this);
    AS_CellIterator iterator;
    if (!guard.Entered() || !GetCellIterator(iterator))
        return false;
    AS_DopeSheetCompositor compositor;
    compositor.Compose(&data, iterator.GetSPCompositionOrder(), frame, DopeSheetLevelId(kNoLevelId), nullptr,
                       {});
    if (flatten)
        compositor.FlattenAndClipMediaList(&data);
    return true;
}

void AS_MediaObj::Draw(CGraphicOps& ops, unsigned int frame)
{
    AS_DopeSheetRenderData data;
    if (!ComposeFrame(data, static_cast<int>(frame), true))
        return;
    // Must be read before AttachPalettes puts the media's own scene id in place; the last call
    // needs it to restore the caller's state.
    const AS_DopeSheetId scene = ops.GetSceneId();
    const CM_PaletteList* previous = ops.AttachPalettes(m_palettes.get(), m_sceneId);
    AS_DopeSheetRenderer renderer;
    renderer.Draw(ops, data, nullptr);
    ops.AttachPalettes(previous, scene);
}

// Tests the path in each drawing's own space by applying the inverse of the drawing's matrix to
// the path's points.
bool AS_MediaObj::IsIntersecting(int frame, const GR_BezierPath2d& path) const
{
    AS_DopeSheetRenderData data;
    if (!ComposeFrame(data, frame, true))
        return false;
    for (const AS_DopeSheetRenderData::LevelInfo& entry : data.GetRenderingList()) {
        const auto* drawing = dynamic_cast<const AS_DrawingLevelObj*>(entry.level);
        if (!drawing || IsBehindCamera(entry.matrix))
            continue;
        VS_Matrix inverse;
        // A matrix without an inverse, such as one scaled to zero width, leaves nothing to hit.
        if (!inverse.MatrixInverse(entry.matrix))
            continue;
        GR_BezierPath2d local = path;
        for (unsigned int i = 0; i < local.GetNumPoints(); ++i) {
            double x = 0.0;
            double y = 0.0;
            // Read from the original path, not from local, so one entry's transform does not carry
            // over to the next.
            const GR_Point2d p = path.GetPoints()[i].GetPoint();
            inverse.TransformVector2D(p.x, p.y, &x, &y);
            local.SetPoint(i, GR_Point2d(x, y));
        }
        if (drawing->IsIntersecting(frame, local))
            return true;
    }
    return false;
}

// Extends the cube with the boxes of the frame's drawings and does not reset it first, so a caller
// can gather several media. If the frame cannot be composed, the cube is unchanged.
void AS_MediaObj::GetBoundingCube(unsigned int frame, SP_Cube& cube)
{
    AS_DopeSheetRenderData data;
    if (!ComposeFrame(data, static_cast<int>(frame), false))
        return;
    const float distance = CameraDistance();
    for (const AS_DopeSheetRenderData::LevelInfo& entry : data.GetRenderingList()) {
        VS_Matrix m = entry.matrix;
        if (IsBehindCamera(m))
            continue;
        // Perspective scale: an element at depth 0 keeps its size, and one halfway to the camera
        // (about 4665) doubles.
        const float scale = distance / (distance - m[14]);
        m.Scale(scale, scale, 1.0f);
        // Depth is already accounted for by the scale, so the box is taken in the plane z = 0.
        m[14] = 0.0f;
        auto* drawing = dynamic_cast<AS_DrawingLevelObj*>(entry.level);
        if (!drawing)
            continue;
        const GR_Box2d box = drawing->GetTransformedBBox(static_cast<int>(frame), m);
        if (box.IsEmpty())
            continue;
        cube.ExtendToInclude(VS_Vector(float(box.GetMin().x), float(box.GetMax().y), 0.0f));
        cube.ExtendToInclude(VS_Vector(float(box.GetMax().x), float(box.GetMin().y), 0.0f));
    }
}

// Appends to clips without clearing it, and loads the scene if needed. Hidden top-level elements
// are not visited.
void AS_MediaObj::GetSoundBuffers(std::vector<MMX_SoundBuffer*>& clips, bool onlyStreamed)
{
    AS_CellIterator iterator;
    if (!GetCellIterator(iterator))
        return;
    for (bool more = iterator.BeginVisibleFullIteration(true); more; more = iterator.NextTopLevel()) {
        const auto* sound = dynamic_cast<const AS_SoundLevel*>(iterator.GetCurrentLevelPtr());
        if (sound && (!onlyStreamed || sound->IsStreamed()))
            sound->GetBuffers(clips);
    }
}

DD_CellItrDragAdapter* AS_MediaObj::GetDragObject()
{
    const AS_TemplateLibrary* library = Library();
    if (!m_scene || !library)
        return nullptr;
    AS_CellIterator iterator(m_scene.get(), m_scene->GetSPCompositionOrder());
    iterator.BeginFullIteration(true);
    DD_DragMode mode;
    mode.SetAllDrawings(true);
    return library->CreateCellItrDragAdapter(iterator, mode);
}

void AS_MediaObj::Edit()
{
    // m_edited is set when the default palette is really created; a media that arrived with
    // palettes stays unedited.
    if (m_edited || !m_palettes || m_palettes->GetPaletteCount() != 0)
        return;
    m_palettes->CreateDefaultPalette();
    m_edited = true;
}

// The node is dropped first, so later requests find none and do not try to load. The template id
// and stored name remain, which lets SetTemplateNode reconnect the object.
void AS_MediaObj::NotifyNodeDeleted()
{
    m_node = nullptr;
    ClearDopeSheet();
}

void AS_MediaObj::NotifyNodeRenamed()
{
    const AS_TemplateLibrary* library = Library();
    if (!m_node || !library)
        return;
    const UT_String name =
        UT_FormatMessage(AS_LoadString("IDS_AS_MEDIA_BASE_NAME"), library->GetName(*m_node));
    // An unloaded media needs nothing here, since GetName asks the node for its name at each call.
    if (m_scene)
        m_scene->Rename(name);
}

void AS_MediaObj::ClearDopeSheet()
{
    // The scene's levels refer to the palettes: the scene goes first.
    m_scene.reset();
    m_palettes.reset();
    // -1 marks the length as not computed; GetLength measures again after the next load.
    m_length = -1;
    m_loadFailed = false;
    m_edited = false;
    m_compatibility = false;
}

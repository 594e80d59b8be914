#pragma once
// The texture and gradient placement tool. A click on a zone filled with a
// texture or a gradient chooses it: its outline is drawn and its placement
// shows as a manipulator whose handles move, turn, scale and skew it. Each
// handle drag is one undo step. The placement of the chosen zone is copied
// to the clipboard and a copied placement pasted onto another zone.
//
// The zone is also named by its layer's position and the end of a stroke
// on its boundary: whenever the drawing changed (an edit, an undo) the zone
// is found again by that name and the manipulators rebuilt from its fill,
// so that nothing of a rebuilt layer is used.

#include "CDrawTool.h"
#include "DT_Picking.h"
#include "DT_TransformManipulator.h"
#include "GR_StrokeAccess.h"
#include "UT_NodePosition.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DT_DrawingSelection;
class GR_Contour;
class GR_Layer;
class GR_ManipulableObj;
class GR_VectorDrawingObj;

class DT_EditTransformTool : public CDrawTool
{
public:
    explicit DT_EditTransformTool(DT_ToolContext& context);
    ~DT_EditTransformTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    // The tag and the placement of the chosen zone.
    void SerializeToStore(CPersistentStore& store) override;
    // A copied placement onto the chosen zone; false, changing nothing, for
    // another writer's payload, one without a placement, or a placement that
    // is not finite or cannot be inverted.
    bool AddFromStore(CPersistentStore& store) override;
    bool SelectionExist() const override { return m_manipulator != nullptr; }
    void SetEmptySelection() override { ResetTool(); }
    // Copy and paste of the placement, and its own selection.
    bool IsSupportingFeature(Feature feature) const override;
    UT_String GetClipboardFormat() const override { return GetTextureClipboardFormat(); }
    // The chosen zone, for the undo step's record.
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;

    virtual std::vector<UT_String> const& GetSupportedClipboardNames() const;
    virtual UT_String GetCopyClipboardName() const;
    static UT_String GetTextureClipboardFormat();

    // The pickable object under a view point: a handle of the manipulator
    // or what the drawing shows there. Owned by the picking pass.
    GR_ManipulableObj* GetFrontMostObject(UT_Point const& point);
    // Chooses a zone and builds its manipulators; a zone without a texture
    // or gradient is not chosen.
    void SelectContour(GR_Contour* zone);
    // The drag copy's placement given to the chosen zone as one undo step,
    // when it differs from the committed one.
    void ModifySelectionPermenantly();

    GR_Contour* GetChosenZone() const { return m_zone; }
    DT_TransformManipulator const* GetManipulator() const { return m_manipulator.get(); }
    DT_TransformManipulator const* GetDragCopy() const { return m_dragCopy.get(); }
    bool IsDragging() const { return m_dragging != 0; }

private:
    // A zone by its layer's position and the start of its boundary.
    struct ZoneKey
    {
        UT_NodePosition layer;
        std::size_t stroke = 0;
        GR_StrokeAccess::StrokeExtremity end = GR_StrokeAccess::Head;
    };

    static std::optional<ZoneKey> KeyOf(GR_Contour const& zone);
    // The filled zone of the current drawing the key names, and its layer.
    GR_Contour* FindZone(ZoneKey const& key, GR_Layer*& layer) const;
    // Finds the zone again after the drawing changed (or when forced), or
    // forgets it.
    void FollowDrawing(bool force = false);
    void RememberDrawing();
    void ForgetZone();
    // The drag copy placed by the grabbed handle dragged from the press to
    // the view point.
    void FollowPointer(UT_Point const& point);
    void InvalidateCanvas();

    DT_Picking m_picking;
    GR_Contour* m_zone = nullptr;
    std::unique_ptr<DT_DrawingSelection> m_selection;
    std::unique_ptr<DT_TransformManipulator> m_dragCopy;
    std::unique_ptr<DT_TransformManipulator> m_manipulator;
    DT_TransformManipulator::Pickable m_grabbed{DT_TransformManipulator::kMove};
    std::int32_t m_dragging = 0;

    // The chosen zone's name, and the drawing state the pointers belong to.
    std::optional<ZoneKey> m_zoneKey;
    GR_VectorDrawingObj* m_followed = nullptr;
    std::uint64_t m_followedStamp = 0;
};

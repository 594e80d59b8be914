#pragma once
// The drawing elements of an imported movie: a main vector element and as
// many clones as the busiest frame has drawable objects beyond one. Each
// shape or static text becomes one drawing the first time a frame shows
// it and is exposed again by id wherever it reappears, on whichever
// element the depth analysis gives its object.

#include "FL_FrameDepth.h"
#include "FL_ImportPeg.h"

#include "AS_LevelIds.h"
#include "GR_Point2d.h"
#include "UT_String.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CDopeSheetObj;
class FL_FlashImportPalette;
class GR_Layer;
class GR_VectorDrawingObj;
class VS_Matrix;
class flaCharacter;
class flaCharacterBase;
class flaFrame;
class flaGeometry;
class flaMovie;
class flaSubGeometry;
struct flaPoint;

// The drawing each shape or text became, for the whole import.
class FL_GeometryToDrawing
{
public:
    DopeSheetDrawingId Find(flaCharacterBase const* character) const;
    // An entry already there stays.
    void Add(flaCharacterBase const* character, DopeSheetDrawingId id) { m_map.emplace(character, id); }

private:
    std::map<flaCharacterBase const*, DopeSheetDrawingId> m_map;
};

class FL_DrawingCharacterType
{
public:
    // Every character some frame shows (sprites walked) can be imported.
    FL_DrawingCharacterType(flaMovie const& movie, FL_FlashImportPalette& palette, VS_Matrix const& matrix,
                            CDopeSheetObj* scene = nullptr);
    virtual ~FL_DrawingCharacterType() = default;

    bool CanImport(flaCharacter const* character) const { return m_characters.count(character) != 0; }
    GR_VectorDrawingObj* CreateDrawing(flaGeometry const& shape) const;

private:
    FL_FlashImportPalette& m_palette;
    VS_Matrix const& m_matrix;
    CDopeSheetObj* m_scene;
    std::set<flaCharacter const*> m_characters;
};

class FL_FlashImportCharacter
{
public:
    // A drawing of the shape's style groups, one layer each (the caller's).
    static GR_VectorDrawingObj* CreateDrawing(flaGeometry const& shape, FL_FlashImportPalette& palette,
                                              VS_Matrix const& matrix, CDopeSheetObj* scene = nullptr);
    static void BuildLayer(GR_VectorDrawingObj& drawing, flaSubGeometry const& group,
                           FL_FlashImportPalette& palette, VS_Matrix const& matrix);
    static GR_Point2d ConvertPoint(flaPoint const& point, VS_Matrix const& matrix);
};

class FL_ImportLevelDrawing
{
public:
    // Makes the elements and chooses the master depth; nothing for a movie
    // without drawable objects.
    FL_ImportLevelDrawing(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie,
                          FL_FlashImportPalette& palette, VS_Matrix const& matrix);
    virtual ~FL_ImportLevelDrawing();

    void ImportFrame(flaFrame const& frame, int index, int frameCount, FL_ValueCompactor& compactor,
                     VS_Matrix const& matrix, FL_GeometryToDrawing& drawings);
    bool UpdatePegs();
    void UpdateColourTransforms();
    void GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const;
    std::vector<DopeSheetLevelId> const& GetElements() const { return m_elements; }

    unsigned GetMaxDrawings(flaMovie const& movie) const;
    unsigned GetFrameDrawingCount(flaFrame const& frame) const;
    FL_DrawingCharacterType const& GetCharacterType() const { return m_type; }

private:
    void CreateMainLevel(const UT_String& name, int frameCount);
    void CreateClonedLevels(unsigned count);
    void ImportDrawing(flaFrame const& frame, int index, FL_GeometryToDrawing& drawings);
    DopeSheetDrawingId AddDrawing(int position, GR_VectorDrawingObj* drawing, int index);
    void RepeatDrawing(int position, DopeSheetDrawingId id, int index);
    // Whether the object's element shows a drawing at the frame.
    bool IsExposed(int position, int index) const;
    void ImportPeg(flaFrame const& frame, int index, FL_ValueCompactor& compactor, VS_Matrix const& matrix);
    void ImportColourTransform(flaFrame const& frame, int index);

    CDopeSheetObj& m_scene;
    std::vector<DopeSheetLevelId> m_elements;
    FL_DrawingCharacterType m_type;
    FL_FrameDepth m_depth;
    std::unique_ptr<FL_ImportPeg> m_peg;
    std::unique_ptr<FL_ImportColourTrans> m_colour;
    flaMovie const& m_movie;
};

// The drawable objects of a frame for the depth analysis.
class FL_FrameDepthDrawing : public FL_FrameDepthObjects
{
public:
    explicit FL_FrameDepthDrawing(FL_ImportLevelDrawing const& drawing) : m_drawing(drawing) {}
    void ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const& frame) const override;
    unsigned ObjectCount(flaFrame const& frame) const override;

private:
    FL_ImportLevelDrawing const& m_drawing;
};

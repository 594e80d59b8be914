#pragma once
// One export of a project's scenes into one SWF movie. The caller builds it
// with the settings, optionally asks for the preloader, prepares every scene,
// begins, exports every scene and ends, which writes the file. Each frame is
// composed by the scene model and flattened into depth-ordered export
// entries; each entry places its characters in the movie frame, and the SWF
// library writes what changed from frame to frame.

#include "AS_DopeSheetId.h"
#include "AS_DopeSheetRenderData.h"
#include "FL_Info.h"
#include "FL_SizeReporter.h"
#include "UT_String.h"
#include "VL_DrawingView.h"
#include "VS_Matrix.h"

#include <map>
#include <memory>
#include <vector>

class AS_CellIterator;
class AS_DopeSheetDrawingObj;
class AS_DopeSheetLevelObj;
class AS_MediaLinkLevelObj;
class AS_MediaObj;
class CM_PaletteList;
class FL_ExportBitmap;
class FL_ExportDrawing;
class FL_ExportMedia;
class FL_ExportMatrix;
class FL_ExportSound;
class FX_Base;
class GR_VectorDrawingObj;
class PL_FileSpec;
class UT_Progress;
class flaFrame;
class flaMatrix;
class flaMovie;
class flaSprite;

class FL_FlashExport
{
public:
    FL_FlashExport(bool inScenePlanning, unsigned frameRate, unsigned width, unsigned height, bool protect,
                   bool spriteMedia, bool palette, unsigned jpegQuality, bool compress, bool preloader,
                   CM_PaletteList const& paletteList, AS_DopeSheetId const& sceneId,
                   VL_DrawingView const* drawingView, UT_Progress* progress);
    ~FL_FlashExport();
    FL_FlashExport(FL_FlashExport const&) = delete;
    FL_FlashExport& operator=(FL_FlashExport const&) = delete;

    // The two loading frames, before any scene.
    void ExportPreloader();
    // The first pass over a scene: frames made, largest scales and masks
    // found, streamed sound gathered.
    void PrepareScene(AS_CellIterator const& iterator);
    // Ends the first pass; totalFrames counts the frames of every scene.
    void BeginExport(int totalFrames);
    void ExportScene(AS_CellIterator const& iterator);
    // Writes the movie (through a temporary: a failed write leaves what was
    // there) and adds the report's header. False when the file was not
    // written.
    bool EndExport(PL_FileSpec const& file);

    FL_SizeReporter& GetSizeReporter() { return *m_sizeReporter; }
    std::vector<UT_String> const& GetWarnings() const { return m_warnings; }
    // After EndExport: whether the file was written compressed.
    bool GetCompress() const { return m_compress; }
    // Until EndExport.
    flaMovie* GetMovie() const { return m_movie.get(); }

    // A media object's scene as one sprite of its frames, added to the
    // movie; null for a media without palettes or frames.
    flaSprite* BuildMediaSprite(AS_MediaObj& media, unsigned costParent);

private:
    using FrameOperation = bool (FL_FlashExport::*)(AS_CellIterator&, FL_Info::LevelList&, flaFrame&, int);

    void InitIterator(AS_CellIterator const& iterator);
    void SceneLoop(AS_CellIterator& iterator);
    void AddLevels(FL_Info::LevelList& list, AS_DopeSheetRenderData const& renderData, int frame,
                   FL_Info const& parent);
    void AddLevel(FL_Info::LevelList& list, AS_DopeSheetRenderData const& renderData,
                  AS_DopeSheetRenderData::LevelInfo const& e, int frame, FL_Info const& parent,
                  int maskCount);
    // The shadow copies of a drop shadow's content.
    void AddShadowLevels(FL_Info::LevelList& list, AS_DopeSheetRenderData const& content, int frame,
                         FL_Info const& parent, FX_Base const& shadow);
    // A clip effect's content: its matte (the mask, counting the depths it
    // clips) followed by the clipped entries.
    void AddClipGroup(FL_Info::LevelList& list, AS_DopeSheetRenderData const& content, int frame,
                      FL_Info const& parent);
    bool PrepareLoopEndFrame(AS_CellIterator& iterator, FL_Info::LevelList& list, flaFrame& frame, int i);
    bool ExportLoopEndFrame(AS_CellIterator& iterator, FL_Info::LevelList& list, flaFrame& frame, int i);
    void RenderLevels(flaFrame& frame, int sceneFrame, FL_Info::LevelList& list, unsigned& depth,
                      unsigned costParent);
    void PrepareLevels(FL_Info::LevelList const& list);
    // In the export pass, sprite media on, a link whose media shows more than once.
    bool ShouldBeExportedAsSprite(AS_MediaLinkLevelObj& link, int frame) const;
    std::unique_ptr<flaMatrix> PlacementOf(FL_Info const& info, int sceneFrame) const;
    std::unique_ptr<flaMatrix> PlacementOf(VS_Matrix const& matrix, int sceneFrame) const;
    // An effect's children as one merged drawing.
    void ExportFlattenedDrawingLevels(flaFrame& frame, FL_Info const& info, int sceneFrame,
                                      AS_DopeSheetLevelObj& level, unsigned& depth, unsigned costParent);
    bool ExportDrawingLevel(flaFrame& frame, FL_Info const& info, int sceneFrame, AS_DopeSheetLevelObj& level,
                            unsigned& depth, unsigned costParent);
    void ExportBitmapLevel(flaFrame& frame, FL_Info const& info, int sceneFrame, AS_DopeSheetLevelObj& level,
                           unsigned depth, unsigned costParent);
    void ExportSoundLevel(flaFrame& frame, FL_Info const& info, AS_DopeSheetLevelObj& level,
                          unsigned costParent);
    unsigned GetLevelCostCode(AS_DopeSheetLevelObj const& level, unsigned costParent);
    bool AdvanceProgressBar(bool step);

    FrameOperation m_frameOperation = nullptr;
    std::unique_ptr<FL_SizeReporter> m_sizeReporter;
    std::vector<UT_String> m_warnings;
    std::map<AS_DopeSheetLevelObj const*, unsigned> m_levelCostCodes;
    std::map<AS_DopeSheetLevelObj const*, float> m_levelMaxScales;
    std::map<GR_VectorDrawingObj const*, bool> m_maskDrawings;
    std::unique_ptr<flaMovie> m_movie;
    unsigned m_width;
    unsigned m_height;
    double m_aspect;
    bool m_spriteMedia;
    bool m_compress;
    bool m_preloader;
    unsigned m_sceneItem = 0;
    UT_Progress* m_progress;
    bool m_scenePlanning;
    std::unique_ptr<AS_DopeSheetRenderData> m_renderData;
    unsigned m_frameOffset;
    CM_PaletteList const* m_paletteList;
    AS_DopeSheetId m_sceneId;
    std::unique_ptr<FL_ExportBitmap> m_bitmaps;
    std::unique_ptr<FL_ExportDrawing> m_drawings;
    std::unique_ptr<FL_ExportSound> m_sounds;
    std::unique_ptr<FL_ExportMedia> m_media;
    std::unique_ptr<FL_ExportMatrix> m_matrices;
    VL_DrawingView m_drawingView;
    // While a media sprite is built: placements in the media's own frame.
    bool m_inSprite = false;
    // The merged drawings of flattened effects, kept for the run.
    std::vector<std::unique_ptr<AS_DopeSheetDrawingObj>> m_flattened;
};

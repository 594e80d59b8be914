#pragma once
// What importers draw through: drawings built page by page (or one per layer
// in multi-layer mode) over the graphics library's editing access, kept
// until the import driver places them into cells and new elements, each
// placement an undo step. Calls made out of order (no current drawing, no
// open batch) are refused with null results.

#include "AS_CellIterator.h"
#include "GR_Color.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "SDK_ImporterPlugin.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

class CAnimationSetObj;
class CGraphicOps;
class CM_BaseColorObj;
class GR_DrawingAccess;
class GR_VectorDrawingObj;
class PL_FileSpec;
class UT_Progress;

class IM_DrawingFactoryImpl : public SDK_DrawingFactory
{
public:
    struct SLayerInfo
    {
        UT_String name;
        bool wholeDrawing = true;
    };
    using PageEntries = std::list<std::pair<SLayerInfo, GR_VectorDrawingObj*>>;
    using Pages = std::vector<PageEntries>;

    IM_DrawingFactoryImpl(bool multiLayer, UT_Progress* progress);
    virtual ~IM_DrawingFactoryImpl();

    IM_DrawingFactoryImpl(const IM_DrawingFactoryImpl&) = delete;
    IM_DrawingFactoryImpl& operator=(const IM_DrawingFactoryImpl&) = delete;

    void BeginDrawing() override;
    void EndDrawing(const unsigned short* name) override;
    bool MultiLayerEnabled() override { return m_multiLayer; }
    void BeginLayer() override;
    void EndLayer(const unsigned short* name) override;
    void SetCurrentColor(StrokeSide side, const SDK_ColorID* color) override;
    void SetCurrentColor(StrokeSide side, const SDK_GradientID* gradient,
                         const SDK_Matrix2x3& matrix) override;
    void SetCurrentColor(StrokeSide side, const SDK_TextureID* texture, const SDK_Matrix2x3& matrix) override;
    void SetCurrentStrokeStyle(StrokeStyle style) override;
    void SetCurrentStrokeColor(const SDK_ColorID* color) override;
    void SetCurrentStrokeWidth(float width) override;
    SDK_StrokeID* AddStroke(SDK_LayerID* layer, int count, const int* starts, SDK_Point* points) override;
    SDK_StrokeID* copyStroke(SDK_LayerID* layer, SDK_StrokeID* stroke) override;
    int getLayerType(SDK_LayerID* layer) override;
    void beginOperations() override;
    SDK_LayerID* createLayerAbove(int layerType) override;
    void endOperations() override;
    SDK_LayerID* getDrawingLayer(int index) override;
    int getNumLayer() override;
    SDK_StrokeID* getFirstStroke(SDK_LayerID* layer) override;
    SDK_StrokeID* getNextStroke(SDK_LayerID* layer, SDK_StrokeID* stroke) override;
    SDK_ShaderID* createShaderWith(const SDK_ColorID* color) override;
    SDK_ShaderID* createShaderWith(const SDK_GradientID* gradient, const SDK_Matrix2x3& matrix) override;
    SDK_ShaderID* createShaderWith(const SDK_TextureID* texture, const SDK_Matrix2x3& matrix) override;
    SDK_ShaderID* createEraser() override;
    SDK_Framework* GetFramework() override;
    double GetModelWidth() override { return 2500.0; }
    double GetRoundingQuantum() override { return 1.0 / 1024.0; }
    bool CancelImport() override;
    SDK_box getModelBox() override;
    void changeLineStyle(SDK_StrokeID* stroke, StrokeStyle style) override;
    void setShader(SDK_StrokeID* stroke, StrokeSide side, SDK_ShaderID* shader) override;
    SDK_ShaderID* getCurrentColor(StrokeSide side) override;
    void getStrokeData(SDK_StrokeID* stroke) override;
    SDK_StrokeID* InsertStroke(SDK_LayerID* layer) override;
    void setCurrentShader(StrokeSide side, SDK_ShaderID* shader) override;
    SDK_ShaderID* createClipShader() override;
    void clearStrokeData() override;
    void AppendPoint(const SDK_Point& point, bool onCurve) override;
    bool closePath() override;

    virtual SDK_ShaderID* createShaderWith(const CM_BaseColorObj* color, const GR_Matrix2x3& matrix);

    // The pages collected; placing them hands the drawings on (ForgetPages).
    const Pages& GetPages() const { return m_pages; }
    bool HasDrawings() const;
    void ForgetPages() { m_pages.clear(); }
    const GR_StrokeData& GetCurrentStrokeData() const { return m_strokeData; }
    GR_VectorDrawingObj* GetCurrentDrawing() const { return m_drawing; }

    // Placement, each step one undo entry of the project.
    static void InsertDrawings(CAnimationSetObj* project, AS_CellIterator& cell, const Pages& pages);
    static bool AddVectorLevel(CAnimationSetObj* project, AS_CellIterator& cell, const UT_String& name,
                               bool first);
    // The drawing passes to the scene (or is deleted when no cell could be made).
    static void InsertDrawingIntoCell(CAnimationSetObj* project, AS_CellIterator& cell,
                                      GR_VectorDrawingObj* drawing, const UT_String& label = UT_String());

    // Illustrator and PDF files through the built-in reader, every other file
    // through the plug-in claiming its extension; texts for the user go to
    // report. True when a file was imported.
    static bool ImportDrawingsFromList(const AS_CellIterator& cell, const std::vector<PL_FileSpec>& files,
                                       CAnimationSetObj* project, UT_String& report, bool multiLayer,
                                       UT_Progress* progress);
    // Calls the importer on one file: the path limit and the plug-in's
    // failures are reported instead of crossing the boundary.
    static int CallImporter(SDK_DrawingImporter* importer, const PL_FileSpec& file,
                            IM_DrawingFactoryImpl& factory, UT_String& report);
    static constexpr std::size_t kPathUnits = 1024;

private:
    void StartDrawing();
    void EndCurrent(const unsigned short* name, bool whole);
    void SetSideColor(StrokeSide side, UT_SharedPtr<GR_Color> color);
    bool Drawing() const { return m_drawing != nullptr; }
    bool OwnsLayer(SDK_LayerID* layer) const;

    std::unique_ptr<CGraphicOps> m_ops;
    std::unique_ptr<GR_DrawingAccess> m_access;
    GR_VectorDrawingObj* m_drawing = nullptr;
    GR_StrokeData m_strokeData;
    UT_Progress* m_progress;
    Pages m_pages;
    int m_pageCount = 0;
    bool m_multiLayer;
    std::vector<UT_SharedPtr<GR_Color>> m_shaders;
};

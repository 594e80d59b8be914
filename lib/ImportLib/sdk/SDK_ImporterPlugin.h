#pragma once
// The one header an importer plug-in compiles against. It names only what
// crosses between the program and a plug-in: the framework a plug-in
// registers its importers with, the message handler and palette manager it
// reaches through it, the drawing factory it draws through, and the handles
// that travel with them. Nothing here changes without a new
// SDK_IMPORTER_ABI_VERSION.
//
// A plug-in is a shared object ("*.so") in the program's "PlugIns" folder
// that exports two unmangled functions:
//
//     extern "C" int SDKImporterAbiVersion();        // SDK_IMPORTER_ABI_VERSION
//     extern "C" void SDKImporterInit(SDK_Framework*); // registers importers
//
// SDK_IMPORTER_EXPORT_ABI_VERSION() defines the first. The program calls
// SDKImporterInit only when the versions agree. Importers stay owned by the
// plug-in and must outlive their registration. Exceptions must not leave a
// plug-in; the program catches and reports those that do.

#include <cstdint>

#define SDK_IMPORTER_ABI_VERSION 1

#define SDK_IMPORTER_EXPORT_ABI_VERSION()                                                                    \
    extern "C" __attribute__((visibility("default"))) int SDKImporterAbiVersion()                            \
    {                                                                                                        \
        return SDK_IMPORTER_ABI_VERSION;                                                                     \
    }

// Opaque handles: the program knows what they are, plug-ins only pass them on.
struct SDK_Palette;
struct SDK_ColorID;
struct SDK_GradientID;
struct SDK_TextureID;
struct SDK_LayerID;
struct SDK_StrokeID;
struct SDK_ShaderID;

struct SDK_RGBA
{
    unsigned char red;
    unsigned char green;
    unsigned char blue;
    unsigned char alpha;
};

struct SDK_Gradient
{
    static constexpr int kMaxStops = 8;
    int type;      // nonzero linear, 0 radial
    int stopCount; // 0 to 8; the program uses no more than 8
    SDK_RGBA colors[kMaxStops];
    float positions[kMaxStops]; // 0.0 to 1.0
};
static_assert(sizeof(SDK_Gradient) == 72, "SDK_Gradient is 72 bytes");

struct SDK_Point
{
    float x;
    float y;
};

struct SDK_Matrix2x3
{
    double m[6]; // in the order of the program's 2x3 matrices
};

struct SDK_box
{
    SDK_box() : empty(true), minX(0), minY(0), maxX(0), maxY(0) {}
    SDK_box(bool isEmpty, double x0, double y0, double x1, double y1)
        : empty(isEmpty), minX(static_cast<float>(x0)), minY(static_cast<float>(y0)),
          maxX(static_cast<float>(x1)), maxY(static_cast<float>(y1))
    {
    }
    bool empty;
    float minX;
    float minY;
    float maxX;
    float maxY;
};

class SDK_MessageHandler
{
public:
    enum UnsupportedFeature : int {
        kText = 0,
        kEvenOddClip = 1,
        kEvenOddFill = 2,
        kLineJoinType = 3,
        kLineCapStyle = 4,
        kLineDash = 5,
        kShadingType = 6,
        kImageMask = 7,
        kOther = 8,
    };
    using MessageFlags = int;

    virtual ~SDK_MessageHandler() = default;
    // UTF-16, NUL-terminated; recorded, not shown.
    virtual void HandleMessage(MessageFlags flags, const unsigned short* text) = 0;
    virtual void HandleUnsupportedFeatureWarning(UnsupportedFeature feature) = 0;
};

class SDK_PaletteManager
{
public:
    virtual ~SDK_PaletteManager() = default;
    virtual SDK_Palette* FindOrAddPalette(const char* name) = 0;
    virtual SDK_Palette* AddPalette(const char* name) = 0;
    virtual SDK_ColorID* FindOrAddColor(SDK_Palette* palette, const SDK_RGBA& rgba) = 0;
    virtual SDK_ColorID* AddColor(SDK_Palette* palette, const SDK_RGBA& rgba) = 0;
    virtual SDK_GradientID* FindOrAddGradient(SDK_Palette* palette, const SDK_Gradient& gradient) = 0;
    virtual SDK_GradientID* AddGradient(SDK_Palette* palette, const SDK_Gradient& gradient) = 0;
    virtual SDK_TextureID* AddTexture(SDK_Palette* palette, int width, int height, const SDK_RGBA* pixels,
                                      bool tiled) = 0;
};

class SDK_Framework;

// Drawings are made page by page: BeginDrawing, strokes (or, when
// MultiLayerEnabled, BeginLayer ... EndLayer pairs), EndDrawing.
class SDK_DrawingFactory
{
public:
    enum StrokeSide : int { kSide0 = 0, kSide1 = 1 };
    // The line types 0 (none) to 4 (thick line).
    using StrokeStyle = int;

    virtual void BeginDrawing() = 0;
    virtual void EndDrawing(const unsigned short* name) = 0;
    virtual bool MultiLayerEnabled() = 0;
    virtual void BeginLayer() = 0;
    virtual void EndLayer(const unsigned short* name) = 0;
    virtual void SetCurrentColor(StrokeSide side, const SDK_ColorID* color) = 0;
    virtual void SetCurrentColor(StrokeSide side, const SDK_GradientID* gradient,
                                 const SDK_Matrix2x3& matrix) = 0;
    virtual void SetCurrentColor(StrokeSide side, const SDK_TextureID* texture,
                                 const SDK_Matrix2x3& matrix) = 0;
    virtual void SetCurrentStrokeStyle(StrokeStyle style) = 0;
    virtual void SetCurrentStrokeColor(const SDK_ColorID* color) = 0;
    virtual void SetCurrentStrokeWidth(float width) = 0;
    // starts: count indexes of on-curve points into points.
    virtual SDK_StrokeID* AddStroke(SDK_LayerID* layer, int count, const int* starts, SDK_Point* points) = 0;
    virtual SDK_StrokeID* copyStroke(SDK_LayerID* layer, SDK_StrokeID* stroke) = 0;
    virtual int getLayerType(SDK_LayerID* layer) = 0;
    virtual void beginOperations() = 0;
    virtual SDK_LayerID* createLayerAbove(int layerType) = 0;
    virtual void endOperations() = 0;
    virtual SDK_LayerID* getDrawingLayer(int index) = 0;
    virtual int getNumLayer() = 0;
    virtual SDK_StrokeID* getFirstStroke(SDK_LayerID* layer) = 0;
    virtual SDK_StrokeID* getNextStroke(SDK_LayerID* layer, SDK_StrokeID* stroke) = 0;
    virtual SDK_ShaderID* createShaderWith(const SDK_ColorID* color) = 0;
    virtual SDK_ShaderID* createShaderWith(const SDK_GradientID* gradient, const SDK_Matrix2x3& matrix) = 0;
    virtual SDK_ShaderID* createShaderWith(const SDK_TextureID* texture, const SDK_Matrix2x3& matrix) = 0;
    virtual SDK_ShaderID* createEraser() = 0;
    virtual SDK_Framework* GetFramework() = 0;
    virtual double GetModelWidth() = 0;
    virtual double GetRoundingQuantum() = 0;
    virtual bool CancelImport() = 0;
    virtual SDK_box getModelBox() = 0;
    virtual void changeLineStyle(SDK_StrokeID* stroke, StrokeStyle style) = 0;
    virtual void setShader(SDK_StrokeID* stroke, StrokeSide side, SDK_ShaderID* shader) = 0;
    virtual SDK_ShaderID* getCurrentColor(StrokeSide side) = 0;
    virtual void getStrokeData(SDK_StrokeID* stroke) = 0;
    virtual SDK_StrokeID* InsertStroke(SDK_LayerID* layer) = 0;
    virtual void setCurrentShader(StrokeSide side, SDK_ShaderID* shader) = 0;
    virtual SDK_ShaderID* createClipShader() = 0;
    virtual void clearStrokeData() = 0;
    virtual void AppendPoint(const SDK_Point& point, bool onCurve) = 0;
    virtual bool closePath() = 0;

protected:
    // Importers never delete the factory.
    ~SDK_DrawingFactory() = default;
};

// Implemented by plug-ins.
class SDK_DrawingImporter
{
public:
    // path: UTF-16, NUL-terminated; negative answers are failures.
    virtual int Import(const unsigned short* path, SDK_DrawingFactory* factory) = 0;
    // The label in file dialogs ("Foo Files ").
    virtual const char* GetFormatName() = 0;
    virtual int GetExtensionCount() = 0;
    // Without the dot.
    virtual const char* GetExtension(int index) = 0;

protected:
    ~SDK_DrawingImporter() = default;
};

// Registered only; the program calls nothing on it.
class SDK_MovieImporter
{
protected:
    ~SDK_MovieImporter() = default;
};

class SDK_Framework
{
public:
    virtual ~SDK_Framework() = default;
    virtual void RegisterDrawingImporter(SDK_DrawingImporter* importer) = 0;
    virtual void UnregisterDrawingImporter(SDK_DrawingImporter* importer) = 0;
    virtual void RegisterMovieImporter(SDK_MovieImporter* importer) = 0;
    virtual void UnregisterMovieImporter(SDK_MovieImporter* importer) = 0;
    virtual SDK_MessageHandler* GetMessageHandler() = 0;
    virtual SDK_PaletteManager* GetPaletteManager() = 0;
};

extern "C" {
using SDK_ImporterAbiVersionFunc = int (*)();
using SDK_ImporterInitFunc = void (*)(SDK_Framework*);
}

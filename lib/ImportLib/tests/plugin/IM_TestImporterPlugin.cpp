// An importer plug-in of the tests, built against the plug-in header alone.
// It reads "*.tdr" files of lines "page", "layer", "stroke x0 y0 x1 y1" and
// "fail", drawing each stroke in a colour of a palette "Test Import", and
// reports a dashed line as unsupported; "*.tdx" files make it throw.

#include "SDK_ImporterPlugin.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// SDKImporterInit sets this, and Import relies on it for palettes and messages, so no import may
// run before that start has succeeded.
SDK_Framework* s_framework = nullptr;

// Keeps ASCII units and turns each other unit into '?', so the two units 'a' and 0x00E9 give "a?".
// A null path gives an empty string.
std::string Utf8Path(const unsigned short* path)
{
    std::string out;
    for (; path && *path; ++path)
        out += static_cast<char>(*path < 128 ? *path : '?');
    return out;
}

// The result points at the one static buffer, so it holds only until the next call. Text beyond 63
// characters is cut to leave room for the closing zero.
const unsigned short* Name(const char* text)
{
    static unsigned short buffer[64];
    std::size_t k = 0;
    for (; text[k] && k < 63; ++k)
        buffer[k] = static_cast<unsigned char>(text[k]);
    buffer[k] = 0;
    return buffer;
}

class TestDrawingImporter : public SDK_DrawingImporter
{
public:
    int Import(const unsigned short* path, SDK_DrawingFactory* factory) override
    {
        // The file is opened before the framework is touched, so a path that cannot be opened adds
        // no palette and begins no drawing.
        std::FILE* file = std::fopen(Utf8Path(path).c_str(), "r");
        if (!file)
            return -1;
        SDK_PaletteManager* palettes = s_framework->GetPaletteManager();
        SDK_Palette* palette = palettes->FindOrAddPalette("Test Import");
        const SDK_RGBA red{255, 0, 0, 255};
        SDK_ColorID* color = palettes->FindOrAddColor(palette, red);
        SDK_Gradient gradient{};
        gradient.type = 1;
        gradient.stopCount = 40; // more than a gradient holds: the program keeps 8
        // Only the slots that exist are filled, whatever stopCount claims. The last of 8 stops, k
        // = 7, gets red 210 and position 1.0.
        for (int k = 0; k < SDK_Gradient::kMaxStops; ++k) {
            gradient.colors[k] = SDK_RGBA{static_cast<unsigned char>(k * 30), 0, 0, 255};
            gradient.positions[k] = static_cast<float>(k) / 7.0f;
        }
        palettes->FindOrAddGradient(palette, gradient);
        bool open = false;
        bool layerOpen = false;
        int result = 0;
        char line[256];
        SDK_LayerID* layer = nullptr;
        while (std::fgets(line, sizeof line, file)) {
            if (std::strncmp(line, "page", 4) == 0) {
                // A new page first closes what the last one left open, the layer before its
                // drawing.
                if (layerOpen)
                    factory->EndLayer(Name("layer"));
                if (open)
                    factory->EndDrawing(Name("page"));
                factory->BeginDrawing();
                open = true;
                layerOpen = false;
                layer = nullptr;
                // Without multi-layer support the page gets its single layer at once. Later
                // "layer" lines then match no branch and are skipped, and layerOpen stays false,
                // so EndLayer is not called for a layer that BeginLayer never began.
                if (!factory->MultiLayerEnabled()) {
                    factory->beginOperations();
                    layer = factory->createLayerAbove(0);
                }
            } else if (std::strncmp(line, "layer", 5) == 0 && factory->MultiLayerEnabled()) {
                if (layerOpen)
                    factory->EndLayer(Name("layer"));
                factory->BeginLayer();
                layerOpen = true;
                factory->beginOperations();
                layer = factory->createLayerAbove(0);
            } else if (std::strncmp(line, "stroke", 6) == 0) {
                SDK_Point points[2];
                // A stroke line with fewer than four numbers is skipped and the import goes on.
                if (std::sscanf(line + 6, "%f %f %f %f", &points[0].x, &points[0].y, &points[1].x,
                                &points[1].y) != 4)
                    continue;
                const int starts[2] = {0, 1};
                factory->SetCurrentStrokeStyle(4);
                factory->SetCurrentStrokeColor(color);
                factory->SetCurrentStrokeWidth(2.0f);
                factory->AddStroke(layer, 2, starts, points);
            } else if (std::strncmp(line, "dash", 4) == 0) {
                s_framework->GetMessageHandler()->HandleUnsupportedFeatureWarning(
                    SDK_MessageHandler::kLineDash);
            } else if (std::strncmp(line, "fail", 4) == 0) {
                // Reading continues after this, so the strokes that follow are still drawn and
                // open drawings are still ended. Only the return value tells of the failure.
                result = -1;
            }
        }
        // The end of the file closes the last layer and page, since no later "page" line will.
        if (layerOpen)
            factory->EndLayer(Name("layer"));
        if (open)
            factory->EndDrawing(Name("page"));
        std::fclose(file);
        return result;
    }
    const char* GetFormatName() override { return "Test Drawings "; }
    int GetExtensionCount() override { return 2; }
    const char* GetExtension(int index) override { return index == 0 ? "tdr" : "ai"; }
};

class ThrowingImporter : public SDK_DrawingImporter
{
public:
    // Throws before it looks at its arguments, so the file need not exist or be readable.
    int Import(const unsigned short*, SDK_DrawingFactory*) override { throw std::runtime_error("broken"); }
    const char* GetFormatName() override { return "Broken "; }
    int GetExtensionCount() override { return 1; }
    const char* GetExtension(int) override { return "tdx"; }
};

// The framework is given the addresses of these two objects, so they are static and outlive
// SDKImporterInit.
TestDrawingImporter s_testImporter;
ThrowingImporter s_throwingImporter;

} // namespace

#ifdef IM_TEST_STALE_ABI
// Built for another version of the program: never to be started.
extern "C" __attribute__((visibility("default"))) int SDKImporterAbiVersion()
{
    // One more than the header's number, so it can never equal the version this plug-in was built
    // with.
    return SDK_IMPORTER_ABI_VERSION + 1;
}
#else
SDK_IMPORTER_EXPORT_ABI_VERSION()
#endif

extern "C" __attribute__((visibility("default"))) void SDKImporterInit(SDK_Framework* framework)
{
#ifdef IM_TEST_THROWING_INIT
    // Registers one importer, then fails to start.
    framework->RegisterDrawingImporter(&s_throwingImporter);
    // Leaves with one importer already registered and s_framework still null; the statements below
    // are not reached in this build.
    throw std::runtime_error("cannot start");
#endif
    // Stored before the registrations, so that an importer already has its framework once it is
    // known to the program.
    s_framework = framework;
    framework->RegisterDrawingImporter(&s_testImporter);
    // The same object is registered a second time on purpose of the test data: the program is
    // handed a duplicate pointer.
    framework->RegisterDrawingImporter(&s_testImporter);
    framework->RegisterDrawingImporter(&s_throwingImporter);
}

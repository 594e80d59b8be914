// The template shipped with the program ("Blink.zqv": an eye open, half shut
// and closed) is made here through the model and the template writer, and
// compared with the resource. Run with TB_WRITE_SHIPPED_BLINK=<path> to write
// the resource again after changing the artwork.
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CM_PaletteList.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "EX_TestProject.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "PR_Preferences.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TemplateMgr.h"
#include "TB_TestLibrary.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr double kBlinkPi = 3.14159265358979323846;

// The outline of an eye centred on the origin: two arcs meeting at the
// corners (-width / 2, 0) and (width / 2, 0), opened to the height.
GR_BezierPath2d EyeOutline(double width, double height)
{
    GR_BezierPath2d path;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        path.Append({width * (t - 0.5), height / 2 * std::sin(kBlinkPi * t)}, true);
    }
    for (int i = kSteps - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps;
        path.Append({width * (t - 0.5), -height / 2 * std::sin(kBlinkPi * t)}, true);
    }
    return path;
}

// A closed polygon of the sides around (x, y).
GR_BezierPath2d Round(double x, double y, double radius, int sides = 16)
{
    GR_BezierPath2d path;
    for (int i = 0; i <= sides; ++i) {
        const double a = 2 * kBlinkPi * (i % sides) / sides;
        path.Append({x + radius * std::cos(a), y + radius * std::sin(a)}, true);
    }
    return path;
}

void Fill(GR_Layer& layer, GR_Point2d inside)
{
    GR_Contour* contour = layer.FindContainingContour(inside);
    ASSERT_NE(contour, nullptr) << inside.x << "," << inside.y;
    contour->SetContourColor(GR_Color::CreateWith(CM_PaletteList::kDefaultColorId));
}

// An eye of the opening: a filled rim between two outlines and, when
// open enough, a filled iris of the radius, set down by the drop.
GR_VectorDrawingObj* Eye(double height, double iris, double drop)
{
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    EXPECT_NE(vectortest::AddStroke(layer, EyeOutline(3000, height)), nullptr);
    EXPECT_NE(vectortest::AddStroke(layer, EyeOutline(2700, height - 300)), nullptr);
    Fill(layer, {0, height / 2 - 75});
    if (iris > 0) {
        EXPECT_NE(vectortest::AddStroke(layer, Round(0, -drop, iris)), nullptr);
        Fill(layer, {0, -drop});
    }
    return drawing;
}

GR_VectorDrawingObj* OpenEye()
{
    return Eye(1500, 450, 0);
}

GR_VectorDrawingObj* HalfEye()
{
    return Eye(800, 180, 40);
}

// Closed: one thin filled lid.
GR_VectorDrawingObj* ClosedEye()
{
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    EXPECT_NE(vectortest::AddStroke(layer, EyeOutline(3000, 200)), nullptr);
    Fill(layer, {0, 0});
    return drawing;
}

// The bytes with the ids blanked: the ids a project makes come from the
// clock, so two runs write them apart. Each byte where two makings differ
// blanks the eight-byte id around it.
std::vector<unsigned char> WithoutIds(std::vector<unsigned char> bytes, const std::vector<unsigned char>& one,
                                      const std::vector<unsigned char>& other)
{
    for (std::size_t i = 0; i < one.size() && i < other.size(); ++i)
        if (one[i] != other[i])
            for (std::size_t k = i >= 7 ? i - 7 : 0; k < i + 8 && k < bytes.size(); ++k)
                bytes[k] = 0;
    return bytes;
}

std::vector<unsigned char> ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

class TB_ShippedBlink : public ::testing::Test, public TB_LibraryFixture
{
protected:
    std::vector<unsigned char> Make(const char* file);
};

// The template written from a new project of the three drawings.
std::vector<unsigned char> TB_ShippedBlink::Make(const char* file)
{
    extest::TestProject scenes;
    CDopeSheetObj& scene = *scenes.first;
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Blink"), scene.GetNextLevelId());
    scene.AddLevel(level);
    const DopeSheetDrawingId open = level->CreateDrawing(UT_String("open"));
    const DopeSheetDrawingId half = level->CreateDrawing(UT_String("half"));
    const DopeSheetDrawingId closed = level->CreateDrawing(UT_String("closed"));
    level->GetDrawing(open)->SetDrawingObj(OpenEye());
    level->GetDrawing(half)->SetDrawingObj(HalfEye());
    level->GetDrawing(closed)->SetDrawingObj(ClosedEye());
    // Open, shutting, shut, opening, open.
    const DopeSheetDrawingId frames[] = {open, open, half, closed, half, open};
    for (unsigned f = 0; f < std::size(frames); ++f)
        level->SetCellDrawingId(frames[f], f);

    PR_Preferences& preferences = PR_Preferences::GetInstance();
    const UT_String name = preferences.m_templateName;
    const UT_String copyright = preferences.m_templateCopyright;
    preferences.m_templateName = UT_String("Artist");
    preferences.m_templateCopyright = UT_String("All rights reserved");
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    DD_CellItrDragAdapter payload(
        scene, order, AS_COVisIdxCol{order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level->GetLevelId())},
        0, 5, DD_DragMode());
    std::unique_ptr<TB_CatalogRootNode> root = Root();
    auto* blink = new TB_QuorrelTemplate(root.get(), UT_String("Blink.zqv"), payload);
    root->AddChild(blink);
    preferences.m_templateName = name;
    preferences.m_templateCopyright = copyright;
    blink->SaveTemplateToDisk(Spec(file));
    return ReadFile(file);
}

TEST_F(TB_ShippedBlink, the_shipped_blink_template_is_the_one_made_from_its_three_drawings)
{
    const std::vector<unsigned char> made = Make("Blink.zqv");
    const std::vector<unsigned char> again = Make("Again.zqv");
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.size(), again.size());

    if (const char* target = std::getenv("TB_WRITE_SHIPPED_BLINK")) {
        QFile::remove(QString::fromLocal8Bit(target));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(Native("Blink.zqv")), QString::fromLocal8Bit(target)));
    }
    const QString shipped = QFileInfo(TB_TemplateMgr::GetShippedCatalog().GetDisplayFilePath().ToQString())
                                .dir()
                                .filePath("Blink.zqv");
    const std::vector<unsigned char> kept = ReadAll(shipped);
    ASSERT_EQ(kept.size(), made.size()) << shipped.toStdString();
    EXPECT_TRUE(WithoutIds(kept, made, again) == WithoutIds(made, made, again))
        << shipped.toStdString() << " differs from the template made here";
}

} // namespace

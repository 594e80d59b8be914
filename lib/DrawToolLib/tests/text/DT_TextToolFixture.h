#pragma once
// The program's tools in the 200 x 150 drawing view with the text tool
// chosen, fonts of fixed metrics (every glyph advances 1000 and is a
// 900 x 1400 box, ascender 1600, descender -400, at the 72-point reference
// size), the font panel at 36 points, and helpers that press, drag, type and
// read the drawing's text blocks back. The view is zoomed in to about 3.5
// model units a pixel.

#include "DT_HandleStyle.h"
#include "DT_TextAccess.h"
#include "DT_TextTool.h"
#include "FUI_FontPropObservable.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "selection/DT_SelectToolFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>
#include <vector>

class DT_TextToolFixture : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        UT_Link<const GR_TextFontAccess>::Install(&m_fonts);
        FUI_GlobalFontPropObservable = FUI_FontPropObservable();
        FUI_GlobalFontPropObservable.m_size = 36;
        FUI_GlobalFontPropObservable.m_penStyle = {7, 0};
        DT_SelectToolFixture::SetUp();
        // About 3.5 model units a pixel.
        for (int i = 0; i < 8; ++i)
            m_view->geometry.ZoomIn();
        m_view->SetUp();
        m_manager->OnTextTool();
    }
    void TearDown() override
    {
        DT_SelectToolFixture::TearDown();
        UT_Link<const GR_TextFontAccess>::Install(nullptr);
    }

    DT_TextTool& Text() const { return dynamic_cast<DT_TextTool&>(*m_manager->GetDrawingTool()); }
    DT_TextAccess& Engine() const { return *Text().GetTextAccess(); }

    // The text blocks from the bottom of the text order up.
    std::vector<GR_TextLayer*> Blocks() const
    {
        std::vector<GR_TextLayer*> blocks;
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(Context().GetDrawingObj());
        for (GR_TextNode* node = drawing ? drawing->GetBottomTextNode() : nullptr; node;
             node = node->GetNextTextNode())
            blocks.push_back(node->GetTextLayer());
        return blocks;
    }
    static std::string Content(GR_TextLayer const& layer)
    {
        GR_TextLayer copy;
        copy = layer;
        copy.selectAll();
        return copy.getSelectedText().utf8();
    }
    static GR_Box2d Box(GR_TextLayer const& layer)
    {
        GR_Point2d corners[4];
        layer.getTransfoBox(corners);
        GR_Box2d box;
        for (GR_Point2d const& corner : corners)
            box.AddClosed(corner);
        return box;
    }
    // The view pixel of a model point, rounded.
    QPoint Pixel(GR_Point2d const& model) const
    {
        const GR_Point2d device = Device(model);
        return QPoint(static_cast<int>(std::lround(device.x)), static_cast<int>(std::lround(device.y)));
    }
    // Model units per view pixel.
    double UnitsPerPixel() const { return Ops().DeviceToModel(1.0); }

    void Type(char const* text)
    {
        for (char const* c = text; *c; ++c)
            QTest::keyClick(Window(), *c, m_held);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window(), key, modifiers | m_held);
    }
    // A new block at the view point holding the text, typing in it.
    GR_TextLayer& Write(QPoint at, char const* text)
    {
        Click(at);
        Type(text);
        return *Blocks().back();
    }
    void DoubleClick(QPoint at) { QTest::mouseDClick(Window(), Qt::LeftButton, m_held, at); }
    // Undo then redo through the undo manager give back both states.
    void ExpectUndoAndRedoGiveBack(std::vector<unsigned char> const& before)
    {
        const std::vector<unsigned char> after = Bytes();
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Bytes(), before);
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(Bytes(), after);
    }
    static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

    GR_TestFonts m_fonts;
};

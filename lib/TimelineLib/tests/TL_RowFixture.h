#pragma once
// Rows drawn into an image: a row list that holds the rows it is given, a
// window for the rows' pictures, and colours read back as 0x00BBGGRR.

#include "TL_BasicWindowQT.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_PallixLayerList.h"
#include "TL_RecordingWindow.h"
#include "TL_TimelineMapper.h"

#include <QImage>
#include <QPainter>

class TL_TestRows : public TL_PallixLayerList
{
public:
    // Takes the row; it is visible unless told otherwise.
    template <class Row> Row* Add(Row* row, bool visible = true)
    {
        m_layers.push_back(row);
        if (visible)
            m_visibleRows.push_back(int(m_layers.size()) - 1);
        return row;
    }
    void SetWaveforms(bool on) { SetDrawSoundWaveforms(on); }
};

// A row of no particular kind.
class TL_PlainRow : public TL_Layer
{
public:
    TL_PlainRow(const UT_String& name, int depth, int start, int frames, unsigned long bar = 0x00808080)
        : TL_Layer(nullptr, name, depth, true, false, false, true, start, frames, 0, bar, false, 0,
                   UT_String(), false, false, false)
    {
    }
    TL_Bitmap* GetLayerImage() const override { return nullptr; }
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    bool CanShowImplicitPeg() const override { return false; }
    bool DoCellsSelection() const override { return m_cells; }

    bool m_cells = true;
};

class TL_Picture
{
public:
    TL_Picture(int width, int height) : m_image(width, height, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
    }
    ~TL_Picture()
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    TL_GraphicToolbox& Toolbox() { return m_toolbox; }
    const QImage& Done()
    {
        if (m_painter.isActive())
            m_painter.end();
        return m_image;
    }
    static unsigned long At(const QImage& image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return static_cast<unsigned long>(c.red()) | static_cast<unsigned long>(c.green()) << 8 |
               static_cast<unsigned long>(c.blue()) << 16;
    }
    // How many pixels of the rectangle have the colour.
    static int Count(const QImage& image, int x, int y, int width, int height, unsigned long colour)
    {
        int count = 0;
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i)
                count += At(image, i, j) == colour;
        return count;
    }

private:
    QImage m_image;
    QPainter m_painter;
    TL_GraphicToolbox m_toolbox{&m_painter, nullptr};
};

constexpr unsigned long kTestWhite = 0x00FFFFFF;
constexpr unsigned long kTestBlack = 0x00000000;

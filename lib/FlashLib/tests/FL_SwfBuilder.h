#pragma once
// Hand-built SWF movies for the import tests: tags as bytes, any tag the
// program never writes included, wrapped in an uncompressed header.

#include "flaActionRecord.h"
#include "flaDefineShape.h"
#include "flaDump.h"

#include <cstdint>
#include <memory>
#include <vector>

class FL_SwfBuilder
{
public:
    using Bytes = std::vector<unsigned char>;

    FL_SwfBuilder(int width = 550, int height = 400, int fps = 12)
        : m_width(width), m_height(height), m_fps(fps)
    {
    }

    // A tag in the long form when asked or when the body needs it.
    FL_SwfBuilder& Tag(int code, Bytes const& body = {}, bool longForm = false)
    {
        if (!longForm && body.size() < 63) {
            U16(static_cast<unsigned>((code << 6) | static_cast<int>(body.size())));
        } else {
            U16(static_cast<unsigned>((code << 6) | 63));
            U32(static_cast<std::uint32_t>(body.size()));
        }
        m_tags.insert(m_tags.end(), body.begin(), body.end());
        return *this;
    }
    // Tags written elsewhere, already framed.
    FL_SwfBuilder& Raw(Bytes const& tags)
    {
        m_tags.insert(m_tags.end(), tags.begin(), tags.end());
        return *this;
    }
    FL_SwfBuilder& ShowFrame()
    {
        ++m_frames;
        return Tag(1);
    }

    // The header's frame count, when it should differ from the ShowFrames.
    FL_SwfBuilder& HeaderFrames(int count)
    {
        m_headerFrames = count;
        return *this;
    }

    Bytes Movie() const
    {
        const int frames = m_headerFrames >= 0 ? m_headerFrames : m_frames;
        Bytes rect = Rect(0, m_width * 20, 0, m_height * 20);
        Bytes out = {'F', 'W', 'S', 6, 0, 0, 0, 0};
        out.insert(out.end(), rect.begin(), rect.end());
        out.push_back(0);
        out.push_back(static_cast<unsigned char>(m_fps));
        out.push_back(static_cast<unsigned char>(frames & 0xff));
        out.push_back(static_cast<unsigned char>(frames >> 8));
        out.insert(out.end(), m_tags.begin(), m_tags.end());
        out.push_back(0); // End
        out.push_back(0);
        const auto size = static_cast<std::uint32_t>(out.size());
        for (int i = 0; i < 4; ++i)
            out[4 + i] = static_cast<unsigned char>(size >> (8 * i));
        return out;
    }

    // A RECT of signed twips, 15 bits a side.
    static Bytes Rect(int xmin, int xmax, int ymin, int ymax)
    {
        Bits bits;
        bits.Put(15, 5);
        for (int v : {xmin, xmax, ymin, ymax})
            bits.Put(static_cast<std::uint32_t>(v) & 0x7fff, 15);
        return bits.bytes;
    }

    struct Bits
    {
        Bytes bytes;
        int used = 8;
        void Put(std::uint32_t value, int count)
        {
            for (int i = count - 1; i >= 0; --i) {
                if (used == 8) {
                    bytes.push_back(0);
                    used = 0;
                }
                if ((value >> i) & 1u)
                    bytes.back() |= static_cast<unsigned char>(0x80 >> used);
                ++used;
            }
        }
    };

private:
    void U16(unsigned v)
    {
        m_tags.push_back(static_cast<unsigned char>(v & 0xff));
        m_tags.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    }
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_tags.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }

    int m_width;
    int m_height;
    int m_fps;
    int m_frames = 0;
    int m_headerFrames = -1;
    Bytes m_tags;
};

// A filled square of the side (pixels) in the colour, with its corner at the origin.
inline std::unique_ptr<flaDefineShape> FL_SquareShape(int id, unsigned char r, unsigned char g,
                                                      unsigned char b, float side = 50)
{
    auto square = std::make_unique<flaDefineShape>();
    square->SetId(id);
    square->GetBoundingBox().SetBounds(0, side, 0, side);
    square->SetHasAltFillStyle(true);
    square->SetHasMove(true);
    square->SetMovePoint(0, 0);
    square->AddFillStyle(0)->SetColor(r, g, b);
    const float sides[4][2] = {{side, 0}, {0, side}, {-side, 0}, {0, -side}};
    for (auto const& step : sides) {
        flaLine* line = square->AddLine();
        line->SetPoint(step[0], step[1]);
        line->SetHasY(step[0] == 0);
    }
    return square;
}

// A record as the tag it writes.
inline FL_SwfBuilder::Bytes FL_RecordBytes(flaActionRecord& record)
{
    flaDump writer(400, nullptr);
    record.DumpActionRecordInFile(writer);
    return writer.GetBytes();
}

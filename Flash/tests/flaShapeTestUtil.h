/*
 * Makes random shapes and carries a character through the writer and back, so that what was
 * written can be compared with what is read. flaWrittenCharacter yields a bare definition tag
 * without a movie header, which is the form flaReadShapeTag expects. Both must be given the same
 * scale, or the shape comes back larger or smaller.
 */
#pragma once
// Shapes for the tests: random ones of several style groups, and the
// reading of a written DefineShape tag back into a shape.

#include "flaDump.h"
#include "flaGeometry.h"
#include "flaRead.h"

#include <memory>
#include <random>
#include <vector>

constexpr int kShapeTestScale = 640;

// The first tag of the written bytes read as a shape with its id.
inline std::unique_ptr<flaGeometry> flaReadShapeTag(std::vector<unsigned char> const& bytes,
                                                    int scale = kShapeTestScale)
{
    flaRead reader(static_cast<int>(bytes.size()), bytes.data());
    // Turns twips back into shape units, with 20 twips to a pixel and scale pixels to a unit: at
    // 640 a stored 6400 becomes 0.5.
    reader.SetUnitFactor(1.0f / (20.0f * static_cast<float>(scale)));
    const int code = reader.GetTag();
    const int id = reader.GetWord();
    // Code 32 is DefineShape3, whose colours carry an alpha byte. The id must already be read,
    // because the shape takes over the reader from the position after it.
    auto shape = std::make_unique<flaGeometry>(id, reader, code == 32);
    shape->BuildBloated();
    return shape;
}

inline std::vector<unsigned char> flaWrittenCharacter(flaCharacter const& character,
                                                      int scale = kShapeTestScale)
{
    flaDump writer(scale, nullptr);
    character.DumpCharacterInFile(writer);
    return writer.GetBytes();
}

// groups style groups, each with fills fill colours of every kind, a few
// lines and strokes strokes, each starting somewhere new.
inline std::unique_ptr<flaGeometry> flaRandomShape(unsigned seed, int groups, int fills, int strokes)
{
    // Equal seeds give equal shapes with one standard library; the distributions may draw
    // differently in another. An added, dropped or reordered draw changes the shapes of existing
    // seeds.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-0.6f, 0.6f);
    std::uniform_int_distribution<int> byte(0, 255);
    auto shape = std::make_unique<flaGeometry>(7);
    for (int g = 0; g < groups; ++g) {
        flaSubGeometry* group = shape->AddChildGeometry();
        std::vector<flaColor*> fillColours;
        for (int i = 0; i < fills; ++i) {
            const flaRGBA rgba{
                static_cast<unsigned char>(byte(random)), static_cast<unsigned char>(byte(random)),
                static_cast<unsigned char>(byte(random)), static_cast<unsigned char>(byte(random))};
            // Fills 0 and 1 are solid, 2 is a linear gradient, 3 a bitmap and 6 a radial gradient,
            // so it takes at least seven fills to get every kind.
            switch (i % 4) {
            case 0:
            case 1:
                fillColours.push_back(group->CreateSolidColour(rgba, 0));
                break;
            case 2: {
                flaGradientSteps steps;
                steps.count = 3;
                for (unsigned s = 0; s < 3; ++s) {
                    steps.ratios[s] = static_cast<unsigned char>(s * 100);
                    steps.colors[s] = rgba;
                    steps.colors[s].g = static_cast<unsigned char>(s * 60);
                }
                fillColours.push_back(group->CreateGradientColour(
                    i % 8 == 2 ? flaColor::eLinearGradient : flaColor::eRadialGradient,
                    flaMatrix(0.5f, 0.0f, 0.0f, 0.5f, 0.25f, -0.125f), steps, 0));
                break;
            }
            default:
                fillColours.push_back(
                    group->CreateBitmapColour(true, 3 + i, flaMatrix(2, 0, 0, 2, 0.5f, 0.5f), 0));
                break;
            }
        }
        std::vector<flaColor*> lineColours;
        for (int i = 0; i < 3; ++i)
            lineColours.push_back(group->CreateLineColour(i == 0 ? 0.0f : 0.002f * static_cast<float>(i),
                                                          flaRGBA{10, 20, static_cast<unsigned char>(i), 255},
                                                          0));
        // Zero means no style and n means entry n - 1, hence the inclusive upper bounds; the 3 for
        // lines must follow the number of line colours made above.
        std::uniform_int_distribution<int> fillPick(0, fills);
        std::uniform_int_distribution<int> linePick(0, 3);
        for (int s = 0; s < strokes; ++s) {
            auto* stroke = new flaStroke;
            auto* style = new flaStyle;
            style->straight = s % 2;
            // Straight strokes get 2 to 6 points. Curved ones get 3, 6 or 9, whole triples of
            // start, control point and end.
            const int points = style->straight ? 2 + s % 5 : 3 * (1 + s % 3);
            flaPoint previous{coordinate(random), coordinate(random)};
            for (int p = 0; p < points; ++p) {
                flaPoint next{coordinate(random), coordinate(random)};
                // Quadratic triples repeat their start: the previous end.
                if (!style->straight && p % 3 == 0 && p > 0)
                    next = previous;
                // The first point is the one drawn before the loop. A curve of six points comes
                // out as a b c c d e.
                stroke->push_back(p == 0 ? previous : next);
                previous = stroke->back();
            }
            const int f0 = fillPick(random);
            const int f1 = fillPick(random);
            const int l = linePick(random);
            style->fill0 = f0 ? fillColours[static_cast<std::size_t>(f0 - 1)] : nullptr;
            style->fill1 = f1 ? fillColours[static_cast<std::size_t>(f1 - 1)] : nullptr;
            style->line = l ? lineColours[static_cast<std::size_t>(l - 1)] : nullptr;
            // With the same fill on both sides, or none, and no line, the stroke would have
            // nothing to show; it gets the line of width 0 instead.
            if (style->fill0 == style->fill1 && !style->line)
                style->line = lineColours[0];
            group->AddStroke(stroke, style);
        }
    }
    return shape;
}

#pragma once
// A SWF shape: style groups of fills, lines and strokes. Built for export
// and written as DefineShape3, or kept as the bytes of a DefineShape,
// DefineShape2 or DefineShape3 tag read from a file and parsed on demand.

#include "flaBoundingBox.h"
#include "flaCharacterBase.h"
#include "flaMatrix.h"
#include "flaSubGeometry.h"

#include <map>
#include <memory>
#include <vector>

class flaGeometry;

// The parser's state over one shape's records.
struct flaGeometryCurrentParserVariable
{
    void NewStroke(int x, int y);
    void AddStrokeToGeometry();

    int fillBits = 0;
    int lineBits = 0;
    flaGeometry* geometry = nullptr;
    flaSubGeometry* group = nullptr;
    std::unique_ptr<flaStroke> stroke;
    float unitFactor = 0.0f;
    int fill0 = 0;
    int fill1 = 0;
    int line = 0;
    int straight = 1;
};

class flaGeometry : public flaCharacterBase
{
public:
    // Deltas of one edge record: 17 signed bits.
    static constexpr long kLongestDelta = 65535;

    explicit flaGeometry(int id);
    // After the character id: keeps the rest of the tag, with the reader's unit factor.
    flaGeometry(int id, flaRead& reader, bool hasAlpha);
    ~flaGeometry() override;

    flaSubGeometry* AddChildGeometry();
    std::vector<std::unique_ptr<flaSubGeometry>> const& GetGroups() const { return m_groups; }

    void SetTransformation(flaMatrix const& m) override;
    bool HasTransformation() const { return m_transformationSet; }
    void Transform(flaMatrix const& m);
    float GetMaxLineWidth() const;
    flaBoundingBox& GetBoundingBox() { return m_box; }
    flaBoundingBox const& GetBoundingBox() const { return m_box; }
    bool HasAlpha() const { return m_hasAlpha; }
    bool IsBloated() const { return m_bloated; }

    void DumpCharacterInFile(flaDump& writer) const override;

    // Parses the kept bytes into groups and strokes (throws flaRead::readError
    // on data that ends early); DestroyBloated drops them again.
    void BuildBloated();
    void DestroyBloated();
    // Its fills read bitmap ids through the map (see flaRead).
    void SetBitmapIdMap(std::map<int, int> map);
    // True when a bitmap its fills name reads under another id in current
    // than in its own map (parsing it when it is not yet).
    bool NamesBitmapsOtherThan(std::map<int, int> const& current);
    // The same kept bytes under another id, reading bitmaps through the map.
    flaGeometry* NewVersion(int id, std::map<int, int> map) const;
    std::uint32_t GetSourceSize() const;
    // One record; true at the end record.
    bool ParseShapeRecord(int& x, int& y, bool hasAlpha, flaRead& reader,
                          flaGeometryCurrentParserVariable& state);

protected:
    // The records after the style arrays and their bit counts.
    void ParseRecords(flaRead& reader, flaGeometryCurrentParserVariable& state, bool hasAlpha);
    flaRead* GetSource() const { return m_source.get(); }
    void SetSource(flaRead* source) { m_source.reset(source); }

    std::vector<std::unique_ptr<flaSubGeometry>> m_groups;
    std::unique_ptr<flaRead> m_source;
    bool m_bloated = false;
    flaBoundingBox m_box;
    bool m_hasAlpha = true;
    flaMatrix m_transformation;
    bool m_transformationSet = false;
};

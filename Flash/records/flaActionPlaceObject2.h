#pragma once
// PlaceObject2 tag built by hand: a character at a depth, translated by
// whole pixels, with an optional instance name.

#include "flaActionRecord.h"

class flaActionPlaceObject2 : public flaActionRecord
{
public:
    // The placement's translation in whole pixels.
    struct CoordTransform
    {
        bool hasTranslate = false;
        short x = 0;
        short y = 0;
    };

    flaActionPlaceObject2() : flaActionRecord(26) {}

    void SetHasName(bool value) { m_hasName = value; }
    void SetHasCoordTransform(bool value) { m_hasMatrix = value; }
    void SetHasId(bool value) { m_hasCharacter = value; }
    void SetLayer(int depth) { m_depth = static_cast<unsigned char>(depth); }
    void SetId(int id) { m_id = static_cast<unsigned short>(id); }
    // The name is not copied and must outlive the record.
    void SetName(char const* name) { m_name = name; }
    CoordTransform& GetCoordTransform() { return m_transform; }

    // The record's length in bytes after the tag header.
    int CalculateSize() const;
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    int TranslateBits() const;

    bool m_hasClipActions = false;
    bool m_hasClipDepth = false;
    bool m_hasName = false;
    bool m_hasRatio = false;
    bool m_hasColorTransform = false;
    bool m_hasMatrix = true;
    bool m_hasCharacter = false;
    bool m_move = false;
    unsigned char m_depth = 1;
    unsigned short m_id = 0;
    CoordTransform m_transform;
    char const* m_name = nullptr;
};

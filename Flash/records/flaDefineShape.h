/*
 * Holds the data of a simple shape until it is dumped. The caller sets id, flags and bounds, then
 * adds styles and edges. The shape owns what its Add methods create and hands out plain pointers
 * for filling in.
 */
#pragma once
// DefineShape built by hand: one style-change record and straight edges, in
// pixels, with RGB fill and line styles (the preloader's loader bar).

#include "flaActionRecord.h"
#include "flaBoundingBox.h"

class flaFillStyle
{
public:
    explicit flaFillStyle(int type) : type(type) {}
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);

    unsigned char r = 0, g = 0, b = 0;
    // Written as one byte, with the RGB colour right after it.
    int type;
};

class flaLineStyle
{
public:
    void SetWidth(int pixels) { width = pixels; }
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);

    unsigned char r = 0, g = 0, b = 0;
    // Whole pixels, written as twips: 3 becomes 60.
    int width = 0;
};

// One straight edge: a delta in pixels, general or horizontal or vertical.
class flaLine
{
public:
    void SetPoint(float dx, float dy);
    void SetHasXY(bool value) { general = value; }
    void SetHasY(bool value) { vertical = value; }

    float x = 0.0f;
    float y = 0.0f;
    // When set, both deltas are written and vertical is ignored.
    bool general = false;
    bool vertical = false;
};

class flaDefineShape : public flaActionRecord
{
public:
    flaDefineShape() : flaActionRecord(2) {}

    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetMovePoint(float x, float y);
    void SetHasLineStyle(bool value) { m_lineStyle = value; }
    void SetHasAltFillStyle(bool value) { m_fillStyle1 = value; }
    void SetHasMove(bool value) { m_move = value; }
    // The caller has to set this box; adding edges does not grow it.
    flaBoundingBox& GetBoundingBox() { return m_bounds; }

    // The pointer stays valid while more styles are added, because the list holds each style by
    // unique_ptr. Do not delete it.
    flaFillStyle* AddFillStyle(int type);
    flaLineStyle* AddLineStyle();
    flaLine* AddLine();

    void DumpActionRecordInFile(flaDump& writer) override;

private:
    int m_id = 0;
    float m_moveX = 0.0f;
    float m_moveY = 0.0f;
    bool m_newStyles = false;
    bool m_lineStyle = false;
    bool m_fillStyle1 = false;
    bool m_fillStyle0 = false;
    bool m_move = false;
    flaBoundingBox m_bounds;
    std::vector<std::unique_ptr<flaFillStyle>> m_fills;
    std::vector<std::unique_ptr<flaLineStyle>> m_lines;
    std::vector<std::unique_ptr<flaLine>> m_edges;
};

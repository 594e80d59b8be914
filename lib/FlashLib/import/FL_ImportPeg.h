#pragma once
// The motion and colour of imported objects. Frame by frame the matrix and
// colour transform of the object each drawing element shows are recorded;
// at the end an element whose values change gets a peg, the others fixed
// offsets, and an element with any colour transform a colour-transform
// effect above it.

#include "FL_FrameDepth.h"

#include "AS_LevelIds.h"
#include "UT_String.h"

#include <vector>

class CDopeSheetObj;
class CFunctionBase;
class VS_Matrix;
class flaMatrix;
class flaMovie;

// Turns one frame's stacking positions into front-back offsets 0, 1/256, ...
class FL_ValueCompactor
{
public:
    virtual ~FL_ValueCompactor() = default;
    void ReserveMore(std::size_t count) { m_values.reserve(m_values.size() + count); }
    void AddValue(double* value) { m_values.push_back(value); }
    void Compact();

private:
    std::vector<double*> m_values;
};

class FL_ImportPeg
{
public:
    using ListValue = std::vector<double>;
    struct ObjectTag
    {
        flaMatrix const* matrix;
        int position;
    };
    enum Value { kX, kY, kZ, kScaleEW, kScaleNS, kAngle, kValueCount };

    FL_ImportPeg(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie,
                 std::vector<DopeSheetLevelId> const& elements, FL_FrameDepth const& depth);
    virtual ~FL_ImportPeg() = default;

    void ImportFrame(std::vector<ObjectTag> const& tags, int frame, FL_ValueCompactor& compactor,
                     VS_Matrix const& matrix);
    void ApplyMatrix(flaMatrix const& m, int position, int frame, VS_Matrix const& matrix);
    // False when a peg that was needed could not be made.
    bool UpdatePegs();
    bool ContainsMotion(std::size_t element) const;
    void GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const;

    double Get(Value value, std::size_t element, int frame) const { return m_values[value][element][frame]; }
    static bool ContainsMotion(ListValue const& list);

private:
    DopeSheetLevelId CreatePegLevels(std::size_t element);

    CDopeSheetObj& m_scene;
    FL_FrameDepth const& m_depth;
    std::vector<DopeSheetLevelId> m_pegs;
    std::vector<DopeSheetLevelId> const& m_elements;
    UT_String m_name;
    unsigned m_frameCount;
    std::vector<ListValue> m_values[kValueCount];
};

class FL_ImportColourTrans
{
public:
    struct ObjectTag
    {
        double factors[4] = {1.0, 1.0, 1.0, 1.0};
        double terms[4] = {0.0, 0.0, 0.0, 0.0};
        int position = 0;
        bool IsIdentity() const;
    };
    struct ObjectTransform
    {
        DopeSheetLevelId element;
        // Red, green, blue, alpha factors, then the four terms; empty until
        // the element's first transform.
        std::vector<double> lists[8];
        void InitValues(unsigned frameCount);
        void SetValues(ObjectTag const& tag, int frame, unsigned frameCount);
    };

    FL_ImportColourTrans(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie,
                         std::vector<DopeSheetLevelId> const& elements, FL_FrameDepth const& depth);
    virtual ~FL_ImportColourTrans() = default;

    void ImportFrame(std::vector<ObjectTag> const& tags, int frame);
    void UpdateTransform();
    void GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const;
    std::vector<ObjectTransform> const& GetTransforms() const { return m_transforms; }

    // One key per value (a single value held over two frames).
    static void BuildFunction(CFunctionBase* function, std::vector<double> const& values);

private:
    std::vector<DopeSheetLevelId> m_effects;
    std::vector<ObjectTransform> m_transforms;
    CDopeSheetObj& m_scene;
    FL_FrameDepth const& m_depth;
    UT_String m_name;
    unsigned m_frameCount;
};

/*
 * Builds value curves and 3D paths from plain lists of keys and reads their points back as plain
 * vectors, so that a test can compare a whole curve in one expectation. Other helpers reach into
 * the handles of spline keys directly. Two guard classes change the shared PR_Preferences instance
 * while they live, so the code under test has to run inside the guard's scope.
 */
#pragma once
// Builders and readers shared by the function tests.

#include "C3DInterpolation.h"
#include "CFunctionBase.h"
#include "CInterpolation.h"
#include "CPersistentStore.h"
#include "CSpline.h"
#include "CSplinePoint.h"
#include "DB_MemFile.h"
#include "PR_Preferences.h"

#include <memory>
#include <utility>
#include <vector>

struct Key
{
    double frame;
    double value;
    bool constant = false;
};

template <class Function>
std::unique_ptr<Function> MakeFunction(const std::vector<Key>& keys, float defaultValue = 0.f)
{
    auto f = std::make_unique<Function>();
    f->setDefaultValue(defaultValue);
    // Keys are added one at a time in the order given, without sorting; an empty list leaves the
    // function as constructed apart from its default value.
    for (const Key& k : keys)
        f->AddPoint(true, k.constant, k.frame, k.value, false);
    return f;
}

inline std::vector<double> Frames(const CFunctionBase& f)
{
    std::vector<double> out;
    for (const CFunctionPoint* p : f.GetPointList())
        out.push_back(p->GetFrame());
    return out;
}

inline std::vector<double> Values(const CFunctionBase& f)
{
    std::vector<double> out;
    for (const CFunctionPoint* p : f.GetPointList())
        out.push_back(p->GetValue());
    return out;
}

inline std::vector<short> Numbers(const CFunctionBase& f)
{
    std::vector<short> out;
    for (const CFunctionPoint* p : f.GetPointList())
        out.push_back(p->GetPointNumber());
    return out;
}

// The cast is unchecked: f must hold CSplinePoint keys, as a CSpline does. An index past the last
// key throws from at().
inline CSplinePoint* SplineKey(CFunctionBase& f, size_t i)
{
    return static_cast<CSplinePoint*>(f.GetPointList().at(i));
}

// Handles are absolute positions (frame, value), not offsets: {8, 10} on a key at (10, 10) lies
// two frames before it. They are written directly, without MoveControlPoint and its time bounds.
inline void SetHandles(CFunctionBase& f, size_t i, C2DPoint left, C2DPoint right)
{
    SplineKey(f, i)->GetLeftControlPoint()->SetPoint(left.GetEW(), left.GetNS());
    SplineKey(f, i)->GetRightControlPoint()->SetPoint(right.GetEW(), right.GetNS());
}

// A 3D path with keys at the frames, positions (x, 0, 0).
inline std::unique_ptr<C3DInterpolation> MakePath(const std::vector<std::pair<double, float>>& keys)
{
    auto path = std::make_unique<C3DInterpolation>();
    for (const auto& [frame, x] : keys) {
        short n = -1;
        path->AddPoint(false, C3DPoint(x, 0.f, 0.f), frame, n, true, false, 0.0);
    }
    return path;
}

inline std::vector<double> Frames(const C3DFunction& f)
{
    std::vector<double> out;
    for (const C3DFunctionPoint* p : f.GetPointList())
        out.push_back(p->GetFrame());
    return out;
}

inline std::vector<float> Xs(const C3DFunction& f)
{
    std::vector<float> out;
    for (const C3DFunctionPoint* p : f.GetPointList())
        out.push_back(p->GetX());
    return out;
}

// Sets the two key-creation preferences for one test and restores them.
class KeyPreferences
{
public:
    KeyPreferences(bool linearSpline, bool constantKeys)
        : m_prefs(PR_Preferences::GetInstance()), m_linear(m_prefs.m_useLinearSpline),
          m_constant(m_prefs.m_createConstantKeyFrame)
    {
        // The initializers have already saved the old values; m_prefs is declared first, so it is
        // bound before they read through it.
        m_prefs.m_useLinearSpline = linearSpline;
        m_prefs.m_createConstantKeyFrame = constantKeys;
    }
    ~KeyPreferences()
    {
        m_prefs.m_useLinearSpline = m_linear;
        m_prefs.m_createConstantKeyFrame = m_constant;
    }

private:
    PR_Preferences& m_prefs;
    bool m_linear;
    bool m_constant;
};

// Sets the tension, continuity and bias of new motion-path keys for one test
// and restores them.
class TCBPreferences
{
public:
    TCBPreferences(float tension, float continuity, float bias)
        : m_prefs(PR_Preferences::GetInstance()), m_tension(m_prefs.m_tension),
          m_continuity(m_prefs.m_continuity), m_bias(m_prefs.m_bias)
    {
        m_prefs.m_tension = tension;
        m_prefs.m_continuity = continuity;
        m_prefs.m_bias = bias;
    }
    // Runs also when a fatal assertion leaves the test early, so later tests in the process do not
    // inherit these settings.
    ~TCBPreferences()
    {
        m_prefs.m_tension = m_tension;
        m_prefs.m_continuity = m_continuity;
        m_prefs.m_bias = m_bias;
    }

private:
    PR_Preferences& m_prefs;
    float m_tension;
    float m_continuity;
    float m_bias;
};

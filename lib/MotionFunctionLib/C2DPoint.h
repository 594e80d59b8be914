#pragma once
// A point of two doubles: frame and value when it belongs to a function.

class CPersistentStore;

class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(double ew, double ns) : m_ew(ew), m_ns(ns) {}

    double GetEW() const { return m_ew; }
    double GetNS() const { return m_ns; }
    void SetEW(double ew) { m_ew = ew; }
    void SetNS(double ns) { m_ns = ns; }
    void SetPoint(double ew, double ns)
    {
        m_ew = ew;
        m_ns = ns;
    }

    // This point becomes (1 - t) a + t b.
    void Interpolate(const C2DPoint* a, const C2DPoint* b, double t);

    // Stored as two single-precision floats.
    void Load(CPersistentStore& store);
    void Store(CPersistentStore& store) const;

    bool operator==(const C2DPoint&) const = default;

private:
    double m_ew = 0.0;
    double m_ns = 0.0;
};

#pragma once
// A position in scene space: x east-west, y north-south, z front-back.

class CPersistentStore;

class C3DPoint
{
public:
    C3DPoint() = default;
    C3DPoint(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    void SetX(float x) { m_x = x; }
    void SetY(float y) { m_y = y; }
    void SetZ(float z) { m_z = z; }
    void SetPoint(float x, float y, float z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void SetPoint(const C3DPoint& p) { *this = p; }

    void Offset(const C3DPoint& p);
    void Subtract(const C3DPoint& p);
    double Distance(const C3DPoint* p) const;
    // This point becomes (1 - t) a + t b, computed in double precision.
    void Interpolate(const C3DPoint* a, const C3DPoint* b, double t);

    void Load(CPersistentStore& store);
    void Store(CPersistentStore& store) const;

    bool operator==(const C3DPoint&) const = default;

private:
    float m_x = 0.f;
    float m_y = 0.f;
    float m_z = 0.f;
};

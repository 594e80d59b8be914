#pragma once
// A displacement or direction in model coordinates (doubles). Exact arithmetic:
// no operation uses a tolerance, and undefined results for the zero vector are 0.

class GR_Point2d;
class UT_Point;

class GR_Vector2d
{
public:
    double x = 0.0;
    double y = 0.0;

    GR_Vector2d() = default;
    GR_Vector2d(double ax, double ay) : x(ax), y(ay) {}

    double GetLength() const;
    // Unchanged when the vector is zero.
    void SetLength(double length);
    // 0 for the zero vector; otherwise in (-pi, pi].
    double GetRadian() const;
    void SetRadian(double angle);
    GR_Vector2d GetRotatedVector(double angle) const;
    GR_Vector2d& Rotate(double angle);
    GR_Vector2d GetNormalizedVector() const;
    GR_Vector2d& Normalize();

    double Dot(GR_Vector2d const& w) const { return x * w.x + y * w.y; }
    // Positive when w lies counter-clockwise of this vector (y axis up).
    double Cross(GR_Vector2d const& w) const { return x * w.y - y * w.x; }
    bool IsZero() const { return x == 0.0 && y == 0.0; }

    double GetProjectedRatio(GR_Vector2d const& w) const;
    GR_Vector2d GetProjectedVector(GR_Vector2d const& w) const;
    GR_Vector2d& Project(GR_Vector2d const& w);
    double GetSin(GR_Vector2d const& w) const;
    double GetCos(GR_Vector2d const& w) const;
    // Exactly parallel only; the zero vector is both aligned and anti-aligned with all.
    bool IsAligned(GR_Vector2d const& w) const;
    bool IsAntiAligned(GR_Vector2d const& w) const;

    GR_Point2d GetPoint() const;
    // floor(v + 0.5) per coordinate, clamped to the 32-bit range (NaN gives 0).
    void RoundToUTPoint(UT_Point& out) const;

    GR_Vector2d operator+(GR_Vector2d const& w) const { return {x + w.x, y + w.y}; }
    GR_Vector2d operator-(GR_Vector2d const& w) const { return {x - w.x, y - w.y}; }
    GR_Vector2d operator-() const { return {-x, -y}; }
    GR_Vector2d operator*(double f) const { return {x * f, y * f}; }
    GR_Vector2d operator/(double d) const { return {x / d, y / d}; }
    GR_Vector2d& operator+=(GR_Vector2d const& w)
    {
        x += w.x;
        y += w.y;
        return *this;
    }
    GR_Vector2d& operator-=(GR_Vector2d const& w)
    {
        x -= w.x;
        y -= w.y;
        return *this;
    }
    bool operator==(GR_Vector2d const& w) const { return x == w.x && y == w.y; }
    bool operator!=(GR_Vector2d const& w) const { return !(*this == w); }

    // Whether direction v lies in the half-open counter-clockwise range from u
    // (included) to w (excluded).
    static bool VectorInBetweenAngle(GR_Vector2d const& u, GR_Vector2d const& v, GR_Vector2d const& w);

    struct VectorLessYX
    {
        bool operator()(GR_Vector2d const& a, GR_Vector2d const& b) const
        {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        }
    };

    // Orders directions by angle: the lower half-plane, the positive x axis, the
    // upper half-plane, the negative x axis last. Zero vectors have no place in it.
    struct VectorLessSignedAngle
    {
        bool operator()(GR_Vector2d const& a, GR_Vector2d const& b) const;
    };
};

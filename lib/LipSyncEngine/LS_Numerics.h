// The engine's 1-based float vectors and matrices (element 0 unused), their
// shared forms, log-domain addition and the LU decomposition behind the
// log determinant of a covariance. Scores are natural logarithms, with
// kLogZero standing for log 0.
#pragma once

#include "LipsyncMemoryManager.h"

#include <iosfwd>

namespace lipsync {

constexpr double kLogZero = -1.0e10;
// Anything at or below this counts as log zero.
constexpr double kLogSmall = -0.5e10;
// -ln(1e10): below this difference the smaller term cannot change the sum.
extern double const minLogExp;

class Vector : public virtual LipsyncMemoryManagerObject
{
public:
    explicit Vector(int n);
    virtual ~Vector();
    Vector(Vector const&) = delete;
    Vector& operator=(Vector const&) = delete;

    int Size() const { return m_size; }
    float& operator[](int i) { return m_data[i]; }
    float operator[](int i) const { return m_data[i]; }
    float* Data() { return m_data; }

    void Zero();
    // Size raw little-endian floats; a short read is fatal 8.
    void Read(std::istream& in);
    // Fails as Read would when fewer than n floats are left, before anything
    // is allocated for them.
    static void Require(std::istream& in, int n);

private:
    int m_size;
    float* m_data;
};

class Matrix : public virtual LipsyncMemoryManagerObject
{
public:
    Matrix(int rows, int cols);
    virtual ~Matrix();
    Matrix(Matrix const&) = delete;
    Matrix& operator=(Matrix const&) = delete;

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    Vector& operator[](int i) { return *m_row[i]; }
    Vector const& operator[](int i) const { return *m_row[i]; }

    void Zero();
    // Copies every element into `to`, which has the same dimensions.
    void Copy(Matrix& to) const;
    // Every row as raw floats.
    void Read(std::istream& in);
    // Row i from column i on, mirrored into the lower triangle.
    void ReadSymMatrix(std::istream& in);
    // Fail as Read and ReadSymMatrix would when the data is short.
    static void Require(std::istream& in, int rows, int cols);
    static void RequireSym(std::istream& in, int n);

private:
    Vector** m_row;
    int m_rows;
    int m_cols;
};

class Shared : public virtual LipsyncMemoryManagerObject
{
public:
    virtual ~Shared() = default;
    void IncUse() { ++m_use; }
    int GetUse() const { return m_use; }

private:
    int m_use = 0;
};

class SVector : public Vector, public Shared
{
public:
    explicit SVector(int n) : Vector(n) {}
};

class SMatrix : public Matrix, public Shared
{
public:
    SMatrix(int rows, int cols) : Matrix(rows, cols) {}
};

// ln(e^x + e^y).
double LAdd(double x, double y);
// Crout's decomposition with implicit partial pivoting, in place; perm is
// 1-based (n + 1 entries), sign is the parity of the row swaps.
void LUDecompose(Matrix& a, int* perm, int* sign);
// ln |det m|.
float CovDet(Matrix const& m);

// Reads one little-endian float; false at the end of the data.
bool ReadFloat(std::istream& in, float& value);
// Bytes left to read in the stream.
long long BytesLeft(std::istream& in);
// Truncation of a float to an int, saturating, with NaN as 0.
int TruncToInt(double value);

} // namespace lipsync

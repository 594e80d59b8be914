#include "LS_Numerics.h"

#include "LS_Error.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <vector>

namespace lipsync {

double const minLogExp = -std::log(1.0e10);

Vector::Vector(int n) : m_size(n), m_data(nullptr)
{
    if (n >= 0)
        m_data = static_cast<float*>(
            LipsyncMemoryManager::calloc(static_cast<unsigned long>(n) + 1, sizeof(float)));
    if (!m_data)
        Error(2, "CreateVector: Cannot create vector with %d elements", n);
}

Vector::~Vector()
{
    LipsyncMemoryManager::free(m_data);
}

void Vector::Zero()
{
    std::memset(m_data, 0, (static_cast<std::size_t>(m_size) + 1) * sizeof(float));
}

void Vector::Require(std::istream& in, int n)
{
    long long const left = BytesLeft(in);
    if (left < 4LL * n)
        Error(8, "ReadVector: Reading vector component %d", static_cast<int>(left / 4) + 1);
}

void Vector::Read(std::istream& in)
{
    Require(in, m_size);
    for (int i = 1; i <= m_size; ++i)
        if (!ReadFloat(in, m_data[i]))
            Error(8, "ReadVector: Reading vector component %d", i);
}

Matrix::Matrix(int rows, int cols) : m_row(nullptr), m_rows(rows), m_cols(cols)
{
    if (rows >= 0)
        m_row = static_cast<Vector**>(
            LipsyncMemoryManager::calloc(static_cast<unsigned long>(rows) + 1, sizeof(Vector*)));
    if (!m_row)
        Error(2, "CreateMatrix: Cannot create matrix pointers with %d rows", rows);
    for (int i = 1; i <= rows; ++i)
        m_row[i] = new Vector(cols);
}

Matrix::~Matrix()
{
    for (int i = 1; i <= m_rows; ++i)
        delete m_row[i];
    LipsyncMemoryManager::free(m_row);
}

void Matrix::Zero()
{
    for (int i = 1; i <= m_rows; ++i)
        m_row[i]->Zero();
}

void Matrix::Copy(Matrix& to) const
{
    for (int i = 1; i <= m_rows && i <= to.m_rows; ++i)
        for (int j = 1; j <= m_cols && j <= to.m_cols; ++j)
            to[i][j] = (*m_row[i])[j];
}

void Matrix::Require(std::istream& in, int rows, int cols)
{
    long long const left = BytesLeft(in);
    if (cols > 0 && left < 4LL * rows * cols)
        Error(8, "ReadVector: Reading vector component %d", static_cast<int>((left / 4) % cols) + 1);
}

void Matrix::RequireSym(std::istream& in, int n)
{
    long long const floats = BytesLeft(in) / 4;
    if (floats >= static_cast<long long>(n) * (n + 1LL) / 2)
        return;
    // The component the read would stop at.
    long long seen = 0;
    for (int i = 1; i <= n; ++i) {
        int const inRow = n - i + 1;
        if (seen + inRow > floats)
            Error(8, "ReadSymMatrix: Reading component %d of row %d", i + static_cast<int>(floats - seen), i);
        seen += inRow;
    }
}

void Matrix::Read(std::istream& in)
{
    Require(in, m_rows, m_cols);
    for (int i = 1; i <= m_rows; ++i)
        m_row[i]->Read(in);
}

void Matrix::ReadSymMatrix(std::istream& in)
{
    for (int i = 1; i <= m_rows; ++i)
        for (int j = i; j <= m_cols; ++j) {
            float value = 0;
            if (!ReadFloat(in, value))
                Error(8, "ReadSymMatrix: Reading component %d of row %d", j, i);
            (*m_row[i])[j] = value;
            if (j <= m_rows && i <= m_cols)
                (*m_row[j])[i] = value;
        }
}

double LAdd(double x, double y)
{
    double const hi = x < y ? y : x;
    double const lo = x < y ? x : y;
    double const d = lo - hi;
    if (d < minLogExp)
        return hi < kLogSmall ? kLogZero : hi;
    // errno may hold anything from code outside the engine: only the
    // exponential's own report counts.
    errno = 0;
    double const z = std::exp(d);
    if (errno == EDOM || errno == ERANGE) {
        std::fprintf(ReportErr(), "LAdd: %s\n", std::strerror(errno));
        Error(9, "LAdd: exp op failed");
    }
    return hi + std::log(z + 1.0);
}

void LUDecompose(Matrix& a, int* perm, int* sign)
{
    int const n = a.Rows();
    std::vector<double> scale(static_cast<std::size_t>(n) + 1);
    *sign = 1;
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j)
            big = std::max(big, static_cast<double>(std::fabs(a[i][j])));
        if (big == 0.0)
            Error(9, "LUDecompose: Matrix is Singular");
        scale[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k)
                sum -= static_cast<double>(a[i][k]) * a[k][j];
            a[i][j] = static_cast<float>(sum);
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k)
                sum -= static_cast<double>(a[i][k]) * a[k][j];
            a[i][j] = static_cast<float>(sum);
            double const figure = scale[i] * std::fabs(sum);
            if (figure >= big) {
                big = figure;
                imax = i;
            }
        }
        if (j != imax) {
            for (int k = 1; k <= n; ++k)
                std::swap(a[imax][k], a[j][k]);
            *sign = -*sign;
            scale[imax] = scale[j];
        }
        perm[j] = imax;
        if (a[j][j] == 0.0f)
            Error(9, "LUDecompose: Matrix is Singular");
        if (j != n) {
            double const pivot = 1.0 / a[j][j];
            for (int i = j + 1; i <= n; ++i)
                a[i][j] = static_cast<float>(a[i][j] * pivot);
        }
    }
}

float CovDet(Matrix const& m)
{
    int const n = m.Rows();
    Matrix* copy = new Matrix(n, n);
    m.Copy(*copy);
    std::vector<int> perm(static_cast<std::size_t>(n) + 1);
    int sign = 1;
    float det = 0.0f;
    try {
        LUDecompose(*copy, perm.data(), &sign);
    } catch (...) {
        delete copy;
        throw;
    }
    for (int i = 1; i <= n; ++i)
        det += static_cast<float>(std::log(std::fabs((*copy)[i][i])));
    delete copy;
    return det;
}

bool ReadFloat(std::istream& in, float& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
        return false;
    std::uint32_t const bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    value = std::bit_cast<float>(bits);
    return true;
}

long long BytesLeft(std::istream& in)
{
    if (!in)
        return 0;
    std::streampos const here = in.tellg();
    if (here < 0)
        return 0;
    in.seekg(0, std::ios::end);
    std::streampos const end = in.tellg();
    in.seekg(here);
    return end > here ? static_cast<long long>(end - here) : 0;
}

int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace lipsync

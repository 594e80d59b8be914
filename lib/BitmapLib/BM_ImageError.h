#pragma once
// Failure inside image decoding and encoding. It never leaves BM_System:
// readers give no image and writers false.

#include <stdexcept>

class BM_ImageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

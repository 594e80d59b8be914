#pragma once
// The growable arrays of the canvas layer: vertices, colours, indices,
// texture coordinates, colour references. Empty when default-constructed.

#include <vector>

template <class T> using VS_ArrayType = std::vector<T>;

/*
 * Defines the defaulted destructor out of line, in this source alone.
 */
#include "AS_CameraBuilder.h"

AS_CameraBuilder::~AS_CameraBuilder() = default;

/*
 * Defines the movie descriptor's run-time type, whose name IsKindOf compares for an exact match.
 */
#include "DD_DragMovieFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragMovieFileDescriptorType("DD_DragMovieFileDescriptor");
CPersistentType<DD_DragMovieFileDescriptor> s_dragMovieFileDescriptorType("DragMovieFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragMovieFileDescriptor::s_pObjectType = &kDragMovieFileDescriptorType;

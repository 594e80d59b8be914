/*
 * Picks the descriptor class for a dragged file from its extension. The tests run in a fixed
 * order, template, image, sound, movie, and the first match wins.
 */
#include "DD_DragFileDescriptor.h"

#include "BM_System.h"
#include "CPersistentType.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "MMX_Util.h"

#include <algorithm>
#include <cctype>

namespace {
const DD_DragObjectType kDragFileDescriptorType("DD_DragFileDescriptor");
CPersistentType<DD_DragFileDescriptor> s_dragFileDescriptorType("DragFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragFileDescriptor::s_pObjectType = &kDragFileDescriptorType;

DD_DragFileDescriptor* DD_DragFileDescriptor::CreateFileDescriptor(const UT_String& extension)
{
    // Only the literal comparisons use this lower-cased copy, so "SWF" matches "swf"; the format
    // checks get the extension as given.
    std::string lower = extension.utf8();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Templates first: no image or sound reader may claim their extension.
    if (lower == "zqv")
        return new DD_DragTemplateFileDescriptor;
    if (BM_System::IsFormatSupported(extension))
        return new DD_DragImageFileDescriptor;
    if (MMX_Util::IsFormatSupported(extension))
        return new DD_DragSoundFileDescriptor;
    // Reached only when neither format check has claimed the extension.
    if (lower == "swf")
        return new DD_DragMovieFileDescriptor;
    return nullptr;
}

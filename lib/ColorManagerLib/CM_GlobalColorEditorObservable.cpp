/*
 * A function-local static gives every caller the same observable object.
 */
#include "CM_GlobalColorEditorObservable.h"

CM_GlobalColorEditorObservable& CM_GlobalColorEditorObservable::Instance()
{
    static CM_GlobalColorEditorObservable s_instance;
    return s_instance;
}

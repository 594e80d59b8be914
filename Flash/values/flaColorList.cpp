/*
 * Deletes the owned colours, on request or with the list itself.
 */
#include "flaColorList.h"

flaColorList::~flaColorList()
{
    DeleteAllElements();
}

void flaColorList::DeleteAllElements()
{
    for (flaColor* color : m_colors)
        delete color;
    m_colors.clear();
}

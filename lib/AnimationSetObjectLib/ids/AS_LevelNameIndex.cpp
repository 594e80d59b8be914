/*
 * Empties names and counting hints together and takes the current stamp, which makes the index
 * current again.
 */
#include "AS_LevelNameIndex.h"

void AS_LevelNameIndex::Reset()
{
    m_names.clear();
    m_next.clear();
    m_stamp = s_stamp;
    m_current = true;
}

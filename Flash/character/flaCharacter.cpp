/*
 * Lets a definition reach the writer once: m_written is set after the dump and never cleared.
 */
#include "flaCharacter.h"

#include "flaDump.h"

flaCharacter::~flaCharacter() = default;

void flaCharacter::DumpInFile(flaDump& writer) const
{
    if (m_written)
        return;
    writer.SetCostCode(m_costCode);
    DumpCharacterInFile(writer);
    writer.SetCostCode(0);
    m_written = true;
}

#include "flaBuffer.h"

#include "flaRead.h"

void flaBuffer::SetData(unsigned char* data, unsigned int size)
{
    m_data.reset(data);
    m_size = data ? size : 0;
}

void flaBuffer::Read(flaRead& reader, unsigned int)
{
    // Exactly the tag's bytes: a larger size comes from counts in the file,
    // which must not decide an allocation, and a smaller one could not hold them.
    const unsigned int size = reader.BytesLeftInTag();
    m_data.reset(new unsigned char[size > 0 ? size : 1]());
    m_size = size;
    reader.ReadRestOfTagData(m_data.get());
}

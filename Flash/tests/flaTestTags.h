#pragma once
// Reading written bytes back in the tests: the tags after an offset, and the
// bytes of a whole movie as the writer builds them.

#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"

#include <cstddef>
#include <string>
#include <vector>

struct flaTestTag
{
    int code;
    std::vector<unsigned char> body;
    bool longForm;
};

inline std::vector<flaTestTag> flaSplitTags(std::vector<unsigned char> const& bytes, std::size_t offset = 0)
{
    std::vector<flaTestTag> tags;
    if (offset >= bytes.size())
        return tags;
    flaRead reader(static_cast<int>(bytes.size() - offset), nullptr);
    std::copy(bytes.begin() + static_cast<long>(offset), bytes.end(), reader.GetBuffer());
    while (reader.GetPosition() < reader.GetSize()) {
        const int code = reader.GetTag();
        flaTestTag tag{code, std::vector<unsigned char>(reader.GetTagLength()),
                       reader.GetTagEnd() - reader.GetTagStart() - reader.GetTagLength() == 6};
        reader.ReadRestOfTagData(tag.body.data());
        tags.push_back(std::move(tag));
    }
    return tags;
}

// Where the tags start: after the 8 bytes, the frame RECT, the rate and the count.
inline std::size_t flaTagsOffset(std::vector<unsigned char> const& bytes)
{
    const int bits = bytes[8] >> 3;
    return 8 + (5 + 4 * bits + 7) / 8 + 4;
}

inline std::vector<unsigned char> flaMovieBytes(flaMovie& movie)
{
    int width = 0;
    int height = 0;
    movie.GetFrameSize(width, height);
    flaDump writer(width, nullptr);
    movie.DumpHeaderToBuffer(writer);
    if (movie.GetPreloader())
        movie.DumpPreloaderToBuffer(writer);
    movie.DumpMovieToBuffer(writer);
    return writer.GetBytes();
}

inline std::vector<int> flaTagCodes(std::vector<flaTestTag> const& tags)
{
    std::vector<int> codes;
    for (flaTestTag const& tag : tags)
        codes.push_back(tag.code);
    return codes;
}

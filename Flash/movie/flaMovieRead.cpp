/*
 * Reads a SWF file into the movie. The header sets rate, size and frame count, then ParseTags
 * sends each tag to its reader: definitions go into the movie's stores, while placement tags edit
 * the display list, which each ShowFrame copies into the current frame. Damage and exceeded limits
 * are thrown as exceptions and become a false result in ReadGuarded. Ids freed and defined again
 * get new versions, so frames already read keep what they showed. At the end
 * PreProsessStaticCharacters moves constant placements into the characters themselves.
 */
#include "flaMovie.h"

#include "PL_FileSpec.h"
#include "PL_RegularFile.h"
#include "flaCharacterMatrices.h"
#include "flaGeometry.h"
#include "flaRead.h"
#include "flaSprite.h"
#include "flaTextGeometry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

template <class MakeReader> bool flaMovie::ReadGuarded(MakeReader const& make, Progress* progress)
{
    // The reader is made inside the try block, so that an exception from its construction is
    // turned into a message too. The decompression handler has to stand before the general one,
    // which would otherwise take its exceptions.
    try {
        std::unique_ptr<flaRead> reader = make();
        return ReadMovie(*reader, progress);
    } catch (flaRead::dekompressError const&) {
        std::fprintf(stderr, "Compressed SWF could not be decompressed\n");
    } catch (...) {
        std::fprintf(stderr, "Some error while importing SWF\n");
    }
    return false;
}

bool flaMovie::ReadMovieFromFile(PL_FileSpec const& path, Progress* progress)
{
    // Only a regular file that a header's 32-bit length can describe: a FIFO
    // or a device would block or never end.
    std::string bytes;
    PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kNone;
    if (!PL_RegularFile::ReadAll(path, kMaxFileBytes, bytes, refusal))
        return false;
    // The cast to int holds, as ReadAll is given a limit of 256 MiB, well below the largest int.
    return ReadMovieFromBuffer(reinterpret_cast<unsigned char const*>(bytes.data()),
                               static_cast<int>(bytes.size()), progress);
}

bool flaMovie::ReadMovieFromBuffer(unsigned char const* bytes, int size, Progress* progress)
{
    // A null pointer is read as an empty buffer, whatever size came with it.
    return ReadGuarded([&] { return std::make_unique<flaRead>(bytes ? size : 0, bytes); }, progress);
}

bool flaMovie::ReadMovie(flaRead& reader, Progress* progress)
{
    unsigned char header[8];
    reader.GetHeader(header);
    // Just the signature of an uncompressed file passes, so a reader on a compressed one has to
    // present its header in that form.
    if (std::memcmp(header, "FWS", 3) != 0) {
        std::printf("ERROR: Illegal Header - not a Shockwave Flash File\n");
        return false;
    }
    reader.SetVersion(header[3]);
    // The length is stored low byte first: 21, 0, 0, 0 gives 21, the smallest accepted. The top
    // byte is widened to unsigned first, as a value of 128 or more would otherwise shift into the
    // sign bit.
    const std::uint32_t length =
        header[4] | (header[5] << 8) | (header[6] << 16) | (std::uint32_t(header[7]) << 24);
    if (length <= 20) {
        std::printf("ERROR: file size is too short\n");
        return false;
    }
    SRECT rect;
    reader.GetRect(&rect);
    const unsigned short rate = reader.GetWord();
    const unsigned short count = reader.GetWord();
    // The rate is 8.8 fixed point and its fraction is dropped: 0x0C80, 12.5 frames a second,
    // becomes 12. A result of 0 or above 100 is ignored by SetFrameRate.
    SetFrameRate(rate >> 8);
    // The difference of two 32-bit coordinates can exceed 32 bits, hence the wider type. Sizes are
    // in twips, 20 to the pixel: a span of 11000 gives 550. A size that is not usable leaves the
    // stored one.
    const std::int64_t spanX = std::int64_t(rect.xmax) - rect.xmin;
    const std::int64_t spanY = std::int64_t(rect.ymax) - rect.ymin;
    const std::int64_t width = spanX / 20;
    const std::int64_t height = spanY / 20;
    if (width >= 1 && height >= 1 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF) {
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
    }
    // A frame of no (or negative) extent has no aspect of its own; the stored size gives one.
    m_aspect = spanX > 0 && spanY > 0 ? double(spanX) / double(spanY) : double(m_width) / double(m_height);
    // A frame's content ends with its ShowFrame of two bytes: frames past
    // what the file can hold are not made.
    m_headerFrameCount = count;
    // A header count of 65535 with 100 bytes left makes 50 frames.
    CreateFrames(std::min<int>(count, static_cast<int>(reader.BytesLeft() / 2)));
    // Makes the movie's width the unit: at 640 pixels, 12800 twips count as 1. It is set before
    // the tags are parsed, since their coordinates depend on it.
    reader.SetUnitFactor(1.0f / (static_cast<float>(m_width) * 20.0f));
    ParseTags(reader, progress);
    // The check has to come before PreProsessStaticCharacters, which itself walks the frames. It
    // is made after each frame, so the sum stops growing soon after the limit.
    long long walked = 0;
    for (auto const& frame : m_frames) {
        walked += WalkedPlacements(*frame);
        if (walked > m_walkedPlacementLimit)
            throw flaRead::readError();
    }
    PreProsessStaticCharacters();
    return true;
}

long long flaMovie::WalkedPlacements(flaFrame const& frame)
{
    // A sprite's count may itself be saturated, so the sum is cut back after each placement and
    // stays far from overflow. Three placements, one of them a sprite whose walk is 10, give 13.
    constexpr long long kSaturated = 1ll << 50;
    long long walked = 0;
    for (auto const& [depth, info] : frame.GetPlacements()) {
        walked += 1;
        if (info.GetCharacter() && info.GetCharacter()->IsSprite())
            walked += static_cast<flaSprite const*>(info.GetCharacter())->GetWalkedPlacements();
        if (walked > kSaturated)
            return kSaturated;
    }
    return walked;
}

namespace {

// Tags whose content the import cannot use, and the element each records.
struct UnsupportedTag
{
    int code;
    flaUnsupported::UnsupportedElement element;
};

// Consulted for codes that no reader in ParseTags takes. The search does not stop at a match, so a
// code listed twice would record both elements; a code not listed is skipped without a record.
constexpr UnsupportedTag kUnsupportedTags[] = {
    {7, flaUnsupported::eButton},
    {12, flaUnsupported::eAction},
    {17, flaUnsupported::eButton},
    {23, flaUnsupported::eButton},
    {33, flaUnsupported::eFont},
    {34, flaUnsupported::eButton},
    {37, flaUnsupported::eFont},
    {40, flaUnsupported::eNameCharacter},
    {43, flaUnsupported::eFrameLabel},
    {46, flaUnsupported::eMorphShape},
    {56, flaUnsupported::eExportAssets},
    {57, flaUnsupported::eImportAssets},
    {58, flaUnsupported::eEnableDebugger},
    {59, flaUnsupported::eDoInitAction},
    {60, flaUnsupported::eDefineVideoStream},
    {61, flaUnsupported::eVideoFrame},
    {64, flaUnsupported::eEnableDebugger2},
    {65, flaUnsupported::eScriptLimits},
    {66, flaUnsupported::eSetTabIndex},
    {69, flaUnsupported::eFileAttributes},
    {70, flaUnsupported::ePlaceObject3},
    {71, flaUnsupported::eImportAssets2},
    {73, flaUnsupported::eDefineFontAlignZones},
    {74, flaUnsupported::eCSMTextSettings},
    {75, flaUnsupported::eDefineFont3},
    {77, flaUnsupported::eMetadata},
    {78, flaUnsupported::eDefineScalingGrid},
    {83, flaUnsupported::eDefineShape4},
    {84, flaUnsupported::eDefineMorphShape2},
};

} // namespace

void flaMovie::ParseTags(flaRead& reader, Progress* progress)
{
    for (;;) {
        if (progress) {
            const float fraction = reader.GetSize() > 0 ? static_cast<float>(reader.GetPosition()) /
                                                              static_cast<float>(reader.GetSize())
                                                        : 1.0f;
            // A stop returns without an exception, so ReadMovie goes on with the frames read so
            // far.
            if (!progress->Step(std::min(1.0f, fraction)))
                return;
        }
        // A file without its End tag ends with its data.
        if (reader.GetPosition() >= reader.GetSize())
            return;
        const int code = reader.GetTag();
        // The end is noted before the tag's reader moves the position. Going there afterwards
        // keeps the next tag aligned even if the reader left part of the body unread.
        const std::uint32_t end = reader.GetTagEnd();
        if (code == 0)
            return;
        if (ParseDisplayListTag(code, reader) || ParseSoundTag(code, reader)) {
            reader.SetPosition(end);
            continue;
        }
        switch (code) {
        case 8: {
            std::vector<unsigned char> tables(reader.BytesLeftInTag());
            reader.ReadRestOfTagData(tables.data());
            m_jpegTables = std::move(tables);
            break;
        }
        case 2:
        case 22:
        case 32:
            ParseDefineShape(code, reader);
            break;
        case 3:
            // ffmpeg's muxer frees its one bitmap and defines it again in
            // every frame: the next definition holds from there on.
            m_freedIds.insert(reader.GetWord());
            AddToUnsupportedList(flaUnsupported::eFreeCharacter);
            break;
        case 6:
        case 20:
        case 21:
        case 35:
        case 36: {
            // Only a bitmap defined again with new content raises the count, which makes
            // PlacedCharacter check shapes once more.
            if (ParseBitmap(code, reader) >= 0)
                ++m_bitmapGeneration;
            break;
        }
        case 9:
            ParseSetBackgroundColor(reader);
            break;
        case 10:
        case 13:
        case 48:
        case 62: {
            std::unique_ptr<ImportFont> font;
            if (code == 10)
                font = std::make_unique<ImportDefineFont>();
            else if (code == 13)
                font = std::make_unique<ImportDefineFontInfo>();
            else if (code == 48)
                font = std::make_unique<ImportDefineFont2>();
            else
                font = std::make_unique<ImportDefineFontInfo2>();
            // The record is read while the unique_ptr still owns it, so damage that throws does
            // not leak it. Its class was chosen by the code, which the casts in AddImportFont rely
            // on.
            font->ReadFromFile(reader);
            AddImportFont(code, font.release());
            break;
        }
        case 11: {
            const unsigned short id = reader.GetWord();
            AddNewCharacter(new flaTextGeometry(id, reader));
            break;
        }
        case 14: {
            auto sound = std::make_unique<flaSound>();
            sound->ReadSoundFromFile(reader);
            AddSound(sound.release());
            break;
        }
        case 39:
            ParseDefineSprite(reader);
            break;
        case flaQZData::kTagCode:
            m_privateData.Read(reader);
            break;
        default:
            for (UnsupportedTag const& tag : kUnsupportedTags)
                if (tag.code == code)
                    AddToUnsupportedList(tag.element);
            break;
        }
        reader.SetPosition(end);
    }
}

bool flaMovie::ParseDisplayListTag(int code, flaRead& reader)
{
    switch (code) {
    case 1:
        ParseShowFrame();
        return true;
    case 4:
        ParsePlaceObject(reader);
        return true;
    case 5:
        ParseRemoveObject(reader);
        return true;
    case 26:
        ParsePlaceObject2(reader);
        return true;
    case 28:
        ParseRemoveObject2(reader);
        return true;
    default:
        return false;
    }
}

bool flaMovie::ParseSoundTag(int code, flaRead& reader)
{
    switch (code) {
    case 15: {
        flaSoundInfo info;
        info.Read(reader);
        // A stop is read but not placed; a start makes the frame it needs.
        if (!(info.GetSyncFlags() & flaSoundInfo::kSyncStop))
            PlaceSoundInFrame(info, m_currentFrame);
        return true;
    }
    case 18:
    case 45: {
        auto head = std::make_unique<flaSound>();
        head->ReadSoundStreamFromFile(code == 45, reader);
        // The old head is replaced once the new one is read completely. Blocks that follow are
        // read by the latest head.
        m_streamHead = std::move(head);
        return true;
    }
    case 19:
        // Without a head a block cannot be interpreted: it is passed over, yet still counts as
        // handled.
        if (m_streamHead) {
            GrowFramesWhileReading();
            std::unique_ptr<flaBuffer const> block(m_streamHead->ReadSoundStreamBlockFromFile(reader));
            // The block is released to a frame that exists; otherwise the unique_ptr frees it.
            if (flaFrame* frame = GetFrame(m_currentFrame))
                frame->PlaceStreamedSoundInFrame(block.release());
        }
        return true;
    default:
        return false;
    }
}

void flaMovie::CountReadPlacements(long long count)
{
    // The total runs over the whole read, not one frame: 1000 placements shown in 4000 frames just
    // reach the default limit of 4,000,000, and one more throws.
    m_readPlacements += count;
    if (m_readPlacements > m_readPlacementLimit)
        throw flaRead::readError();
}

// Some writers (ffmpeg's SWF muxer, for one) leave the header's frame count
// at 0: such a movie's frames grow with its ShowFrames. A count that was
// given holds, and sprites keep the count of their tag.
void flaMovie::GrowFramesWhileReading()
{
    // A plain movie is no flaCharacter, so the cast succeeds only on a derived object that is a
    // character too, as a sprite is.
    if (m_headerFrameCount == 0 && dynamic_cast<flaCharacter const*>(this) == nullptr)
        CreateFrameUpTo(m_currentFrame + 1);
}

void flaMovie::ParseShowFrame()
{
    GrowFramesWhileReading();
    if (flaFrame* frame = GetFrame(m_currentFrame)) {
        // Counted before copying, so that a frame that would pass the limit is not filled first.
        CountReadPlacements(static_cast<long long>(m_displayList.GetEntries().size()));
        for (flaCharacterInfo& info : m_displayList.GetEntries()) {
            // The frame gets its copy before the counter moves on, so it keeps the value of this
            // showing and the next frame gets one more. The display list itself stays, as
            // placements last until they are removed.
            frame->PlaceNewCharacterInFrame(info);
            info.IncrementFrameCounter();
        }
    }
    // This advances even when there is no such frame, so a ShowFrame beyond the last frame adds
    // nothing and does not overwrite an earlier one.
    ++m_currentFrame;
}

void flaMovie::ParsePlaceObject(flaRead& reader)
{
    const unsigned short id = reader.GetWord();
    const unsigned short depth = reader.GetWord();
    flaMatrix matrix;
    matrix.ReadFromFile(reader);
    flaCharacter* character = PlacedCharacter(id);
    if (!character)
        return;
    flaCharacterInfo info(character, depth, matrix, -1);
    // No flag tells whether a colour transform follows; bytes left in the tag do. In this older
    // form it has no alpha, hence the false, where PlaceObject2 passes true.
    if (reader.BytesLeftInTag() > 0) {
        flaColorXForm colorTransform;
        colorTransform.ReadFromFile(reader, false);
        info.SetColorTransform(colorTransform);
    }
    m_displayList.Add(info);
}

void flaMovie::ParsePlaceObject2(flaRead& reader)
{
    // The flags tell which fields are present, and these follow in the order of the tests below,
    // so none may be moved. Flags of 38 (2 + 4 + 32) mean a character id, a matrix and a name.
    const unsigned char flags = reader.GetByte();
    const unsigned short depth = reader.GetWord();
    int id = -1;
    flaMatrix matrix;
    flaColorXForm colorTransform;
    unsigned long clipDepth = 0;
    if (flags & 2)
        id = reader.GetWord();
    if (flags & 4)
        matrix.ReadFromFile(reader);
    if (flags & 8)
        colorTransform.ReadFromFile(reader, true);
    // The ratio and the name are not used, but must be read to get to the clip depth behind them.
    if (flags & 16)
        reader.GetWord();
    if (flags & 32)
        reader.GetString();
    if (flags & 64) {
        clipDepth = reader.GetWord();
        AddToUnsupportedList(flaUnsupported::eMask);
    }
    if (flags & 128)
        AddToUnsupportedList(flaUnsupported::eClipActions);

    // Bits 1 and 2 choose the action. With 2 alone a character is newly placed; with both, the
    // placement at the depth changes its character; without 2, it keeps the character and takes
    // new attributes. A change at an empty depth is ignored, as is a character id that is not
    // defined.
    if (flags & 2) {
        flaCharacter* character = PlacedCharacter(id);
        if (!character)
            return;
        if (!(flags & 1)) {
            flaCharacterInfo info(character, depth, flaMatrix(), -1);
            // The flags go along because a matrix or transform that was absent from the tag holds
            // just its default value here.
            SetInfo(&info, flags, matrix, colorTransform, clipDepth);
            m_displayList.Add(info);
            return;
        }
        if (flaCharacterInfo* info = m_displayList.Get(depth)) {
            info->SetCharacter(character);
            SetInfo(info, flags, matrix, colorTransform, clipDepth);
        }
        return;
    }
    if (flaCharacterInfo* info = m_displayList.Get(depth))
        SetInfo(info, flags, matrix, colorTransform, clipDepth);
}

void flaMovie::ParseRemoveObject(flaRead& reader)
{
    const unsigned short id = reader.GetWord();
    const unsigned short depth = reader.GetWord();
    // The id must name a defined character, but it is the depth alone that picks the placement
    // removed.
    if (GetCharacter(id))
        m_displayList.Remove(depth);
}

void flaMovie::ParseRemoveObject2(flaRead& reader)
{
    m_displayList.Remove(reader.GetWord());
}

void flaMovie::ParseSetBackgroundColor(flaRead& reader)
{
    const unsigned char r = reader.GetByte();
    const unsigned char g = reader.GetByte();
    const unsigned char b = reader.GetByte();
    // The tag holds three colour bytes and no alpha, so the colour is stored as opaque.
    if (flaFrame* frame = GetFrame(m_currentFrame))
        frame->SetBackGroundColor(r, g, b, 255);
}

int flaMovie::VersionedId(int id, std::map<int, int>& versions, bool defined)
{
    // The erase stands first so that the freed mark is used up by any definition. Bitmap 1, freed
    // and defined again, reads as 65536; if it is freed and defined once more, it takes the next
    // free number. File ids have 16 bits and cannot reach these.
    if (m_freedIds.erase(id) == 0 || !defined)
        return id;
    const int version = m_nextVersionId++;
    versions[id] = version;
    return version;
}

bool flaMovie::BitmapDefined(int id) const
{
    // Bitmaps are kept by kind, so each store has to be asked; an entry in the versions already
    // proves an earlier definition.
    if (m_bitmapVersions.count(id) || m_jpegs.Find(static_cast<unsigned>(id)))
        return true;
    auto hasId = [id](auto const& bitmap) { return bitmap->GetId() == id; };
    return std::any_of(m_lossless.begin(), m_lossless.end(), hasId) ||
           std::any_of(m_lossless2.begin(), m_lossless2.end(), hasId);
}

void flaMovie::ParseDefineShape(int code, flaRead& reader)
{
    const unsigned short id = reader.GetWord();
    const int readId = VersionedId(id, m_characterVersions, GetCharacter(id) != nullptr);
    // Only DefineShape3, code 32, stores its colours with alpha.
    auto* shape = new flaGeometry(readId, reader, code == 32);
    if (!m_bitmapVersions.empty())
        shape->SetBitmapIdMap(m_bitmapVersions);
    // The shape was just given the current bitmap versions, so it counts as checked for this
    // generation. The key is the file's id, not the versioned one, because PlacedCharacter looks
    // it up by that.
    m_placedGeneration[id] = m_bitmapGeneration;
    AddNewCharacter(shape);
}

flaCharacter* flaMovie::PlacedCharacter(int id)
{
    flaCharacter* character = GetCharacter(id);
    auto* shape = dynamic_cast<flaGeometry*>(character);
    if (!shape || m_bitmapGeneration == 0)
        return character;
    // An id not seen before gets 0 here, which differs from the generation, at least 1 at this
    // point, so it is checked once.
    int& checked = m_placedGeneration[id];
    if (checked == m_bitmapGeneration)
        return character;
    checked = m_bitmapGeneration;
    // A shape whose bitmaps are unchanged stays as it is, and having been marked above, it costs
    // no further check until another bitmap is defined again.
    if (!shape->NamesBitmapsOtherThan(m_bitmapVersions))
        return character;
    // Every bitmap defined again may copy its shapes: held to what a file
    // may hold, so a hostile one cannot make it quadratic.
    m_versionedShapeBytes += shape->GetSourceSize();
    if (m_versionedShapeBytes > flaRead::kMaxFileSize)
        throw flaRead::readError();
    flaGeometry* version = shape->NewVersion(m_nextVersionId++, m_bitmapVersions);
    // Later placements of the file's id now find the copy. The earlier shape stays in the
    // character list, so frames that show it keep their old picture.
    m_characterVersions[id] = version->GetId();
    AddNewCharacter(version);
    return version;
}

int flaMovie::ParseBitmap(int code, flaRead& reader)
{
    if (code == 20 || code == 36) {
        std::unique_ptr<flaBitsLossless> plain;
        std::unique_ptr<flaBitsLossless2> withAlpha;
        // Both kinds are read through one reference, while exactly one of the two pointers owns
        // the object; that pointer later decides which list takes it.
        flaBitsLossless& bitmap = code == 20 ? *(plain = std::make_unique<flaBitsLossless>())
                                             : *(withAlpha = std::make_unique<flaBitsLossless2>());
        bitmap.ReadFromFile(reader);
        const int fileId = bitmap.GetId();
        if (fileId == -1)
            bitmap.SetId(GetNewCharacterId());
        else
            bitmap.SetId(VersionedId(fileId, m_bitmapVersions, BitmapDefined(fileId)));
        // A changed id is the sign of a new version, as VersionedId returns a first definition's
        // id unaltered.
        const bool redefined = fileId != -1 && bitmap.GetId() != fileId;
        if (plain)
            m_lossless.push_back(std::move(plain));
        else
            m_lossless2.push_back(std::move(withAlpha));
        return redefined ? fileId : -1;
    }
    std::unique_ptr<flaBitsJpegBase> bitmap;
    if (code == 6)
        bitmap = std::make_unique<flaBitsJpeg>(*this);
    else if (code == 21)
        bitmap = std::make_unique<flaBitsJpeg2>();
    else
        bitmap = std::make_unique<flaBitsJpeg3>();
    bitmap->ReadFromFile(reader);
    const int fileId = bitmap->GetId();
    // The id in force has to be looked up before VersionedId overwrites the entry with the new
    // one.
    const auto before = m_bitmapVersions.find(fileId);
    const int previous = before != m_bitmapVersions.end() ? before->second : fileId;
    if (fileId == -1)
        bitmap->SetId(GetNewCharacterId());
    else
        bitmap->SetId(VersionedId(fileId, m_bitmapVersions, BitmapDefined(fileId)));
    const bool redefined = fileId != -1 && bitmap->GetId() != fileId;
    // The same picture defined again (a still scene in a muxed movie) stays
    // the one bitmap, so its shapes stay one drawing.
    flaBitsJpegBase const* old = redefined ? m_jpegs.Find(static_cast<unsigned>(previous)) : nullptr;
    // The sizes are compared before the bytes, so that std::equal does not run past the shorter
    // picture.
    if (old && code == 21 && dynamic_cast<flaBitsJpeg2 const*>(old) &&
        old->GetDataSize() == bitmap->GetDataSize() &&
        std::equal(old->GetData(), old->GetData() + old->GetDataSize(), bitmap->GetData())) {
        // Undoes the entry VersionedId just made. If 65536 was in force for bitmap 1 and the same
        // picture came as 65537, the entry goes back to 65536. The -1 keeps the generation
        // unchanged, and the duplicate is freed on return.
        if (previous == fileId)
            m_bitmapVersions.erase(fileId);
        else
            m_bitmapVersions[fileId] = previous;
        return -1;
    }
    m_jpegs.push_back(bitmap.release());
    return redefined ? fileId : -1;
}

void flaMovie::ParseDefineSprite(flaRead& reader)
{
    const unsigned short id = reader.GetWord();
    AddNewCharacter(new flaSprite(id, this, reader));
}

void flaMovie::PreProsessStaticCharacters()
{
    // Placements are shifted by half the movie's size, in units of its width: an aspect of 4/3
    // gives -0.5 and -0.375. fromCentre is the exact opposite.
    const flaMatrix toCentre(1, 0, 0, 1, -0.5f, static_cast<float>(-0.5 / m_aspect));
    const flaMatrix fromCentre(1, 0, 0, 1, 0.5f, static_cast<float>(0.5 / m_aspect));
    flaCharacterMatrices collection;
    // The collected entries point at the matrices inside the frames' placements, so writing
    // through them below changes the frames.
    AssociateCharacterMatrices(collection, 0);
    for (std::size_t i = 0; i < m_characters.size(); ++i) {
        flaCharacter* character = m_characters[i];
        flaMatrices* matrices = collection.Find(character);
        if (!matrices || matrices->empty())
            continue;
        // A sprite or a moving character keeps its placements. The shift goes in at level 0 only,
        // since a nested placement already gets it through the sprite that holds it.
        if (character->IsSprite() || !matrices->Static()) {
            for (flaMatrixLevel& entry : *matrices) {
                if (entry.level != 0)
                    continue;
                flaMatrix moved;
                moved.Multiply(*entry.matrix, toCentre);
                *entry.matrix = moved;
            }
            continue;
        }
        flaMatrix built;
        // The constant matrix is copied out before the loop below overwrites the placements it
        // came from.
        built.Multiply(matrices->GetStaticMatrix(), toCentre);
        character->SetTransformation(built);
        // The character now holds matrix and shift, so its own placements become the identity.
        // Within a sprite, fromCentre cancels the shift built in here, which the sprite's
        // placement applies already; otherwise it would count twice.
        for (flaMatrixLevel& entry : *matrices)
            *entry.matrix = entry.level == 0 ? flaMatrix() : fromCentre;
    }
}

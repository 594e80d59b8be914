/*
 * Keeps a movie's characters, sounds, frames and fonts and hands them out by id or index, with a
 * null pointer for what is absent. The tag reader fills the same stores as code that builds a
 * movie, but queues its font records, which buildBloatedFonts later turns into fonts. Ids made
 * here for characters, sounds and fonts come from one counter, so they differ from one another.
 * Objects passed in as bare pointers become the movie's own.
 */
#include "flaMovie.h"

#include "flaCharacterMatrices.h"
#include "flaGeometryBackground.h"
#include "flaRead.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

flaMovie::Progress::~Progress() = default;

flaMovie::flaMovie() = default;

flaMovie::~flaMovie() = default;

flaCharacter* flaMovie::GetCharacter(int id) const
{
    if (id < 0)
        return nullptr;
    // An id defined again in a file leads to its latest version: once 5 is mapped to 65536, asking
    // for 5 finds character 65536. An id without an entry is looked up as it stands.
    const auto version = m_characterVersions.find(id);
    return m_characters.Find(version != m_characterVersions.end() ? version->second : id);
}

flaSound* flaMovie::GetSound(int id) const
{
    if (id < 0)
        return nullptr;
    for (auto const& sound : m_sounds)
        if (sound->GetId() == id)
            return sound.get();
    return nullptr;
}

flaUnsupported& flaMovie::GetUnsupported()
{
    return m_unsupported;
}

void flaMovie::SetFrameRate(int fps)
{
    // A rate outside the range leaves the earlier one in force, 24 if none was set.
    if (fps >= 1 && fps <= 100)
        m_frameRate = fps;
}

void flaMovie::SetFrameSize(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    m_width = width;
    m_height = height;
    // The aspect is stored, not computed on demand, so it has to change together with the two
    // sides.
    m_aspect = double(width) / double(height);
}

void flaMovie::GetFrameSize(int& width, int& height) const
{
    width = m_width;
    height = m_height;
}

int flaMovie::AddNewCharacter(flaCharacter* character)
{
    m_characters.Add(character);
    return character ? character->GetId() : -1;
}

int flaMovie::AddSound(flaSound* sound)
{
    if (!sound)
        return -1;
    // The same pointer handed in twice must not get a second owner, or it would be deleted twice.
    // The test compares addresses, so two sounds of equal id are both kept.
    if (SoundAlreadyInsert(sound))
        return sound->GetId();
    if (sound->GetId() == -1)
        sound->SetId(GetNewCharacterId());
    m_sounds.emplace_back(sound);
    return sound->GetId();
}

bool flaMovie::SoundAlreadyInsert(flaSound const* sound) const
{
    return std::any_of(m_sounds.begin(), m_sounds.end(), [&](auto const& s) { return s.get() == sound; });
}

void flaMovie::CreateFrames(int count)
{
    for (int i = 0; i < count; ++i)
        m_frames.push_back(std::make_unique<flaFrame>());
}

void flaMovie::CreateFrameUpTo(int count)
{
    if (count > GetFrameCount())
        CreateFrames(count - GetFrameCount());
}

flaFrame* flaMovie::GetFrame(int index)
{
    return index >= 0 && index < GetFrameCount() ? m_frames[static_cast<std::size_t>(index)].get() : nullptr;
}

flaFrame const* flaMovie::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? m_frames[static_cast<std::size_t>(index)].get() : nullptr;
}

bool flaMovie::PlaceSoundInFrame(flaSoundInfo const& info, int frame)
{
    if (frame < 0)
        return false;
    // Indexes start at 0, so frame 4 needs five frames; after this GetFrame cannot answer null.
    CreateFrameUpTo(frame + 1);
    GetFrame(frame)->PlaceSoundInFrame(info);
    return true;
}

void flaMovie::ActivateStreamedSoundExport(int samplesPerBlock)
{
    m_streamedSound.Activate(static_cast<unsigned short>(samplesPerBlock));
}

flaPalette* flaMovie::GetPaletteInformation()
{
    return m_paletteTag ? m_privateData.GetPaletteInformation() : nullptr;
}

void flaMovie::ForceBackgroundColour(int frame)
{
    // The reference is frame 2 with a preloader and frame 0 without. It and the frames before it
    // are left as they are, and so is a frame of the same colour.
    const int reference = m_preloader ? 2 : 0;
    flaFrame* target = GetFrame(frame);
    flaFrame const* first = GetFrame(reference);
    if (frame <= reference || !target || !first)
        return;
    unsigned char const* colour = target->GetBackGroundColor();
    if (std::memcmp(colour, first->GetBackGroundColor(), 4) == 0)
        return;
    // One shape serves every frame that needs a colour of its own. It is made on first need, and
    // the character list owns it, so m_background must not be deleted here.
    if (!m_background) {
        m_background = new flaGeometryBackground(GetNewCharacterId());
        AddNewCharacter(m_background);
    }
    // The shape's own colour is all but cancelled; the add terms paint the colour.
    flaCharacterInfo info(m_background, 1);
    info.SetColorTransform(flaColorXForm(1, 1, 1, 1, colour[0], colour[1], colour[2], colour[3]));
    target->PlaceNewCharacterInFrame(info);
}

void flaMovie::AddToUnsupportedList(flaUnsupported::UnsupportedElement element)
{
    GetUnsupported().AddUnsupportedElement(element);
}

void flaMovie::AssociateCharacterMatrices(flaCharacterMatrices& matrices, int level)
{
    for (auto const& frame : m_frames)
        frame->AssociateCharacterMatrices(matrices, level);
}

unsigned int flaMovie::JPEGCopyTableSize() const
{
    // Leaves off the last two bytes, where a JPEG stream has its end marker, so that image data
    // can follow the tables: 574 stored bytes give 572. Fewer than two bytes give 0.
    return m_jpegTables.size() >= 2 ? static_cast<unsigned int>(m_jpegTables.size() - 2) : 0;
}

void flaMovie::JPEGCopyTable(unsigned char* destination) const
{
    // The destination must have room for JPEGCopyTableSize() bytes; with no tables nothing is
    // written to it.
    if (JPEGCopyTableSize() > 0)
        std::memcpy(destination, m_jpegTables.data(), JPEGCopyTableSize());
}

flaFont* flaMovie::getFont(fontInfo const& info)
{
    // The search comes first so that an id is used up only for a new description. The map owns the
    // font, and the pointer stays valid as others are added.
    auto found = m_fonts.find(info);
    if (found == m_fonts.end())
        found = m_fonts.emplace(info, std::make_unique<flaFont>(GetNewCharacterId(), info)).first;
    return found->second.get();
}

flaFont const* flaMovie::getFont(int id) const
{
    for (auto const& [info, font] : m_fonts)
        if (font->getId() == id)
            return font.get();
    return nullptr;
}

flaFont const* flaMovie::getBloatedFont(int id) const
{
    for (auto const& font : m_bloatedFonts)
        if (font->getId() == id)
            return font.get();
    return nullptr;
}

namespace {

flaFont* FirstFontOf(std::vector<std::unique_ptr<flaFont>> const& fonts, int id)
{
    for (auto const& font : fonts)
        if (font->getId() == id)
            return font.get();
    return nullptr;
}

// An info tag that ends early leaves the codes it held.
void CompleteFont(ImportDefineFontInfo& record, flaFont& font)
{
    try {
        record.buildBloated(font);
    } catch (flaRead::readError const&) {
        std::fprintf(stderr, "Damaged SWF font info (font id %d)\n", record.getId());
    }
}

} // namespace

// The definitions come before the info records, which need a built font of the same id to
// complete. Each queue is emptied once used, so a second call does not build its fonts again.
void flaMovie::buildBloatedFonts()
{
    // A damaged font tag is dropped; the others are built.
    auto build = [this](auto& record) {
        try {
            // If building throws, nothing has been appended yet, so the list holds no half-made
            // font.
            m_bloatedFonts.emplace_back(record->buildBloated());
        } catch (flaRead::readError const&) {
            std::fprintf(stderr, "Damaged SWF font (font id %d) dropped\n", record->getId());
        }
    };
    for (auto& record : m_readFonts)
        build(record);
    m_readFonts.clear();
    for (auto& record : m_readFonts2)
        build(record);
    m_readFonts2.clear();
    for (auto& record : m_readFontInfos) {
        if (flaFont* font = FirstFontOf(m_bloatedFonts, record->getId()))
            CompleteFont(*record, *font);
        else
            std::fprintf(stderr, "Cannot match DefineFontInfo (font id %d) to any previously defined font\n",
                         record->getId());
    }
    m_readFontInfos.clear();
    for (auto& record : m_readFontInfos2) {
        if (flaFont* font = FirstFontOf(m_bloatedFonts, record->getId()))
            CompleteFont(*record, *font);
        else
            std::fprintf(stderr, "Cannot match DefineFontInfo2 (font id %d) to any previously defined font\n",
                         record->getId());
    }
    m_readFontInfos2.clear();
}

void flaMovie::AddImportFont(int code, ImportFont* font)
{
    // The casts are unchecked: the caller must pass the record class that belongs to the code.
    switch (code) {
    case 10:
        m_readFonts.emplace_back(static_cast<ImportDefineFont*>(font));
        return;
    case 48:
        m_readFonts2.emplace_back(static_cast<ImportDefineFont2*>(font));
        return;
    case 13:
        m_readFontInfos.emplace_back(static_cast<ImportDefineFontInfo*>(font));
        return;
    case 62:
        m_readFontInfos2.emplace_back(static_cast<ImportDefineFontInfo2*>(font));
        return;
    default:
        std::fprintf(stderr, "Invalid SWF font tag code\n");
        // Ownership was taken with the call, so a record that no queue accepts is freed here.
        delete font;
    }
}

#pragma once
// The in-memory SWF movie that export and import share: a dictionary of
// characters and a sequence of frames, read from a plain or compressed file
// and written back as version 6, compressed when smaller.

#include "flaBits.h"
#include "flaCharacterList.h"
#include "flaDisplayList.h"
#include "flaFont.h"
#include "flaFrame.h"
#include "flaImportFont.h"
#include "flaQZData.h"
#include "flaSound.h"
#include "flaStreamedSound.h"
#include "flaUnsupported.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class PL_FileSpec;
class flaCharacterMatrices;
class flaDump;
class flaGeometryBackground;
class flaRead;

class flaMovie
{
public:
    // Told how far reading has come; false stops it.
    class Progress
    {
    public:
        virtual ~Progress();
        virtual bool Step(float fraction) = 0;
    };

    static constexpr unsigned char kVersion = 6;

    flaMovie();
    virtual ~flaMovie();
    flaMovie(flaMovie const&) = delete;
    flaMovie& operator=(flaMovie const&) = delete;

    virtual flaCharacter* GetCharacter(int id) const;
    virtual flaSound* GetSound(int id) const;
    virtual flaUnsupported& GetUnsupported();

    // Taken only when 1 <= fps <= 100, and when both sides are at least 1.
    void SetFrameRate(int fps);
    int GetFrameRate() const { return m_frameRate; }
    void SetFrameSize(int width, int height);
    void GetFrameSize(int& width, int& height) const;
    double GetAspect() const { return m_aspect; }

    int GetNewCharacterId() { return m_nextCharacterId++; }
    // Takes ownership; answers the character's id (it assigns none).
    int AddNewCharacter(flaCharacter* character);
    flaCharacterList const& GetCharacters() const { return m_characters; }
    // Takes ownership of a new sound; one of id -1 gets the next id.
    int AddSound(flaSound* sound);
    bool SoundAlreadyInsert(flaSound const* sound) const;
    // The description of the stream read from a SoundStreamHead, or none.
    flaSound const* GetStreamHead() const { return m_streamHead.get(); }
    std::size_t GetSoundCount() const { return m_sounds.size(); }

    void CreateFrames(int count);
    void CreateFrameUpTo(int count);
    flaFrame* GetFrame(int index);
    flaFrame const* GetFrame(int index) const;
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    bool PlaceSoundInFrame(flaSoundInfo const& info, int frame);
    void ActivateStreamedSoundExport(int samplesPerBlock);

    // Export fonts, one per description, made with the next id when new.
    flaFont* getFont(fontInfo const& info);
    flaFont const* getFont(int id) const;
    // Fonts rebuilt from a read file (buildBloatedFonts), by id.
    flaFont const* getBloatedFont(int id) const;
    // After reading: the font tags become fonts, the info tags complete them.
    void buildBloatedFonts();
    // The movie being written, while DumpMovieToBuffer runs (texts find their fonts in it).
    static flaMovie const* GetCurrentMovie() { return s_currentMovie; }

    void SetPaletteTag(bool value) { m_paletteTag = value; }
    bool GetPaletteTag() const { return m_paletteTag; }
    // The palette when the palette tag is on (created on first use), else none.
    flaPalette* GetPaletteInformation();
    flaPalette const* GetExistingPaletteInformation() const
    {
        return m_privateData.GetExistingPaletteInformation();
    }

    void SetProtect(bool value) { m_protect = value; }
    bool GetProtect() const { return m_protect; }
    void SetPreloader(bool value) { m_preloader = value; }
    bool GetPreloader() const { return m_preloader; }

    void ForceBackgroundColour(int frame);
    void AddToUnsupportedList(flaUnsupported::UnsupportedElement element);
    void AssociateCharacterMatrices(flaCharacterMatrices& matrices, int level);

    // The body of a JPEGTables tag read from the file.
    std::vector<unsigned char> const& GetJPEGTables() const { return m_jpegTables; }
    void SetJPEGTables(std::vector<unsigned char> tables) { m_jpegTables = std::move(tables); }
    unsigned int JPEGCopyTableSize() const;
    // Bitmaps, written before the first frame: JPEG tables, JPEG bitmaps,
    // lossless, lossless with alpha. AddJPEG takes ownership.
    void AddJPEG(flaBitsJpegBase* bitmap) { m_jpegs.push_back(bitmap); }
    flaJPEGContainer const& GetJPEGs() const { return m_jpegs; }
    flaBitsLosslessList const& GetLossless() const { return m_lossless; }
    flaBitsLossless2List const& GetLossless2() const { return m_lossless2; }
    void JPEGCopyTable(unsigned char* destination) const;

    // The largest movie file read: far past any real movie, and the whole
    // file is held in memory while it is read.
    static constexpr unsigned long long kMaxFileBytes = 256ull << 20;

    // Reading a whole file into this new movie; false with a message on
    // damage (or when the file is no regular file within the limit). The
    // progress object may be none.
    bool ReadMovieFromFile(PL_FileSpec const& path, Progress* progress);
    bool ReadMovieFromBuffer(unsigned char const* bytes, int size, Progress* progress);
    bool ReadMovie(flaRead& reader, Progress* progress);
    void ParseTags(flaRead& reader, Progress* progress);
    virtual void PreProsessStaticCharacters();
    // Every ShowFrame copies the display list into its frame, so a small
    // file could make a huge movie: a read stops (readError) past this many
    // placements in all frames, sprites' included.
    static constexpr long long kMaxReadPlacements = 4'000'000;
    void SetReadPlacementLimit(long long limit) { m_readPlacementLimit = limit; }
    virtual void CountReadPlacements(long long count);
    // A frame is walked through the sprite frames it shows, so a few sprites
    // placed many times in one another could turn a small file into an
    // endless walk: a read stops (readError) when walking every frame would
    // pass more than this many placements.
    static constexpr long long kMaxWalkedPlacements = 16'000'000;
    void SetWalkedPlacementLimit(long long limit) { m_walkedPlacementLimit = limit; }
    // The placements a walk of the frame passes, each read sprite counted
    // with its largest frame's walk; saturates far above any limit.
    static long long WalkedPlacements(flaFrame const& frame);

    // Writing: the whole file, then through the bit writer to disk.
    bool DumpMovieToFile(PL_FileSpec const& path, flaDump& writer, bool& compress);
    void DumpHeaderToBuffer(flaDump& writer);
    void DumpPreloaderToBuffer(flaDump& writer);
    void DumpMovieToBuffer(flaDump& writer);
    void DumpAllBitmap(flaDump& writer);
    void DumpAllFonts(flaDump& writer);

protected:
    // The display-list tags (ShowFrame, PlaceObject, RemoveObject and their
    // second forms), shared with sprites reading their own frames; false for
    // any other code.
    bool ParseDisplayListTag(int code, flaRead& reader);
    // StartSound and the stream's head and blocks, on this movie's own frames.
    bool ParseSoundTag(int code, flaRead& reader);
    void ParseShowFrame();
    void GrowFramesWhileReading();
    void ParsePlaceObject(flaRead& reader);
    void ParsePlaceObject2(flaRead& reader);
    void ParseRemoveObject(flaRead& reader);
    void ParseRemoveObject2(flaRead& reader);

    flaStreamedSound m_streamedSound;
    bool m_paletteTag = false;
    int m_currentFrame = 0;
    // As the file's header gave it; -1 for a movie not read.
    int m_headerFrameCount = -1;
    flaDisplayList m_displayList;
    std::vector<std::unique_ptr<flaFrame>> m_frames;
    flaCharacterList m_characters;

private:
    // Runs read on the reader it makes, turning its exceptions into messages.
    template <class MakeReader> bool ReadGuarded(MakeReader const& make, Progress* progress);
    void ParseSetBackgroundColor(flaRead& reader);
    void ParseDefineSprite(flaRead& reader);
    // Answers the file's id of a bitmap freed and defined again, else -1.
    int ParseBitmap(int code, flaRead& reader);
    void ParseDefineShape(int code, flaRead& reader);
    // A freed id defined again reads under a new id past the file's 16-bit
    // ones, noted in versions; any other id stays.
    int VersionedId(int id, std::map<int, int>& versions, bool defined);
    bool BitmapDefined(int id) const;
    // The character a placement takes: after a bitmap was defined again, a
    // shape filled with it becomes a new version that shows the new one.
    flaCharacter* PlacedCharacter(int id);
    // Takes ownership of a read font record of code 10, 13, 48 or 62.
    void AddImportFont(int code, ImportFont* font);

    std::vector<std::unique_ptr<flaSound>> m_sounds;
    std::vector<unsigned char> m_jpegTables;
    flaJPEGContainer m_jpegs;
    std::map<fontInfo, std::unique_ptr<flaFont>> m_fonts;
    std::vector<std::unique_ptr<flaFont>> m_bloatedFonts;
    std::vector<std::unique_ptr<ImportDefineFont>> m_readFonts;
    std::vector<std::unique_ptr<ImportDefineFont2>> m_readFonts2;
    std::vector<std::unique_ptr<ImportDefineFontInfo>> m_readFontInfos;
    std::vector<std::unique_ptr<ImportDefineFontInfo2>> m_readFontInfos2;
    static flaMovie const* s_currentMovie;
    flaBitsLosslessList m_lossless;
    flaBitsLossless2List m_lossless2;
    int m_frameRate = 24;
    int m_width = 640;
    int m_height = 480;
    double m_aspect = 640.0 / 480.0;
    bool m_protect = false;
    bool m_preloader = false;
    flaUnsupported m_unsupported;
    int m_nextCharacterId = 1;
    // Ids freed by FreeCharacter and not defined since.
    std::set<int> m_freedIds;
    // The file's ids of bitmaps and characters defined again, to the ids
    // they now read under.
    std::map<int, int> m_bitmapVersions;
    std::map<int, int> m_characterVersions;
    // Counts bitmaps defined again; a shape is checked again once per count.
    int m_bitmapGeneration = 0;
    std::map<int, int> m_placedGeneration;
    int m_nextVersionId = 0x10000;
    std::uint64_t m_versionedShapeBytes = 0;
    long long m_readPlacements = 0;
    long long m_readPlacementLimit = kMaxReadPlacements;
    long long m_walkedPlacementLimit = kMaxWalkedPlacements;
    std::unique_ptr<flaSound> m_streamHead;
    flaGeometryBackground* m_background = nullptr;
    flaQZData m_privateData;
};

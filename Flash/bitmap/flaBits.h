#pragma once
// Bitmap characters: the JPEG forms (DefineBits with the movie's shared
// tables, DefineBitsJPEG2, DefineBitsJPEG3 with a separate alpha channel)
// and the lossless ones (DefineBitsLossless, DefineBitsLossless2). Each keeps
// its tag's bytes as they are; no pixel is decoded or encoded here.

#include <memory>
#include <vector>

class flaDump;
class flaMovie;
class flaRead;

class flaBitsBase
{
public:
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    unsigned int GetCostCode() const { return m_costCode; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }

protected:
    int m_id = -1;
    unsigned int m_costCode = 0;
};

class flaBitsJpegBase : public flaBitsBase
{
public:
    // One complete JPEG stream (and for JPEG3 its alpha block), pointing into
    // the bitmap's data unless owned (the caller then frees the JPEG bytes).
    struct JPEGData
    {
        unsigned int jpegSize = 0;
        bool owned = false;
        unsigned char* jpeg = nullptr;
        unsigned char const* alpha = nullptr;
        unsigned int alphaSize = 0;
    };

    virtual ~flaBitsJpegBase();
    flaBitsJpegBase(flaBitsJpegBase const&) = delete;
    flaBitsJpegBase& operator=(flaBitsJpegBase const&) = delete;

    virtual void DumpInFile(flaDump& writer) const = 0;
    // False (out untouched) when the data cannot give a stream.
    virtual bool InitJpegData(JPEGData& out) const = 0;

    // After the tag header: the U16 id, then the rest of the tag as the data.
    void ReadFromFile(flaRead& reader);
    unsigned int GetDataSize() const { return m_size; }
    unsigned char const* GetData() const { return m_data.get(); }

protected:
    flaBitsJpegBase() = default;
    flaBitsJpegBase(unsigned int id, char* data, unsigned int size);
    void DumpInFileBase(flaDump& writer, unsigned short header) const;

    unsigned int m_size = 0;
    std::unique_ptr<unsigned char[]> m_data;
};

class flaBitsJpeg : public flaBitsJpegBase
{
public:
    explicit flaBitsJpeg(flaMovie const& movie) : m_movie(&movie) {}
    void DumpInFile(flaDump& writer) const override;
    // The movie's tables before the image data, in a new array.
    bool InitJpegData(JPEGData& out) const override;

private:
    flaMovie const* m_movie;
};

class flaBitsJpeg2 : public flaBitsJpegBase
{
public:
    flaBitsJpeg2() = default;
    // Takes ownership of data (allocated with new[]).
    flaBitsJpeg2(unsigned int id, char* data, unsigned int size) : flaBitsJpegBase(id, data, size) {}
    void DumpInFile(flaDump& writer) const override;
    bool InitJpegData(JPEGData& out) const override;
};

class flaBitsJpeg3 : public flaBitsJpegBase
{
public:
    flaBitsJpeg3() = default;
    // data: U32 alpha offset (the JPEG size), the JPEG stream, the zlib-compressed alpha.
    flaBitsJpeg3(unsigned int id, char* data, unsigned int size) : flaBitsJpegBase(id, data, size) {}
    void DumpInFile(flaDump& writer) const override;
    // Refuses an alpha offset beyond the data.
    bool InitJpegData(JPEGData& out) const override;
};

class flaJPEGContainer
{
public:
    // Takes ownership.
    void push_back(flaBitsJpegBase* bitmap) { m_bitmaps.emplace_back(bitmap); }
    flaBitsJpegBase* Find(unsigned int id) const;
    std::size_t size() const { return m_bitmaps.size(); }
    flaBitsJpegBase* operator[](std::size_t index) const { return m_bitmaps[index].get(); }

private:
    std::vector<std::unique_ptr<flaBitsJpegBase>> m_bitmaps;
};

// The lossless forms: the zlib-compressed colour table and pixels as in the tag.
class flaBitsLossless
{
public:
    flaBitsLossless() = default;
    flaBitsLossless(flaBitsLossless const&) = delete;
    flaBitsLossless& operator=(flaBitsLossless const&) = delete;

    void ReadFromFile(flaRead& reader);
    void DumpInFile(flaDump& writer) const;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }
    unsigned char GetFormat() const { return m_format; }
    unsigned short GetWidth() const { return m_width; }
    unsigned short GetHeight() const { return m_height; }
    int GetColorTableCount() const { return m_colorTableCount; }
    unsigned int GetDataSize() const { return m_size; }
    unsigned char const* GetData() const { return m_data.get(); }

protected:
    // 20 for the plain form, 36 for the one with alpha.
    explicit flaBitsLossless(int code) : m_code(code) {}

private:
    int m_code = 20;
    int m_id = -1;
    unsigned int m_costCode = 0;
    unsigned char m_format = 0;
    unsigned short m_width = 0;
    unsigned short m_height = 0;
    int m_colorTableCount = 0;
    unsigned int m_size = 0;
    std::unique_ptr<unsigned char[]> m_data;
};

class flaBitsLossless2 : public flaBitsLossless
{
public:
    flaBitsLossless2() : flaBitsLossless(36) {}
};

using flaBitsLosslessList = std::vector<std::unique_ptr<flaBitsLossless>>;
using flaBitsLossless2List = std::vector<std::unique_ptr<flaBitsLossless2>>;

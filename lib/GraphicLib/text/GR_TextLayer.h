#pragma once
// One block of styled text in a vector drawing. The content is a byte stream of
// data records (runs of UTF-16 code units) and format tags that change the
// character format of everything after them; lines are not stored but laid out
// on demand from the paragraph format and the font metrics. All reading and
// writing of the stream goes through a cursor.

#include "GR_Box2d.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"
#include "UT_String.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CGraphicOps;
class CPersistentStore;
class GR_TextGlyphSink;
class GR_TextNode;
class GR_VectorDrawingObj;

class GR_TextLayer
{
public:
    enum CharFormatToken_ : unsigned char {
        tokData = 0,
        tokBoldOn = 1,
        tokBoldOff = 2,
        tokItalicOn = 3,
        tokItalicOff = 4,
        tokSize = 5,
        tokSubscriptOn = 6,
        tokSubscriptOff = 7,
        tokSuperscriptOn = 8,
        tokSuperscriptOff = 9,
        tokKerningOn = 10,
        tokKerningOff = 11,
        tokManualKerning = 12,
        tokFillColor = 13,
        tokFont = 14,
        tokLast = tokFont
    };

    enum BlockFormatStyle_ : std::int32_t {
        alignLeft = 0,
        alignCenter = 1,
        alignRight = 2,
        alignJustify = 3
    };

    // Size of each record, tag included; a data record's characters follow its header.
    static constexpr unsigned int uiParamSize[15] = {5, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 5, 9, 5};
    static constexpr unsigned short usEol = 13;
    static constexpr int iCharSize = 2;
    static double const dWorldUnitsPerFontPoint;
    static double const dFontScaleFactor;

    // Growable bytes; its capacity never drops below 16 once reset or assigned.
    class TextStream
    {
    public:
        TextStream() { m_bytes.reserve(16); }
        TextStream(TextStream const& other) : m_bytes(other.m_bytes) { m_bytes.reserve(16); }
        TextStream& operator=(TextStream const& other);
        void reset();

        std::vector<unsigned char>& bytes() { return m_bytes; }
        std::vector<unsigned char> const& bytes() const { return m_bytes; }
        std::size_t size() const { return m_bytes.size(); }
        bool empty() const { return m_bytes.empty(); }
        unsigned char operator[](std::size_t i) const { return m_bytes[i]; }

    private:
        std::vector<unsigned char> m_bytes;
    };

    class TextCursor
    {
    public:
        class TextCursorStateDiff
        {
        public:
            bool bold = false;
            bool italic = false;
            bool subscript = false;
            bool superscript = false;
            bool kerning = false;
            bool manualKerning = false;
            bool size = false;
            bool fillColor = false;
            bool font = false;
        };

        class TextCursorState
        {
        public:
            static constexpr unsigned int uiDefaultFontID = 0;

            bool bold = false;
            bool italic = false;
            bool subscript = false;
            bool superscript = false;
            bool kerning = true;
            std::int32_t manualKerning = 0;
            std::uint32_t size = 36;
            std::int64_t fillColor = 2;
            std::uint32_t font = uiDefaultFontID;

            TextCursorState() = default;
            TextCursorState(bool b, bool i, bool sub, bool super, bool kern, std::int32_t manual,
                            std::uint32_t sz, std::int64_t color, std::uint32_t f);

            // For the ten on/off tags: whether this state already equals what token sets.
            bool isState(unsigned char token, bool& result) const;
            TextCursorStateDiff getDiff(TextCursorState const& other) const;
            bool operator==(TextCursorState const& other) const;
            bool operator!=(TextCursorState const& other) const { return !(*this == other); }
        };

        // Metrics of a character, a word or a line, in drawing units.
        class TextMetrix_
        {
        public:
            std::uint32_t count = 0;
            float width = 0.0f;
            float ascent = 0.0f;
            float descent = 0.0f;
            bool noTrailingSpace = false;
            bool endsWithReturn = false;

            void update(TextMetrix_ const& other);
            void updateCenders(TextMetrix_ const& other);
        };

        enum _FrameOps {
            opPlainBox = 0,
            opBuildLayer = 1,
            opBuildSelectionLayer = 2,
            opSelectionBoxes = 3,
            opLines = 4,
            opCharPositions = 5,
            opHitPoints = 6,
            opCursor = 7
        };

        // The paragraph format the layout runs with. Margins travel along but change nothing.
        struct Frame
        {
            double width = -1.0; // truncated text width in fixed-width mode, -1 in free-width mode
            BlockFormatStyle_ alignment = alignLeft;
            std::int32_t leftMargin = 0;
            std::int32_t rightMargin = 0;
            std::int32_t indent = 0;
            std::int32_t lineSpacing = 0;
        };

        // Where the frame maker puts what it produces; the operation says which is required.
        struct FrameOutputs
        {
            GR_TextGlyphSink* layer = nullptr;
            GR_Box2d* box = nullptr;
            std::vector<GR_Box2d>* boxes = nullptr;
            std::vector<TextMetrix_>* lines = nullptr;
            std::vector<GR_Point2d>* points = nullptr;
            GR_Point2d* cursor = nullptr; // two points
        };

        TextCursor() = default;
        explicit TextCursor(TextStream* stream) : m_stream(stream) {}

        // Low-level access; iterators are byte offsets into the stream.
        std::size_t bufferByteLeft(std::size_t it) const;
        bool readUShort(std::size_t& it, std::uint16_t& value) const;
        bool readUInt(std::size_t& it, std::uint32_t& value) const;
        bool readInt(std::size_t& it, std::int32_t& value) const;
        bool readInt64(std::size_t& it, std::int64_t& value) const;
        void insertUShort(std::size_t& it, std::uint16_t value);
        void insertUInt(std::size_t& it, std::uint32_t value);
        void insertInt(std::size_t& it, std::int32_t value);
        void insertInt64(std::size_t& it, std::int64_t value);
        void overwriteUInt(std::size_t it, std::uint32_t value);
        bool skipBytes(std::size_t n);
        unsigned char const* getHerAddress() const;

        // Record walking.
        int getCharCntInCurrentRecord() const;
        bool skipDataRecord();
        bool skipRecord();
        void updateStateOnCurrentMarker();
        std::int32_t assessCharCnt() const;
        void reset(bool clear);
        void validate();

        // Moving.
        bool goToFirstChar();
        bool goToLastChar();
        bool advanceNChar(std::int32_t n);
        bool backupNChar(std::int32_t n);
        bool moveNChar(std::int32_t n);
        bool setCursor(std::int32_t position);
        bool goToNextChar();
        bool goToPrevChar();
        bool getCharacter(std::int32_t position, unsigned short& ch) const;

        // Editing at the cursor.
        void insertEmptyDataRecord();
        bool breakUpDataRecord();
        void insertTag(CharFormatToken_ token);
        void insertTag(CharFormatToken_ token, std::int64_t value);
        void toggleMarkerPair(CharFormatToken_ on, CharFormatToken_ off);
        void toggleMarkerPair(CharFormatToken_ token, std::int64_t newValue, std::int64_t oldValue);
        bool insertCharacter(unsigned short ch);
        bool insertString(UT_String const& s);
        bool deleteChar();
        bool backSpace();
        bool deleteDataRecord(bool onlyIfEmpty);
        bool deleteRecord(bool onlyIfEmpty);

        bool setBold(bool b);
        bool setItalic(bool b);
        bool setKerning(bool b);
        bool setSubscript(bool b);
        bool setSuperscript(bool b);
        bool setSize(std::uint32_t size);
        bool setFont(std::uint32_t font);
        bool setKerning(std::int32_t manual);
        bool setFillColor(long long color);

        // Successive runs of one format within one line, for exporters; maxChars <= 0 is no limit.
        bool getData(std::vector<TextMetrix_> const& lines, int maxChars, UT_String& text,
                     TextCursorState& state, std::int32_t& position);
        void getUsedFonts(std::set<unsigned int>& fonts) const;

        // Clean-up before storing; true when the stream changed.
        bool cleanUp();
        bool removeEmptyRecords();
        bool removeFormatPastLastCharacter();
        bool removeUselessFormatTags();
        // Cuts the stream after its last readable record (a damaged tail is dropped, the
        // characters of a cut-off data record are kept) and reports it; true when it cut.
        bool repairDamage();
        // Whether the byte offset, index in record and character position agree with the stream.
        bool isConsistent() const;

        // Layout; every query runs on a copy, so the edit position never moves.
        bool frameMaker(_FrameOps op, GR_Matrix2x3 const* m, std::int32_t rangeStart, std::int32_t rangeEnd,
                        Frame const& frame, FrameOutputs const& out) const;
        GR_Box2d getPlainBox(Frame const& frame) const;
        bool buildLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m, Frame const& frame) const;
        bool compLines(std::vector<TextMetrix_>& lines, GR_Matrix2x3 const* m, Frame const& frame) const;
        bool compCharPos(std::vector<GR_Point2d>& points, GR_Matrix2x3 const* m, Frame const& frame) const;
        bool compCursor(GR_Point2d* two, GR_Matrix2x3 const* m, Frame const& frame) const;
        bool getMaxLineWidth(double& width, GR_Matrix2x3 const* m, Frame const& frame) const;
        static bool fixFontStyle(unsigned int font, bool bold, bool italic, unsigned int& style);

        // State.
        TextCursorState const& getState() const { return m_state; }
        TextCursorState& state() { return m_state; }
        std::size_t getStreamOffset() const { return m_pos; }
        void setStreamOffset(std::size_t offset) { m_pos = offset; }
        std::int32_t getCharCount() const { return m_charCount; }
        void setCharCount(std::int32_t count) { m_charCount = count; }
        std::int32_t getCharPosition() const { return m_charPos; }
        void setCharPosition(std::int32_t position) { m_charPos = position; }
        std::int32_t getIndexInRecord() const { return m_index; }
        void setIndexInRecord(std::int32_t index) { m_index = index; }
        bool isValid() const { return m_valid; }
        void setValid(bool valid) { m_valid = valid; }
        TextStream* getStream() const { return m_stream; }
        void setStream(TextStream* stream) { m_stream = stream; }

    protected:
        class FrameWalk;

        std::vector<unsigned char>& buf() { return m_stream->bytes(); }
        std::vector<unsigned char> const& buf() const { return m_stream->bytes(); }
        bool atEnd() const { return m_pos >= m_stream->size(); }
        bool atData() const { return !atEnd() && buf()[m_pos] == tokData; }
        // Size of the whole record at an offset; false for a bad tag or a cut-off record.
        bool recordSize(std::size_t at, std::size_t& size) const;
        // Passes tags and finished data records up to the record holding the character after the cursor.
        bool seekCharacterRecord();
        bool setFlag(bool TextCursorState::*member, bool b, CharFormatToken_ on, CharFormatToken_ off);
        bool setValue(CharFormatToken_ token, std::int64_t current, std::int64_t value);
        // Keeps the character position through a clean-up step.
        void endCleanUpStep(TextCursor const& saved, bool changed);

        std::size_t m_pos = 0;
        TextCursorState m_state;
        TextStream* m_stream = nullptr;
        std::int32_t m_charCount = 0;
        std::int32_t m_charPos = 0;
        std::int32_t m_index = 0;
        bool m_valid = false;
    };

    class TextSelection : public TextCursor
    {
    public:
        TextSelection() = default;
        explicit TextSelection(TextStream* stream) : TextCursor(stream) {}

        void incrementSelection();
        void decrementSelection();
        void selectToLastChar();
        void selectToFirstChar();
        void selectAll();
        bool goToNextChar();
        bool goToPrevChar();
        bool goToFirstChar();
        bool goToLastChar();
        std::int32_t getSelectionCnt() const { return m_selCount; }
        std::int32_t getSelectionAnchor() const { return m_anchor; }
        void setSelection(std::int32_t anchor, std::int32_t count);
        UT_String getSelectedText() const;

        bool backSpace();
        bool deleteChar();
        bool insertCharacter(unsigned short ch);
        bool insertString(UT_String const& s);

        bool setBold(bool b);
        bool setItalic(bool b);
        bool setKerning(bool b);
        bool setSubscript(bool b);
        bool setSuperscript(bool b);
        bool setSize(std::uint32_t size);
        bool setFont(std::uint32_t font);
        bool setKerning(std::int32_t manual);
        bool setFillColor(long long color);

        // Format change over the selection.
        bool toggleMarkerPair(CharFormatToken_ on, CharFormatToken_ off);
        bool toggleMarkerPair(CharFormatToken_ token, std::int64_t value);

        bool buildSelectionLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m, std::vector<GR_Box2d>* boxes,
                                 Frame const& frame) const;
        bool compSelectionBoxes(std::vector<GR_Box2d>& boxes, Frame const& frame) const;
        bool setCursorUnderMouse(GR_Matrix2x3 const* m, Frame const& frame, GR_Point2d const& point,
                                 bool start);

    private:
        std::int32_t selectionLow() const { return m_anchor + (m_selCount < 0 ? m_selCount : 0); }
        std::int32_t selectionLength() const { return m_selCount < 0 ? -m_selCount : m_selCount; }
        bool toggleOverSelection(CharFormatToken_ token, CharFormatToken_ on, CharFormatToken_ off,
                                 std::int64_t value);
        bool setFlagOverSelection(bool TextCursorState::*member, bool b, CharFormatToken_ on,
                                  CharFormatToken_ off);
        template <class T>
        bool setValueOverSelection(T TextCursorState::*member, CharFormatToken_ token, T value);

        std::int32_t m_anchor = 0;
        std::int32_t m_selCount = 0;
    };

    GR_TextLayer();
    GR_TextLayer(GR_TextLayer const&) = delete;
    GR_TextLayer& operator=(GR_TextLayer const& other);
    ~GR_TextLayer();

    void SetDirty();
    void dump() const {}

    // Paragraph format.
    bool isFixedWidth() const { return m_fixedWidth; }
    void setFixedWidth(bool b);
    BlockFormatStyle_ getAlignment() const { return m_alignment; }
    void setAlignment(BlockFormatStyle_ a);
    std::int32_t getLeftMargin() const { return m_leftMargin; }
    void setLeftMargin(std::int32_t v);
    std::int32_t getRightMargin() const { return m_rightMargin; }
    void setRightMargin(std::int32_t v);
    std::int32_t getIndent() const { return m_indent; }
    void setIndent(std::int32_t v);
    std::int32_t getLineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(std::int32_t v);
    double getTextWidth() const { return m_textWidth; }
    // Takes a width in drawing units.
    void setTextWidth(double w);
    TextCursor::TextCursorState const& getState() const { return m_selection.getState(); }

    // Placement.
    GR_Matrix2x3 const& getTransform() const { return m_transform; }
    void setTransform(GR_Matrix2x3 const& m) { m_transform = m; }
    void translate(GR_Vector2d const& v) { m_transform.Translate(v); }
    void applyTransform(GR_Matrix2x3 const& m) { m_transform = m_transform * m; }
    void SetTextNode(GR_TextNode* node) { m_textNode = node; }
    GR_TextNode* GetTextNode() const { return m_textNode; }

    // Editing; each drops the drawing caches first.
    bool insertCharacter(unsigned short ch);
    bool insertString(UT_String const& s);
    bool deleteChar();
    bool backSpace();
    bool setBold(bool b);
    bool setItalic(bool b);
    bool setSubscript(bool b);
    bool setSuperscript(bool b);
    bool setKerning(bool b);
    bool setKerning(std::int32_t manual);
    bool setSize(std::uint32_t size);
    bool setFont(std::uint32_t font);
    bool setFillColor(long long color);
    bool cleanUp();

    // Moving and selecting.
    bool goToNextChar() { return m_selection.goToNextChar(); }
    bool goToPrevChar() { return m_selection.goToPrevChar(); }
    bool goToFirstChar() { return m_selection.goToFirstChar(); }
    bool goToLastChar() { return m_selection.goToLastChar(); }
    bool setCursor(std::int32_t position) { return m_selection.setCursor(position); }
    void incrementSelection() { m_selection.incrementSelection(); }
    void decrementSelection() { m_selection.decrementSelection(); }
    void selectToLastChar() { m_selection.selectToLastChar(); }
    void selectToFirstChar() { m_selection.selectToFirstChar(); }
    void selectAll() { m_selection.selectAll(); }
    std::int32_t getSelectionCnt() const { return m_selection.getSelectionCnt(); }
    UT_String getSelectedText() const { return m_selection.getSelectedText(); }
    std::int32_t getCharCount() const { return m_selection.getCharCount(); }
    TextSelection const& getSelection() const { return m_selection; }
    TextSelection& selection() { return m_selection; }
    TextStream const& getStream() const { return m_stream; }
    TextCursor getTraversalCursor() const;
    void getUsedFonts(std::set<unsigned int>& fonts) const;
    void swapFonts(std::map<unsigned int, unsigned int> const& conversion,
                   std::map<unsigned int, unsigned int>* missing);
    bool getData(TextCursor& cursor, UT_String& text, TextCursor::TextCursorState& state,
                 std::int32_t& position) const;

    // Layout with the layer's own format.
    TextCursor::Frame getFrame() const;
    GR_Box2d getPlainBox() const;
    void getTransfoBox(GR_Point2d* corners) const;
    bool compCursor(GR_Point2d* two) const;
    bool compCharPos(std::vector<GR_Point2d>* points) const;
    bool compLines(std::vector<TextCursor::TextMetrix_>& lines) const;
    bool getMaxLineWidth(double& width) const;
    bool buildLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m) const;
    bool buildSelectionLayer(GR_TextGlyphSink& layer, std::vector<GR_Box2d>* boxes) const;
    bool setCursorUnderMouse(GR_Point2d const& p, bool start);

    // The glyphs as a drawing of one layer, in text coordinates. With a
    // context, overlapping glyph outlines are merged into filled regions.
    // The caller owns the result.
    std::unique_ptr<GR_VectorDrawingObj> createDrawing(CGraphicOps* ops) const;
    // The drawing cache, built when empty.
    GR_VectorDrawingObj* getDrawing(CGraphicOps* ops) const;
    // A new glyph drawing merged under a default context carrying the
    // transform; the strokes stay in text coordinates.
    std::unique_ptr<GR_VectorDrawingObj> getTransfoDrawing() const;
    // The glyphs of the selected characters and one box per line; null when
    // no selected character has an outline.
    std::unique_ptr<GR_VectorDrawingObj> createSelectionDrawing(std::vector<GR_Box2d>* boxes,
                                                                CGraphicOps* ops) const;

    // Draws the glyphs on the context's canvas, placed by the transform,
    // through the drawing caches below.
    void Draw(CGraphicOps& ops) const;
    // Draws the glyph drawing through the context's renderer (off-screen
    // renderers), placed by the transform.
    void DrawImage(CGraphicOps& ops) const;
    // White glyphs on black boxes over the selected characters.
    void DrawSelection(CGraphicOps& ops) const;

    // Record in drawing files.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);

    // The drawing caches, filled by the drawing of the text and dropped by SetDirty(). The
    // shared pointers carry their deleters, so this library need not know the cached types.
    std::shared_ptr<GR_VectorDrawingObj> const& getDrawingCache() const { return m_drawing; }
    void setDrawingCache(std::shared_ptr<GR_VectorDrawingObj> drawing) { m_drawing = std::move(drawing); }
    // Keyed by the kind of builder that recorded the object (0 triangles, 1
    // paths: each replays only its own) and the discretization scale.
    using CanvasObjectKey = std::pair<int, float>;
    std::map<CanvasObjectKey, std::shared_ptr<void>>& canvasObjectCache() { return m_canvasObjects; }
    std::map<CanvasObjectKey, std::shared_ptr<void>> const& canvasObjectCache() const
    {
        return m_canvasObjects;
    }

private:
    // Translates the transform by factor times the longest line, mapped by the transform.
    void moveByLongestLine(double factor);

    TextStream m_stream;
    TextSelection m_selection;
    bool m_fixedWidth = false;
    double m_textWidth = 100.0;
    BlockFormatStyle_ m_alignment = alignLeft;
    std::int32_t m_leftMargin = 0;
    std::int32_t m_rightMargin = 0;
    std::int32_t m_indent = 0;
    std::int32_t m_lineSpacing = 0;
    GR_Matrix2x3 m_transform;
    GR_TextNode* m_textNode = nullptr;
    mutable std::shared_ptr<GR_VectorDrawingObj> m_drawing;
    mutable std::map<CanvasObjectKey, std::shared_ptr<void>> m_canvasObjects;
};

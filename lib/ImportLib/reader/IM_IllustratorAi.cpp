/*
 * Imports Illustrator and FreeHand files as vector drawings, one file to a frame. Import sorts the
 * files: PDF content goes to a registered importer, the rest has its header checked and is parsed
 * from the start of its page content. During the parse, the grammar reaches this reader through
 * g_pIMAiObj; its calls set colours and line style, build up m_path and add finished paths to
 * m_strokes. Only an accepted parse turns these strokes into a drawing and puts it into the cell.
 * Since the pointer and the line end are static, two parses must not overlap.
 */
#include "IM_IllustratorAi.h"

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "IM_AiGrammar.h"
#include "IM_ColorPalette.h"
#include "IM_DrawingFactoryImpl.h"
#include "IM_FileToken.h"
#include "IM_FrameworkImpl.h"
#include "IM_PaletteManagerImpl.h"
#include "PL_RegularFile.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_Progress.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

// Set by AiParseScope for the length of one parse and null again after it.
IM_IllustratorAi* IM_IllustratorAi::g_pIMAiObj = nullptr;
// The character that ends a line: 10 is the line feed, 13 the carriage return. Import sets it back
// to 10 before each file it parses itself, because IM_FileToken only ever changes it to 13.
int IM_IllustratorAi::g_cEOLtoken = 10;

namespace {

UT_String AiString(const char* id)
{
    return UT_LoadString(UT_String(id), "IM_Strings");
}

// Coordinates far past any page are held at a bound the geometry can take.
double AiCoordinate(double value)
{
    constexpr double kLimit = 1.0e7;
    // NaN compares false with both bounds and would pass through a clamp, so it becomes 0 here; an
    // infinity becomes the bound with its sign.
    if (!std::isfinite(value))
        return std::isnan(value) ? 0.0 : std::copysign(kLimit, value);
    return std::clamp(value, -kLimit, kLimit);
}

// A destructor clears the pointer, so it does not outlive the parse even when an exception leaves
// the block.
struct AiParseScope
{
    explicit AiParseScope(IM_IllustratorAi* reader) { IM_IllustratorAi::g_pIMAiObj = reader; }
    ~AiParseScope() { IM_IllustratorAi::g_pIMAiObj = nullptr; }
};

} // namespace

unsigned char IM_IllustratorAi::ColorByte(double component)
{
    const double value = component * 255.0;
    // Written as a negated test so that NaN also gives 0. The ends are settled before the cast,
    // since converting a value out of range is undefined. The rest is cut, not rounded: 0.5 gives
    // 127.5 and so 127.
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<unsigned char>(value);
}

IM_IllustratorAi::IM_IllustratorAi(const AS_CellIterator& position, const std::vector<PL_FileSpec>& files,
                                   CAnimationSetObj* project)
    : m_files(files), m_undoLabel(AiString("IDS_IM_ILLUSTRATOR_IMPORT")), m_cellPosition(position),
      m_project(project)
{
    m_lineStyle = GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
    m_lineStyle.SetLineType(GR_LineStyle::ThickLine);
    if (!m_project)
        return;
    m_undoManager = m_project->GetUndoRedoManager();
    m_paletteList = m_project->GetCurrentPaletteList();
    if (!m_paletteList)
        return;
    m_palette = std::make_unique<IM_ColorPalette>(AiString("IDS_IM_ILLUSTRATOR"), m_paletteList,
                                                  m_undoManager, nullptr);
    // Stays false without a project, a palette list or a palette. Import returns at once in that
    // case, which is why it can use m_palette without a check.
    m_valid = m_palette->GetPalette() != nullptr;
}

IM_IllustratorAi::~IM_IllustratorAi()
{
    m_palette.reset();
    cleanUp();
}

void IM_IllustratorAi::cleanUp()
{
    // The list holds plain pointers and owns both containers of each entry; closing may be null,
    // which delete accepts. Runs before each file parsed here, so no stroke of one file gets into
    // the next drawing.
    for (auto& [path, closing] : m_strokes) {
        delete path;
        delete closing;
    }
    m_strokes.clear();
    m_path.Clear();
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
}

void IM_IllustratorAi::Warn(const char* id) const
{
    UT_WarningMessage(UT_FormatMessage(AiString(id), m_currentFile.GetName(true)));
}

void IM_IllustratorAi::AddErrorMsg(const UT_String& text)
{
    // The same feature can turn up many times in one file; its text is listed once, in the order
    // of first appearance.
    if (std::find(m_unsupported.begin(), m_unsupported.end(), text) == m_unsupported.end())
        m_unsupported.push_back(text);
}

// Only a regular file within the limit: a FIFO would block the open and a
// device such as /dev/zero would keep the scanner reading for ever.
std::FILE* IM_IllustratorAi::OpenInput() const
{
    PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kNone;
    unsigned long long size = 0;
    const int fd = PL_RegularFile::Open(m_currentFile, kMaxFileBytes, refusal, size);
    if (fd < 0)
        return nullptr;
    // Once fdopen succeeds, the stream owns the descriptor and fclose closes both. If it fails,
    // the descriptor is still ours to close.
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}

bool IM_IllustratorAi::IsPdfFile()
{
    std::FILE* file = OpenInput();
    if (!file)
        return false;
    // Peeking into the file creates an IM_FileToken, which may set the shared line end to 13; the
    // old value is put back so that the check leaves no trace.
    const int savedEol = g_cEOLtoken;
    bool pdf = false;
    {
        IM_FileToken tokens(file);
        std::string line;
        std::int64_t next = 0;
        tokens.GetLine(0, line, next);
        // Goes by the content, not the extension, and looks only at the first line, or its first
        // 511 bytes if it is longer.
        pdf = line.find("%PDF") != std::string::npos;
    }
    g_cEOLtoken = savedEol;
    std::fclose(file);
    return pdf;
}

// Checks the header in steps, each with its own warning: the PostScript mark in the first line, a
// creator line anywhere in the file, the program named in it, then the version. type is set as
// soon as the program is known, so it may name one even when the version check returns false.
bool IM_IllustratorAi::ReadHeaderTokens(eFileType& type)
{
    type = eNotRecognised;
    if (!m_stream)
        return false;
    IM_FileToken tokens(m_stream);
    std::string line;
    std::int64_t next = 0;
    tokens.GetLine(0, line, next);
    if (line.find("%!PS-Adobe") == std::string::npos) {
        Warn("IDS_IM_NOT_ILLUSTRATOR_FILE");
        return false;
    }
    std::int64_t creator = 0;
    if (!tokens.GetTokenPosition("%%Creator:", creator, 0)) {
        Warn("IDS_IM_NOT_ILLUSTRATOR_FILE");
        return false;
    }
    tokens.GetLine(creator, line, next);
    if (line.find("Illustrator") != std::string::npos)
        type = eIllustrator;
    else if (line.find("FreeHand") != std::string::npos)
        type = eFreeHand;
    else {
        const UT_String name = m_currentFile.GetName(true);
        UT_WarningMessage(name + UT_FormatMessage(AiString("IDS_IM_NOT_ILLUSTRATOR_OR_FREEHAND"), name));
        return false;
    }
    // The version limits apply to Illustrator files alone.
    if (type == eFreeHand)
        return true;
    float version = 0.0f;
    // Text in brackets is passed over, so "Illustrator(R) 8.0" yields 8.0. The first number after
    // that counts, and both limits are themselves allowed.
    if (!IM_FileToken::GetFloatFromString(line, 1, &version, '(', ')')) {
        Warn("IDS_IM_BAD_ILLUSTRATOR_VERSION");
        return false;
    }
    if (version < m_minVersion || version > m_maxVersion) {
        Warn("IDS_IM_ILLUSTRATOR_VERSION");
        return false;
    }
    return true;
}

// Parses from start through a stream of its own, separate from m_stream, which stays open for the
// caller. Returns the parser's result, or -1 after a warning when the file cannot be opened or
// positioned; Import tells the two apart by the sign.
int IM_IllustratorAi::ParseCurrentFile(std::int64_t start)
{
    std::FILE* input = OpenInput();
    if (!input) {
        Warn("IDS_IM_CANNOT_IMPORT_FILE_2");
        return -1;
    }
    if (std::fseek(input, static_cast<long>(start), SEEK_SET) != 0) {
        std::fclose(input);
        Warn("IDS_IM_CANNOT_READ_FILE");
        return -1;
    }
    int result = eSyntaxError;
    {
        AiParseScope scope(this);
        IM_AiScannerBegin(input);
        // Running out of memory is reported like an exhausted parser stack, so the file is refused
        // and the run goes on with the next. The catch sits inside, so that the scanner is ended
        // and the stream closed in this case too.
        try {
            result = yyparse();
        } catch (const std::bad_alloc&) {
            result = eExhausted;
        }
        IM_AiScannerEnd();
    }
    std::fclose(input);
    return result;
}

int IM_IllustratorAi::Import(bool openUndoMark, UT_Progress* progress, bool preserveLayers)
{
    if (!m_valid)
        return 0;
    // Works on a copy that moves one frame on with each drawing; m_cellPosition receives the final
    // place after the loop.
    AS_CellIterator position(m_cellPosition);
    if (openUndoMark && m_undoManager)
        m_undoManager->OpenUndoMark();
    int imported = 0;
    bool announced = false;
    for (m_fileIndex = 0; m_fileIndex < m_files.size(); ++m_fileIndex) {
        m_currentFile = m_files[m_fileIndex];
        bool reachedParse = false;
        if (IsPdfFile()) {
            reachedParse = true;
            IM_FrameworkImpl& framework = IM_FrameworkImpl::GetInstance();
            // A PDF file named otherwise (an Illustrator 9 file) goes to the PDF importer.
            SDK_DrawingImporter* importer = framework.GetDrawingImporterFor(m_currentFile);
            if (!importer)
                importer = framework.GetDrawingImporterForExtension(UT_String("pdf"));
            if (!importer)
                UT_WarningMessage(AiString("IDS_IM_UNSUPPORTED_FILE_FORMAT") + m_currentFile.GetFilePath());
            if (importer) {
                // The palette manager finds its palette list and undo manager through the
                // framework's project, so this must come before the importer is called.
                framework.SetProject(m_project);
                IM_DrawingFactoryImpl factory(preserveLayers, progress);
                UT_String failure;
                if (IM_DrawingFactoryImpl::CallImporter(importer, m_currentFile, factory, failure) >= 0)
                    ++imported;
                if (!failure.empty())
                    UT_WarningMessage(failure);
                if (factory.HasDrawings()) {
                    IM_DrawingFactoryImpl::InsertDrawings(m_project, position, factory.GetPages());
                    // The drawings have just been handed to the cells, so the factory must let go
                    // of its pages before it is destroyed at the end of this block.
                    factory.ForgetPages();
                }
                // Ends this file for the palette manager, whether or not the importer succeeded:
                // its caches must not carry over to the next file.
                framework.GetPaletteManagerImpl().ResetUndoRedo();
            }
        } else {
            cleanUp();
            // Back to the line feed before the header is read; the IM_FileToken made there
            // switches to 13 if this file has none.
            g_cEOLtoken = 10;
            m_stream = OpenInput();
            if (!m_stream)
                Warn("IDS_IM_CANNOT_IMPORT_FILE_2");
            eFileType type = eNotRecognised;
            std::int64_t start = 0;
            bool ready = m_stream && ReadHeaderTokens(type);
            if (ready) {
                IM_FileToken tokens(m_stream);
                // Page content begins at the setup's end for FreeHand, and at the first layer
                // after it for Illustrator. In the second search start is both the place to begin
                // and the result; that works because the beginning is passed by value.
                if (!tokens.GetTokenPosition("%%EndSetup", start, 0)) {
                    Warn("IDS_IM_ERROR_TOKEN_ENDSETUP");
                    ready = false;
                } else if (type == eIllustrator &&
                           !tokens.GetTokenPosition("%AI5_BeginLayer", start, start)) {
                    Warn("IDS_IM_ERROR_TOKEN_AI5");
                    ready = false;
                }
            }
            if (ready) {
                const int result = ParseCurrentFile(start);
                // A parse that ran counts even if it failed; -1 means that it never began.
                reachedParse = result >= 0;
                if (result == eAccepted) {
                    // The palette is announced, with its undo command, once in the whole run:
                    // after the first accepted file for which UpdatePaletteList returns true.
                    // Later files add to the same palette.
                    if (!announced && m_palette->UpdatePaletteList()) {
                        announced = true;
                        m_palette->AddUndoCommand();
                    }
                    InsertIntoCell(position);
                    ++imported;
                    if (!m_unsupported.empty()) {
                        UT_String text = AiString("IDS_IM_ILLUSTRATOR_ERROR_HEADER");
                        for (const UT_String& entry : m_unsupported)
                            text += UT_String("- ") + entry + UT_String(1, u'\r');
                        UT_MessageBox(UT_MessageHandler::Warning, AiString("IDS_IM_ERROR"), text, UT_String(),
                                      UT_String(), UT_String());
                    }
                } else if (result == eSyntaxError) {
                    UT_WarningMessage(UT_FormatMessage(AiString("IDS_IM_ILLUSTRATOR_FULL_ERROR"),
                                                       m_currentFile.GetName(true)));
                } else if (result == eExhausted) {
                    // A cut drawing is not the file: nothing of it goes in.
                    UT_WarningMessage(UT_FormatMessage(AiString("IDS_IM_ILLUSTRATOR_TOO_LARGE"),
                                                       m_currentFile.GetName(true)));
                }
            }
        }
        if (progress) {
            progress->NextStep();
            // Cancelling takes effect after a file that was a PDF or went through the parser.
            // Files turned away earlier only advance the progress.
            if (reachedParse && progress->Cancelled())
                break;
        }
    }
    cleanUp();
    m_cellPosition = position;
    // With nothing imported, the reader's palette is deleted and the undo mark cancelled, so the
    // run leaves no empty undo step. Otherwise all files together form one step under one label.
    if (imported == 0) {
        m_palette->DeletePalette();
        if (openUndoMark && m_undoManager)
            m_undoManager->CancelUndoMark();
    } else if (openUndoMark && m_undoManager) {
        m_undoManager->CloseUndoMark(m_undoLabel);
    }
    return imported;
}

// Makes a colour current for strokes or fills. A colour not met before is first entered into the
// map and the palette, so each value is inserted once and later uses share its entry. Any other
// style changes neither.
void IM_IllustratorAi::SetColor(eColorStyle style, const CM_Rgba* rgba)
{
    if (!rgba || !m_palette)
        return;
    if (!m_palette->IsInMap(rgba))
        m_palette->InsertIntoMapAndPalette(UT_String(), nullptr, rgba);
    const UT_SharedPtr<GR_Color> color = m_palette->GetSmartPtrFromMap(rgba);
    if (style == eStrokeColor)
        SetStrokeColor(color);
    else if (style == eFillColor)
        m_fillColor = color;
}

void IM_IllustratorAi::SetColor(eColorStyle style, const IM_CMYK* cmyk, const CM_Rgba* rgba)
{
    if (!cmyk || !m_palette)
        return;
    // The CMYK value is the key; rgba goes along only when a new entry is made.
    if (!m_palette->IsInMap(cmyk))
        m_palette->InsertIntoMapAndPalette(UT_String(), cmyk, rgba);
    const UT_SharedPtr<GR_Color> color = m_palette->GetSmartPtrFromMap(cmyk);
    if (style == eStrokeColor)
        SetStrokeColor(color);
    else if (style == eFillColor)
        m_fillColor = color;
}

void IM_IllustratorAi::SetStrokeColor(const UT_SharedPtr<GR_Color>& color)
{
    // A line style keeps the colour's id, while a fill keeps the shared colour itself. Without a
    // colour the earlier stroke colour stays.
    if (color)
        m_lineStyle.SetColorID(color->GetColorID());
}

void IM_IllustratorAi::SetLineType(int type)
{
    m_lineStyle.SetLineType(static_cast<GR_LineStyle::LineType>(type));
}

void IM_IllustratorAi::SetLineWidth(float width)
{
    // A width of 2 gives a thickness of 9. Negative widths become 0, very large ones stop at
    // 1.0e6, and a value that is not finite gives 0 because a clamp would let NaN through.
    const double thickness = static_cast<double>(width) * 4.5;
    m_lineStyle.SetThickness(std::isfinite(thickness) ? static_cast<float>(std::clamp(thickness, 0.0, 1.0e6))
                                                      : 0.0f);
}

void IM_IllustratorAi::InsertPointIntoPath(double x, double y, bool onCurve)
{
    // The page origin is subtracted before scaling: with origin 100 and scale 2, an x of 150
    // becomes 100. ProcessGradient applies the same mapping, so a change here is needed there too.
    m_path.Append(GR_Point2d(AiCoordinate((x - m_pageOriginX) * m_scaleX),
                             AiCoordinate((y - m_pageOriginY) * m_scaleY)),
                  onCurve);
}

void IM_IllustratorAi::RepeatPointOnPath(bool onCurve)
{
    if (m_path.GetNumPoints() == 0)
        return;
    // The point is already in drawing coordinates, so it is appended directly; going through
    // InsertPointIntoPath would shift and scale it a second time.
    m_path.Append(m_path.GetPoint(static_cast<unsigned int>(m_path.GetNumPoints() - 1)), onCurve);
}

// Freezes the current path, line style and, if asked, fill colour into a new entry of m_strokes.
// m_path keeps its points, so whoever starts the next path has to clear it. An empty path adds
// nothing.
void IM_IllustratorAi::AddCurveToList(bool fill, bool)
{
    if (m_path.GetNumPoints() == 0)
        return;
    auto* container = new StrokeContainer;
    container->compound = m_compound;
    container->data = std::make_unique<GR_StrokeData>();
    container->data->m_path = m_path;
    container->data->m_lineStyle = m_lineStyle;
    if (fill)
        container->data->m_colors[0] = m_fillColor;
    const GR_Point2d first = m_path.GetPoint(0);
    const GR_Point2d last = m_path.GetPoint(static_cast<unsigned int>(m_path.GetNumPoints() - 1));
    // Compared exactly: a path is closed only if it returns to the very same coordinates. A single
    // point is its own end and counts as closed.
    if (first.x == last.x && first.y == last.y) {
        // Added at the front, so the list runs from the path painted last to the one painted
        // first, and InsertIntoDrawing walks it in that order.
        m_strokes.emplace_front(container, nullptr);
        return;
    }
    // An open path gets a straight, invisible stroke from its end back to its start, which bounds
    // the fill without drawing a line. For (0,0), (10,0), (10,10) it runs from (10,10) to (0,0).
    // It carries the same fill and compound mark as the path.
    auto* closing = new StrokeContainer;
    closing->compound = m_compound;
    closing->data = std::make_unique<GR_StrokeData>();
    closing->data->m_colors[0] = container->data->m_colors[0];
    closing->data->m_lineStyle = GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
    closing->data->m_path.Append(last, true);
    closing->data->m_path.Append(first, true);
    m_strokes.emplace_front(container, closing);
}

// Makes a named gradient the current fill. The definition is looked up in the palette's map and
// read from the file the first time; its placement, given by angle, length and the matrix parts,
// becomes the matrix of the new colour.
void IM_IllustratorAi::ProcessGradient(const char* name, float xOrigin, float yOrigin, float angle,
                                       float length, const GR_Vector2d& ab, const GR_Vector2d& cd,
                                       const GR_Point2d& t)
{
    if (!name || !m_palette)
        return;
    const UT_String key = UT_A2W(name);
    if (!m_palette->IsGradientInMap(key) && !ExtractGradientInfo(key))
        return;
    // Gradient angles are degrees, as Illustrator writes them.
    const double radians = static_cast<double>(angle) * M_PI / 180.0;
    const GR_Point2d origin(xOrigin, yOrigin);
    // The gradient's vector runs from the origin for length in the direction of the angle: from
    // (10,20) with 90 degrees and length 100 it ends at (10,120).
    const GR_Point2d end(xOrigin + length * std::cos(radians), yOrigin + length * std::sin(radians));
    GR_Matrix2x3 placement(GR_Vector2d(ab.x, -ab.y), GR_Vector2d(-cd.x, cd.y),
                           GR_Point2d(xOrigin + t.x, yOrigin - t.y));
    // Combines the gradient's own two points, a shift of its origin to zero, the placement and the
    // page mapping. The last two factors match InsertPointIntoPath, with the origin scaled because
    // it is taken off after the scaling; without them the gradient would not lie on its path.
    const GR_Matrix2x3 matrix =
        GR_Color::CalculateMatrixFrom2Point(origin, end) *
        GR_Matrix2x3::CreateTranslate(GR_Vector2d(-xOrigin, -yOrigin)) * placement *
        GR_Matrix2x3::CreateScale(GR_Vector2d(m_scaleX, m_scaleY)) *
        GR_Matrix2x3::CreateTranslate(GR_Vector2d(-m_pageOriginX * m_scaleX, -m_pageOriginY * m_scaleY));
    UT_SharedPtr<GR_Color> color;
    // If the insertion fails, the previous fill colour stays in force.
    if (m_palette->InsertGradientIntoPalette(matrix, key, color) && color)
        m_fillColor = color;
}

// Finds the colour style by counting from the end, because the number of components before it
// depends on that very style. In "0.5 0 50 100 Bs" the fourth blank from the end stands before the
// second number, so the style is 0. Fewer than four blanks, or no number after that one, give -1.
int IM_IllustratorAi::GetColorStyleFromString(const std::string& line)
{
    int blanks = 0;
    for (std::size_t k = line.size(); k-- > 0;) {
        if (line[k] != ' ')
            continue;
        if (++blanks == 4) {
            int value = 0;
            if (std::sscanf(line.c_str() + k + 1, "%d", &value) != 1)
                return -1;
            return value;
        }
    }
    return -1;
}

// Reads one gradient definition through a stream of its own and stores it in the palette's map
// under its name. It is all or nothing: a missing stop, an unknown colour style or too few numbers
// leave the map untouched and return false.
bool IM_IllustratorAi::ExtractGradientInfo(const UT_String& name)
{
    if (name.empty() || !m_currentFile.IsFile() || !m_palette)
        return false;
    std::FILE* file = OpenInput();
    if (!file)
        return false;
    const int savedEol = g_cEOLtoken;
    bool complete = false;
    {
        IM_FileToken tokens(file);
        const std::string token = "%AI5_BeginGradient: " + name.utf8();
        std::int64_t found = 0;
        std::string line;
        std::int64_t next = 0;
        float header[2] = {};
        if (tokens.GetTokenPosition(token.c_str(), found, 0)) {
            // The first read only steps over the rest of the line with the token; the second gets
            // the line with the gradient's type and number of stops. Brackets are skipped there,
            // so digits in the name do not count.
            tokens.GetLine(found, line, next);
            std::int64_t position = next;
            tokens.GetLine(position, line, next);
            position = next;
            if (IM_FileToken::GetFloatFromString(line, 2, header, '(', ')')) {
                auto container = std::make_unique<IM_GradientContainer>(header[0] == 0.0f ? 1 : 2);
                // More stops than a gradient keeps are not read at all.
                const int stops = static_cast<int>(std::clamp(header[1], 0.0f, 64.0f));
                bool failed = false;
                for (int s = 0; s < stops && !failed; ++s) {
                    bool stopFound = false;
                    for (;;) {
                        tokens.GetLine(position, line, next);
                        // An unchanged position is the end of the file; without this test the
                        // search would never finish on a cut file.
                        if (next <= position)
                            break;
                        position = next;
                        // Checked before the stop mark, so that a definition with fewer stops than
                        // announced fails instead of borrowing stops from the next gradient.
                        if (line.find("%AI5_EndGradient") != std::string::npos)
                            break;
                        if (line.find("Bs") != std::string::npos) {
                            stopFound = true;
                            break;
                        }
                    }
                    if (!stopFound) {
                        failed = true;
                        break;
                    }
                    float v[10] = {};
                    CM_Rgba rgba;
                    float ramp = 0.0f;
                    // The style says how many numbers the line holds and where the colour lies
                    // among them: 4 for grey, 7 for CMYK, 10 for RGB. The position on the ramp is
                    // the last one each time.
                    switch (GetColorStyleFromString(line)) {
                    case 0:
                        failed = !IM_FileToken::GetFloatFromString(line, 4, v, '(', ')');
                        // Grey counts up to white but black ink counts the other way, hence the
                        // inversion: a grey of 0.25 gives 0.75 and a black of 191.
                        rgba = IM_CMYK(0, 0, 0, ColorByte(1.0 - v[0])).CmykToRgba();
                        ramp = v[3];
                        break;
                    case 1:
                        failed = !IM_FileToken::GetFloatFromString(line, 7, v, '(', ')');
                        rgba = IM_CMYK(ColorByte(v[0]), ColorByte(v[1]), ColorByte(v[2]), ColorByte(v[3]))
                                   .CmykToRgba();
                        ramp = v[6];
                        break;
                    case 2:
                        failed = !IM_FileToken::GetFloatFromString(line, 10, v, '(', ')');
                        // The first four numbers are passed over here; red, green and blue are the
                        // fifth to seventh.
                        rgba = CM_Rgba(ColorByte(v[4]), ColorByte(v[5]), ColorByte(v[6]), 255);
                        ramp = v[9];
                        break;
                    default:
                        failed = true;
                        break;
                    }
                    // The file gives the position in percent, so 50 becomes 0.5; values outside 0
                    // to 100 are held at the ends.
                    if (!failed)
                        container->AddStop(CM_GradientData(std::clamp(ramp / 100.0, 0.0, 1.0), rgba, 0));
                }
                if (!failed) {
                    // After release nothing here deletes the container. If the reading failed, the
                    // unique_ptr frees it.
                    m_palette->InsertIntoGradMap(name, container.release());
                    complete = true;
                }
            }
        }
    }
    g_cEOLtoken = savedEol;
    std::fclose(file);
    return complete;
}

// Builds a new drawing from m_strokes and returns it as a plain pointer, which InsertIntoCell
// passes on at once. The strokes stay in the list until the next cleanUp.
GR_VectorDrawingObj* IM_IllustratorAi::InsertIntoDrawing(AS_CellIterator& position)
{
    auto* drawing = new GR_VectorDrawingObj();
    CGraphicOps ops(CGraphicOps::DefaultRenderer());
    const AS_DopeSheetId scene =
        position.GetDopeSheet() ? position.GetDopeSheet()->GetDopeSheetId() : AS_DopeSheetId();
    ops.AttachPalettes(m_paletteList, scene);
    // Holds the address of ops, so ops has to be declared first and thereby destroyed last.
    GR_DrawingAccess access(&ops);
    access.SetCurrentDrawing(drawing);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* layer = nullptr;
    bool first = true;
    for (const auto& [path, closing] : m_strokes) {
        // A path without the compound mark opens its own layer, and a path with it goes into the
        // layer already open, so the parts of a compound shape are filled together. A layer that
        // could not be created is tried again with the next path.
        if (first || !path->compound || !layer)
            layer = access.CreateLayerAbove(GR_Layer::IllustratorImport, nullptr);
        first = false;
        if (!layer)
            continue;
        access.Insert(*path->data, layer);
        if (closing)
            access.Insert(*closing->data, layer);
    }
    // The operations are ended while the drawing is still attached; only then is it released from
    // the access object.
    access.EndOperations(true);
    access.SetCurrentDrawing(nullptr);
    return drawing;
}

void IM_IllustratorAi::InsertIntoCell(AS_CellIterator& position)
{
    IM_DrawingFactoryImpl::InsertDrawingIntoCell(m_project, position, InsertIntoDrawing(position),
                                                 m_undoLabel);
    // Moves the selection and the current place one frame on in the same column, so the drawing of
    // the next file does not land on this one. Because position is Import's own iterator, starting
    // at frame 5 puts three files into frames 5, 6 and 7.
    const int frame = position.GetCurrentFrame() + 1;
    const AS_COVisIdx column = position.GetCurrentPos().GetVisIdx();
    position.SetSelection(frame, column, frame, column);
    position.SetCurrentPos(frame, column);
}

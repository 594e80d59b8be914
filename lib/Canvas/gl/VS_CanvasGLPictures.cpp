// The OpenGL canvas's layer pictures: copies of the frame's framebuffer
// (colour, and the depth and stencil the layer wrote, with its samples)
// after each layer where it drew, kept in renderbuffers of the same formats,
// so that copies back give the very pixels and depths drawing the layers
// would.

#include "VS_CanvasGL.h"

#include "PR_Preferences.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QRegion>

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Colour references that fill their shapes with the referenced shader.
constexpr unsigned kPictureShaderFill = 16;

// Gives the current context's functions, or null where there is no context or a desktop one below
// 3.0 without the framebuffer object extension. Callers test for null before they touch a picture.
QOpenGLExtraFunctions* PictureFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    // Framebuffer blits came with OpenGL 3.0.
    if (!context->isOpenGLES() && context->format().majorVersion() < 3 &&
        !context->hasExtension("GL_ARB_framebuffer_object"))
        return nullptr;
    return context->extraFunctions();
}

// The internal format and samples of one attachment of the bound draw
// framebuffer; false when there is none.
bool AttachmentFormat(QOpenGLExtraFunctions& gl, GLenum attachment, int& format, int& samples, int& name)
{
    GLint type = GL_NONE;
    gl.glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE)
        return false;
    GLint object = 0;
    gl.glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &object);
    name = object;
    GLint internal = 0;
    GLint count = 0;
    if (type == GL_RENDERBUFFER) {
        GLint bound = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(object));
        gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internal);
        gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &count);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    } else if (type == GL_TEXTURE) {
        // A texture can be attached at any mip level, so the format is asked of that level. The
        // sample count stays zero on this path.
        GLint level = 0;
        gl.glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                                 GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(object));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    } else {
        return false;
    }
    format = internal;
    samples = count;
    return internal != 0;
}

// Storage of one sample in bytes, used by PictureBytes. Formats not listed count as four, which is
// what GL_RGBA8 and GL_DEPTH24_STENCIL8 take; GL_DEPTH32F_STENCIL8 pads its 40 bits to 64.
std::size_t PixelBytes(int format)
{
    switch (format) {
    case GL_RGBA16F:
    case GL_RGBA16:
        return 8;
    case GL_RGBA32F:
        return 16;
    case GL_DEPTH32F_STENCIL8:
        return 8;
    case GL_STENCIL_INDEX8:
        return 1;
    case GL_DEPTH_COMPONENT16:
        return 2;
    default:
        return 4;
    }
}

} // namespace

// FollowChain compares with this: a change in any format or in the sample count means that the
// kept renderbuffers no longer match the frame, and a multisampled blit needs equal formats and
// samples on both sides.
bool VS_CanvasGL::PictureFormats::operator==(PictureFormats const& other) const
{
    return colour == other.colour && depth == other.depth && stencil == other.stencil &&
           samples == other.samples;
}

// Equal keys mean the layer would be drawn under the same state. The matrices are compared byte by
// byte, so the smallest change of view is a mismatch, and so is 0.0 against -0.0; a needless
// mismatch costs a redraw, never a wrong picture.
bool VS_GLPictureKey::operator==(VS_GLPictureKey const& other) const
{
    return layer == other.layer && std::memcmp(projection, other.projection, sizeof projection) == 0 &&
           std::memcmp(model, other.model, sizeof model) == 0 && depthTest == other.depthTest &&
           blendMode == other.blendMode && lineWidth == other.lineWidth && pointSize == other.pointSize &&
           smoothing == other.smoothing && transparency == other.transparency &&
           depthEnabled == other.depthEnabled && depthClipping == other.depthClipping &&
           smoothTextures == other.smoothTextures && depthCleared == other.depthCleared;
}

// Describes the bound draw framebuffer, or returns false when pictures can't be kept for it: no
// blit functions, the default framebuffer, no readable colour attachment, or depth or stencil with
// another sample count than colour. A missing depth or stencil attachment is no failure. On false,
// out may be partly filled.
bool VS_CanvasGL::ReadPictureFormats(PictureFormats& out)
{
    QOpenGLExtraFunctions* gl = PictureFunctions();
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (!gl || framebuffer == 0)
        return false;
    int depthName = 0;
    int stencilName = 0;
    int colourName = 0;
    int samples = 0;
    int ignored = 0;
    if (!AttachmentFormat(*gl, GL_COLOR_ATTACHMENT0, out.colour, out.samples, colourName))
        return false;
    if (AttachmentFormat(*gl, GL_DEPTH_ATTACHMENT, out.depth, samples, depthName) && samples != out.samples)
        return false;
    // Here ignored receives the stencil's sample count, which has to equal the colour's just as
    // the depth's does.
    if (AttachmentFormat(*gl, GL_STENCIL_ATTACHMENT, out.stencil, ignored, stencilName)) {
        if (ignored != out.samples)
            return false;
        // One buffer holding both.
        if (stencilName == depthName)
            out.stencil = 0;
    }
    return true;
}

// Ties the kept pictures to one context, framebuffer, viewport, set of formats and background. A
// picture is a copy of finished pixels at fixed window positions, so when one of these differs,
// none of the pictures can be copied back and the chain starts afresh.
void VS_CanvasGL::FollowChain()
{
    PictureFormats formats;
    if (!ReadPictureFormats(formats)) {
        DropLayerPictures();
        return;
    }
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    int const viewport[4] = {m_x, m_y, static_cast<int>(m_width), static_cast<int>(m_height)};
    QOpenGLContext* context = QOpenGLContext::currentContext();
    bool const fresh = context != m_chainContext.data() || framebuffer != m_chainFramebuffer ||
                       std::memcmp(viewport, m_chainViewport, sizeof viewport) != 0 ||
                       !(formats == m_chainFormats) || !(m_background == m_chainBackground);
    if (fresh) {
        // Has to come before the new values are stored: dropping needs the old context and share
        // group to free the GL objects, and it resets those fields and m_chainFramebuffer itself.
        DropLayerPictures();
        m_chainContext = context;
        m_chainGroup = context ? context->shareGroup() : nullptr;
        m_chainFramebuffer = framebuffer;
        std::memcpy(m_chainViewport, viewport, sizeof viewport);
        m_chainFormats = formats;
        m_chainBackground = m_background;
    }
    // An empty viewport, or one that starts left of or below the framebuffer's origin, is reported
    // to the chain as unfit.
    m_pictures.Follow(fresh, m_width > 0 && m_height > 0 && m_x >= 0 && m_y >= 0);
}

// Memory of a picture's buffers, with the buffers it doesn't have left out. A 100 by 50 area with
// 4 samples, GL_RGBA8 colour and GL_DEPTH24_STENCIL8 depth gives 100 * 50 * 4 * (4 + 4) = 160000
// bytes. Zero samples means a plain buffer and counts as one.
std::size_t VS_CanvasGL::PictureBytes(VS_GLPicture const& shot) const
{
    std::size_t const pixels = std::size_t(shot.area[2]) * std::size_t(shot.area[3]) *
                               std::size_t(std::max(1, m_chainFormats.samples));
    PictureFormats const& f = m_chainFormats;
    return pixels * (PixelBytes(f.colour) + (shot.depth != 0 ? PixelBytes(f.depth) : 0) +
                     (shot.stencil != 0 ? PixelBytes(f.stencil) : 0));
}

// The fallback when the reach of a drawing can't be worked out: too large a cover costs memory and
// copying, too small a one would lose pixels. Does nothing unless a picture or a mark is being
// recorded.
void VS_CanvasGL::CoverWhole()
{
    if (m_pictures.Open() || m_pictures.MarkOpen())
        CoverView();
}

// Sets the cover to the full viewport with each buffer and stencil bit counted as written. Later
// calls of Cover can only widen it, so it holds until ResetCover.
void VS_CanvasGL::CoverView()
{
    m_cover[0] = static_cast<float>(m_x);
    m_cover[1] = static_cast<float>(m_y);
    m_cover[2] = static_cast<float>(m_x) + static_cast<float>(m_width);
    m_cover[3] = static_cast<float>(m_y) + static_cast<float>(m_height);
    // Clears and pixel copies write whatever buffers they reach.
    m_coverDepth = true;
    m_coverStencil = true;
    m_coverStencilBits = ~0u;
    m_coverCells.TakeAll();
}

// Leaves the cover rectangle alone, so a stencil clear doesn't by itself force a picture of the
// whole view. The cleared bits are noted apart, and EndLayerPicture decides whether the rectangle
// is enough.
void VS_CanvasGL::CoverStencilClear(unsigned bits)
{
    if (!m_pictures.Open())
        return;
    m_coverStencil = true;
    m_coverStencilBits |= bits;
    m_coverStencilCleared |= bits;
}

// Widens the open picture's or mark's cover by one primitive: its vertices go through model and
// projection to window pixels, which give both a bounding rectangle and, through CoverCells, the
// finer grid cells. With indices, count is the number of indices. Without vertices the whole view
// is taken.
void VS_CanvasGL::Cover(VS_Vector const* vertices, unsigned count, unsigned kind,
                        std::uint32_t const* indices)
{
    if (!(m_pictures.Open() || m_pictures.MarkOpen()) || count == 0)
        return;
    if (!vertices) {
        CoverWhole();
        return;
    }
    m_coverDepth = m_coverDepth || m_depthEnabled;
    // Inside stencil layers drawing inverts their bits.
    if (std::size_t const layers = GetStencilLayers().size(); layers != 0) {
        m_coverStencil = true;
        // One bit for each open layer: with two layers open this adds (1 << 2) - 1 = 3, bits 0 and
        // 1.
        m_coverStencilBits |= (1u << layers) - 1u;
    }
    VS_Matrix const c = m_model * m_projection;
    float const halfWidth = static_cast<float>(m_width) * 0.5f;
    float const halfHeight = static_cast<float>(m_height) * 0.5f;
    float low[2] = {FLT_MAX, FLT_MAX};
    float high[2] = {-FLT_MAX, -FLT_MAX};
    m_coverPoints.resize(2 * std::size_t(count));
    for (unsigned i = 0; i < count; ++i) {
        VS_Vector const& v = vertices[indices ? indices[i] : i];
        // Vectors are rows here, so the model matrix comes first in the product and w is taken
        // from elements 3, 7, 11 and 15.
        float const w = v.x * c[3] + v.y * c[7] + v.z * c[11] + c[15];
        // Behind the eye the clipped primitive may reach anywhere.
        if (!(w > 1.0e-6f)) {
            CoverWhole();
            return;
        }
        float const x = (v.x * c[0] + v.y * c[4] + v.z * c[8] + c[12]) / w;
        float const y = (v.x * c[1] + v.y * c[5] + v.z * c[9] + c[13]) / w;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            CoverWhole();
            return;
        }
        // From the range -1 to 1 to window pixels: in a viewport at x = 10 and 800 wide, x = 0
        // gives 10 + 1 * 400 = 410. CoverCells reads these points in drawing order, with the
        // indices already resolved.
        m_coverPoints[2 * i] = static_cast<float>(m_x) + (x + 1.0f) * halfWidth;
        m_coverPoints[2 * i + 1] = static_cast<float>(m_y) + (y + 1.0f) * halfHeight;
        low[0] = std::min(low[0], x);
        low[1] = std::min(low[1], y);
        high[0] = std::max(high[0], x);
        high[1] = std::max(high[1], y);
    }
    // Wide lines and points reach half their width beyond their vertices,
    // smoothing a pixel or so more.
    GLfloat lineWidth = 1.0f;
    // Read from GL because the line width is also set there directly, as DrawLayerPicture does.
    // With a width of 3 and a point size of 1 the margin is 3 * 0.5 + 2 = 3.5 pixels.
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    float const margin = std::max(lineWidth, m_pointSize) * 0.5f + 2.0f;
    float const x0 = static_cast<float>(m_x) + (low[0] + 1.0f) * halfWidth - margin;
    float const y0 = static_cast<float>(m_y) + (low[1] + 1.0f) * halfHeight - margin;
    float const x1 = static_cast<float>(m_x) + (high[0] + 1.0f) * halfWidth + margin;
    float const y1 = static_cast<float>(m_y) + (high[1] + 1.0f) * halfHeight + margin;
    CoverCells(kind, count, margin);
    // A left edge beyond the right one is the empty cover ResetCover leaves, so the first
    // primitive sets the rectangle and later ones extend it.
    if (m_cover[0] > m_cover[2]) {
        m_cover[0] = x0;
        m_cover[1] = y0;
        m_cover[2] = x1;
        m_cover[3] = y1;
        return;
    }
    m_cover[0] = std::min(m_cover[0], x0);
    m_cover[1] = std::min(m_cover[1], y0);
    m_cover[2] = std::max(m_cover[2], x1);
    m_cover[3] = std::max(m_cover[3], y1);
}

// Built from the chain's viewport, and shared by CoverCells and LayDownPicture, so that a cell
// marked while drawing means the same pixels when pictures are laid down.
VS_LayerPictureReach::Grid VS_CanvasGL::ReachGrid() const
{
    return VS_LayerPictureReach::Grid::Of(float(m_chainViewport[0]), float(m_chainViewport[1]),
                                          float(m_chainViewport[2]), float(m_chainViewport[3]));
}

// Splits the primitive into its triangles, segments or points and marks the cells of each. A long
// diagonal line thus marks the cells along it, where its bounding rectangle would take in
// everything beside it. Expects m_coverPoints to hold count points, as Cover leaves them.
void VS_CanvasGL::CoverCells(unsigned kind, unsigned count, float margin)
{
    auto const grid = ReachGrid();
    float const* xy = m_coverPoints.data();
    auto shape = [&](std::initializer_list<unsigned> at, bool closed) {
        // Room for three corners of two coordinates, the most any kind below passes.
        float points[6];
        int n = 0;
        for (unsigned i : at) {
            points[2 * n] = xy[2 * i];
            points[2 * n + 1] = xy[2 * i + 1];
            ++n;
        }
        m_coverCells.TakeShape(grid, points, n, closed, margin);
    };
    // Indexed kinds stand as many places from their plain ones.
    unsigned const plain = kind >= IndexedTriangleSet && kind <= IndexedPolyline ? kind + 5 : kind;
    switch (plain) {
    case TriangleList:
        // Adding to i rather than subtracting from count keeps the unsigned arithmetic from
        // wrapping when there are fewer than three vertices. Left-over vertices form no triangle:
        // seven give 0 1 2 and 3 4 5.
        for (unsigned i = 0; i + 2 < count; i += 3)
            shape({i, i + 1, i + 2}, true);
        break;
    case TriangleStrip:
        // Each vertex from the third on makes a triangle with the two before it: five give 0 1 2,
        // 1 2 3 and 2 3 4.
        for (unsigned i = 0; i + 2 < count; ++i)
            shape({i, i + 1, i + 2}, true);
        break;
    case TriangleFan:
        // All triangles share the first vertex: five give 0 1 2, 0 2 3 and 0 3 4.
        for (unsigned i = 1; i + 1 < count; ++i)
            shape({0, i, i + 1}, true);
        break;
    case LineList:
        for (unsigned i = 0; i + 1 < count; i += 2)
            shape({i, i + 1}, false);
        break;
    case Polyline:
        for (unsigned i = 0; i + 1 < count; ++i)
            shape({i, i + 1}, false);
        break;
    default:
        for (unsigned i = 0; i < count; ++i)
            shape({i}, false);
    }
}

// Collects the state under which a layer is about to draw, so that a picture is reused only under
// the same state. Returns false, with out untouched, outside drawing, for layer zero, inside
// stencil layers, under a logic operation other than Copy and inside a reference with an id.
bool VS_CanvasGL::PictureKeyFor(LayerPictureKey const& key, VS_GLPictureKey& out)
{
    if (!m_drawing || key.layer == 0 || !GetStencilLayers().empty() || m_logicOp != Copy ||
        GetReferenceId() != 0)
        return false;
    out = VS_GLPictureKey{};
    out.layer = key;
    // Cleared so that the kept key holds no pointer to the recording.
    out.layer.recording = nullptr;
    std::memcpy(out.projection, m_projection.Data(), sizeof out.projection);
    std::memcpy(out.model, m_model.Data(), sizeof out.model);
    out.depthTest = m_depthTest;
    out.blendMode = m_blendMode;
    glGetFloatv(GL_LINE_WIDTH, &out.lineWidth);
    out.pointSize = m_pointSize;
    out.smoothing = m_smoothing;
    out.transparency = m_transparency;
    out.depthEnabled = m_depthEnabled;
    out.depthClipping = m_depthClipping;
    out.smoothTextures = PR_Preferences::GetInstance().m_smoothTextures;
    // Depends on the clear still being pending, so keys have to be made before LayDownPending
    // carries it out.
    out.depthCleared = m_depthClearPending;
    return true;
}

// Copies one rectangle between the chain's framebuffer and a picture, in the buffers mask names.
// The rectangle is in window pixels and has to lie inside the picture's area. The picture is
// attached to a scratch framebuffer, made on first use and reused for all pictures.
void VS_CanvasGL::BlitPicture(VS_GLPicture const& shot, bool intoPicture, int const* rect, unsigned mask)
{
    QOpenGLExtraFunctions* gl = PictureFunctions();
    if (!gl)
        return;
    GLint drawn = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (m_scratchFramebuffer == 0) {
        GLuint name = 0;
        gl->glGenFramebuffers(1, &name);
        m_scratchFramebuffer = name;
    }
    GLenum const side = intoPicture ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER;
    gl->glBindFramebuffer(side, m_scratchFramebuffer);
    gl->glFramebufferRenderbuffer(side, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shot.colour);
    bool const packed =
        m_chainFormats.depth == GL_DEPTH24_STENCIL8 || m_chainFormats.depth == GL_DEPTH32F_STENCIL8;
    if (packed) {
        // A zero name detaches, so a picture without depth or stencil doesn't inherit the buffer
        // of the picture attached before it.
        gl->glFramebufferRenderbuffer(side, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, shot.depth);
    } else {
        gl->glFramebufferRenderbuffer(side, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, shot.depth);
        gl->glFramebufferRenderbuffer(side, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, shot.stencil);
    }
    if (intoPicture)
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_chainFramebuffer));
    else
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_chainFramebuffer));
    // The scissor test would limit the copy.
    GLboolean const scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    int const x0 = rect[0];
    int const y0 = rect[1];
    int const x1 = x0 + rect[2];
    int const y1 = y0 + rect[3];
    // The picture's own origin is the corner of its area. For an area starting at (100, 50), a
    // window rectangle at (120, 60) of 30 by 20 is read or written at (20, 10) to (50, 30).
    int const px0 = x0 - shot.area[0];
    int const py0 = y0 - shot.area[1];
    int const px1 = px0 + rect[2];
    int const py1 = py0 + rect[3];
    // Rectangles of one size on both sides: multisampled buffers copy
    // sample for sample.
    if (intoPicture)
        gl->glBlitFramebuffer(x0, y0, x1, y1, px0, py0, px1, py1, mask, GL_NEAREST);
    else
        gl->glBlitFramebuffer(px0, py0, px1, py1, x0, y0, x1, y1, mask, GL_NEAREST);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}

// Brings the frame to the state after picture count - 1, from pictures from to count - 1 of the
// run. Going from the top down, it copies each pixel once per buffer at most, however many layers
// overlap there.
void VS_CanvasGL::LayDownPicture(VS_GLPicture const* run, std::size_t from, std::size_t count,
                                 VS_LayerPictureReach const& mark)
{
    // Past a mark the frame holds the layers below and this frame's marks:
    // the layers from there on reach neither those marks nor the marks of
    // the frames their pictures were taken, and the pictures keep to the
    // rest. The depth and stencil bits a layer of theirs cleared over the
    // whole view are cleared first, as drawing them would.
    QRegion marks;
    if (from > 0) {
        // Cells reached by this frame's marks are joined with those under each picture when it was
        // taken. They count as done from the start, so no picture is copied over them.
        VS_LayerPictureReach reached = mark;
        for (std::size_t k = from; k < count; ++k)
            reached.Take(run[k].under);
        auto const grid = ReachGrid();
        reached.ForEachCell(grid, [&](float x, float y, float width, float height) {
            marks += QRectF(x, y, width, height).toAlignedRect();
        });
        bool depth = false;
        GLuint stencil = 0;
        for (std::size_t k = from; k < count; ++k) {
            depth = depth || run[k].key.depthCleared;
            stencil |= run[k].stencilCleared;
        }
        if (depth || stencil != 0) {
            // The clears need their own depth mask, stencil mask and clear values; the push and
            // pop give the caller's back. The stencil mask confines the clear to the bits the
            // layers cleared.
            glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glDepthMask(GL_TRUE);
            glClearDepth(1.0);
            glStencilMask(stencil);
            glClearStencil(0);
            glClear((depth ? GL_DEPTH_BUFFER_BIT : 0u) | (stencil != 0 ? GL_STENCIL_BUFFER_BIT : 0u));
            glPopAttrib();
        }
    }
    // From the last picture down, each buffer of a pixel comes from the last
    // picture that kept it there; below a depth clear no depth counts. The
    // frame holds the clear everywhere else.
    QRegion colourDone = marks;
    QRegion depthDone = marks;
    QRegion stencilDone = marks;
    bool depthCleared = false;
    unsigned stencilCleared = 0;
    // The decrement inside the test lets the unsigned index reach zero, and runs no step when
    // count equals from.
    for (std::size_t k = count; k-- > from;) {
        VS_GLPicture const& shot = run[k];
        QRect const area(shot.area[0], shot.area[1], shot.area[2], shot.area[3]);
        if (!area.isEmpty()) {
            auto copy = [&](QRegion& done, unsigned mask) {
                // Only what no higher picture supplied is copied. If the top picture spans x 0 to
                // 100 and the next 50 to 150, in the same rows, the lower one gives just 100 to
                // 150.
                for (QRect const& part : QRegion(area).subtracted(done)) {
                    int const rect[4] = {part.x(), part.y(), part.width(), part.height()};
                    BlitPicture(shot, false, rect, mask);
                }
                done += area;
            };
            copy(colourDone, GL_COLOR_BUFFER_BIT);
            if (shot.keepsDepth && !depthCleared)
                copy(depthDone, GL_DEPTH_BUFFER_BIT);
            // A stencil copy is needed only if some written bit outlives the clears above: with
            // bits 3 written and bit 1 cleared later, bit 2 is still to be copied.
            if (shot.keepsStencil && (shot.stencilBits & ~stencilCleared) != 0)
                copy(stencilDone, GL_STENCIL_BUFFER_BIT);
        }
        // Noted after this picture's copies, because a layer's clear comes before its own drawing
        // and so hides only the pictures below it.
        depthCleared = depthCleared || shot.key.depthCleared;
        stencilCleared |= shot.stencilCleared;
    }
}

// Pending pictures and a pending clear reach the frame before the chain is told of the touch.
void VS_CanvasGL::Touch()
{
    LayDownPending();
    m_pictures.Touch();
}

// The pictures go first, as the deferred clear was asked for after them; in the other order their
// depths would be copied over the cleared buffer.
void VS_CanvasGL::LayDownPending()
{
    m_pictures.LayDownPending();
    if (m_depthClearPending) {
        m_depthClearPending = false;
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// True means that the clear is only noted: LayDownPending carries it out later, or
// DrawLayerPicture drops it when a picture already contains its effect. False means nothing was
// noted and the clear is still to be done.
bool VS_CanvasGL::DeferDepthClear()
{
    if (!m_pictures.Live() || m_pictures.Open() || m_pictures.MarkOpen() || !m_pictures.Untouched())
        return false;
    m_depthClearPending = true;
    return true;
}

void VS_CanvasGL::FreePicture(VS_GLPicture const& shot)
{
    // Renderbuffers belong to the whole share group: any of its contexts
    // frees them. Without one current they go with the group.
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current || !m_chainGroup || current->shareGroup() != m_chainGroup.data())
        return;
    if (QOpenGLExtraFunctions* gl = PictureFunctions()) {
        // GL skips zero names, so buffers the picture never had need no test.
        GLuint const names[3] = {shot.colour, shot.depth, shot.stencil};
        gl->glDeleteRenderbuffers(3, names);
    }
}

// Stands in for drawing the layer when the chain has a matching picture; false means there is
// none. Besides the pixels, a drawn layer leaves behind a current colour, line width and shading
// mode, so those recorded by EndLayerPicture are set again for whatever draws next.
bool VS_CanvasGL::DrawLayerPicture(LayerPictureKey const& key)
{
    VS_GLPicture const* shot =
        m_pictures.Draw([&](VS_GLPictureKey& wanted) { return PictureKeyFor(key, wanted); });
    if (!shot)
        return false;
    // The picture was taken after the same clear.
    m_depthClearPending = false;
    glColor4fv(shot->current);
    glLineWidth(shot->lineWidth);
    SetSmoothShading(shot->smoothShading);
    return true;
}

void VS_CanvasGL::ResetCover()
{
    m_cover[0] = m_cover[1] = FLT_MAX;
    m_cover[2] = m_cover[3] = -FLT_MAX;
    m_coverDepth = false;
    m_coverStencil = false;
    m_coverStencilBits = 0;
    m_coverStencilCleared = 0;
    m_coverCells = VS_LayerPictureReach();
}

// Rounds the cover outwards to whole pixels and clips it to the chain's viewport; false when
// nothing remains. In a view 800 wide at 0, edges 10.3 and 20.2 become 10 and 21.
bool VS_CanvasGL::CoverPixels(int out[4]) const
{
    int const* view = m_chainViewport;
    auto pixel = [](float edge, bool up) {
        // Converting a float beyond the range of int is undefined, so the edges are limited first.
        // This also takes the FLT_MAX edges of an empty cover, which come out inverted and give
        // false.
        float const inside = std::clamp(edge, -1.0e9f, 1.0e9f);
        return static_cast<int>(up ? std::ceil(inside) : std::floor(inside));
    };
    out[0] = std::max(view[0], pixel(m_cover[0], false));
    out[1] = std::max(view[1], pixel(m_cover[1], false));
    out[2] = std::min(view[0] + view[2], pixel(m_cover[2], true));
    out[3] = std::min(view[1] + view[3], pixel(m_cover[3], true));
    return out[2] > out[0] && out[3] > out[1];
}

// Starts recording a layer, with EndLayerPicture as its counterpart. Begin comes first because the
// key includes the pending depth clear, and LayDownPending resets that flag.
bool VS_CanvasGL::BeginLayerPicture(LayerPictureKey const& key)
{
    // The picture's size is known when the layer has drawn.
    if (!m_pictures.Begin([&](VS_GLPictureKey& wanted) { return PictureKeyFor(key, wanted); }, 0))
        return false;
    ResetCover();
    // What the layer draws over, even when it draws nothing.
    LayDownPending();
    return true;
}

// Like BeginLayerPicture, but for drawing of which only the reach is recorded. Here too the key is
// made before the pending clear is carried out.
bool VS_CanvasGL::BeginLayerMark(LayerPictureKey const& key)
{
    if (!m_pictures.BeginMark([&](VS_GLPictureKey& wanted) { return PictureKeyFor(key, wanted); }))
        return false;
    ResetCover();
    // What the mark draws over, and a depth clear before it.
    LayDownPending();
    return true;
}

// Hands over the cells the mark's drawing reached; no pixels are copied.
void VS_CanvasGL::EndLayerMark()
{
    m_pictures.EndMark(m_coverCells);
}

// Ends the recording begun by BeginLayerPicture: settles the cover, makes renderbuffers of just
// that size and copies the frame into them. The callback's result tells the chain whether the
// picture holds. Stencil layers still open, or no blit functions, are reported to the chain as a
// failed condition.
void VS_CanvasGL::EndLayerPicture()
{
    QOpenGLExtraFunctions* gl = m_pictures.Open() ? PictureFunctions() : nullptr;
    m_pictures.End(gl && GetStencilLayers().empty(), [&](VS_GLPicture& shot) {
        // A stencil clear reaches the whole view: the bits it cleared stand
        // as zero outside this layer only when they are all the pictures
        // below wrote; else the picture keeps the whole view.
        if (m_coverStencilCleared != 0)
            for (VS_GLPicture const& below : m_pictures.Run())
                if ((below.stencilBits & ~m_coverStencilCleared) != 0)
                    CoverView();
        // Read after the loop above, since CoverView may have widened these bits and the bounds.
        shot.stencilBits = m_coverStencilBits;
        shot.stencilCleared = m_coverStencilCleared;
        // The drawn bounds in whole pixels, inside the viewport.
        int pixels[4];
        bool const drew = CoverPixels(pixels);
        int const x0 = pixels[0];
        int const y0 = pixels[1];
        int const x1 = pixels[2];
        int const y1 = pixels[3];
        glGetFloatv(GL_CURRENT_COLOR, shot.current);
        glGetFloatv(GL_LINE_WIDTH, &shot.lineWidth);
        shot.smoothShading = m_smoothShading;
        shot.reach = m_coverCells;
        // A layer that drew nothing still makes a valid picture: it has no buffers, but keeps its
        // key, clears and closing state.
        if (!drew)
            return true;
        shot.area[0] = x0;
        shot.area[1] = y0;
        shot.area[2] = x1 - x0;
        shot.area[3] = y1 - y0;
        PictureFormats const& f = m_chainFormats;
        bool const packed = f.depth == GL_DEPTH24_STENCIL8 || f.depth == GL_DEPTH32F_STENCIL8;
        shot.keepsDepth = m_coverDepth && f.depth != 0;
        shot.keepsStencil = m_coverStencil && (packed ? f.depth != 0 : f.stencil != 0);
        GLint bound = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        auto make = [&](int format) -> unsigned {
            GLuint name = 0;
            gl->glGenRenderbuffers(1, &name);
            gl->glBindRenderbuffer(GL_RENDERBUFFER, name);
            gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, f.samples, static_cast<GLenum>(format),
                                                 shot.area[2], shot.area[3]);
            return name;
        };
        shot.colour = make(f.colour);
        GLbitfield mask = GL_COLOR_BUFFER_BIT;
        // One packed buffer serves depth and stencil, so needing either creates it. The mask
        // copies only what was written; the other half stays undefined, and the keeps flags
        // prevent it from being read back.
        if (packed && (shot.keepsDepth || shot.keepsStencil)) {
            shot.depth = make(f.depth);
            mask |= (shot.keepsDepth ? GL_DEPTH_BUFFER_BIT : 0u) |
                    (shot.keepsStencil ? GL_STENCIL_BUFFER_BIT : 0u);
        } else if (!packed) {
            if (shot.keepsDepth) {
                shot.depth = make(f.depth);
                mask |= GL_DEPTH_BUFFER_BIT;
            }
            if (shot.keepsStencil) {
                shot.stencil = make(f.stencil);
                mask |= GL_STENCIL_BUFFER_BIT;
            }
        }
        gl->glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
        shot.bytes = PictureBytes(shot);
        // Empties the error queue so that the test after the copy reports on the copy alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        BlitPicture(shot, true, shot.area, mask);
        // A copy the driver refused would show nothing.
        bool const copied = glGetError() == GL_NO_ERROR;
        while (glGetError() != GL_NO_ERROR) {
        }
        return copied;
    });
}

// Pictures go first, while m_chainGroup is still set, because FreePicture deletes nothing without
// it. Framebuffer objects, unlike renderbuffers, aren't shared between contexts, so the scratch
// one is deleted only when its own context is current.
void VS_CanvasGL::DropLayerPictures()
{
    m_pictures.Drop();
    if (m_scratchFramebuffer != 0 && m_chainContext &&
        QOpenGLContext::currentContext() == m_chainContext.data()) {
        if (QOpenGLExtraFunctions* gl = PictureFunctions()) {
            GLuint const name = m_scratchFramebuffer;
            gl->glDeleteFramebuffers(1, &name);
        }
    }
    m_scratchFramebuffer = 0;
    m_chainContext = nullptr;
    m_chainGroup = nullptr;
    m_chainFramebuffer = 0;
}

// Turning pictures off frees them at once. Outside drawing the context may not be current, and
// deleting GL objects needs one; with no pictures kept, the switch is spared.
void VS_CanvasGL::SetKeepLayerPictures(bool keep)
{
    m_keepPictures = keep;
    if (!keep) {
        if (!m_drawing && m_pictures.Size() != 0)
            MakeCurrentIfNeeded();
        DropLayerPictures();
    }
}

// Spoils the recording before the base class handles the reference. Only references with an id and
// the shader fill flag do so: flags of 17 contain 16 and count, flags of 1 don't.
void VS_CanvasGL::BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                                    VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                                    VS_Matrix const& matrix)
{
    // A picture holding another shader would miss that shader's changes.
    if (id != 0 && (flags & kPictureShaderFill) != 0)
        m_pictures.Spoil();
    VS_Canvas::BeginColorRefImpl(transform, flags, id, colour, min, max, matrix);
}

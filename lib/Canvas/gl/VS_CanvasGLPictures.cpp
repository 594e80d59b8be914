// The OpenGL canvas's layer pictures: copies of the frame's framebuffer
// (colour, depth and stencil, with its samples) after each layer, kept in
// renderbuffers of the same formats, so that a copy back gives the very
// pixels and depths drawing the layers would.

#include "VS_CanvasGL.h"

#include "PR_Preferences.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {

// Colour references that fill their shapes with the referenced shader.
constexpr unsigned kPictureShaderFill = 16;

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

bool VS_CanvasGL::PictureFormats::operator==(PictureFormats const& other) const
{
    return colour == other.colour && depth == other.depth && stencil == other.stencil &&
           samples == other.samples;
}

bool VS_GLPictureKey::operator==(VS_GLPictureKey const& other) const
{
    return layer == other.layer && std::memcmp(projection, other.projection, sizeof projection) == 0 &&
           std::memcmp(model, other.model, sizeof model) == 0 && depthTest == other.depthTest &&
           blendMode == other.blendMode && lineWidth == other.lineWidth && pointSize == other.pointSize &&
           smoothing == other.smoothing && transparency == other.transparency &&
           depthEnabled == other.depthEnabled && depthClipping == other.depthClipping &&
           smoothTextures == other.smoothTextures && depthCleared == other.depthCleared;
}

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
    if (AttachmentFormat(*gl, GL_STENCIL_ATTACHMENT, out.stencil, ignored, stencilName)) {
        if (ignored != out.samples)
            return false;
        // One buffer holding both.
        if (stencilName == depthName)
            out.stencil = 0;
    }
    return true;
}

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
        DropLayerPictures();
        m_chainContext = context;
        m_chainGroup = context ? context->shareGroup() : nullptr;
        m_chainFramebuffer = framebuffer;
        std::memcpy(m_chainViewport, viewport, sizeof viewport);
        m_chainFormats = formats;
        m_chainBackground = m_background;
    }
    m_pictures.Follow(fresh, m_width > 0 && m_height > 0 && m_x >= 0 && m_y >= 0);
}

std::size_t VS_CanvasGL::PictureBytes() const
{
    std::size_t const pixels = std::size_t(m_chainViewport[0] + m_chainViewport[2]) *
                               std::size_t(m_chainViewport[1] + m_chainViewport[3]) *
                               std::size_t(std::max(1, m_chainFormats.samples));
    PictureFormats const& f = m_chainFormats;
    return pixels * (PixelBytes(f.colour) + (f.depth != 0 ? PixelBytes(f.depth) : 0) +
                     (f.stencil != 0 ? PixelBytes(f.stencil) : 0));
}

bool VS_CanvasGL::PictureKeyFor(LayerPictureKey const& key, VS_GLPictureKey& out)
{
    if (!m_drawing || key.layer == 0 || !GetStencilLayers().empty() || m_logicOp != Copy ||
        GetReferenceId() != 0)
        return false;
    out = VS_GLPictureKey{};
    out.layer = key;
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
    out.depthCleared = m_depthClearPending;
    return true;
}

void VS_CanvasGL::BlitPicture(VS_GLPicture const& shot, bool intoPicture)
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
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    bool const packed =
        m_chainFormats.depth == GL_DEPTH24_STENCIL8 || m_chainFormats.depth == GL_DEPTH32F_STENCIL8;
    if (packed) {
        gl->glFramebufferRenderbuffer(side, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, shot.depth);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else {
        gl->glFramebufferRenderbuffer(side, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, shot.depth);
        gl->glFramebufferRenderbuffer(side, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, shot.stencil);
        mask |=
            (shot.depth != 0 ? GL_DEPTH_BUFFER_BIT : 0u) | (shot.stencil != 0 ? GL_STENCIL_BUFFER_BIT : 0u);
    }
    if (intoPicture)
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_chainFramebuffer));
    else
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_chainFramebuffer));
    // The scissor test would limit the copy.
    GLboolean const scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    int const x0 = m_chainViewport[0];
    int const y0 = m_chainViewport[1];
    int const x1 = x0 + m_chainViewport[2];
    int const y1 = y0 + m_chainViewport[3];
    // Same rectangles on both sides: multisampled buffers copy sample for
    // sample.
    gl->glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, mask, GL_NEAREST);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}

void VS_CanvasGL::Touch()
{
    LayDownPending();
    m_pictures.Touch();
}

void VS_CanvasGL::LayDownPending()
{
    m_pictures.LayDownPending();
    if (m_depthClearPending) {
        m_depthClearPending = false;
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

bool VS_CanvasGL::DeferDepthClear()
{
    if (!m_pictures.Live() || m_pictures.Open() || !m_pictures.Untouched())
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
        GLuint const names[3] = {shot.colour, shot.depth, shot.stencil};
        gl->glDeleteRenderbuffers(3, names);
    }
}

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

bool VS_CanvasGL::BeginLayerPicture(LayerPictureKey const& key)
{
    if (!m_pictures.Begin([&](VS_GLPictureKey& wanted) { return PictureKeyFor(key, wanted); },
                          PictureBytes()))
        return false;
    // What the layer draws over, even when it draws nothing.
    LayDownPending();
    return true;
}

void VS_CanvasGL::EndLayerPicture()
{
    QOpenGLExtraFunctions* gl = m_pictures.Open() ? PictureFunctions() : nullptr;
    m_pictures.End(gl && GetStencilLayers().empty(), [&](VS_GLPicture& shot) {
        GLsizei const width = m_chainViewport[0] + m_chainViewport[2];
        GLsizei const height = m_chainViewport[1] + m_chainViewport[3];
        GLsizei const samples = m_chainFormats.samples;
        GLint bound = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        auto make = [&](int format) -> unsigned {
            if (format == 0)
                return 0;
            GLuint name = 0;
            gl->glGenRenderbuffers(1, &name);
            gl->glBindRenderbuffer(GL_RENDERBUFFER, name);
            gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, static_cast<GLenum>(format), width,
                                                 height);
            return name;
        };
        shot.colour = make(m_chainFormats.colour);
        shot.depth = make(m_chainFormats.depth);
        shot.stencil = make(m_chainFormats.stencil);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
        shot.bytes = PictureBytes();
        glGetFloatv(GL_CURRENT_COLOR, shot.current);
        glGetFloatv(GL_LINE_WIDTH, &shot.lineWidth);
        shot.smoothShading = m_smoothShading;
        while (glGetError() != GL_NO_ERROR) {
        }
        BlitPicture(shot, true);
        // A copy the driver refused would show nothing.
        bool const copied = glGetError() == GL_NO_ERROR;
        while (glGetError() != GL_NO_ERROR) {
        }
        return copied;
    });
}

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

void VS_CanvasGL::SetKeepLayerPictures(bool keep)
{
    m_keepPictures = keep;
    if (!keep) {
        if (!m_drawing && m_pictures.Size() != 0)
            MakeCurrentIfNeeded();
        DropLayerPictures();
    }
}

void VS_CanvasGL::BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                                    VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                                    VS_Matrix const& matrix)
{
    // A picture holding another shader would miss that shader's changes.
    if (id != 0 && (flags & kPictureShaderFill) != 0)
        m_pictures.Spoil();
    VS_Canvas::BeginColorRefImpl(transform, flags, id, colour, min, max, matrix);
}

/*
 * Turns canvas calls into fixed-function OpenGL on the current context. The setters store their
 * value and touch GL only between BeginDraw and EndDraw, which open and close a frame; BeginDraw
 * loads the stored matrices and depth settings into GL. Drawing calls first run Touch, which lays
 * down pending layer pictures, then Cover, which widens the drawn bounds of the open picture, and
 * only then issue GL commands. Vertex and colour pointers are cached between calls, so everything
 * that changes the client arrays has to keep the cached flags in step. Bitmaps become textures
 * wrapped in quads that are recorded through the object builder, and stencil layers each take one
 * bit of the stencil buffer.
 */
#include "VS_CanvasGL.h"

#include "PR_Preferences.h"
#include "VS_BitmapRenderGL.h"
#include "VS_CanvasTextureObjGL.h"
#include "VS_Shader.h"

#include <QImage>

#include <GL/gl.h>
#include <GL/glu.h>

#include <limits>
#include <new>

namespace {

// Marks m_projectedDepth as not computed. The exact comparison in GetZProjected is sound because
// this value is only ever stored, never the result of arithmetic.
constexpr double kDepthUnknownGL = std::numeric_limits<double>::max();

// The table is indexed by the enum's value, so its entries must follow the order from Nearer to
// Never. There is no range check here; callers test the mode or loop within that range.
GLenum DepthFunction(VS_CanvasObjBuilder::DepthMode mode)
{
    static GLenum const functions[] = {GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER, GL_ALWAYS, GL_NEVER};
    return functions[mode];
}

// Primitive kinds 28..32 and 23..27 in the same order.
bool Mode(unsigned kind, unsigned firstKind, GLenum& mode)
{
    static GLenum const modes[] = {GL_TRIANGLES, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_LINES, GL_LINE_STRIP};
    // The lower bound is tested before the subtraction below because kind is unsigned and would
    // wrap. With firstKind 23, kind 25 picks modes[2], a triangle strip, while kind 28 is refused
    // and leaves mode untouched.
    if (kind < firstKind || kind >= firstKind + 5)
        return false;
    mode = modes[kind - firstKind];
    return true;
}

void LoadMatrix(GLenum which, VS_Matrix const& m)
{
    glMatrixMode(which);
    glLoadMatrixf(m.Data());
    // Leaves the modelview stack selected whichever matrix was loaded, so later matrix calls start
    // from a known mode.
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

bool VS_CanvasGL::s_openGLBugsChecked = false;
bool VS_CanvasGL::s_alternateDisableBackBuffer = false;
VS_CanvasGL* VS_CanvasGL::m_pCurrentCanvas = nullptr;

VS_CanvasGL::VS_CanvasGL() : m_projectedDepth(kDepthUnknownGL) {}

VS_CanvasGL::~VS_CanvasGL()
{
    // Without this a canvas later created at the same address would pass for the current one, and
    // MakeCurrentIfNeeded would skip Current().
    if (m_pCurrentCanvas == this)
        m_pCurrentCanvas = nullptr;
    DropLayerPictures();
}

// Binding 0 is the window's own framebuffer, which has a back buffer. A framebuffer object has
// only attachments, and naming GL_BACK for it would be a GL error. The binding is queried on each
// call because the derived class decides what is bound.
unsigned VS_CanvasGL::DrawTarget()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
}

unsigned VS_CanvasGL::FrontTarget()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_FRONT;
}

void VS_CanvasGL::MakeCurrentIfNeeded()
{
    if (m_pCurrentCanvas != this)
        Current();
}

void VS_CanvasGL::SetWindowPos(int x, int y, unsigned width, unsigned height)
{
    // An unchanged rectangle returns early and so keeps the saved overlay. Any change drops it,
    // since its pixels and row size belong to the old window. GL learns the new viewport at the
    // next BeginDraw.
    if (x == m_x && y == m_y && width == m_width && height == m_height)
        return;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_overlay.reset();
}

void VS_CanvasGL::GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const
{
    x = m_x;
    y = m_y;
    width = m_width;
    height = m_height;
}

// Fails when a frame is already open or the context cannot be made current; in both cases
// m_drawing is left as it was. The order of the steps matters: the driver check changes viewport
// and matrices, so it precedes their setup, and the damage scissor is in place before the clear so
// that the clear stays inside it.
bool VS_CanvasGL::BeginDraw(bool backBuffer, bool clear, bool keepPrevious)
{
    if (m_drawing || !Current())
        return false;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glReadBuffer(DrawTarget());
    // The check draws and reads pixels, so it waits for a canvas with a non-empty window.
    if (!s_openGLBugsChecked && m_width > 0 && m_height > 0)
        CheckForOpenGLBugs();
    glViewport(m_x, m_y, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    ApplyDamage();
    ++m_drawCount;
    glDrawBuffer(backBuffer ? DrawTarget() : FrontTarget());
    m_colourWritesOn = true;
    if (m_transparency)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (m_smoothing) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POLYGON_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POLYGON_SMOOTH);
    }
    if (clear) {
        glClearDepth(1.0);
        // glClear obeys the write masks, so depth and stencil writes must be open here or the old
        // contents would survive. The depth mask is set to its proper value after the clear.
        glDepthMask(GL_TRUE);
        glClearColor(m_background.r / 255.0f, m_background.g / 255.0f, m_background.b / 255.0f, 1.0f);
        glClearStencil(0);
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (backBuffer && keepPrevious) {
        CopyFrontToBackBuffer();
    }
    if (m_depthEnabled)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(m_depthEnabled ? GL_TRUE : GL_FALSE);
    ApplyDepthFunction();
    // Arrays enabled by whoever used the context in between are unknown to the cached flags, so
    // both are reset together before the first drawing.
    ForgetArrays();
    LoadMatrix(GL_PROJECTION, m_projection);
    LoadMatrix(GL_MODELVIEW, m_model);
    m_drawing = true;
    m_pictures.BeginFrame();
    m_depthClearPending = false;
    // Pictures can stand in only for frames that start alike, so the chain is followed only when
    // the entire view was cleared and no damage rectangle limits it.
    if (m_keepPictures && clear && m_damage.IsEmpty())
        FollowChain();
    return true;
}

void VS_CanvasGL::EndDraw(bool)
{
    if (m_drawing) {
        // Layers that were replaced by a picture may still be waiting to be copied back; they must
        // reach the framebuffer before the frame is closed.
        LayDownPending();
        m_pictures.EndFrame();
        ForgetArrays();
        // The toolkit composes the framebuffer with the same context.
        glDisable(GL_SCISSOR_TEST);
    }
    m_drawing = false;
    // Other code may make another context current between frames, so the next MakeCurrentIfNeeded
    // has to call Current() again.
    m_pCurrentCanvas = nullptr;
}

bool VS_CanvasGL::SetDamage(UT_Rect const& rect)
{
    m_damage = rect;
    m_damage.NormalizeRect();
    return true;
}

void VS_CanvasGL::ApplyDamage()
{
    if (m_damage.IsEmpty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The damage counts rows from the top of the viewport, GL from the
    // bottom of the framebuffer. A damage wholly outside writes nothing.
    UT_Rect const view(0, 0, static_cast<int>(m_width), static_cast<int>(m_height));
    UT_Rect inside = m_damage.Intersect(view);
    // Disjoint rectangles can give a negative size, which glScissor rejects with an error, leaving
    // the old scissor in force. The empty rectangle gives a scissor of zero size that lets nothing
    // through.
    if (inside.Width() <= 0 || inside.Height() <= 0)
        inside = UT_Rect();
    glEnable(GL_SCISSOR_TEST);
    // With m_y 0, a height of 600 and damage rows 10 to 50, the scissor starts at 600 - 50 = 550
    // and covers the 40 rows up to 590, counted from the bottom.
    glScissor(m_x + inside.left, m_y + static_cast<int>(m_height) - inside.bottom, inside.Width(),
              inside.Height());
}

void VS_CanvasGL::CheckForOpenGLBugs()
{
    // The flag and the answer are static, so the first canvas that gets here settles the method
    // for all of them. The check leaves its own viewport, matrices and draw buffer behind, and
    // BeginDraw sets these afterwards.
    s_openGLBugsChecked = true;
    // A framebuffer object holds no colour indexes: reading them is refused
    // (and some drivers stumble over the attempt), so the colour mask is the
    // method to use.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0) {
        s_alternateDisableBackBuffer = true;
        return;
    }
    GLsizei const width = static_cast<GLsizei>(m_width);
    GLsizei const height = static_cast<GLsizei>(m_height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, width, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.375f, 0.375f, 0.0f);
    glColor3ub(2, 2, 2);
    glDrawBuffer(GL_NONE);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(0, height);
    glVertex2i(width, height);
    glVertex2i(width, 0);
    glEnd();
    // Zeroed: a driver that refuses colour-index reads writes nothing here,
    // and must then get the colour-mask method rather than a random answer.
    unsigned char read[9] = {};
    glReadPixels(0, 0, 9, 1, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, read);
    glClear(GL_COLOR_BUFFER_BIT);
    s_alternateDisableBackBuffer = read[0] != 2;
    // The refused read leaves an error that is nobody else's.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// The draw and read buffers are saved and put back because BeginDraw has already chosen them. The
// raster position passes through both matrices, so they are made identity for a moment; (-1, -1)
// is then the lower left corner of the viewport.
void VS_CanvasGL::CopyFrontToBackBuffer()
{
    GLint drawBuffer = 0;
    GLint readBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    GLenum const front = FrontTarget();
    GLenum const back = DrawTarget();
    // A framebuffer object is its own front and back buffer.
    if (front != back) {
        glReadBuffer(front);
        glDrawBuffer(back);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRasterPos2f(-1.0f, -1.0f);
        glCopyPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_COLOR);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glDrawBuffer(static_cast<GLenum>(drawBuffer));
    glReadBuffer(static_cast<GLenum>(readBuffer));
}

// Switches colour output without touching depth or stencil writes, by the method
// CheckForOpenGLBugs chose. m_colourWritesOn lets BeginStencil turn colour off for its clearing
// quad and restore only what was on.
void VS_CanvasGL::ColourWrites(bool on)
{
    m_colourWritesOn = on;
    if (s_alternateDisableBackBuffer)
        glColorMask(on, on, on, on);
    else
        glDrawBuffer(on ? DrawTarget() : GL_NONE);
}

// Disables both arrays whatever the flags say, for moments when GL's state may not match them.
// ClearArrays goes by the flags instead and is meant for use within a frame.
void VS_CanvasGL::ForgetArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    m_vertexArrayOn = false;
    m_colourArrayOn = false;
    m_lastVertices = nullptr;
    m_lastColours = nullptr;
}

void VS_CanvasGL::SetProjectionMatrixImpl(VS_Matrix const& m)
{
    m_projection = m;
    // The cached depth depends on both matrices, so either setter discards it, as well as the base
    // class's derived transform.
    m_projectedDepth = kDepthUnknownGL;
    InvalidateWorld2NormalizedDevice();
    if (m_drawing)
        LoadMatrix(GL_PROJECTION, m);
}

void VS_CanvasGL::SetModelMatrixImpl(VS_Matrix const& m)
{
    m_model = m;
    m_projectedDepth = kDepthUnknownGL;
    InvalidateWorld2NormalizedDevice();
    if (m_drawing)
        LoadMatrix(GL_MODELVIEW, m);
}

double VS_CanvasGL::GetZProjected()
{
    if (m_projectedDepth == kDepthUnknownGL) {
        VS_Matrix product;
        product.MatrixMult(m_model, m_projection);
        VS_Vector const origin;
        // A transform that would fail yields 0.0, and this result is cached too until a matrix
        // changes.
        m_projectedDepth = product.TransformVectorWouldFail(origin) ? 0.0 : product.TransformVector(origin).z;
    }
    return m_projectedDepth;
}

void VS_CanvasGL::ApplyDepthFunction()
{
    // With clipping off every fragment passes, yet the depth test stays enabled: GL writes no
    // depth while the test is disabled, so the buffer would otherwise stop being filled.
    if (!m_depthClipping)
        glDepthFunc(GL_ALWAYS);
    else if (m_depthTest >= Nearer && m_depthTest <= Never)
        glDepthFunc(DepthFunction(m_depthTest));
}

void VS_CanvasGL::SetDepthMode(bool depthMode, bool depthClipping)
{
    bool const enabledChanged = depthMode != m_depthEnabled;
    bool const clippingChanged = depthClipping != m_depthClipping;
    m_depthEnabled = depthMode;
    m_depthClipping = depthClipping;
    if (!m_drawing)
        return;
    if (enabledChanged) {
        if (depthMode)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(depthMode ? GL_TRUE : GL_FALSE);
    }
    if (clippingChanged)
        ApplyDepthFunction();
}

void VS_CanvasGL::SetDepthTestImpl(DepthMode mode)
{
    m_depthTest = mode;
    if (m_drawing && mode >= Nearer && mode <= Never)
        glDepthFunc(DepthFunction(mode));
}

// Inside a frame the answer comes from GL, not from the stored mode. After SetDepthMode turns
// clipping off, for instance, GL holds GL_ALWAYS and the result is Always even if another mode was
// set before. A function outside the table also gives Always.
VS_CanvasObjBuilder::DepthMode VS_CanvasGL::GetDepthTest()
{
    if (!m_drawing)
        return m_depthTest;
    GLint function = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    for (int mode = Nearer; mode <= Never; ++mode)
        if (static_cast<GLenum>(function) == DepthFunction(static_cast<DepthMode>(mode)))
            return static_cast<DepthMode>(mode);
    return Always;
}

void VS_CanvasGL::SetBlendModeImpl(BlendMode mode)
{
    m_blendMode = mode;
    if (!m_drawing)
        return;
    // The colour mask splits the modes into two that write colour and keep the stored alpha, and
    // two that write only alpha. ReplaceAlpha stores the source alpha; MultiplyAlpha stores source
    // times stored alpha, so 0.5 over 0.5 leaves 0.25; DestinationAlpha then weights colour by
    // what was stored. The factors act only while GL_BLEND is enabled.
    switch (mode) {
    case Normal:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        break;
    case ReplaceAlpha:
        glBlendFunc(GL_ONE, GL_ZERO);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        break;
    case DestinationAlpha:
        glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        break;
    case MultiplyAlpha:
        glBlendFunc(GL_DST_ALPHA, GL_ZERO);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        break;
    }
}

void VS_CanvasGL::SetSmoothingImpl(bool smoothing)
{
    m_smoothing = smoothing;
    if (!m_drawing)
        return;
    if (smoothing) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POLYGON_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POLYGON_SMOOTH);
    }
}

void VS_CanvasGL::SetTransparencyImpl(bool transparency)
{
    m_transparency = transparency;
    if (!m_drawing)
        return;
    if (transparency)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void VS_CanvasGL::SetSmoothShading(bool smooth)
{
    m_smoothShading = smooth;
    if (m_drawing)
        glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
}

void VS_CanvasGL::SetLineWidthImpl(float width)
{
    if (m_drawing)
        glLineWidth(width);
}

void VS_CanvasGL::SetPointSizeImpl(float size)
{
    m_pointSize = size;
    if (!m_drawing)
        return;
    glEnable(GL_POINT_SMOOTH);
    glPointSize(size);
}

void VS_CanvasGL::SetLogicOp(LogicOp op)
{
    if (!m_drawing)
        return;
    m_logicOp = op;
    if (op == Copy) {
        glDisable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_COPY);
        return;
    }
    glEnable(GL_COLOR_LOGIC_OP);
    // Indexed by the LogicOp value, so the order has to match that enum. Copy has already returned
    // above with the logic operation disabled.
    static GLenum const functions[] = {
        GL_CLEAR, GL_COPY, GL_NOOP, GL_SET, GL_COPY_INVERTED, GL_INVERT, GL_AND_REVERSE,  GL_OR_REVERSE,
        GL_AND,   GL_OR,   GL_NAND, GL_NOR, GL_XOR,           GL_EQUIV,  GL_AND_INVERTED, GL_OR_INVERTED};
    if (op >= 0 && op <= 15)
        glLogicOp(functions[op]);
}

// GL keeps the pointers and reads the memory at draw time, so both arrays must stay alive until
// the drawing calls are done. Stride 0 requires tightly packed elements: three floats for a
// vertex, four bytes for a colour. A pointer equal to the last one is not sent again.
void VS_CanvasGL::SetArrays(VS_Vector const* vertices, VS_RGBA const* colours)
{
    if (!m_drawing)
        return;
    if (!m_vertexArrayOn) {
        glEnableClientState(GL_VERTEX_ARRAY);
        m_vertexArrayOn = true;
    }
    if (!m_colourArrayOn) {
        glEnableClientState(GL_COLOR_ARRAY);
        m_colourArrayOn = true;
    }
    if (vertices != m_lastVertices) {
        glVertexPointer(3, GL_FLOAT, 0, vertices);
        m_lastVertices = vertices;
    }
    if (colours != m_lastColours) {
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
        m_lastColours = colours;
    }
}

void VS_CanvasGL::SetArray(VS_Vector const* vertices, unsigned long, VS_RGBA colour)
{
    if (!m_drawing)
        return;
    if (!m_vertexArrayOn) {
        glEnableClientState(GL_VERTEX_ARRAY);
        m_vertexArrayOn = true;
    }
    if (vertices != m_lastVertices) {
        glVertexPointer(3, GL_FLOAT, 0, vertices);
        m_lastVertices = vertices;
    }
    SetColor(colour);
}

void VS_CanvasGL::SetColor(VS_RGBA colour)
{
    if (!m_drawing)
        return;
    // An enabled colour array would override the current colour, so it is switched off first. Its
    // cached pointer is dropped with it, which makes the next SetArrays set it afresh.
    if (m_colourArrayOn) {
        glDisableClientState(GL_COLOR_ARRAY);
        m_colourArrayOn = false;
        m_lastColours = nullptr;
    }
    glColor4ub(colour.r, colour.g, colour.b, colour.a);
}

void VS_CanvasGL::ClearArrays()
{
    if (!m_drawing)
        return;
    if (m_vertexArrayOn)
        glDisableClientState(GL_VERTEX_ARRAY);
    if (m_colourArrayOn)
        glDisableClientState(GL_COLOR_ARRAY);
    m_vertexArrayOn = false;
    m_colourArrayOn = false;
    m_lastVertices = nullptr;
    m_lastColours = nullptr;
}

// Draws count vertices starting at first from the array last set. Nothing is drawn outside a
// frame, without a vertex array or for a kind not in the table. Texturing needs both coordinates
// and a texture of this back end; otherwise the vertices are drawn with their colours alone.
void VS_CanvasGL::RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                                 VS_CanvasTextureObj const* texture)
{
    GLenum mode = 0;
    if (!m_drawing || !m_vertexArrayOn || !m_lastVertices || !Mode(kind, TriangleList, mode))
        return;
    Touch();
    Cover(m_lastVertices + first, count, kind);
    auto const* glTexture = dynamic_cast<VS_CanvasTextureObjGL const*>(texture);
    bool const textured = coords && glTexture;
    if (textured) {
        // Texture parameters belong to the bound texture, so the bind precedes them. The filters
        // must not be mipmap ones: UploadTexture supplies level 0 only, and GL's default minifying
        // filter would leave the texture incomplete.
        glTexture->MakeCurrent();
        glEnable(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        GLint const filter = PR_Preferences::GetInstance().m_smoothTextures ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // glDrawArrays applies first to this array as well, so coords is indexed like the vertices
        // from its beginning, not from first.
        glTexCoordPointer(2, GL_FLOAT, 0, coords);
    }
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    if (textured) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
}

void VS_CanvasGL::RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices)
{
    GLenum mode = 0;
    if (!m_drawing || !m_vertexArrayOn || !indices || !Mode(kind, IndexedTriangleSet, mode))
        return;
    Touch();
    // Here count is the number of indices, not of vertices, so Cover needs the indices to find the
    // points really used.
    Cover(m_lastVertices, count, kind, indices);
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT, indices);
}

void VS_CanvasGL::Points(unsigned count, unsigned colourCount, VS_Vector const* vertices,
                         VS_RGBA const* colours)
{
    if (!m_drawing || !vertices)
        return;
    Touch();
    Cover(vertices, count, PointList);
    VS_RGBA const current = GetReferenceColor();
    glBegin(GL_POINTS);
    for (unsigned i = 0; i < count; ++i) {
        // A vertex beyond the colour list falls back to the first colour: with 5 points and 3
        // colours, points 3 and 4 take colours[0]. Without colours all points take the reference
        // colour.
        VS_RGBA const c = !colours || colourCount == 0 ? current : colours[i < colourCount ? i : 0];
        glColor4ub(c.r, c.g, c.b, c.a);
        glVertex3f(vertices[i].x, vertices[i].y, vertices[i].z);
    }
    glEnd();
}

void VS_CanvasGL::AddBitmapImpl(BM_Bitmap const& bitmap, int maxTextureSize)
{
    // The texture limit may have to be queried from GL, and the upload creates textures, so a
    // context is needed even when no frame is open.
    MakeCurrentIfNeeded();
    unsigned limit = Sg_GetOpenGLMaxTextureSize();
    // The caller can only lower the limit: 512 against a driver's 4096 gives 512, while 8192, zero
    // or a negative value leaves 4096.
    if (maxTextureSize > 0 && static_cast<unsigned>(maxTextureSize) < limit)
        limit = static_cast<unsigned>(maxTextureSize);
    VS_BitmapUploadGL::Add(*this, bitmap, limit);
}

// The name is held in m_textureName until EndTexture wraps it, so only one texture can be under
// construction at a time and each call needs its EndTexture.
void VS_CanvasGL::BeginTexture()
{
    MakeCurrentIfNeeded();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    m_textureName = name;
}

VS_CanvasTextureObj* VS_CanvasGL::EndTexture()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    auto* texture = new VS_CanvasTextureObjGL(m_textureName);
    m_textureName = 0;
    return texture;
}

VS_CanvasTextureObj* VS_CanvasGL::UploadTexture(unsigned width, unsigned height, int internalFormat,
                                                unsigned format, void const* pixels)
{
    BeginTexture();
    // Unpack settings persist in the context, so both are set before each upload. Alignment 4
    // means that an RGB row of 5 pixels takes 16 bytes, not 15; row length 0 means rows are as
    // long as width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                 0, format, GL_UNSIGNED_BYTE, pixels);
    return EndTexture();
}

void VS_CanvasGL::RenderOneTile(VS_CanvasTextureObj* texture, float s0, float t0, float s1, float t1,
                                float x0, float y0, float x1, float y1)
{
    VS_CanvasObjBuilder& b = GetBuilder();
    b.BeginTriangleList();
    // Maps image fractions to the unit square with y turned over: x 0 to 1 becomes -0.5 to 0.5,
    // and y0 = 0.25, y1 = 0.5 become 0.25 and 0. The six corners are two triangles sharing the
    // diagonal from (x0, y0) to (x1, y1).
    VS_Vector const corners[6] = {{x0 - 0.5f, 0.5f - y0, 0.0f}, {x1 - 0.5f, 0.5f - y0, 0.0f},
                                  {x1 - 0.5f, 0.5f - y1, 0.0f}, {x0 - 0.5f, 0.5f - y0, 0.0f},
                                  {x1 - 0.5f, 0.5f - y1, 0.0f}, {x0 - 0.5f, 0.5f - y1, 0.0f}};
    VS_TextureCoord const coords[6] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t0}, {s1, t1}, {s0, t1}};
    for (int i = 0; i < 6; ++i) {
        // Opaque white matters for textures without an alpha channel: under GL_REPLACE their alpha
        // comes from the vertex colour.
        b.AddColor(VS_RGBA(255, 255, 255, 255));
        b.AddVertice(corners[i]);
        b.AddTextureCoord(coords[i]);
    }
    b.AddTexture(texture);
    b.EndObject();
}

// Opens a layer whose shape is collected in its own stencil bit. The layer is pushed even outside
// a frame, so the stack stays balanced with ClearStencil. In a frame the saved attributes are
// popped by ClearStencil, which makes one push and one pop per layer.
void VS_CanvasGL::BeginStencil(bool hidden, VS_Shader* shader, VS_Vector const& min, VS_Vector const& max)
{
    // Must be read before the push below, after which the stack is never empty.
    bool const first = GetStencilLayers().empty();
    PushStencilLayer(hidden);
    if (!m_drawing)
        return;
    Touch();
    glPushAttrib(GL_STENCIL_BUFFER_BIT);
    if (first) {
        glEnable(GL_STENCIL_TEST);
        glDepthMask(GL_FALSE);
    }
    if (hidden)
        ColourWrites(false);
    // The third layer, for example, gets bit 1 << 2 = 4. With the write mask set to that bit, the
    // clearing below leaves the bits of the outer layers alone.
    GLuint const bit = 1u << (GetStencilLayers().size() - 1);
    glStencilMask(bit);
    VS_Vector low;
    VS_Vector high;
    // When the shader can tell the region, only that rectangle is cleared, by a quad that zeroes
    // the bit whatever the stencil and depth tests say. Otherwise the bit is cleared over the
    // framebuffer, within the scissor.
    if (shader && shader->GetStencilRegion(min, max, low, high)) {
        VS_Vector const corners[4] = {
            {low.x, low.y, 0.0f}, {high.x, low.y, 0.0f}, {high.x, high.y, 0.0f}, {low.x, high.y, 0.0f}};
        Cover(corners, 4, TriangleFan);
        bool const wasOn = m_colourWritesOn;
        if (wasOn)
            ColourWrites(false);
        glStencilFunc(GL_ALWAYS, bit, bit);
        glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
        glBegin(GL_QUADS);
        glVertex3f(low.x, low.y, 0.0f);
        glVertex3f(high.x, low.y, 0.0f);
        glVertex3f(high.x, high.y, 0.0f);
        glVertex3f(low.x, high.y, 0.0f);
        glEnd();
        if (wasOn)
            ColourWrites(true);
    } else {
        CoverStencilClear(bit);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // Comes last because the quad above used its own stencil function and operation.
    ApplyStencilMasks();
}

// Ends the collecting of the shape, so depth and colour writes come back. The layer stays on the
// stack and in the stencil masks until ClearStencil removes it.
void VS_CanvasGL::EndStencil()
{
    CloseStencilLayer();
    if (!m_drawing)
        return;
    glDepthMask(m_depthEnabled ? GL_TRUE : GL_FALSE);
    ColourWrites(true);
    ApplyStencilMasks();
}

void VS_CanvasGL::ClearStencil()
{
    if (GetStencilLayers().empty())
        return;
    PopStencilLayer();
    if (!m_drawing)
        return;
    if (!GetStencilLayers().empty()) {
        ApplyStencilMasks();
    } else {
        glDisable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, 255);
    }
    // Restores the stencil state saved when this layer began, including whether the test was
    // enabled, so it has to be the last step.
    glPopAttrib();
}

void VS_CanvasGL::ApplyStencilMasks()
{
    glStencilMask(GetStencilWriteMask());
    glStencilFunc(GL_EQUAL, static_cast<GLint>(GetStencilFunctionValue()), GetStencilFunctionMask());
    // A fragment that passes the stencil test flips the writable bits whether or not it passes the
    // depth test. From a cleared bit, a pixel covered once ends up set and one covered twice is
    // clear again, so overlapping shapes follow the even-odd rule.
    glStencilOp(GL_KEEP, GL_INVERT, GL_INVERT);
}

void VS_CanvasGL::GetBuffer(int x, int y, unsigned width, unsigned height, bool alpha, void* bytes)
{
    MakeCurrentIfNeeded();
    // Without this the pixels read would lack the layers whose pictures have not been copied back
    // yet.
    LayDownPending();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height), alpha ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_BYTE, bytes);
}

void VS_CanvasGL::PutBuffer(int, int, unsigned width, unsigned height, bool alpha, void const* bytes)
{
    MakeCurrentIfNeeded();
    Touch();
    // The whole viewport counts as drawn, whatever the size of the pixel block.
    CoverWhole();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDrawBuffer(DrawTarget());
    glRasterPos2f(-1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(static_cast<GLsizei>(width), static_cast<GLsizei>(height), alpha ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_BYTE, bytes);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

bool VS_CanvasGL::DrawPicture(QImage const& picture)
{
    // Pixels are copied one to one, so the picture must match the viewport exactly. The depth of
    // 32 bits is what the BGRA transfer and the division by 4 below rely on.
    if (!m_drawing || picture.isNull() || picture.width() != static_cast<int>(m_width) ||
        picture.height() != static_cast<int>(m_height) || picture.depth() != 32)
        return false;
    MakeCurrentIfNeeded();
    Touch();
    CoverWhole();
    // The saved groups cover the enables, colour mask, draw buffer, pixel zoom and raster position
    // changed below. The scissor test is not switched off, so a damage rectangle still limits the
    // picture.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_LOGIC_OP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDrawBuffer(DrawTarget());
    // From the viewport's top row down: the picture's rows come from the top.
    glRasterPos2f(-1.0f, 1.0f);
    glPixelZoom(1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Given in pixels, not bytes, and taken from the image because its rows may be longer than its
    // width. This is client state that glPushAttrib does not save, hence the reset to 0 after the
    // drawing.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(picture.bytesPerLine() / 4));
    glDrawPixels(static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA, GL_UNSIGNED_BYTE,
                 picture.constBits());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelZoom(1.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return true;
}

void VS_CanvasGL::CopyOverlay()
{
    if (!m_overlay) {
        // Rounds rows up to a multiple of 4, matching the pack alignment in GetBuffer: a width of
        // 5 gives 15 + 3 = 18, masked to 16. A smaller buffer would be overrun by the read.
        std::size_t const rowBytes = (std::size_t(m_width) * 3 + 3) & ~std::size_t(3);
        m_overlay.reset(new (std::nothrow) unsigned char[rowBytes * m_height]);
        // On failed allocation there is simply no overlay, and RestoreOverlay then returns false.
        if (!m_overlay)
            return;
    }
    MakeCurrentIfNeeded();
    glReadBuffer(FrontTarget());
    GetBuffer(0, 0, m_width, m_height, false, m_overlay.get());
}

bool VS_CanvasGL::RestoreOverlay()
{
    if (!m_overlay)
        return false;
    PutBuffer(0, 0, m_width, m_height, false, m_overlay.get());
    return true;
}

VS_RGBA VS_CanvasGL::GetPixel(unsigned x, unsigned y)
{
    MakeCurrentIfNeeded();
    LayDownPending();
    GLfloat rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_RGBA, GL_FLOAT, rgba);
    return VS_RGBA(static_cast<std::uint8_t>(rgba[0] * 255.0f), static_cast<std::uint8_t>(rgba[1] * 255.0f),
                   static_cast<std::uint8_t>(rgba[2] * 255.0f), static_cast<std::uint8_t>(rgba[3] * 255.0f));
}

void VS_CanvasGL::ClearDepthBuffer()
{
    if (!m_drawing)
        return;
    // Between layers the clear waits for the next drawing: a picture taken
    // after it stands for it too.
    if (DeferDepthClear())
        return;
    // Reached when the clear cannot wait. Anything pending must land first, because its depth
    // would otherwise be copied in after the clear.
    Touch();
    CoverWhole();
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

/*
 * Implements a Direct3D 8 style device on the OpenGL fixed-function pipeline through SDL, drawing
 * into an offscreen framebuffer that Present scales and flips into the window. Every draw call is
 * turned into separate triangles and gathered as BatchVertex records in m_batch; Flush sends them
 * with one glDrawArrays. Render-state changes flush at once, while transform, clip-plane, texture
 * and sampling changes only set flags that PrepareBatch acts on before the next draw. All live
 * devices form a static linked list, so ForgetTexture and TextureChanging can reach each device
 * that still refers to a texture. Create must succeed before any other call, because it builds the
 * back buffer and the starting states.
 */
#define GL_GLEXT_PROTOTYPES
#include "port/d3d8/GlDevice.h"

#include "port/d3d8/GlTexture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cstring>

namespace port::d3d8
{

namespace
{

// Value stored for boolean render states that start switched on; ApplyRenderState treats any
// nonzero value as on.
constexpr std::uint32_t On = 1;

// The devices alive, as a list linked through m_nextDevice.
GlDevice* s_firstDevice = nullptr;

// Vertices gathered before a draw is made anyway; a multiple of three.
constexpr std::size_t BatchCapacity = 3 * 16384;

// Colour given to vertices whose format has no diffuse colour, so that modulating by a texture
// leaves the texture's own colour.
constexpr std::uint32_t White = 0xffffffff;

// Where a vertex format keeps colour and texture coordinates; 0 when it has none.
struct VertexLayout
{
    // Position always fills the first 12 bytes, so no attribute can start at 0 and 0 can mean
    // absent.
    std::size_t color = 0;
    std::size_t texCoords = 0;
};

// Walks the attributes in their stored order: position, diffuse, specular, texture coordinates.
// For example, Xyz|Diffuse|Specular|Tex1 gives color 12 and texCoords 20, because the specular
// colour at 16 is skipped. With Tex1 or Tex2, only the first pair of coordinates is read.
VertexLayout LayoutOf(std::uint32_t format)
{
    VertexLayout layout;
    std::size_t offset = 3 * sizeof(float);
    if (format & fvf::Diffuse)
    {
        layout.color = offset;
        offset += sizeof(std::uint32_t);
    }
    if (format & fvf::Specular)
    {
        offset += sizeof(std::uint32_t);
    }
    if (format & (fvf::Tex1 | fvf::Tex2))
    {
        layout.texCoords = offset;
    }
    return layout;
}

GLenum ToGlCompare(std::uint32_t value)
{
    // Values index the table directly. Each of these converters maps a value past its table's end
    // to a fixed fallback: GL_ALWAYS here, GL_ONE, GL_FUNC_ADD and GL_KEEP below.
    static constexpr GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value < std::size(functions) ? functions[value] : GL_ALWAYS;
}

GLenum ToGlBlend(std::uint32_t value)
{
    static constexpr GLenum factors[] = {GL_ZERO,      GL_ONE,
                                         GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                         GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                         GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                         GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return value < std::size(factors) ? factors[value] : GL_ONE;
}

GLenum ToGlBlendEquation(std::uint32_t value)
{
    static constexpr GLenum equations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
    return value < std::size(equations) ? equations[value] : GL_FUNC_ADD;
}

GLenum ToGlStencilOp(std::uint32_t value)
{
    static constexpr GLenum operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE,
                                            GL_INCR, GL_DECR, GL_INVERT};
    return value < std::size(operations) ? operations[value] : GL_KEEP;
}

// In 64 bits: three vertices a triangle overflow an int for the largest counts.
std::int64_t VertexCount(Primitive type, int primitiveCount)
{
    const std::int64_t count = primitiveCount;
    // Every type other than a fan is counted as a triangle list. For example, 10 primitives give
    // 12 vertices for a fan and 30 for a list.
    return type == Primitive::TriangleFan ? count + 2 : count * 3;
}

void Enable(GLenum capability, bool on)
{
    if (on)
    {
        glEnable(capability);
    }
    else
    {
        glDisable(capability);
    }
}

std::uint32_t DefaultRenderState(RenderState state, bool depthStencil)
{
    // Starting values applied by ResetStates. Depth testing starts on only when an automatic
    // depth-stencil buffer was asked for, and both stencil masks start with all bits set. Every
    // state not listed starts at 0, which leaves blending, alpha test and stencil test off.
    switch (state)
    {
    case RenderState::ZEnable:
        return depthStencil ? On : 0;
    case RenderState::Lighting:
        return On;
    case RenderState::CullMode:
        return static_cast<std::uint32_t>(Cull::CounterClockwise);
    case RenderState::AlphaFunc:
    case RenderState::StencilFunc:
        return static_cast<std::uint32_t>(Compare::Always);
    case RenderState::SrcBlend:
        return static_cast<std::uint32_t>(Blend::One);
    case RenderState::DestBlend:
        return static_cast<std::uint32_t>(Blend::Zero);
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask:
        return 0xffffffff;
    default:
        return 0;
    }
}

std::uint32_t DefaultStageState(int stage, StageState state)
{
    switch (state)
    {
    case StageState::ColorOp:
        // Stage 0 starts by modulating the texture with the vertex colour; every later stage
        // starts disabled.
        return static_cast<std::uint32_t>(stage == 0 ? TextureOp::Modulate : TextureOp::Disable);
    case StageState::AlphaOp:
        return static_cast<std::uint32_t>(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable);
    case StageState::ColorArg1:
    case StageState::AlphaArg1:
        return static_cast<std::uint32_t>(TextureArg::Texture);
    case StageState::ColorArg2:
    case StageState::AlphaArg2:
        return static_cast<std::uint32_t>(TextureArg::Current);
    case StageState::AddressU:
    case StageState::AddressV:
        return static_cast<std::uint32_t>(Address::Wrap);
    case StageState::MagFilter:
    case StageState::MinFilter:
        return static_cast<std::uint32_t>(Filter::Point);
    }
    // Reached for any stage state that the switch does not list.
    return 0;
}

// Keeps the picture's top row in the back buffer's first row and moves it by half a
// pixel, so that pixel centres lie on whole screen positions. Stored top-down, pixel
// centres on a left or top edge are drawn, as on the screen the picture is made for.
Matrix PixelCentreMapping(int width, int height)
{
    Matrix mapping;
    // Flips y so that the top row lands in the framebuffer's first row. The shift of 1/width in
    // normalized coordinates, which span 2 units across the width, is half a pixel; for example,
    // 1/640 at width 640.
    mapping(1, 1) = -1.0f;
    mapping(3, 0) = 1.0f / static_cast<float>(width);
    mapping(3, 1) = 1.0f / static_cast<float>(height);
    return mapping;
}

SDL_Rect Letterbox(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    // Equal sizes skip the scaling, so no rounding can lose a pixel.
    if (sourceWidth == targetWidth && sourceHeight == targetHeight)
    {
        return {0, 0, targetWidth, targetHeight};
    }
    // Uses the smaller ratio so the whole picture fits. For example, 640x480 into 1920x1080 takes
    // min(3, 2.25) = 2.25, giving a 1440x1080 rectangle at x 240, y 0.
    const double scale = std::min(static_cast<double>(targetWidth) / sourceWidth,
                                  static_cast<double>(targetHeight) / sourceHeight);
    const int width = static_cast<int>(sourceWidth * scale);
    const int height = static_cast<int>(sourceHeight * scale);
    return {(targetWidth - width) / 2, (targetHeight - height) / 2, width, height};
}

} // namespace

std::unique_ptr<GlDevice> GlDevice::Create(const PresentParameters& parameters,
                                           SDL_GLContext context)
{
    // A context is created only when none is given and a window exists. The device takes ownership
    // of either kind and deletes it in its destructor.
    if (context == nullptr && parameters.window != nullptr)
    {
        context = SDL_GL_CreateContext(parameters.window);
    }
    if (context == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(parameters.window, context));
    // On failure the unique_ptr destroys the device, which also unlinks it and deletes the
    // context.
    if (!device->ApplyPresentation(parameters))
    {
        return nullptr;
    }
    return device;
}

GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context)
    : m_nextDevice(s_firstDevice), m_window(window), m_context(context)
{
    // New devices go to the head of the list that ForgetTexture and TextureChanging walk.
    s_firstDevice = this;
    // The context is made current first so that the swap interval is read from this context. That
    // value is kept so that turning off immediatePresent can restore it.
    SDL_GL_MakeCurrent(m_window, m_context);
    m_driverSwapInterval = SDL_GL_GetSwapInterval();
}

GlDevice::~GlDevice()
{
    // Walking a pointer to each link lets the head and the inner nodes be removed the same way.
    for (GlDevice** link = &s_firstDevice; *link != nullptr; link = &(*link)->m_nextDevice)
    {
        if (*link == this)
        {
            *link = m_nextDevice;
            break;
        }
    }
    // Made current so that the framebuffer and renderbuffer deletions reach this context's
    // objects.
    SDL_GL_MakeCurrent(m_window, m_context);
    DestroyBackBuffer();
    SDL_GL_DeleteContext(m_context);
}

void GlDevice::ForgetTexture(const Texture* texture)
{
    // Clears the texture from every live device, so none keeps a pointer to it after it is gone.
    for (GlDevice* device = s_firstDevice; device != nullptr; device = device->m_nextDevice)
    {
        device->Forget(texture);
    }
}

void GlDevice::TextureChanging(const Texture* texture)
{
    // Only devices whose gathered triangles were set up with this texture are flushed, so those
    // triangles are drawn with its contents before they change.
    for (GlDevice* device = s_firstDevice; device != nullptr; device = device->m_nextDevice)
    {
        if (device->m_appliedTexture == texture)
        {
            device->Flush();
        }
    }
}

void GlDevice::Forget(const Texture* texture)
{
    // Flushed while the texture is still bound, so pending triangles are drawn with it.
    if (m_appliedTexture == texture)
    {
        Flush();
    }
    // A texture made later may reuse its address, so no record of it may stay.
    for (Texture*& bound : m_textures)
    {
        if (bound == texture)
        {
            bound = nullptr;
        }
    }
    // Setting m_samplingChanged matters because stage 0 and m_appliedTexture are both null now.
    // Without the flag, FlushTexture would return early and leave GL_TEXTURE_2D enabled.
    if (m_appliedTexture == texture)
    {
        m_appliedTexture = nullptr;
        m_samplingChanged = true;
    }
    if (m_boundTexture == texture)
    {
        m_boundTexture = nullptr; // OpenGL falls back to texture 0
    }
}

CooperativeLevel GlDevice::TestCooperativeLevel()
{
    const bool minimized = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
    // Only a minimized fullscreen device is lost, and windowed devices are never lost. Once lost,
    // the device reports DeviceNotReset after being restored, until Reset succeeds.
    if (!m_parameters.windowed && minimized)
    {
        m_needsReset = true;
        return CooperativeLevel::DeviceLost;
    }
    return m_needsReset ? CooperativeLevel::DeviceNotReset : CooperativeLevel::Ok;
}

bool GlDevice::Reset(const PresentParameters& parameters)
{
    // The window cannot change on Reset; asking for a different one fails and leaves the device
    // needing a reset.
    if (parameters.window != m_window)
    {
        m_needsReset = true;
        return false;
    }
    return ApplyPresentation(parameters);
}

bool GlDevice::ApplyPresentation(const PresentParameters& parameters)
{
    SDL_GL_MakeCurrent(m_window, m_context);
    // Pending triangles are drawn with the old state before anything is rebuilt.
    Flush();
    if (parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0 ||
        !ApplyWindowMode(parameters))
    {
        m_needsReset = true;
        return false;
    }
    // An interval of 0 presents without waiting for vertical sync; otherwise the driver's starting
    // interval is restored.
    SDL_GL_SetSwapInterval(parameters.immediatePresent ? 0 : m_driverSwapInterval);
    // The existing framebuffer is kept when its size and depth-stencil choice are unchanged, which
    // spares reallocating the render buffers.
    const bool sameBackBuffer = m_framebuffer != 0 &&
                                parameters.backBufferWidth == m_parameters.backBufferWidth &&
                                parameters.backBufferHeight == m_parameters.backBufferHeight &&
                                parameters.autoDepthStencil == m_parameters.autoDepthStencil;
    if (!sameBackBuffer &&
        !CreateBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight,
                          parameters.autoDepthStencil))
    {
        // A failed CreateBackBuffer has already destroyed the old buffers, so m_framebuffer is 0
        // until a later Reset succeeds.
        m_needsReset = true;
        return false;
    }
    // Must come before ResetStates, which reads m_parameters.autoDepthStencil for the ZEnable
    // default.
    m_parameters = parameters;
    m_needsReset = false;
    ResetStates();
    return true;
}

bool GlDevice::ApplyWindowMode(const PresentParameters& parameters)
{
    // Three cases: a window, a desktop-sized fullscreen that Present letterboxes into, or an
    // exclusive mode of the back buffer's size.
    if (parameters.windowed)
    {
        return SDL_SetWindowFullscreen(m_window, 0) == 0;
    }
    if (parameters.scaleToDesktop)
    {
        return SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, parameters.backBufferWidth,
                           parameters.backBufferHeight, 0, nullptr};
    SDL_DisplayMode mode;
    // A failed display lookup returns a negative index, which falls back to display 0.
    const int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    // Fails unless a display mode of exactly the back buffer size exists, instead of taking a
    // nearby size.
    if (SDL_GetClosestDisplayMode(display, &wanted, &mode) == nullptr || mode.w != wanted.w ||
        mode.h != wanted.h)
    {
        return false;
    }
    return SDL_SetWindowDisplayMode(m_window, &mode) == 0 &&
           SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0;
}

bool GlDevice::CreateBackBuffer(int width, int height, bool depthStencil)
{
    // Releases any previous buffers first, so repeated calls do not leak them. On success the new
    // framebuffer is left bound for drawing.
    DestroyBackBuffer();
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    if (depthStencil)
    {
        glGenRenderbuffers(1, &m_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencilBuffer);
        // A combined 24-bit depth and 8-bit stencil buffer, matching the 0xff stencil masks used
        // in Clear.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthStencilBuffer);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        DestroyBackBuffer();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    // Every stencil bit must be writable for the clear to reach it. ResetStates later sets the
    // mask back from StencilWriteMask.
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void GlDevice::DestroyBackBuffer()
{
    // Unbinds first so no deleted framebuffer stays bound. OpenGL ignores name 0 in the deletions,
    // so this can run before anything was created.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &m_depthStencilBuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteFramebuffers(1, &m_framebuffer);
    m_framebuffer = m_colorBuffer = m_depthStencilBuffer = 0;
}

void GlDevice::ResetStates()
{
    m_transforms.fill(Matrix{});
    m_clipPlanes = {};
    m_modelviewDirty = m_projectionDirty = m_clipPlanesDirty = true;
    // Each render state is stored and applied to OpenGL at once, in enum order. The paired states
    // rebuild their calls from stored values, so order among them does not matter.
    for (int state = 0; state < RenderStateCount; ++state)
    {
        m_renderStates[state] =
            DefaultRenderState(static_cast<RenderState>(state), m_parameters.autoDepthStencil);
        ApplyRenderState(static_cast<RenderState>(state));
    }
    for (int stage = 0; stage < StageCount; ++stage)
    {
        for (int state = 0; state < StageStateCount; ++state)
        {
            // Stage states are only stored here. They reach OpenGL through FlushTexture, which
            // m_samplingChanged below forces on the next draw.
            m_stageStates[stage][state] = DefaultStageState(stage, static_cast<StageState>(state));
        }
    }
    m_textures.fill(nullptr);
    m_appliedTexture = nullptr;
    m_samplingChanged = true;
    m_boundTexture = nullptr;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    m_texturingOn = false;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The depth comparison is fixed here, and no render state in ApplyRenderState changes it.
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    m_stream = nullptr;
    m_indices = nullptr;
    m_vertexFormat = 0;
    // A null base makes the next Flush set the vertex array pointers again.
    m_pointerBase = nullptr;
    m_batch.clear();
    // Reserving the full capacity means the vector never reallocates while gathering, because
    // AppendTriangles flushes before exceeding it. The array pointers therefore stay valid.
    m_batch.reserve(BatchCapacity);
    // With no array buffer bound, the array pointers below are addresses in client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void GlDevice::BeginScene()
{
    Flush();
    // Draws go to the offscreen back buffer, never straight to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void GlDevice::EndScene()
{
    Flush();
    glFlush();
}

void GlDevice::Present()
{
    Flush();
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    const int width = m_parameters.backBufferWidth;
    const int height = m_parameters.backBufferHeight;
    const SDL_Rect target = Letterbox(width, height, drawableWidth, drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window is cleared only when letterboxing leaves bars uncovered by the blit.
    if (target.w != drawableWidth || target.h != drawableHeight)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Linear filtering is used only when the picture is resized; a same-size copy uses nearest
    // filtering.
    const bool scaled = target.w != width || target.h != height;
    // The back buffer holds the picture top row first; the window wants it last.
    glBlitFramebuffer(0, 0, width, height, target.x, target.y + target.h, target.x + target.w,
                      target.y, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    SDL_GL_SwapWindow(m_window);
    // Binding GL_FRAMEBUFFER sets both read and draw targets back to the back buffer, undoing the
    // window target used for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void GlDevice::Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil)
{
    Flush();
    GLbitfield mask = 0;
    if (flags & clear::Target)
    {
        // Colour is 0xAARRGGBB. For example, 0x80ff0000 gives red 1, green 0, blue 0 and alpha
        // 128/255.
        glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f,
                     (color & 0xff) / 255.0f, (color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Depth and stencil are cleared only when a depth-stencil buffer exists; otherwise those flags
    // are ignored.
    if (m_depthStencilBuffer != 0 && (flags & clear::ZBuffer))
    {
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (m_depthStencilBuffer != 0 && (flags & clear::Stencil))
    {
        glClearStencil(static_cast<GLint>(stencil & 0xff));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Opens every stencil bit for the clear, then restores the mask the render states ask for.
    glStencilMask(0xff);
    glClear(mask);
    glStencilMask(m_renderStates[static_cast<int>(RenderState::StencilWriteMask)]);
}

void GlDevice::SetTransform(TransformKind kind, const Matrix& matrix)
{
    Matrix& current = m_transforms[static_cast<int>(kind)];
    // An unchanged matrix keeps the batch going instead of forcing a flush at the next draw.
    if (current == matrix)
    {
        return;
    }
    current = matrix;
    // No flush happens here. The dirty flags make PrepareBatch flush the gathered triangles before
    // the next draw changes the matrices.
    if (kind == TransformKind::Projection)
    {
        m_projectionDirty = true;
    }
    else
    {
        m_modelviewDirty = true;
    }
    // OpenGL keeps clip planes in eye space, so they follow the view.
    if (kind == TransformKind::View)
    {
        m_clipPlanesDirty = true;
    }
}

Matrix GlDevice::GetTransform(TransformKind kind) const
{
    return m_transforms[static_cast<int>(kind)];
}

void GlDevice::MultiplyTransform(TransformKind kind, const Matrix& matrix)
{
    // The given matrix goes on the left, in the same order FlushTransforms uses for World * View.
    SetTransform(kind, matrix * GetTransform(kind));
}

void GlDevice::SetClipPlane(int index, const std::array<float, 4>& plane)
{
    // Out-of-range indices and unchanged planes are ignored.
    if (index >= 0 && index < static_cast<int>(m_clipPlanes.size()) && m_clipPlanes[index] != plane)
    {
        m_clipPlanes[index] = plane;
        m_clipPlanesDirty = true;
    }
}

void GlDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    std::uint32_t& current = m_renderStates[static_cast<int>(state)];
    if (current != value)
    {
        // The flush comes before the store, so gathered triangles are drawn with the state they
        // were added under.
        Flush();
        current = value;
        ApplyRenderState(state);
    }
}

std::uint32_t GlDevice::GetRenderState(RenderState state) const
{
    return m_renderStates[static_cast<int>(state)];
}

void GlDevice::ApplyRenderState(RenderState state)
{
    const std::uint32_t value = m_renderStates[static_cast<int>(state)];
    switch (state)
    {
    case RenderState::ZEnable:
        // Depth testing needs a depth buffer, so a device without one keeps the test off whatever
        // ZEnable holds.
        Enable(GL_DEPTH_TEST, value != 0 && m_depthStencilBuffer != 0);
        break;
    case RenderState::Lighting: // vertex colours are used as given
        break;
    case RenderState::CullMode:
        Enable(GL_CULL_FACE, value != static_cast<std::uint32_t>(Cull::None));
        // Clockwise on the screen (y down) is counter-clockwise for OpenGL (y up).
        glFrontFace(GL_CCW);
        glCullFace(value == static_cast<std::uint32_t>(Cull::Clockwise) ? GL_FRONT : GL_BACK);
        break;
    case RenderState::AlphaTestEnable:
        Enable(GL_ALPHA_TEST, value != 0);
        break;
    case RenderState::AlphaRef:
    case RenderState::AlphaFunc:
        // Paired states rebuild the whole call from both stored values. AlphaRef uses its low byte
        // scaled to 0..1, so 0x80 gives about 0.502.
        glAlphaFunc(ToGlCompare(GetRenderState(RenderState::AlphaFunc)),
                    static_cast<float>(GetRenderState(RenderState::AlphaRef) & 0xff) / 255.0f);
        break;
    case RenderState::AlphaBlendEnable:
        Enable(GL_BLEND, value != 0);
        break;
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
        ApplyBlendFunction();
        break;
    case RenderState::BlendOp:
        glBlendEquation(ToGlBlendEquation(value));
        break;
    case RenderState::ClipPlaneEnable:
        // Bit n enables plane n, so a value of 5 enables planes 0 and 2; bits above the fourth are
        // ignored.
        for (int plane = 0; plane < 4; ++plane)
        {
            Enable(GL_CLIP_PLANE0 + plane, (value >> plane) & 1);
        }
        break;
    case RenderState::StencilEnable:
        Enable(GL_STENCIL_TEST, value != 0);
        break;
    case RenderState::StencilFunc:
    case RenderState::StencilRef:
    case RenderState::StencilMask:
        ApplyStencilFunction();
        break;
    case RenderState::StencilWriteMask:
        glStencilMask(value);
        break;
    case RenderState::StencilFail:
    case RenderState::StencilZFail:
    case RenderState::StencilPass:
        ApplyStencilOperations();
        break;
    }
}

void GlDevice::ApplyBlendFunction()
{
    glBlendFunc(ToGlBlend(GetRenderState(RenderState::SrcBlend)),
                ToGlBlend(GetRenderState(RenderState::DestBlend)));
}

void GlDevice::ApplyStencilFunction()
{
    glStencilFunc(ToGlCompare(GetRenderState(RenderState::StencilFunc)),
                  static_cast<GLint>(GetRenderState(RenderState::StencilRef)),
                  GetRenderState(RenderState::StencilMask));
}

void GlDevice::ApplyStencilOperations()
{
    glStencilOp(ToGlStencilOp(GetRenderState(RenderState::StencilFail)),
                ToGlStencilOp(GetRenderState(RenderState::StencilZFail)),
                ToGlStencilOp(GetRenderState(RenderState::StencilPass)));
}

bool GlDevice::SetTextureStageState(int stage, StageState state, std::uint32_t value)
{
    // Stages outside 0 to StageCount - 1 are rejected.
    if (stage < 0 || stage >= StageCount)
    {
        return false;
    }
    std::uint32_t& current = m_stageStates[stage][static_cast<int>(state)];
    if (current != value)
    {
        current = value;
        // No flush happens here; the flag makes PrepareBatch flush before the next draw. Only
        // stage 0's filters and addressing modes are read by FlushTexture.
        m_samplingChanged = true;
    }
    return true;
}

std::uint32_t GlDevice::GetTextureStageState(int stage, StageState state) const
{
    // Out-of-range stages read as 0.
    return stage >= 0 && stage < StageCount ? m_stageStates[stage][static_cast<int>(state)] : 0;
}

void GlDevice::SetTexture(int stage, Texture* texture)
{
    // Only stored. PrepareBatch compares stage 0 with m_appliedTexture at the next draw, and
    // textures set on other stages are not used for drawing.
    if (stage >= 0 && stage < StageCount)
    {
        m_textures[stage] = texture;
    }
}

void GlDevice::SetStreamSource(const VertexBuffer* buffer, int stride)
{
    // The buffer is not owned and is read at draw time, so it must outlive its draws or be
    // replaced first.
    m_stream = buffer;
    m_streamStride = stride;
}

void GlDevice::SetIndices(const IndexBuffer* buffer, int baseVertex)
{
    m_indices = buffer;
    // A negative base vertex makes every later indexed draw be skipped.
    m_baseVertex = baseVertex;
}

void GlDevice::SetVertexFormat(std::uint32_t vertexFormat)
{
    m_vertexFormat = vertexFormat;
}

void GlDevice::DrawPrimitive(Primitive type, int startVertex, int primitiveCount)
{
    const std::int64_t count = VertexCount(type, primitiveCount);
    // Invalid draws are dropped silently. Every vertex read must lie inside the buffer; for
    // example, stride 24, start 10 and 5 listed triangles need (10 + 15) * 24 = 600 bytes. The sum
    // is 64-bit, so it cannot wrap.
    if (m_stream == nullptr || m_streamStride <= 0 || startVertex < 0 || primitiveCount <= 0 ||
        static_cast<std::uint64_t>(startVertex + count) * m_streamStride > m_stream->GetByteSize())
    {
        return;
    }
    const std::byte* first =
        m_stream->GetData() + static_cast<std::size_t>(startVertex) * m_streamStride;
    const std::size_t stride = static_cast<std::size_t>(m_streamStride);
    AppendTriangles(type, primitiveCount, m_streamStride,
                    [first, stride](std::int64_t i) { return first + i * stride; });
}

// The two unnamed vertex-range parameters are not read. The range of vertices is found by scanning
// the indices instead.
void GlDevice::DrawIndexedPrimitive(Primitive type, int, int, int startIndex, int primitiveCount)
{
    const std::int64_t count = VertexCount(type, primitiveCount);
    if (m_stream == nullptr || m_indices == nullptr || m_streamStride <= 0 || startIndex < 0 ||
        primitiveCount <= 0 || m_baseVertex < 0 ||
        static_cast<std::uint64_t>(startIndex + count) > m_indices->GetCount())
    {
        return;
    }
    const bool shortIndices = m_indices->GetFormat() == IndexFormat::Index16;
    const std::byte* indices = m_indices->GetData() + startIndex * m_indices->GetIndexSize();
    const auto indexAt = [indices, shortIndices](std::int64_t i) -> std::size_t
    {
        if (shortIndices)
        {
            return reinterpret_cast<const std::uint16_t*>(indices)[i];
        }
        return reinterpret_cast<const std::uint32_t*>(indices)[i];
    };
    std::size_t highest = 0;
    // Every index used is scanned for the highest, so one check covers every vertex the draw
    // reads.
    for (std::int64_t i = 0; i < count; ++i)
    {
        highest = std::max(highest, indexAt(i));
    }
    const std::size_t vertexCapacity = m_stream->GetByteSize() / m_streamStride;
    // For example, base 100 and highest index 50 need at least 151 vertices, that is byte size /
    // stride greater than 150.
    if (static_cast<std::size_t>(m_baseVertex) + highest >= vertexCapacity)
    {
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(m_streamStride);
    const std::byte* base = m_stream->GetData() + static_cast<std::size_t>(m_baseVertex) * stride;
    AppendTriangles(type, primitiveCount, m_streamStride,
                    [base, stride, indexAt](std::int64_t i) { return base + indexAt(i) * stride; });
}

void GlDevice::DrawPrimitiveUP(Primitive type, int primitiveCount, const void* vertices, int stride)
{
    // No size comes with the pointer. The caller must supply VertexCount(type, primitiveCount) *
    // stride bytes.
    if (vertices == nullptr || stride <= 0 || primitiveCount <= 0)
    {
        return;
    }
    const auto* first = static_cast<const std::byte*>(vertices);
    const auto step = static_cast<std::size_t>(stride);
    AppendTriangles(type, primitiveCount, stride,
                    [first, step](std::int64_t i) { return first + i * step; });
}

// Makes what was gathered when the texture, sampling or transforms of the next
// draw differ, then brings them to OpenGL.
void GlDevice::PrepareBatch()
{
    const bool textureChanges = m_textures[0] != m_appliedTexture || m_samplingChanged;
    if (textureChanges || m_projectionDirty || m_modelviewDirty || m_clipPlanesDirty)
    {
        // The flush must come before both updates, because glDrawArrays uses whatever matrices and
        // texture are current when it runs.
        Flush();
        FlushTransforms();
        FlushTexture();
    }
}

// Adds the primitives as separate triangles, a fan's in its own order, so that
// they show exactly as drawn alone.
template <class VertexAt>
void GlDevice::AppendTriangles(Primitive type, std::int64_t primitiveCount, int stride,
                               VertexAt vertexAt)
{
    // Called once per draw call. Flushes later in this call keep the state just prepared.
    PrepareBatch();
    // For exactly Xyz|Diffuse|Tex1 with a large enough stride, the first sizeof(BatchVertex) bytes
    // of each vertex are copied as they are.
    const bool native = m_vertexFormat == (fvf::Xyz | fvf::Diffuse | fvf::Tex1) &&
                        stride >= static_cast<int>(sizeof(BatchVertex));
    const VertexLayout layout = LayoutOf(m_vertexFormat);
    const auto append = [&](std::int64_t i)
    {
        const std::byte* vertex = vertexAt(i);
        BatchVertex& added = m_batch.emplace_back();
        if (native)
        {
            std::memcpy(&added, vertex, sizeof(BatchVertex));
            return;
        }
        std::memcpy(&added.x, vertex, 3 * sizeof(float));
        added.color = White;
        added.u = added.v = 0.0f;
        // Attributes the format lacks keep their defaults: white colour and coordinates (0, 0).
        if (layout.color != 0)
        {
            std::memcpy(&added.color, vertex + layout.color, sizeof(std::uint32_t));
        }
        if (layout.texCoords != 0)
        {
            std::memcpy(&added.u, vertex + layout.texCoords, 2 * sizeof(float));
        }
    };
    for (std::int64_t triangle = 0; triangle < primitiveCount; ++triangle)
    {
        // Flushing before a triangle would not fit keeps each triangle within one draw. Because
        // BatchCapacity is a multiple of three, the batch fills exactly.
        if (m_batch.size() + 3 > BatchCapacity)
        {
            Flush();
        }
        if (type == Primitive::TriangleFan)
        {
            // Triangle t of a fan uses vertices 0, t + 1 and t + 2; for example, triangle 2 uses
            // 0, 3 and 4.
            append(0);
            append(triangle + 1);
            append(triangle + 2);
        }
        else
        {
            append(3 * triangle);
            append(3 * triangle + 1);
            append(3 * triangle + 2);
        }
    }
}

void GlDevice::Flush()
{
    if (m_batch.empty())
    {
        return;
    }
    // The array pointers are set again only when the batch's storage has moved, or after
    // ResetStates cleared m_pointerBase.
    if (m_batch.data() != m_pointerBase)
    {
        m_pointerBase = m_batch.data();
        constexpr GLsizei stride = sizeof(BatchVertex);
        glVertexPointer(3, GL_FLOAT, stride, &m_pointerBase->x);
        // With GL_BGRA, a little-endian 0xAARRGGBB value is read as its blue, green, red and alpha
        // bytes in that order.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, &m_pointerBase->color);
        glTexCoordPointer(2, GL_FLOAT, stride, &m_pointerBase->u);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size()));
    // Counts one for each glDrawArrays issued.
    ++m_drawCalls;
    m_batch.clear();
}

void GlDevice::FlushTransforms()
{
    if (m_projectionDirty)
    {
        const Matrix projection =
            GetTransform(TransformKind::Projection) *
            PixelCentreMapping(m_parameters.backBufferWidth, m_parameters.backBufferHeight);
        // The pixel-centre mapping is applied after the projection. The matrix mode is left as
        // GL_MODELVIEW, which the loads below rely on.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection.m.data());
        glMatrixMode(GL_MODELVIEW);
        m_projectionDirty = false;
    }
    if (m_clipPlanesDirty)
    {
        // Planes are given in world space: OpenGL takes them through the modelview.
        glLoadMatrixf(GetTransform(TransformKind::View).m.data());
        for (int plane = 0; plane < 4; ++plane)
        {
            const auto& p = m_clipPlanes[plane];
            const GLdouble equation[4] = {p[0], p[1], p[2], p[3]};
            glClipPlane(GL_CLIP_PLANE0 + plane, equation);
        }
        m_clipPlanesDirty = false;
        // The modelview now holds View alone, so it must be loaded again as World * View.
        m_modelviewDirty = true;
    }
    if (m_modelviewDirty)
    {
        const Matrix modelview =
            GetTransform(TransformKind::World) * GetTransform(TransformKind::View);
        glLoadMatrixf(modelview.m.data());
        m_modelviewDirty = false;
    }
}

void GlDevice::FlushTexture()
{
    // Nothing changes unless stage 0's texture differs or sampling was marked changed.
    if (m_textures[0] == m_appliedTexture && !m_samplingChanged)
    {
        return;
    }
    m_appliedTexture = m_textures[0];
    m_samplingChanged = false;
    // Textures of another kind, and GlTextures that are not valid, are drawn as untextured.
    auto* texture = dynamic_cast<GlTexture*>(m_textures[0]);
    if (texture != nullptr && !texture->IsValid())
    {
        texture = nullptr;
    }
    if (texture != m_boundTexture)
    {
        glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->GetName() : 0);
        m_boundTexture = texture;
    }
    // m_texturingOn tracks GL_TEXTURE_2D, so it is enabled or disabled only when that changes.
    if ((texture != nullptr) != m_texturingOn)
    {
        m_texturingOn = texture != nullptr;
        Enable(GL_TEXTURE_2D, m_texturingOn);
    }
    if (texture != nullptr)
    {
        const auto& stage = m_stageStates[0];
        // Sampling is applied every time this runs with a texture, using stage 0's filters and
        // addressing modes.
        texture->ApplySampling(static_cast<Filter>(stage[static_cast<int>(StageState::MagFilter)]),
                               static_cast<Filter>(stage[static_cast<int>(StageState::MinFilter)]),
                               static_cast<Address>(stage[static_cast<int>(StageState::AddressU)]),
                               static_cast<Address>(stage[static_cast<int>(StageState::AddressV)]));
    }
}

std::unique_ptr<Texture> GlDevice::CreateTexture(int width, int height, Format format)
{
    auto texture = std::make_unique<GlTexture>(width, height, format);
    // Returns null when the GlTexture reports itself not valid.
    if (!texture->IsValid())
    {
        return nullptr;
    }
    return texture;
}

std::unique_ptr<VertexBuffer> GlDevice::CreateVertexBuffer(std::size_t byteSize,
                                                           std::uint32_t vertexFormat)
{
    // The draw calls read these buffers' bytes through GetData when they run.
    return std::make_unique<VertexBuffer>(byteSize, vertexFormat);
}

std::unique_ptr<IndexBuffer> GlDevice::CreateIndexBuffer(std::size_t count, IndexFormat format)
{
    return std::make_unique<IndexBuffer>(count, format);
}

std::vector<std::uint32_t> GlDevice::ReadBackBuffer()
{
    // Flushed first so that the pixels include the pending triangles.
    Flush();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_parameters.backBufferWidth) *
                                      m_parameters.backBufferHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Pixels are 4 bytes each, so with alignment 4 the rows carry no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV gives each pixel as 0xAARRGGBB. Row 0 is the
    // framebuffer's first row, which holds the picture's top row.
    glReadPixels(0, 0, m_parameters.backBufferWidth, m_parameters.backBufferHeight, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return pixels;
}

} // namespace port::d3d8

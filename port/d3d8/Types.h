#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Window;

namespace port::d3d8
{

// Pixel formats of display modes, back buffers, textures and depth-stencil surfaces.
enum class Format
{
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    A1R5G5B5,
    X1R5G5B5,
    R5G6B5,
    A4R4G4B4,
    D24S8,
    D15S1,
    D24X4S4,
};

struct DisplayMode
{
    int width = 0;
    int height = 0;
    Format format = Format::Unknown;
};

// What the log reports about the graphics driver.
struct AdapterIdentifier
{
    std::string driver;
    std::string description;
    std::array<int, 4> version{};
};

enum class SwapEffect
{
    Copy,
    Flip,
};

// How a back buffer reaches the screen. A full-screen presentation either switches
// the display to an exact mode of the back-buffer size, or (scaleToDesktop) keeps
// the desktop mode and shows the back buffer scaled and letterboxed.
struct PresentParameters
{
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    int backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Copy;
    SDL_Window* window = nullptr;
    bool windowed = true;
    bool scaleToDesktop = false;
    bool autoDepthStencil = false;
    Format depthStencilFormat = Format::Unknown;
    bool immediatePresent = false; // no wait for the vertical retrace
};

// A 4 x 4 matrix for row vectors (point * matrix), translation in m[12..14].
struct Matrix
{
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int column) { return m[row * 4 + column]; }
    float operator()(int row, int column) const { return m[row * 4 + column]; }
    bool operator==(const Matrix&) const = default;
};

// a * b: a acts on a point first.
Matrix operator*(const Matrix& a, const Matrix& b);

enum class TransformKind
{
    World,
    View,
    Projection,
};

enum class RenderState
{
    ZEnable,
    Lighting,
    CullMode,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    BlendOp,
    ClipPlaneEnable, // bit i switches user clip plane i on
    StencilEnable,
    StencilFunc,
    StencilRef,
    StencilMask,
    StencilWriteMask,
    StencilFail,
    StencilZFail,
    StencilPass,
};

enum class Compare : std::uint32_t
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

enum class Blend : std::uint32_t
{
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

enum class BlendOp : std::uint32_t
{
    Add,
    Subtract,
    ReverseSubtract,
};

enum class StencilOp : std::uint32_t
{
    Keep,
    Zero,
    Replace,
    Increment,
    Decrement,
    Invert,
};

enum class Cull : std::uint32_t
{
    None,
    Clockwise,        // culls triangles that run clockwise on the screen
    CounterClockwise, // culls triangles that run counter-clockwise on the screen
};

enum class StageState
{
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    AddressU,
    AddressV,
    MagFilter,
    MinFilter,
};

enum class TextureOp : std::uint32_t
{
    Disable,
    SelectArg1,
    Modulate,
};

enum class TextureArg : std::uint32_t
{
    Current,
    Diffuse,
    Specular,
    Texture,
};

enum class Address : std::uint32_t
{
    Wrap,
    Clamp,
};

enum class Filter : std::uint32_t
{
    None,
    Point,
    Linear,
    Anisotropic,
};

// Vertex layouts: position (3 floats), then the parts named by the flags in this order:
// diffuse colour, specular colour (0xAARRGGBB each), texture-coordinate pairs.
namespace fvf
{
inline constexpr std::uint32_t Xyz = 0x002;
inline constexpr std::uint32_t Diffuse = 0x040;
inline constexpr std::uint32_t Specular = 0x080;
inline constexpr std::uint32_t Tex1 = 0x100;
inline constexpr std::uint32_t Tex2 = 0x200;
} // namespace fvf

enum class Primitive
{
    TriangleList,
    TriangleFan,
};

enum class IndexFormat
{
    Index16,
    Index32,
};

// What Device::Clear empties.
namespace clear
{
inline constexpr std::uint32_t Target = 1;
inline constexpr std::uint32_t ZBuffer = 2;
inline constexpr std::uint32_t Stencil = 4;
} // namespace clear

enum class CooperativeLevel
{
    Ok,
    DeviceLost,     // the display is taken away; nothing can be drawn
    DeviceNotReset, // the display is back; Reset makes the device usable
};

// Bytes per texel of a texture format (0 for formats textures cannot have).
int TexelBytes(Format format);

} // namespace port::d3d8

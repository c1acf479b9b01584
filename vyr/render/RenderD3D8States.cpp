/*
 * Keeps the device's fixed-function state for the renderer: world and view transforms with
 * push/pop stacks, a rectangular clip built from four user clip planes, a colour and alpha
 * modulation state with its own stack, blend modes, texture filtering and a stencil mask. Most
 * methods do nothing without m_device, but PushClip, the colour methods and the recorded blend
 * mode and filter change state even then. Matrices are transposed on every set, multiply and get,
 * while the transform stacks hold device matrices as read. Stencil writes need EnableMask, because
 * BeginMask never turns stenciling on.
 */
#include "vyr/core/Log.h"
#include "vyr/math/Plane.h"
#include "vyr/render/RenderD3D8.h"

namespace render
{

namespace
{

using port::d3d8::Blend;
using port::d3d8::Compare;
using port::d3d8::RenderState;
using port::d3d8::StageState;
using port::d3d8::StencilOp;
using port::d3d8::TextureArg;
using port::d3d8::TextureOp;
using port::d3d8::TransformKind;

// Value for ClipPlaneEnable with the low four bits set, one per clip plane index 0 to 3 that
// SetClipPlanes loads.
constexpr std::uint32_t AllClipPlanes = 0xf;

// Converts a port enum to the plain 32-bit value that the device's state setters take.
template <class Enum> std::uint32_t Value(Enum value)
{
    return static_cast<std::uint32_t>(value);
}

// Our matrices act on column vectors, the device's on row vectors.
port::d3d8::Matrix ToDevice(const math::Matrix& matrix)
{
    port::d3d8::Matrix device;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            device(row, column) = matrix.m[column][row];
        }
    }
    return device;
}

// The same transpose as ToDevice, so FromDevice(ToDevice(m)) gives m back.
math::Matrix FromDevice(const port::d3d8::Matrix& device)
{
    math::Matrix matrix;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            matrix.m[column][row] = device(row, column);
        }
    }
    return matrix;
}

struct BlendFactors
{
    Blend source;
    Blend destination;
};

// Blend modes 1 to 6; mode 0 switches blending off.
constexpr BlendFactors BlendModes[] = {
    {Blend::SrcAlpha, Blend::InvSrcAlpha},
    {Blend::SrcAlpha, Blend::One},
    {Blend::Zero, Blend::One},
    {Blend::One, Blend::Zero},
    {Blend::DestColor, Blend::Zero},
    {Blend::One, Blend::One},
};

} // namespace

void RenderD3D8::PushWorld()
{
    if (m_device)
    {
        // The stack holds the matrix in device layout, so PopWorld restores it without converting
        // back.
        m_worldStack.push_back(m_device->GetTransform(TransformKind::World));
    }
}

void RenderD3D8::PopWorld()
{
    if (m_device && !m_worldStack.empty())
    {
        // Popping on an empty stack or without a device leaves the transform unchanged.
        m_device->SetTransform(TransformKind::World, m_worldStack.back());
        m_worldStack.pop_back();
    }
}

void RenderD3D8::SetWorld(const math::Matrix& matrix)
{
    if (m_device)
    {
        m_device->SetTransform(TransformKind::World, ToDevice(matrix));
    }
}

void RenderD3D8::MultiplyWorld(const math::Matrix& matrix)
{
    if (m_device)
    {
        m_device->MultiplyTransform(TransformKind::World, ToDevice(matrix));
    }
}

math::Matrix RenderD3D8::GetWorld() const
{
    return m_device ? FromDevice(m_device->GetTransform(TransformKind::World))
                    : math::Matrix::IDENTITY;
}

void RenderD3D8::PushView()
{
    if (m_device)
    {
        m_viewStack.push_back(m_device->GetTransform(TransformKind::View));
    }
}

void RenderD3D8::PopView()
{
    if (m_device && !m_viewStack.empty())
    {
        m_device->SetTransform(TransformKind::View, m_viewStack.back());
        m_viewStack.pop_back();
    }
}

void RenderD3D8::SetView(const math::Matrix& matrix)
{
    if (m_device)
    {
        m_device->SetTransform(TransformKind::View, ToDevice(matrix));
    }
}

void RenderD3D8::MultiplyView(const math::Matrix& matrix)
{
    if (m_device)
    {
        m_device->MultiplyTransform(TransformKind::View, ToDevice(matrix));
    }
}

math::Matrix RenderD3D8::GetView() const
{
    return m_device ? FromDevice(m_device->GetTransform(TransformKind::View))
                    : math::Matrix::IDENTITY;
}

void RenderD3D8::SetClipRect(const math::Rect& rect)
{
    if (!m_device)
    {
        return;
    }
    m_clipEnabled = true;
    // Enabled before the planes are loaded; both happen before returning, so no draw sees only one
    // of them.
    m_device->SetRenderState(RenderState::ClipPlaneEnable, AllClipPlanes);
    const math::Matrix world = GetWorld();
    // Only the two corners go through the world matrix in effect now; changing the world
    // afterwards does not move the clip.
    m_clipRect = math::Rect(math::Matrix::TransformPoint(world, {rect.left, rect.top}),
                            math::Matrix::TransformPoint(world, {rect.right, rect.bottom}));
    // SetClipPlanes does not check m_device itself, so every caller must have checked it first.
    SetClipPlanes();
}

void RenderD3D8::SetClipPlanes()
{
    const math::Point topLeft(m_clipRect.left, m_clipRect.top);
    const math::Point topRight(m_clipRect.right, m_clipRect.top);
    const math::Point bottomRight(m_clipRect.right, m_clipRect.bottom);
    const math::Point bottomLeft(m_clipRect.left, m_clipRect.bottom);
    // Each plane runs through two neighbouring corners, going top-left, top-right, bottom-right,
    // bottom-left, so the four edges close the rectangle; plane i is loaded into device clip plane
    // i.
    const math::Plane planes[] = {{topLeft, topRight},
                                  {topRight, bottomRight},
                                  {bottomRight, bottomLeft},
                                  {bottomLeft, topLeft}};
    for (int index = 0; index < 4; ++index)
    {
        const math::Plane& plane = planes[index];
        m_device->SetClipPlane(index, {plane.a, plane.b, plane.c, plane.d});
    }
}

void RenderD3D8::DisableClip()
{
    if (m_device)
    {
        // Only the enable state changes; m_clipRect is kept, so a later PopClip or push/pop pair
        // can bring the same rectangle back.
        m_clipEnabled = false;
        m_device->SetRenderState(RenderState::ClipPlaneEnable, 0);
    }
}

void RenderD3D8::PushClip()
{
    // Saves the rectangle even without a device and even when clipping is off.
    m_clipStack.push_back(m_clipRect);
}

void RenderD3D8::PopClip()
{
    if (!m_device || m_clipStack.empty())
    {
        return;
    }
    m_clipRect = m_clipStack.back();
    m_clipStack.pop_back();
    // Popping always turns clipping on, even if it was off when the rectangle was pushed.
    m_clipEnabled = true;
    m_device->SetRenderState(RenderState::ClipPlaneEnable, AllClipPlanes);
    SetClipPlanes();
}

void RenderD3D8::MultiplyColor(const math::Color& color)
{
    // Colour already active: the new colour is multiplied in component-wise.
    if (m_colorState.colorActive)
    {
        m_colorState.color *= color;
    }
    else if (m_colorState.alphaActive)
    {
        // Only alpha active: the RGB is replaced but the earlier alpha is kept as a factor, e.g.
        // alpha 0.5 then colour (1, 0, 0, 0.8) gives (1, 0, 0, 0.4).
        m_colorState.color = {color.r, color.g, color.b, color.a * m_colorState.color.a};
    }
    else
    {
        m_colorState.color = color;
    }
    m_colorState.colorActive = true;
}

void RenderD3D8::ResetColor()
{
    // Only the flag is cleared; the stored colour stays, so a following MultiplyAlpha multiplies
    // into its old alpha.
    m_colorState.colorActive = false;
}

void RenderD3D8::MultiplyAlpha(float alpha)
{
    if (m_colorState.colorActive || m_colorState.alphaActive)
    {
        // Multiplies into whatever alpha is active, e.g. 0.8 then MultiplyAlpha(0.5) gives 0.4;
        // with nothing active the alpha is set outright.
        m_colorState.color.a *= alpha;
    }
    else
    {
        m_colorState.color.a = alpha;
    }
    m_colorState.alphaActive = true;
}

void RenderD3D8::ResetAlpha()
{
    m_colorState.alphaActive = false;
}

void RenderD3D8::PushColor()
{
    // The whole state is pushed, both flags included, so PopColor also restores which of colour
    // and alpha were active.
    m_colorStack.push_back(m_colorState);
}

void RenderD3D8::PopColor()
{
    if (!m_colorStack.empty())
    {
        m_colorState = m_colorStack.back();
        m_colorStack.pop_back();
    }
}

void RenderD3D8::SetBlendMode(int mode)
{
    // Recorded before the device check, so the mode is kept even when nothing reaches the device.
    m_blendMode = mode;
    if (!m_device)
    {
        return;
    }
    const TextureArg stageColors[] = {TextureArg::Diffuse, TextureArg::Specular};
    // Stage 0 modulates the texture by the diffuse colour and stage 1 by the specular, for colour
    // and alpha alike; this is redone on every call, whatever the mode.
    for (int stage = 0; stage < 2; ++stage)
    {
        m_device->SetTextureStageState(stage, StageState::ColorOp, Value(TextureOp::Modulate));
        m_device->SetTextureStageState(stage, StageState::ColorArg1, Value(TextureArg::Texture));
        m_device->SetTextureStageState(stage, StageState::ColorArg2, Value(stageColors[stage]));
        m_device->SetTextureStageState(stage, StageState::AlphaOp, Value(TextureOp::Modulate));
        m_device->SetTextureStageState(stage, StageState::AlphaArg1, Value(TextureArg::Texture));
        m_device->SetTextureStageState(stage, StageState::AlphaArg2, Value(stageColors[stage]));
    }
    if (mode == 0)
    {
        m_device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
    else if (mode > 0 && mode <= static_cast<int>(std::size(BlendModes)))
    {
        // Mode n reads entry n - 1, e.g. mode 2 gives SrcAlpha onto One; modes below 0 or above 6
        // leave the blend render states as they were.
        const BlendFactors& factors = BlendModes[mode - 1];
        m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        m_device->SetRenderState(RenderState::BlendOp, Value(port::d3d8::BlendOp::Add));
        m_device->SetRenderState(RenderState::SrcBlend, Value(factors.source));
        m_device->SetRenderState(RenderState::DestBlend, Value(factors.destination));
    }
}

void RenderD3D8::SetFilter(int filter)
{
    m_filter = filter;
    if (!m_device)
    {
        return;
    }
    // The current filters are read first so that an out-of-range filter writes back the same
    // values instead of an arbitrary one.
    std::uint32_t magFilter = m_device->GetTextureStageState(0, StageState::MagFilter);
    std::uint32_t minFilter = m_device->GetTextureStageState(0, StageState::MinFilter);
    if (filter >= 0 && filter <= static_cast<int>(port::d3d8::Filter::Anisotropic))
    {
        // A valid filter sets magnification and minification to the same value.
        magFilter = minFilter = static_cast<std::uint32_t>(filter);
    }
    // Each failure is logged on its own, and the second filter is still set if the first one
    // fails.
    if (!m_device->SetTextureStageState(0, StageState::MagFilter, magFilter))
    {
        core::Log::Instance()->Write("Error: setting MAGFILTER failed");
    }
    if (!m_device->SetTextureStageState(0, StageState::MinFilter, minFilter))
    {
        core::Log::Instance()->Write("Error: setting MINFILTER failed");
    }
}

void RenderD3D8::ClearMask()
{
    if (m_device)
    {
        // Clears only the stencil buffer, to 0, so no pixel passes the equal-to-1 test until a
        // mask is drawn again.
        m_device->Clear(port::d3d8::clear::Stencil, 0, 1.0f, 0);
    }
}

void RenderD3D8::EnableMask()
{
    if (!m_device)
    {
        return;
    }
    // The only place that turns stenciling on; call it before drawing the mask, or BeginMask's
    // Replace never writes.
    m_device->SetRenderState(RenderState::StencilEnable, 1);
    m_device->SetRenderState(RenderState::StencilFunc, Value(Compare::Equal));
    m_device->SetRenderState(RenderState::StencilRef, 1);
    m_device->SetRenderState(RenderState::StencilMask, 0xffffffff);
}

void RenderD3D8::BeginMask()
{
    if (!m_device)
    {
        return;
    }
    // While the mask is drawn every pixel passes and Replace writes the reference 1 wherever a
    // mask shape covers.
    m_device->SetRenderState(RenderState::StencilFunc, Value(Compare::Always));
    m_device->SetRenderState(RenderState::StencilRef, 1);
    m_device->SetRenderState(RenderState::StencilMask, 0xffffffff);
    m_device->SetRenderState(RenderState::StencilWriteMask, 0xffffffff);
    m_device->SetRenderState(RenderState::StencilZFail, Value(StencilOp::Keep));
    m_device->SetRenderState(RenderState::StencilFail, Value(StencilOp::Keep));
    m_device->SetRenderState(RenderState::StencilPass, Value(StencilOp::Replace));
}

void RenderD3D8::EndMask()
{
    if (!m_device)
    {
        return;
    }
    // After the mask, drawing passes only where the stencil equals 1, and Keep stops later draws
    // from changing it.
    m_device->SetRenderState(RenderState::StencilFunc, Value(Compare::Equal));
    m_device->SetRenderState(RenderState::StencilPass, Value(StencilOp::Keep));
}

void RenderD3D8::DisableMask()
{
    if (m_device)
    {
        m_device->SetRenderState(RenderState::StencilEnable, 0);
    }
}

} // namespace render

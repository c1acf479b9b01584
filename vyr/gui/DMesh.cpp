/*
 * Builds a textured grid from the element once, then each frame rewrites every corner from the
 * time since construction and draws the grid shifted to the window's top-left corner. The
 * constructor reads the parameters and cell counts before BuildGrid, which needs both, and reads
 * the filter and motion names after it. Update and Draw both return at once while there is no
 * grid.
 */
#include "vyr/gui/DMesh.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "vyr/render/TextureManager.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr math::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr std::int32_t kPointFilter = 1;
// Far finer than any picture needs, and every corner of the grid stays within
// reach of 16-bit indices.
constexpr std::uint32_t kMostCells = 128;

// The cells along one side from the attribute, when present, held to the cap.
void ReadCells(const TiXmlElement* element, const char* name, std::uint32_t& cells)
{
    core::ReadUInt(element, name, cells);
    if (cells > kMostCells)
    {
        core::Log::Instance()->Printf("DMesh: %s %u is more than %u cells, %u taken", name, cells,
                                      kMostCells, kMostCells);
        // A side of 500 is logged and becomes 128, which gives 129 corners along it.
        cells = kMostCells;
    }
}

// The code of the name in the list, counting from first; 0 for a missing or
// unknown name.
std::int32_t CodeOf(const char* text, std::initializer_list<const char*> names, std::int32_t first)
{
    if (!text)
    {
        return 0;
    }
    // Codes count up from first in list order. Filtering starts at 1, so point is 1, linear 2 and
    // anisotropic 3. Function starts at WAVES1, so waves1 is 0, vwaves is 1, and an unknown
    // function name falls back to waves1.
    std::int32_t code = first;
    for (const char* name : names)
    {
        if (std::string(text) == name)
        {
            return code;
        }
        ++code;
    }
    return 0;
}

} // namespace

DMesh::DMesh(const TiXmlElement* element)
    : DrawableWindow(element), m_startTime(core::FrameTimer::Instance()->Now())
{
    ReadParameters(element);
    BuildGrid(element);
    m_filtering = CodeOf(element->Attribute("filtering"), {"point", "linear", "anisotropic"}, 1);
    m_function = CodeOf(element->Attribute("function"), {"waves1", "vwaves"}, WAVES1);
}

void DMesh::ReadParameters(const TiXmlElement* element)
{
    for (int i = 0; i < 5; ++i)
    {
        if (const char* text = element->Attribute(("param" + std::to_string(i)).c_str()))
        {
            m_params[i] = core::ToFloat(text);
        }
    }
    ReadCells(element, "mesh_w", m_columns);
    ReadCells(element, "mesh_h", m_rows);
}

// No grid when there is nothing to show: no cells, no size or no picture.
void DMesh::BuildGrid(const TiXmlElement* element)
{
    const char* name = element->Attribute("texture");
    core::ptr<render::ITexture> texture =
        name ? render::TextureManager::Instance()->Get(name) : nullptr;
    const math::Point size(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    if (texture && m_columns > 0 && m_rows > 0 && size.x > 0.0f && size.y > 0.0f)
    {
        // The grid is built with the size the rectangle has here, and nothing later rebuilds it
        // when the rectangle changes.
        m_grid = core::ptr<render::GridMesh>(
            new render::GridMesh(m_columns, m_rows, std::move(texture), size));
    }
}

math::Vector3 DMesh::Offset(std::uint32_t column, std::uint32_t row, float seconds) const
{
    const float speed = m_params[0], stepsPerRadian = m_params[1], amplitude = m_params[2];
    if (m_function == VWAVES)
    {
        // Every corner in a row shares one phase, shifted by the row's distance from the last row.
        // The vertical push scales with (row+1)/m_rows, so with 10 rows row 0 moves a tenth of the
        // amplitude and row 10 moves 1.1 times it.
        const float swing = std::sin(seconds * speed + float(m_rows - row) / stepsPerRadian);
        return {0.0f, swing * amplitude * float(row + 1) / float(m_rows), 0.0f};
    }
    // Corners on one diagonal share a phase. With param1 at 1, corners (2,3) and (4,1) both have
    // phase 5 plus seconds times speed, and each corner traces a circle whose radius is the
    // amplitude.
    const float phase = float(column + row) / stepsPerRadian + seconds * speed;
    return {amplitude * std::cos(phase), amplitude * std::sin(phase), 0.0f};
}

void DMesh::Update()
{
    if (!m_grid)
    {
        return;
    }
    // The unsigned subtraction keeps the elapsed count right across a wrap of the timer.
    const std::uint32_t elapsed = core::FrameTimer::Instance()->Now() - m_startTime;
    const float seconds = float(elapsed) / 1000.0f;
    m_grid->Lock();
    // The bounds are inclusive because a grid of c by r cells has (c+1) by (r+1) corners.
    for (std::uint32_t c = 0; c <= m_columns; ++c)
    {
        for (std::uint32_t r = 0; r <= m_rows; ++r)
        {
            m_grid->SetVertex(c, r, Offset(c, r, seconds), kWhite);
        }
    }
    m_grid->Unlock();
}

void DMesh::Draw()
{
    if (!m_grid || !BeginDraw())
    {
        return;
    }
    m_renderer->PushWorld();
    // The grid is laid out from its own origin, so the world is moved to the window's top-left
    // corner, and PopWorld restores it afterwards.
    m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
    if (m_filtering == 0)
    {
        m_grid->Draw();
    }
    else
    {
        m_grid->Draw(m_filtering);
        m_renderer->SetFilter(kPointFilter);
    }
    m_renderer->PopWorld();
    EndDraw();
}

Window* DMesh::Create(const TiXmlElement* element)
{
    return new DMesh(element);
}

void DMesh::Register()
{
    WindowFactory::Instance()->Register("dmesh", &DMesh::Create);
}

} // namespace gui

#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/GridMesh.h"

#include <cstdint>

namespace gui
{

// A picture stretched over the window (tag "dmesh") as a grid of "mesh_w" by
// "mesh_h" cells whose corners move with the time since it was built.
// "function" picks the motion: "waves1" runs every corner round a circle,
// the phase changing along the grid's diagonals; "vwaves" swings whole rows
// up and down, more strongly toward the bottom. "param0" is the angular speed
// in radians per second, "param1" the grid steps per radian of phase and
// "param2" the amplitude. "filtering" names the texture filter ("point",
// "linear" or "anisotropic"); the grid draws linearly without it. A side of
// more than 128 cells is cut to 128, with a log line. A mesh without cells,
// size or picture draws nothing.
class DMesh : public DrawableWindow
{
public:
    enum Function : std::int32_t
    {
        WAVES1 = 0,
        VWAVES = 1,
    };

    explicit DMesh(const TiXmlElement* element);

    // Moves the corners; replaces the window's update.
    void Update() override;
    // Inside the level of detail only; children are not drawn.
    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void ReadParameters(const TiXmlElement* element);
    void BuildGrid(const TiXmlElement* element);
    math::Vector3 Offset(std::uint32_t column, std::uint32_t row, float seconds) const;

    core::ptr<render::GridMesh> m_grid;
    std::uint32_t m_startTime;
    std::uint32_t m_columns = 10;
    std::uint32_t m_rows = 10;
    float m_params[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t m_filtering = 0;
    std::int32_t m_function = WAVES1;
};

} // namespace gui

#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <limits>
#include <string>

class TiXmlElement;

namespace gui
{

// An integer stepper (tag "spinbox") over the context key of "value_key":
// a white box with a red square at each end and the value in black, centred
// at the top, in the font of its style's "text_font". A click on the left
// square steps the value down by "step" unless that goes below "min", on the
// right square up unless that goes above "max"; either click stores the
// result, changed or not, in the key and in "$" and passes it to
// "on_change". Without "min", "max" or "step" the limits are those of a
// 32-bit integer and the step 1.
class SpinBox : public ClickableWindow, public core::Context::Link
{
public:
    // Unbound, without a font.
    SpinBox(const std::string& id, const math::Rect& rect);
    explicit SpinBox(const TiXmlElement* element);

    void Draw() override;

    // In the box's own coordinates, as it was built.
    const math::Rect& GetDownSquare() const { return m_downSquare; }
    const math::Rect& GetUpSquare() const { return m_upSquare; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnClick(const math::Point& point) override;

private:
    void PlaceSquares();
    // The value after a step within the limits; the value itself when the
    // step would leave them.
    std::int32_t Stepped(std::int64_t delta, bool up) const;
    void DrawValue();

    math::Rect m_downSquare;
    math::Rect m_upSquare;
    std::int32_t m_min = std::numeric_limits<std::int32_t>::min();
    std::int32_t m_max = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_step = 1;
    core::ptr<render::IFont> m_font;
    std::string m_valueText;
    render::Tile m_downTile;
    render::Tile m_upTile;
    core::ptr<render::TextMesh> m_mesh;
};

} // namespace gui

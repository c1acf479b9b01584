#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <cstdint>

class TiXmlElement;

namespace gui
{

// A whole number in a bitmap font (tag "number") that rolls to the bound
// context value: whenever the value differs from the number shown, the shown
// number counts there linearly over "roto_time" ms (default 1000; 0 shows the
// value at once). A screen's first draw counts up from 0. Values whose
// 32-bit form is negative show as 0. Like a label, the text is laid out
// against the left edge and top of the rectangle from the file. Everything
// happens as the number draws, whatever the level of detail.
class Number : public DrawableWindow, public core::Context::Link
{
public:
    // The window, the link from "value_key", then ReadXml.
    explicit Number(const TiXmlElement* element);

    // "size", "roto_time", "value" (stored in the link, and so in a bound
    // key), "align" and "font". Without a usable font nothing is drawn.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    std::uint32_t GetShown() const { return m_shown; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    // Starts a roll to the value unless one is already heading there.
    void RollTo(std::uint32_t value, std::uint32_t now);
    void StepRoll(std::uint32_t now);
    void Build();

    math::Rect m_anchor;
    core::ptr<render::IFont> m_font;
    std::int32_t m_align = 0;
    // Handed to the font, which ignores it.
    float m_size = 0.0f;
    core::ptr<render::TextMesh> m_mesh;
    std::uint32_t m_start = 0;
    std::uint32_t m_target = 0;
    std::uint32_t m_shown = 0;
    bool m_rolling = false;
    std::uint32_t m_rollTime = 1000;
    std::uint32_t m_rollStart = 0;
    // Set until the first draw, which rolls and builds whatever the value.
    bool m_needsBuild = true;
};

} // namespace gui

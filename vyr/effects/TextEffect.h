#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/effects/Effect.h"
#include "vyr/math/Color.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <string>

class TiXmlElement;

namespace render
{
class IRender;
}

namespace effects
{

// One line of text in a bitmap font at the effect's position (tag "text"),
// left, right or centre aligned, laid out once when built or cloned with a
// text. It runs until stopped; its children are neither updated nor drawn.
class TextEffect : public Effect
{
public:
    enum Align
    {
        Left = 0,
        Right = 1,
        Center = 2
    };

    // "text" (or the element's own text) as a localization key, "size",
    // "align", "color" and "font".
    explicit TextEffect(const TiXmlElement* element);

    // Shares the font, the laid-out text and the children.
    core::ptr<Effect> Clone() const override;
    // As Clone; a text that is not empty is laid out anew, as given, at
    // size 10.
    core::ptr<Effect> Clone(const std::string& text) const override;
    using Effect::Update;
    void Update(std::uint32_t) override {}
    void Draw() override;
    bool IsRunning() const override { return IsStarted(); }

    const core::ptr<render::TextMesh>& GetMesh() const { return m_mesh; }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

private:
    TextEffect(const TextEffect&) = default;

    void Layout(const std::string& text, int size);

    render::IRender* m_renderer;
    int m_align = Center;
    math::Color m_color;
    core::ptr<render::IFont> m_font;
    core::ptr<render::TextMesh> m_mesh;
};

} // namespace effects

/*
 * Wraps one effect built from the same element. The constructor places it at the rectangle's
 * centre and starts it, Update only advances it, and Draw only checks the renderer's level of
 * detail before drawing it.
 */
#include "vyr/gui/EffectHolder.h"

#include "vyr/core/Text.h"
#include "vyr/effects/Effect.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/Render.h"

#include <tinyxml.h>

namespace gui
{

EffectHolder::EffectHolder(const TiXmlElement* element)
    : DrawableWindow(element), m_effect(new effects::Effect(element))
{
    if (const char* lod = element->Attribute("lod"))
    {
        m_lod = core::ToUInt(lod);
    }
    if (const char* maxLod = element->Attribute("max_lod"))
    {
        m_maxLod = core::ToUInt(maxLod);
    }
    // A rectangle from (0,0) to (100,50) puts the effect at (50,25).
    m_effect->SetPosition(
        math::Point((m_rect.left + m_rect.right) * 0.5f, (m_rect.top + m_rect.bottom) * 0.5f));
    m_effect->Start(false);
}

EffectHolder::~EffectHolder() = default;

void EffectHolder::Update()
{
    m_effect->Update();
}

void EffectHolder::Draw()
{
    const auto lod = static_cast<std::uint32_t>(m_renderFacade->GetLod());
    // Both bounds are inclusive, so the defaults draw at levels 0 through 10, and a "lod" above
    // "max_lod" never draws.
    if (lod >= m_lod && lod <= m_maxLod)
    {
        m_effect->Draw();
    }
}

Window* EffectHolder::Create(const TiXmlElement* element)
{
    return new EffectHolder(element);
}

void EffectHolder::Register()
{
    WindowFactory::Instance()->Register("effect", &EffectHolder::Create);
}

} // namespace gui

/*
 * A miniature of one level: a fixed 22 by 16 Board paired with a LevelView sized to the window,
 * plus a small background picture. LoadLevel is reached through the "level_id" property; it fills
 * and freezes the board and refreshes the view. After that, Update rebuilds only the view, and
 * Draw paints the background under the view. m_shown gates both, so nothing is built or drawn
 * until a load succeeds, and a failed load clears it again.
 */
#include "zk/screens/LevelPreview.h"

#include "vyr/core/Log.h"
#include "vyr/core/Property.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "vyr/render/TextureManager.h"
#include "zk/levels/LevelSet.h"

#include <memory>
#include <string>

namespace zk
{
namespace
{

constexpr unsigned BoardWidth = 22;
constexpr unsigned BoardHeight = 16;
constexpr const char* BackgroundFolder = "data/gfx/backgrounds/minibacks/";
constexpr const char* FallbackBackground = "data/gfx/backgrounds/minibacks/01_01.png";

core::ptr<render::ITexture> Picture(const std::string& name)
{
    return render::TextureManager::Instance()->Get(name);
}

} // namespace

LevelPreview::LevelPreview(const TiXmlElement* element)
    : DrawableWindow(element), m_board(BoardWidth, BoardHeight), m_view(m_rect, &m_board, true)
{
    m_properties.Add("level_id", std::make_unique<core::Property<LevelPreview>>(
                                     this, &LevelPreview::GetLevelId, &LevelPreview::LoadLevel));
    m_board.SetEffectsMuted(true);
}

void LevelPreview::Register()
{
    gui::WindowFactory::Instance()->Register("level_preview", &LevelPreview::Create);
}

gui::Window* LevelPreview::Create(const TiXmlElement* element)
{
    return new LevelPreview(element);
}

void LevelPreview::LoadLevel(const Value& index)
{
    const unsigned id = index.AsUInt32();
    const core::ptr<Level> level = LevelSet::Instance()->GetLevel(id);
    if (!level)
    {
        core::Log::Instance()->Printf("Level preview: no level %u in the level set", id);
        m_shown = false;
        m_background.Reset();
        return;
    }
    m_board.SetLevel(level);
    // One step sets the level up; Pause then keeps it frozen, and LevelView::Draw skips highlights
    // on a paused board.
    m_board.Update();
    m_board.Pause();
    // No tutorial plays from a preview: its first appearances are dropped.
    while (m_board.PopAppearedBall())
    {
    }
    // Refresh forces a full rebuild even when the new level's shape matches the one shown before.
    m_view.Refresh();
    LoadBackground(*level);
    m_shown = true;
}

Value LevelPreview::GetLevelId() const
{
    return Value(std::string("opa"));
}

void LevelPreview::Draw()
{
    if (!m_shown)
    {
        return;
    }
    if (m_background && m_renderer)
    {
        m_renderer->PushWorld();
        m_renderer->MultiplyWorld(math::Matrix::Translation(-4.0f, 3.0f, 0.0f));
        m_renderer->DrawTexture(m_rect, {1.0f, 1.0f, 1.0f, 1.0f}, m_background.Get(),
                                math::Rect::Unit);
        m_renderer->PopWorld();
    }
    m_view.Draw();
}

void LevelPreview::Update()
{
    if (m_shown)
    {
        m_view.Build();
    }
}

void LevelPreview::LoadBackground(const Level& level)
{
    const Value name = level.Get("background");
    const std::string text = name.GetType() == Value::UNSET ? "" : name.ToString();
    m_background = Picture(BackgroundFolder + text + ".png");
    // If the fallback is missing too, m_background stays null and Draw skips the picture.
    if (!m_background)
    {
        m_background = Picture(FallbackBackground);
    }
}

} // namespace zk

#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Value.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/ITexture.h"
#include "zk/board/Board.h"
#include "zk/screens/LevelView.h"

namespace zk
{

// The miniature of a level, placed by screen files with the tag
// "level_preview": the level's board in its frame with its pre-placed balls,
// frozen, over the level's small background picture. Scripts choose the level
// by writing its index to the property "level_id". The board is drawn from
// the origin of the parent's coordinates, the background over the window's
// rectangle moved 4 units left and 3 down.
class LevelPreview : public gui::DrawableWindow
{
public:
    explicit LevelPreview(const TiXmlElement* element);

    // Registers the tag "level_preview" with the window factory.
    static void Register();

    // Shows the level of that index in the level set: its board reset,
    // stepped once, paused and framed, and its background; the board's first
    // appearances of special balls are dropped. An index without a level is
    // logged and shows nothing.
    void LoadLevel(const Value& index);
    // Always the text "opa": scripts cannot read back the level shown.
    Value GetLevelId() const;

    Board& GetBoard() { return m_board; }

    // Nothing until a level is shown; no child is drawn.
    void Draw() override;
    // Rebuilds the frame only: the board stays as loaded, and neither
    // "on_update" nor the children run.
    void Update() override;

private:
    static gui::Window* Create(const TiXmlElement* element);

    void LoadBackground(const Level& level);

    Board m_board;
    LevelView m_view;
    core::ptr<render::ITexture> m_background;
    bool m_shown = false;
};

} // namespace zk

#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/game/Board.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/math/Color.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gui
{

// The level-map editor (tags "boardedit" and "board_edit"): "board_w" by
// "board_h" cells of one character per layer, painted with the mouse and
// shown through each layer's tile map. The map lives in the context under
// key + ".data" as the level map text: every layer's cells row by row, each
// layer followed by ";". The left button paints the brush, the first
// character of key + ".char", into the layer key + ".layer"; the right button
// erases to '0'. Setting key + ".data" reloads the cells. The brushes ";" and
// NUL would break the map text and paint nothing. A side of more than 64 cells
// read from the element is cut to 64, with a log line. The editor has no
// states, handlers or children of its own.
class BoardEdit : public ClickableWindow
{
public:
    // Cells of one layer and the tile that shows each character.
    struct Layer
    {
        Layer(unsigned width, unsigned height);

        std::map<char, core::ptr<render::Tile>> tiles;
        core::ptr<game::Board<char>> grid;
    };

    // Reloads the editor whenever key + ".data" is set.
    class DataLink : public core::Context::Link
    {
    public:
        DataLink(const std::string& contextKey, BoardEdit* editor);
        void OnChange() override;

    private:
        BoardEdit* m_editor;
    };

    // Empties key + ".data" when "key" is given.
    explicit BoardEdit(const TiXmlElement* element);
    // One layer without tiles, no key and nothing read from the context.
    BoardEdit(const std::string& id, const math::Rect& rect, unsigned width, unsigned height);

    // Drawn whatever the level of detail, without clip or window transform.
    void Draw() override;
    // Does nothing.
    void Update() override;
    void HandleEvent(const Event& event) override;

    // Loads every layer whose part of key + ".data" is long enough.
    void Rebuild();
    // Writes all layers as the map text into key + ".data".
    void PublishData();

    const std::vector<core::ptr<Layer>>& GetLayers() const { return m_layers; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    enum PaintMode : std::int32_t
    {
        IDLE = 0,
        PAINT = 1,
        ERASE = 2,
    };

    void ReadLayers(const TiXmlElement* layers);
    // False when the point is off the grid.
    bool CellAt(const math::Point& point, unsigned& x, unsigned& y) const;
    void Paint(Layer& layer, unsigned x, unsigned y, char brush) const;
    float CellWidth() const;
    float CellHeight() const;

    unsigned m_width = 0;
    unsigned m_height = 0;
    std::string m_key;
    core::ptr<DataLink> m_dataLink;
    std::vector<core::ptr<Layer>> m_layers;
    math::Color m_background{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t m_paintMode = IDLE;
};

} // namespace gui

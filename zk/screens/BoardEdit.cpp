/*
 * Implements the level-map editor window, whose layers are character boards mirrored to and from
 * the text under key + ".data". Construction reads the clamped side sizes, the optional key and
 * each layer's tile map, then Rebuild loads cells from that text. Mouse events paint into the
 * layer named by key + ".layer", and each change is written back with PublishData. The DataLink
 * calls Rebuild when the data key changes, and Draw shows each cell through its layer's tiles.
 */
#include "zk/screens/BoardEdit.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <cmath>
#include <tinyxml.h>

namespace gui
{
namespace
{

// Both the filler of a new layer and the erase character; tiles whose entry lacks "key" are shown
// for it.
constexpr char kEmptyCell = '0';
constexpr char kLayerEnd = ';';
// Compared with event.code; any other button neither paints nor changes the paint mode.
constexpr std::int32_t kLeftButton = 0;
constexpr std::int32_t kRightButton = 1;
// Far beyond any level map, and still a cheap frame to draw.
constexpr unsigned kMostCells = 64;

// A character that would split a layer or cut the map text short.
bool BreaksTheMap(char brush)
{
    return brush == kLayerEnd || brush == '\0';
}

// The cells along one side from the attribute, held to the cap; 0 when absent.
unsigned CellsAttribute(const TiXmlElement* element, const char* name)
{
    // Starting at 0 gives the absent attribute its 0. For example, board_w="100" logs a line and
    // yields 64.
    std::uint32_t cells = 0;
    core::ReadUInt(element, name, cells);
    if (cells > kMostCells)
    {
        core::Log::Instance()->Printf("BoardEdit: %s %u is more than %u cells, %u taken", name,
                                      cells, kMostCells, kMostCells);
        return kMostCells;
    }
    return cells;
}

// Leaves the background showing between cells.
math::Rect Inset(const math::Rect& cell)
{
    // Shrinks each side by one unit, so a cell 10 wide draws 8 wide.
    return math::Rect(cell.left + 1.0f, cell.top + 1.0f, cell.right - 1.0f, cell.bottom - 1.0f);
}

} // namespace

BoardEdit::Layer::Layer(unsigned width, unsigned height)
    : grid(new game::Board<char>(width, height))
{
    // A new layer reads as all '0' until Rebuild or painting changes it.
    grid->Fill(kEmptyCell);
}

BoardEdit::DataLink::DataLink(const std::string& contextKey, BoardEdit* editor)
    : core::Context::Link(contextKey), m_editor(editor)
{
}

void BoardEdit::DataLink::OnChange()
{
    Update();
    // After the link's own update, the editor reloads its cells from the new text.
    m_editor->Rebuild();
}

BoardEdit::BoardEdit(const TiXmlElement* element) : ClickableWindow(element)
{
    m_width = CellsAttribute(element, "board_w");
    m_height = CellsAttribute(element, "board_h");
    if (const char* background = element->Attribute("bgcolor"))
    {
        m_background = math::Color(background);
    }
    if (const char* key = element->Attribute("key"))
    {
        m_key = key;
        // The map starts as empty text. Rebuild then leaves the '0'-filled layers as they are,
        // since an empty part is shorter than any non-empty layer.
        core::Context::Instance()->Set(m_key + ".data", Value(std::string()));
        m_dataLink = core::ptr<DataLink>(new DataLink(m_key + ".data", this));
    }
    // Layers must exist before Rebuild, which only fills layers already in m_layers.
    ReadLayers(element->FirstChildElement("layers"));
    Rebuild();
}

BoardEdit::BoardEdit(const std::string& id, const math::Rect& rect, unsigned width, unsigned height)
    : ClickableWindow(id, rect), m_width(width), m_height(height)
{
    m_layers.emplace_back(new Layer(width, height));
}

void BoardEdit::ReadLayers(const TiXmlElement* layers)
{
    if (!layers)
    {
        return;
    }
    for (const TiXmlElement* element = layers->FirstChildElement("layer"); element;
         element = element->NextSiblingElement("layer"))
    {
        // Every layer gets the clamped m_width by m_height cells, whatever the tile map holds.
        Layer* layer = new Layer(m_width, m_height);
        m_layers.emplace_back(layer);
        const TiXmlElement* tilemap = element->FirstChildElement("tilemap");
        for (const TiXmlElement* entry = tilemap ? tilemap->FirstChildElement() : nullptr; entry;
             entry = entry->NextSiblingElement())
        {
            const char* key = entry->Attribute("key");
            // Only the key's first character is used. A later entry with the same character
            // replaces the earlier tile.
            const char character = key ? key[0] : kEmptyCell;
            layer->tiles[character] = core::ptr<render::Tile>(new render::Tile(entry));
            // Logs the index of the layer just added.
            core::Log::Instance()->Printf("set tilekey %i, %c", int(m_layers.size()) - 1,
                                          character);
        }
    }
}

void BoardEdit::Rebuild()
{
    // Part i of the text fills layer i, and parts beyond the layer count are ignored. For a 2 by 2
    // grid, the text "ab12;xyz;" sets layer 0 to rows "ab" and "12". Layer 1 keeps its cells,
    // because "xyz" is shorter than 4. Characters past width times height are ignored.
    const std::string text = core::Context::Instance()->Get(m_key + ".data").ToString();
    const std::size_t cells = std::size_t(m_width) * m_height;
    const core::Tokenizer parts(text, std::string(1, kLayerEnd));
    std::size_t index = 0;
    for (auto part = parts.Begin(); part != parts.End() && index < m_layers.size(); ++part, ++index)
    {
        const std::string cellText = *part;
        if (m_width == 0 || cellText.size() < cells)
        {
            continue;
        }
        game::Board<char>& grid = *m_layers[index]->grid;
        for (unsigned y = 0; y < m_height; ++y)
        {
            for (unsigned x = 0; x < m_width; ++x)
            {
                // Row-major: in a 3-wide map, cell (1, 2) is character 7.
                grid(x, y) = cellText[x + std::size_t(y) * m_width];
            }
        }
    }
}

void BoardEdit::PublishData()
{
    std::string text;
    // Each layer takes width times height characters plus its ';'.
    text.reserve((std::size_t(m_width) * m_height + 1) * m_layers.size());
    for (const core::ptr<Layer>& layer : m_layers)
    {
        for (unsigned y = 0; y < m_height; ++y)
        {
            for (unsigned x = 0; x < m_width; ++x)
            {
                text += (*layer->grid)(x, y);
            }
        }
        // Every layer, the last included, ends with ';', so two 2 by 2 layers make 10 characters.
        text += kLayerEnd;
    }
    core::Context::Instance()->Set(m_key + ".data", Value(text));
}

float BoardEdit::CellWidth() const
{
    // A zero side gives 0, which CellAt and Draw treat as no grid.
    return m_width > 0 ? (m_rect.right - m_rect.left) / float(m_width) : 0.0f;
}

float BoardEdit::CellHeight() const
{
    return m_height > 0 ? (m_rect.bottom - m_rect.top) / float(m_height) : 0.0f;
}

bool BoardEdit::CellAt(const math::Point& point, unsigned& x, unsigned& y) const
{
    const float cellWidth = CellWidth(), cellHeight = CellHeight();
    // Rejects a zero, negative or NaN cell size before dividing.
    if (!(cellWidth > 0.0f && cellHeight > 0.0f))
    {
        return false;
    }
    // Flooring keeps points left of or above the rect negative. With cell width 10, a point 0.5
    // left of the rect floors to -1 and is rejected, where truncation would give 0.
    const float column = std::floor((point.x - m_rect.left) / cellWidth);
    const float row = std::floor((point.y - m_rect.top) / cellHeight);
    // Also rejects a point exactly on the right or bottom edge, where column equals m_width.
    if (!(column >= 0.0f && column < float(m_width) && row >= 0.0f && row < float(m_height)))
    {
        return false;
    }
    x = unsigned(column);
    y = unsigned(row);
    return true;
}

void BoardEdit::Paint(Layer& layer, unsigned x, unsigned y, char brush) const
{
    // An empty key + ".char" yields NUL, so painting without a brush changes nothing.
    if (!BreaksTheMap(brush))
    {
        (*layer.grid)(x, y) = brush;
    }
}

void BoardEdit::HandleEvent(const Event& event)
{
    // Leaving the window ends any drag, so a later move back in does not keep painting.
    if (event.type == Event::LEAVE)
    {
        m_paintMode = IDLE;
        return;
    }
    unsigned x = 0, y = 0;
    if (!CellAt(event.pos, x, y))
    {
        return;
    }
    const core::Context& context = *core::Context::Instance();
    // Layer and brush are read on every event, so a change in the context applies even mid-drag.
    const unsigned current = context.Get(m_key + ".layer").AsUInt32();
    const std::string brushText = context.Get(m_key + ".char").ToString();
    const char brush = brushText.empty() ? '\0' : brushText[0];
    // A layer index with no layer ignores the event and leaves the paint mode as it is.
    if (current >= m_layers.size())
    {
        return;
    }
    Layer& layer = *m_layers[current];
    switch (event.type)
    {
    case Event::BUTTON_DOWN:
        if (event.code == kLeftButton)
        {
            m_paintMode = PAINT;
            Paint(layer, x, y, brush);
        }
        else if (event.code == kRightButton)
        {
            m_paintMode = ERASE;
            Paint(layer, x, y, kEmptyCell);
        }
        // Publishes after any button press, even one that painted nothing.
        PublishData();
        break;
    case Event::MOVE:
        if (m_paintMode != IDLE)
        {
            // A drag keeps the mode chosen at press time: the brush for the left button, '0' for
            // the right.
            Paint(layer, x, y, m_paintMode == PAINT ? brush : kEmptyCell);
            PublishData();
        }
        break;
    case Event::BUTTON_UP:
        m_paintMode = IDLE;
        PublishData();
        break;
    default:
        break;
    }
}

void BoardEdit::Update() {}

void BoardEdit::Draw()
{
    // The background covers the whole rect, even when the grid has no cells.
    m_renderer->FillRect(m_rect, m_background);
    const float cellWidth = CellWidth(), cellHeight = CellHeight();
    if (!(cellWidth > 0.0f && cellHeight > 0.0f))
    {
        return;
    }
    // Cell rects are built from the rect's top-left corner; PopWorld restores the previous
    // transform.
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
    for (const core::ptr<Layer>& layer : m_layers)
    {
        for (unsigned x = 0; x < m_width; ++x)
        {
            for (unsigned y = 0; y < m_height; ++y)
            {
                // Later layers draw over earlier ones. A character without a tile in its layer
                // leaves lower layers or the background showing.
                const auto tile = layer->tiles.find((*layer->grid)(x, y));
                if (tile != layer->tiles.end())
                {
                    const math::Rect cell(float(x) * cellWidth, float(y) * cellHeight,
                                          float(x + 1) * cellWidth, float(y + 1) * cellHeight);
                    m_renderer->DrawTile(Inset(cell), *tile->second);
                }
            }
        }
    }
    m_renderer->PopWorld();
}

Window* BoardEdit::Create(const TiXmlElement* element)
{
    return new BoardEdit(element);
}

void BoardEdit::Register()
{
    // Both tag spellings create the same window.
    WindowFactory::Instance()->Register("boardedit", &BoardEdit::Create);
    WindowFactory::Instance()->Register("board_edit", &BoardEdit::Create);
}

} // namespace gui

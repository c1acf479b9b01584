#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace gui
{

// A list of one-line texts (tag "listbox"), one row of "size" units per
// item from the top, filled by code. The row under the pointer is marked;
// a release of any button over a row selects it, runs OnSelect and passes
// the selected row's text to "on_change". The selected row is drawn over a
// bar in "mark_color"; it and the marked row show their text in
// "sel_color", the others in "color". Rows below the window are clipped.
class ListBox : public DrawableWindow, public core::Context::Link
{
public:
    // -1 for no row.
    static constexpr std::int32_t none = -1;

    // Unbound, white text, red for the selection, no bar colour.
    ListBox(const std::string& id, const math::Rect& rect, const core::ptr<render::IFont>& font,
            float size);
    // The window, "value_key", then "font", "size", "color", "sel_color" and
    // "mark_color".
    explicit ListBox(const TiXmlElement* element);

    void Draw() override;
    // Nothing: no children, handlers or transitions.
    void Update() override;
    void HandleEvent(const Event& event) override;

    // Appends a row; the selected and marked rows stay.
    void AddItem(const std::string& text);
    // No rows, none selected or marked.
    void Clear();
    // Selects the first row with exactly this text; the selection stays
    // when none has it.
    void SelectItem(const std::string& text);
    // The removals leave the selected and marked indices as they were.
    void RemoveItem(const std::string& text);
    void RemoveItemAt(std::int32_t index);
    void RemoveSelected();

    std::size_t GetItemCount() const { return m_items.size(); }
    const std::string& GetItemText(std::size_t index) const { return m_items[index].text; }
    std::int32_t GetSelected() const { return m_selected; }
    std::int32_t GetMarked() const { return m_marked; }
    // The row under a point in the parent's coordinates; none when the
    // point is over no row.
    std::int32_t RowAt(const math::Point& point) const;

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // A release has just selected a row.
    virtual void OnSelect();

private:
    struct Item
    {
        std::string text;
        core::ptr<render::TextMesh> normal;
        core::ptr<render::TextMesh> highlighted;
    };

    void ReadXml(const TiXmlElement* element);
    void Pick(const math::Point& point);
    void DrawRow(const Item& item, std::int32_t row, float y);

    core::ptr<render::IFont> m_font;
    float m_size = 0.0f;
    math::Color m_textColor;
    math::Color m_selectionColor;
    math::Color m_markColor;
    std::vector<Item> m_items;
    std::int32_t m_selected = none;
    std::int32_t m_marked = none;
};

} // namespace gui

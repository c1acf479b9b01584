#pragma once

#include "vyr/core/IntervalTimer.h"
#include "vyr/gui/Text.h"

#include <cstdint>
#include <string>

class TiXmlElement;

namespace gui
{

// A one-line text input (tags "edit" and "editbox"): a label that takes the
// keyboard. Typed characters are appended (up to "max_size" bytes when that
// is above 0), Backspace removes the last one and Enter fires "on_enter".
// Each change of the text is stored in the label's value (its "value_key"),
// in the context key "$" and passed to "on_change". A press with any button
// gives the box the keyboard focus, as does "focused" when it is built;
// while it has the focus a caret blinks after the text.
class EditBox : public Text
{
public:
    // Unbound and empty, without a length limit.
    EditBox(const std::string& id, const math::Rect& rect, const core::ptr<render::IFont>& font,
            float size, std::int32_t align);
    // The label's attributes, then "max_size" and "focused".
    explicit EditBox(const TiXmlElement* element);
    // Leaves the focus list.
    ~EditBox() override;

    // The text, then the caret while the box has the focus.
    void Draw() override;
    // Blinks the caret; no children, handlers or transitions.
    void Update() override;
    void HandleEvent(const Event& event) override;

    bool IsCaretVisible() const { return m_caretVisible; }
    // 0 or less: no limit.
    std::int32_t GetMaxSize() const { return m_maxSize; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void ReadXml(const TiXmlElement* element);
    void Erase();
    void Type(char character);
    void Publish(const std::string& text);
    void DrawCaret();

    core::IntervalTimer m_caretTimer;
    bool m_caretVisible = false;
    std::int32_t m_maxSize = -1;
};

} // namespace gui

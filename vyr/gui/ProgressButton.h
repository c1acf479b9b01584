#pragma once

#include "vyr/gui/Button.h"

class TiXmlElement;

namespace gui
{

// A button (tag "progress_button") read, drawn and clicked as "button", whose
// update does nothing: no "on_update", no children updated, no timed state
// change advancing. Its fades follow the frame clock all the same.
class ProgressButton : public Button
{
public:
    using Button::Button;

    void Update() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();
};

} // namespace gui

#pragma once

#include "tests/gui/DrawTestSupport.h"
#include "tests/support/SettableMouse.h"
#include "vyr/core/Context.h"
#include "vyr/input/Keyboard.h"
#include "vyr/input/Mouse.h"

#include <string>

namespace guitest
{

// Widgets on the screen under a mouse and a keyboard held by the test: each
// frame runs the root's update as the application does, so records reach
// the widgets the way the player's input does.
class WidgetTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        input::Mouse::Instance()->SetImplementation(&mouse);
        input::Keyboard::Instance()->SetImplementation(keyboard);
        root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
        root->ReleaseCapture();
    }

    void TearDown() override
    {
        keyboard->down.clear();
        mouse.buttons = {};
        Frame();
        root->ReleaseCapture();
        root->Load("gui/empty.xml", true);
        input::Mouse::Instance()->SetImplementation(nullptr);
        input::Keyboard::Instance()->SetImplementation(nullptr);
        DrawTest::TearDown();
    }

    // Built from the fragment and put on the screen.
    core::ptr<gui::Window> Show(const std::string& xml)
    {
        core::ptr<gui::Window> window = Build(xml);
        root->AddChild(window);
        root->Layout(math::Rect());
        return window;
    }

    void Frame() { root->Update(); }
    void PointAt(int x, int y)
    {
        mouse.SetPosition(x, y);
        Frame();
    }
    void Button(int button, bool down)
    {
        mouse.buttons[button] = down;
        Frame();
    }
    void Click(int x, int y, int button = 0)
    {
        PointAt(x, y);
        Button(button, true);
        Button(button, false);
    }
    void Tap(int key)
    {
        keyboard->down.insert(key);
        Frame();
        keyboard->down.erase(key);
        Frame();
    }
    void Type(const std::string& text)
    {
        keyboard->typed = text;
        Frame();
    }

    static Value Context(const std::string& key) { return core::Context::Instance()->Get(key); }
    static void SetContext(const std::string& key, const Value& value)
    {
        core::Context::Instance()->Set(key, value);
    }

    testsupport::SettableMouse mouse;
    FakeKeyboard* keyboard = new FakeKeyboard();
};

} // namespace guitest

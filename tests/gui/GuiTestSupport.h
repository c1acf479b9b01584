#pragma once

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingScriptEngine.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/Window.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/input/IKeyboard.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace guitest
{

// A window (tag "probe") that knows which probes are alive and touches
// itself after its own update has run its handlers.
class Probe : public gui::Window
{
public:
    explicit Probe(const TiXmlElement* element) : Window(element) { Alive().insert(GetId()); }
    ~Probe() override { Alive().erase(GetId()); }

    void Update() override
    {
        Window::Update();
        ++m_updates;
    }

    static std::multiset<std::string>& Alive()
    {
        static std::multiset<std::string> alive;
        return alive;
    }

    static gui::Window* Create(const TiXmlElement* element) { return new Probe(element); }

private:
    int m_updates = 0;
};

// An enabled window (tag "recorder") that notes every record it receives in
// one trace shared by all recorders: "<id> <TYPE>", with the position for
// moves and buttons, as "<id> MOVE 20,5 pointer 120,45".
class Recorder : public gui::Window
{
public:
    explicit Recorder(const TiXmlElement* element) : Window(element) { m_enabled = true; }
    Recorder(const std::string& id, const math::Rect& rect) : Window(id, rect) { m_enabled = true; }

    void HandleEvent(const gui::Event& event) override
    {
        static const char* const names[] = {"ENTER",     "LEAVE",    "MOVE",   "BUTTON_DOWN",
                                            "BUTTON_UP", "KEY_DOWN", "KEY_UP", "CHAR"};
        std::string entry = GetId() + " " + names[event.type];
        if (event.type == gui::Event::MOVE)
        {
            entry += " " + Print(event.pos) + " pointer " + Print(event.pointer);
        }
        else if (event.type == gui::Event::BUTTON_DOWN || event.type == gui::Event::BUTTON_UP)
        {
            entry += " " + std::to_string(event.code) + " at " + Print(event.pos);
        }
        else if (event.type == gui::Event::KEY_DOWN || event.type == gui::Event::KEY_UP)
        {
            entry += " " + std::to_string(event.code);
        }
        else if (event.type == gui::Event::CHAR)
        {
            entry += std::string(" ") + event.character;
        }
        Trace().push_back(entry);
    }

    void SetCaptureOnPress(bool capture) { m_captureOnPress = capture; }

    static std::vector<std::string>& Trace()
    {
        static std::vector<std::string> trace;
        return trace;
    }

    static gui::Window* Create(const TiXmlElement* element) { return new Recorder(element); }

private:
    static std::string Print(const math::Point& point)
    {
        const auto whole = [](float value) { return std::to_string(static_cast<int>(value)); };
        return whole(point.x) + "," + whole(point.y);
    }
};

// A window that notes its id in a list when it is drawn, and draws nothing.
class Drawn : public gui::Window
{
public:
    Drawn(const std::string& id, std::vector<std::string>& order)
        : Window(id, math::Rect()), m_order(order)
    {
    }
    void Draw() override { m_order.push_back(GetId()); }

private:
    std::vector<std::string>& m_order;
};

// Keys the test holds down by hand, and text it types.
class FakeKeyboard : public input::IKeyboard
{
public:
    void Update() override {}
    bool IsKeyDown(int virtualKey) const override { return down.contains(virtualKey); }
    std::string GetTypedText() override { return std::exchange(typed, std::string()); }

    std::set<int> down;
    std::string typed;
};

// A screen-file fragment parsed and built through the window factory.
inline core::ptr<gui::Window> Build(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return gui::WindowFactory::Instance()->Create(document.RootElement());
}

// The window types, the engine with its functions, and the test data behind
// the resource loader, once per program; an empty root for every test.
class GuiTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool prepared = []
        {
            gui::RegisterWindowTypes();
            gui::WindowFactory::Instance()->Register("probe", &Probe::Create);
            gui::WindowFactory::Instance()->Register("recorder", &Recorder::Create);
            scripttest::InstalledEngine();
            io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
                new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/")));
            return true;
        }();
        (void)prepared;
    }

    // An empty screen without handlers, and no change left over for the
    // next update to report.
    void SetUp() override
    {
        root->Load("gui/empty.xml", true);
        root->Update();
        log.Clear();
    }

    // The ids of a window's children, newest first as the list holds them.
    static std::vector<std::string> ChildIds(const gui::Window& window)
    {
        std::vector<std::string> ids;
        for (const auto& child : window.GetChildren().GetWindows())
        {
            ids.push_back(child->GetId());
        }
        return ids;
    }

    static std::string Global(const std::string& name) { return scripttest::Evaluate(name); }

    gui::RootWindow* root = gui::RootWindow::Instance();
    testsupport::LogCapture log;
};

// Installs a script engine in place of the interpreter while it lives.
class ScopedScriptEngine
{
public:
    explicit ScopedScriptEngine(script::IEngine& engine)
        : m_previous(script::Engine::Instance()->GetImplementation())
    {
        script::Engine::Instance()->SetImplementation(&engine);
    }
    ~ScopedScriptEngine() { script::Engine::Instance()->SetImplementation(m_previous); }
    ScopedScriptEngine(const ScopedScriptEngine&) = delete;
    ScopedScriptEngine& operator=(const ScopedScriptEngine&) = delete;

private:
    script::IEngine* m_previous;
};

// Records what handlers ask of the engine in the recorders' trace, so that
// records and handlers read in the order they came.
class TracedScriptEngine : public testsupport::RecordingScriptEngine
{
public:
    void Record(const std::string& entry) override { Recorder::Trace().push_back(entry); }
};

// Handlers go to a recording engine in place of the interpreter; its calls
// and the recorders' trace start empty.
class RecordingEngineTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Recorder::Trace().clear();
    }

    testsupport::RecordingScriptEngine engine;

private:
    ScopedScriptEngine m_installed{engine};
};

} // namespace guitest

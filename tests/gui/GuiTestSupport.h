#pragma once

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/Window.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tinyxml.h>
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

} // namespace guitest

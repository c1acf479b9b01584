#pragma once

#include "vyr/platform/Application.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support
{

// An application that records the calls it gets, runs an action during Init
// and one per frame, and stops itself after the last scripted frame.
class ScriptedApplication : public platform::Application
{
public:
    std::function<void()> onInit;
    std::vector<std::function<void()>> frames;
    std::vector<std::string> calls;

    void Init() override
    {
        calls.push_back("init");
        if (onInit)
        {
            onInit();
        }
        calls.push_back("init done");
    }

    void Frame() override
    {
        calls.push_back("frame");
        if (m_frame < frames.size())
        {
            frames[m_frame++]();
        }
        else
        {
            Stop();
        }
    }

    void Shutdown() override { calls.push_back("shutdown"); }
    void Quit() override
    {
        calls.push_back("quit");
        Application::Quit();
    }
    void OnActivate() override { calls.push_back("activate"); }
    void OnDeactivate() override { calls.push_back("deactivate"); }
    void ResetRender() override { calls.push_back("reset render"); }

    // The calls without the frames.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& call : calls)
        {
            if (call != "frame")
            {
                events.push_back(call);
            }
        }
        return events;
    }

private:
    std::size_t m_frame = 0;
};

} // namespace testing_support

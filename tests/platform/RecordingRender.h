#pragma once

#include "vyr/render/RenderD3D8.h"

#include <vector>

namespace testing_support
{

// A renderer that records how the platform starts and switches it, and
// starts as told without making a device.
class RecordingRender : public render::RenderD3D8
{
public:
    struct InitCall
    {
        SDL_Window* window;
        int width;
        int height;
        int bitsPerPixel;
        bool fullscreen;
    };

    explicit RecordingRender(bool initSucceeds = true) : m_initSucceeds(initSucceeds) {}

    bool Init(SDL_Window* window, int width, int height, int bitsPerPixel, bool fullscreen) override
    {
        initCalls.push_back({window, width, height, bitsPerPixel, fullscreen});
        return m_initSucceeds;
    }

    bool SetFullscreen(bool fullscreen) override
    {
        fullscreenCalls.push_back(fullscreen);
        return true;
    }

    std::vector<InitCall> initCalls;
    std::vector<bool> fullscreenCalls;

private:
    bool m_initSucceeds;
};

} // namespace testing_support

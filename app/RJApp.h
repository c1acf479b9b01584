#pragma once

#include "app/MouseCursor.h"
#include "vyr/core/ObjectFunctor.h"
#include "vyr/core/Ptr.h"
#include "vyr/platform/Application.h"
#include "vyr/platform/FrameCounter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace render
{
class IRender;
}

// The game's application: start-up, the frame, activation changes, and the
// scene switches that scripts reach through the named functors "play",
// "preload", "preload_" + scene name and "exit".
class RJApp : public platform::Application
{
public:
    RJApp();
    // Withdraws the named functors, which may outlive the application.
    ~RJApp() override;

    // Reads the settings, opens the window, installs the services and shows
    // the first screens.
    void Init() override;
    void Frame() override;
    void Quit() override;
    // Switch the frame-rate limit, pause or resume the sound and run the root
    // window's "on_activate" or "on_deactivate".
    void OnActivate() override;
    void OnDeactivate() override;
    void ResetRender() override;

    // Bodies of the named functors.
    void Play();
    void Preload();
    void PreloadMain();
    void PreloadMap();
    void PreloadCustom();
    void PreloadGame();
    void PreloadJigsaw();
    void PreloadGallery();
    void PreloadGarden();
    void PreloadGarden2();
    void PreloadGarden3();
    void PreloadShop();
    void Exit();

    // Shows the base screen, saved on the screen stack, with the overlay on
    // top while every resource of "data/preload_" + scene goes into its cache,
    // publishing the progress after each. A frame is presented before the first
    // and the last resource, and before others once 16 ms of loading have passed
    // since the last one. Without the list nothing changes.
    void PreloadScene(const std::string& scene, const std::string& baseScreen,
                      const std::string& overlayScreen);

private:
    void LoadSettings();
    void AddResourceSources();
    bool PublishSettings();
    void InstallDevices();
    void TakeRenderer();
    void RegisterTypes();
    void ReadFrameLimits();
    void CreateCursor();
    void ApplyDataSettings();
    void RegisterFunctors();

    void SwitchScene(const std::string& scene, const std::string& screen, bool boardResources);
    void PresentLoadingFrame();

    render::IRender* m_render = nullptr;
    platform::FrameCounter m_frameCounter;
    std::uint32_t m_fpsLimitActive = 100;
    std::uint32_t m_fpsLimitInactive = 15;
    std::unique_ptr<MouseCursor> m_cursor;
    std::vector<std::pair<std::string, core::ptr<core::ObjectFunctor<RJApp>>>> m_functors;
};

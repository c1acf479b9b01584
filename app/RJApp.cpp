/*
 * Runs the frame and the activation hooks and ties scene routines to names in the functor
 * registry. Each frame ticks the global frame timer and the frame-rate limiter, updates the
 * windows and the effects, then draws the windows, the effects and last the cursor between
 * BeginFrame and EndFrame of the renderer that TakeRenderer took. RegisterFunctors keeps every
 * functor it registers with its name, so the destructor withdraws exactly those.
 */
#include "app/RJApp.h"

#include "vyr/audio/Device.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/input/Mouse.h"
#include "vyr/platform/Platform.h"
#include "vyr/render/Render.h"

namespace
{

constexpr float virtualWidth = 800.0f;
constexpr float virtualHeight = 600.0f;

} // namespace

RJApp::RJApp() = default;

RJApp::~RJApp()
{
    for (auto& [name, functor] : m_functors)
    {
        core::FunctorRegistry::Instance()->Withdraw(name, *functor);
    }
}

void RJApp::RegisterFunctors()
{
    using Routine = void (RJApp::*)();
    const std::pair<const char*, Routine> routines[] = {
        {"play", &RJApp::Play},
        {"preload", &RJApp::Preload},
        {"preload_main", &RJApp::PreloadMain},
        {"preload_map", &RJApp::PreloadMap},
        {"preload_custom", &RJApp::PreloadCustom},
        {"preload_game", &RJApp::PreloadGame},
        {"preload_jigsaw", &RJApp::PreloadJigsaw},
        {"preload_gallery", &RJApp::PreloadGallery},
        {"preload_garden", &RJApp::PreloadGarden},
        {"preload_garden2", &RJApp::PreloadGarden2},
        {"preload_garden3", &RJApp::PreloadGarden3},
        {"preload_shop", &RJApp::PreloadShop},
        {"exit", &RJApp::Exit},
    };
    for (const auto& [name, routine] : routines)
    {
        // The functor holds this raw pointer, so it has to leave the registry before the
        // application is gone; the registry and m_functors hold the same core::ptr.
        core::ptr<core::ObjectFunctor<RJApp>> functor(
            new core::ObjectFunctor<RJApp>(this, routine));
        core::FunctorRegistry::Instance()->Register(name, functor);
        m_functors.emplace_back(name, functor);
    }
}

void RJApp::Frame()
{
    core::FrameTimer::Instance()->Tick();
    m_frameCounter.Tick();
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Update();
    effects::EffectManager* effects = effects::EffectManager::Instance();
    effects->Update();
    // m_render stays null until TakeRenderer runs during Init, so Frame must not be called before
    // Init.
    m_render->BeginFrame();
    root->Draw();
    effects->GetList().Draw();
    // The mouse is sampled just before the cursor reads it, so the cursor is drawn at the newest
    // position and on top of everything else in the frame.
    input::Mouse::Instance()->Update();
    m_cursor->Update();
    m_cursor->Draw();
    m_render->EndFrame();
}

void RJApp::Quit()
{
    Stop();
}

void RJApp::Exit()
{
    Stop();
}

void RJApp::OnActivate()
{
    // The limit is 100 unless the settings gave another; the inactive one is 15 by the same rule.
    m_frameCounter.SetPeriod(platform::FrameCounter::PeriodForLimit(m_fpsLimitActive));
    audio::Device::Instance()->Pause(false);
    gui::RootWindow::Instance()->FireHandler("on_activate");
    // Only activation hides the system pointer again; deactivation leaves it as the system shows
    // it.
    platform::Platform::Instance()->ShowSystemCursor(false);
}

void RJApp::OnDeactivate()
{
    m_frameCounter.SetPeriod(platform::FrameCounter::PeriodForLimit(m_fpsLimitInactive));
    audio::Device::Instance()->Pause(true);
    gui::RootWindow::Instance()->FireHandler("on_deactivate");
}

void RJApp::ResetRender()
{
    platform::Platform::Instance()->ShowSystemCursor(false);
    TakeRenderer();
}

void RJApp::TakeRenderer()
{
    m_render = render::Render::Instance()->GetImplementation();
    m_render->SetVirtualSize(virtualWidth, virtualHeight);
}

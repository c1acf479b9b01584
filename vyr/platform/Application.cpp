/*
 * Runs an application's Init, Frame and Shutdown around its running flag, keeping the facade's
 * installed platform.
 */
#include "vyr/platform/Application.h"

#include "vyr/platform/Platform.h"

namespace platform
{

Application::Application() : m_platform(Platform::Instance()->GetImplementation()) {}

void Application::Run()
{
    Init();
    while (m_running)
    {
        Frame();
    }
    Shutdown();
}

} // namespace platform

#pragma once

namespace platform
{

class IPlatform;

// Base of the game's application: a running flag and the operations the
// platform's main loop calls. The base operations do nothing but Quit, which
// stops the application.
class Application
{
public:
    // Takes the platform installed in the facade (null when none is) and runs.
    Application();
    virtual ~Application() = default;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void Init() {}
    virtual void Frame() {}
    virtual void Shutdown() {}
    // A request to end: the window was closed or the process asked to quit.
    virtual void Quit() { Stop(); }
    // The program became, or stopped being, the active one.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // After a switch between full screen and windowed mode.
    virtual void ResetRender() {}

    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }

    // Init, then Frame while running, then Shutdown: a loop without messages.
    void Run();

protected:
    IPlatform* GetPlatform() const { return m_platform; }

private:
    IPlatform* m_platform;
    bool m_running = true;
};

} // namespace platform

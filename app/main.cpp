#include "app/RJApp.h"
#include "port/win32/WindowClass.h"
#include "vyr/core/CommandLine.h"
#include "vyr/core/Log.h"
#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <ruby.h>
#include <string>

namespace
{

const std::string title = "Velmora";

// Parsed once at start; nothing reads it afterwards.
core::CommandLine s_commandLine;

// Live until the process ends: neither is ever deleted.
render::RenderD3D8* s_renderer = nullptr;
RJApp* s_application = nullptr;

// The command line as one text, as the system would give it: arguments that
// hold blanks are quoted.
std::string CommandLineText(int argc, char** argv)
{
    std::string text;
    for (int index = 0; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (index > 0)
        {
            text += ' ';
        }
        const bool quoted = argument.find_first_of(" \t") != std::string::npos;
        text += quoted ? '"' + argument + '"' : argument;
    }
    return text;
}

// Brings a copy that is already running to the front; true when there is one.
bool ShowRunningCopy()
{
    const std::optional<port::win32::ForeignWindow> window = port::win32::FindWindow(title);
    if (!window)
    {
        return false;
    }
    port::win32::ShowWindowAsync(*window, port::win32::ShowCommand::Minimized);
    port::win32::ShowWindowAsync(*window, port::win32::ShowCommand::Restore);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ruby_sysinit(&argc, &argv);
    RUBY_INIT_STACK;

    s_commandLine = core::CommandLine(CommandLineText(argc, argv));
    // Claimed before the log is opened: a copy started at any moment after this
    // finds this one and leaves its log alone. The window takes the same claim.
    // Without the claim this copy is not the only one, so it never opens the log.
    const std::shared_ptr<port::win32::WindowClass> windowClass = port::win32::RegisterClass(title);
    if (!windowClass)
    {
        if (ShowRunningCopy())
        {
            return 0;
        }
        std::fputs("Error: Can't register window class\n", stderr);
        return 1;
    }
    core::Log::Instance()->SetWriter(new core::Log::FileWriter("log.txt"));

    platform::Platform::Instance()->SetImplementation(new platform::PlatformWin32());
    s_renderer = new render::RenderD3D8();
    render::Render::Instance()->SetImplementation(s_renderer);
    s_application = new RJApp();
    platform::Platform::Instance()->Run(s_application);
    return 0;
}

// Holds a window class with a window and runs a message pump until it is
// asked to quit, printing "ready", each show request ("show <command>") and
// "quit" on standard output. Given "early" after the class name, it first
// claims the name, prints "claimed" and waits for a line on standard input
// before it registers the name again and makes its window, as a program that
// claims its name when it starts.
#include "port/win32/Messages.h"
#include "port/win32/Time.h"
#include "port/win32/Window.h"
#include "port/win32/WindowClass.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

void Say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const bool early = argc == 3 && std::strcmp(argv[2], "early") == 0;
    if (argc != 2 && !early)
    {
        return 2;
    }
    std::shared_ptr<port::win32::WindowClass> claim;
    if (early)
    {
        claim = port::win32::RegisterClass(argv[1]);
        if (!claim)
        {
            Say("taken");
            return 3;
        }
        Say("claimed");
        char line[16];
        if (!std::fgets(line, sizeof(line), stdin))
        {
            return 5;
        }
    }
    const auto windowClass = port::win32::RegisterClass(argv[1]);
    if (!windowClass)
    {
        Say("taken");
        return 3;
    }
    SDL_Window* window =
        port::win32::CreateWindow(argv[1], port::win32::CenteredRect(80, 60), false);
    if (!window)
    {
        Say("no window");
        return 4;
    }
    Say("ready");
    for (;;)
    {
        port::win32::Message message{port::win32::MessageType::Quit};
        while (port::win32::PeekMessage(message))
        {
            if (message.type == port::win32::MessageType::Quit ||
                message.type == port::win32::MessageType::Close)
            {
                Say("quit");
                return 0;
            }
            if (message.type == port::win32::MessageType::ShowWindow)
            {
                std::printf("show %u\n", message.wParam);
                std::fflush(stdout);
                port::win32::DefWindowProc(window, message);
            }
        }
        port::win32::Sleep(1);
    }
}

// layer: zk
// Calls the game's global script functions and the methods of its script
// classes through the real Ruby engine, each chosen by the fuzz bytes, with
// arguments of every Ruby kind built from them: nil, true and false, small,
// huge and negative integers, floats (NaN and infinities among them), strings
// holding NUL, CR, LF, ".." and "/", arrays, symbols, and objects earlier
// calls returned, windows of screens already cleared among them. Between
// calls handlers fire and the tree updates. Every call may fail with a script
// error; the process must survive and the engine must still evaluate.
//
// Only calls are generated, never free source: every text is joined from a
// fixed list of pieces, none of which names a method of Ruby's own, so no
// handler code a call installs can reach the machine. Screens, scripts, the
// level set and the power-up table come from memory; the settings file and
// users.dat live in a fresh temporary folder, removed when the process ends;
// score tables are only read.
#include "fuzz/Bytes.h"
#include "fuzz/MemoryFiles.h"
#include "fuzz/PrivateFolder.h"
#include "fuzz/RubyEngine.h"
#include "tests/support/GameClock.h"
#include "vyr/game/UserList.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowClass.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/io/Config.h"
#include "vyr/script/EngineRuby.h"
#include "vyr/script/RubyArguments.h"
#include "zk/levels/ScriptFunctions.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ruby.h>
#include <string>

namespace
{

using fuzzing::Bytes;

struct Call
{
    const char* receiver; // a class name, "" for a global function, "*" for a pooled object
    const char* name;
    int arguments; // -1: any number up to three
};

constexpr Call calls[] = {
    {"", "log", 1},
    {"", "require", 1},
    {"", "call_functor", 1},
    {"", "video_set_fullscreen", 1},
    {"", "localize", 1},
    {"", "wallpaper_set", 2},
    {"", "stop_mouse_effect", 0},
    {"", "user_add", 1},
    {"", "user_exists?", 1},
    {"", "user_delete", 1},
    {"", "user_select", 1},
    {"", "userlist_empty", 0},
    {"", "userlist_size", 0},
    {"", "userlist_selected", 0},
    {"", "seluser_set_option", 2},
    {"", "seluser_get_option", 1},
    {"", "snd_set_volume", 1},
    {"", "snd_get_volume", 0},
    {"", "snd_mute", 0},
    {"", "snd_unmute", 0},
    {"", "sfx_set_volume", 1},
    {"", "sfx_get_volume", 0},
    {"", "music_set_volume", 1},
    {"", "music_get_volume", 0},
    {"", "music_play", 1},
    {"", "music_play_nl", 1},
    {"", "sound_play", 1},
    {"", "sound_play_v", 2},
    {"", "context_get", 1},
    {"", "context_set", 2},
    {"", "config_get", 1},
    {"", "config_set", 2},
    {"", "scores_get", 2},
    {"", "gui_load", 1},
    {"", "gui_load_nc", 1},
    {"", "gui_clear", 0},
    {"", "gui_push", 0},
    {"", "gui_pop", 0},
    {"", "gui_push2", 0},
    {"", "gui_pop2", 0},
    {"", "window_enable", 1},
    {"", "window_disable", 1},
    {"", "window_show", 1},
    {"", "window_hide", 1},
    {"", "window_set_handler_code", 3},
    {"", "change_levelset", 1},
    {"RootWindow", "get_child", 1},
    {"RootWindow", "set_focus", 1},
    {"RootWindow", "set_state", -1},
    {"Window", "new", 0},
    {"PowerupDefinition", "get", 1},
    {"PowerupDefinition", "names", 0},
    {"PowerupDefinition", "load_table", 1},
    {"PowerupDefinition", "new", 0},
    {"PowerupSet", "select", 1},
    {"PowerupSet", "include?", 1},
    {"PowerupSet", "max_level", 1},
    {"PowerupSet", "level", 1},
    {"PowerupSet", "filling", 1},
    {"PowerupSet", "reload!", 0},
    {"PowerupSet", "buy", 1},
    {"PowerupSet", "sell", 1},
    {"PowerupSet", "can_buy", 0},
    {"PowerupSet", "empty?", 0},
    {"*", "id", 0},
    {"*", "visible?", 0},
    {"*", "enabled?", 0},
    {"*", "visible=", 1},
    {"*", "enabled=", 1},
    {"*", "get_child", 1},
    {"*", "load_childs", 1},
    {"*", "get", 1},
    {"*", "set", 2},
    {"*", "set_state", -1},
    {"*", "set_handler", 2},
    {"*", "name", 0},
    {"*", "level_count", 0},
    {"*", "level_price", 1},
};

// The pieces every text is joined from. Joined in any order they spell no
// method of Ruby's own, so as handler code they only reach the game's
// functions or fail.
const std::string pieces[] = {
    "",
    std::string(1, '\0'),
    "\r",
    "\n",
    "..",
    "/",
    "fuzz/first.xml",
    "fuzz/second.xml",
    "fuzz/script.rb",
    "fuzz/levels.xml",
    "fuzz/powerups.xml",
    "host",
    "host/inner",
    "button",
    "on_load",
    "on_esc",
    "on_click",
    "on_pop",
    "default",
    "hover",
    "remove_row",
    "remove_row:1",
    "Ann",
    "tokens",
    "text",
    "gui_pop",
    "gui_clear",
    "window_hide('host')",
    "raise 'boom'",
    "$handled = 1",
    "0",
    "-1",
    "1e400",
    "%s%n",
    ";",
    "=",
};

// Objects calls returned, offered as receivers and arguments, and the
// arguments of the input's calls, kept from the collector until it ends.
VALUE pool = Qnil;
VALUE kept = Qnil;

VALUE MakeText(Bytes& bytes)
{
    std::string text;
    for (int count = bytes.Next() % 4; count >= 0; --count)
    {
        text += pieces[bytes.Next() % std::size(pieces)];
    }
    return rb_str_new(text.data(), static_cast<long>(text.size()));
}

VALUE MakeArgument(Bytes& bytes, int depth);

VALUE MakeArray(Bytes& bytes, int depth)
{
    const VALUE array = rb_ary_new();
    for (int count = bytes.Next() % 4; count > 0; --count)
    {
        rb_ary_push(array, MakeArgument(bytes, depth + 1));
    }
    return array;
}

VALUE MakeFloat(Bytes& bytes)
{
    constexpr double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   -0.0,
                                   0.5,
                                   1e300,
                                   -1e-300,
                                   4294967296.5};
    return rb_float_new(specials[bytes.Next() % std::size(specials)]);
}

VALUE MakeArgument(Bytes& bytes, int depth)
{
    const std::uint8_t kind = bytes.Next();
    switch (kind % 12)
    {
    case 0:
        return Qnil;
    case 1:
        return kind & 0x10 ? Qtrue : Qfalse;
    case 2:
        return INT2NUM(static_cast<std::int8_t>(bytes.Next()));
    case 3:
        return rb_int2inum(static_cast<std::int32_t>(bytes.Next32()));
    case 4:
        return rb_cstr2inum(
            kind & 0x10 ? "-123456789012345678901234567890" : "18446744073709551617", 10);
    case 5:
        return MakeFloat(bytes);
    case 6:
    case 7:
        return MakeText(bytes);
    case 8:
        return depth < 2 ? MakeArray(bytes, depth) : Qnil;
    case 9:
        return ID2SYM(rb_intern(pieces[bytes.Next() % std::size(pieces)].c_str()));
    default:
    {
        const long size = RARRAY_LEN(pool);
        return size == 0 ? MakeText(bytes) : rb_ary_entry(pool, bytes.Next() % size);
    }
    }
}

struct Request
{
    VALUE receiver;
    ID method;
    int count;
    const VALUE* arguments;
};

VALUE Send(VALUE data)
{
    const auto* request = reinterpret_cast<const Request*>(data);
    return rb_funcallv_public(request->receiver, request->method, request->count,
                              request->arguments);
}

// Runs one call; a script error is forgotten, a result kept for later calls.
void RunCall(Bytes& bytes)
{
    const Call& call = calls[bytes.Next() % std::size(calls)];
    VALUE receiver = rb_mKernel;
    if (call.receiver[0] == '*')
    {
        const long size = RARRAY_LEN(pool);
        receiver = size == 0 ? Qnil : rb_ary_entry(pool, bytes.Next() % size);
    }
    else if (call.receiver[0] != '\0')
    {
        receiver = rb_const_get(rb_cObject, rb_intern(call.receiver));
    }
    const int count = call.arguments >= 0 ? call.arguments : bytes.Next() % 4;
    const VALUE arguments = rb_ary_new();
    for (int i = 0; i < count; ++i)
    {
        rb_ary_push(arguments, MakeArgument(bytes, 0));
    }
    rb_ary_push(kept, arguments);
    const Request request{receiver, rb_intern(call.name), count, RARRAY_CONST_PTR(arguments)};
    int state = 0;
    const VALUE result = rb_protect(Send, reinterpret_cast<VALUE>(&request), &state);
    if (state != 0)
    {
        rb_set_errinfo(Qnil);
        script::ForgetFramesJumpedOver();
    }
    else if (!NIL_P(result))
    {
        rb_ary_push(pool, result);
    }
}

// Clicks, presses Escape on the tree and updates it, firing the handlers.
void FireHandlers(Bytes& bytes, testsupport::GameClock& clock)
{
    gui::RootWindow& root = *gui::RootWindow::Instance();
    const math::Point point(static_cast<float>(bytes.Next() * 4),
                            static_cast<float>(bytes.Next() * 3));
    root.HandleEvent(gui::Event(gui::Event::MOVE, point, point));
    root.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, point));
    root.HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, point));
    root.FireHandler("on_esc");
    clock.Advance(bytes.Next() * 7u);
    root.Update();
}

void SeedFiles(fuzzing::MemoryFiles& files)
{
    files.Seed("fuzz/first.xml", std::string(R"xml(<gui x="0" y="0" w="800" h="600">
  <container id="host" x="0" y="0" w="400" h="300">
    <container id="inner" w="100" h="100"/>
    <button id="button" x="10" y="10" w="100" h="40" text="ok">
      <handler name="on_click" code="window_hide('host/inner'); $clicked = ($clicked || 0) + 1"/>
    </button>
  </container>
  <editbox id="name" x="0" y="400" w="200" h="20" value_key="fuzz.name"/>
  <handlers>
    <handler name="on_load" code="$loaded = ($loaded || 0) + 1"/>
    <handler name="on_esc" code="gui_pop"/>
    <handler name="on_pop" code="raise 'popped'"/>
  </handlers>
</gui>)xml"));
    files.Seed("fuzz/second.xml", std::string(R"xml(<gui>
  <container id="host" filename="fuzz/first.xml"/>
  <handlers><handler name="on_esc" code="gui_load('fuzz/first.xml')"/></handlers>
</gui>)xml"));
    files.Seed("fuzz/script.rb", std::string("$required = ($required || 0) + 1\n"
                                             "gui_load_nc('fuzz/second.xml')\n"
                                             "require('fuzz/script.rb')\n"));
    files.Seed("fuzz/levels.xml", std::string(R"xml(<levelset name="fuzz">
  <level name="one"><options><option name="map" value="111;000"/></options></level>
</levelset>)xml"));
    files.Seed("fuzz/powerups.xml", std::string(R"xml(<powerups>
  <powerup name="remove_row">
    <level price="1"><filling_time><level time="100"/></filling_time></level>
    <level price="4294967295"/>
  </powerup>
</powerups>)xml"));
}

// The settings file and users.dat, the files the functions write, go to a
// private folder. Called before Ruby starts, while the process has a single
// thread.
void UsePrivateFolder()
{
    const std::string folder = fuzzing::MakePrivateFolder("velmora-script-fuzz");
    core::Config::SetPath(folder + "config.cfg");
    game::UserList::SetPath(folder + "users.dat");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UsePrivateFolder();
    fuzzing::MemoryFiles& files = fuzzing::MemoryFiles::Install();
    SeedFiles(files);
    files.Serve(nullptr, 0);
    gui::RegisterWindowTypes();
    script::EngineRuby::AddDefiner(&zk::DefineScriptFunctions);
    fuzzing::StartRuby();
    Window::InitRuby();
    PowerupTable::Instance()->Load("fuzz/powerups.xml");
    PowerupSet::InitRuby();
    pool = rb_ary_new();
    kept = rb_ary_new();
    rb_gc_register_address(&pool);
    rb_gc_register_address(&kept);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    testsupport::GameClock clock(1000);
    rb_ary_clear(pool);
    rb_ary_clear(kept);
    gui::RootWindow::Instance()->Load("fuzz/first.xml", true);
    for (const char* path : {"host", "host/inner", "button", "name"})
    {
        rb_ary_push(pool, Window::ToRuby(gui::RootWindow::Instance()->FindChild(path)));
    }
    for (int step = 0; step < 64 && !bytes.IsEmpty(); ++step)
    {
        RunCall(bytes);
        if (bytes.Next() % 4 == 0)
        {
            FireHandlers(bytes, clock);
        }
    }
    gui::RootWindow::Instance()->Clear();
    if (script::Engine::Instance()->Eval("[1, 2].sum.to_s")->ToString() != "3")
    {
        std::abort();
    }
    return 0;
}

#include "vyr/script/GlobalFunctions.h"

#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Log.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/io/Loader.h"
#include "vyr/io/Localization.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/platform/Platform.h"
#include "vyr/script/Engine.h"
#include "vyr/script/RubyArguments.h"

#include <set>
#include <string>

namespace script
{
namespace
{

// log(message): a String becomes one log line; anything else is ignored.
VALUE LogMessage(VALUE, VALUE message)
{
    if (!IsText(message))
    {
        return Qnil;
    }
    return Guarded([message] { core::Log::Instance()->Write(Text(message)); });
}

// require(name): evaluates the script file of that name, read through the
// resource loader, every time it is asked for.
VALUE RequireScript(VALUE, VALUE resource)
{
    if (!IsText(resource))
    {
        return Qnil;
    }
    return Guarded(
        [resource]
        {
            core::Log* log = core::Log::Instance();
            const std::string name = Text(resource);
            log->Printf("require: loading %s", name.c_str());
            const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(name);
            if (!stream)
            {
                log->Printf("require: Error: Can't load %s", name.c_str());
                return;
            }
            const std::string code = stream->CanRead() ? io::ReadText(stream) : std::string();
            // A file that comes round again while it loads would recurse without end.
            static std::set<std::string> loading;
            if (!loading.insert(name).second)
            {
                log->Printf("require: Error: %s requires itself", name.c_str());
                return;
            }
            Engine::Instance()->Eval(code);
            loading.erase(name);
        });
}

// call_functor(text): builds a functor from the text and calls it.
VALUE CallFunctor(VALUE, VALUE text)
{
    CheckText(text);
    return Guarded(
        [text]
        {
            const std::string specification = Text(text);
            const core::ptr<core::Functor> functor =
                core::FunctorRegistry::Instance()->Create(specification);
            if (functor)
            {
                functor->Call();
            }
            else
            {
                core::Log::Instance()->Printf("Error: no functor '%s'", specification.c_str());
            }
        });
}

// video_set_fullscreen(flag): whether the window is in full screen afterwards.
VALUE SetFullscreen(VALUE, VALUE flag)
{
    return Guarded(
        [flag]
        {
            platform::Platform* platform = platform::Platform::Instance();
            platform->SetFullscreen(IsTrue(flag));
            return NewFlag(platform->IsFullscreen());
        });
}

// localize(key): the message for the key, or the key itself.
VALUE Localize(VALUE, VALUE key)
{
    CheckText(key);
    return Guarded([key] { return NewText(core::Localization::Instance()->Localize(Text(key))); });
}

// wallpaper_set(file, mode): stretched only for the mode "stretched".
VALUE SetWallpaper(VALUE, VALUE file, VALUE mode)
{
    CheckText(file);
    CheckText(mode);
    return Guarded(
        [file, mode]
        { platform::Platform::Instance()->SetWallpaper(Text(file), Text(mode) == "stretched"); });
}

// stop_mouse_effect()
VALUE StopMouseEffect(VALUE)
{
    return Guarded([] { effects::EffectManager::Instance()->StopMouseEffect(); });
}

} // namespace

void DefineGlobalFunctions()
{
    rb_define_global_function("log", LogMessage, 1);
    rb_define_global_function("require", RequireScript, 1);
    rb_define_global_function("call_functor", CallFunctor, 1);
    DefinePlayerFunctions();
    DefineSoundFunctions();
    rb_define_global_function("video_set_fullscreen", SetFullscreen, 1);
    DefineSettingsFunctions();
    DefineScoreFunctions();
    rb_define_global_function("localize", Localize, 1);
    rb_define_global_function("wallpaper_set", SetWallpaper, 2);
    rb_define_global_function("stop_mouse_effect", StopMouseEffect, 0);
}

} // namespace script

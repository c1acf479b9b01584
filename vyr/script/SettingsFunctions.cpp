#include "vyr/core/Context.h"
#include "vyr/core/Log.h"
#include "vyr/io/Config.h"
#include "vyr/script/GlobalFunctions.h"
#include "vyr/script/RubyArguments.h"

namespace script
{
namespace
{

// Whether a key and a value can be written to the settings file as one line
// that reads back as that key and value.
bool FitsOneSettingsLine(const std::string& key, const std::string& value)
{
    const std::string lineBreaks("\r\n\0", 3);
    return key.find_first_of(lineBreaks) == std::string::npos &&
           value.find_first_of(lineBreaks) == std::string::npos &&
           key.find('=') == std::string::npos;
}

// config_get(key): the setting's text; empty for an unknown key.
VALUE GetSetting(VALUE, VALUE key)
{
    CheckText(key);
    return Guarded([key] { return NewText(core::Config::Instance()->Get(Text(key)).ToString()); });
}

// config_set(key, value): stores the text and writes the settings file.
VALUE SetSetting(VALUE, VALUE key, VALUE value)
{
    CheckText(key);
    CheckText(value);
    return Guarded(
        [key, value]
        {
            const std::string name = Text(key);
            const std::string text = Text(value);
            if (!FitsOneSettingsLine(name, text))
            {
                core::Log::Instance()->Write("config_set: refused a key or value holding a line "
                                             "break or a zero byte, or a key holding \"=\"");
                return;
            }
            core::Config::Instance()->Set(name, Value(text));
        });
}

// context_get(key): the context value's text; empty for an unknown key.
VALUE GetContextValue(VALUE, VALUE key)
{
    CheckText(key);
    return Guarded([key] { return NewText(core::Context::Instance()->Get(Text(key)).ToString()); });
}

// context_set(key, value): a value that is no String stores the empty text.
VALUE SetContextValue(VALUE, VALUE key, VALUE value)
{
    CheckText(key);
    return Guarded(
        [key, value]
        {
            const std::string text = IsText(value) ? Text(value) : std::string();
            core::Context::Instance()->Set(Text(key), Value(text));
        });
}

} // namespace

void DefineSettingsFunctions()
{
    rb_define_global_function("context_get", GetContextValue, 1);
    rb_define_global_function("context_set", SetContextValue, 2);
    rb_define_global_function("config_get", GetSetting, 1);
    rb_define_global_function("config_set", SetSetting, 2);
}

} // namespace script

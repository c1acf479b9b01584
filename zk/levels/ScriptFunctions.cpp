#include "zk/levels/ScriptFunctions.h"

#include "vyr/script/RubyArguments.h"
#include "zk/levels/LevelSet.h"

namespace zk
{
namespace
{

using script::CheckText;
using script::Guarded;
using script::Text;

// change_levelset(file): the level set read from that file.
VALUE ChangeLevelSet(VALUE, VALUE fileName)
{
    CheckText(fileName);
    return Guarded([fileName] { LevelSet::Instance()->Load(Text(fileName)); });
}

} // namespace

void DefineScriptFunctions()
{
    rb_define_global_function("change_levelset", ChangeLevelSet, 1);
}

} // namespace zk

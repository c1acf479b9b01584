/*
 * Checks that change_levelset, added to the script engine through zk::DefineScriptFunctions, loads
 * the named level-set file and logs each step even when the file does not exist.
 */
#include "zk/levels/ScriptFunctions.h"

#include "tests/zk/ZkTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

class ScriptFunctionsTest : public zktest::ZkTest
{
protected:
    void SetUp() override { script::EngineRuby::AddDefiner(&zk::DefineScriptFunctions); }

    // What the code returns, as the interpreter shows it.
    static std::string Run(const std::string& code)
    {
        // Wrapping the code in parentheses and calling inspect turns any result, nil included,
        // into printable text.
        return script::Engine::Instance()->Eval("(" + code + ").inspect")->ToString();
    }
};

TEST_F(ScriptFunctionsTest, ChangeLevelSetLoadsTheNamedFile)
{
    EXPECT_EQ(Run("change_levelset('zk/levels_asked_by_script.xml')"), "nil");
    EXPECT_EQ(log.Lines(),
              (Strings{"LevelSet::Load zk/levels_asked_by_script.xml",
                       "LOAD: zk/levels_asked_by_script.xml",
                       "Error loading levelset: zk/levels_asked_by_script.xml : not found"}));
}

} // namespace

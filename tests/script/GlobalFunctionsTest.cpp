#include "vyr/script/GlobalFunctions.h"

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/core/FunctorRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Counts its calls and keeps the argument text it was made with.
struct Recorder
{
    static inline std::vector<std::string> calls;

    struct Functor : core::Functor
    {
        explicit Functor(std::string arguments) : arguments(std::move(arguments)) {}
        void Call() override { calls.push_back(arguments); }
        std::string arguments;
    };

    static core::Functor* Create(const std::string& arguments) { return new Functor(arguments); }
};

class CallFunctorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scripttest::InstalledEngine();
        Recorder::calls.clear();
        core::FunctorRegistry::Instance()->RegisterCreator("record", &Recorder::Create);
    }

    testsupport::LogCapture log;
};

TEST_F(CallFunctorTest, ReachesRegisteredFunctorsWithTheirArguments)
{
    script::Engine::Instance()->Eval("call_functor('record(main)')");
    script::Engine::Instance()->Eval("call_functor('record(a);record(b)')");
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"main", "a", "b"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CallFunctorTest, ReturnsNil)
{
    EXPECT_EQ(scripttest::Evaluate("call_functor('record').inspect"), "nil");
}

TEST_F(CallFunctorTest, UnknownNameIsLogged)
{
    script::Engine::Instance()->Eval("call_functor('no_such_functor(1)'); $went_on = true");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error: no functor 'no_such_functor(1)'"});
    EXPECT_EQ(scripttest::Evaluate("$went_on"), "true");
}

TEST_F(CallFunctorTest, ArgumentThatIsNoTextRaisesTypeError)
{
    const char* calls[] = {"call_functor(5)", "call_functor(nil)", "call_functor"};
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        log.Clear();
        script::Engine::Instance()->Eval(call);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u);
    }
    EXPECT_TRUE(Recorder::calls.empty());
}

} // namespace

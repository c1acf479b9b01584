/*
 * Checks three things when a Ruby error is raised while a guarded native body is making a value:
 * the body's C++ destructors still run, the error keeps its class, and the interpreter stays
 * usable afterwards.
 */
#include "vyr/script/RubyArguments.h"

#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Counts Counted destructors; it is reset just before the protected call.
int g_destroyed = 0;

struct Counted
{
    ~Counted() { ++g_destroyed; }
};

// A guarded body that holds an object while a value it makes raises.
VALUE RaiseWhileMaking(VALUE)
{
    return script::Guarded(
        []
        {
            const Counted held;
            return script::Protected(
                []
                {
                    rb_raise(rb_eArgError, "made badly");
                    return Qnil;
                });
        });
}

TEST(RubyArgumentsTest, RaiseWhileMakingAValueUnwindsTheBodyAndKeepsItsException)
{
    scripttest::InstalledEngine();
    g_destroyed = 0;
    int state = 0;
    rb_protect(RaiseWhileMaking, Qnil, &state);
    const VALUE error = rb_errinfo();
    // Clears the pending error so the later evaluation starts without it.
    rb_set_errinfo(Qnil);

    ASSERT_NE(state, 0);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(rb_obj_class(error), rb_eArgError);
    EXPECT_EQ(scripttest::Evaluate("1 + 1"), "2") << "the interpreter goes on";
}

} // namespace

/*
 * Tests core::FunctorRegistry, which turns a specification text into a callable core::Functor: a
 * name looked up among shared functors added with Register, or a name whose bracketed argument
 * text is passed to a creator added with RegisterCreator, with texts separated by semicolons
 * combined into a chain. Each test builds its own registry with game_reset, game_pause and the
 * set_volume creator, plus a log writer that puts warnings into the same event list as the
 * functors' calls, so one list shows calls and failures in order. Later tests add ObjectFunctor
 * through a Screen that registers and withdraws its own name, fixing what happens when the object
 * goes first.
 */
#include "vyr/core/FunctorRegistry.h"

#include "vyr/core/FunctorChain.h"
#include "vyr/core/Log.h"
#include "vyr/core/ObjectFunctor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Events = std::vector<std::string>;

// Collects log lines into the same record as the calls.
class RecordingWriter : public core::Log::Writer
{
public:
    explicit RecordingWriter(Events& events) : m_events(events) {}

    // Both overloads record, whichever the log calls; the "log: " prefix tells warnings apart from
    // call names.
    void Write(const std::string& message) override { m_events.push_back("log: " + message); }
    void Write(const char* message) override { m_events.push_back(std::string("log: ") + message); }

private:
    Events& m_events;
};

// Set to the current test's events between SetUp and TearDown; RecordingFunctor writes through it,
// so functors may only be called while it is set.
Events* g_events = nullptr;

class RecordingFunctor : public core::Functor
{
public:
    explicit RecordingFunctor(std::string name) : m_name(std::move(name)) {}

    void Call() override { g_events->push_back(m_name); }

private:
    std::string m_name;
};

// Puts the argument text it received in square brackets, so the table shows exactly what the
// registry passed.
core::Functor* CreateVolume(const std::string& arguments)
{
    return new RecordingFunctor("set_volume[" + arguments + "]");
}

core::Functor* CreateNothing(const std::string&)
{
    return nullptr;
}

class FunctorRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events = &events;
        core::Log::Instance()->SetWriter(new RecordingWriter(events));
        registry.Register("game_reset", reset);
        registry.Register("game_pause", pause);
        registry.RegisterCreator("set_volume", &CreateVolume);
    }

    void TearDown() override
    {
        // Detaches the writer, which refers to this fixture's events, before the fixture is
        // destroyed.
        core::Log::Instance()->SetWriter(nullptr);
        g_events = nullptr;
    }

    // What calling the text's functor does, or "none" when it yields none.
    Events Run(const std::string& specification)
    {
        // Cleared first so the result holds only what this one creation and call produced; "none"
        // marks a text that yields no functor, distinct from an empty call list.
        events.clear();
        const core::ptr<core::Functor> functor = registry.Create(specification);
        if (!functor)
        {
            return {"none"};
        }
        functor->Call();
        return events;
    }

    Events events;
    core::ptr<core::Functor> reset{new RecordingFunctor("game_reset")};
    core::ptr<core::Functor> pause{new RecordingFunctor("game_pause")};
    core::FunctorRegistry registry;
};

const std::string kInvalid = "log: Warning: invalid functor in FunctorChain()";

TEST_F(FunctorRegistryTest, SpecificationTexts)
{
    // Traced rules: the argument runs from the first opening bracket to the next bracket of either
    // kind or the end, so "b(c)" gives "b" and "x" unclosed gives "x"; blanks inside it are kept,
    // but names match exactly, including case and blanks; shared functors ignore the argument; the
    // text is split at semicolons first, and an unknown or empty part of a chain logs an invalid
    // functor while the rest still run, whereas an unknown single text yields nothing.
    const struct
    {
        std::string specification;
        Events expected;
    } cases[] = {
        {"game_pause", {"game_pause"}},
        {"game_pause()", {"game_pause"}},
        {"game_pause(anything)", {"game_pause"}},
        {"set_volume(0.5)", {"set_volume[0.5]"}},
        {"set_volume", {"set_volume[]"}},
        {"set_volume()", {"set_volume[]"}},
        {"set_volume(b(c))", {"set_volume[b]"}},
        {"set_volume(x", {"set_volume[x]"}},
        {"set_volume(a)b)", {"set_volume[a]"}},
        {"set_volume( 1 )", {"set_volume[ 1 ]"}},
        {"set_volume(\"q\")", {"set_volume[\"q\"]"}},
        {"set_volume)x(", {"none"}},
        {"Game_Pause", {"none"}},
        {" game_pause", {"none"}},
        {"game_pause ", {"none"}},
        {"unknown()", {"none"}},
        {"", {"none"}},
        {"game_reset();game_pause()", {"game_reset", "game_pause"}},
        {"set_volume(1);set_volume(2)", {"set_volume[1]", "set_volume[2]"}},
        {"game_reset(); game_pause()", {"game_reset", kInvalid}},
        {"game_reset();", {"game_reset", kInvalid}},
        {"unknown;game_pause", {kInvalid, "game_pause"}},
        {";", {kInvalid, kInvalid}},
        {"set_volume(a;b)", {"set_volume[a]", kInvalid}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Run(c.specification), c.expected) << "specification: " << c.specification;
    }
}

TEST_F(FunctorRegistryTest, SharedFunctorIsHandedOutWhateverTheArguments)
{
    for (const char* specification : {"game_pause", "game_pause()", "game_pause(anything)"})
    {
        // CreateOne hands out the registered object itself, so every caller shares one instance.
        EXPECT_EQ(registry.CreateOne(specification).Get(), pause.Get()) << specification;
    }
}

TEST_F(FunctorRegistryTest, CreatorMakesANewFunctorEachTime)
{
    const core::ptr<core::Functor> first = registry.Create("set_volume(0.5)");
    const core::ptr<core::Functor> second = registry.Create("set_volume(0.5)");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get());
}

// The null from the creator ends up in a pointer that is not IsEmpty yet tests false; in a chain
// it is reported as invalid like an unknown name.
TEST_F(FunctorRegistryTest, CreatorReturningNothingGivesAPointerWithoutObject)
{
    registry.RegisterCreator("broken", &CreateNothing);
    const core::ptr<core::Functor> functor = registry.Create("broken()");
    EXPECT_FALSE(functor.IsEmpty());
    EXPECT_FALSE(functor);
    EXPECT_EQ(Run("broken;game_pause"), (Events{kInvalid, "game_pause"}));
}

// A creator takes precedence over a shared functor of the same name, and registering a null
// creator leaves the shared game_reset answering.
TEST_F(FunctorRegistryTest, CreatorAndSharedFunctorLeaveEachOtherInPlace)
{
    registry.Register("set_volume", pause);
    EXPECT_EQ(Run("set_volume(1)"), (Events{"set_volume[1]"}));

    registry.RegisterCreator("game_reset", &CreateVolume);
    registry.RegisterCreator("game_reset", nullptr);
    EXPECT_EQ(Run("game_reset(1)"), (Events{"game_reset"}));
}

TEST_F(FunctorRegistryTest, RegisteringAgainReleasesTheEarlierFunctor)
{
    const core::ptr<core::Functor> replacement(new RecordingFunctor("other_pause"));
    const long heldBefore = pause.UseCount();
    registry.Register("game_pause", replacement);
    // Replacing the entry drops exactly the one reference the registry held.
    EXPECT_EQ(pause.UseCount(), heldBefore - 1);
    EXPECT_EQ(Run("game_pause"), (Events{"other_pause"}));
}

TEST_F(FunctorRegistryTest, EmptyNameWorksWhenRegistered)
{
    // The empty name is an ordinary key: both "" and "()" find it.
    registry.Register("", pause);
    EXPECT_EQ(Run(""), (Events{"game_pause"}));
    EXPECT_EQ(Run("()"), (Events{"game_pause"}));
}

TEST_F(FunctorRegistryTest, ChainKeepsItsFunctorsAliveAfterTheRegistryLetsGo)
{
    // The chain keeps its own references, so it still calls game_pause after the registry's entry
    // is emptied and the fixture lets go of pause.
    const core::ptr<core::Functor> chain = registry.Create("game_reset;game_pause");
    registry.Register("game_pause", core::ptr<core::Functor>());
    pause.Reset();
    events.clear();
    chain->Call();
    EXPECT_EQ(events, (Events{"game_reset", "game_pause"}));
}

// Registers its named functors on construction and withdraws them when it
// goes, the way the game's screens do.
class Screen
{
public:
    Screen(core::FunctorRegistry& registry, int& pauses)
        : m_registry(registry), m_pauses(pauses),
          m_pause(new core::ObjectFunctor<Screen>(this, &Screen::Pause))
    {
        m_registry.Register("screen_pause", m_pause);
    }

    // Withdraw gets the functor as well as the name, so it removes the entry only while it still
    // belongs to this screen, and the withdrawn functor afterwards only logs a warning when anyone
    // still holding it calls it.
    ~Screen() { m_registry.Withdraw("screen_pause", *m_pause); }

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    void Pause() { ++m_pauses; }

    core::FunctorRegistry& m_registry;
    int& m_pauses;
    core::ptr<core::ObjectFunctor<Screen>> m_pause;
};

const std::string kWithdrawn = "log: Warning: functor of a destroyed object called";

TEST_F(FunctorRegistryTest, ObjectFunctorCallsItsObject)
{
    int pauses = 0;
    Screen screen(registry, pauses);
    registry.Create("screen_pause()")->Call();
    EXPECT_EQ(pauses, 1);
}

TEST_F(FunctorRegistryTest, WithdrawnNameYieldsNothing)
{
    int pauses = 0;
    {
        Screen screen(registry, pauses);
    }
    EXPECT_EQ(Run("screen_pause"), (Events{"none"}));
    EXPECT_EQ(Run("screen_pause;game_pause"), (Events{kInvalid, "game_pause"}));
    EXPECT_EQ(pauses, 0);
}

TEST_F(FunctorRegistryTest, FunctorHeldPastItsObjectOnlyLogs)
{
    int pauses = 0;
    auto screen = std::make_unique<Screen>(registry, pauses);
    const core::ptr<core::Functor> held = registry.Create("screen_pause");
    const core::ptr<core::Functor> chain = registry.Create("screen_pause;game_pause");
    // Held and chain outlive the screen; each call logs the withdrawn warning instead of reaching
    // the object, and the chain goes on to game_pause.
    screen.reset();

    events.clear();
    held->Call();
    chain->Call();
    EXPECT_EQ(events, (Events{kWithdrawn, kWithdrawn, "game_pause"}));
    EXPECT_EQ(pauses, 0);
}

TEST_F(FunctorRegistryTest, EarlierOwnerGoingAwayLeavesTheLaterOnesName)
{
    int earlierPauses = 0;
    int laterPauses = 0;
    auto earlier = std::make_unique<Screen>(registry, earlierPauses);
    Screen later(registry, laterPauses);
    // Later has replaced earlier's entry, so earlier's withdrawal no longer matches it and leaves
    // later's screen_pause registered.
    earlier.reset();

    registry.Create("screen_pause")->Call();
    EXPECT_EQ(earlierPauses, 0);
    EXPECT_EQ(laterPauses, 1);
}

} // namespace

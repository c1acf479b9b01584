/*
 * Tests script::Engine as a front that passes each call on to an installed implementation. With
 * none installed, the calls that return values give empty pointers and the rest do nothing. With a
 * mock installed, each call reaches the mock with the same arguments, and a later
 * SetImplementation replaces the earlier one.
 */
#include "vyr/script/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

// Mocks every engine operation, so a StrictMock fails the test on any call the test did not
// expect.
class MockEngine : public script::IEngine
{
public:
    MOCK_METHOD(core::ptr<script::IValue>, CreateValue, (const std::string&), (override));
    MOCK_METHOD(core::ptr<script::IValue>, CreateValue, (int), (override));
    MOCK_METHOD(core::ptr<script::IValue>, CreateValue, (float), (override));
    MOCK_METHOD(void, SetGlobal, (const std::string&, const core::ptr<script::IValue>&),
                (override));
    MOCK_METHOD(core::ptr<script::IValue>, GetGlobal, (const std::string&), (override));
    MOCK_METHOD(core::ptr<script::IValue>, Eval, (const std::string&), (override));
    MOCK_METHOD(core::ptr<script::IValue>, Call,
                (const std::string&, const core::ptr<script::IValue>&), (override));
    MOCK_METHOD(void, RunGC, (), (override));
};

// Returns fixed results, so tests can pass a non-null value without a running interpreter.
class FakeValue : public script::IValue
{
public:
    std::string ToString() const override { return "fake"; }
    int ToInt() const override { return 0; }
    float ToFloat() const override { return 0.0f; }
    bool ToBool() const override { return false; }
};

TEST(EngineTest, WithoutImplementationEverythingIsEmpty)
{
    script::Engine engine;
    EXPECT_FALSE(engine.Eval("anything"));
    EXPECT_FALSE(engine.Call("anything", core::ptr<script::IValue>(new FakeValue())));
    EXPECT_FALSE(engine.CreateValue(1));
    EXPECT_FALSE(engine.GetGlobal("x"));
    // SetGlobal and RunGC have no result to check; the test passes if they return without failing.
    engine.SetGlobal("x", 1);
    engine.RunGC();
}

TEST(EngineTest, ForwardsToTheInstalledImplementation)
{
    testing::StrictMock<MockEngine> implementation;
    script::Engine engine;
    engine.SetImplementation(&implementation);
    const core::ptr<script::IValue> value(new FakeValue());

    EXPECT_CALL(implementation, Eval("code")).WillOnce(testing::Return(value));
    EXPECT_CALL(implementation, Call("f", value)).WillOnce(testing::Return(value));
    EXPECT_CALL(implementation, RunGC());
    // Matcher<int> picks the int overload out of the three CreateValue overloads. SetGlobal with
    // the plain number 7 is expected to make a value this way and then hand that value to
    // SetGlobal.
    EXPECT_CALL(implementation, CreateValue(testing::Matcher<int>(7)))
        .WillOnce(testing::Return(value));
    EXPECT_CALL(implementation, SetGlobal("$seven", value));

    EXPECT_EQ(engine.Eval("code"), value);
    EXPECT_EQ(engine.Call("f", value), value);
    engine.RunGC();
    engine.SetGlobal("$seven", 7);
}

TEST(EngineTest, SecondImplementationReplacesTheFirst)
{
    testing::StrictMock<MockEngine> first;
    testing::StrictMock<MockEngine> second;
    script::Engine engine;
    engine.SetImplementation(&first);
    engine.SetImplementation(&second);
    // Only second expects RunGC, so a call that reached first would fail its StrictMock.
    EXPECT_CALL(second, RunGC());
    engine.RunGC();
    EXPECT_EQ(engine.GetImplementation(), &second);
}

} // namespace

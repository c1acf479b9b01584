/*
 * Tests a property object that binds an instance to a getter and setter pair and reads and writes
 * values through them, including through a core::ptr to its base. Label stores a Value, and
 * LoudLabel overrides the getter to show that the call is dispatched virtually. BoundLabel links
 * to a key in the shared Context, so a write through the property reaches every link on that key.
 * Either member function may be null.
 */
#include "vyr/core/Property.h"

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class Label
{
public:
    virtual ~Label() = default;

    virtual Value GetCaption() const { return m_caption; }
    void SetCaption(const Value& value) { m_caption = value; }

private:
    Value m_caption;
};

class LoudLabel : public Label
{
public:
    // Appends "!" so that a result differing from the stored caption proves the override ran.
    Value GetCaption() const override { return Value(Label::GetCaption().ToString() + "!"); }
};

TEST(PropertyTest, ReadsAndWritesThroughTheObject)
{
    Label label;
    core::ptr<core::BaseProperty> property(
        new core::Property<Label>(&label, &Label::GetCaption, &Label::SetCaption));

    property->Set(Value(std::string("Play")));
    EXPECT_EQ(label.GetCaption().ToString(), "Play");
    EXPECT_EQ(property->Get().ToString(), "Play");
}

TEST(PropertyTest, PassesTheValueUnchanged)
{
    Label label;
    core::Property<Label> property(&label, &Label::GetCaption, &Label::SetCaption);

    property.Set(Value(std::string("12")));
    // The string "12" stays a string and 2.5f stays a float, so Set converts nothing.
    EXPECT_EQ(property.Get().GetType(), Value::STRING);
    property.Set(Value(2.5f));
    EXPECT_EQ(property.Get().GetType(), Value::FLOAT);
    EXPECT_FLOAT_EQ(property.Get().AsFloat(), 2.5f);
}

TEST(PropertyTest, VirtualGetterReachesTheOverride)
{
    LoudLabel label;
    core::Property<Label> property(&label, &Label::GetCaption, &Label::SetCaption);
    property.Set(Value(std::string("Win")));
    EXPECT_EQ(property.Get().ToString(), "Win!");
}

TEST(PropertyTest, MissingGetterReadsUnsetAndMissingSetterIgnoresWrites)
{
    Label label;
    label.SetCaption(Value(std::string("kept")));
    core::Property<Label> writeOnly(&label, nullptr, &Label::SetCaption);
    core::Property<Label> readOnly(&label, &Label::GetCaption, nullptr);

    // With no getter, Get gives an unset Value, whose text is empty.
    EXPECT_EQ(writeOnly.Get().GetType(), Value::UNSET);
    EXPECT_EQ(writeOnly.Get().ToString(), "");
    readOnly.Set(Value(std::string("lost")));
    // With no setter the write is dropped and the stored caption remains.
    EXPECT_EQ(label.GetCaption().ToString(), "kept");
}

// A label bound to a context key, with its value as a property.
class BoundLabel : public core::Context::Link
{
public:
    explicit BoundLabel(const std::string& key) : Link(key) {}

    Value GetText() const { return GetValue(); }
    void SetText(const Value& value) { SetValue(value); }
};

TEST(PropertyTest, WritingABoundLabelReachesEveryLabelOfTheKey)
{
    // The key lives in the process-wide Context, so a name unique to this test keeps its value
    // apart from other tests.
    const std::string key = "PropertyTest.score";
    BoundLabel written(key);
    BoundLabel other(key);
    core::Property<BoundLabel> text(&written, &BoundLabel::GetText, &BoundLabel::SetText);

    text.Set(Value(std::string("300")));

    EXPECT_EQ(core::Context::Instance()->Get(key).ToString(), "300");
    EXPECT_EQ(other.GetValue().ToString(), "300");
    EXPECT_EQ(text.Get().ToString(), "300");
}

} // namespace

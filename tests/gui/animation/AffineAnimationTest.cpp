/*
 * Checks how an affine animation read from XML keys turns a time into a transform and a colour.
 * The time is first shifted by the delay, then wrapped when looping or held at the end, and the
 * span whose two keys surround it is interpolated using the later key's pivot. The helpers build
 * keys from a list of times and read back one State per time, so most cases reduce to a single
 * translation number. Other cases parse raw XML, merge a second document with ReadXml, or load
 * from a stream whose root must be named animation and whose parse errors go to the log.
 */
#include "vyr/gui/animation/AffineAnimation.h"

#include "tests/support/LogCapture.h"
#include "tests/support/XmlText.h"
#include "vyr/io/MemoryStream.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Keys move x from 0 to 100 between their times; the pose shows as the
// translation's x.
std::string Keys(const std::string& attributes, std::initializer_list<std::uint32_t> times,
                 const std::string& tag = "affine")
{
    std::string xml = "<" + tag + " " + attributes + ">";
    float x = 0.0f;
    for (const std::uint32_t time : times)
    {
        xml += "<key tm='" + std::to_string(time) + "'><scale x='1' y='1'/><move x='" +
               std::to_string(x) + "'/></key>";
        // Each key sits 100 further than the one before, so key i has x = 100 * i and every span
        // between neighbouring keys covers 100 units.
        x += 100.0f;
    }
    return xml + "</" + tag + ">";
}

gui::AffineAnimation::State At(const gui::AffineAnimation& animation, std::uint32_t time)
{
    gui::AffineAnimation::State state;
    // Grey is preset so that a check for white proves Evaluate wrote the colour rather than
    // leaving it as it was.
    state.color = math::Color(0.5f, 0.5f, 0.5f, 0.5f);
    animation.Evaluate(time, state);
    return state;
}

float MoveAt(const gui::AffineAnimation& animation, std::uint32_t time)
{
    // With unit scale and no angle, element [0][3] holds only the interpolated x move, so it can
    // be compared straight against the key positions.
    return At(animation, time).matrix.m[0][3];
}

TEST(AffineAnimationTest, TimeIsDelayedWrappedOrClampedBeforeInterpolation)
{
    // Delay 500 over keys 0 and 1000: time 1000 is 500 into the span, which is halfway, so x = 50.
    // Anything up to 500 holds at 0, and anything from 1500 on holds at 100.
    const std::string delayed = Keys("delay='500'", {0, 1000});
    // Looping with delay 50 over a 200 span: time 250 is 200 in and shows the end, x = 100. Time
    // 251 wraps to 1, giving 1/200 of 100 = 0.5, and 451 wraps the same way.
    const std::string looped = Keys("loop='yes' delay='50'", {0, 200});
    // The keys start at 200, so 300 is halfway to 400 for x = 50, while 199 lies before the first
    // key.
    const std::string late = Keys("", {200, 400});
    // Two keys share time 100. At 100 the first span's end wins with x = 100. At 150 the span runs
    // from the third key (200) to the fourth (300), so halfway gives 250, and the zero-length span
    // is never used.
    const std::string repeated = Keys("", {0, 100, 100, 200});
    const struct
    {
        const std::string& xml;
        std::uint32_t time;
        float x;
    } cases[] = {
        {delayed, 0, 0.0f},      {delayed, 500, 0.0f},    {delayed, 1000, 50.0f},
        {delayed, 1500, 100.0f}, {delayed, 9000, 100.0f}, {looped, 250, 100.0f},
        {looped, 251, 0.5f},     {looped, 451, 0.5f},     {late, 300, 50.0f},
        {late, 199, 0.0f},       {repeated, 100, 100.0f}, {repeated, 150, 250.0f},
    };
    for (const auto& entry : cases)
    {
        const testsupport::XmlText xml(entry.xml);
        EXPECT_FLOAT_EQ(MoveAt(gui::AffineAnimation(xml.Root()), entry.time), entry.x)
            << entry.xml << " at " << entry.time;
    }
}

TEST(AffineAnimationTest, OutsideAnySpanTheStateIsIdentityAndWhite)
{
    // One key makes no span, so even its own time 0 gives identity. The empty looping animation
    // has no keys and no length at all.
    const std::string single = Keys("", {0});
    const std::string late = Keys("", {200, 400});
    const std::string empty = "<affine loop='1'/>";
    for (const auto& [xml, time] :
         {std::pair{single, 0u}, {single, 50u}, {late, 199u}, {empty, 0u}, {empty, 77u}})
    {
        const testsupport::XmlText text(xml);
        const gui::AffineAnimation::State state = At(gui::AffineAnimation(text.Root()), time);
        EXPECT_EQ(state.matrix, math::Matrix::IDENTITY) << xml << " at " << time;
        EXPECT_EQ(state.color.ToString(), "ffffffff") << xml << " at " << time;
    }
}

TEST(AffineAnimationTest, ScalesThenMovesThenTurnsAboutTheLaterPivot)
{
    // Both keys carry the same scale and angle, so only the move (0 to 10) and the colour change
    // across the span. loop='True' does not count as looping, and the other element with tm 5000
    // is ignored, leaving a length of 100.
    const testsupport::XmlText xml("<affine loop='True'>"
                                   "  <key tm='0'><scale x='2' y='2'/><angle value='90'/>"
                                   "    <color value='ffffff00'/><pivot x='50' y='50'/></key>"
                                   "  <key tm='100'><scale x='2' y='2'/><angle value='90'/>"
                                   "    <move x='10'/><pivot x='0' y='0'/></key>"
                                   "  <other tm='5000'/>"
                                   "</affine>");
    const gui::AffineAnimation animation(xml.Root());
    EXPECT_FALSE(animation.IsLooping());
    EXPECT_EQ(animation.GetLength(), 100u);

    const gui::AffineAnimation::State state = At(animation, 50);
    // Halfway from the first key's alpha of 0 to the second key, which has no colour element,
    // gives 0.5, so a missing colour is read with full alpha.
    EXPECT_FLOAT_EQ(state.color.a, 0.5f);
    // (1, 0) scaled to (2, 0), moved by 5 to (7, 0), turned a quarter about (0, 0).
    const math::Point point = math::Matrix::TransformPoint(state.matrix, math::Point(1.0f, 0.0f));
    EXPECT_NEAR(point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(point.y, 7.0f, 1e-5f);
}

TEST(AffineAnimationTest, ReadXmlAddsKeysAndKeepsTheLongestLength)
{
    const testsupport::XmlText first(Keys("", {0, 300}));
    const testsupport::XmlText second(Keys("delay='20'", {100}));
    gui::AffineAnimation animation(first.Root());
    // Merging adds the second document's single key to the two already present. It keeps the
    // larger length of 300 rather than the second's 100, and takes the second document's delay of
    // 20.
    animation.ReadXml(second.Root());
    EXPECT_EQ(animation.GetKeys().size(), 3u);
    EXPECT_EQ(animation.GetLength(), 300u);
    EXPECT_EQ(animation.GetDelay(), 20u);
}

TEST(AffineAnimationTest, StreamFormReadsTheRootAnimationOrLogsTheParseError)
{
    const testsupport::LogCapture log;
    const auto stream = [](const std::string& text)
    { return core::ptr<io::IStream>(new io::MemoryStream(text.data(), text.size())); };
    // The stream form accepts only a root named animation; an affine root loads no keys and logs
    // nothing, as the empty log afterwards shows.
    EXPECT_EQ(gui::AffineAnimation(stream(Keys("", {0, 40}))).GetKeys().size(), 0u)
        << "the root must be named animation";
    EXPECT_EQ(gui::AffineAnimation(stream(Keys("", {0, 40}, "animation"))).GetLength(), 40u);
    EXPECT_TRUE(log.Lines().empty());

    // An unclosed key is a parse error: nothing loads and exactly one line is logged, and that
    // line starts with the name the stream is given, animation.
    EXPECT_TRUE(gui::AffineAnimation(stream("<animation><key></animation>")).GetKeys().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Error loading animation: animation : ", 0), 0u);
}

// The point where the state at `time` takes (x, y).
math::Point MapAt(const gui::AffineAnimation& animation, std::uint32_t time, float x, float y)
{
    return math::Matrix::TransformPoint(At(animation, time).matrix, math::Point(x, y));
}

TEST(AffineAnimationTest, AKeyWithoutScaleCollapsesTheDrawingOntoItsMove)
{
    // Neither key has a scale element, so the scale reads as zero, and every point, wherever it
    // starts, lands on the move (10, 5).
    const testsupport::XmlText xml("<affine><key tm='0'><move x='10' y='5'/></key>"
                                   "<key tm='100'><move x='10' y='5'/></key></affine>");
    const gui::AffineAnimation animation(xml.Root());
    for (const math::Point& point : {math::Point(0, 0), math::Point(7, -3), math::Point(100, 100)})
    {
        const math::Point mapped = MapAt(animation, 50, point.x, point.y);
        EXPECT_FLOAT_EQ(mapped.x, 10.0f);
        EXPECT_FLOAT_EQ(mapped.y, 5.0f);
    }
}

// With a steady quarter turn, the origin lands where each span's later pivot
// turns it: (10, -10) about (10, 0) up to 100 ms, (10, 10) about (0, 10) after.
TEST(AffineAnimationTest, ThePivotChangesAtTheKeyTimes)
{
    const auto key = [](int time, int px, int py)
    {
        return "<key tm='" + std::to_string(time) +
               "'><scale x='1' y='1'/><angle value='90'/><pivot x='" + std::to_string(px) +
               "' y='" + std::to_string(py) + "'/></key>";
    };
    // The first key's pivot (50, 50) is never used, since each span takes its later key's pivot.
    const testsupport::XmlText xml("<affine>" + key(0, 50, 50) + key(100, 10, 0) + key(200, 0, 10) +
                                   "</affine>");
    const gui::AffineAnimation animation(xml.Root());
    const struct
    {
        std::uint32_t time;
        math::Point origin;
    } cases[] = {{0, {10, -10}}, {100, {10, -10}}, {101, {10, 10}}, {200, {10, 10}}};
    // Time 100 still belongs to the first span and 101 starts the second, as with the repeated key
    // times above.
    for (const auto& c : cases)
    {
        const math::Point mapped = MapAt(animation, c.time, 0, 0);
        EXPECT_NEAR(mapped.x, c.origin.x, 1e-4f) << c.time;
        EXPECT_NEAR(mapped.y, c.origin.y, 1e-4f) << c.time;
    }
    // A positive angle turns +x towards +y: clockwise on the screen.
    const math::Point turned = MapAt(animation, 150, 1, 0);
    EXPECT_NEAR(turned.x, 10.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 11.0f, 1e-4f);
}

TEST(AffineAnimationTest, EveryColourComponentIsInterpolated)
{
    const testsupport::XmlText xml(
        "<affine><key tm='0'><scale x='1' y='1'/><color value='ff000000'/></key>"
        "<key tm='200'><scale x='1' y='1'/><color value='00ff80ff'/></key></affine>");
    // At 50 of 200 the colour is a quarter of the way along. Red 1 to 0 gives 0.75, green 0 to 1
    // gives 0.25 and alpha 0 to 1 gives 0.25. Blue 0 to 0x80/255 gives about 0.1255, hence the
    // looser tolerance.
    const math::Color color = At(gui::AffineAnimation(xml.Root()), 50).color;
    EXPECT_FLOAT_EQ(color.r, 0.75f);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_NEAR(color.b, 0.125f, 0.002f);
    EXPECT_FLOAT_EQ(color.a, 0.25f);
}

TEST(AffineAnimationTest, OnlyTrueYesAndOneLoop)
{
    // Loop words match case-sensitively, so True with a capital reads as not looping.
    for (const auto& [word, loops] : {std::pair("true", true),
                                      {"yes", true},
                                      {"1", true},
                                      {"True", false},
                                      {"0", false},
                                      {"no", false}})
    {
        const testsupport::XmlText xml(std::string("<affine loop='") + word + "'/>");
        EXPECT_EQ(gui::AffineAnimation(xml.Root()).IsLooping(), loops) << word;
    }
}

TEST(AffineAnimationTest, TheFileFormIgnoresCarriageReturns)
{
    // Carriage returns before each newline must not disturb parsing: loop='1' still loops, and the
    // last key at 80 sets the length.
    const std::string text = "<animation loop='1'>\r\n<key tm='0'>\r\n<scale x='1' y='1'/></key>"
                             "\r\n<key tm='80'><scale x='1' y='1'/></key>\r\n</animation>\r\n";
    const gui::AffineAnimation animation(
        core::ptr<io::IStream>(new io::MemoryStream(text.data(), std::uint32_t(text.size()))));
    EXPECT_TRUE(animation.IsLooping());
    EXPECT_EQ(animation.GetLength(), 80u);
}

} // namespace

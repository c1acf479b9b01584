/*
 * Checks how a frame animation read from XML picks the frame shown at a time. Frames run back to
 * back by their lengths; a looping animation wraps at the total, and a non-looping one holds its
 * last frame. It also covers how frames take their length, rectangle and colour from their own
 * attributes, and that extreme lengths still yield a frame. The file form reads only a root named
 * animation and logs parse errors with the path.
 */
#include "vyr/gui/animation/FrameAnimation.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/XmlText.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// The frame's position in its animation, 1-based; 0 for no frame.
int FrameNumber(const gui::FrameAnimation& animation, std::uint32_t time)
{
    const gui::FrameAnimation::Frame* frame = animation.FrameAt(time);
    // FrameAt's result points into GetFrames' storage, so the pointer difference from data() is
    // the frame's index.
    return frame ? static_cast<int>(frame - animation.GetFrames().data()) + 1 : 0;
}

TEST(FrameAnimationTest, ShowsTheFrameHoldingTheTime)
{
    const std::string three = "<frame length='100'/><frame length='100'/><frame length='100'/>";
    const std::string zeroes = "<frame length='0'/><frame length='50'/><frame length='0'/>";
    const std::string looping = "<animation loop='1'>" + three + "</animation>";
    const std::string once = "<animation loop='0'>" + three + "</animation>";
    const std::string gaps = "<animation>" + zeroes + "</animation>";
    const std::string none = "<animation loop='yes'/>";
    // Three 100 ms frames total 300. When looping, 300 wraps to 0 and 400 to 100, showing frames 1
    // and 2; when not looping, 300 and beyond stay on frame 3. In the zero-length set frame 1 is
    // never shown: time 0 starts frame 2, and 50, past its end, holds the last frame.
    const struct
    {
        const std::string& xml;
        std::uint32_t time;
        int expected;
    } cases[] = {
        {looping, 0, 1},   {looping, 99, 1},  {looping, 100, 2}, {looping, 299, 3},
        {looping, 300, 1}, {looping, 301, 1}, {looping, 400, 2}, {once, 299, 3},
        {once, 300, 3},    {once, 5000, 3},   {gaps, 0, 2},      {gaps, 49, 2},
        {gaps, 50, 3},     {none, 0, 0},      {none, 12345, 0},
    };
    for (const auto& entry : cases)
    {
        const testsupport::XmlText xml(entry.xml);
        EXPECT_EQ(FrameNumber(gui::FrameAnimation(xml.Root()), entry.time), entry.expected)
            << entry.xml << " at " << entry.time;
    }
}

TEST(FrameAnimationTest, FramesReadLengthAndRectangleFromTheirOwnAttributes)
{
    const testsupport::XmlText xml("<animation loop='True'>"
                                   "  <frame color='ff000080'><rect w='1' h='1'/></frame>"
                                   "  <frame length='25' x='0.5' y='0.25' w='0.5' h='0.5'/>"
                                   "  <other length='1000'/>"
                                   "</animation>");
    const gui::FrameAnimation animation(xml.Root());
    EXPECT_FALSE(animation.IsLooping()) << "only true, yes and 1 loop";
    ASSERT_EQ(animation.GetFrames().size(), 2u);
    EXPECT_EQ(animation.GetTotal(), 35u);
    const gui::FrameAnimation::Frame& first = animation.GetFrames()[0];
    // A frame without a length gets 10, so the total is 10 + 25 = 35.
    EXPECT_EQ(first.length, 10u);
    EXPECT_EQ(first.tile.rect, math::Rect::Zero) << "a child rect has no effect";
    EXPECT_EQ(first.tile.color.ToString(), "ff000080");
    // The rectangle stores x and y along with x + w and y + h: 0.5 + 0.5 = 1.0 and 0.25 + 0.5 =
    // 0.75.
    EXPECT_EQ(animation.GetFrames()[1].tile.rect, math::Rect(0.5f, 0.25f, 1.0f, 0.75f));
}

TEST(FrameAnimationTest, SenselessLengthsNeitherWrapNorCrash)
{
    // 4294967295 is the largest uint32, so adding any other length to it would pass 32 bits; -7
    // and nan are not valid counts at all.
    const testsupport::XmlText xml("<animation loop='1'>"
                                   "  <frame length='4294967295'/><frame length='-7'/>"
                                   "  <frame length='nan'/><frame length='3'/>"
                                   "</animation>");
    const gui::FrameAnimation animation(xml.Root());
    ASSERT_EQ(animation.GetFrames().size(), 4u);
    // Every time, up to the largest uint32, must still find a frame.
    for (const std::uint32_t time : {0u, 1u, 4000000000u, 4294967295u})
    {
        EXPECT_NE(animation.FrameAt(time), nullptr) << time;
    }
}

TEST(FrameAnimationTest, FileFormReadsTheRootAnimation)
{
    testsupport::ScratchFiles files;
    ASSERT_TRUE(files.IsReady());
    const testsupport::LogCapture log;
    const std::string good = files.Write("<animation loop='1'><frame/><frame/></animation>");
    const std::string broken = files.Write("<animation><frame></animation>");
    const std::string rootless = files.Write("<frames><frame/></frames>");

    // Two frames with no length attribute take the default of 10 each, making 20.
    EXPECT_EQ(gui::FrameAnimation(good).GetTotal(), 20u);
    EXPECT_TRUE(gui::FrameAnimation(broken).GetFrames().empty());
    EXPECT_TRUE(gui::FrameAnimation(rootless).GetFrames().empty());
    EXPECT_TRUE(gui::FrameAnimation("missing_animation.xml").GetFrames().empty());
    // Only the broken file's parse error is counted; the rootless and missing files are checked
    // only for loading no frames.
    int errors = 0;
    for (const std::string& line : log.Lines())
    {
        errors += line.rfind("Error loading animation: " + broken + " : ", 0) == 0;
    }
    EXPECT_EQ(errors, 1);
}

} // namespace

/*
 * Checks that RecordingRender keeps each draw with the world matrix then in force, logs each call,
 * and unwinds the world stack.
 */
#include "tests/support/RecordingRender.h"

#include <gtest/gtest.h>
TEST(RecordingRenderTest, RecordsDrawsWithTheWorldInForce)
{
    testsupport::RecordingRender render;
    render.PushWorld();
    render.MultiplyWorld(math::Matrix::Translation(5, 0, 0));
    render.FillRect({0, 0, 10, 10}, math::Color{1, 0, 0, 1});
    render.PopWorld();
    ASSERT_EQ(render.draws.size(), 1u);
    // Two entries come before the fill's.
    EXPECT_EQ(render.log[2], "FillRect 0 0 10 10");
    // The translation sits in column 3 of row 0.
    EXPECT_EQ(render.draws[0].world.m[0][3], 5.0f);
    EXPECT_EQ(render.WorldDepth(), 0);
}

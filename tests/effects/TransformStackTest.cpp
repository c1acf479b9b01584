/*
 * Checks that Push saves the global stack's matrix and colour, CopyState replaces them, and Pop
 * restores the saved pair. The stack starts at the identity matrix and opaque white.
 */
#include "vyr/effects/TransformStack.h"

#include <gtest/gtest.h>

namespace
{

// The translation lands in m[0][3], which the test reads back as x.
effects::TransformStack::State StateOf(float x, const math::Color& color)
{
    return {math::Matrix::Translation(x, 0.0f, 0.0f), color};
}

TEST(TransformStackTest, PopRestoresTheStateSavedByItsPush)
{
    effects::TransformStack* stack = effects::TransformStack::Instance();
    EXPECT_EQ(stack->GetMatrix(), math::Matrix::IDENTITY);
    EXPECT_EQ(stack->GetColor().ToString(), "ffffffff");

    stack->Push();
    stack->CopyState(StateOf(5.0f, math::Color("ff000080")));
    stack->Push();
    stack->CopyState(StateOf(7.0f, math::Color(0.0f, 0.0f, 1.0f, 1.0f)));
    // This gives 7 rather than 12, so the inner state replaces the outer one instead of combining
    // with it.
    EXPECT_EQ(stack->GetMatrix().m[0][3], 7.0f) << "the inner state replaces, not combines";
    EXPECT_EQ(stack->GetColor().ToString(), "0000ffff");

    stack->Pop();
    EXPECT_EQ(stack->GetMatrix().m[0][3], 5.0f);
    EXPECT_EQ(stack->GetColor().ToString(), "ff000080");
    stack->Pop();
    EXPECT_EQ(stack->GetMatrix(), math::Matrix::IDENTITY);
    EXPECT_EQ(stack->GetColor().ToString(), "ffffffff");
}

} // namespace

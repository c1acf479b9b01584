#pragma once

#include "tests/support/GameClock.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/core/Ptr.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Render.h"

#include <gtest/gtest.h>
#include <string>

namespace gametest
{

// Sprite and effect files in a scratch folder, every effect kind registered,
// a recording renderer installed and the game clock at 1000 ms.
class SpriteFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_files.IsReady());
        effects::RegisterEffectTypes();
        render::Render::Instance()->SetImplementation(&m_render);
    }
    void TearDown() override { render::Render::Instance()->SetImplementation(nullptr); }

    std::string Write(const std::string& xml) { return m_files.Write(xml); }
    void WriteAs(const std::string& name, const std::string& xml) { m_files.WriteAs(name, xml); }
    core::ptr<game::Sprite> Load(const std::string& xml)
    {
        return core::ptr<game::Sprite>(new game::Sprite(Write(xml)));
    }

    // The frames drawn, each known by its texture rectangle's left edge (its
    // "x" attribute in the file), in the order drawn.
    std::vector<float> Drawn()
    {
        std::vector<float> frames;
        for (const auto& draw : m_render.draws)
        {
            frames.push_back(draw.source.left);
        }
        m_render.Forget();
        return frames;
    }

    testsupport::GameClock m_clock{1000};
    testsupport::RecordingRender m_render;

private:
    testsupport::ScratchFiles m_files;
};

} // namespace gametest

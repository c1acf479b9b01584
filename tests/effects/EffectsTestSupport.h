#pragma once

#include "tests/support/GameClock.h"
#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/XmlText.h"
#include "vyr/effects/AffineEffect.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/effects/FlyEffect.h"
#include "vyr/effects/ImageEffect.h"
#include "vyr/effects/ParticleEmitter.h"
#include "vyr/effects/ParticleSystem.h"
#include "vyr/effects/RandomEffect.h"
#include "vyr/effects/RandomRunner.h"
#include "vyr/effects/SoundEffect.h"
#include "vyr/effects/TextEffect.h"
#include "vyr/render/Render.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace effectstest
{

// The recording renderer, making recording vertex buffers.
class BufferRender : public testsupport::RecordingRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        created.push_back(count);
        return std::make_unique<testsupport::MemoryVertexBuffer>(count);
    }

    // The capacities of the buffers made, in order.
    std::vector<unsigned> created;
};

// The effect kinds of this layer registered, a renderer installed before
// the effects take it, and the game clock at 1000 ms.
class EffectKindTest : public testing::Test
{
protected:
    void SetUp() override
    {
        effects::Effect::Register();
        effects::SoundEffect::Register();
        effects::ParticleSystem::Register();
        effects::ParticleEmitter::Register();
        effects::AffineEffect::Register();
        effects::ImageEffect::Register();
        effects::RandomRunner::Register();
        effects::TextEffect::Register();
        effects::RandomEffect::Register();
        effects::FlyEffect::Register();
        render::Render::Instance()->SetImplementation(&m_render);
    }
    void TearDown() override { render::Render::Instance()->SetImplementation(nullptr); }

    // The effect the element's tag names, through the factory.
    static core::ptr<effects::Effect> Make(const std::string& xml)
    {
        const testsupport::XmlText text(xml);
        return effects::EffectFactory::Instance()->Create(text.Root());
    }

    testsupport::GameClock m_clock{1000};
    BufferRender m_render;
};

} // namespace effectstest

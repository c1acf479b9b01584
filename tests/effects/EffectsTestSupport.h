#pragma once

#include "tests/support/GameClock.h"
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

// A vertex buffer that keeps what is written while it is locked.
class RecordingVertexBuffer : public render::IVertexBuffer
{
public:
    struct Vertex
    {
        math::Vector3 position;
        float u = 0.0f;
        float v = 0.0f;
        math::Color color;
    };

    explicit RecordingVertexBuffer(unsigned capacity) : vertices(capacity) {}

    void SetCount(unsigned count) override { m_count = count; }
    unsigned GetCount() const override { return m_count; }
    unsigned GetCapacity() const override { return static_cast<unsigned>(vertices.size()); }
    void Lock() override
    {
        m_locked = true;
        ++locks;
    }
    void Unlock() override { m_locked = false; }
    void SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                   const math::Color& color) override
    {
        if (m_locked && index < vertices.size())
        {
            vertices[index] = Vertex{position, u, v, color};
        }
    }
    void SetColor(unsigned, const math::Color&) override {}
    void SetAlpha(unsigned, float) override {}

    std::vector<Vertex> vertices;
    int locks = 0;

private:
    unsigned m_count = 0;
    bool m_locked = false;
};

// The recording renderer, making recording vertex buffers.
class BufferRender : public testsupport::RecordingRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        created.push_back(count);
        return std::make_unique<RecordingVertexBuffer>(count);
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

// The time-bonus count-down after a win, played frame by frame with the
// game's own settings, effect, font and play screen: every number it pays
// starts on the draining edge of the play screen's time bar, and no two
// numbers on screen ever cover each other.

#include "tests/app/AppTestSupport.h"
#include "tests/support/GameClock.h"
#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/core/Context.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/math/Matrix.h"
#include "vyr/math/Rect.h"
#include "zk/board/Board.h"
#include "zk/board/BoardResources.h"
#include "zk/levels/Level.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace
{

using testsupport::Repository;

// Records the draws and keeps the texts' vertices, so the numbers' places on
// the screen can be read back.
class TextRender : public testsupport::RecordingRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned capacity) override
    {
        return std::make_unique<testsupport::MemoryVertexBuffer>(capacity);
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<testsupport::NullTexture>() : nullptr;
    }
    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image&) override
    {
        return std::make_unique<testsupport::NullTexture>();
    }
};

// Where a drawn text lies on the screen, and whether any of it shows.
struct Shown
{
    math::Rect place;
    bool visible = false;
};

Shown Place(const testsupport::RecordingRender::Draw& draw)
{
    const auto* buffer = dynamic_cast<const testsupport::MemoryVertexBuffer*>(draw.buffer);
    Shown shown;
    if (!buffer || buffer->GetCount() == 0)
    {
        return shown;
    }
    float alpha = 0.0f;
    for (unsigned index = 0; index < buffer->GetCount(); ++index)
    {
        const render::Vertex& vertex = buffer->vertices[index];
        const math::Point point = math::Matrix::TransformPoint(draw.world, {vertex.x, vertex.y});
        shown.place = index == 0 ? math::Rect(point, point)
                                 : math::Rect(std::min(shown.place.left, point.x),
                                              std::min(shown.place.top, point.y),
                                              std::max(shown.place.right, point.x),
                                              std::max(shown.place.bottom, point.y));
        alpha = std::max(alpha, vertex.color.a);
    }
    shown.visible = alpha * draw.modulation.a > 0.0f;
    return shown;
}

// The height of the largest area two visible numbers share; 0 when none do
// (touching is not sharing).
float LargestOverlap(const std::vector<Shown>& numbers)
{
    float largest = 0.0f;
    for (std::size_t first = 0; first < numbers.size(); ++first)
    {
        for (std::size_t second = first + 1; second < numbers.size(); ++second)
        {
            if (!numbers[first].visible || !numbers[second].visible)
            {
                continue;
            }
            math::Rect shared = numbers[first].place;
            shared.Clip(numbers[second].place);
            if (shared.Width() > 0.0f && shared.Height() > 0.0f)
            {
                largest = std::max(largest, shared.Height());
            }
        }
    }
    return largest;
}

// The play screen's time bar, as its screen file places it.
math::Rect TimeBar()
{
    TiXmlDocument screen;
    screen.Parse(testsupport::ReadWholeFile(Repository() / "data/gui/game.xml").c_str());
    for (const TiXmlElement* window =
             screen.RootElement() ? screen.RootElement()->FirstChildElement("progress") : nullptr;
         window; window = window->NextSiblingElement("progress"))
    {
        if (window->Attribute("id") && std::string(window->Attribute("id")) == "time")
        {
            return math::Rect(window);
        }
    }
    return {};
}

// A board of three balls of one colour, the middle one on the last plate,
// with the game's settings, effects and fonts, in the repository's folder
// as the game runs in its own.
class BonusCountDownTest : public testing::Test
{
protected:
    BonusCountDownTest()
    {
        app_test::InstalledPlatform();
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource()));
        core::Config::Instance()->LoadDefaults("data/defaults.cfg");
        effects::RegisterEffectTypes();
        zk::Board::Preload();
    }
    ~BonusCountDownTest() override
    {
        effects::EffectManager::Instance()->GetList() = effects::EffectList();
        zk::BoardResources::Destroy();
    }

    // Wins the level with that share of its 100 seconds left.
    zk::Board& WinWithTimeLeft(double share)
    {
        core::ptr<Level> level(new Level);
        level->Set("map", Value(std::string("111;000;010;111")));
        level->Set("time_limit", Value(std::string("100")));
        m_board = std::make_unique<zk::Board>(3, 1);
        m_board->SetCellSize({28, 28});
        m_board->SetLevel(level);
        m_clock.Advance(static_cast<std::uint32_t>((1.0 - share) * 100000.0));
        m_board->Update();
        m_board->Hover({42, 14});
        m_board->Click({42, 14});
        return *m_board;
    }

    // One frame of the game after the win: the board's update pays what is
    // due, the running effects move on and are drawn.
    std::vector<Shown> Frame(std::uint32_t length)
    {
        m_clock.Advance(length);
        m_board->Update();
        effects::EffectList& running = effects::EffectManager::Instance()->GetList();
        running.Update();
        m_render.Forget();
        running.Draw();
        std::vector<Shown> numbers;
        for (const auto& draw : m_render.draws)
        {
            if (draw.kind == "DrawVertexBuffer")
            {
                numbers.push_back(Place(draw));
            }
        }
        return numbers;
    }

    std::unique_ptr<zk::Board> m_board;

private:
    testsupport::GameClock m_clock;
    TextRender m_render;
    app_test::RepositoryResources m_resources{m_render};
};

TEST_F(BonusCountDownTest, NumbersStartOnTheTimeBarsEdgeAndNeverCoverEachOther)
{
    const std::uint32_t frameLength =
        1000 / core::Config::Instance()->Get("fps_limit_active").AsUInt32();
    const std::uint32_t countDown =
        core::Config::Instance()->Get("bonus_animation_length").AsUInt32();
    const math::Rect bar = TimeBar();
    ASSERT_GT(bar.bottom - bar.top, bar.right - bar.left) << "the time bar stands upright";

    for (const double share : {0.1, 0.9})
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(share * 100)) + " % of the time left");
        zk::Board& board = WinWithTimeLeft(share);
        ASSERT_TRUE(board.IsWon());
        std::vector<math::Point> starts;
        board.SetEffectObserver([&starts](const zk::Board::StartedEffect& started)
                                { starts.push_back(started.position); });

        float largestOverlap = 0.0f;
        float offEdge = 0.0f;
        std::size_t paid = 0;
        std::size_t framesWithOverlap = 0;
        bool anyShown = false;
        for (std::uint32_t time = 0; time <= countDown + 2000; time += frameLength)
        {
            const std::vector<Shown> numbers = Frame(frameLength);
            if (starts.size() > paid)
            {
                // The bar drains downwards: its edge is where the fill ends.
                const float progress =
                    core::Context::Instance()->Get("game_time_progress").AsFloat();
                const float edge = bar.bottom - (bar.bottom - bar.top) * progress;
                offEdge =
                    std::max({offEdge, std::fabs(starts.back().x - (bar.left + bar.right) / 2),
                              std::fabs(starts.back().y - edge)});
                paid = starts.size();
            }
            const float overlap = LargestOverlap(numbers);
            framesWithOverlap += overlap > 0.0f ? 1 : 0;
            largestOverlap = std::max(largestOverlap, overlap);
            anyShown = anyShown || std::any_of(numbers.begin(), numbers.end(),
                                               [](const Shown& number) { return number.visible; });
        }
        EXPECT_GT(paid, 0u);
        EXPECT_TRUE(anyShown);
        EXPECT_LE(offEdge, 0.5f) << "px between a number's start and the bar's edge";
        EXPECT_EQ(framesWithOverlap, 0u) << "frames show two numbers overlapping, by up to "
                                         << largestOverlap << " px of their height";
    }
}

} // namespace

/*
 * Tests the distortion mesh widget, which spreads a picture over a grid of columns by rows cells
 * on its window and moves each grid point by a function of time. A frame is an Update followed by
 * a Draw against the test renderer. Frame returns the memory vertex buffer of the indexed draw,
 * and Offset measures a point against its rest on the 100 by 50 window. Time comes from the test
 * game clock, which each test advances to choose the moment measured. The tests cover the motion
 * functions, the filter set around the draw, level of detail, meshes with nothing to show and the
 * 128-cell cap per side.
 */
#include "vyr/gui/DMesh.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"
#include "tests/support/RecordingScriptEngine.h"
#include "vyr/math/Matrix.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace
{

using guitest::Build;

// The leading space lets it follow another attribute.
const std::string kPicture = R"( texture="gui/widgets/normal.png")";

class DMeshTest : public guitest::DrawTest
{
protected:
    // A 100 by 50 mesh at (5, 6) with the extra attributes.
    core::ptr<gui::Window> Mesh(const std::string& attributes)
    {
        // No space is added after h, so attributes must start with one.
        return Build(R"(<dmesh x="5" y="6" w="100" h="50")" + attributes + "/>");
    }

    // The vertex buffer that one update and draw leave; null when nothing
    // was drawn.
    const testsupport::MemoryVertexBuffer* Frame(gui::Window& mesh)
    {
        // Dropping earlier draws means a null result says this frame drew nothing.
        renderer.Forget();
        mesh.Update();
        mesh.Draw();
        for (const auto& draw : renderer.draws)
        {
            if (draw.kind == "DrawIndexed")
            {
                // The first indexed draw is taken and its buffer read as the test's memory buffer.
                return static_cast<const testsupport::MemoryVertexBuffer*>(draw.buffer);
            }
        }
        return nullptr;
    }

    // How far point (c, r) of a mesh of the given columns and rows stands from
    // its rest on the 100 by 50 window.
    static math::Point Offset(const testsupport::MemoryVertexBuffer& buffer, unsigned columns,
                              unsigned rows, unsigned c, unsigned r)
    {
        // Vertices are stored row by row with columns + 1 per row: point 3,2 of a 10-column grid
        // is vertex 2 * 11 + 3 = 25.
        const math::Vector3 at = buffer.Position(r * (columns + 1) + c);
        // Rest is the point's share of the window: column 5 of 10 rests at x 50, and row 1 of 4 at
        // y 12.5.
        return {at.x - 100.0f * float(c) / float(columns), at.y - 50.0f * float(r) / float(rows)};
    }

    // The clock starts at 1000 ms; a mesh built before clock.Advance(ms) is measured ms after
    // construction.
    testsupport::GameClock clock{1000};
};

// Each motion at the start and half a second later, with parameters that tell
// speed, phase step and amplitude apart.
TEST_F(DMeshTest, PointsMoveByTheFunctionOfTheTimeSinceConstruction)
{
    struct Point
    {
        unsigned c, r;
        float x, y;
    };
    // In the default function the angle grows by one per column, one per row and one per second.
    // Point 1,0 at 0 ms sits at cos 1, sin 1 from rest, and point 0,1 at 500 ms at angle 1.5. With
    // param0 2, param1 0.5 and param2 3, point 0,0 at 500 ms reaches angle 1. Point 1,2 adds three
    // steps of 2 to reach angle 7, on a circle of radius 3.
    const struct Case
    {
        std::string attributes;
        unsigned columns, rows, ms;
        std::vector<Point> points;
    } cases[] = {
        {"",
         10,
         10,
         0,
         {{0, 0, 1, 0},
          {1, 0, std::cos(1.0f), std::sin(1.0f)},
          {10, 10, std::cos(20.0f), std::sin(20.0f)}}},
        {"",
         10,
         10,
         500,
         {{0, 0, std::cos(0.5f), std::sin(0.5f)}, {0, 1, std::cos(1.5f), std::sin(1.5f)}}},
        {R"( param0="2" param1="0.5" param2="3" mesh_w="4" mesh_h="2")",
         4,
         2,
         500,
         {{0, 0, 3 * std::cos(1.0f), 3 * std::sin(1.0f)},
          {1, 2, 3 * std::cos(7.0f), 3 * std::sin(7.0f)}}},
        {R"( function="vwaves" param2="10")",
         10,
         10,
         0,
         {{0, 0, 0, std::sin(10.0f)},
          {7, 0, 0, std::sin(10.0f)},
          {3, 10, 0, 11 * std::sin(0.0f)},
          {3, 9, 0, 10 * std::sin(1.0f)}}},
        {R"( function="vwaves" param0="3.14159265" param1="2" param2="4" mesh_h="4")",
         10,
         4,
         500,
         {{0, 0, 0, std::sin(3.14159265f / 2 + 2.0f)},
          {10, 4, 0, 5 * std::sin(3.14159265f / 2)},
          {5, 3, 0, 4 * std::sin(3.14159265f / 2 + 0.5f)}}},
        {R"( function="spiral")", 10, 10, 0, {{0, 0, 1, 0}}},
    };
    // vwaves moves only y. On the 10-row grid with param2 10 at 0 ms, row 10 swings by 11 at angle
    // 0 and row 9 by 10 at angle 1. With 4 rows and param1 2, row 4 swings by 5 at angle pi/2 and
    // row 3 by 4 at angle pi/2 + 0.5.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes + " at " + std::to_string(test.ms) + " ms");
        const auto mesh = Mesh(kPicture + test.attributes);
        clock.Advance(test.ms);
        const auto* buffer = Frame(*mesh);
        ASSERT_NE(buffer, nullptr);
        // An 11 by 11 point grid for 10 by 10 cells gives 121 vertices.
        EXPECT_EQ(buffer->count, (test.columns + 1) * (test.rows + 1));
        for (const Point& point : test.points)
        {
            const math::Point offset = Offset(*buffer, test.columns, test.rows, point.c, point.r);
            EXPECT_NEAR(offset.x, point.x, 1e-3f) << point.c << "," << point.r;
            EXPECT_NEAR(offset.y, point.y, 1e-3f) << point.c << "," << point.r;
        }
    }
}

// Whole rows swing together and never sideways, however narrow the mesh.
TEST_F(DMeshTest, VerticalWavesMoveWholeRowsUpAndDown)
{
    for (const char* columns : {"1", "6"})
    {
        SCOPED_TRACE(columns);
        // The same text sets mesh_w and gives Offset its column count.
        const unsigned count = unsigned(std::stoul(columns));
        const auto mesh =
            Mesh(kPicture + R"( function="vwaves" mesh_h="5" mesh_w=")" + columns + '"');
        clock.Advance(1234);
        const auto* buffer = Frame(*mesh);
        ASSERT_NE(buffer, nullptr);
        for (unsigned r = 0; r <= 5; ++r)
        {
            // Column 0 of each row is the height every other column of that row must match.
            const math::Point first = Offset(*buffer, count, 5, 0, r);
            for (unsigned c = 0; c <= count; ++c)
            {
                const math::Point offset = Offset(*buffer, count, 5, c, r);
                EXPECT_NEAR(offset.x, 0.0f, 1e-4f) << c << "," << r;
                EXPECT_NEAR(offset.y, first.y, 1e-4f) << c << "," << r;
            }
        }
    }
}

TEST_F(DMeshTest, TheUnusedParametersChangeNothing)
{
    const auto plain = Mesh(kPicture);
    // param3 and param4 are given, yet every position matches the plain mesh built at the same
    // moment.
    const auto tuned = Mesh(kPicture + R"( param3="-7" param4="250")");
    clock.Advance(800);
    const testsupport::MemoryVertexBuffer& expected = *Frame(*plain);
    const testsupport::MemoryVertexBuffer& buffer = *Frame(*tuned);
    ASSERT_EQ(buffer.vertices.size(), expected.vertices.size());
    for (unsigned k = 0; k < buffer.vertices.size(); ++k)
    {
        EXPECT_EQ(buffer.Position(k), expected.Position(k)) << k;
        const math::Color& color = buffer.vertices[k].color;
        // Every vertex is opaque white.
        EXPECT_TRUE(color.r == 1 && color.g == 1 && color.b == 1 && color.a == 1) << k;
    }
}

// The grid is drawn at the window's corner with the named filter; a named
// filter is followed by point filtering, no name leaves linear filtering on.
TEST_F(DMeshTest, DrawsAtTheWindowCornerWithTheNamedFilter)
{
    const struct
    {
        std::string filtering;
        std::vector<std::string> log;
    } cases[] = {
        {"", {"PushWorld", "SetFilter 2", "DrawIndexed", "PopWorld"}},
        {R"( filtering="point")",
         {"PushWorld", "SetFilter 1", "DrawIndexed", "SetFilter 1", "PopWorld"}},
        {R"( filtering="linear")",
         {"PushWorld", "SetFilter 2", "DrawIndexed", "SetFilter 1", "PopWorld"}},
        {R"( filtering="anisotropic")",
         {"PushWorld", "SetFilter 3", "DrawIndexed", "SetFilter 1", "PopWorld"}},
        {R"( filtering="Point")", {"PushWorld", "SetFilter 2", "DrawIndexed", "PopWorld"}},
    };
    // An unknown name such as the capitalised Point acts like no name: no filter is set after the
    // draw.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.filtering);
        const auto mesh = Mesh(kPicture + test.filtering);
        renderer.Forget();
        mesh->Draw();
        std::vector<std::string> log;
        for (const std::string& line : renderer.log)
        {
            // Only the world, filter and draw steps are kept out of the renderer's log.
            if (line == "PushWorld" || line == "PopWorld" || line.starts_with("SetFilter") ||
                line == "DrawIndexed")
            {
                log.push_back(line);
            }
        }
        EXPECT_EQ(log, test.log);
        ASSERT_EQ(renderer.draws.size(), 1u);
        // The grid is drawn in the window's local frame, translated to its corner at 5,6.
        EXPECT_EQ(renderer.draws[0].world, math::Matrix::Translation(5, 6, 0));
        // Each PushWorld is matched by a PopWorld, leaving the world stack at depth 0.
        EXPECT_EQ(renderer.WorldDepth(), 0);
    }
}

TEST_F(DMeshTest, OutsideItsLevelOfDetailNothingIsDrawn)
{
    const auto mesh = Mesh(kPicture + R"( max_lod="3")");
    // With the render level of detail at 5 and max_lod at 3, the mesh neither draws nor logs
    // anything.
    render::Render::Instance()->SetLod(5);
    EXPECT_EQ(Frame(*mesh), nullptr);
    EXPECT_TRUE(renderer.log.empty());
}

TEST_F(DMeshTest, ItsUpdateRunsNoHandlerAndNoTimedState)
{
    testsupport::RecordingScriptEngine engine;
    guitest::ScopedScriptEngine installed{engine};
    const auto mesh =
        Build(R"(<dmesh w="10" h="10")" + kPicture +
              R"(><handlers><handler name="on_update" code="tick"/></handlers></dmesh>)");
    for (int frame = 0; frame < 3; ++frame)
    {
        clock.Advance(100);
        mesh->Update();
    }
    // on_update is in the markup, yet three updates ran no code.
    EXPECT_TRUE(engine.calls.empty());
}

// Without cells, size or picture there is nothing to spread the picture over:
// such a mesh neither divides by zero nor draws.
TEST_F(DMeshTest, AMeshWithNothingToShowDrawsNothing)
{
    // Each element lacks one thing: a picture, a picture that loads, columns, rows, width or
    // height. The zero-row and zero-height cases use vwaves.
    const std::string elements[] = {
        R"(<dmesh w="100" h="50"/>)",
        R"(<dmesh w="100" h="50" texture="gui/widgets/missing.png"/>)",
        R"(<dmesh w="100" h="50" mesh_w="0")" + kPicture + "/>",
        R"(<dmesh w="100" h="50" mesh_h="0" function="vwaves")" + kPicture + "/>",
        R"(<dmesh w="0" h="50")" + kPicture + "/>",
        R"(<dmesh w="100" h="0" function="vwaves")" + kPicture + "/>",
    };
    for (const std::string& element : elements)
    {
        SCOPED_TRACE(element);
        const auto mesh = Build(element);
        ASSERT_TRUE(mesh);
        // Time passes so the update has elapsed time to apply before the frame.
        clock.Advance(250);
        EXPECT_EQ(Frame(*mesh), nullptr);
        EXPECT_TRUE(renderer.draws.empty());
    }
}

// A side beyond 128 cells is cut to 128 with a log line, and the cut grid
// still spans the window: its far corner circles round the window's corner.
TEST_F(DMeshTest, SidesBeyondTheCapAreCutToIt)
{
    // 4294967295 is -1 read as an unsigned 32-bit value, and the log line names the number as
    // read.
    const std::string cutWidth = "DMesh: mesh_w 4294967295 is more than 128 cells, 128 taken";
    const std::string cutHeight = "DMesh: mesh_h 70000 is more than 128 cells, 128 taken";
    // Only a side over 128 is cut and logged, width before height; exactly 128 passes without a
    // line.
    const struct
    {
        std::string attributes;
        unsigned columns, rows;
        std::vector<std::string> lines;
    } cases[] = {
        {R"( mesh_w="-1" mesh_h="3")", 128, 3, {cutWidth}},
        {R"( mesh_w="2" mesh_h="70000" function="vwaves")", 2, 128, {cutHeight}},
        {R"( mesh_w="-1" mesh_h="70000")", 128, 128, {cutWidth, cutHeight}},
        {R"( mesh_w="128" mesh_h="128")", 128, 128, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Cleared so each case collects only the lines its own build writes.
        log.Clear();
        const auto mesh = Mesh(c.attributes + kPicture);
        ASSERT_TRUE(mesh);
        std::vector<std::string> cuts;
        std::copy_if(log.Lines().begin(), log.Lines().end(), std::back_inserter(cuts),
                     [](const std::string& line) { return line.starts_with("DMesh:"); });
        EXPECT_EQ(cuts, c.lines);
        const testsupport::MemoryVertexBuffer* buffer = Frame(*mesh);
        ASSERT_NE(buffer, nullptr);
        // 128 by 3 cells give 129 * 4 = 516 points.
        ASSERT_EQ(buffer->GetCount(), (c.columns + 1) * (c.rows + 1));
        const math::Point corner = Offset(*buffer, c.columns, c.rows, c.columns, c.rows);
        // The far corner rests at 100,50, and its offset stays within the unit swing only if the
        // cut grid still rests on the window's far corner.
        EXPECT_LE(std::hypot(corner.x, corner.y), 1.01f) << "the swing of the bottom row";
    }
}

} // namespace

/*
 * Tests math::Rect, held as left, top, right, bottom, and math::Point as read from TinyXML
 * elements. ReadXml updates an existing Rect in place from placement attributes. The element
 * constructor starts from zero and then normalises so that left <= right and top <= bottom. The
 * remaining cases cover moving, resizing, clipping, normalising and intersection with segments,
 * where touching counts.
 */
#include "vyr/math/Rect.h"

#include "tests/math/Printers.h"
#include "vyr/math/Segment.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml.h>

namespace
{

using math::Point;
using math::Rect;
using math::Segment;

// A parsed document whose root element the cases read.
class XmlElement
{
public:
    // Fails the test when TinyXML reports a parse error; the document stays a member because the
    // root element handed out belongs to it.
    explicit XmlElement(const std::string& text)
    {
        document.Parse(text.c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    }

    const TiXmlElement* get() const { return document.RootElement(); }

private:
    TiXmlDocument document;
};

// The Rect held before ReadXml and the Rect it must hold afterwards.
struct ReadCase
{
    const char* xml;
    Rect before;
    Rect expected;
};

// In the first case x and y set left and top, and w and h are then added to them: x=10, w=30 gives
// right 40, and y=20, h=40 gives bottom 60.
const ReadCase ReadCases[] = {
    {R"(<r x="10" y="20" w="30" h="40"/>)", {}, {10, 20, 40, 60}},
    // Without a top the bottom collapses onto the top held before.
    {R"(<r left="10" right="50"/>)", {1, 7, 3, 9}, {10, 7, 50, 7}},
    // A size wins over a far edge, "width" over "w", "height" over "h".
    {R"(<r x="5" right="50" width="10"/>)", {}, {5, 0, 15, 0}},
    {R"(<r x="5" w="3" width="10"/>)", {}, {5, 0, 15, 0}},
    {R"(<r y="3" bottom="1" h="9" height="4"/>)", {}, {0, 3, 0, 7}},
    {R"(<r x="5"/>)", {1, 2, 3, 4}, {5, 2, 5, 2}},
    {R"(<r x="1" left="2" y="3" top="4" w="1" h="1"/>)", {}, {2, 4, 3, 5}},
    {R"(<r right="8" bottom="9"/>)", {1, 2, 3, 4}, {1, 2, 8, 9}},
    {R"(<r/>)", {1, 2, 3, 4}, {1, 2, 1, 2}},
    // Not normalised here: a negative size inverts the rectangle.
    {R"(<r x="10" w="-4"/>)", {}, {10, 0, 6, 0}},
    // Text that is not a number reads as 0; a number prefix is used.
    {R"(<r x="abc" y=" 2.5e1px" w="1.5" h=""/>)", {9, 9, 9, 9}, {0, 25, 1.5f, 25}},
};

// Each case reads into a copy of before, so the edges the XML leaves out show what ReadXml keeps;
// with x=1 left=2 w=1 the later left wins and the width then gives right 3.
TEST(RectTest, ReadsPlacementAttributesInOrder)
{
    for (const ReadCase& test : ReadCases)
    {
        SCOPED_TRACE(test.xml);
        const XmlElement element(test.xml);
        Rect rect = test.before;
        rect.ReadXml(element.get());
        EXPECT_EQ(rect, test.expected);
    }
}

TEST(RectTest, ElementConstructorStartsFromZeroAndNormalises)
{
    // x=10 w=-4 reads as left 10, right 6, and normalising swaps these to left 6, right 10.
    const struct
    {
        const char* xml;
        Rect expected;
    } cases[] = {
        {R"(<r x="10" w="-4"/>)", {6, 0, 10, 0}},
        {R"(<r x="10" y="20" w="-4" h="-30"/>)", {6, -10, 10, 20}},
        {R"(<r right="5" bottom="-5"/>)", {0, -5, 5, 0}},
        {R"(<r w="7" h="8"/>)", {0, 0, 7, 8}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.xml);
        const XmlElement element(test.xml);
        EXPECT_EQ(Rect(element.get()), test.expected);
        // Passed as a TiXmlNode, an element must read the same as through the element overload.
        EXPECT_EQ(Rect(static_cast<const TiXmlNode*>(element.get())), test.expected);
    }
}

TEST(RectTest, NodeThatIsNoElementGivesZero)
{
    // The x="3" inside the comment must never be read: the comment, the text and a null node of
    // either type all give Rect::Zero.
    const XmlElement element(R"(<r x="1" w="2"><!-- x="3" -->text</r>)");
    const TiXmlNode* comment = element.get()->FirstChild();
    const TiXmlNode* text = comment->NextSibling();
    ASSERT_NE(comment->ToComment(), nullptr);
    ASSERT_NE(text->ToText(), nullptr);
    EXPECT_EQ(Rect(comment), Rect::Zero);
    EXPECT_EQ(Rect(text), Rect::Zero);
    EXPECT_EQ(Rect(static_cast<const TiXmlNode*>(nullptr)), Rect::Zero);
    EXPECT_EQ(Rect(static_cast<const TiXmlElement*>(nullptr)), Rect::Zero);
}

TEST(RectTest, PointReadsCoordinatesFromElement)
{
    // Point reads only x and y, and a missing or non-numeric value reads as 0.
    const struct
    {
        const char* xml;
        Point expected;
    } cases[] = {
        {R"(<p x="1.25" y="-3"/>)", {1.25f, -3.0f}},
        {R"(<p y="4"/>)", {0.0f, 4.0f}},
        {R"(<p x="zz" w="9"/>)", {0.0f, 0.0f}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.xml);
        const XmlElement element(test.xml);
        EXPECT_EQ(Point(element.get()), test.expected);
    }
    EXPECT_EQ(Point(static_cast<const TiXmlElement*>(nullptr)), Point::Zero);
}

TEST(RectTest, CornerConstructorNormalises)
{
    // Either diagonal pair of corners gives the same normalised Rect.
    EXPECT_EQ(Rect(Point(10, 2), Point(4, 8)), Rect(4, 2, 10, 8));
    EXPECT_EQ(Rect(Point(1, 9), Point(5, 3)), Rect(1, 3, 5, 9));
}

TEST(RectTest, MovesAndResizesKeepingTheOtherMeasures)
{
    // Each call changes rect and the next starts from its result: MoveTo(5,5) keeps the 3 by 6
    // size, and SetSize keeps the top-left corner.
    Rect rect(1, 2, 4, 8);
    EXPECT_EQ(rect.MoveTo(5, 5), Rect(5, 5, 8, 11));
    EXPECT_EQ(rect.Offset(-1, 2), Rect(4, 7, 7, 13));
    EXPECT_EQ(rect.SetSize(10, 1), Rect(4, 7, 14, 8));
    EXPECT_EQ(rect.SetSize(Point(2, 3)), Rect(4, 7, 6, 10));
    EXPECT_EQ(rect.Width(), 2.0f);
    EXPECT_EQ(rect.Height(), 3.0f);
}

TEST(RectTest, ClipKeepsTheOverlapAndInvertsWithoutOne)
{
    const struct
    {
        Rect rect;
        Rect other;
        Rect expected;
    } cases[] = {
        {{0, 0, 10, 10}, {5, -5, 20, 5}, {5, 0, 10, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {20, 20, 10, 10}},
    };
    for (const auto& test : cases)
    {
        // With no overlap Clip keeps the larger left and top and the smaller right and bottom, so
        // left 20 lies beyond right 10.
        Rect rect = test.rect;
        rect.Clip(test.other);
        EXPECT_EQ(rect, test.expected);
    }
}

TEST(RectTest, NormalizeSwapsInvertedEdges)
{
    Rect rect(10, 20, 0, 5);
    rect.Normalize();
    EXPECT_EQ(rect, Rect(0, 5, 10, 20));
}

struct SegmentCase
{
    Segment segment;
    bool expected;
};

const SegmentCase SegmentCases[] = {
    {{-5, 5, 15, 5}, true},    // crosses two edges, neither end inside
    {{20, 20, 30, 30}, false}, // far away
    {{2, 2, 3, 3}, true},      // wholly inside
    {{5, 5, 50, 50}, true},    // one end inside
    {{50, 50, 5, 5}, true},    // the other end inside
    {{10, 10, 20, 20}, true},  // touches a corner
    {{-5, 0, 15, 0}, true},    // along the top edge: touches the side edges' ends
    {{-5, -1, 15, -1}, false}, // passes just above
    {{-1, 5, 11, 5}, true},    // crosses left and right
    {{5, -5, 5, 15}, true},    // crosses top and bottom
    {{-5, 5, 5, -5}, true},    // cuts the top-left corner
    {{-6, 5, 5, -6}, false},   // misses it
    {{3, 3, 3, 3}, true},      // a point inside
    {{-3, -3, -3, -3}, false},
};

TEST(RectTest, IntersectsSegments)
{
    // The Segment overload and the two-Point overload must agree on every case.
    const Rect rect(0, 0, 10, 10);
    for (const SegmentCase& test : SegmentCases)
    {
        const Segment& s = test.segment;
        SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2);
        EXPECT_EQ(rect.Intersects(s), test.expected);
        EXPECT_EQ(rect.Intersects(Point(s.x1, s.y1), Point(s.x2, s.y2)), test.expected);
    }
}

} // namespace

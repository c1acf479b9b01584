/*
 * Builds a style from its element's children. Each child's tag is looked up in typed tables of
 * names and member pointers, and a match is read into that member: points and tiles from the child
 * itself, colors and times from its "value" attribute, and the font from "name". Names that were
 * read are collected, and afterwards each state variant of the text color and the text adjust that
 * no child named takes its base's value.
 */
#include "vyr/gui/Style.h"

#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"

#include <set>
#include <span>
#include <string>
#include <tinyxml.h>

namespace gui
{
namespace
{

template <class T> struct Field
{
    const char* name;
    T Style::*member;
};

// The base field of each group comes first; the state variants follow it.
constexpr Field<math::Point> kPoints[] = {
    {"text_adjust", &Style::text_adjust},
    {"text_adjust_active", &Style::text_adjust_active},
    {"text_adjust_pressed", &Style::text_adjust_pressed},
    {"text_adjust_disabled", &Style::text_adjust_disabled},
    {"size", &Style::size},
};
constexpr Field<math::Color> kColors[] = {
    {"text_color", &Style::text_color},
    {"text_color_active", &Style::text_color_active},
    {"text_color_pressed", &Style::text_color_pressed},
    {"text_color_disabled", &Style::text_color_disabled},
};
constexpr Field<core::ptr<render::Tile>> kTiles[] = {
    {"tile", &Style::tile},
    {"tile_active", &Style::tile_active},
    {"tile_pressed", &Style::tile_pressed},
    {"tile_disabled", &Style::tile_disabled},
    {"shadow", &Style::shadow},
};
constexpr Field<std::uint32_t> kTimes[] = {
    {"switch_time1", &Style::switch_time1},
    {"switch_time2", &Style::switch_time2},
};
// The variants follow each base entry. In kPoints, "size" comes after them and so never inherits;
// tiles and times get no inheritance at all.
constexpr std::size_t kVariants = 3;

template <class T, std::size_t N>
T Style::*Find(const Field<T> (&fields)[N], const std::string& name)
{
    for (const Field<T>& field : fields)
    {
        if (name == field.name)
        {
            return field.member;
        }
    }
    // A null member pointer tests false, which is how the constructor's chain of tests falls
    // through to the next table.
    return nullptr;
}

// Gives each variant that no child set the base field's final value.
template <class T, std::size_t N>
void InheritBase(Style& style, const Field<T> (&fields)[N], const std::set<std::string>& set)
{
    for (const Field<T>& variant : std::span(fields).subspan(1, kVariants))
    {
        if (!set.contains(variant.name))
        {
            // This runs after every child is read, so a base given after a variant still reaches
            // the unset ones: with text_color and text_color_active given, active keeps its own
            // value while pressed and disabled take text_color.
            style.*variant.member = style.*fields[0].member;
        }
    }
}

} // namespace

Style::Style(const TiXmlElement* element)
{
    std::set<std::string> set;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const std::string name = child->Value();
        const char* value = child->Attribute("value");
        if (auto point = Find(kPoints, name))
        {
            this->*point = math::Point(child);
        }
        else if (auto tile = Find(kTiles, name))
        {
            this->*tile = ReadTile(child);
        }
        else if (auto color = Find(kColors, name); color && value)
        {
            // A color or time child without "value" fails its test, matches nothing below and
            // reaches continue, so it is not recorded and its variants still inherit.
            this->*color = math::Color(value);
        }
        else if (auto time = Find(kTimes, name); time && value)
        {
            this->*time = core::ToUInt(value);
        }
        else if (const char* font = child->Attribute("name"); name == "text_font" && font)
        {
            text_font = LoadFont(font);
        }
        else
        {
            continue;
        }
        // A repeated tag overwrites the member again; the set keeps a single entry.
        set.insert(name);
    }
    InheritBase(*this, kColors, set);
    InheritBase(*this, kPoints, set);
}

} // namespace gui

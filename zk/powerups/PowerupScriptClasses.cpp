/*
 * Binds two script classes to the power-up table and to the player's inventory through the Ruby C
 * API. A PowerupDefinition instance keeps a heap-allocated shared pointer to a table definition as
 * typed data, which the interpreter frees together with the object. PowerupSet has only class
 * methods, and each one forwards to the PowerupSet singleton. Every callback checks its text
 * arguments first and then does its game work inside script::Guarded.
 */
#include "zk/powerups/PowerupScriptClasses.h"

#include "vyr/script/RubyArguments.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <ruby.h>

namespace
{

using DefinitionRef = core::ptr<PowerupDefinition>;

// PowerupDefinition

void FreeDefinition(void* data)
{
    // Deleting the holder releases this object's share of the definition; an instance made by the
    // allocator holds null, which delete ignores.
    delete static_cast<DefinitionRef*>(data);
}

std::size_t DefinitionSize(const void*)
{
    // Reports the holder's size to the interpreter's memory accounting.
    return sizeof(DefinitionRef);
}

// There is no mark function because the data holds no Ruby objects; FREE_IMMEDIATELY lets the free
// run during collection itself.
const rb_data_type_t definitionType = {
    "PowerupDefinition",
    {nullptr, FreeDefinition, DefinitionSize, nullptr, {}},
    nullptr,
    nullptr,
    RUBY_TYPED_FREE_IMMEDIATELY,
};

VALUE AllocateDefinition(VALUE klass)
{
    // An instance created through new wraps nothing, so the instance methods answer nil for it.
    return TypedData_Wrap_Struct(klass, &definitionType, nullptr);
}

// The wrapped definition; null for an instance that wraps none.
const PowerupDefinition* DefinitionOf(VALUE self)
{
    // rb_check_typeddata raises a TypeError when self is not of this data type.
    const auto* held = static_cast<const DefinitionRef*>(rb_check_typeddata(self, &definitionType));
    return held ? held->Get() : nullptr;
}

VALUE GetDefinition(VALUE klass, VALUE name)
{
    script::CheckText(name);
    return script::Guarded(
        [&]
        {
            const DefinitionRef definition = PowerupTable::Instance()->Find(script::Text(name));
            if (!definition)
            {
                return Qnil;
            }
            // The object is allocated before the holder, so an allocation that raises leaves no
            // holder without an owner; the holder is attached right after.
            const VALUE object = script::Protected(
                [klass] { return TypedData_Wrap_Struct(klass, &definitionType, nullptr); });
            RTYPEDDATA_DATA(object) = new DefinitionRef(definition);
            return object;
        });
}

VALUE DefinitionNames(VALUE)
{
    return script::Guarded([] { return script::NewArray(PowerupTable::Instance()->GetNames()); });
}

// Kept for the scripts that call it: the start-up alone loads the table, once,
// so a script never adds or reloads power-ups.
VALUE LoadTable(VALUE, VALUE)
{
    // Ignores its argument and always returns nil.
    return Qnil;
}

VALUE DefinitionName(VALUE self)
{
    const PowerupDefinition* definition = DefinitionOf(self);
    return script::Guarded([&]
                           { return definition ? script::NewText(definition->GetName()) : Qnil; });
}

VALUE LevelCount(VALUE self)
{
    const PowerupDefinition* definition = DefinitionOf(self);
    return script::Guarded([&]
                           { return definition ? UINT2NUM(definition->GetLevelCount()) : Qnil; });
}

VALUE LevelPrice(VALUE self, VALUE level)
{
    // A non-numeric level raises during this conversion, before the definition is read.
    const unsigned number = NUM2UINT(level);
    const PowerupDefinition* definition = DefinitionOf(self);
    // A level out of range gives 0 from GetLevelPrice.
    return script::Guarded(
        [&] { return definition ? UINT2NUM(definition->GetLevelPrice(number)) : Qnil; });
}

// PowerupSet

VALUE Select(VALUE, VALUE name)
{
    script::CheckText(name);
    return script::Guarded(
        [&]
        {
            PowerupSet::Instance()->Select(script::Text(name));
            return Qnil;
        });
}

VALUE Includes(VALUE, VALUE name)
{
    script::CheckText(name);
    return script::Guarded(
        [&]
        { return script::NewFlag(PowerupSet::Instance()->Get(script::Text(name)) != nullptr); });
}

// The number the reader gives for an owned power-up; nil when none is owned.
template <class Reader> VALUE OwnedNumber(VALUE name, Reader reader)
{
    // The reader runs only for an owned power-up, so max_level("x") for an unowned x gives nil.
    script::CheckText(name);
    return script::Guarded(
        [&]
        {
            const core::ptr<Powerup> powerup = PowerupSet::Instance()->Get(script::Text(name));
            return powerup ? reader(*powerup) : Qnil;
        });
}

VALUE MaxLevel(VALUE, VALUE name)
{
    return OwnedNumber(name,
                       [](const Powerup& powerup) { return UINT2NUM(powerup.GetMaxLevel()); });
}

VALUE Level(VALUE, VALUE name)
{
    return OwnedNumber(name, [](const Powerup& powerup) { return UINT2NUM(powerup.GetLevel()); });
}

VALUE Filling(VALUE, VALUE name)
{
    return OwnedNumber(name,
                       [](const Powerup& powerup) { return script::NewNumber(powerup.GetFill()); });
}

VALUE Dump(VALUE)
{
    return script::Guarded([] { return script::NewText(PowerupSet::Instance()->ToString()); });
}

VALUE Reload(VALUE)
{
    return script::Guarded(
        []
        {
            // Reparses the selected user's "powerups" text into the live set, and returns true
            // even when no user is selected and nothing is read.
            PowerupSet::Instance()->Load();
            return Qtrue;
        });
}

VALUE Buy(VALUE, VALUE name)
{
    script::CheckText(name);
    // Answers true only when the purchase went through and the tokens were taken.
    return script::Guarded(
        [&] { return script::NewFlag(PowerupSet::Instance()->Buy(script::Text(name))); });
}

VALUE Sell(VALUE, VALUE name)
{
    script::CheckText(name);
    return script::Guarded(
        [&] { return script::NewFlag(PowerupSet::Instance()->Sell(script::Text(name))); });
}

VALUE CanBuy(VALUE)
{
    // Lists the names whose next level the selected user can afford.
    return script::Guarded([] { return script::NewArray(PowerupSet::Instance()->CanBuy()); });
}

VALUE IsEmpty(VALUE)
{
    return script::Guarded([] { return script::NewFlag(PowerupSet::Instance()->IsEmpty()); });
}

} // namespace

void DefinePowerupDefinitionClass()
{
    const VALUE klass = rb_define_class("PowerupDefinition", rb_cObject);
    // With this allocator, PowerupDefinition.new produces wrappers that hold no definition.
    rb_define_alloc_func(klass, AllocateDefinition);
    rb_define_singleton_method(klass, "get", GetDefinition, 1);
    rb_define_singleton_method(klass, "names", DefinitionNames, 0);
    rb_define_singleton_method(klass, "load_table", LoadTable, 1);
    rb_define_method(klass, "name", DefinitionName, 0);
    rb_define_method(klass, "level_count", LevelCount, 0);
    rb_define_method(klass, "level_price", LevelPrice, 1);
}

// Every method here is a singleton method, because the inventory is the one PowerupSet instance.
void DefinePowerupSetClass()
{
    const VALUE klass = rb_define_class("PowerupSet", rb_cObject);
    rb_define_singleton_method(klass, "select", Select, 1);
    rb_define_singleton_method(klass, "include?", Includes, 1);
    rb_define_singleton_method(klass, "max_level", MaxLevel, 1);
    rb_define_singleton_method(klass, "level", Level, 1);
    rb_define_singleton_method(klass, "filling", Filling, 1);
    rb_define_singleton_method(klass, "dump", Dump, 0);
    rb_define_singleton_method(klass, "reload!", Reload, 0);
    rb_define_singleton_method(klass, "buy", Buy, 1);
    rb_define_singleton_method(klass, "sell", Sell, 1);
    rb_define_singleton_method(klass, "can_buy", CanBuy, 0);
    rb_define_singleton_method(klass, "empty?", IsEmpty, 0);
}

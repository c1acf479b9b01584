/*
 * Exposes the power-up catalogue and the player's power-up set to Ruby scripts as the classes
 * PowerupDefinition and PowerupSet. Each script method checks its Ruby arguments first, then runs
 * its C++ work inside Guarded, which turns any C++ exception into a Ruby RuntimeError.
 * PowerupDefinition instances are typed data holding a heap-allocated DefinitionRef that the
 * garbage collector frees; instances made by new wrap none and their readers answer nil.
 * PowerupSet has only class methods, each forwarding to the PowerupSet singleton, and the numbers
 * of owned power-ups are read through OwnedNumber. The two Define functions register the methods
 * and need a running Ruby interpreter.
 */
#include "zk/PowerupScriptClasses.h"

#include "vyr/script/RubyArguments.h"
#include "zk/PowerupSet.h"
#include "zk/PowerupTable.h"

#include <exception>
#include <ruby.h>

namespace
{

using DefinitionRef = core::ptr<PowerupDefinition>;

// Runs the body of a method. A C++ exception becomes a RuntimeError, raised
// once the body's objects are destroyed: a raise skips C++ destructors.
template <class Body> VALUE Guarded(Body body)
{
    VALUE error = Qnil;
    try
    {
        // A body that returns normally passes its VALUE straight through and nothing is raised.
        return body();
    }
    catch (const std::exception& exception)
    {
        error = rb_exc_new_cstr(rb_eRuntimeError, exception.what());
    }
    catch (...)
    {
        error = rb_exc_new_cstr(rb_eRuntimeError, "unknown error");
    }
    // rb_exc_raise does not return, so Guarded never falls off its end without a value.
    rb_exc_raise(error);
}

// Arguments are checked before anything is built, so that a TypeError leaves
// nothing behind; the text is read only afterwards.
std::string Text(VALUE checkedString)
{
    return script::TextArgument(checkedString);
}

// Copies each string, in order, into a new Ruby String inside an array sized up front; an empty
// vector gives an empty array.
VALUE Strings(const std::vector<std::string>& texts)
{
    const VALUE array = rb_ary_new_capa(static_cast<long>(texts.size()));
    for (const std::string& text : texts)
    {
        rb_ary_push(array, rb_str_new(text.data(), static_cast<long>(text.size())));
    }
    return array;
}

// PowerupDefinition

void FreeDefinition(void* data)
{
    // Runs when the garbage collector frees the object and destroys the heap-allocated
    // DefinitionRef; an instance that wraps none holds null, which delete ignores.
    delete static_cast<DefinitionRef*>(data);
}

std::size_t DefinitionSize(const void*)
{
    // Tells Ruby how much memory the wrapped data takes: one DefinitionRef, not what it points to.
    return sizeof(DefinitionRef);
}

// With RUBY_TYPED_FREE_IMMEDIATELY, FreeDefinition runs during the sweep itself;
// rb_check_typeddata matches objects against this descriptor.
const rb_data_type_t definitionType = {
    "PowerupDefinition",
    {nullptr, FreeDefinition, DefinitionSize, nullptr, {}},
    nullptr,
    nullptr,
    RUBY_TYPED_FREE_IMMEDIATELY,
};

VALUE AllocateDefinition(VALUE klass)
{
    // PowerupDefinition.new gets an object wrapping null, so its readers answer nil.
    return TypedData_Wrap_Struct(klass, &definitionType, nullptr);
}

// The wrapped definition; null for an instance that wraps none.
const PowerupDefinition* DefinitionOf(VALUE self)
{
    // rb_check_typeddata raises TypeError for an object of any other type, which is why callers
    // run it before Guarded.
    const auto* held = static_cast<const DefinitionRef*>(rb_check_typeddata(self, &definitionType));
    return held ? held->Get() : nullptr;
}

VALUE GetDefinition(VALUE klass, VALUE name)
{
    StringValue(name);
    return Guarded(
        [&]
        {
            // An unknown name gives nil, not an error.
            const DefinitionRef definition = PowerupTable::Instance()->Find(Text(name));
            if (!definition)
            {
                return Qnil;
            }
            const VALUE object = TypedData_Wrap_Struct(klass, &definitionType, nullptr);
            // The heap DefinitionRef is made only after the Ruby object exists, as a copy of the
            // found pointer.
            RTYPEDDATA_DATA(object) = new DefinitionRef(definition);
            return object;
        });
}

VALUE DefinitionNames(VALUE)
{
    // The names come in the order GetNames gives them.
    return Guarded([] { return Strings(PowerupTable::Instance()->GetNames()); });
}

VALUE LoadTable(VALUE, VALUE)
{
    return Qnil;
}

VALUE DefinitionName(VALUE self)
{
    // Checked outside Guarded, like every reader below; a receiver of the wrong type raises
    // TypeError.
    const PowerupDefinition* definition = DefinitionOf(self);
    return Guarded(
        [&]
        {
            // The Ruby string copies the name's bytes, so nothing in it refers back to the
            // definition.
            return definition ? rb_str_new(definition->GetName().data(),
                                           static_cast<long>(definition->GetName().size()))
                              : Qnil;
        });
}

VALUE LevelCount(VALUE self)
{
    const PowerupDefinition* definition = DefinitionOf(self);
    return definition ? UINT2NUM(definition->GetLevelCount()) : Qnil;
}

VALUE LevelPrice(VALUE self, VALUE level)
{
    // Converted first, so a non-numeric level raises before the receiver is checked.
    const unsigned number = NUM2UINT(level);
    const PowerupDefinition* definition = DefinitionOf(self);
    return definition ? UINT2NUM(definition->GetLevelPrice(number)) : Qnil;
}

// PowerupSet

VALUE Select(VALUE, VALUE name)
{
    StringValue(name);
    return Guarded(
        [&]
        {
            // Scripts get nil whatever Select does.
            PowerupSet::Instance()->Select(Text(name));
            return Qnil;
        });
}

VALUE Includes(VALUE, VALUE name)
{
    StringValue(name);
    // true while the set holds a power-up under the name.
    return Guarded([&] { return PowerupSet::Instance()->Get(Text(name)) ? Qtrue : Qfalse; });
}

// The number the reader gives for an owned power-up; nil when none is owned.
template <class Reader> VALUE OwnedNumber(VALUE name, Reader reader)
{
    StringValue(name);
    return Guarded(
        [&]
        {
            const core::ptr<Powerup> powerup = PowerupSet::Instance()->Get(Text(name));
            // The reader turns the owned power-up into a Ruby number; a name that is not owned
            // gives nil.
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
    // The fill is a floating-point value, returned as a Ruby Float.
    return OwnedNumber(name, [](const Powerup& powerup) { return DBL2NUM(powerup.GetFill()); });
}

VALUE Dump(VALUE)
{
    return Guarded(
        []
        {
            // The set's text form, copied byte for byte into a Ruby String.
            const std::string text = PowerupSet::Instance()->ToString();
            return rb_str_new(text.data(), static_cast<long>(text.size()));
        });
}

VALUE Reload(VALUE)
{
    return Guarded(
        []
        {
            PowerupSet::Instance()->Load();
            // true once Load returns; a Load that throws reaches the script as a RuntimeError.
            return Qtrue;
        });
}

VALUE Buy(VALUE, VALUE name)
{
    StringValue(name);
    // The result of Buy, as true or false; the purchase itself happens in PowerupSet.
    return Guarded([&] { return PowerupSet::Instance()->Buy(Text(name)) ? Qtrue : Qfalse; });
}

VALUE Sell(VALUE, VALUE name)
{
    StringValue(name);
    return Guarded([&] { return PowerupSet::Instance()->Sell(Text(name)) ? Qtrue : Qfalse; });
}

VALUE CanBuy(VALUE)
{
    // The names CanBuy lists, as an array of strings.
    return Guarded([] { return Strings(PowerupSet::Instance()->CanBuy()); });
}

VALUE IsEmpty(VALUE)
{
    return Guarded([] { return PowerupSet::Instance()->IsEmpty() ? Qtrue : Qfalse; });
}

} // namespace

void DefinePowerupDefinitionClass()
{
    // rb_define_class returns the existing class when PowerupDefinition is already defined under
    // Object, so this may run after PowerupTable's constructor.
    const VALUE klass = rb_define_class("PowerupDefinition", rb_cObject);
    // Every instance is typed data from the start, so DefinitionOf accepts it.
    rb_define_alloc_func(klass, AllocateDefinition);
    rb_define_singleton_method(klass, "get", GetDefinition, 1);
    rb_define_singleton_method(klass, "names", DefinitionNames, 0);
    rb_define_singleton_method(klass, "load_table", LoadTable, 1);
    rb_define_method(klass, "name", DefinitionName, 0);
    rb_define_method(klass, "level_count", LevelCount, 0);
    rb_define_method(klass, "level_price", LevelPrice, 1);
}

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

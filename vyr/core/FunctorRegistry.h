#pragma once

#include "vyr/core/Functor.h"
#include "vyr/core/ObjectFunctor.h"
#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"

#include <map>
#include <string>

namespace core
{

// Named functors, built from texts of the form name(arguments); several such
// parts joined by ";" give a FunctorChain. Texts are cut as they are: nothing
// is trimmed or unquoted and parentheses do not nest.
class FunctorRegistry : public Singleton<FunctorRegistry>
{
public:
    // Makes a new functor from the argument text; the caller owns it.
    using Creator = Functor* (*)(const std::string& arguments);

    // The name hands out this one functor from now on, unless it has a creator.
    void Register(const std::string& name, const ptr<Functor>& functor);

    // Every creation under the name makes a new functor with the creator.
    void RegisterCreator(const std::string& name, Creator creator);

    // For an owner that goes away: the functor never calls its object again,
    // and the name hands out nothing while it still names this functor (a
    // later owner that registered the name again keeps it).
    template <class T> void Withdraw(const std::string& name, ObjectFunctor<T>& functor)
    {
        functor.Disarm();
        Forget(name, &functor);
    }

    // A functor for one part; empty when the name is unknown.
    ptr<Functor> CreateOne(const std::string& specification) const;

    // A functor for a whole text: for one part as CreateOne, for several a
    // chain holding an entry for each part, empty where the part named nothing.
    ptr<Functor> Create(const std::string& specification) const;

private:
    struct Entry
    {
        Creator creator = nullptr;
        ptr<Functor> shared;
    };

    void Forget(const std::string& name, const Functor* functor);

    std::map<std::string, Entry> m_entries;
};

} // namespace core

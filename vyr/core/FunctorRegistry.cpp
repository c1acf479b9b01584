/*
 * Maps names to a shared functor or a creator and builds functors from specifications such as
 * "a(x);b": Create splits at semicolons and chains the pieces, CreateOne parses one name with
 * optional parenthesized arguments.
 */
#include "vyr/core/FunctorRegistry.h"

#include "vyr/core/FunctorChain.h"
#include "vyr/core/Text.h"

namespace core
{

void FunctorRegistry::Register(const std::string& name, const ptr<Functor>& functor)
{
    m_entries[name].shared = functor;
}

void FunctorRegistry::RegisterCreator(const std::string& name, Creator creator)
{
    m_entries[name].creator = creator;
}

ptr<Functor> FunctorRegistry::CreateOne(const std::string& specification) const
{
    const std::vector<std::string> pieces = Split(specification, "(");
    const std::string& name = pieces.front();
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
    {
        return ptr<Functor>();
    }
    // A creator wins over a shared functor of the same name and gives a new object each time; the
    // shared one is handed out as the same object.
    if (entry->second.creator)
    {
        const std::string arguments = pieces.size() > 1 ? Split(pieces[1], ")").front() : "";
        return ptr<Functor>(entry->second.creator(arguments));
    }
    return entry->second.shared;
}

ptr<Functor> FunctorRegistry::Create(const std::string& specification) const
{
    const std::vector<std::string> parts = Split(specification, ";");
    // One part gets no chain around it.
    if (parts.size() == 1)
    {
        return CreateOne(specification);
    }
    ptr<FunctorChain> chain(new FunctorChain());
    for (const std::string& part : parts)
    {
        chain->Add(CreateOne(part));
    }
    return chain;
}

void FunctorRegistry::Forget(const std::string& name, const Functor* functor)
{
    const auto entry = m_entries.find(name);
    // Only the same object is dropped, so a functor registered later under the name stays; any
    // creator is kept.
    if (entry != m_entries.end() && entry->second.shared.Get() == functor)
    {
        entry->second.shared.Reset();
    }
}

} // namespace core

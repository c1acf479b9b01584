#pragma once

namespace core
{

// Something that wants to be told of a change. Whoever keeps it in a list
// never owns it, so the observer must leave every list before it goes.
class Observer
{
public:
    virtual void OnChange() {}

protected:
    Observer() = default;
    Observer(const Observer&) = default;
    Observer& operator=(const Observer&) = default;
    ~Observer() = default;
};

} // namespace core

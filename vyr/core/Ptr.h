#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace core
{

// The engine's shared pointer. Copies share one count; the last release
// deletes the object. A pointer made from a null object is not empty (it owns
// a count) but has no object: callers treat both cases as "none".
template <class T> class ptr
{
public:
    ptr() = default;
    ptr(std::nullptr_t) {}

    // Takes ownership of a newly allocated object (which may be null).
    explicit ptr(T* object) : m_shared(object) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> ptr(const ptr<U>& other) : m_shared(other.m_shared) {}

    T* Get() const { return m_shared.get(); }
    T* operator->() const { return m_shared.get(); }
    T& operator*() const { return *m_shared; }

    // True when there is an object to use.
    explicit operator bool() const { return m_shared != nullptr; }

    // True when the pointer refers to no count at all.
    bool IsEmpty() const { return m_shared.use_count() == 0; }

    // Number of pointers sharing the object (0 for an empty pointer).
    long UseCount() const { return m_shared.use_count(); }

    void Reset() { m_shared.reset(); }

    // Two pointers are equal when they hold the same object.
    template <class U> bool operator==(const ptr<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U> friend class ptr;
    template <class U, class Allocator, class... Arguments>
    friend ptr<U> AllocateShared(const Allocator&, Arguments&&...);
    template <class U, class V> friend ptr<U> StaticCast(const ptr<V>&);
    template <class U, class V> friend ptr<U> DynamicCast(const ptr<V>&);

    explicit ptr(std::shared_ptr<T> shared) : m_shared(std::move(shared)) {}

    std::shared_ptr<T> m_shared;
};

// A new T made from the arguments in one block, with its count, taken from
// the allocator.
template <class T, class Allocator, class... Arguments>
ptr<T> AllocateShared(const Allocator& allocator, Arguments&&... arguments)
{
    return ptr<T>(std::allocate_shared<T>(allocator, std::forward<Arguments>(arguments)...));
}

// A pointer of another type sharing the same count.
template <class U, class V> ptr<U> StaticCast(const ptr<V>& from)
{
    return ptr<U>(std::static_pointer_cast<U>(from.m_shared));
}

// Shares the count when the object is a U; an empty pointer otherwise.
template <class U, class V> ptr<U> DynamicCast(const ptr<V>& from)
{
    return ptr<U>(std::dynamic_pointer_cast<U>(from.m_shared));
}

} // namespace core

#pragma once

#include <cstdlib>

namespace core
{

// One process-wide instance of T, made by the first Instance() call and
// destroyed at exit; instances go in the reverse order in which their
// constructors finished. A service derives from Singleton<itself> to get
// T::Instance(); T needs a default constructor reachable from Singleton<T>.
template <class T> class Singleton
{
public:
    static T* Instance()
    {
        if (!s_instance)
        {
            Create();
        }
        return s_instance;
    }

    // The instance if it lives, without making one: null before the first
    // Instance() call and from the start of its destruction on, so code run
    // by the instance's own destructor never reaches a half-destroyed object.
    static T* Existing() { return s_instance; }

    static void Destroy()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void Create()
    {
        T* instance = new T();
        s_instance = instance;
        std::atexit(&Singleton::Destroy);
    }

    static inline T* s_instance = nullptr;
};

} // namespace core

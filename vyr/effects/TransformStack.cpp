#include "vyr/effects/TransformStack.h"

namespace effects
{

void TransformStack::Push()
{
    m_saved.push_back(m_current);
}

void TransformStack::Pop()
{
    // An unbalanced Pop keeps the current state rather than reading past the stack.
    if (m_saved.empty())
    {
        return;
    }
    m_current = m_saved.back();
    m_saved.pop_back();
}

} // namespace effects

/*
 * Stores indices in a vector with one slot per unit of capacity, each starting at -1 so unwritten
 * slots show; SetIndex writes only while locked, and SetCount never resizes it.
 */
#pragma once

#include "vyr/render/IIndexBuffer.h"

#include <cstddef>
#include <vector>

namespace testsupport
{

// Indices kept in memory, written only while locked.
class RecordingIndexBuffer : public render::IIndexBuffer
{
public:
    explicit RecordingIndexBuffer(int capacity) : indices(std::size_t(capacity), -1) {}

    void SetCount(unsigned newCount) override { count = newCount; }
    unsigned GetCount() const override { return count; }
    unsigned GetCapacity() const override { return unsigned(indices.size()); }
    void Lock() override { locked = true; }
    void Unlock() override { locked = false; }
    void SetIndex(unsigned index, int value) override
    {
        if (locked)
        {
            // at() throws std::out_of_range for an index at or past the capacity.
            indices.at(index) = value;
        }
    }

    std::vector<int> indices;
    unsigned count = 0;
    bool locked = false;
};

} // namespace testsupport

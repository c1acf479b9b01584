#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace testsupport
{

// Points TMPDIR, for this process and those it starts, at a fresh folder
// while it lives, then removes the folder with whatever was left in it. A
// death test's child ends without running destructors: the temporary
// folders it makes go with this one.
class ScopedTmpdir
{
public:
    ScopedTmpdir() : m_variable("TMPDIR", m_folder.Path().string()) {}

    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
    TempFolder m_folder;
    ScopedEnvironment m_variable;
};

} // namespace testsupport

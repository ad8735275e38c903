#pragma once
// The sandbox's save: one JSON file, replaced whole by an atomic rename, so that a crash leaves either the old save or
// the new one. A save that cannot be read is moved aside under a name of its own and reported; it is never written
// over. When it cannot be moved aside, nothing is saved at all.

#include "sandbox/World.h"

#include <filesystem>
#include <string>

namespace sandbox {

class SaveFile {
public:
    /// No path: nothing is read or written.
    SaveFile() = default;
    explicit SaveFile(std::filesystem::path path) : m_path(std::move(path)) {}

    /// Reads the save into `world`. A missing file leaves `world` as it is. A damaged one is moved aside; then
    /// `loadProblem()` says what happened and where the file went.
    void load(World& world);

    /// Writes `world`; false, with `saveProblem()` set, when it could not.
    bool save(const World& world);

    /// What went wrong in the load; empty when the save was read or there was none.
    const std::string& loadProblem() const { return m_loadProblem; }
    /// What went wrong in the last save; empty when it was written.
    const std::string& saveProblem() const { return m_saveProblem; }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::string m_loadProblem;
    std::string m_saveProblem;
    bool m_writable = true;
};

} // namespace sandbox

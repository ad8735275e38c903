/*
 * Loads the world from one JSON file and writes it back whole. A load parses into a fresh world
 * and hands it over once that has worked; a file that does not parse is renamed to a free name
 * beside it. If that rename fails, the object stops writing, and later saves fail with the load's
 * message. A save goes to a neighbouring temporary file, is synced to disk and then takes the
 * save's place.
 */
#include "sandbox/SaveFile.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace sandbox {
namespace fs = std::filesystem;
namespace {

// A free name beside the save for a damaged copy: "<name>.damaged-<seconds>[-n]".
fs::path asideName(const fs::path& path)
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (int n = 0;; ++n) {
        fs::path candidate = path;
        // Two damaged copies within one second get different names: the first ends in the bare
        // seconds, the next in -1, then -2.
        candidate += n == 0 ? fmt::format(".damaged-{}", seconds) : fmt::format(".damaged-{}-{}", seconds, n);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) {
            return candidate;
        }
    }
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from where it stopped: 10
        // bytes of which 6 were taken leave 4 for the next call.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void SaveFile::load(World& world)
{
    m_loadProblem.clear();
    if (m_path.empty()) {
        return;
    }
    std::error_code ec;
    if (!fs::exists(m_path, ec)) {
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Both the parse and the conversion can throw, and either does so before `world` is
        // touched. An empty file counts as damaged too.
        World loaded = nlohmann::json::parse(text.str()).get<World>();
        world = std::move(loaded);
        return;
    } catch (const nlohmann::json::exception& e) {
        const fs::path aside = asideName(m_path);
        fs::rename(m_path, aside, ec);
        if (ec) {
            m_writable = false;
            m_loadProblem =
                fmt::format("the save {} is damaged ({}) and could not be moved aside ({}); nothing will be "
                            "saved",
                            m_path.string(), e.what(), ec.message());
            return;
        }
        m_loadProblem = fmt::format("the save {} is damaged ({}); it was kept as {} and a new save begins",
                                    m_path.string(), e.what(), aside.string());
    }
}

bool SaveFile::save(const World& world)
{
    if (m_path.empty()) {
        return true;
    }
    if (!m_writable) {
        m_saveProblem = m_loadProblem;
        return false;
    }
    std::error_code ec;
    if (m_path.has_parent_path()) {
        fs::create_directories(m_path.parent_path(), ec);
    }
    fs::path temp = m_path;
    // In the save's own folder, so that the rename stays within one file system, where it is
    // atomic.
    temp += ".new";
    const std::string text = nlohmann::json(world).dump(1);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_saveProblem = fmt::format("could not write {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data reaches the disk before the rename makes it the save.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        m_saveProblem = fmt::format("could not write {}: {}", temp.string(), std::strerror(errno));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, m_path, ec);
    if (ec) {
        m_saveProblem = fmt::format("could not replace {}: {}", m_path.string(), ec.message());
        return false;
    }
    m_saveProblem.clear();
    return true;
}

} // namespace sandbox

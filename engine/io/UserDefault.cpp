/*
 * Keeps typed settings in memory and stores them as one JSON object in a file under the writable
 * path. The constructor loads the file, setters change the map and mark it dirty, and flush, also
 * run by the destructor, writes the whole map back if something changed. Getters convert between
 * the stored kinds (bool, integer, double, text) instead of failing on a mismatch. A mutex guards
 * the map and the dirty flag in the public methods, while find and writeLocked rely on their
 * callers holding it.
 */
#include "engine/io/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include <signal.h>

namespace engine {

namespace {

// Reads as far as the text looks like a number: " -12px" gives -12, and text without leading
// digits gives 0.
long long leadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > kLimit)
            break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

double leadingNumber(std::string_view text)
{
    double value = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // from_chars accepts a minus but not a plus, so the plus is skipped by hand.
    if (i < text.size() && text[i] == '+')
        ++i;
    // Independent of the locale, so the decimal sign is always a point. The value stays 0 when
    // nothing can be read, and "1.5x" gives 1.5.
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
}

std::string numberText(double value)
{
    // Whole numbers lose their fraction: 3.0 becomes "3", while 0.5 goes through the JSON writer
    // and stays "0.5". Below 1e15 a double holds whole numbers exactly and the cast fits.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

/// Removes the temporaries of the file that processes stopped mid-write left beside it ("<file>.tmp<process id>");
/// a running process's own is left to it.
void removeStaleTemporaries(const std::string& filePath)
{
    namespace fs = std::filesystem;
    const fs::path file(filePath);
    // Must match the naming in FileUtils::writeStringToFile, or the leftovers are not recognised.
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code error;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size())
            continue;
        long long pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [last, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        // The whole rest of the name must be a positive number, so "x.tmp12a" is left alone. Zero
        // and negative values are skipped because kill would take them as process groups.
        if (failed != std::errc() || last != name.data() + name.size() || pid <= 0)
            continue;
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH means that
        // it is gone: a process of another user gives EPERM, and its file stays. A number too
        // large for pid_t cannot belong to a process.
        const bool gone =
            pid > std::numeric_limits<pid_t>::max() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace

UserDefault& UserDefault::getInstance()
{
    // The path is fixed at the first call, so the writable path must be set before it. Asking for
    // FileUtils here also makes that static complete first and therefore destroyed later, so the
    // flush in the destructor can still use it.
    static UserDefault instance(FileUtils::getInstance().getWritablePath() + std::string(kFileName));
    return instance;
}

UserDefault::UserDefault(std::string filePath) : m_filePath(std::move(filePath))
{
    load();
}

UserDefault::~UserDefault()
{
    // The result is dropped here, so a caller that must know whether the settings were stored has
    // to call flush itself.
    flush();
}

void UserDefault::load()
{
    removeStaleTemporaries(m_filePath);
    const std::optional<std::string> text = FileUtils::getInstance().readFile(m_filePath);
    // A missing or unreadable file is no error: the settings simply start empty.
    if (!text)
        return;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        logError("{}: byte {}: the settings are damaged and start empty", m_filePath, error.byte);
        // Kept aside so that the next write does not destroy what may still be read by hand.
        FileUtils::getInstance().renameFile(m_filePath, m_filePath + ".damaged");
        return;
    }
    // Valid JSON can still be an array or a bare number, which has no keys to read.
    if (!document.is_object()) {
        logError("{}: byte 1: the settings are not an object and start empty", m_filePath);
        FileUtils::getInstance().renameFile(m_filePath, m_filePath + ".damaged");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // Integers are tested before numbers in general, since is_number is true for them as well
        // and they would become doubles. Null, arrays and nested objects are skipped, so they are
        // gone from the file after the next write.
        if (value.is_boolean())
            m_values.emplace(key, value.get<bool>());
        else if (value.is_number_integer())
            m_values.emplace(key, value.get<long long>());
        else if (value.is_number())
            m_values.emplace(key, value.get<double>());
        else if (value.is_string())
            m_values.emplace(key, value.get<std::string>());
    }
}

// The caller must hold the mutex, and the pointer is good only while it does, since a setter may
// replace or erase the value.
const UserDefault::Value* UserDefault::find(std::string_view key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const
{
    std::scoped_lock lock(m_mutex);
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    if (const auto* b = std::get_if<bool>(value))
        return *b;
    if (const auto* i = std::get_if<long long>(value))
        return *i != 0;
    if (const auto* d = std::get_if<double>(value))
        return *d != 0;
    const std::string& text = std::get<std::string>(*value);
    // Only these three texts are false. The comparison is exact, so "False" or "no" count as true.
    return !(text.empty() || text == "0" || text == "false");
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const
{
    std::scoped_lock lock(m_mutex);
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    if (const auto* b = std::get_if<bool>(value))
        return *b ? 1 : 0;
    if (const auto* i = std::get_if<long long>(value))
        return static_cast<int>(*i);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    if (const auto* d = std::get_if<double>(value))
        return static_cast<int>(*d);
    return static_cast<int>(leadingInteger(std::get<std::string>(*value)));
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const
{
    // The lock and the conversions are those of getDoubleForKey.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const
{
    std::scoped_lock lock(m_mutex);
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    if (const auto* b = std::get_if<bool>(value))
        return *b ? 1 : 0;
    if (const auto* i = std::get_if<long long>(value))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(value))
        return *d;
    return leadingNumber(std::get<std::string>(*value));
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) const
{
    std::scoped_lock lock(m_mutex);
    const Value* value = find(key);
    if (!value)
        return std::string(defaultValue);
    if (const auto* b = std::get_if<bool>(value))
        return *b ? "true" : "false";
    if (const auto* i = std::get_if<long long>(value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(value))
        return numberText(*d);
    return std::get<std::string>(*value);
}

void UserDefault::set(std::string_view key, Value value)
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        // Equality covers the kind as well as the value: integer 1 over a stored true is a change,
        // while setting the same integer again leaves the file unwritten.
        if (found->second == value)
            return;
        found->second = std::move(value);
    }
    m_dirty = true;
}

void UserDefault::setBoolForKey(std::string_view key, bool value)
{
    set(key, value);
}

void UserDefault::setIntegerForKey(std::string_view key, int value)
{
    set(key, static_cast<long long>(value));
}

// Widening is exact, so the float reads back unchanged, but as text 0.1f shows its full double
// value, 0.10000000149011612.
void UserDefault::setFloatForKey(std::string_view key, float value)
{
    set(key, static_cast<double>(value));
}

void UserDefault::setDoubleForKey(std::string_view key, double value)
{
    set(key, value);
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value)
{
    set(key, std::string(value));
}

bool UserDefault::hasKey(std::string_view key) const
{
    std::scoped_lock lock(m_mutex);
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(std::string_view key)
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return;
    // Deleting marks the map dirty only when the key existed, so removing an unknown key causes no
    // write.
    m_values.erase(found);
    m_dirty = true;
}

bool UserDefault::flush()
{
    std::scoped_lock lock(m_mutex);
    // With nothing changed this is true without touching the disk.
    return !m_dirty || writeLocked();
}

// Called with the mutex held, so settings cannot change between building the text and clearing the
// dirty flag. The file is rebuilt from the whole map each time.
bool UserDefault::writeLocked()
{
    nlohmann::json document = nlohmann::json::object();
    // Each value goes out in its own JSON kind, so load restores the same one: a double 3.0 is
    // written as "3.0" and does not come back as an integer.
    for (const auto& [key, value] : m_values)
        std::visit([&, &name = key](const auto& v) { document[name] = v; }, value);
    // Text may hold bytes that are not UTF-8 (a NUL-cut name, a legacy code page); keep them rather than fail.
    const std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // On failure the dirty flag stays set, so the next flush tries again.
    if (!FileUtils::getInstance().writeStringToFile(text, m_filePath))
        return false;
    m_dirty = false;
    return true;
}

} // namespace engine

// The store of local settings: typed values by key, kept in one file of the writable folder.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Settings that outlive the process. Values change in memory at once and reach the file on `flush` (and when the
/// store is destroyed at exit). The file is replaced by an atomic rename, so a kill during a write loses nothing
/// older. A value read as another type converts: text to number takes the sign and leading digits, text to bool is
/// false only for "", "0" and "false".
class UserDefault {
public:
    static UserDefault& getInstance();
    /// The file of the shared store: the writable folder followed by this name.
    static constexpr std::string_view kFileName = "UserDefault.json";

    /// A store over its own file, for tools and tests; the shared one uses the writable folder.
    explicit UserDefault(std::string filePath);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0) const;
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteValueForKey(std::string_view key);

    /// Writes the values when any changed since the last write; false when the file could not be written.
    bool flush();
    const std::string& getFilePath() const { return m_filePath; }

private:
    using Value = std::variant<bool, long long, double, std::string>;

    void load();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    bool writeLocked();

    std::string m_filePath;
    mutable std::mutex m_mutex;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace engine

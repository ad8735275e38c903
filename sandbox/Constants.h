#pragma once
// The game server's tunable constants, sent in the login snapshot as named sets of up to twelve text values. The
// rules that price time or resources read them from here, so that they charge what the client shows.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

inline constexpr int kConstantValues = 12;

struct ConstantSet {
    std::string key;
    std::array<std::string, kConstantValues> values; // k1 to k12; an unset value is empty
};

class Constants {
public:
    /// The sandbox's constant sets.
    static Constants standard();

    const std::vector<ConstantSet>& sets() const { return m_sets; }
    const ConstantSet* find(std::string_view key) const;
    /// Value kN (1 to 12) of a set; empty when the set or value is missing.
    std::string value(std::string_view key, int n) const;
    double number(std::string_view key, int n) const;

    void set(std::string key, std::array<std::string, kConstantValues> values);

private:
    std::vector<ConstantSet> m_sets;
};

} // namespace sandbox

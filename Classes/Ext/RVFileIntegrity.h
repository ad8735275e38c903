// The wrapper of the configuration tables: a fixed tag, the XML as Base64 text, and the MD5 of the text's first half.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>

/// Unwraps one table file. Nothing is enciphered: the wrapper only proves that the text arrived whole.
class RVFileIntegrity : public engine::Ref, public engine::Creatable<RVFileIntegrity> {
public:
    /// The tag that opens every wrapped file.
    static constexpr std::string_view kTag = "AesEncrypt";
    /// The digest tail: 32 lower-case hexadecimal digits.
    static constexpr size_t kTailLength = 32;

    ~RVFileIntegrity() override = default;
    bool init() { return true; }

    /// The XML text of a whole wrapped file, or the empty text when the file does not pass. The bytes stay the
    /// caller's.
    std::string getDecData(const char* bytes, size_t length) const;
};

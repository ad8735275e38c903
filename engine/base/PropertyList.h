// Reads XML property lists into dictionaries, arrays and strings (numbers and flags become their text), and writes
// them back.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Array;
class Dictionary;
class Ref;

namespace plist {
/// The root dictionary (autoreleased); null, with one log line naming the source and the place, for malformed or
/// cut-off text or a root that is not a dictionary.
Dictionary* parseDictionary(std::string_view xml, std::string_view source);
/// The root array, likewise.
Array* parseArray(std::string_view xml, std::string_view source);
/// Reads the named file first (through `resolvePath`).
Dictionary* readDictionaryFile(std::string_view name);
Array* readArrayFile(std::string_view name);
/// Property-list XML of a dictionary, array or string tree.
std::string write(const Ref& root);
} // namespace plist

} // namespace engine

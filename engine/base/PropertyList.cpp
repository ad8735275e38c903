/*
 * Converts between property-list XML and trees of Dictionary, Array and String. Reading goes from
 * the file text through `parseRoot`, which lets rapidxml build its nodes, to `readValue`, which
 * calls itself through the dictionary and array readers; `parseAs` then checks the root's type and
 * hands it to the autorelease pool. Structural faults are thrown from any depth and logged in
 * `parseRoot` with their line, so callers see only a null pointer. Writing walks the tree the same
 * way, but leaves come out as strings whatever element they were read from.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"
#include "engine/base/String.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <vector>

namespace engine::plist {

namespace {

using XmlNode = rapidxml::xml_node<char>;

/// A structural fault, with the place it was found.
struct Fault {
    std::string message;
    // Points into the buffer of `parseRoot`, so it is meaningful only while that buffer lives.
    const char* where = nullptr;
};

std::string_view nameOf(const XmlNode* node)
{
    // The length comes from rapidxml, not from a terminator, so a text holding a zero byte is kept
    // whole.
    return {node->name(), node->name_size()};
}

std::string_view textOf(const XmlNode* node)
{
    return {node->value(), node->value_size()};
}

/// The first element child; rapidxml also gives text and comment nodes.
XmlNode* firstElement(XmlNode* node)
{
    XmlNode* child = node->first_node();
    while (child && child->type() != rapidxml::node_element)
        child = child->next_sibling();
    return child;
}

XmlNode* nextElement(XmlNode* node)
{
    XmlNode* next = node->next_sibling();
    while (next && next->type() != rapidxml::node_element)
        next = next->next_sibling();
    return next;
}

RefPtr<Ref> readValue(XmlNode* node, int depth);

// Bounds the recursion of `readValue`, so that deep nesting ends in a logged fault. The root has
// depth 0, so 257 nested arrays are still read and the 258th is refused.
constexpr int kMaxDepth = 256;

RefPtr<Dictionary> readDictionary(XmlNode* node, int depth)
{
    RefPtr<Dictionary> dictionary(new Dictionary());
    // The RefPtr has taken its own reference; this gives up the one from `new`, leaving the RefPtr
    // as sole owner. Without it the dictionary would never be freed.
    dictionary->release();
    for (XmlNode* key = firstElement(node); key; key = nextElement(key)) {
        if (nameOf(key) != "key")
            throw Fault{"expected <key> in <dict>", key->name()};
        // Keys and values are siblings, taken in pairs: after a, 1, b the second key finds no
        // value and is a fault. Moving `key` on to the value below makes the loop step to the next
        // pair.
        XmlNode* value = nextElement(key);
        if (!value)
            throw Fault{"a <key> without a value", key->name()};
        // The temporary RefPtr lets go at the end of this statement, so from then on the value
        // lives by the dictionary's reference.
        dictionary->setObject(readValue(value, depth + 1).get(), textOf(key));
        key = value;
    }
    return dictionary;
}

RefPtr<Array> readArray(XmlNode* node, int depth)
{
    RefPtr<Array> array(new Array());
    array->release();
    for (XmlNode* item = firstElement(node); item; item = nextElement(item))
        array->addObject(readValue(item, depth + 1).get());
    return array;
}

RefPtr<Ref> readValue(XmlNode* node, int depth)
{
    if (depth > kMaxDepth)
        throw Fault{"nested too deeply", node->name()};
    const std::string_view name = nameOf(node);
    if (name == "dict")
        return readDictionary(node, depth);
    if (name == "array")
        return readArray(node, depth);
    RefPtr<String> text;
    if (name == "string" || name == "integer" || name == "real" || name == "date" || name == "data")
        text = new String(std::string(textOf(node)));
    else if (name == "true")
        text = new String("1");
    else if (name == "false")
        text = new String("0");
    else
        throw Fault{fmt::format("unknown element <{}>", name), node->name()};
    text->release();
    return text;
}

int lineOf(std::string_view text, const char* where)
{
    if (!where || where < text.data() || where > text.data() + text.size())
        return 0;
    return 1 + static_cast<int>(std::count(text.data(), where, '\n'));
}

RefPtr<Ref> parseRoot(std::string_view xml, std::string_view source)
{
    // rapidxml parses in place, writing terminators and expanded entities into the text, so it
    // needs a writable copy ending in zero. The nodes point into this copy, which therefore
    // outlives both the document and the handlers below.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    // Error places are addresses in the copy, so lines are counted there and not in `xml`.
    const std::string_view inBuffer(buffer.data(), xml.size());
    rapidxml::xml_document<char> document;
    try {
        document.parse<rapidxml::parse_default>(buffer.data());
        XmlNode* root = document.first_node("plist");
        if (!root)
            root = firstElement(&document);
        // The wrapper is optional: a bare <dict> at the top is read as well. An empty <plist>
        // leaves no root and is logged below.
        if (root && nameOf(root) == "plist")
            root = firstElement(root);
        if (!root) {
            logError("{}: not a property list (no root element)", source);
            return {};
        }
        return readValue(root, 0);
    } catch (const rapidxml::parse_error& error) {
        logError("{}:{}: malformed property list: {}", source, lineOf(inBuffer, error.where<char>()), error.what());
    } catch (const Fault& fault) {
        logError("{}:{}: malformed property list: {}", source, lineOf(inBuffer, fault.where), fault.message);
    }
    return {};
}

template <class T>
T* parseAs(std::string_view xml, std::string_view source, std::string_view expected)
{
    RefPtr<Ref> root = parseRoot(xml, source);
    if (!root)
        return nullptr;
    auto* typed = dynamic_cast<T*>(root.get());
    if (!typed) {
        logError("{}: the root of the property list is not {}", source, expected);
        return nullptr;
    }
    // `root` drops its reference on return, so the pool needs one of its own to release later. A
    // caller that keeps the result beyond the pool's next clearing has to retain it.
    typed->retain();
    typed->autorelease();
    return typed;
}

// Quotes may stay as they are because the text goes only between tags, not into attributes: a<b&c
// becomes a&lt;b&amp;c.
void escape(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\0':
            // A zero byte would end the text for the reader; as a reference it reads back as itself.
            out += "&#0;";
            break;
        default:
            out += c;
        }
    }
}

void writeValue(std::string& out, const Ref& value, int indent)
{
    const std::string pad(static_cast<size_t>(indent), '\t');
    if (const auto* dictionary = dynamic_cast<const Dictionary*>(&value)) {
        out += pad + "<dict>\n";
        for (const auto& entry : *dictionary) {
            out += pad + "\t<key>";
            // An integer key is written as decimal text, so it reads back as a string key.
            escape(out,
                   dictionary->getKeyType() == Dictionary::KeyType::Integer ? std::to_string(entry.intKey) : entry.key);
            out += "</key>\n";
            writeValue(out, *entry.value, indent + 1);
        }
        out += pad + "</dict>\n";
    } else if (const auto* array = dynamic_cast<const Array*>(&value)) {
        out += pad + "<array>\n";
        for (const auto& item : *array)
            writeValue(out, *item, indent + 1);
        out += pad + "</array>\n";
    } else if (const auto* text = dynamic_cast<const String*>(&value)) {
        // No line break or indent goes inside the element, where it would become part of the text.
        out += pad + "<string>";
        escape(out, text->getString());
        out += "</string>\n";
    }
}

} // namespace

Dictionary* parseDictionary(std::string_view xml, std::string_view source)
{
    return parseAs<Dictionary>(xml, source, "a dictionary");
}

Array* parseArray(std::string_view xml, std::string_view source)
{
    return parseAs<Array>(xml, source, "an array");
}

Dictionary* readDictionaryFile(std::string_view name)
{
    // An empty file counts as read; it fails later, in `parseRoot`, for want of a root element.
    const auto content = readResource(name);
    if (!content) {
        logError("{}: cannot read the property list", name);
        return nullptr;
    }
    return parseDictionary(*content, name);
}

Array* readArrayFile(std::string_view name)
{
    const auto content = readResource(name);
    if (!content) {
        logError("{}: cannot read the property list", name);
        return nullptr;
    }
    return parseArray(*content, name);
}

std::string write(const Ref& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

} // namespace engine::plist

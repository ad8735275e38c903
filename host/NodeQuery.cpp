/*
 * Finds nodes in a scene tree by path and reports what is visible as JSON. A path is cut into
 * segments, and one recursive walk tests nodes against them, skipping hidden subtrees and visiting
 * children in draw order. The JSON description sorts children the same way, so both views of the
 * tree agree on what lies over what. Nothing is cached: each call reads the live tree, and the
 * node pointers returned are plain and carry no ownership.
 */
#include "host/NodeQuery.h"

#include "engine/text/LabelProtocol.h"

#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

namespace host {

namespace {

// The views point into the caller's path, so its text must outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are dropped, so "/A//B/" gives the same two segments as "A/B", and "/" gives
        // none.
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

bool matches(const engine::Node& node, std::string_view segment)
{
    return node.getName() == segment || classNameOf(node) == segment;
}

/// Children in the order they are drawn.
std::vector<engine::Node*> drawOrder(engine::Node* node)
{
    // Sorts a copy, so the node's own list keeps its order.
    std::vector<engine::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        if (a->getZOrder() != b->getZOrder())
            return a->getZOrder() < b->getZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

void collect(engine::Node* node, const std::vector<std::string_view>& segments, size_t next,
             std::vector<engine::Node*>& found)
{
    // Hiding a node hides all below it, so the whole subtree is left out. Ancestors of the
    // starting root are not looked at.
    if (!node->isVisible())
        return;
    const std::vector<engine::Node*> children = drawOrder(node);
    auto visitSelf = [&] {
        // A match on a middle segment starts a search of the children for the next one, while the
        // loops below go on looking for the same segment deeper down. With A/B and one A nested in
        // another, a B under the inner A is therefore found twice.
        if (next < segments.size() && matches(*node, segments[next])) {
            if (next + 1 == segments.size()) {
                found.push_back(node);
            } else {
                for (engine::Node* child : children)
                    collect(child, segments, next + 1, found);
            }
        }
    };
    // Children with a negative z order are drawn before their parent and the rest after it, so the
    // node itself is visited between the two loops.
    auto it = children.begin();
    for (; it != children.end() && (*it)->getZOrder() < 0; ++it)
        collect(*it, segments, next, found);
    visitSelf();
    for (; it != children.end(); ++it)
        collect(*it, segments, next, found);
}

} // namespace

std::string classNameOf(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool isShown(const engine::Node& node)
{
    for (const engine::Node* n = &node; n; n = n->getEngineParent())
        if (!n->isVisible())
            return false;
    return true;
}

engine::Rect screenBox(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    // All four corners are converted because a rotated or mirrored node can have its extremes at
    // any of them. A 100 by 50 node turned a quarter gives a box 50 wide and 100 high.
    const engine::Vec2 corners[] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
                                    node.convertToWorldSpace({0, size.height}),
                                    node.convertToWorldSpace({size.width, size.height})};
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string textOf(const engine::Node& node)
{
    if (const auto* label = dynamic_cast<const engine::LabelProtocol*>(&node))
        return label->getString();
    return {};
}

std::vector<engine::Node*> findVisible(engine::Node* root, std::string_view path)
{
    std::vector<engine::Node*> found;
    const std::vector<std::string_view> segments = segmentsOf(path);
    if (root && !segments.empty())
        collect(root, segments, 0, found);
    // A path's last segment can be reached through several ancestors that match; each node counts once.
    std::vector<engine::Node*> unique;
    // Keeps the first occurrence and the order of the rest, on which findTopmost relies when it
    // takes the last element.
    for (engine::Node* node : found)
        if (std::find(unique.begin(), unique.end(), node) == unique.end())
            unique.push_back(node);
    return unique;
}

engine::Node* findTopmost(engine::Node* root, std::string_view path)
{
    const std::vector<engine::Node*> found = findVisible(root, path);
    return found.empty() ? nullptr : found.back();
}

nlohmann::json visibleTree(engine::Node* root)
{
    // A std::function, because the lambda has to call itself for the children.
    std::function<nlohmann::json(engine::Node*)> describe = [&](engine::Node* node) {
        const engine::Rect box = screenBox(*node);
        nlohmann::json entry{{"class", classNameOf(*node)},
                             {"box", {box.origin.x, box.origin.y, box.size.width, box.size.height}}};
        if (!node->getName().empty())
            entry["name"] = node->getName();
        if (std::string text = textOf(*node); !text.empty())
            entry["text"] = std::move(text);
        nlohmann::json children = nlohmann::json::array();
        for (engine::Node* child : drawOrder(node))
            if (child->isVisible())
                children.push_back(describe(child));
        if (!children.empty())
            entry["children"] = std::move(children);
        return entry;
    };
    // A missing or hidden root gives an empty object rather than null.
    if (!root || !root->isVisible())
        return nlohmann::json::object();
    return describe(root);
}

} // namespace host

/*
 * Small helpers without state of their own for the alliance's member windows. The touch tests walk
 * from a node up through its parents, while the name search walks down through the children. The
 * rest turns server values into display text and builds or sends DceAllianceOpt messages.
 */
#include "view/popup/alliance/MemberWindowParts.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/BasePopWindow.h"

#include "MessageTable.h"

#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

namespace member_parts {

namespace {

// The presentation values of a plain floating hint.
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;
constexpr float kMessageTime = 0.5F;

constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

} // namespace

// A node's bounding box is given in its parent's space, so the point is converted there first. A
// node without a parent is tested with the point unchanged, and null contains nothing.
bool contains(const engine::Node* node, engine::Vec2 world)
{
    if (node == nullptr) {
        return false;
    }
    const engine::Node* parent = node->getParent();
    const engine::Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
    return node->boundingBox().containsPoint(local);
}

// Starts with the node itself, so a hidden node fails at once. It does not test the node's own
// box; contains does that.
bool shownAt(const engine::Node* node, engine::Vec2 world)
{
    for (const engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
        if (const auto* list = dynamic_cast<const engine::ScrollView*>(at)) {
            if (!list->getViewRect().containsPoint(world)) {
                return false;
            }
        }
    }
    return node != nullptr;
}

// The nearest window above the node decides. A node outside every window counts as on top.
bool ownerOnTop(const engine::Node* node)
{
    for (const engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (const auto* window = dynamic_cast<const BasePopWindow*>(at)) {
            return PopupWindowManager::getInstance()->getCurrentPopupView() == window;
        }
    }
    return true;
}

// The start node itself is not compared. A child's whole subtree is searched before its next
// sibling, so a deep match can come before a shallower one.
engine::Node* findNamed(engine::Node* node, const std::string& name)
{
    if (node == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void hint(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), kHintFirstValue, 0.0F, false, kHintNumber);
}

void message(const std::string& text)
{
    RVUsualMeths::flyTips(text, engine::Color3B(255, 0, 0), kMessageTime);
}

std::string lastSeenText(int32_t offLineTime)
{
    WorldData* world = WorldData::shared();
    // The subtraction is done in 64 bits. changeTime is applied to the stamp before it is compared
    // with the local time.
    const int64_t seconds = int64_t{world->getLocalTime()} - world->changeTime(offLineTime);
    std::string text;
    // Only the largest unit is shown, rounded down: 90000 seconds give 1 day and 7199 seconds 1
    // hour.
    if (seconds >= kSecondsPerDay) {
        text = std::to_string(seconds / kSecondsPerDay) + langText("160019");
    } else if (seconds >= kSecondsPerHour) {
        text = std::to_string(seconds / kSecondsPerHour) + langText("160018");
    } else if (seconds < kSecondsPerMinute) {
        // Anything under a minute reads as 1 rather than 0, and so does a negative difference when
        // the stamp lies ahead of the local time.
        text = "1" + langText("160017");
    } else {
        text = std::to_string(seconds / kSecondsPerMinute) + langText("160017");
    }
    return text + " " + langText("160020");
}

std::string portraitPicture(const std::string& head)
{
    // Both an empty name and "0" mean that no portrait is set.
    if (head.empty() || head == "0") {
        return "portrait044.png";
    }
    return head + ".png";
}

void send(const DceAllianceOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

// Fills in just the type and the target; a caller adds other fields before passing the request to
// send.
DceAllianceOpt aimedAt(int32_t type, const std::string& userId)
{
    DceAllianceOpt request;
    request.set_type(type);
    request.set_taruserid(userId);
    return request;
}

} // namespace member_parts

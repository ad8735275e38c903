/*
 * Draws and drives one card that rides on an arc while its scroller moves. Creation loads the
 * layout, adds the picture and, for a locked record, a lock, then fills the condition line and
 * cost rows from the configuration. After that each draw works out the geometry afresh from the
 * card's world position and the stored centre `m_origin`, so nothing has to tell a card that it
 * moved. A tap is posted on the notification bus with the record's index; the card itself keeps no
 * selection. The record and the tap area are plain pointers and must outlive the card's use of
 * them.
 */
#include "view/guiExt/ArcScrollCellZpv.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "engine/effects/ParticleSystem.h"
#include "model/DictRead.h"
#include "view/guiExt/ArcScrollViewZpv.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr engine::Color3B kMetColor{0, 255, 0};
constexpr engine::Color3B kUnmetColor{255, 0, 0};
constexpr engine::Color3B kNoConditionColor{166, 166, 166};
/// "Requires level": between a building's name and the level it must reach.
constexpr std::string_view kLevelKey = "200098";
/// "No building needed first."
constexpr std::string_view kNoConditionKey = "200155";
constexpr std::string_view kDescriptionProperty = "lang_des1";
/// The card at the centre lies this much right of the scroller's centre line.
constexpr float kCentreOffset = 7;
// The distance over which a card's share falls from 1 to 0; the two values below are what it has
// at share 0.
constexpr float kSpan = 320;
// Not a floor: at twice `kSpan` the share is -1 and the scale becomes 0.8 - 0.2 = 0.6.
constexpr float kSmallestScale = 0.8F;
constexpr float kDimmestBrightness = 0.3F;
/// How far the up and bottom points lie from the picture.
constexpr float kPointReach = 66;
/// The picture's anchor: its point 30 % up from its foot stands at the origin of the card's tap box.
constexpr engine::Vec2 kPictureAnchor{0.5F, 0.3F};

// Tells `UpgradeCell01` how to read the number after it: a resource index for a resource row, the
// first number of an "item" entry for an item row.
enum CostRowKind {
    kResourceRow = 0,
    kItemRow = 1,
};

/// The resources a card may cost, in the order their rows show, with their resource index.
struct CostField {
    std::string_view field;
    int resource;
};
// The order decides the placing: the first field with a positive amount takes the first cost node.
// The indices do not follow that order, so keep each pair together.
constexpr CostField kCostFields[] = {{"food", 1}, {"wood", 0}, {"iron", 2}, {"stone", 3}};

engine::Dictionary* configRow(const std::string& id)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(id);
}

} // namespace

ArcScrollCellZpv::ArcScrollCellZpv(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin, int kind,
                                   int buildPosition)
    : m_record(record), m_kind(kind), m_tapArea(tapArea), m_origin(origin), m_buildPosition(buildPosition)
{
}

// Returns null when there is no record or the node fails to initialise. The failed card is deleted
// directly, as it has not been handed to the autorelease pool yet.
ArcScrollCellZpv* ArcScrollCellZpv::create(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin,
                                           int kind, int buildPosition)
{
    auto* card = new ArcScrollCellZpv(record, tapArea, origin, kind, buildPosition);
    if (!card->initCard()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

ArcScrollCellZpv::~ArcScrollCellZpv() = default;

// The strings are the names the layout is matched by, so a rename has to be made on both sides.
// The code below tests the bound members for null before using them.
void ArcScrollCellZpv::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buttonTxt", m_buttonTxt);
    bind.member("m_buildConditionTxt", m_buildConditionTxt);
    bind.member("m_button", m_button);
    bind.member("m_buttonNode", m_buttonNode);
    bind.member("m_txtNode", m_txtNode);
    bind.member("m_underBase", m_underBase);
    bind.member("m_resNode1", m_resNode1);
    bind.member("m_resNode2", m_resNode2);
    bind.handler("onDetailClick", this, &ArcScrollCellZpv::onDetailClick);
}

// The layout is loaded first because the picture and the lock become children of its `m_button`,
// and `updateCondition` at the end needs its labels and cost nodes.
bool ArcScrollCellZpv::initCard()
{
    if (!init() || !m_record) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(kCardSize);

    m_picture = RVReloadRes::create_sprite(m_record->getPicture());
    if (m_record->isLocked()) {
        RVUsualMeths::makeSpriteGray(m_picture, true, false);
        m_lockIcon = RVReloadRes::create_sprite(kLockFrame);
        RVUsualMeths::setSpriteMaxSize(m_lockIcon, kLockSize, true);
        if (m_button) {
            m_button->addChild(m_lockIcon, kLockZOrder);
        }
        RVUsualMeths::makeSpriteGray(m_lockIcon, true, false);
        RVUsualMeths::makeSpriteGray(m_picture, true, false);
    }
    RVUsualMeths::setSpriteMaxSize(m_picture, m_record->getPictureSize(), true);
    m_picture->setAnchorPoint(kPictureAnchor);
    if (m_button) {
        m_button->addChild(m_picture, kPictureZOrder);
    }
    if (m_buttonTxt) {
        m_buttonTxt->setString(m_record->getName());
    }
    updateCondition();
    return true;
}

// The target is picked by the count so far, and the count rises even if no row can be made, so a
// failed first row still uses up the first node.
void ArcScrollCellZpv::addCostRow(int rowKind, int resource, int amount)
{
    engine::Node* target = m_costRows == 0 ? m_resNode1.getObject() : m_resNode2.getObject();
    ++m_costRows;
    UpgradeCell01* row = UpgradeCell01::create(rowKind, resource, amount, RV_ITOA(m_buildPosition), false,
                                               static_cast<float>(kCostRowWidth));
    if (row && target) {
        target->addChild(row);
    }
}

// Can be called repeatedly, since it clears both cost nodes before filling them. Resource rows are
// added before item rows: a card costing food, iron and one item shows food in the first node and
// the other two in the second.
void ArcScrollCellZpv::updateCondition()
{
    if (m_resNode1) {
        m_resNode1->removeAllChildren();
    }
    if (m_resNode2) {
        m_resNode2->removeAllChildren();
    }
    // Without this reset a rebuild would put its first row into the second node.
    m_costRows = 0;
    const engine::Dictionary* row = configRow(m_record->getRowId());
    const std::string limits = dict_read::text(row, "building_limit");
    if (m_buildConditionTxt) {
        if (!limits.empty()) {
            std::vector<std::string> requirements;
            RVUsualMeths::splitStrByTag(limits, "|", requirements);
            // Each pass overwrites the same label, so the last requirement is the one left
            // showing: "10;3|20;5" ends with the name of 20 and level 5. A missing part becomes
            // empty text, which `atoi` reads as 0.
            for (const std::string& requirement : requirements) {
                std::vector<std::string> parts;
                RVUsualMeths::splitStrByTag(requirement, ";", parts);
                const std::string type = parts.empty() ? "" : parts[0];
                const std::string level = parts.size() > 1 ? parts[1] : "";
                const std::string name = langText(dict_read::text(configRow(type), "name"));
                // Coloured by the requirement it shows, not by any earlier one: every requirement must be met before
                // the building can be built, so a shown requirement that is not met stays red even when an earlier
                // one is.
                const bool met = FunctionBuildingController::getInstance()->checkExistBuildByTypeLv(
                    std::atoi(type.c_str()), std::atoi(level.c_str()));
                m_buildConditionTxt->setString(name + " " + langText(std::string(kLevelKey)) + level);
                m_buildConditionTxt->setColor(met ? kMetColor : kUnmetColor);
            }
        } else {
            m_buildConditionTxt->setString(langText(std::string(kNoConditionKey)));
            m_buildConditionTxt->setColor(kNoConditionColor);
        }
    }
    for (const CostField& cost : kCostFields) {
        const int amount = dict_read::value(row, cost.field).intValue();
        if (amount > 0) {
            addCostRow(kResourceRow, cost.resource, amount);
        }
    }
    const std::string items = dict_read::text(row, "item");
    if (!items.empty()) {
        std::vector<std::string> entries;
        RVUsualMeths::splitStrByTag(items, "|", entries);
        for (const std::string& entry : entries) {
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(entry, ";", parts);
            // An entry needs both an id and an amount; "7;2|8" gives one row for 7 and skips 8.
            if (parts.size() < 2) {
                continue;
            }
            addCostRow(kItemRow, std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()));
        }
    }
}

// World space makes the result comparable with `m_origin` and lets it follow the scrolling
// content. If the layout gave no `m_buttonNode`, the same point is taken in the card's own space.
engine::Vec2 ArcScrollCellZpv::referencePoint() const
{
    return m_buttonNode ? m_buttonNode->convertToWorldSpace(kReferencePoint) : convertToWorldSpace(kReferencePoint);
}

// The gap is positive when the card lies left of the centre. Both ends count: 66 is still at the
// centre, 66.5 is not.
bool ArcScrollCellZpv::checkValide() const
{
    const float gap = m_origin.x - referencePoint().x;
    return gap >= -kCentreReach && gap <= kCentreReach;
}

// The fraction is cut off before the sign is dropped, so gaps of 12.9 and -12.9 both give 12.
int ArcScrollCellZpv::getWorldGapX() const
{
    return std::abs(static_cast<int>(m_origin.x - referencePoint().x));
}

// Reads positions and writes only appearance, so it can run on every draw. `m_arcPoint` is kept
// for both kinds of card.
void ArcScrollCellZpv::updateGeometry()
{
    const engine::Vec2 point = referencePoint();
    // Beyond the radius the arc has no height; such cards lie off the strip.
    const float ratio = std::clamp((point.x - m_origin.x) / kRadius, -1.0F, 1.0F);
    // The sine of the arc cosine is the height of a unit circle at that ratio. A card 360 points
    // off has ratio 0.6 and height 0.8, so it stands 480 above the centre; a card at the centre
    // stands 600 above it.
    m_arcPoint = {point.x, m_origin.y + kRadius * std::sin(std::acos(ratio))};
    if (m_txtNode && m_buttonNode) {
        // The arc point is in world space, while the text node is placed in the space of
        // `m_buttonNode`, hence the conversion.
        m_txtNode->setPosition(m_buttonNode->convertToNodeSpace(m_arcPoint));
    }
    // Cards of the fixed kind keep their full size and colour and only get their text lifted.
    if (m_kind == ArcScrollViewZpv::kFixedKind) {
        return;
    }
    // The share is 1 for a card 7 points right of the centre. Another 160 points away it is 0.5,
    // which gives scale 0.9, brightness 0.65 and a grey of 165.
    const float share = (kSpan - std::abs(m_origin.x - point.x + kCentreOffset)) / kSpan;
    const float scale = std::clamp(kSmallestScale + (1 - kSmallestScale) * share, 0.0F, 1.0F);
    // Far cards get a negative share, and the clamp keeps the brightness within 0 to 1 so that the
    // cast to a byte below stays in range.
    const float brightness = std::clamp(kDimmestBrightness + (1 - kDimmestBrightness) * share, 0.0F, 1.0F);
    const auto grey = static_cast<uint8_t>(brightness * 255);
    if (m_picture) {
        m_picture->setColor({grey, grey, grey});
        m_picture->setScale(scale);
    }
    if (m_buttonTxt) {
        m_buttonTxt->setScale(scale);
    }
}

// Scrolling moves the content and not the card's own position, so the geometry is refreshed here,
// before the children are drawn with it.
void ArcScrollCellZpv::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags)
{
    updateGeometry();
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

// The property holds a text key, which is translated before it is shown. When no window can be
// made, nothing opens.
void ArcScrollCellZpv::onDetailClick()
{
    const std::string key =
        RVUsualMeths::getPropValueByPropName(m_record->getRowId(), std::string(kDescriptionProperty));
    if (TipsWindow* window = TipsWindow::create(langText(key), engine::TextHAlignment::Center)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

// Swaps the pointers and the centre only. The condition line and costs follow after
// `updateCondition`; the picture, lock and name stay as `initCard` built them.
void ArcScrollCellZpv::setData(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin)
{
    m_record = record;
    m_tapArea = tapArea;
    m_origin = origin;
}

// World position 66 points above the button's own position; `getBottomPoint` mirrors it below.
// Both give the zero point when the layout lacks a node, which a caller can't tell from a real
// position.
engine::Vec2 ArcScrollCellZpv::getUpPoint() const
{
    if (!m_button || !m_buttonNode) {
        return {};
    }
    return m_buttonNode->convertToWorldSpace(m_button->getPosition() + engine::Vec2(0, kPointReach));
}

engine::Vec2 ArcScrollCellZpv::getBottomPoint() const
{
    if (!m_button || !m_buttonNode) {
        return {};
    }
    return m_buttonNode->convertToWorldSpace(m_button->getPosition() - engine::Vec2(0, kPointReach));
}

// Accepts only touches that start on the button, and clears the mark left by an earlier drag.
bool ArcScrollCellZpv::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchMoved = false;
    return isNodeContainTouch(m_button, touch);
}

// There is no tolerance: a single move event is enough to stop the touch from counting as a tap.
void ArcScrollCellZpv::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    m_touchMoved = true;
}

void ArcScrollCellZpv::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_touchMoved) {
        return;
    }
    const bool onCard = isNodeContainTouch(m_button, touch);
    // On the swipeable arc the finger must also lift inside the shared tap area, so a visible card
    // outside it does not react.
    const bool counted =
        m_kind == ArcScrollViewZpv::kFixedKind ? onCard : onCard && isNodeContainTouch(m_tapArea, touch);
    if (!counted) {
        return;
    }
    // Observers of the notice may remove this card. The extra reference keeps it alive until the
    // members used after the post have been read.
    const engine::RefPtr<ArcScrollCellZpv> hold(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        ArcScrollViewZpv::kCellClickNotice, engine::Integer::create(m_record->getIndex()));
    // The click effect belongs to the swipeable arc only and comes after the notice, so it is
    // added to the card as the observers left it.
    if (m_kind != ArcScrollViewZpv::kFixedKind) {
        engine::ParticleSystem* effect = ParticleManager::createParticle("click", engine::Vec2(), 0, nullptr);
        if (effect && m_button) {
            effect->setPosition(kEffectPoint);
            m_button->addChild(effect, kEffectZOrder);
        }
    }
}

// Touches are received only while the card is in a running scene; `onExit` undoes this
// registration, so the two must stay paired.
void ArcScrollCellZpv::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ArcScrollCellZpv::onExit()
{
    engine::Node::onExit();
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
}

/*
 * Shows the hourly production of the four city resources, one scrollable row for each, with a
 * summary line for each on the page itself. The page builds its layout and scroll view first, then
 * creates the rows. Each row works out its base output and bonuses, asks the page for the bonus of
 * boosted buildings, and hands the total back for the summary line. The row therefore needs its
 * page before its first refresh. While in the scene, rows recalculate on the resource
 * notification, and the page separately stores city defence values from another one.
 */
#include "view/popup/city/MainCityWindow.h"

#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

// Observed by each row between its onEnter and onExit; the defence notification below is observed
// by the page.
constexpr std::string_view kResourcesChanged = "city_resources_update";
constexpr std::string_view kDefenceUpdated = "dealUsrRcdSuccess";

using namespace city_resource;
/// The bonus helper numbers the resources food, wood, iron, silver.
constexpr int kBonusFood = 0;
constexpr int kBonusWood = 1;
constexpr int kBonusIron = 2;
/// Science values are kept in hundredths of a percent.
constexpr double kScienceScale = 100;
constexpr double kPercent = 100;
constexpr double kSecondsPerHour = 3600;
constexpr float kIconSize = 100;
constexpr int kTipKeyBase = 220383;
constexpr engine::Vec2 kTipLift{0, 50};
constexpr float kTipPadding = 40;
constexpr float kTipHeight = 40;
constexpr engine::Color3B kLockedLine{254, 255, 255};
constexpr engine::Color3B kOpenIronLine{65, 249, 0};

struct KindInfo {
    const char* icon;
};
/// By resource kind: wood, food, iron, silver.
constexpr std::array<KindInfo, city_resource::kCount> kKinds = {{
    {"item_030.png"},
    {"item_037.png"},
    {"item_034.png"},
    {"item_032.png"},
}};
/// The order in which the rows are made; the first made lies lowest.
constexpr std::array<int, city_resource::kCount> kRowOrder = {city_resource::kIron, city_resource::kSilver,
                                                              city_resource::kWood, city_resource::kFood};

std::string figure(int value)
{
    return RV_CMD_ITOA(value) + "/h";
}

/// A share of the base in percent: the product in single precision, the division in double, then truncated.
int partOf(int base, double percent)
{
    // Base 1250 at 12.5 percent gives a product of 15625 and a result of 156. A float holds every
    // whole number only up to 16777216, so larger products can be rounded before the division.
    const float product = static_cast<float>(base) * static_cast<float>(percent);
    return static_cast<int>(static_cast<double>(product) / kPercent);
}

// Puts the value where the caption's scaled width ends, counted from the caption's x: x 10, width
// 80 and scale 0.5 give 50. That is the right edge only for a caption anchored at its left. The
// caption's text must be set before the call, because the width depends on it.
void placeAfter(RVLabel* value, RVLabel* caption)
{
    if (value && caption) {
        value->setPositionX(caption->getPositionX() + caption->getContentSize().width * caption->getScaleX());
    }
}

} // namespace

// --- the page ------------------------------------------------------------------------------------------------------

MainCityWindow::MainCityWindow() = default;
MainCityWindow::~MainCityWindow() = default;

// The quoted names tie layout nodes to members, so renaming a member must not change its string
// unless the layout changes too. Later code tests most of these members before using them.
void MainCityWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_foodNumTTF", m_foodNumTTF);
    bind.member("m_woodNumTTF", m_woodNumTTF);
    bind.member("m_ironNumTTF", m_ironNumTTF);
    bind.member("m_silverNumTTF", m_silverNumTTF);
    bind.member("m_infoTTF", m_infoTTF);
    bind.member("m_bg", m_bg);
}

bool MainCityWindow::init(int buildingKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowUiType);
    m_buildingKey = buildingKey;
    holdSheet(RVReloadRes::kCommonPattern.data(), kSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    BuildDataInfoFun record;
    // The record is copied, and a key without a building leaves the default one, so a title is
    // composed in either case.
    if (const BuildDataInfoFun* found = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingKey)) {
        record = *found;
    }
    std::string title = record.name.empty() ? std::string() : langText(record.name) + " ";
    title += RegionalController::shared()->getLangForKey1("220177", RV_ITOA(record.level));
    // The suffix is added at the maximum level and also above it.
    if (record.level >= WorldData::shared()->buildingMaxLevel) {
        title += langText("220161");
    }
    setWindowTitleName(title, "");

    // The extra window height goes to the list area and the background alike. This has to happen
    // before the scroll view is created, since that takes its visible size from the list area.
    const float extra = getWindowExtHeight();
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extra});
    }
    if (m_bg) {
        const engine::Size size = m_bg->getPreferredSize();
        m_bg->setPreferredSize({size.width, size.height + extra});
    }
    if (m_infoList) {
        engine::ScrollView* scroll = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(scroll);
        m_scrollView = scroll;
    }
    setLabelString(m_infoTTF, langText("220276"));
    // Needs the scroll view made above; without it the method would set the line colours and
    // return before making rows.
    updateWindowInfo();
    return true;
}

void MainCityWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(kDefenceUpdated, &MainCityWindow::onUpdateDefenseHandler);
}

// Colours the iron and silver summary lines, then fills the scroll view. Rows are added without
// removing earlier ones, so a second call would stack another set on top of the first.
void MainCityWindow::updateWindowInfo()
{
    auto* buildings = FunctionBuildingController::getInstance();
    const int mainLevel = buildings->getMainBuildingLv();
    if (m_ironNumTTF) {
        // Iron gets a colour in both states, while silver is recoloured only when locked and
        // otherwise keeps the colour it already has.
        m_ironNumTTF->setColor(mainLevel < buildings->extraResLevel1 ? kLockedLine : kOpenIronLine);
    }
    if (m_silverNumTTF && mainLevel < buildings->extraResLevel2) {
        m_silverNumTTF->setColor(kLockedLine);
    }
    if (!m_scrollView || !m_infoList) {
        return;
    }
    for (size_t n = 0; n < kRowOrder.size(); ++n) {
        // Creating a row already runs its first updateInfo, which writes the matching summary line
        // through the page pointer passed here.
        ResInfoCell* row = ResInfoCell::create(kRowOrder.at(n), m_buildingKey, this);
        if (!row) {
            continue;
        }
        // Positions count upwards from the bottom: iron at 0, silver one step up, wood two, food
        // three and so on top.
        row->setPosition(0, kRowStep * static_cast<float>(n));
        // The row refuses every touch until it has this node, which limits touches to the visible
        // list area.
        row->setTouchNode(m_infoList);
        m_scrollView->addChild(row);
    }
    const engine::Size area = m_infoList->getContentSize();
    // When all rows fit, the list has nothing to scroll, so dragging is switched off.
    if (kListHeight <= area.height) {
        m_scrollView->setTouchEnabled(false);
    }
    m_scrollView->setContentSize({area.width, kListHeight});
    // Aligns the top of the content with the top of the view. A 600 high list in a 400 high area
    // would start at -200, showing the upper rows first.
    m_scrollView->setContentOffset({0, area.height - kListHeight}, false);
}

// Sums what running boosts add for all buildings of one type. With para1 1000, a resource bonus of
// 0.25 and boostPercent 50, a building yields 1250 and contributes 625. A type with no boosted
// building gives 0.
int MainCityWindow::getGoodsAdd(int buildingType) const
{
    auto* buildings = FunctionBuildingController::getInstance();
    const auto now = static_cast<double>(static_cast<int64_t>(WorldData::shared()->getWorldTime()));
    double sum = 0;
    for (const auto& [key, record] : WorldData::shared()->buildings) {
        // A boost ending exactly now no longer counts.
        if (record.type != buildingType || record.effectTime <= now) {
            continue;
        }
        // Stays 0 for a type outside the three branches, silver included, so the factor is then 1
        // and para1 is used as it is.
        float bonus = 0;
        if (buildingType == kWoodBuilding) {
            bonus = RVUsualMeths::getResourceEffectByType(kBonusWood);
        } else if (buildingType == kFoodBuilding) {
            bonus = RVUsualMeths::getResourceEffectByType(kBonusFood);
        } else if (buildingType == kIronBuilding) {
            bonus = RVUsualMeths::getResourceEffectByType(kBonusIron);
        }
        // A bonus below -1 would turn the output negative; the floor makes it 0 instead.
        const float factor = std::max(0.0F, 1 + bonus);
        const float output = static_cast<float>(record.para1) * factor;
        // Truncating inside the loop drops fractions building by building: two contributions of
        // 10.6 give 20, not 21.
        sum = std::trunc(sum + static_cast<double>(output) * (buildings->boostPercent / kPercent));
    }
    return static_cast<int>(sum);
}

RVLabel* MainCityWindow::summaryLine(int kind) const
{
    switch (kind) {
    case city_resource::kWood:
        return m_woodNumTTF;
    case city_resource::kFood:
        return m_foodNumTTF;
    case city_resource::kIron:
        return m_ironNumTTF;
    case city_resource::kSilver:
        return m_silverNumTTF;
    default:
        return nullptr;
    }
}

// Called by the rows on each refresh with base and bonus already added together.
void MainCityWindow::setProductionShow(int kind, int amount)
{
    setLabelString(summaryLine(kind), langText("220278") + ":" + RV_CMD_ITOA(amount) + "/h");
}

// Copies the defence value and its time from the message into the shared world configuration. An
// object that does not yield a dictionary changes nothing.
void MainCityWindow::onUpdateDefenseHandler(engine::Ref* object)
{
    const engine::Dictionary* values = RVUsualMeths::dynamciCaseDictNull(object);
    if (!values) {
        return;
    }
    WorldAllConfig& config = WorldData::shared()->worldConfig;
    config.cityDefenceValue = dict_read::integer(values, "cityDefValue");
    config.lastDefenceTime = dict_read::number(values, "lastCityDefTime");
    // This is the local manager's time at handling, unlike the time above, which comes from the
    // message.
    config.defenceValueTime = WorldNewManager::getTime();
}

// --- one row -------------------------------------------------------------------------------------------------------

ResInfoCell::ResInfoCell() = default;
ResInfoCell::~ResInfoCell() = default;

void ResInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_info2Node", m_info2Node);
    bind.member("m_baseTTF", m_baseTTF);
    bind.member("m_effectTTF", m_effectTTF);
    bind.member("m_effectInfoTTF", m_effectInfoTTF);
    bind.member("m_baseInfoTTF", m_baseInfoTTF);
    bind.member("m_scienceETTF", m_scienceETTF);
    bind.member("m_talentETTF", m_talentETTF);
    bind.member("m_buildETTF", m_buildETTF);
    bind.member("m_weaponETTF", m_weaponETTF);
    bind.member("m_vipETTF", m_vipETTF);
    bind.member("m_tipNode", m_tipNode);
    bind.member("m_tipScaleP", m_tipScaleP);
    bind.member("m_tipTTF", m_tipTTF);
    bind.member("m_icon0", m_icons[0]);
    bind.member("m_icon1", m_icons[1]);
    bind.member("m_icon2", m_icons[2]);
    bind.member("m_icon3", m_icons[3]);
    bind.member("m_mianNode", m_mianNode);
    bind.member("m_lockNode", m_lockNode);
    bind.member("m_lockInfoLabel", m_lockInfoLabel);
}

// The building key is accepted but not used; the row depends on its kind and its page.
bool ResInfoCell::init(int kind, int /*buildingKey*/, MainCityWindow* owner)
{
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Both fields must be set before updateInfo below, which selects its figures by kind and
    // reaches the page through the pointer.
    m_ownerWindow = owner;
    m_resType = kind;
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        // The check keeps at() from throwing; a kind outside the table gets no icon.
        if (kind >= 0 && kind < city_resource::kCount) {
            if (engine::Sprite* icon = RVReloadRes::create_sprite(kKinds.at(static_cast<size_t>(kind)).icon)) {
                RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconSize), true);
                m_iconNode->addChild(icon);
            }
        }
    }
    updateInfo(nullptr);
    return true;
}

// Registers for the notification and for touches on every entry, so onExit has to undo both or the
// row would be registered again on its next entry.
void ResInfoCell::onEnter()
{
    RvAnimNode::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &ResInfoCell::updateInfo,
                                                                                    kResourcesChanged);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ResInfoCell::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kResourcesChanged);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

// The lock state is not stored anywhere but read from the lock node's visibility. A row without
// that node counts as unlocked.
bool ResInfoCell::isLocked() const
{
    return m_lockNode && m_lockNode->isVisible();
}

// Returns null for an index outside the icon array.
engine::Sprite* ResInfoCell::getIcon(int index) const
{
    return index >= 0 && index < static_cast<int>(m_icons.size()) ? m_icons.at(static_cast<size_t>(index)).getObject()
                                                                  : nullptr;
}

// Recalculates the whole row and the page's summary line. It serves as notification callback and
// as the first fill from init, and ignores its argument, so null is fine.
void ResInfoCell::updateInfo(engine::Ref* /*object*/)
{
    auto* buildings = FunctionBuildingController::getInstance();
    const int mainLevel = buildings->getMainBuildingLv();
    // Hidden first because isLocked reads this node; a lock left over from an earlier refresh
    // would otherwise survive the level being reached.
    setVisibleIf(m_lockNode, false);
    setVisibleIf(m_info2Node, false);
    int base = 0;
    double vipPercent = 0;
    int effectId = 0;
    int buildingType = 0;
    const auto lockAt = [&](int level) {
        setLabelString(m_lockInfoLabel, RegionalController::shared()->getLangForKey1("220187", RV_ITOA(level)));
        setVisibleIf(m_lockNode, true);
    };
    switch (m_resType) {
    case city_resource::kWood:
        base = static_cast<int>(buildings->woodPerHour);
        vipPercent = RVUsualMeths::getVipEffectValueById(kVipProductionEffect);
        effectId = kWoodEffect;
        buildingType = kWoodBuilding;
        break;
    case city_resource::kFood:
        base = static_cast<int>(buildings->foodPerHour);
        vipPercent = RVUsualMeths::getVipEffectValueById(kVipProductionEffect);
        effectId = kFoodEffect;
        buildingType = kFoodBuilding;
        break;
    case city_resource::kIron:
        buildingType = kIronBuilding;
        // Below the required main building level, the base comes from the per-second rate: 0.5 a
        // second shows as 1800 an hour. The VIP percentage stays 0 and the effect id stays 0 for
        // the lookups below.
        if (mainLevel < buildings->extraResLevel1) {
            base = static_cast<int>(buildings->ironPerSec * kSecondsPerHour);
            lockAt(buildings->extraResLevel1);
        } else {
            base = static_cast<int>(buildings->ironPerHour);
            vipPercent = RVUsualMeths::getVipEffectValueById(kVipProductionEffect);
            effectId = kIronEffect;
        }
        break;
    case city_resource::kSilver:
        buildingType = kSilverBuilding;
        if (mainLevel < buildings->extraResLevel2) {
            base = static_cast<int>(buildings->silverPerSec * kSecondsPerHour);
            lockAt(buildings->extraResLevel2);
        } else {
            // Unlocked silver takes no VIP percentage, unlike the other three resources.
            base = static_cast<int>(buildings->silverPerHour);
            effectId = kSilverEffect;
        }
        break;
    default:
        break;
    }
    const double talentPercent = CommanderControl::getInstance()->getDataByEffect(effectId);
    const auto& science = WorldData::shared()->scienceEffects;
    const auto found = science.find(effectId);
    // An effect without a science entry counts as 0 percent; a stored 750 becomes 7.5.
    const double sciencePercent = found != science.end() ? found->second / kScienceScale : 0;

    const int vipPart = partOf(base, vipPercent);
    const int talentPart = partOf(base, talentPercent);
    const int sciencePart = partOf(base, sciencePercent);
    const int equipmentPart = 0;
    const int buildingPart = m_ownerWindow ? m_ownerWindow->getGoodsAdd(buildingType) : 0;
    // Adds parts that are already truncated, so the bonus equals the sum of the figures listed.
    // Base 1000 with VIP 10, talent 5 and science 7.5 percent gives 100, 50 and 75; with 200 from
    // buildings the bonus is 425 and the summary shows 1425.
    const int bonus = vipPart + talentPart + sciencePart + buildingPart + equipmentPart;

    // Must follow the switch, where lockAt may have shown the lock node.
    setVisibleIf(m_info2Node, !isLocked());
    if (m_ownerWindow) {
        // Runs for locked rows too, so their summary line still gets an amount.
        m_ownerWindow->setProductionShow(m_resType, base + bonus);
    }
    setLabelString(m_baseInfoTTF, langText("220190") + ":");
    setLabelString(m_baseTTF, figure(base));
    setLabelString(m_effectInfoTTF, langText("220277") + ":");
    setLabelString(m_effectTTF, figure(bonus));
    setLabelString(m_vipETTF, figure(vipPart));
    setLabelString(m_talentETTF, figure(talentPart));
    setLabelString(m_scienceETTF, figure(sciencePart));
    setLabelString(m_weaponETTF, figure(equipmentPart));
    setLabelString(m_buildETTF, figure(buildingPart));
    // Placed last, since the captions' widths are known only once their texts are set.
    placeAfter(m_baseTTF, m_baseInfoTTF);
    placeAfter(m_effectTTF, m_effectInfoTTF);
}

// Accepts a touch inside both the list area and this row's main node; the list test rejects rows
// scrolled out of view. A touch on one of the icons also opens the tip.
bool ResInfoCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_listArea || !isNodeContainTouch(m_listArea, touch) || !m_mianNode ||
        !isNodeContainTouch(m_mianNode, touch)) {
        return false;
    }
    for (const SafeObject<engine::Sprite>& icon : m_icons) {
        if (!icon || !isNodeContainTouch(icon, touch)) {
            continue;
        }
        if (m_tipNode) {
            // The icon's position is used unconverted, so the tip node has to share the icons'
            // coordinate space.
            m_tipNode->setPosition(icon->getPosition() + kTipLift);
            m_tipNode->setVisible(true);
        }
        // The icon's tag selects the text: tag 2 gives key 220385.
        setLabelString(m_tipTTF, langText(RV_ITOA(kTipKeyBase + icon->getTag())));
        if (m_tipScaleP && m_tipTTF) {
            // Measured after the text is set, so the bubble fits the new tip: a 100 wide text
            // gives a width of 140.
            m_tipScaleP->setPreferredSize({m_tipTTF->getContentSize().width + kTipPadding, kTipHeight});
        }
        break;
    }
    // True even when no icon was hit; accepting the touch is what lets onTouchEnded follow and
    // hide the tip.
    return true;
}

void ResInfoCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    setVisibleIf(m_tipNode, false);
}

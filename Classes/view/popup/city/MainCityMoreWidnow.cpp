/*
 * Breaks the hourly output of one resource down into its sources. The page adds up boosts and
 * percentage effects, then fills a scroll view from the bottom upwards: a row for each building of
 * the resource, the share lines over a common frame, and a summary on top. A running height is
 * carried through all of these steps and finally sets the content size and the scroll position, so
 * the order of the steps is the order on screen. Touching a building row moves the city view to
 * that building and closes the popups; removing the page opens the main city window.
 */
#include "view/popup/city/MainCityMoreWidnow.h"

#include "view/popup/building/BuildWindowParts.h"
#include "view/popup/city/MainCityWindow.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <utility>
#include <vector>

using build_window::setLabelString;
using build_window::setVisibleIf;
using namespace city_resource;

namespace {

constexpr int kKeep = 400000000;
constexpr int kSheet = 508;
constexpr double kPercent = 100;
constexpr float kInfoLineX = 120;
constexpr float kMsgLineX = 70;
constexpr float kSummaryX = 50;
constexpr float kRowsGap = 20;
constexpr float kSummaryGap = 10;
constexpr float kSummaryStep = 170;
constexpr float kFramePad = 40;
constexpr float kIconSize = 80;
constexpr engine::Vec2 kBusyIconAt{-70, 0};
constexpr engine::Vec2 kGainAt{-90, -70};
constexpr int kGainFrames = 16;
constexpr float kGainDelay = 0.1F;
constexpr float kGainScale = 2;
constexpr uint8_t kGainOpacity = 175;
/// The talents' caption of a bonus line. The key that this window's description gives it, 220113, is also the
/// confirmation panel's check-box text, shown whenever a caller asks for the box; a key holds one text, so the
/// caption takes the talents' own text.
constexpr const char* kTalentCaption = "220384";

std::string level(int value)
{
    return RegionalController::shared()->getLangForKey1("220177", RV_ITOA(value));
}

std::string figure(int value)
{
    return RV_CMD_ITOA(value) + "/h";
}

/// A share in percent: the product in single precision, the division in double, kept in single precision.
float shareOf(int base, float percent)
{
    // For a base of 1200 and 15 percent this gives 180.
    return static_cast<float>(static_cast<double>(static_cast<float>(base) * percent) / kPercent);
}

/// A boost counts while it ends at least a whole second from now.
bool boostRuns(const BuildDataInfoFun& record)
{
    const double now = WorldData::shared()->getWorldTime();
    return record.effectTime > 0 && static_cast<int64_t>(record.effectTime - now) > 0;
}

int outputOf(const BuildDataInfoFun& record)
{
    // Entry 1 of the parameters holds the output as text. A missing entry counts as 0, and so does
    // text that does not begin with a number.
    const auto found = record.paras.find(1);
    return found != record.paras.end() ? std::atoi(found->second.c_str()) : 0;
}

// The same entry as in outputOf, but unparsed, so the row shows it exactly as it is stored.
std::string outputTextOf(const BuildDataInfoFun& record)
{
    const auto found = record.paras.find(1);
    return found != record.paras.end() ? found->second : std::string();
}

/// Puts `value` so that it ends where `next` begins.
void placeBefore(RVLabel* value, RVLabel* next)
{
    if (value && next) {
        // Measures the scaled text width, so it has to run after the text is set. With the next
        // label at 200 and a text 80 wide at scale 0.5, the value is put at 160.
        value->setPositionX(next->getPositionX() - value->getContentSize().width * value->getOriginScaleX());
    }
}

/// Puts `value` so that it begins where `previous` ends.
void placeAfter(RVLabel* value, RVLabel* previous)
{
    if (value && previous) {
        value->setPositionX(previous->getPositionX() + previous->getContentSize().width * previous->getOriginScaleX());
    }
}

} // namespace

// --- the page ------------------------------------------------------------------------------------------------------

MainCityMoreWidnow::MainCityMoreWidnow() = default;
MainCityMoreWidnow::~MainCityMoreWidnow() = default;

void MainCityMoreWidnow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_infoList", m_infoList);
}

// Order matters: the type is stored first because updateWindowInfo reads it, the sheet is held
// before pictures are created from it, and the list is resized before the scroll view copies its
// size.
bool MainCityMoreWidnow::init(int openArg, int resType)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_openArg = openArg;
    m_resType = resType;
    // The building pictures and the resource icons share the keep's page sheet.
    holdSheet(RVReloadRes::kCommonPattern.data(), kSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The list takes over whatever height the background gains. A gain of 120 moves it down by 120
    // and makes it 120 taller. Without a background both heights are 0 and the list stays as it
    // is.
    const int before = m_buildBG ? static_cast<int>(m_buildBG->getContentSize().height) : 0;
    changeShowBgHeight(m_buildBG);
    const int after = m_buildBG ? static_cast<int>(m_buildBG->getContentSize().height) : 0;
    const int grow = after - before;
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(grow));
        m_infoList->setContentSize({std::trunc(size.width), std::trunc(size.height) + static_cast<float>(grow)});
        engine::ScrollView* scroll = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(scroll);
        m_scrollView = scroll;
    }
    updateWindowInfo();
    return true;
}

// Only adds children and clears none, so it expects an empty scroll view. Without the list or the
// scroll view it does nothing.
void MainCityMoreWidnow::updateWindowInfo()
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    auto* buildings = FunctionBuildingController::getInstance();
    // Stays 0 for a type outside the four resources. The casts drop any fraction of an hourly
    // figure.
    int base = 0;
    switch (m_resType) {
    case kWood:
        base = static_cast<int>(buildings->woodPerHour);
        break;
    case kFood:
        base = static_cast<int>(buildings->foodPerHour);
        break;
    case kIron:
        base = static_cast<int>(buildings->ironPerHour);
        break;
    case kSilver:
        base = static_cast<int>(buildings->silverPerHour);
        break;
    default:
        break;
    }
    const int effectId = effectIdOf(m_resType);
    const int buildingType = buildingTypeOf(m_resType);
    const float total = RVUsualMeths::getEffectValueById(effectId, true);
    const float vip = RVUsualMeths::getVipEffectValueById(effectId);
    const float talent = CommanderControl::getInstance()->getDataByEffect(effectId);
    // What remains of the total once the two separately shown sources are taken out, so that the
    // three lines add up to the total again. With 50 in all, 10 from vip and 15 from talents, 25
    // is left.
    const float other = total - vip - talent;

    double boostSum = 0;
    std::vector<std::pair<int, int>> list;
    for (const auto& [key, record] : WorldData::shared()->buildings) {
        if (record.type != buildingType) {
            continue;
        }
        if (boostRuns(record)) {
            // A boosted building adds its own output once more, raised by the total percentage.
            // The sum is cut to a whole number after each building: at 25 percent, outputs of 100
            // and 33 give 125, then 166.25, kept as 166.
            boostSum = std::trunc(boostSum + outputOf(record) * (1 + total / kPercent));
        }
        list.emplace_back(key, record.level);
    }
    // Highest level first; the stable sort leaves buildings of equal level in the order of the
    // map.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_boostSum = static_cast<float>(boostSum);

    float y = 0;
    // Walked backwards because y grows upwards: the lowest level is placed at the bottom and the
    // highest ends on top. Keys 1, 2, 3 with levels 3, 5, 5 are sorted to 2, 3, 1 and read 2, 3, 1
    // from top to bottom.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        TempBuildCell* row = TempBuildCell::create(entry->first, total);
        if (!row) {
            // A row that could not be created takes no height, so no hole is left in the list.
            continue;
        }
        // Gives the row the visible list area, which it needs to tell touches on itself from
        // touches outside the list.
        row->setTouchNode(m_infoList);
        row->setPosition(0, y);
        m_scrollView->addChild(row);
        y += kBuildRowStep;
    }
    y += kRowsGap;
    // Boosts plus the percentage share of the base. For a base of 1000 at 25 percent and boosts of
    // 166 this is 416. It has to be known before the lines below, whose bars are drawn as parts of
    // it.
    m_totalBonus = static_cast<float>(boostSum + static_cast<double>(shareOf(base, total)));

    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite("UI_frame_shense.png");
    frame->setAnchorPoint({0, 0});
    // Starts where the building rows end; the lines begin kRowsGap higher, which leaves a margin
    // inside the frame.
    frame->setPosition(0, y - kRowsGap);
    // Added before the lines so that it is drawn beneath them. Its size is set only at the end,
    // when the height of the block is known.
    m_scrollView->addChild(frame);
    float block = 0;
    // Places a node at the current height and moves on. The step is taken even for a null node, so
    // the other lines keep their places. y positions things in the scroll view, while block counts
    // only what the frame has to enclose.
    const auto line = [&](engine::Node* node, float x, float step) {
        if (node) {
            node->setPosition(x, y);
            m_scrollView->addChild(node);
        }
        y += step;
        block += step;
    };
    // For a type of -1 the share lines are left out and take no height, so the frame shrinks to
    // the summary alone.
    if (m_resType != -1) {
        const float talentPart = shareOf(base, talent);
        const float otherPart = shareOf(base, other);
        const float vipPart = shareOf(base, vip);
        // The first line added is the lowest on screen, so the boosts stand at the bottom and the
        // base output directly below the summary. The figure is cut to a whole number, but the bar
        // gets the uncut part.
        line(TempInfoCell::create(langText("220188"), figure(static_cast<int>(m_boostSum)), m_boostSum, m_totalBonus),
             kInfoLineX, kInfoLineStep);
        line(TempInfoCell::create(langText(kTalentCaption), figure(static_cast<int>(talentPart)), talentPart,
                                  m_totalBonus),
             kInfoLineX, kInfoLineStep);
        line(TempInfoCell::create(langText("220154"), figure(static_cast<int>(otherPart)), otherPart, m_totalBonus),
             kInfoLineX, kInfoLineStep);
        line(TempInfoCell::create(langText("220166"), figure(static_cast<int>(vipPart)), vipPart, m_totalBonus),
             kInfoLineX, kInfoLineStep);
        line(TempMsgCell::create(langText("220167"), figure(static_cast<int>(m_totalBonus))), kMsgLineX, kMsgLineStep);
        line(TempMsgCell::create(langText("220190"), figure(base)), kMsgLineX, kMsgLineStep);
    }
    y += kSummaryGap;
    if (MoreInfoResCell* summary = MoreInfoResCell::create(m_resType, "", base, static_cast<int>(m_totalBonus))) {
        summary->setPosition(kSummaryX, y);
        m_scrollView->addChild(summary);
    }
    // The frame grows by the summary's height, the scroll content by kSummaryStep, which is a
    // separate constant.
    block += kSummaryHeight;
    y += kSummaryStep;
    // The pad of 40 covers the 20 below the first line, the 10 between the lines and the summary,
    // and 10 above the summary.
    frame->setContentSize({kFrameWidth, block + kFramePad});

    const engine::Size area = m_infoList->getContentSize();
    m_scrollView->setContentSize({area.width, y});
    // Opens the list at its top. With an area 800 high and content of 1000 the offset is -200;
    // content of only 600 is lifted by 200, so that it hangs from the top edge instead of lying at
    // the bottom.
    m_scrollView->setContentOffset({0, area.height - y}, false);
}

// Leads back to the main city window when this page goes away. If that window cannot be created,
// nothing is opened.
void MainCityMoreWidnow::doWhenRemoving()
{
    if (MainCityWindow* window = MainCityWindow::create(kKeep)) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

// --- a building row ------------------------------------------------------------------------------------------------

TempBuildCell::~TempBuildCell() = default;

void TempBuildCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_normalNode", m_normalNode);
    bind.member("m_effNode", m_effNode);
    bind.member("m_upNode", m_upNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_addHLabel", m_addHLabel);
    bind.member("m_valueAddLabel", m_valueAddLabel);
    bind.member("m_curLvLabel", m_curLvLabel);
    bind.member("m_nextLvLabel", m_nextLvLabel);
    bind.member("m_curValueLabel", m_curValueLabel);
    bind.member("m_nextValueLabel", m_nextValueLabel);
    bind.member("m_efflvLabel", m_efflvLabel);
    bind.member("m_effValueLabel", m_effValueLabel);
    bind.member("m_tmp1Label", m_tmp1Label);
    bind.member("m_effValue2Label", m_effValue2Label);
    bind.member("m_hLabel", m_hLabel);
    bind.member("m_bg", m_bg);
}

// The layout holds three alternative groups: normal, boosted and under construction. All are
// hidden first and at most one is shown again. A nonzero state is tested before the boost, so a
// building that has both appears as under construction.
bool TempBuildCell::init(int buildingKey, float totalPercent)
{
    m_buildingKey = buildingKey;
    loadLayoutFile(kLayout, this, this);
    setVisibleIf(m_normalNode, false);
    setVisibleIf(m_upNode, false);
    setVisibleIf(m_effNode, false);
    const BuildDataInfoFun* found = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingKey);
    // An unknown key still counts as success: the row stays without content but keeps its place in
    // the list.
    if (!found) {
        return true;
    }
    const BuildDataInfoFun& record = *found;
    const std::string picture = fmt::format("{}_{}.png", record.picture, WorldData::shared()->cityStyle);
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(picture); sprite && m_iconNode) {
        m_iconNode->addChild(sprite);
    }
    if (record.state != 0) {
        setLabelString(m_curLvLabel, level(record.level));
        setLabelString(m_nextLvLabel, "->" + level(record.level + 1));
        setLabelString(m_curValueLabel, outputTextOf(record));
        std::vector<std::string> next;
        // Only the first of the comma-separated values is the output shown here: "120,300" becomes
        // "->120". An empty list leaves just the arrow.
        RVUsualMeths::splitStrByTag(record.nextLevelParas, ",", next);
        setLabelString(m_nextValueLabel, "->" + (next.empty() ? std::string() : next.front()));
        if (engine::Sprite* busy = RVReloadRes::create_sprite("icon_structure.png"); busy && m_iconNode) {
            busy->setPosition(kBusyIconAt);
            m_iconNode->addChild(busy);
        }
        setVisibleIf(m_upNode, true);
        return true;
    }
    std::string value = outputTextOf(record);
    // The same arithmetic as shareOf, cut to a whole number: an output of 100 at 12.5 percent
    // gives 12. A bonus below 1 becomes 0 and is not shown.
    const int bonus =
        static_cast<int>(static_cast<double>(static_cast<float>(std::atoi(value.c_str())) * totalPercent) / kPercent);
    if (boostRuns(record)) {
        setLabelString(m_efflvLabel, level(record.level));
        // The text is spread over several labels. An output of 100 with a bonus of 12 reads
        // "(100", "+12", ")" and "/h"; without a bonus the brackets are left out too.
        if (bonus > 0) {
            value = "(" + value;
            setLabelString(m_effValue2Label, std::string("+") + RV_ITOA(bonus));
            setLabelString(m_tmp1Label, ")");
        }
        setLabelString(m_effValueLabel, value);
        setLabelString(m_hLabel, "/h");
        // Called after the texts are set, because the shift depends on the final width, including
        // the bracket.
        placeBefore(m_effValueLabel, m_effValue2Label);
        if (engine::Sprite* gain = engine::Sprite::create(); gain && m_iconNode) {
            RVUsualMeths::makeAnimBySpr(gain, "Gain_%d.png", kGainFrames, kGainDelay, 1);
            gain->setScale(kGainScale);
            gain->setPosition(kGainAt);
            gain->setOpacity(kGainOpacity);
            m_iconNode->addChild(gain);
        }
        setVisibleIf(m_effNode, true);
        return true;
    }
    setLabelString(m_lvLabel, level(record.level));
    if (bonus > 0) {
        setLabelString(m_valueAddLabel, std::string("+") + RV_ITOA(bonus));
    }
    setLabelString(m_addHLabel, "/h");
    setLabelString(m_valueLabel, value);
    placeBefore(m_valueLabel, m_valueAddLabel);
    setVisibleIf(m_normalNode, true);
    return true;
}

void TempBuildCell::onEnter()
{
    RvAnimNode::onEnter();
    // Registered as a swallowing delegate: a touch that the row claims in onTouchBegan does not go
    // on to delegates of lower priority.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TempBuildCell::onExit()
{
    // Has to pair with onEnter, or the dispatcher would go on sending touches to a row that has
    // left the scene.
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

bool TempBuildCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The list area is tested as well as the row's own background, since a row scrolled out of
    // view still has a position and could otherwise be hit outside the list. Without a list area
    // the row takes no touch.
    if (!m_listArea || !isNodeContainTouch(m_listArea, touch) || !isNodeContainTouch(m_bg, touch)) {
        return false;
    }
    m_touchStartX = static_cast<int>(touch->getLocation().x);
    return true;
}

void TempBuildCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A finger that moved sideways by kSlideLimit or more, in either direction, was sliding and
    // not tapping.
    if (std::abs(static_cast<int>(touch->getLocation().x) - m_touchStartX) >= kSlideLimit) {
        return;
    }
    // Gives null when the current base layer is not the city; the touch then has no effect and the
    // popups stay open.
    auto* city = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
    if (!city) {
        return;
    }
    // Closing the popups also removes the page that owns this row. The extra reference keeps the
    // row alive until the method returns.
    const SafeObject<TempBuildCell> self(this);
    city->moveToBuildAndPlayHandle(m_buildingKey, true, 0, "");
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// --- the lines -----------------------------------------------------------------------------------------------------

TempInfoCell::~TempInfoCell() = default;

void TempInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_msg2Label", m_msg2Label);
    bind.member("m_msg1Label", m_msg1Label);
    bind.member("m_bar", m_bar);
    bind.member("m_bgFrame", m_bgFrame);
}

bool TempInfoCell::init(const std::string& caption, const std::string& value, float part, float total)
{
    loadLayoutFile(kLayout, this, this);
    setLabelString(m_msg1Label, caption);
    setLabelString(m_msg2Label, value);
    if (m_bar) {
        // The bar shows the part as a fraction of the whole bonus: 104 of 416 scales it to 0.25. A
        // total of 0, as when nothing adds to the output, gives an empty bar instead of a division
        // by zero.
        m_bar->setScaleX(total > 0 ? static_cast<float>(static_cast<double>(part) / total) : 0);
    }
    return true;
}

TempMsgCell::~TempMsgCell() = default;

void TempMsgCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_msg1Label", m_msg1Label);
    bind.member("m_msg2Label", m_msg2Label);
}

bool TempMsgCell::init(const std::string& caption, const std::string& value)
{
    loadLayoutFile(kLayout, this, this);
    setLabelString(m_msg1Label, caption);
    setLabelString(m_msg2Label, value);
    return true;
}

MoreInfoResCell::~MoreInfoResCell() = default;

void MoreInfoResCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_hLabel", m_hLabel);
    bind.member("m_effLabel", m_effLabel);
    bind.member("m_picNode", m_picNode);
}

// Shows the complete hourly output, base and bonus together: 1000 and 416 give 1416. The string
// argument is ignored.
bool MoreInfoResCell::init(int kind, const std::string& /*unused*/, int base, int bonus)
{
    loadLayoutFile(kLayout, this, this);
    setLabelString(m_nameLabel,
                   RegionalController::shared()->getLangForKey1("220130", RVUsualMeths::getResourceNameByType(kind)));
    const std::string iconName = RVUsualMeths::getResIconByType(kind);
    // A type without an icon name gives no sprite, and the picture node then stays empty.
    if (engine::Sprite* icon = iconName.empty() ? nullptr : RVReloadRes::create_sprite(iconName); icon && m_picNode) {
        RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconSize), true);
        m_picNode->addChild(icon);
    }
    setLabelString(m_valueLabel, RV_ITOA(base + bonus));
    setLabelString(m_effLabel, "");
    setLabelString(m_hLabel, "/h");
    // The labels are chained from left to right, so this one has to be placed before the unit,
    // which is measured from it. As its text is empty, the unit follows the number directly.
    placeAfter(m_effLabel, m_valueLabel);
    placeAfter(m_hLabel, m_effLabel);
    return true;
}

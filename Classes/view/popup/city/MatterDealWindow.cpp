/*
 * Shows one city affair as a scrolling popup and answers taps on its buttons. The window's `init`
 * stacks the content from the bottom up: the choices or the reward state come first, the reward
 * panel above them, and the node with the affair's description on top. Each builder returns the
 * height where the next part begins, so the calls have to stay in that order. A tap on a choice
 * asks `MattersController` whether it may proceed, passes through a confirmation panel if it is
 * the special choice, and ends by closing the popups.
 */
#include "view/popup/city/MatterDealWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/quest/MattersController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MissionInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using build_window::setLabelString;

namespace {

constexpr engine::Size kButtonSize{280, 78};
constexpr engine::Size kChoiceSize{580, 120};
constexpr float kChoiceX = 30;
constexpr float kFontSize = 20;
constexpr float kRewardWidth = 634;
constexpr float kRewardPad = 20;
constexpr float kRewardInset = 10;
constexpr float kRewardX = 3;
constexpr float kOrnamentInset = 5;
constexpr float kEndGap = 5;
constexpr float kIconFrameInset = 40;
constexpr float kAmountGap = 10;
constexpr engine::Color3B kLightText{255, 246, 220};
constexpr engine::Color3B kDarkText{74, 46, 20};
/// The confirmation of the special choice and the tip of a choice still cooling down, as the game words them.
constexpr const char* kUseGoldText = "use gold";
constexpr const char* kCoolingText = "cd";

// Normal and highlighted states share one face image, each with its own sprite. The gray face
// appears when `RewardChooseCell::init` disables the button.
engine::ControlButton* makeButton(const char* face)
{
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite(face));
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(face), engine::ControlState::Highlighted);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("bnt_gray.png"),
                                        engine::ControlState::Disabled);
    button->setPreferredSize(kButtonSize);
    button->setTitleTTFSizeForState(kFontSize, engine::ControlState::Normal);
    return button;
}

RVLabel* makeLabel(const std::string& value, const engine::Vec2& anchor, const engine::Vec2& at,
                   const engine::Color3B& color)
{
    RVLabel* label = RVLabel::create(value, kFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(color);
    return label;
}

/// The valid entries of a reward list: "type;amount" separated by "|".
std::vector<std::pair<int, int>> rewardsOf(const std::string& list)
{
    std::vector<std::pair<int, int>> found;
    size_t start = 0;
    // The test is `<=` so that an empty last entry is still a legal `substr` at the end of the
    // list. After the last entry `start` becomes `size() + 1`, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string entry = list.substr(start, end - start);
        const size_t split = entry.find(';');
        // An entry needs exactly one ';'. From "3;500|7|1;2;3" just the pair (3, 500) is kept: "7"
        // has no separator and "1;2;3" has two.
        if (!entry.empty() && split != std::string::npos && entry.find(';', split + 1) == std::string::npos) {
            found.emplace_back(std::atoi(entry.substr(0, split).c_str()), std::atoi(entry.substr(split + 1).c_str()));
        }
        start = end + 1;
    }
    return found;
}

// Counts the separators plus one, so malformed entries count too and an empty list gives 1. The
// result is never below the number of pairs `rewardsOf` finds, so the panel sized from it has room
// for every cell.
size_t entryCount(const std::string& list)
{
    size_t count = 1;
    for (char c : list) {
        count += c == '|' ? 1 : 0;
    }
    return count;
}

} // namespace

// --- a choice ------------------------------------------------------------------------------------------------------

RewardChooseCell::~RewardChooseCell() = default;

// Builds the background, the button and the hint beside it, and keeps the values that `onClick`
// needs later. `kind` decides the button face and whether the gold cost is drawn.
bool RewardChooseCell::init(int kind, const std::string& uid, int cost, const std::string& label, int type)
{
    m_chooseType = kind;
    m_uid = uid;
    m_cost = cost;
    m_mattersType = type;
    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("hospital_render_bg.png");
    background->setPreferredSize(kChoiceSize);
    background->setAnchorPoint({0, 0});
    addChild(background);
    setContentSize(kChoiceSize);

    engine::ControlButton* button = makeButton(kind == kSpecialOption ? "btn_red_2.png" : "btn_green_2.png");
    button->setAnchorPoint({0.5F, 0.5F});
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Ref* sender, engine::ControlEvent event) { onClick(sender, event); },
        engine::ControlEvent::TouchUpInside);
    // With a button of 280 by 78 in a cell of 580 by 120 the button's centre is (155, 60), and the
    // hint below starts at x = 155 + 140 + 40 = 335.
    const engine::Vec2 at{kButtonSize.width / 2 + 15, kChoiceSize.height / 2};
    button->setPosition(at);
    addChild(button);
    m_button = button;

    const engine::Vec2 hintAt{at.x + kButtonSize.width / 2 + 40, at.y};
    if (kind == kSpecialOption) {
        addChild(makeLabel(langTextOrEmpty("220158"), {0, 0.5F}, hintAt, kDarkText));
        // The special choice needs two lines on its button, so its text and cost are separate
        // labels added to the cell after the button. The text is centred at y = 60 + 19.5 - 4 =
        // 75.5 and the cost line at 60 - 19.5 + 2 = 42.5.
        addChild(makeLabel(label, {0.5F, 0.5F}, {at.x, at.y + kButtonSize.height / 4 - 4}, kLightText));
        const engine::Vec2 costAt{at.x, at.y - kButtonSize.height / 4 + 2};
        // The number begins 3 to the right of the button's centre and the gold icon ends at the
        // centre, so the pair stays together however long the number is.
        addChild(makeLabel(RV_ITOA(cost), {0, 0.5F}, {costAt.x + 3, costAt.y}, kLightText));
        engine::Sprite* gold = RVReloadRes::create_sprite("icon_gold.png");
        gold->setAnchorPoint({1, 0.5F});
        gold->setPosition(costAt);
        addChild(gold);
        engine::Sprite* alert = RVReloadRes::create_sprite("affair_alert.png");
        alert->setPosition({at.x + kButtonSize.width / 2 + 20, at.y});
        addChild(alert);
    } else {
        RVUsualMeths::setButtonLabelStr(button, label);
        addChild(makeLabel(langTextOrEmpty(kind == kFirstOption ? "102181" : "220159"), {0, 0.5F}, hintAt, kDarkText));
    }
    auto* matters = MattersController::getInstance();
    // A false answer for the affair's panel grays the button. `onClick` asks the same question
    // again, since the answer can change while the window is open.
    if (!matters->unDealMatters(MattersController::getPanelByMattersType(m_mattersType))) {
        button->setEnabled(false);
    }
    return true;
}

void RewardChooseCell::onClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    auto* matters = MattersController::getInstance();
    if (!matters->unDealMatters(MattersController::getPanelByMattersType(m_mattersType))) {
        RVUsualMeths::flyTips(kCoolingText, kLightText, 0);
        return;
    }
    if (m_chooseType == kSpecialOption) {
        // The confirmation panel receives `sendCommand` as its callback along with the cost, so
        // the special choice goes no further here until the panel runs it.
        YesNoPanel::showPanel(kUseGoldText, engine::CallFunc::create(this, &RewardChooseCell::sendCommand), m_cost,
                              false, nullptr, nullptr, "", "");
        return;
    }
    sendCommand();
}

// Last step of every choice, reached directly from `onClick` or through the confirmation panel. It
// closes popups and does nothing else.
void RewardChooseCell::sendCommand()
{
    // Closing the window can release this cell while the method is still running, so a reference
    // is held until it returns.
    const SafeObject<RewardChooseCell> self(this);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // After a special choice the confirmation panel may still be on top and has to go first, or
    // `goBackPopupView` would act on it instead of the affair's window. For the other choices the
    // cast gives null and this step is skipped.
    if (auto* panel = dynamic_cast<YesNoPanel*>(popups->getCurrentPopupView())) {
        popups->removePopupView(panel, true, true);
    }
    popups->goBackPopupView(nullptr);
}

// --- a reward ------------------------------------------------------------------------------------------------------

NormalRewardCell::~NormalRewardCell() = default;

// The parts are placed around the cell's origin, not from a lower left corner, so the position
// that `addRewardCell` sets is the centre of the background.
bool NormalRewardCell::init(int type, int amount)
{
    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("affair_reward_bg.png");
    background->setAnchorPoint({0.5F, 0.5F});
    addChild(background);
    engine::Sprite* frame = RVReloadRes::create_sprite("affair_reward_icon_bg.png");
    // The frame sits 40 inside the background's left edge: for a background 300 wide that is x =
    // -150 + 40 = -110.
    frame->setPosition({-background->getContentSize().width / 2 + kIconFrameInset, 0});
    addChild(frame);
    engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(type));
    icon->setPosition({frame->getPositionX() - 5, frame->getPositionY()});
    addChild(icon);
    addChild(makeLabel(RV_ITOA(amount), {0, 0.5F},
                       {frame->getPositionX() + frame->getContentSize().width + kAmountGap, 0}, kDarkText));
    return true;
}

// --- the window ----------------------------------------------------------------------------------------------------

MatterDealWindow::MatterDealWindow() = default;
MatterDealWindow::~MatterDealWindow() = default;

void MatterDealWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_descriptionText", m_descriptionText);
    bind.member("m_rewardTitle", m_rewardTitle);
    bind.member("m_nameText", m_nameText);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_nodeContainer", m_nodeContainer);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_generalBustContainer", m_generalBustContainer);
}

// Takes two lookups: the property of the affair's row gives a language key, and the key gives the
// text.
std::string MatterDealWindow::rowText(const std::string& property) const
{
    return m_eventInfo ? langTextOrEmpty(RVUsualMeths::getPropValueByPropName(m_eventInfo->id, property))
                       : std::string();
}

// Accepts a null affair: the name is left alone, both builders return at once, and the scroll view
// holds just the upper node. If the layout lacks either container, the window still opens but has
// no list.
bool MatterDealWindow::init(eventInfo* affair)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Has to be set before `rowText`, `addChooseCell` and `addRewardCell`, which all read it.
    m_eventInfo = affair;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Both calls come before the scroll view is created, because its size is read from
    // `m_listContainer`.
    changeShowBgHeight(m_buildBG);
    changeShowBgHeight(m_listContainer);
    setLabelString(m_descriptionText, rowText("talk"));
    setLabelString(m_rewardTitle, langTextOrEmpty("220152"));
    if (m_nameText && affair) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(affair->id));
        m_nameText->setColor(RVUsualMeths::getItemColor(affair->color));
    }
    if (!m_nodeContainer || !m_listContainer) {
        return true;
    }
    // The references held here and in `m_nodeContainer` keep the node alive while it has no
    // parent, from the removal until it is added to the scroll view at the end.
    const SafeObject<engine::Node> upper = m_nodeContainer;
    upper->removeFromParentAndCleanup(false);
    upper->setPositionX(0);
    engine::ScrollView* scroll = engine::ScrollView::create(m_listContainer->getContentSize(), nullptr);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setAnchorPoint({0, 0});
    m_listContainer->addChild(scroll);
    m_scrollView = scroll;

    // With two ordinary choices and three rewards `h1` is 390 and `h2` is 390 + 180 + 5 = 575. The
    // upper node then starts at 575, and the content is its own height plus 575.
    const float h1 = addChooseCell();
    const float h2 = addRewardCell(h1);
    upper->setPositionY(h2);
    const engine::Size content{upper->getContentSize().width, upper->getContentSize().height + h2};
    scroll->setContentSize(content);
    // Opens the list at its top, since the content's origin is at the bottom. A view of 700 over
    // content of 1000 gets an offset of -300; content of 500 gets 200, which also lines up the
    // tops.
    scroll->setContentOffset({0, m_listContainer->getContentSize().height - content.height}, false);
    scroll->addChild(upper);
    return true;
}

// Fills the bottom of the list and returns the height at which the reward panel starts. An affair
// with a reward time shows a waiting text or a collect button in place of its choices; without a
// scroll view or an affair nothing is added and the result is 0.
float MatterDealWindow::addChooseCell()
{
    float h = 0;
    if (!m_scrollView || !m_eventInfo) {
        return h;
    }
    const float width = m_buildBG ? m_buildBG->getContentSize().width : 0;
    if (m_eventInfo->rewardTime != 0) {
        h = kChoiceStep;
        // Before the reward time a waiting text is shown; from that very second on, the button is.
        // The check is made once, while the window is built, so an open window does not switch
        // over by itself.
        if (WorldData::shared()->getWorldTime() < m_eventInfo->rewardTime) {
            RVLabel* waiting = makeLabel(langTextOrEmpty("108202"), {0.5F, 0.5F}, {0, h}, kDarkText);
            waiting->setPositionX(width / 2 - waiting->getContentSize().width * waiting->getOriginScaleX() / 2);
            m_scrollView->addChild(waiting);
        } else {
            engine::ControlButton* take = makeButton("btn_green_2.png");
            take->setAnchorPoint({0.5F, 0});
            take->setPosition({width / 2 - take->getContentSize().width / 2, h});
            RVUsualMeths::setButtonLabelStr(take, langTextOrEmpty("108201"));
            take->addTargetWithActionForControlEvents(
                this, [this](engine::Ref* sender, engine::ControlEvent event) { pickupReward(sender, event); },
                engine::ControlEvent::TouchUpInside);
            m_scrollView->addChild(take);
        }
        return h + kChoiceStep;
    }
    const std::string first = RVUsualMeths::getPropValueByPropName(m_eventInfo->id, "option1");
    const std::string second = RVUsualMeths::getPropValueByPropName(m_eventInfo->id, "option2");
    const std::string special = RVUsualMeths::getPropValueByPropName(m_eventInfo->id, "special_option");
    // The height is raised before the cell is placed, so the first cell added stands at 130 and
    // each later one 130 above the last.
    const auto add = [&](int kind, const std::string& key) {
        h += kChoiceStep;
        RewardChooseCell* cell = RewardChooseCell::create(kind, m_eventInfo->uid, m_eventInfo->cost,
                                                          langTextOrEmpty(key), m_eventInfo->type);
        cell->setAnchorPoint({0, 0});
        cell->setPosition({kChoiceX, h});
        m_scrollView->addChild(cell);
    };
    // Cells added later stand higher, so adding second, first, special puts the special choice on
    // top and the second at the bottom. An empty property leaves its choice out without a gap.
    if (!second.empty()) {
        add(RewardChooseCell::kSecondOption, second);
    }
    if (!first.empty()) {
        add(RewardChooseCell::kFirstOption, first);
    }
    // The special choice needs both a text in the table row and `option` equal to 1 in the affair.
    if (!special.empty() && m_eventInfo->option == 1) {
        add(RewardChooseCell::kSpecialOption, special);
    }
    // The extra step clears the top cell, whose `h` is its lower edge. Three choices end at 390 +
    // 130 = 520, and none at all still gives 130.
    return h + kChoiceStep;
}

// Draws the reward panel with its lower edge at `y` and returns the height just above it for the
// upper node. Without a scroll view or an affair `y` comes back unchanged.
float MatterDealWindow::addRewardCell(float y)
{
    if (!m_scrollView || !m_eventInfo) {
        return y;
    }
    const std::string& list = m_eventInfo->reward;
    // Two rewards share a row, and an odd one gets a row of its own: 3 entries give 2 rows and a
    // panel of 2 * 80 + 20 = 180.
    const size_t rows = (entryCount(list) + 1) / 2;
    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("bg_title.png");
    background->setAnchorPoint({0, 0});
    const engine::Size size{kRewardWidth, static_cast<float>(rows) * kRewardRow + kRewardPad};
    background->setPreferredSize(size);
    background->setPosition({kRewardX, y});
    m_scrollView->addChild(background);
    // The same ornament is used at both ends: at the left just below mid-height, at the right
    // turned by 180 degrees and just above it.
    for (int side = 0; side < 2; ++side) {
        engine::Scale9Sprite* ornament = RVReloadRes::create_scale_9sprite("angle.png");
        const float half = ornament->getContentSize().height / 2;
        if (side == 0) {
            ornament->setPosition({kRewardX + kOrnamentInset, y + size.height / 2 - half});
        } else {
            ornament->setPosition({kRewardX + size.width - kOrnamentInset, y + size.height / 2 + half});
            ornament->setRotation(180);
        }
        m_scrollView->addChild(ornament);
    }
    // Rows fill from the top down. In a panel of 180 the first row's lower edge is y + 180 - 10 -
    // 80 = y + 90 and the second's is y + 10.
    float rowBase = y + size.height - kRewardInset - kRewardRow;
    int n = 0;
    for (const auto& [type, amount] : rewardsOf(list)) {
        NormalRewardCell* cell = NormalRewardCell::create(type, amount);
        cell->setAnchorPoint({0.5F, 0.5F});
        // Even cells go to the left column and odd ones to the right. For the width of 634 the
        // truncated centres are 163 and 470.
        const float x = n % 2 == 0 ? size.width / 4 + 5 : size.width * 3 / 4 - 5;
        cell->setPosition({std::trunc(x), rowBase + kRewardRow / 2});
        m_scrollView->addChild(cell);
        ++n;
        // The row drops after each second cell. `n` counts the cells drawn, so a malformed entry
        // leaves no hole in the grid.
        if (n % 2 == 0) {
            rowBase -= kRewardRow;
        }
    }
    return size.height + y + kEndGap;
}

// Handler of the collect button that `addChooseCell` makes once the reward time is reached.
void MatterDealWindow::pickupReward(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

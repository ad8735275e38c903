/*
 * Shows a loop of daily sign-in rewards and lets the player claim the current one. SignInWindow
 * sends load and claim requests and redraws when the sign notice arrives; it sets the button and
 * the day text, then has its SignCell redraw the boxes. Both read the same weekSign record in
 * ActivityController and keep no copy, so the record must be up to date before the notice goes
 * out. Reward lists come from the "dailycheck" table, names from "items". After a claim, SignCell
 * also plays a stamp on the claimed day.
 */
#include "view/popup/activity/ext/SignInWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/ActivityController.h"
#include "controller/main/SoundNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"

#include "DceWeekSign.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The constructor and the destructor of SignInWindow both walk this list, so each sheet loaded is
// also released.
constexpr const char* kSheets[] = {"activityPic", "activity", "equipEffect"};
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kPageShowType = 5;
constexpr float kMainNodeBelowTop = 75;
constexpr float kCellX = -20;
constexpr float kIconSize = 95;
constexpr float kStampScale = 1.3F;
constexpr float kStampSeconds = 0.2F;
constexpr const char* kLightLayout = "EquipAct_JinseFllowline";

// Empty parts are kept, because a part's position stands for its day: "5||7" gives "5", "" and
// "7", and "5|" gives "5" and "". Empty text gives no parts at all, not one empty part.
std::vector<std::string> splitText(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

// Null when either the table or the row is missing, so callers test the result. Rows are keyed by
// the id as text.
const engine::Dictionary* tableRow(const char* table, int id)
{
    const engine::Dictionary* group = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(table);
    return group ? group->objectAs<engine::Dictionary>(RV_ITOA(id)) : nullptr;
}

void greyBoxSprites(engine::Node* box)
{
    if (!box) {
        return;
    }
    // Looks at direct children only, so sprites deeper in the box keep their colour. The marker is
    // left out so that it stands out on a greyed box.
    for (engine::Node* child : box->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child) && child->getTag() != SignCell::kMarkerTag) {
            RVUsualMeths::makeSpriteGray(child, true, false);
        }
    }
}

} // namespace

SignCell::SignCell() = default;
SignCell::~SignCell() = default;

// --- the boxes -------------------------------------------------------------------------------------------------------

bool SignCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (m_mainNode) {
        setContentSize(m_mainNode->getContentSize());
    }
    for (int day = 1; day <= kDays; ++day) {
        // m_boxes is keyed by day from 1, while the member arrays count from 0, hence the day - 1
        // throughout this class.
        m_boxes[day] = m_box[day - 1];
        if (RVLabel* label = m_dayNumTxt[day - 1]) {
            label->setString(fmt::format("NO.{}", day));
        }
    }
    return true;
}

void SignCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    // Layout names count from 1: index 0 binds "m_box1", "m_iconLight1" and so on.
    for (int i = 0; i < kDays; ++i) {
        const int day = i + 1;
        bind.member(fmt::format("m_box{}", day), m_box[i]);
        bind.member(fmt::format("m_iconLight{}", day), m_iconLight[i]);
        bind.member(fmt::format("m_iconNode{}", day), m_iconNode[i]);
        bind.member(fmt::format("m_boxIcon{}", day), m_boxIcon[i]);
        bind.member(fmt::format("m_dayNumTxt{}", day), m_dayNumTxt[i]);
        bind.member(fmt::format("m_name{}", day), m_name[i]);
        bind.member(fmt::format("m_num{}", day), m_num[i]);
    }
}

// Day 0, or a day past kDays, gives null and not an error; setItemDYAt, playEffect and
// greyBoxSprites rely on that.
engine::Node* SignCell::getBox(int day) const
{
    const auto found = m_boxes.find(day);
    return found == m_boxes.end() ? nullptr : found->second;
}

engine::Node* SignCell::getLight(int day) const
{
    return day >= 1 && day <= kDays ? m_iconLight[day - 1].getObject() : nullptr;
}

RVLabel* SignCell::getName(int day) const
{
    return day >= 1 && day <= kDays ? m_name[day - 1].getObject() : nullptr;
}

// Counts boxes, not markers: a box that carries both a plain marker and the stamp from playEffect
// counts once.
int SignCell::markedDays() const
{
    int marked = 0;
    for (const auto& [day, box] : m_boxes) {
        if (box && box->getChildByTag(kMarkerTag)) {
            ++marked;
        }
    }
    return marked;
}

// A day counts as lit when its light node has children. reflushstatus empties all these nodes and
// fills at most one, so at most one day is listed after it.
std::vector<int> SignCell::litDays() const
{
    std::vector<int> lit;
    for (int day = 1; day <= kDays; ++day) {
        if (m_iconLight[day - 1] && m_iconLight[day - 1]->getChildrenCount() > 0) {
            lit.push_back(day);
        }
    }
    return lit;
}

// The shift is relative, so repeated calls add up; setItemScale, in contrast, sets an absolute
// value.
void SignCell::setItemDYAt(int day, float dy)
{
    if (engine::Node* box = getBox(day)) {
        box->setPositionY(box->getPositionY() + dy);
    }
}

void SignCell::setItemScale(float scale)
{
    for (const auto& [day, box] : m_boxes) {
        if (box) {
            box->setScale(scale);
        }
    }
}

// Redraws all boxes from the weekSign record. The first step settles n, the number of days shown
// as claimed, and the two lists; the later ones add markers, then rebuild each day's icon, name
// and light. It can run again at any time, since icons and lights are cleared before they are
// rebuilt.
void SignCell::reflushstatus(engine::Ref* /*object*/)
{
    const DseWeekSign& sign = ActivityController::getInstance()->weekSign;
    const std::string today = RVUsualMeths::timeStampToYMD(WorldData::shared()->getWorldTime());
    const std::string lastDate = RVUsualMeths::timeStampToYMD(sign.lasttime());

    std::vector<std::string> ids;
    std::vector<std::string> counts;
    // Both lists run in day order, so entry 0 of "item" and entry 0 of "num" belong to day 1.
    // Without a row they stay empty and the boxes show no reward.
    if (const engine::Dictionary* row = tableRow("dailycheck", sign.loopid())) {
        ids = splitText(dict_read::text(row, "item"));
        counts = splitText(dict_read::text(row, "num"));
    }
    // The clamp keeps n within the boxes that exist, whatever count the record holds.
    int n = std::clamp(sign.days(), 0, kDays);
    if (n == 0 && today == lastDate) {
        // A loop finished today: the record already names the next loop, and the finished one shows until tomorrow.
        n = kDays;
        // If the previous loop has no row, the lists read above stay in use.
        if (const engine::Dictionary* row = tableRow("dailycheck", sign.loopid() - 1)) {
            ids = splitText(dict_read::text(row, "item"));
            counts = splitText(dict_read::text(row, "num"));
        }
    }
    for (int day = 1; day <= n; ++day) {
        engine::Node* box = getBox(day);
        // The tag test keeps a repeated refresh from stacking markers on one box.
        if (box && !box->getChildByTag(kMarkerTag)) {
            if (engine::Sprite* marker = RVReloadRes::create_sprite(kMarker)) {
                box->addChild(marker, kMarkerTag, kMarkerTag);
            }
        }
    }
    for (int day = 1; day <= kDays; ++day) {
        const size_t i = static_cast<size_t>(day - 1);
        // A day past the end of the list, or an entry that is not a number, gives 0, which means
        // no icon and no name.
        const int itemId = i < ids.size() ? std::atoi(ids[i].c_str()) : 0;
        engine::Node* icon = nullptr;
        if (engine::Node* holder = m_iconNode[i]) {
            // Cleared even when the day has no item, so that an earlier icon does not stay behind.
            holder->removeAllChildren();
            if (itemId > 0) {
                icon = RVUsualMeths::addItemIconToNodeByItemID(itemId, holder, {kIconSize, kIconSize}, nullptr, nullptr,
                                                               nullptr);
            }
            if (icon) {
                icon->setTag(kIconTag);
                holder->setTag(kIconTag);
            }
        }
        // The plain text of the item row's name key.
        std::string name;
        if (const engine::Dictionary* item = itemId > 0 ? tableRow("items", itemId) : nullptr) {
            name = langText(dict_read::text(item, "name"));
        }
        // The amount is added only above one: a count of "3" gives the name followed by "*3", a
        // count of "1" the name alone.
        if (i < counts.size() && std::atoi(counts[i].c_str()) > 1) {
            name += "*" + counts[i];
        }
        if (RVLabel* label = m_name[i]) {
            label->setString(name);
        }
        if (engine::Node* light = m_iconLight[i]) {
            light->removeAllChildren();
            // Lights the next day to claim, unless one was claimed today. With n = 3 and the last
            // claim yesterday, day 4 glows; with a claim today none does, and with n = kDays there
            // is no next day.
            if (day == n + 1 && today != lastDate) {
                RvAnimNode* glow = RvAnimNode::create();
                loadLayoutFile(kLightLayout, glow, glow);
                // The timeline chains to itself, so it repeats for as long as the light is shown.
                if (engine::AnimationManager* timelines = glow->getAnimManager()) {
                    timelines->runAnimationsForSequenceNamed("loop");
                }
                light->addChild(glow);
            }
        }
        if (day <= n) {
            greyBoxSprites(getBox(day));
            // The icon hangs under its holder, where greyBoxSprites does not reach, and it is new
            // on each refresh, so it is greyed here every time.
            if (icon) {
                RVUsualMeths::makeSpriteGray(icon, true, true);
            }
        }
    }
    playEffect();
}

void SignCell::playEffect()
{
    const DseWeekSign& sign = ActivityController::getInstance()->weekSign;
    // Only the answer to a claim plays the stamp, not a plain load. A record with no days, as
    // after the claim that completes a loop, has no box to stamp.
    if (sign.type() != SignInWindow::kClaim || sign.days() <= 0) {
        return;
    }
    engine::Node* box = getBox(sign.days());
    if (!box) {
        return;
    }
    engine::Sprite* stamp = RVReloadRes::create_sprite(kMarker);
    if (!stamp) {
        return;
    }
    stamp->setScale(kStampScale);
    box->addChild(stamp, kMarkerTag, kMarkerTag);
    // The stamp shrinks from 1.3 to normal size in 0.2 seconds, and only then does
    // playEffectComplete grey the box.
    stamp->runAction(engine::Sequence::create(engine::ScaleTo::create(kStampSeconds, 1.0F),
                                              engine::CallFuncN::create(this, &SignCell::playEffectComplete)));
}

void SignCell::playEffectComplete(engine::Node* /*node*/)
{
    // The record is read again because it may have changed while the stamp was moving.
    const DseWeekSign& sign = ActivityController::getInstance()->weekSign;
    if (sign.type() == SignInWindow::kClaim) {
        greyBoxSprites(getBox(sign.days()));
    }
}

// --- the page --------------------------------------------------------------------------------------------------------

SignInWindow::SignInWindow()
{
    // Loaded in the constructor so that the sheets are there before init builds the background,
    // the layout and the cell.
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
}

SignInWindow::~SignInWindow()
{
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
    }
}

bool SignInWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    if (m_activityTxt) {
        m_activityTxt->setString(langText("260115"));
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    const float extra = getWindowExtHeight();
    if (m_mainNode) {
        // Measured from the top of the screen, so the main node keeps its distance of 75 from the
        // top edge at any height.
        m_mainNode->setPositionY(screen.height - kMainNodeBelowTop);
    }
    const auto lower = [](engine::Node* node, float dy) {
        if (node) {
            node->setPositionY(node->getPositionY() - dy);
        }
    };
    // The extra height is shared out unevenly: with 200 to spare, the buttons go down by 200, the
    // list by 50, the centre by 100 and the title bar by 20.
    lower(m_buttonNode, extra);
    lower(m_listContainer, extra * 0.25F);
    lower(m_centerNode, extra * 0.5F);
    lower(m_titleBar, extra * 0.1F);
    RVUsualMeths::setButtonLabelStr(m_btnArrowL, langText("120031"));
    m_cell = SignCell::create();
    m_cell->setPositionX(kCellX);
    // Days 5 and later go down by a further tenth of the extra height inside the cell, while days
    // 1 to 4 keep their place.
    for (int day = 5; day <= SignCell::kDays; ++day) {
        m_cell->setItemDYAt(day, -extra * 0.1F);
    }
    if (m_listContainer) {
        m_listContainer->addChild(m_cell);
    }
    claimTouches(kTouchPriority, true);
    // Sent last, when the cell is in place. The boxes are filled later, when the notice observed
    // in onEnter calls reflushstatus.
    send(kLoad);
    return true;
}

void SignInWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_dayTxt", m_dayTxt);
    bind.member("m_activityTxt", m_activityTxt);
    bind.member("m_btnArrowL", m_btnArrowL);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_turnNode", m_turnNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_buttonNode", m_buttonNode);
    bind.member("m_centerNode", m_centerNode);
    bind.member("m_titleBar", m_titleBar);
    bind.handler("onReceiveClick", this, &SignInWindow::onReceiveClick);
}

void SignInWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("260122"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    // The observer lasts until the window exits, so it is registered again on each enter.
    observeUntilExit(kSignNotice, &SignInWindow::reflushstatus);
}

void SignInWindow::send(int type)
{
    DceWeekSign request;
    request.set_type(type);
    NetManager::getInstance()->SendMessage(kMessageId<DceWeekSign>, request, true);
}

// Gives the latest day boundary at or before now. If now is 100 seconds before nextDay, the
// quotient is just below 0 and floor makes it -1, so the result is one day before nextDay.
// Rounding toward zero would give 0 and return a boundary still to come.
int64_t SignInWindow::currentDayStart(int64_t now, int64_t nextDay)
{
    // Steps of whole days in either direction, so that a next-day time left behind by several boundaries still
    // gives today's start.
    const int64_t steps = static_cast<int64_t>(std::floor(static_cast<double>(now - nextDay) / kDaySeconds));
    return nextDay + steps * kDaySeconds;
}

void SignInWindow::reflushstatus(engine::Ref* /*object*/)
{
    const DseWeekSign& sign = ActivityController::getInstance()->weekSign;
    const int64_t now = WorldData::shared()->getWorldTime();
    const int64_t last = sign.lasttime();
    const int64_t dayStart = currentDayStart(now, static_cast<int64_t>(WorldData::shared()->monthCardResetTime));
    // A claim is open when the last one lies before today's start. The first test fails only in
    // the very second the day begins, as dayStart is never later than now.
    const bool claimable = now > dayStart && last < dayStart;
    int shown = sign.days();
    if (m_btnArrowL) {
        m_btnArrowL->setEnabled(claimable);
    }
    // No days and nothing to claim means that the loop was completed today, so the full count
    // shows and not 0. SignCell::reflushstatus makes the same substitution for the boxes.
    if (!claimable && shown == 0) {
        shown = SignCell::kDays;
    }
    if (m_dayTxt) {
        m_dayTxt->setString(RegionalController::shared()->getLangForKey1("260133", RV_ITOA(shown)));
    }
    if (m_cell) {
        m_cell->reflushstatus();
    }
    ActivityController::getInstance()->getActOperation();
}

void SignInWindow::onReceiveClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_reward02");
    // Only asks for the reward: the button, the day text and the boxes change when the notice
    // brings the new record.
    send(kClaim);
}

// A disabled button reports no click of its own, so a touch on it is detected here and answered
// with a tip. The result is always false, so the window never takes the touch for itself.
bool SignInWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_btnArrowL && !m_btnArrowL->isEnabled()) {
        // In the button's own space its lower left corner is the origin, so the bounds are simply
        // 0 to its width and height, edges included.
        const engine::Vec2 point = m_btnArrowL->convertToNodeSpace(touch->getLocation());
        const engine::Size size = m_btnArrowL->getContentSize();
        if (point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height) {
            RVUsualMeths::flyTip("", "", langText("120"), 7.0F, 0.0F, false, INT_MAX);
        }
    }
    return false;
}

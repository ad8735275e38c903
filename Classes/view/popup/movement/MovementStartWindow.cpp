/*
 * Shows the running stage of an event in a window with two pages, one for points and tiers and one
 * for rankings, that share a single scroll view. `init` picks the stage, builds the scroll view
 * and opens the points page; the rank page is made when it is first asked for, and both are then
 * kept and only hidden or shown. Rank rows are first recorded as plain slots with a height
 * position, and their cells exist only near the visible part, which `updateShownRankRows` works
 * out after each scroll or page change. A timer running once a second counts down and leaves the
 * window when the stage is over. The two row classes at the end fill their layouts from a ranking
 * entry and from a point source's id.
 */
#include "view/popup/movement/MovementStartWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/event/RewardNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/movement/MovementAwardWindow.h"
#include "view/popup/movement/MovementHistoryWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kSheets[] = {504, 507, 510, 517};
constexpr const char* kGlowFrame = "huodong_icon_jihuo.png";
constexpr float kIdleIconScale = 0.8f;
constexpr float kSpacerShare = 0.2f;
constexpr int kRewardButtonPriority = 2;
constexpr int kScrollTouchPriority = 1;
constexpr int kTouchPriority = 1;
/// The history window's two modes: the past rankings, and the player's own record.
constexpr int kHistoryMode = 1;
constexpr int kRecordMode = 0;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
/// Rows this far beyond the view are kept made, so that a slow scroll never shows a gap.
constexpr float kRowMargin = 200;

void setFrame(engine::Sprite* sprite, const std::string& frameName)
{
    if (!sprite) {
        return;
    }
    // If the frame cannot be loaded, the sprite keeps the picture it has.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(frameName)) {
        sprite->setSpriteFrame(frame);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    // Labels come from layouts, and one that is not bound is passed over, so callers need no check
    // of their own.
    if (label) {
        label->setString(text);
    }
}

/// Adds a height to a running sum of whole points, as the pages lay out their rows.
int addHeight(int sum, float height)
{
    // The fraction is dropped at every step, not once at the end: two rows of 45.5 give 45 and
    // then 90, not 91. Slot positions and page heights must both use this sum, or they would drift
    // apart.
    return static_cast<int>(static_cast<float>(sum) + height);
}

} // namespace

// --- the window --------------------------------------------------------------------------------------------------

MovementStartWindow::MovementStartWindow() = default;
MovementStartWindow::~MovementStartWindow() = default;

// Fails without an event, without a running stage or without child events, so once it has
// succeeded the other methods can use `m_movementEvent` and `m_currentStage` without a check.
bool MovementStartWindow::init(MovementEventObj* event)
{
    if (!BasePopWindow::init() || !event) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet(kCommonSheet, sheet);
    }
    m_movementEvent = event;
    RVUsualMeths::addWindowBg(this, "tongyong_di03.png", true, kBgOrigin, kBgWidth, kBgHeight);
    setShowUItype(kPageShowType);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    int stage = event->getCurrentLevelMovement();
    const engine::Array* children = event->getChildEventList();
    if (stage == 0 || !children || children->count() == 0) {
        return false;
    }
    // Stage numbers start at 1 and may run past the list: stage 6 of 5 children becomes 5 and
    // reads index 4.
    stage = std::min(stage, static_cast<int>(children->count()));
    m_currentStage = children->objectAt<MovementEventObj>(static_cast<size_t>(stage - 1));
    if (!m_currentStage) {
        return false;
    }
    // The stage's name is already the text of its key; a stage without a key keeps the name it came with.
    MovementController::getInstance()->getCurrentMovementEvent().showName =
        m_currentStage->nameKey != 0 ? langText(RV_ITOA_S(m_currentStage->nameKey)) : m_currentStage->name;
    stageRankRewards = m_currentStage->getReward();

    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        // Growing by the extra height and moving down by the same amount keeps the top edge of an
        // area placed by its lower edge. The scroll view below copies the size, so it has to come
        // afterwards.
        m_infoList->setContentSize({size.width, size.height + extra});
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize());
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_scrollView->setTouchPriority(kScrollTouchPriority);
        m_scrollView->setDelegate(this);
        m_infoList->addChild(m_scrollView);
    }
    setWindowTitleName(m_currentStage->name, "");

    setText(m_time, "");
    const int32_t now = WorldData::shared()->getWorldTime();
    // This first text counts to the end of the whole event. `updateTime`, which `onEnter` calls,
    // replaces it with the count-down of the current stage while the event runs.
    if (event->startTime < now && now < event->endTime) {
        setText(m_time, RegionalController::shared()->getLangForKey1("260005", RV_SECTOA(event->endTime - now)));
    } else if (event->endTime < now) {
        setText(m_time, langText("260103"));
    }
    setText(m_bestLabel, langText("260117"));
    RVUsualMeths::setButtonLabelStr(m_leftBtn, langText("260006"));
    RVUsualMeths::setButtonLabelStr(m_rightBtn, langText("260007"));
    if (m_besttBtn) {
        m_besttBtn->setTouchPriority(kRewardButtonPriority);
    }
    onShowMovementState();
    // Comes after the stage, its rewards and the scroll view are set, because the page reads the
    // stage's score and tiers and is put into the scroll view.
    showScoreNow();
    return true;
}

// One set of bindings serves the window's own layout and those of its pages, since all are loaded
// with this window as their binder. A member that belongs to a page has no node until that page is
// built, so uses outside the page must allow for null.
void MovementStartWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_time", m_time);
    bind.member("m_bestLabel", m_bestLabel);
    bind.member("m_leftBtn", m_leftBtn);
    bind.member("m_rightBtn", m_rightBtn);
    bind.member("m_besttBtn", m_besttBtn);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_act_icon1", m_act_icon[0]);
    bind.member("m_act_icon2", m_act_icon[1]);
    bind.member("m_act_icon3", m_act_icon[2]);
    bind.member("m_act_icon4", m_act_icon[3]);
    bind.member("m_act_icon5", m_act_icon[4]);
    bind.member("m_act_icon6", m_act_icon6);

    bind.member("m_progrossBarChild", m_progrossBarChild);
    bind.member("m_numLabel_item1", m_numLabel_item[0]);
    bind.member("m_numLabel_item2", m_numLabel_item[1]);
    bind.member("m_numLabel_item3", m_numLabel_item[2]);
    bind.member("m_picNode_item1", m_picNode_item[0]);
    bind.member("m_picNode_item2", m_picNode_item[1]);
    bind.member("m_picNode_item3", m_picNode_item[2]);
    bind.member("m_nameLabel_item1", m_nameLabel_item[0]);
    bind.member("m_nameLabel_item2", m_nameLabel_item[1]);
    bind.member("m_nameLabel_item3", m_nameLabel_item[2]);
    bind.member("m_item1NumLabel", m_itemNumLabel[0]);
    bind.member("m_item2NumLabel", m_itemNumLabel[1]);
    bind.member("m_item3NumLabel", m_itemNumLabel[2]);
    bind.member("m_dangqian_jifen", m_dangqian_jifen);
    bind.member("m_jifen_tujing", m_jifen_tujing);
    bind.member("m_jifenBg", m_jifenBg);

    bind.member("m_My_position", m_My_position);
    bind.member("m_rankRewardBtn", m_rankRewardBtn);
    bind.member("m_rewardBtLabel", m_rewardBtLabel);
    bind.member("m_mingciTXT", m_mingciTXT);
    bind.member("m_wanjiaTXT", m_wanjiaTXT);
    bind.member("m_fenshuTXT", m_fenshuTXT);
    bind.member("m_mingciBg", m_mingciBg);
    bind.member("m_LastMovementTitle", m_LastMovementTitle);
    bind.member("m_LastMovementName", m_LastMovementName);
    bind.member("m_LastMingciTXT", m_LastMingciTXT);
    bind.member("m_LastWanjiaTXT", m_LastWanjiaTXT);
    bind.member("m_LastFenshuTXT", m_LastFenshuTXT);
    bind.member("m_LastMingciBg", m_LastMingciBg);

    bind.handler("onCloseClick", this, &MovementStartWindow::onClickMovementClose);
    bind.handler("onCountryClick", this, &MovementStartWindow::onClickMovementCountry);
    bind.handler("onUnionClick", this, &MovementStartWindow::onClickMovementUnion);
}

// Takes a stage number from 1 to `kStageIcons` and gives null for any other, so callers may pass a
// number that has no icon.
engine::Sprite* MovementStartWindow::getStageIcon(int stage) const
{
    return stage >= 1 && stage <= kStageIcons ? m_act_icon[static_cast<size_t>(stage - 1)].getObject() : nullptr;
}

void MovementStartWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    // Dropping the timer first leaves just one when the window is entered again.
    unschedule(&MovementStartWindow::updateTime);
    schedule(&MovementStartWindow::updateTime, 1.0f);
    // Fills the count-down at once instead of a second later. It can also leave the window
    // straight away, if the stage has run out by now.
    updateTime(0);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudArrangement);
    }
}

void MovementStartWindow::onExit()
{
    BasePopWindow::onExit();
}

void MovementStartWindow::onShowMovementState()
{
    if (!m_progrossBar) {
        return;
    }
    // Read before the bar moves into the clip, because from then on the bar's position is the
    // clip's own corner. The icons below are placed from this value too.
    const engine::Vec2 place = m_progrossBar->getPosition();
    const engine::Size size = m_progrossBar->getContentSize();
    if (!m_progressCut) {
        m_progressCut = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
        engine::Node* parent = m_progrossBar->getParent();
        // Holds a reference of its own, so that the bar survives the moment between leaving its
        // old parent and joining the clip.
        engine::RefPtr<engine::Scale9Sprite> bar(m_progrossBar.getObject());
        bar->removeFromParentAndCleanup(false);
        parent->addChild(m_progressCut);
        m_progressCut->setAnchorPoint({0, 0});
        bar->setPosition({0, 0});
        m_progressCut->addChild(bar.get());
        // The clip takes over the bar's former place, and from here on its width alone decides how
        // much of the bar is seen; the bar is never stretched.
        m_progressCut->setPosition(place);
    }
    const int stage = m_movementEvent->getCurrentLevelMovement();
    const engine::Array* children = m_movementEvent->getChildEventList();
    // Kept as a float so that the divisions below are not cut to whole numbers.
    const auto stages = static_cast<float>(children ? children->count() : 0);
    const float spacer = m_act_icon6 ? m_act_icon6->getContentSize().width : 0.0f;
    for (int i = 1; i <= kStageIcons; ++i) {
        engine::Sprite* icon = getStageIcon(i);
        if (!icon) {
            continue;
        }
        if (static_cast<float>(i) > stages) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        // Spreads the icons evenly over the bar, less a fifth of the spacer's width. With 5
        // stages, a bar of 500 and a spacer of 50, the usable width is 490 and the third icon
        // stands 2/5 of it, 196, from the bar's start. The check above ensures that `stages` is at
        // least 1 here.
        icon->setPositionX(place.x + (static_cast<float>(i - 1) / stages) * (size.width - kSpacerShare * spacer));
        if (const auto* child = children->objectAt<MovementEventObj>(static_cast<size_t>(i - 1))) {
            setFrame(icon, child->actIcon + ".png");
        }
        icon->setScale(i != stage ? kIdleIconScale : 1.0f);
        // The old glow goes first, so that a redraw neither stacks a second one nor leaves one on
        // a stage that is no longer reached. It is found by the tag given when it was added.
        icon->removeChildByTag(kGlowTag, true);
        // Passed stages glow as well as the running one; only the running one is also shown at
        // full size.
        if (i <= stage) {
            if (engine::Sprite* glow = RVReloadRes::create_sprite(kGlowFrame)) {
                glow->setAnchorPoint({0.5f, 0.5f});
                const engine::Size iconSize = icon->getContentSize();
                glow->setPosition({iconSize.width / 2, iconSize.height / 2});
                icon->addChild(glow, kGlowTag, kGlowTag);
            }
        }
    }
    float width = 0;
    if (stage >= 1 && stages > 0) {
        // The bar fills up to the running stage's start: stage 3 of 5 on a bar of 500 gives 500 *
        // 2 / 5 = 200. The last stage fills it completely instead of stopping at 4/5, and stage 0
        // leaves it empty.
        width = static_cast<float>(stage) >= stages ? size.width : size.width * static_cast<float>(stage - 1) / stages;
    }
    m_progressCut->setContentSize({width, size.height});
}

void MovementStartWindow::updateTime(float /*elapsed*/)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    // When the whole event is over the window stays open with the closing text. Only a stage that
    // ends while its event still runs leads to the branch that leaves the window.
    if (m_movementEvent->endTime < now) {
        setText(m_time, langText("260103"));
        return;
    }
    const int32_t toStart = m_currentStage->startTime - now;
    // One second is taken off the remaining time: at 1000, a stage ending at 1011 shows 10
    // seconds, and at 1010 the value is 0 and the window is left.
    const int32_t toEnd = m_currentStage->endTime - now - 1;
    RegionalController* texts = RegionalController::shared();
    if (toStart > 0) {
        setText(m_time, texts->getLangForKey1("260001", RV_SECTOA(toStart)));
    } else if (toEnd > 0) {
        setText(m_time, texts->getLangForKey1("260005", RV_SECTOA(toEnd)));
    } else {
        // Stops the timer before leaving, so that no later tick asks for the same step back again.
        unschedule(&MovementStartWindow::updateTime);
        PopupWindowManager::getInstance()->goBackPopupView(this);
    }
}

void MovementStartWindow::scrollToTop()
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    const float content = m_scrollView->getContentSize().height;
    // The offset that puts the content's top at the top of the view is the view height minus the
    // content height: 600 - 1000 = -400. Shorter content gets a positive offset, 600 - 400 = 200,
    // and so hangs from the top as well.
    m_scrollView->setContentOffset({0, m_infoList->getContentSize().height - content}, false);
    // Asked for directly, so the rows are right even if setting the offset reports no scroll, for
    // instance when it does not change.
    updateShownRankRows();
}

// --- buttons -------------------------------------------------------------------------------------------------------

void MovementStartWindow::onClickMovementHistory(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupView(MovementHistoryWindow::create(kHistoryMode, m_movementEvent), false,
                                                    true, nullptr);
}

void MovementStartWindow::onRecordBtnClick()
{
    PopupWindowManager::getInstance()->addPopupView(MovementHistoryWindow::create(kRecordMode, m_movementEvent), false,
                                                    true, nullptr);
}

void MovementStartWindow::onRewardRankClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The rewards were taken from the current stage in `init`, and the rank list comes from the
    // same stage, so the two belong together.
    PopupWindowManager::getInstance()->addPopupView(MovementAwardWindow::create(stageRankRewards.getObject(),
                                                                                MovementAwardWindow::kFromPoints,
                                                                                m_currentStage->rewardRank),
                                                    false, true, nullptr);
}

void MovementStartWindow::onClickMovementClose()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void MovementStartWindow::onClickMovementCountry()
{
    showScoreNow();
}

void MovementStartWindow::onClickMovementUnion()
{
    showMovementStateRank();
}

void MovementStartWindow::clickInfomationBtn1()
{
    std::string text;
    // Uses the ids that `showScoreNow` splits from the event when it first builds the points page,
    // which `init` has already done. Each id gives one line, with its points filled into its own
    // text.
    for (const std::string& id : pointSourceIds) {
        text += RegionalController::shared()->getLangForKey1(RVUsualMeths::getPropValueByPropName(id, "lang_tips"),
                                                             RVUsualMeths::getPropValueByPropName(id, "points"));
        text += "\n";
    }
    PopupWindowManager::getInstance()->addPopupView(TipsWindow::create(text, engine::TextHAlignment::Left), false, true,
                                                    nullptr);
}

void MovementStartWindow::clickInfomationBtn2()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("260020"), engine::TextHAlignment::Left), false, true, nullptr);
}

void MovementStartWindow::clickInfomationBtn3()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("260021"), engine::TextHAlignment::Left), false, true, nullptr);
}

bool MovementStartWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Every touch is accepted here and only its start is kept. Whether it was a tap, and on which
    // button, is decided when it ends.
    touchBeginPos = touch->getLocation();
    return true;
}

void MovementStartWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the vertical distance counts, since the list scrolls that way: a finger that dragged
    // the list and came to rest over a button must not press it.
    if (std::abs(touch->getLocation().y - touchBeginPos.y) > kTapSlop) {
        return;
    }
    if (m_besttBtn && isNodeContainTouch(m_besttBtn, touch)) {
        onClickMovementHistory(nullptr, engine::ControlEvent::TouchUpInside);
    } else if (m_rankRewardBtn && m_rankPage && m_rankPage->isVisible() && isNodeContainTouch(m_rankRewardBtn, touch)) {
        // The reward button counts only while the rank page is visible, because a button on a
        // hidden page would still contain the touch point.
        onRewardRankClick(nullptr, engine::ControlEvent::TouchUpInside);
    } else if (m_leftBtn && m_leftBtn->isEnabled() && isNodeContainTouch(m_leftBtn, touch)) {
        // A disabled button belongs to the page already shown, so a tap on it is ignored and the
        // list does not jump back to its top.
        showScoreNow();
    } else if (m_rightBtn && m_rightBtn->isEnabled() && isNodeContainTouch(m_rightBtn, touch)) {
        showMovementStateRank();
    }
}

// --- the points page -----------------------------------------------------------------------------------------------

float MovementStartWindow::tierFill(int score, int tier1, int tier2, int tier3)
{
    // Maps a score to the filled share of the bar, in four bands that end at 0.17, 0.5, 0.84 and
    // 1. With tiers 100, 200 and 400, a score of 150 lies halfway through the second band and
    // gives 0.17 + 0.33 * 0.5 = 0.335.
    const double m = score;
    const double s1 = tier1;
    const double s2 = tier2;
    const double s3 = tier3;
    // The last band ends at 1.2 times the third tier, so the bar still grows after the last tier
    // is reached. With a third tier of 400 the end is 480, and a score of 440 gives 0.84 + 0.16 *
    // 40 / 80 = 0.92.
    const float cap = static_cast<float>(tier3) * 1.2f;
    // A band of no width (or a reversed one) is passed as soon as its start is reached.
    const auto share = [](double part, double width) { return width > 0 ? part / width : 1.0; };
    double p = 0;
    if (m <= s1) {
        p = 0.17 * share(m, s1);
    } else if (m <= s2) {
        p = 0.17 + 0.33 * share(m - s1, s2 - s1);
    } else if (m <= s3) {
        p = 0.5 + 0.34 * share(m - s2, s3 - s2);
    } else if (m <= cap) {
        p = 0.84 + 0.16 * share(m - s3, static_cast<double>(cap - static_cast<float>(tier3)));
    } else {
        p = 1;
    }
    // Keeps the result between 0 and 1, for example when a negative score gives a negative share.
    // The negated comparisons would also catch a value that is not a number, which a plain `p > 1`
    // would let through.
    if (!(p < 1)) {
        p = 1;
    }
    if (!(p > 0)) {
        p = 0;
    }
    return static_cast<float>(p);
}

// Builds the points page on the first call and only shows it again later, but sets the score,
// tiers and bar anew each time.
void MovementStartWindow::showScoreNow()
{
    // The button of the page now shown is disabled and the other enabled; `onTouchEnded` reads
    // this state to tell which page can be switched to.
    if (m_rightBtn) {
        m_rightBtn->setEnabled(true);
    }
    if (m_leftBtn) {
        m_leftBtn->setEnabled(false);
    }
    if (m_rankPage) {
        m_rankPage->setVisible(false);
    }
    const float width = m_infoList ? m_infoList->getContentSize().width : 0.0f;
    if (m_scorePage) {
        m_scorePage->setVisible(true);
        if (m_scrollView) {
            // Both pages share the scroll view but differ in height, so its content size must
            // follow at every switch.
            m_scrollView->setContentSize({width, m_scorePage->getContentSize().height});
        }
    } else {
        m_scorePage = engine::Node::create();
        pointSourceIds.clear();
        RVUsualMeths::splitStrByTag(m_movementEvent->getEventIdString(), "|", pointSourceIds);
        engine::Node* root = loadLayoutFile(kPointsLayout, m_scorePage, this);
        int y = 0;
        // Heights grow upwards, so the rows are stacked from the last id to the first: for A|B|C,
        // C lies at 0, B above it and A on top. A cell that cannot be made takes up no height.
        for (auto id = pointSourceIds.rbegin(); id != pointSourceIds.rend(); ++id) {
            if (MovementPointEarnCell* cell = MovementPointEarnCell::create(*id)) {
                cell->setPosition({0, static_cast<float>(y)});
                m_scorePage->addChild(cell);
                y = addHeight(y, cell->getContentSize().height);
            }
        }
        // Lets the upper layout reach 35 down over the rows. With rows of 300 in all, it is placed
        // at 265 and its ground grows by 265 + 15 = 280, so that the ground runs down behind the
        // rows.
        y -= 35;
        if (m_jifenBg) {
            const engine::Size bg = m_jifenBg->getPreferredSize();
            m_jifenBg->setPreferredSize({bg.width, bg.height + static_cast<float>(y) + 15});
        }
        if (root) {
            root->setPositionY(static_cast<float>(y));
            y = addHeight(y, root->getContentSize().height);
        }
        m_scorePage->setContentSize({width, static_cast<float>(y)});
        if (m_scrollView) {
            m_scrollView->addChild(m_scorePage);
            m_scrollView->setContentSize({width, static_cast<float>(y)});
        }
    }
    // Comes after both branches have set the content size, from which the offset is worked out.
    // With the rank page hidden it also drops that page's row cells.
    scrollToTop();

    for (int k = 1; k <= kTiers; ++k) {
        // Emptied before the tier list is checked, because the early return below would otherwise
        // leave earlier texts standing.
        setText(getTierScore(k), "");
    }
    setText(m_jifen_tujing, langText("260008"));
    const int score = m_currentStage->score;
    // A score of 0 is shown as "~" and not as a number.
    setText(m_dangqian_jifen, langText("260006") + ":" + (score != 0 ? RV_CMD_ITOA(score) : std::string("~")));

    engine::Array* tiers = m_currentStage->getRewardOne();
    // With fewer than `kTiers` entries neither the tiers nor the bar are touched. Entries beyond
    // that number are ignored.
    if (!tiers || tiers->count() < kTiers) {
        return;
    }
    std::array<int, kTiers> tierScores{};
    for (int k = 1; k <= kTiers; ++k) {
        engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(tiers->objectAtIndex(static_cast<size_t>(k - 1)));
        // An entry that is no dictionary counts as score 0, and `tierFill` copes with the empty or
        // reversed band this can cause.
        tierScores[static_cast<size_t>(k - 1)] = entry ? dict_read::integer(entry, "score") : 0;
        showTier(k, entry);
    }
    if (m_progrossBarChild) {
        m_progrossBarChild->setScaleX(tierFill(score, tierScores[0], tierScores[1], tierScores[2]));
    }
}

// Takes a tier number from 1. The score and the emptied picture are set first, so they are in
// place even if the reward itself cannot be shown.
void MovementStartWindow::showTier(int tier, engine::Dictionary* entry)
{
    const size_t k = static_cast<size_t>(tier - 1);
    setText(m_numLabel_item[k], RV_CMD_ITOA(dict_read::integer(entry, "score")));
    engine::Node* holder = m_picNode_item[k];
    if (holder) {
        holder->removeAllChildrenWithCleanup(true);
    }
    const auto* rewards = entry ? entry->objectAs<engine::Array>("reward") : nullptr;
    // Only a tier with exactly one reward has it drawn; with none or several, the name and amount
    // labels are left as they are.
    if (!rewards || rewards->count() != 1) {
        return;
    }
    engine::Dictionary* reward = RVUsualMeths::dynamciCaseDict(rewards->objectAtIndex(0));
    const int type = dict_read::integer(reward, "type");
    int value = dict_read::integer(reward, "value");
    RewardNewManager* names = RewardNewManager::getInstance();
    std::string name;
    std::string picture;
    std::string background;
    // For type 7 "value" holds a dictionary: itemId 20 with num 3 gives the name and picture of
    // item 20 and the amount 3. Otherwise "value" is the amount, and it also goes into the name
    // and picture lookup.
    if (type == 7) {
        const auto* item = reward ? reward->objectAs<engine::Dictionary>("value") : nullptr;
        const int id = dict_read::integer(item, "itemId");
        value = dict_read::integer(item, "num");
        name = names->getNameByTypeHandle(type, id);
        picture = names->getPicByTypeHandle(type, id);
        if (const ToolDataInfo* info = ToolNewManager::getInstance()->getToolInfoByIdHandle(id)) {
            background = RVUsualMeths::getItemBgByColor(info->color);
        }
    } else {
        name = names->getNameByTypeHandle(type, value);
        picture = names->getPicByTypeHandle(type, value);
    }
    setText(m_nameLabel_item[k], name);
    setText(m_itemNumLabel[k], RV_ITOA(value));
    // Checked only after the texts are set, so a missing picture holder does not cost the tier its
    // name and amount.
    if (!holder) {
        return;
    }
    if (!background.empty()) {
        if (engine::Sprite* bg = RVReloadRes::create_sprite(background)) {
            RVUsualMeths::setSpriteMaxSize(bg, 126, false);
            holder->addChild(bg);
        }
    }
    if (engine::Sprite* icon = RVReloadRes::create_sprite(picture)) {
        RVUsualMeths::setSpriteMaxSize(icon, 126, false);
        holder->addChild(icon);
    }
}

// --- the rank page -------------------------------------------------------------------------------------------------

int MovementStartWindow::addRankRows(engine::Array* rows, int ownRank, int y)
{
    if (!rows) {
        return y;
    }
    // Runs from the last row to the first, so that the first ends up highest. Testing before the
    // decrement suits the unsigned index: a count of 3 visits 2, 1 and 0, and a count of 0 visits
    // nothing.
    for (size_t i = rows->count(); i-- > 0;) {
        engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(rows->objectAtIndex(i));
        if (m_rankRowHeight <= 0) {
            // Every row has its layout's height; the first one made tells it.
            if (MovementScoreCell* probe = MovementScoreCell::create(row, ownRank)) {
                // The probe is only measured and never added to the page. If it cannot be made the
                // height stays 0, and the next row tries again.
                m_rankRowHeight = probe->getContentSize().height;
            }
        }
        // Records the row without a cell, which keeps a long ranking cheap to open. The slot holds
        // a reference to its entry and the own rank of its list, since the previous and the
        // current stage have different ones.
        m_rankSlots.push_back({engine::RefPtr<engine::Dictionary>(row), ownRank, static_cast<float>(y), nullptr});
        y = addHeight(y, m_rankRowHeight);
    }
    return y;
}

MovementScoreCell* MovementStartWindow::getRankRowCell(size_t index) const
{
    // Null means either an index outside the list or a row that has no cell at present because it
    // is too far from the view.
    return index < m_rankSlots.size() ? m_rankSlots[index].cell.get() : nullptr;
}

void MovementStartWindow::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    updateShownRankRows();
}

void MovementStartWindow::updateShownRankRows()
{
    if (!m_rankPage || !m_scrollView || m_rankSlots.empty()) {
        return;
    }
    // On a hidden page no row counts as near, so switching to the points page frees all row cells,
    // and coming back makes them anew.
    const bool shown = m_rankPage->isVisible();
    // The offset is the negative of the lowest visible height. With an offset of -400, a view of
    // 600 and the margin of 200, rows are kept between 200 and 1200. A row at 150 that is 60 high
    // reaches 210 and so still counts.
    const float bottom = -m_scrollView->getContentOffset().y - kRowMargin;
    const float top = bottom + m_scrollView->getViewSize().height + 2 * kRowMargin;
    for (RankSlot& slot : m_rankSlots) {
        const bool near = shown && slot.y + m_rankRowHeight >= bottom && slot.y <= top;
        if (near && !slot.cell) {
            slot.cell = MovementScoreCell::create(slot.row.get(), slot.ownRank);
            if (slot.cell) {
                slot.cell->setPosition({0, slot.y});
                m_rankPage->addChild(slot.cell.get());
            }
        } else if (!near && slot.cell) {
            // The cell leaves the page before the slot lets go of it; clearing the slot alone
            // would leave the cell on the page with nothing to remove it later.
            slot.cell->removeFromParentAndCleanup(true);
            slot.cell = nullptr;
        }
    }
}

// Builds the page from the bottom up on its first call: the previous stage's ranking, if there is
// one, and the current stage's above it. Only slots are recorded here, and the cells come from the
// `scrollToTop` call further down.
void MovementStartWindow::showMovementStateRank()
{
    if (m_rightBtn) {
        m_rightBtn->setEnabled(false);
    }
    if (m_leftBtn) {
        m_leftBtn->setEnabled(true);
    }
    if (m_scorePage) {
        m_scorePage->setVisible(false);
    }
    const float width = m_infoList ? m_infoList->getContentSize().width : 0.0f;
    if (m_rankPage) {
        m_rankPage->setVisible(true);
        if (m_scrollView) {
            m_scrollView->setContentSize({width, m_rankPage->getContentSize().height});
        }
    } else {
        m_rankPage = engine::Node::create();
        int y = 0;
        const engine::Array* children = m_movementEvent->getChildEventList();
        const int stages = static_cast<int>(children ? children->count() : 0);
        const int stage = std::min(m_movementEvent->getCurrentLevelMovement(), stages);
        // Only from the second stage on is there an earlier ranking. The previous stage is two
        // below the stage number as an index: stage 3 reads index 1, the second stage.
        if (stage >= 2) {
            engine::Node* root = loadLayoutFile(kLastRankLayout, m_rankPage, this);
            auto* previous = children->objectAt<MovementEventObj>(static_cast<size_t>(stage - 2));
            setText(m_LastMovementTitle, langText("260120"));
            setText(m_LastMovementName, previous ? previous->name : std::string());
            setText(m_LastMingciTXT, langText("260009"));
            setText(m_LastWanjiaTXT, langText("260010"));
            setText(m_LastFenshuTXT, langText("260011"));
            if (previous) {
                y = addRankRows(previous->getRankLst(), previous->rank, y);
            }
            // The heading is placed 23 lower than the top of the rows: rows of 500 put it at 477,
            // and its ground grows by 477 + 30 = 507 to reach behind them.
            y -= 23;
            if (root) {
                root->setPositionY(static_cast<float>(y));
            }
            if (m_LastMingciBg) {
                const engine::Size bg = m_LastMingciBg->getPreferredSize();
                m_LastMingciBg->setPreferredSize({bg.width, bg.height + static_cast<float>(y) + 30});
            }
            if (root) {
                y = addHeight(y, root->getContentSize().height);
            }
        }
        engine::Node* root = loadLayoutFile(kRankLayout, m_rankPage, this);
        // Remembers the height used by the previous stage's part. The heading's position needs the
        // full sum, but its ground may grow only by this part's own rows: from 700 with 500 more,
        // the heading lies at 1180 and the ground grows by 480 + 15 = 495.
        const int before = y;
        y = addRankRows(m_currentStage->getRankLst(), m_currentStage->rank, y);
        int y2 = y - before;
        y -= 20;
        y2 -= 20;
        if (root) {
            root->setPositionY(static_cast<float>(y));
        }
        if (m_mingciBg) {
            const engine::Size bg = m_mingciBg->getPreferredSize();
            m_mingciBg->setPreferredSize({bg.width, bg.height + static_cast<float>(y2) + 15});
        }
        if (root) {
            y = addHeight(y, root->getContentSize().height);
        }
        m_rankPage->setContentSize({width, static_cast<float>(y)});
        if (m_scrollView) {
            m_scrollView->addChild(m_rankPage);
            m_scrollView->setContentSize({width, static_cast<float>(y)});
        }
        if (m_rankRewardBtn) {
            m_rankRewardBtn->setTouchPriority(kRewardButtonPriority);
        }
    }
    scrollToTop();
    setText(m_mingciTXT, langText("260009"));
    setText(m_wanjiaTXT, langText("260010"));
    setText(m_fenshuTXT, langText("260011"));
    const int rank = m_currentStage->rank;
    // Ranks beyond `kShownRanks` share one text, as in the rows of the list.
    setText(m_My_position, RegionalController::shared()->getLangForKey1("260012", rank > MovementScoreCell::kShownRanks
                                                                                      ? std::string("1000+")
                                                                                      : RV_ITOA_S(rank)));
    setText(m_rewardBtLabel, langText("260013"));
}

// --- the rows ------------------------------------------------------------------------------------------------------

MovementScoreCell::MovementScoreCell() = default;
MovementScoreCell::~MovementScoreCell() = default;

bool MovementScoreCell::init(engine::Dictionary* rankRow, int ownRank)
{
    m_rankRow = rankRow;
    m_ownRank = ownRank;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        // `addRankRows` measures a probe cell through this size, so it has to be the layout's own.
        setContentSize(root->getContentSize());
    }
    const int rank = dict_read::integer(rankRow, "rank");
    setText(m_nameTxt, "");
    // Entries with one of these keys get no ranking shown: the row stays as the layout made it,
    // apart from the emptied name.
    if (dict_read::has(rankRow, "history") || dict_read::has(rankRow, "time") || dict_read::has(rankRow, "round")) {
        return true;
    }
    setText(m_scoreTxt, dict_read::text(rankRow, "score"));
    setText(m_numText, rank > kShownRanks ? std::string("1000+") : dict_read::text(rankRow, "rank"));
    if (m_numSpr) {
        m_numSpr->setVisible(true);
    }
    if (m_numText) {
        m_numText->setVisible(false);
    }
    // Treats the two halves of the row's ground alike. A null frame changes only the visibility
    // and leaves the picture as it is.
    const auto halves = [this](const char* frame, bool visible) {
        for (engine::Scale9Sprite* half : {m_rankScroebgleft.getObject(), m_rankScroebgright.getObject()}) {
            if (!half) {
                continue;
            }
            half->setVisible(visible);
            if (frame) {
                if (engine::SpriteFrame* picture = RVReloadRes::load_resource(frame)) {
                    half->setSpriteFrame(picture);
                }
            }
        }
    };
    // The first three ranks show a medal and a ground of their own instead of a number, even when
    // the row is the player's. The range check also keeps `rank - 1` inside the two arrays.
    if (rank >= 1 && rank <= 3) {
        static constexpr const char* kMedals[] = {"paihang_grade1.png", "paihang_grade2.png", "paihang_grade3.png"};
        static constexpr const char* kGrounds[] = {"huodong_img_01.png", "huodong_img_02.png", "huodong_img_03.png"};
        setFrame(m_numSpr, kMedals[rank - 1]);
        halves(kGrounds[rank - 1], true);
    } else {
        if (m_numSpr) {
            m_numSpr->setVisible(false);
        }
        if (m_numText) {
            m_numText->setVisible(true);
        }
        // Below the medals only the player's own row has a ground, which makes it stand out.
        if (rank == m_ownRank) {
            halves("huodong_img_05.png", true);
        } else {
            halves(nullptr, false);
        }
    }
    for (engine::Scale9Sprite* half : {m_rankScroebgleft.getObject(), m_rankScroebgright.getObject()}) {
        if (half) {
            // Set after the frames, so the halves end up with this width whichever picture they
            // received.
            half->setPreferredSize({kHalfWidth, half->getPreferredSize().height});
        }
    }
    std::string abbr = dict_read::text(rankRow, "abbr");
    // Brackets are added only around a present short form: "ABC" and "Name" give "(ABC)Name",
    // while an empty one leaves just the name.
    if (!abbr.empty()) {
        abbr = "(" + abbr + ")";
    }
    setText(m_nameTxt, abbr + dict_read::text(rankRow, "name"));
    return true;
}

void MovementScoreCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numText", m_numText);
    bind.member("m_scoreTxt", m_scoreTxt);
    bind.member("m_numSpr", m_numSpr);
    bind.member("m_rankScroebgleft", m_rankScroebgleft);
    bind.member("m_rankScroebgright", m_rankScroebgright);
}

MovementPointEarnCell::MovementPointEarnCell() = default;
MovementPointEarnCell::~MovementPointEarnCell() = default;

bool MovementPointEarnCell::init(const std::string& id)
{
    pointSourceId = id;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_condition) {
        m_condition->setString(RVUsualMeths::getNameByPropId(id));
        // Comes after the text, because the limit applies to the width the name has now.
        m_condition->setMaxScaleXByWidth(kNameWidth);
    }
    setText(m_pointTxt, RVUsualMeths::getPropValueByPropName(id, "points") + langText("260011"));
    const int tips = engine::String(RVUsualMeths::getPropValueByPropName(id, "lang_tips")).intValue();
    // The property is read as a number, and 0 means there is no second line. Its label is then
    // hidden and the name moves to height 0; otherwise the number is the key of the text shown.
    if (tips != 0) {
        setText(m_condition_type, langText(RV_ITOA_S(tips)));
    } else {
        if (m_condition_type) {
            m_condition_type->setVisible(false);
        }
        if (m_condition) {
            m_condition->setPositionY(0);
        }
    }
    return true;
}

void MovementPointEarnCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_condition", m_condition);
    bind.member("m_condition_type", m_condition_type);
    bind.member("m_pointTxt", m_pointTxt);
}

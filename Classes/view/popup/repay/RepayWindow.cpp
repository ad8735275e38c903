/*
 * Shows the event's pay points on a track of level thresholds, above a table with the rewards of
 * each level. Setting up loads the layout, creates the table and the empty track nodes, and only
 * then draws the track and scrolls the table. An info notice later reloads the table and redraws
 * the track without animation, while a notice from a touched reward fills and places the
 * description bubble. A timer updates the time left and closes the window when it runs out. Level
 * 0 serves as the track's starting point and has no table row, so row and level numbers differ by
 * one throughout.
 */
#include "view/popup/repay/RepayWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/repay/RepayCell.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kTile = "Bottom frame04.png";
constexpr float kTileSide = 90;
constexpr int kTileColumns = 8;
constexpr const char* kMarker = "item302.png";
constexpr const char* kBarFrame = "01_03.png";
// The bar is placed inside a clip that itself starts at 23, so its left end lies at 25.5 in the
// track node.
constexpr float kBarX = 2.5f;
constexpr float kBarY = 60;
constexpr float kBarHeight = 26;
// Markers at 110 and labels at 20 share the same x, with the bar at 60 running between them.
constexpr float kMarkerY = 110;
constexpr float kLabelY = 20;
constexpr float kFirstMarkerX = 20;
const engine::Color3B kPointColour{255, 236, 214};

const std::vector<RepayRewardStruct>& levels()
{
    return ReBuyController::getInstance()->getLevels();
}

/// How far the pay points are from one level's threshold to another's, 0 between equal thresholds.
float frac(int32_t points, int a, int b)
{
    // The list is indexed without a check, so both a and b must be valid levels; initPointNode
    // clamps them beforehand.
    const std::vector<RepayRewardStruct>& list = levels();
    const auto from = static_cast<float>(list[static_cast<size_t>(a)].payPoint);
    const auto to = static_cast<float>(list[static_cast<size_t>(b)].payPoint);
    // With thresholds 100 and 300, 150 points give 0.25. The result is not limited: 350 points
    // give 1.25 and 50 give -0.25, which is why initPointNode clamps the bar's scales.
    return to == from ? 0.0f : (static_cast<float>(points) - from) / (to - from);
}

} // namespace

RepayWindow::RepayWindow() = default;

RepayWindow::~RepayWindow()
{
    unschedule(&RepayWindow::onTimer);
    // The goods pictures that the reward icons downloaded.
    RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
}

bool RepayWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 517);
    setShowUItype(kPageShowType);
    // Set before the table is created, because the table's callbacks count the rows from it.
    levelCount = static_cast<int>(levels().size());
    setWindowTitleName("", "");
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const float extra = getWindowExtHeight();
    if (m_bgNode) {
        m_bgNode->setPositionY(m_bgNode->getPositionY() - extra);
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kTile)) {
            // A batch node draws sprites of a single texture, which holds here since each tile
            // uses the same frame.
            engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
            // Rounded up so that the last, partly visible row is covered too: a height of 960
            // needs 960 / 90, so 11 rows.
            const int rows =
                static_cast<int>(std::ceil(engine::Director::getInstance().getWinSize().height / kTileSide));
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < kTileColumns; ++column) {
                    engine::Sprite* tile = RVReloadRes::create_sprite(kTile);
                    tile->setAnchorPoint({0, 0});
                    tile->setPosition({static_cast<float>(column) * kTileSide, static_cast<float>(row) * kTileSide});
                    batch->addChild(tile);
                }
            }
            m_bgNode->addChild(batch);
        }
    }
    if (m_nodeRewards) {
        const engine::Size size = m_nodeRewards->getContentSize();
        // The node moves down by as much as it grows, so the extra height of the window goes to
        // the table. This has to happen before the table is created from its size.
        m_nodeRewards->setContentSize({size.width, size.height + extra});
        m_nodeRewards->setPositionY(m_nodeRewards->getPositionY() - extra);
        engine::TableView* table = engine::TableView::create(this, m_nodeRewards->getContentSize());
        table->setDirection(engine::ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        table->setTouchPriority(kTouchPriority);
        table->setDelegate(this);
        m_nodeRewards->addChild(table);
        m_tableView = table;
    }
    // Has to precede initPointNode, which returns without drawing when the marker row or the bar
    // is missing.
    buildTrackNodes();
    setWindowTitleName(langText("133246"), "");
    if (m_lblPointTitle) {
        m_lblPointTitle->setString(langText("133247"));
        // Width and place of the title are measured once, before initPointNode first moves it.
        // Later redraws start from these values, so the shift does not add up.
        pointTitleWidth = m_lblPointTitle->getContentSize().width * m_lblPointTitle->getOriginScaleX();
        pointTitleX = m_lblPointTitle->getPositionX();
    }
    if (m_lblRewardTitle) {
        m_lblRewardTitle->setString(langText("260028"));
    }
    onTimer(0);
    schedule(&RepayWindow::onTimer, 1.0f);
    initPointNode(true);
    if (m_tableView) {
        const int next =
            ReBuyController::getInstance()->getlvIndxByPot(ReBuyController::getInstance()->getNewPayPoint());
        // The table starts at its first row; scrolling by the rows above brings level n - 1 to the top.
        m_tableView->setContentOffset(
            {0, m_tableView->getViewSize().height - m_tableView->getContainer()->getContentSize().height}, false);
        // With next = 5 the loop adds rows 0 to 2, which are levels 1 to 3, and level 4 comes to
        // the top. For next below 3 nothing is added. Rows differ in height, so their sizes are
        // summed one by one. In a view of 600 with a content of 1500, the offset starts at -900,
        // and a rise of 450 makes it -450.
        float rise = 0;
        for (int r = 0; r <= next - 3; ++r) {
            rise += tableCellSizeForIndex(m_tableView, static_cast<unsigned>(r)).height;
        }
        if (rise > 0) {
            engine::Vec2 offset = m_tableView->getContentOffset();
            offset.y += rise;
            m_tableView->setContentOffset(offset, false);
        }
    }
    return true;
}

void RepayWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_lblTime", m_lblTime);
    bind.member("m_lblTitle", m_lblTitle);
    bind.member("m_lblPointTitle", m_lblPointTitle);
    bind.member("m_lblPointNum", m_lblPointNum);
    bind.member("m_nodePoints", m_nodePoints);
    bind.member("m_lblDes", m_lblDes);
    bind.member("m_lblRewardTitle", m_lblRewardTitle);
    bind.member("m_nodeRewards", m_nodeRewards);
    bind.member("m_desNode", m_desNode);
    bind.handler("onTipClick", this, &RepayWindow::onTipClickHandler);
}

void RepayWindow::onEnter()
{
    // The observers are added on entering, after init has posted its own info notice, so the
    // window does not refresh itself while it is being set up.
    observeUntilExit(kInfoNotice, &RepayWindow::refreshWindowData);
    observeUntilExit(kShowNotice, &RepayWindow::showDescription);
    claimTouches(kTouchPriority, true);
    BasePopWindow::onEnter();
}

void RepayWindow::buildTrackNodes()
{
    if (!m_nodePoints) {
        return;
    }
    const engine::Size size = m_nodePoints->getContentSize();
    // Markers and bar get separate clips because the bar must end short of the edges: its clip
    // starts 23 from the left and is 45 narrower. When the track slides, whatever leaves a clip is
    // cut off.
    CutNode* markerClip = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
    markerClip->setAnchorPoint({0, 0});
    m_nodePoints->addChild(markerClip, 0, kMarkerTag);
    // The markers hang on a node of their own inside the clip, so the whole row can slide while
    // the clip stays in place.
    m_markerRow = engine::Node::create();
    markerClip->addChild(m_markerRow, 0, kMarkerTag);
    CutNode* barClip = CutNode::create(static_cast<int>(size.width - 45), static_cast<int>(size.height));
    barClip->setPosition({23, 0});
    m_nodePoints->addChild(barClip, 0, kBarTag);
    m_bar = RVReloadRes::create_scale_9sprite(kBarFrame);
    // Anchored at its left end, so that scaling in x makes the bar grow to the right only.
    m_bar->setAnchorPoint({0, 0.5f});
    m_bar->setPosition({kBarX, kBarY});
    // A placeholder width; initPointNode sets the real one once the number of segments is known.
    m_bar->setPreferredSize({1, kBarHeight});
    barClip->addChild(m_bar, 0, kBarTag);
}

void RepayWindow::onTimer(float /*elapsed*/)
{
    WorldData* world = WorldData::shared();
    const int32_t remaining =
        world->changeTime(static_cast<int64_t>(ReBuyController::getInstance()->getEndTime())) - world->getLocalTime();
    // The label is not touched after the window has asked for its own removal.
    if (remaining <= 0) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kInfoNotice);
        return;
    }
    if (m_lblTime) {
        m_lblTime->setString(RV_SECTOA(remaining));
    }
}

void RepayWindow::initPointNode(bool animate)
{
    ReBuyController* repay = ReBuyController::getInstance();
    const std::vector<RepayRewardStruct>& list = levels();
    const int count = static_cast<int>(list.size());
    if (!m_markerRow || !m_bar) {
        return;
    }
    // An earlier run may have left markers, running actions and a row and bar shifted to the left,
    // so all of it is undone before drawing again.
    m_markerRow->removeAllChildrenWithCleanup(true);
    m_markerRow->stopAllActions();
    m_markerRow->setPositionX(0);
    m_bar->stopAllActions();
    m_bar->setPositionX(kBarX);
    const int32_t oldPt = repay->getOldPayPoint();
    const int32_t newPt = repay->getNewPayPoint();
    if (count < 2) {
        // An event without reward levels has no track to draw.
        m_bar->setScaleX(0);
        m_trackBegin = m_trackLast = m_trackSegments = 0;
    } else {
        // The controller's index is used as the level being worked towards, so one less is the
        // level behind the old points. The lower limit of 0 covers points that have not passed a
        // level.
        const int oldIdx = std::max(0, repay->getlvIndxByPot(oldPt) - 1);
        // Kept between 1 and the last level, so that prevIdx and newIdx are both valid and form
        // the segment the new points lie in. An index of 0 becomes 1, with prevIdx 0.
        const int newIdx = std::clamp(repay->getlvIndxByPot(newPt), 1, count - 1);
        const int prevIdx = newIdx - 1;
        // Zero or less is possible once the points reach the last threshold, since the index
        // cannot go further; the text then changes instead of showing a negative rest.
        const int32_t remaining = list[static_cast<size_t>(newIdx)].payPoint - newPt;
        if (m_lblDes) {
            m_lblDes->setString((remaining <= 0
                                     ? langText("133265")
                                     : RegionalController::shared()->getLangForKey1("133248", RV_CMD_ITOA(remaining))) +
                                "\n" + langText("101017"));
        }
        if (m_lblPointNum) {
            m_lblPointNum->setString(RV_CMD_ITOA(newPt));
            const float width = m_lblPointNum->getContentSize().width * m_lblPointNum->getOriginScaleX();
            if (m_lblPointTitle) {
                // The title gives way by half the difference between its width and the number's. A
                // title of 120 moves right by 30 for a number of 60, and left by 20 for one of
                // 160.
                m_lblPointTitle->setPositionX(pointTitleX + (pointTitleWidth - width) * 0.5f);
                m_lblPointNum->setPositionX(m_lblPointTitle->getPositionX() + 10);
            }
        }
        // Both the caller and the controller must agree: a refresh passes false and draws the
        // final state at once, even after a level change.
        const bool animated = animate && repay->getChangeLV();
        // The wide form draws 7 segments and slides left afterwards. It needs a level beyond the
        // one being worked towards, and it starts at index 5, where the track of 5 segments has to
        // move on.
        const bool wide = animated && newIdx >= 5 && newIdx < count - 1;
        const int segments = wide ? 7 : 5;
        // A list shorter than the track shows what it has.
        const int last = std::clamp(std::max(newIdx + 1, segments), 0, count - 1);
        // In a list of 12 levels, newIdx 2 gives last 5 and begin 0. In the wide form newIdx 7
        // gives last 8 and begin 1, so 8 thresholds bound the 7 segments.
        const int begin = std::max(0, last - segments);
        m_bar->setPreferredSize({kSegment * static_cast<float>(segments), kBarHeight});
        int32_t fromPt = newPt;
        int a = prevIdx;
        int b = newIdx;
        int base = prevIdx;
        if (animated) {
            fromPt = oldPt;
            // If the old points lie beyond the track's first threshold, the bar starts from their
            // place within their own segment. Otherwise a and b are equal, frac gives 0 and the
            // bar grows from the left end.
            if (list[static_cast<size_t>(begin)].payPoint < oldPt) {
                a = oldIdx;
                b = std::min(oldIdx + 1, count - 1);
                base = oldIdx;
            } else {
                a = b = base = begin;
            }
        }
        // The place of the new points, counted in segments from the left end of the track. Halfway
        // between levels 5 and 6 with begin 0 gives 0.5 + 5 = 5.5.
        const float position = frac(newPt, prevIdx, newIdx) + static_cast<float>(prevIdx - begin);
        float target = 0;
        float final = 0;
        if (wide) {
            final = position / 7;
            // The first growth stops at the fifth segment when the points lie further on, and the
            // rest follows after the slide. For a position of 5.5, target is 5 / 7, about 0.714,
            // and final about 0.786.
            target = prevIdx < last - 2 ? final : 5.0f / 7;
        } else if (animated) {
            target = final = position / 5;
        }
        for (int i = begin; i <= last; ++i) {
            const int k = i - begin;
            const float x = kFirstMarkerX + kSegment * static_cast<float>(k);
            // Level 0 gets its threshold label but no marker, having no reward row either.
            if (i > 0) {
                if (engine::Sprite* marker = RVReloadRes::create_sprite(kMarker)) {
                    marker->setPosition({x, kMarkerY});
                    // Only the wide form reaches places 6 and 7; those markers start at scale 0
                    // and are brought up by the actions below.
                    marker->setScale(k > 5 ? 0.0f : (i <= 4 ? 0.5f : 0.6f));
                    // The level serves as the tag by which the two hidden markers are found again.
                    m_markerRow->addChild(marker, 0, i);
                }
            }
            if (RVLabel* label = RVLabel::create("", 20)) {
                label->setPosition({x, kLabelY});
                label->setColor(kPointColour);
                label->setString(RV_CMD_ITOA(list[static_cast<size_t>(i)].payPoint));
                m_markerRow->addChild(label);
            }
        }
        // Pay points past the last level, or far out of range, fill the bar and no more.
        target = std::clamp(target, 0.0f, 1.0f);
        final = std::clamp(final, 0.0f, 1.0f);
        // Without animation this is already the final fill: 3.5 segments of 5 give 0.7. With
        // animation it is the fill for the old points.
        const float start = std::clamp(
            (frac(fromPt, a, b) + static_cast<float>(base - begin)) / static_cast<float>(segments), 0.0f, 1.0f);
        m_bar->setScaleX(start);
        m_bar->setScaleY(1);
        float growTime = 0;
        if (animated && target > 0) {
            // A longer way takes longer: from 0.3 to 0.714 the growth lasts about 0.91 seconds,
            // after the half second of delay.
            growTime = target - start + 0.5f;
            m_bar->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                      engine::ScaleTo::create(growTime, target, 1.0f)));
        }
        if (wide && final > 0) {
            // The moment the first growth ends, its delay included. The actions of row, markers
            // and bar run side by side, so each waits for this time itself.
            const float t = growTime + 0.5f;
            m_markerRow->runAction(
                engine::Sequence::create(engine::DelayTime::create(t), engine::MoveBy::create(0.5f, {-kShift, 0})));
            if (engine::Node* marker = m_markerRow->getChildByTag(last - 1)) {
                marker->runAction(
                    engine::Sequence::create(engine::DelayTime::create(t + 0.1f), engine::ScaleTo::create(0.2f, 0.6f)));
                marker->runAction(
                    engine::Sequence::create(engine::DelayTime::create(t + 0.1f), engine::FadeIn::create(0.2f)));
            }
            if (engine::Node* marker = m_markerRow->getChildByTag(last)) {
                marker->runAction(
                    engine::Sequence::create(engine::DelayTime::create(t + 0.05f), engine::ScaleTo::create(0.05f, 0.2f),
                                             engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.2f, 0.6f)));
                marker->runAction(
                    engine::Sequence::create(engine::DelayTime::create(t + 0.3f), engine::FadeIn::create(0.2f)));
            }
            // The bar makes the same move at the same time as the marker row. The two have
            // different parents, so a change to one has to be made to the other or the fill slips
            // against the markers.
            std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(t),
                                                            engine::MoveBy::create(0.5f, {-kShift, 0})};
            // The part held back by target is filled after the slide, at one second for the full
            // width; from 0.714 to 0.786 that is about 0.07 seconds.
            if (final > target) {
                steps.push_back(engine::DelayTime::create(0.5f));
                steps.push_back(engine::ScaleTo::create(final - target, final, 1.0f));
            }
            m_bar->runAction(engine::Sequence::create(steps));
        }
        m_trackBegin = begin;
        m_trackLast = last;
        m_trackSegments = segments;
    }
    // Comes after the old points and the level change have been read for this drawing.
    repay->resetTradeLv();
    if (!infoPosted) {
        // The flag is set before posting, so a refresh set off by the notice cannot post it again
        // and go round in a circle.
        infoPosted = true;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kInfoNotice);
    }
}

void RepayWindow::refreshWindowData(engine::Ref* /*object*/)
{
    // The count is renewed before the reload, since the table asks for its number of rows from it.
    levelCount = static_cast<int>(levels().size());
    if (m_tableView) {
        m_tableView->reloadData();
    }
    initPointNode(false);
}

void RepayWindow::showDescription(engine::Ref* object)
{
    const auto* request = dynamic_cast<engine::Array*>(object);
    if (!m_desNode) {
        return;
    }
    // A notice without the four entries is taken as a request to hide the bubble.
    if (!request || request->count() < 4) {
        m_desNode->setVisible(false);
        return;
    }
    // The labels are found by tag: 1 is the description and 2 the name, the reverse of their order
    // in the array.
    auto* description = dynamic_cast<RVLabel*>(m_desNode->getChildByTag(1));
    auto* name = dynamic_cast<RVLabel*>(m_desNode->getChildByTag(2));
    if (description && name) {
        const auto* descText = request->objectAt<engine::String>(1);
        const auto* nameText = request->objectAt<engine::String>(0);
        description->setString(descText ? descText->getCString() : "");
        name->setString(nameText ? nameText->getCString() : "");
    }
    const auto* x = request->objectAt<engine::Integer>(2);
    const auto* y = request->objectAt<engine::Integer>(3);
    const engine::Vec2 world{static_cast<float>(x ? x->getValue() : 0), static_cast<float>(y ? y->getValue() : 0)};
    // The cell sends world coordinates, while a node's position is relative to its parent.
    m_desNode->setPosition(m_desNode->getParent()->convertToNodeSpace(world));
    m_desNode->setVisible(true);
}

void RepayWindow::onTipClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("133249"), engine::TextHAlignment::Center), false, true, nullptr);
}

void RepayWindow::onGoToPayClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showBuyGoldView();
    }
}

unsigned RepayWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // Level 0 is left out, so 6 levels make 5 rows; an empty list gives 0 rather than -1.
    return static_cast<unsigned>(std::max(0, levelCount - 1));
}

engine::Size RepayWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kDefaultRowHeight};
}

engine::Size RepayWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    const std::vector<RepayRewardStruct>& list = levels();
    // levelCount changes only on a refresh, so the current list is checked as well before it is
    // indexed. A row outside either gets an empty size.
    if (static_cast<int>(idx) >= levelCount - 1 || idx + 1 >= list.size()) {
        return {};
    }
    const auto rewards = static_cast<float>(list[idx + 1].rewards.size());
    // The count is a float, so a started line counts in full: 7 rewards take 2 lines, 2 * 100 + 50
    // = 250.
    return {kRowWidth, std::ceil(rewards / RepayCell::kPerLine) * RepayCell::kLineHeight + RepayCell::kTitleHeight};
}

engine::TableViewCell* RepayWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (static_cast<int>(idx) >= levelCount - 1) {
        return nullptr;
    }
    const int level = static_cast<int>(idx) + 1;
    // A row is created only when the table has none to reuse; a reused one is refilled with the
    // new level.
    if (auto* row = dynamic_cast<RepayCell*>(table->dequeueCell(""))) {
        row->setCellData(level);
        return row;
    }
    return RepayCell::create(level, m_nodeRewards);
}

void RepayWindow::scrollViewDidScroll(engine::ScrollView* view)
{
    // Limits how far the table can be pulled down past its first row. The comparison is strict, so
    // if setting the offset reports another scroll, that call finds the offset at the limit and
    // stops.
    const float limit = view->minContainerOffset().y - kPullLimit;
    if (view->getContentOffset().y < limit) {
        view->setContentOffset({0, limit}, false);
    }
}

bool RepayWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_desNode && m_desNode->isVisible()) {
        m_desNode->setVisible(false);
    }
    // The touch is not claimed, so closing the bubble does not keep it from the table or the
    // buttons.
    return false;
}

/*
 * Shows the advisor as a summary of three rows or as one row with its detail page below. The
 * window asks the server for the advice in init, and the data notice clears the waiting panel and
 * fills the list. A tap on a row posts its kind, and onChangeShowType turns that into a change
 * between summary and detail. Rows and page are found by tag, not by stored pointers, because an
 * opened row moves from the scrolling content to the window itself and back again. The quest panel
 * works apart from this and is redrawn on its own notice.
 */
#include "view/popup/advise/AdviseWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/quest/AdviseController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/QuestionInfo.h"
#include "net/NetManager.h"
#include "view/popup/advise/AdviseDetailItem.h"
#include "view/popup/guide/PopupGuideAllWindow.h"

#include "DceAdvise.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>

namespace {

constexpr const char* kSheet = "Advise";
constexpr int kShowType = 5;
// Taken off the background's growth before the list gets the rest.
constexpr float kBgMargin = 50;
constexpr float kSlideSeconds = 0.1F;
constexpr float kArrowTurned = 180;
// A distance of 5 points, kept squared to spare the root.
constexpr float kTapDistanceSquared = 25;
constexpr int kMainCity = 400000;
constexpr int kQuestDone = 2;
constexpr float kBarWidth = 212;
constexpr float kBarHeight = 17;
constexpr int kFontZ = 10;

// Works in the node's own coordinates, so the position and scale of the nodes above it are
// accounted for. The edges count as inside, and a null node is never hit.
bool touchInside(const engine::Node* node, const engine::Touch* touch)
{
    if (!node) {
        return false;
    }
    const engine::Vec2 point = node->convertToNodeSpace(touch->getLocation());
    const engine::Size size = node->getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// A row carries the same tag in the list and in the window, which lets getRow look in both places.
int rowTag(int kind)
{
    return AdviseWindow::kRowTag + kind;
}

} // namespace

AdviseWindowCell::AdviseWindowCell() = default;
AdviseWindowCell::~AdviseWindowCell() = default;
AdviseWindow::AdviseWindow() = default;
AdviseWindow::~AdviseWindow() = default;

// --- a row -----------------------------------------------------------------------------------------------------------

bool AdviseWindowCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (engine::Sprite* fill = RVReloadRes::create_sprite("help_load_01.png")) {
        m_bar = engine::ProgressTimer::create(fill);
        m_bar->setType(engine::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate along x alone make the bar grow from
        // left to right.
        m_bar->setMidpoint({0, 0.5F});
        m_bar->setBarChangeRate({1, 0});
        // The layout's sprite only marks the place: the timer takes over its position and the
        // sprite is hidden.
        if (m_progressSp) {
            m_bar->setPosition(m_progressSp->getPosition());
            m_progressSp->setVisible(false);
        }
        if (m_proNode) {
            m_proNode->addChild(m_bar);
        }
    }
    if (m_progressText) {
        m_progressText->setFntFile("Font/AdviseBMFont.fnt");
        m_progressText->setZOrder(kFontZ);
    }
    m_armed = false;
    m_expanded = false;
    m_updating = false;
    // Draws the zero state at once, so the row does not show the layout's sample text before the
    // first update.
    setProgress(0);
    m_shown = 0;
    m_target = 0;
    return true;
}

void AdviseWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_progressText", m_progressText);
    bind.member("m_icon", m_icon);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_baobiao", m_baobiao);
    bind.member("m_progressSp", m_progressSp);
    bind.member("m_proNode", m_proNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_arrow", m_arrow);
}

void AdviseWindowCell::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void AdviseWindowCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    // Also runs when the row is moved between the list and the window. The count stops there, and
    // continueProgress has to be called after the move to take it up again.
    if (m_updating) {
        unscheduleUpdate();
        m_updating = false;
    }
    engine::Node::onExit();
}

void AdviseWindowCell::setData(AdviseType kind, int percentage)
{
    m_kind = kind;
    const char* icon = "help_zhandou.png";
    const char* title = "111600";
    if (kind == kAdviseDevelop) {
        icon = "help_fazhan.png";
        title = "111601";
    } else if (kind == kAdviseMarch) {
        icon = "help_xingjun.png";
        title = "111602";
    }
    setText(m_titleTxt, langText(title));
    // The new picture takes the place of the layout's icon, so the position and the parent are
    // read before the icon is removed. With m_icon null afterwards, a second setData leaves the
    // picture alone.
    if (m_icon && m_icon->getParent()) {
        m_icon->setVisible(true);
        if (engine::Sprite* picture = RVReloadRes::create_sprite(icon)) {
            picture->setPosition(m_icon->getPosition());
            m_icon->getParent()->addChild(picture);
        }
        m_icon->getParent()->removeChild(m_icon);
        m_icon = nullptr;
    }
    // The count goes on from the percentage shown, not from zero. A target at or below it changes
    // nothing on the row.
    m_target = percentage;
    if (!m_updating) {
        m_updating = true;
        scheduleUpdate();
    }
}

void AdviseWindowCell::update(float /*elapsed*/)
{
    // One percent a frame: a target of 60 takes 60 frames, and the next one ends the schedule.
    if (m_shown < m_target) {
        ++m_shown;
        setProgress(m_shown);
    } else {
        unscheduleUpdate();
        m_updating = false;
    }
}

void AdviseWindowCell::setProgress(int percentage)
{
    if (m_bar) {
        m_bar->setPercentage(static_cast<float>(percentage));
    }
    if (m_baobiao) {
        // Appears only above 100, so exactly 100 does not show it. The text gives the full number
        // in either case.
        m_baobiao->setVisible(percentage > 100);
    }
    if (m_progressText) {
        m_progressText->setString(RV_ITOA_S(percentage) + "%");
    }
}

void AdviseWindowCell::continueProgress()
{
    // Needed after a change of parent, since onExit has dropped the schedule. A finished row stays
    // unscheduled.
    if (m_shown < m_target) {
        m_updating = true;
        scheduleUpdate();
    }
}

void AdviseWindowCell::setWithDetail(bool expanded)
{
    m_expanded = expanded;
    if (m_arrow) {
        // A quick second tap would otherwise leave two turns running on the same arrow.
        m_arrow->stopAllActions();
        m_arrow->runAction(engine::RotateTo::create(kSlideSeconds, expanded ? kArrowTurned : 0));
    }
}

bool AdviseWindowCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The list's visible area, when the row stands in the list (the scroll view around its content).
    const engine::Node* area = getParent() ? getParent()->getParent() : nullptr;
    bool inArea = touchInside(area, touch);
    // In the list the grandparent is the scroll view, whose content size is set to the whole
    // scrolled height. The view size is the part on screen, and testing against it keeps rows
    // scrolled out of sight from taking touches.
    if (const auto* list = dynamic_cast<const engine::ScrollView*>(area)) {
        const engine::Vec2 point = list->convertToNodeSpace(touch->getLocation());
        const engine::Size view = list->getViewSize();
        inArea = point.x >= 0 && point.y >= 0 && point.x <= view.width && point.y <= view.height;
    }
    // Both tests have to hold: the touch lies on the row's own touch node and within the visible
    // area.
    if (!touchInside(m_touchNode, touch) || !inArea) {
        return false;
    }
    m_armed = true;
    return true;
}

void AdviseWindowCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Tells a tap from a drag of the list: a move of (3, 3) gives 18 and counts, (4, 3) gives 25
    // and does not.
    if (m_armed && moved.x * moved.x + moved.y * moved.y < kTapDistanceSquared) {
        m_armed = false;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            kDetailNotice, engine::Integer::create(m_kind));
    }
    m_armed = false;
}

// --- the window ------------------------------------------------------------------------------------------------------

bool AdviseWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, true);
    // The sheet loaded one line above is released under the same name when the window is cleaned
    // up, so the two calls have to stay a pair.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_name(kSheet, false); });
    setShowUItype(kShowType);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("111603"), "");
    float grown = 0;
    if (m_viewBg) {
        const float before = m_viewBg->getContentSize().height;
        changeShowBgHeight(m_viewBg);
        // The list grows by what the background gained, less the margin: from 600 to 800 points it
        // gains 200 - 50 = 150. Without a background it keeps the layout's height.
        grown = m_viewBg->getContentSize().height - before - kBgMargin;
    }
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        m_listContainer->setContentSize({size.width, size.height + grown});
        // Created after the container has its final size, because the view size is taken from it
        // here.
        m_list = engine::ScrollView::create(m_listContainer->getContentSize(), nullptr);
        m_list->setDirection(engine::ScrollView::Direction::Vertical);
        m_listContainer->addChild(m_list);
    }
    // The quest comes from QuestNewManager and does not wait for the server's advice, so it is
    // shown straight away.
    refreshQuestInfo();
    setText(m_TxtMiddle,
            RegionalController::shared()->getLangForKey1(
                "111604", RV_ITOA(FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kMainCity))));
    // Set directly, as there is nothing to draw yet; onDataBack fills the list. setShowType would
    // also do nothing for a type already set.
    m_showType = kAdviseSummary;
    claimTouches(kTouchPriority, true);
    requestData();
    // Stays up until onDataBack removes it.
    MainManagerController::getInstance()->showWaitingPanel();
    return true;
}

void AdviseWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_descTxtLong", m_descTxtLong);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_TxtMiddle", m_TxtMiddle);
    bind.member("m_progress", m_progress);
    bind.member("m_btnGoto", m_btnGoto);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_guidePic", m_guidePic);
    bind.handler("onGotoBtnClick", this, &AdviseWindow::onGotoBtnClick);
}

void AdviseWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(AdviseWindowCell::kDetailNotice, &AdviseWindow::onChangeShowType);
    observeUntilExit(kDataNotice, &AdviseWindow::onDataBack);
    // refreshQuestInfo is overloaded, and the cast picks the version that takes the notice's
    // object.
    observeUntilExit(kQuestNotice, static_cast<void (AdviseWindow::*)(engine::Ref*)>(&AdviseWindow::refreshQuestInfo));
}

void AdviseWindow::requestData()
{
    NetManager::getInstance()->SendMessage(kMessageId<DceAdvise>, DceAdvise(), true);
}

void AdviseWindow::onDataBack(engine::Ref* /*object*/)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    initAsSummary();
}

void AdviseWindow::onChangeShowType(engine::Ref* object)
{
    auto* value = dynamic_cast<engine::Integer*>(object);
    if (!value) {
        return;
    }
    const int asked = value->getValue();
    // A tap on the row that is already open asks for the kind on show, and that closes its page
    // and brings the summary back.
    setShowType(asked == m_showType ? kAdviseSummary : static_cast<AdviseType>(asked));
}

void AdviseWindow::setShowType(AdviseType type)
{
    // Asking for the current type keeps the list as it is instead of building it again.
    if (type == m_showType) {
        return;
    }
    m_showType = type;
    if (type == kAdviseSummary) {
        initAsSummary();
    } else {
        initAsDetail(type);
    }
}

float AdviseWindow::listHeight() const
{
    return m_listContainer ? m_listContainer->getContentSize().height : 0;
}

AdviseWindowCell* AdviseWindow::getRow(AdviseType kind) const
{
    // The window's own children come first: the row of an open detail page is pinned there, above
    // the scrolling content.
    if (auto* pinned = dynamic_cast<AdviseWindowCell*>(getChildByTag(rowTag(kind)))) {
        return pinned;
    }
    return m_list ? dynamic_cast<AdviseWindowCell*>(m_list->getContainer()->getChildByTag(rowTag(kind))) : nullptr;
}

AdviseDetailBase* AdviseWindow::getDetail() const
{
    return m_list ? dynamic_cast<AdviseDetailBase*>(m_list->getContainer()->getChildByTag(kDetailTag)) : nullptr;
}

void AdviseWindow::initAsSummary()
{
    if (!m_list) {
        return;
    }
    const float L = listHeight();
    // The rows are measured down from the taller of list and summary, so in a list with room to
    // spare they hang from its top and the free space lies below them.
    const float T = L > kSummaryHeight ? L : kSummaryHeight;
    engine::Node* content = m_list->getContainer();
    content->removeChildByTag(kDetailTag);
    m_list->setContentSize({m_list->getContentSize().width, kSummaryHeight});
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<AdviseType>(i + 1);
        // The slots are T less one, two and three row heights, from the first kind to the last.
        const float slot = T - static_cast<float>(i + 1) * kRowHeight;
        // A row that headed a detail page stands among the window's own children.
        engine::RefPtr<AdviseWindowCell> row(dynamic_cast<AdviseWindowCell*>(getChildByTag(rowTag(kind))));
        if (row) {
            row->removeFromParentAndCleanup(false);
            // The returning row starts in the top slot, where it stood as the page's heading, and
            // slides down to its own slot below.
            row->setPositionY(T - kRowHeight);
            m_list->addChild(row.get(), 0, rowTag(kind));
            row->continueProgress();
        } else {
            // Rows still in the list are replaced by new ones, which count up from zero again.
            // They are put right at their slot, so the slide at the end of the loop does not move
            // them.
            content->removeChildByTag(rowTag(kind));
            row = AdviseWindowCell::create();
            row->setData(kind, AdviseController::getInstance()->getSumPercentageByType(kind));
            row->setAnchorPoint({0, 0.5F});
            m_list->addChild(row.get(), 0, rowTag(kind));
            row->setPositionY(slot);
        }
        row->setWithDetail(false);
        row->stopAllActions();
        row->runAction(engine::MoveTo::create(kSlideSeconds, {row->getPositionX(), slot}));
    }
    // An offset of zero shows the content's bottom. When the content is taller than the list, the
    // negative offset brings its top into view: a list of 300 points with 500 of content gives
    // -200.
    m_list->setContentOffset({0, L < kSummaryHeight ? L - kSummaryHeight : 0}, false);
}

void AdviseWindow::initAsDetail(AdviseType type)
{
    if (!m_list) {
        return;
    }
    engine::Node* content = m_list->getContainer();
    // Only the opened kind keeps its row; the loop relies on the kinds being consecutive numbers.
    for (int kind = kAdviseBattle; kind <= kAdviseMarch; ++kind) {
        if (kind != type) {
            content->removeChildByTag(rowTag(kind));
        }
    }
    AdviseDetailBase* page = createAdviseDetail(type);
    // createAdviseDetail has no page for the summary, so such a type ends here and the old page
    // stays in place.
    if (!page) {
        return;
    }
    content->removeChildByTag(kDetailTag);
    m_list->addChild(page, 0, kDetailTag);
    const float L = listHeight();
    // The content has to hold the heading row and the page under it.
    const float C = kRowHeight + page->getHeight();
    m_list->setContentSize({m_list->getContentSize().width, C});
    // Held across the change of parent, as in initAsSummary.
    engine::RefPtr<AdviseWindowCell> row(dynamic_cast<AdviseWindowCell*>(content->getChildByTag(rowTag(type))));
    if (row) {
        row->setZOrder(2);
        // Converted from the content through world space to the window while the row is still in
        // the list. It thus keeps its place on screen when it changes parent, and the slide starts
        // from where it was tapped.
        const engine::Vec2 inWindow = convertToNodeSpace(content->convertToWorldSpace(row->getPosition()));
        row->removeFromParentAndCleanup(false);
        row->setPosition(inWindow);
        page->setPositionY(row->getPositionY() - 2 * kRowHeight);
        // As a child of the window the heading stays put while the page scrolls under it, and
        // order 2 keeps it above the list.
        addChild(row.get(), 2, rowTag(type));
        row->continueProgress();
    } else {
        // Without a row in the list a new one is made, which stays inside the scrolling content.
        row = AdviseWindowCell::create();
        row->setData(type, AdviseController::getInstance()->getSumPercentageByType(type));
        row->setAnchorPoint({0, 0.5F});
        m_list->addChild(row.get(), 0, rowTag(type));
    }
    row->setWithDetail(true);
    row->stopAllActions();
    const float listY = m_listContainer ? m_listContainer->getPositionY() : 0;
    row->runAction(engine::MoveTo::create(kSlideSeconds, {0, listY - kRowHeight}));
    page->stopAllActions();
    // With C at least L the target is 0, so the page fills the content from its bottom up to the
    // heading. In a taller list it is L - C, which keeps the page's top one row height below the
    // list's top and leaves the rest free underneath.
    page->runAction(
        engine::MoveTo::create(kSlideSeconds, {page->getPositionX(), std::max(L, C) - page->getHeight() - kRowHeight}));
    // Scrolls to the top of the content in the same way as initAsSummary.
    m_list->setContentOffset({0, L < C ? L - C : 0}, false);
}

AdviseDetailBase* AdviseWindow::createAdviseDetail(AdviseType type)
{
    switch (type) {
    case kAdviseBattle:
        return AdviseDetailBattle::create();
    case kAdviseDevelop:
        return AdviseDetailDevelop::create();
    case kAdviseMarch:
        return AdviseDetailMarch::create();
    default:
        return nullptr;
    }
}

void AdviseWindow::refreshQuestInfo()
{
    QuestionInfo* quest = QuestNewManager::getInstance()->getRecommendQuest(true);
    // With no quest to recommend the texts are emptied, so a finished quest's words do not linger.
    if (!quest) {
        setText(m_descTxt, "");
        setText(m_descTxtLong, "");
        setText(m_progressTxt, "");
        return;
    }
    setText(m_descTxt, RegionalController::shared()->getLangForKey1("111605", quest->title));
    // The quest's name comes translated already.
    setText(m_descTxtLong, quest->name);
    // The label and picture tell which of the two branches in onGotoBtnClick a press will take, so
    // both places have to test the same state.
    if (quest->state == kQuestDone) {
        RVUsualMeths::setButtonLabelStr(m_btnGoto, langText("150003"));
        RVUsualMeths::setButtonSprite(m_btnGoto, "anniu_jiasu.png");
    } else {
        RVUsualMeths::setButtonLabelStr(m_btnGoto, langText("150002"));
        RVUsualMeths::setButtonSprite(m_btnGoto, "anniu_bianji.png");
    }
    if (m_btnGoto) {
        m_btnGoto->setVisible(quest->gotoType >= 1 && quest->gotoType <= 3);
    }
    const int target = quest->targetAmount;
    // Progress past the target is cut off for display: 12 of 10 reads 10/10.
    const int shown = std::min(quest->progress, target);
    setText(m_progressTxt, RV_CMD_ITOA(static_cast<int64_t>(shown)) + "/" + RV_CMD_ITOA(static_cast<int64_t>(target)));
    // A target of zero gives an empty bar instead of a division by zero.
    const float ratio = target == 0 ? 0.0F : std::min(static_cast<float>(shown) / static_cast<float>(target), 1.0F);
    if (m_progress) {
        if (engine::SpriteFrame* frame =
                RVReloadRes::load_resource(ratio < 1 ? "jindutiao_middle.png" : "jindutiao_middle_lv.png")) {
            m_progress->setSpriteFrame(frame);
        }
        // The bar is set to its full width and then scaled: 5 of 20 gives 212 * 0.25 = 53 points.
        m_progress->setPreferredSize({kBarWidth, kBarHeight});
        m_progress->setScaleX(ratio);
    }
}

void AdviseWindow::onGotoBtnClick()
{
    QuestNewManager* quests = QuestNewManager::getInstance();
    QuestionInfo* quest = quests->getRecommendQuest(true);
    // While a reward is being claimed a further press does nothing, so one quest is not claimed
    // twice in a row.
    if (quests->isGettingMissionReward() || !quest) {
        return;
    }
    if (quest->state != kQuestDone) {
        // Closing all popups takes this window out of the scene while its own button handler still
        // runs; the reference keeps it alive until the handler returns.
        engine::RefPtr<AdviseWindow> hold(this);
        quests->goToMissionTarget(quest);
        PopupWindowManager::getInstance()->removeAllPopupView();
    } else {
        // A finished quest is claimed with the window left open; the panel changes when the quest
        // notice arrives.
        quests->getMissionReward(quest->id, true);
    }
}

bool AdviseWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only a touch on the visible guide picture is claimed here.
    return m_guidePic && m_guidePic->isVisible() && touchInside(m_guidePic, touch);
}

void AdviseWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger has to be lifted on the picture as well, so sliding off it cancels the guide.
    if (touchInside(m_guidePic, touch)) {
        PopupWindowManager::getInstance()->addPopupView(PopupGuideAllWindow::create(), false, true, nullptr);
    }
}

/*
 * Pages through the pending awards and collects them one at a time. refreshInfo does the main
 * work: it settles the page, builds a row of cells from the award's reward string and leaves the
 * award's id in m_actId and a text of its rewards in m_summary. onClickAward relies on those two:
 * it flies the text, sends the id, then shows another page or closes, depending on what the
 * controller's list still holds. The window keeps no copy of that list and reads it again on each
 * refresh.
 */
#include "view/popup/mission/GCMAwardWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/GCMAwardController.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <vector>

namespace {

/// A reward's kind word, with the picture and the summary piece it shows.
struct Kind {
    const char* word;
    int resourceType;
};
/// The words whose picture is a resource's, by its type; gold and generals have their own.
constexpr Kind kResourceKinds[] = {{"money", 0}, {"wood", 1}, {"iron", 2}};
const engine::Color3B kSummaryColour{0, 255, 0};
constexpr float kSummarySeconds = 0.5F;

/// The picture of a kind word, or empty for a word the window does not show.
std::string pictureOf(const std::string& word, const std::string& id)
{
    if (word == "gold") {
        return "icon_gold.png";
    }
    // Only a general needs the id; the other words settle the picture by themselves.
    if (word == "general") {
        return RVUsualMeths::getGeneralImgById(id);
    }
    for (const Kind& kind : kResourceKinds) {
        if (word == kind.word) {
            return RVUsualMeths::getResIconByType(kind.resourceType);
        }
    }
    // The empty result tells refreshInfo to leave the item out.
    return {};
}

} // namespace

// --- a reward --------------------------------------------------------------------------------------------------------

GCMAwardCell::GCMAwardCell() = default;
GCMAwardCell::~GCMAwardCell() = default;

bool GCMAwardCell::init(std::string name, std::string picture, std::string number)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_nameLabel) {
        m_nameLabel->setString(name);
    }
    if (m_numLabel) {
        m_numLabel->setString(number);
    }
    engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
    // The picture is scaled to a fixed width and keeps its proportions: one twice as wide as
    // kPictureWidth gets the scale 0.5. A width of 0 is left alone, as it would divide by zero.
    const float width = sprite->getContentSize().width;
    if (width > 0) {
        sprite->setScale(kPictureWidth / width);
    }
    if (m_picNode) {
        m_picNode->addChild(sprite);
    }
    return true;
}

void GCMAwardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
}

// --- the window ------------------------------------------------------------------------------------------------------

GCMAwardWindow::GCMAwardWindow() = default;
GCMAwardWindow::~GCMAwardWindow() = default;

bool GCMAwardWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText("110314"));
    // Must follow the layout load, since it writes into the labels and nodes bound there.
    refreshInfo(0);
    return true;
}

void GCMAwardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_rewardBtn", m_rewardBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_leftBtn", m_leftBtn);
    bind.member("m_rightBtn", m_rightBtn);
    bind.member("m_rewardTitle", m_rewardTitle);
    bind.member("m_rewardContent", m_rewardContent);
    bind.member("m_rewardNode", m_rewardNode);
    bind.handler("onRewardClick", this, &GCMAwardWindow::onClickAward);
    bind.handler("onCloseClick", this, &GCMAwardWindow::onCloseViewHandle);
    bind.handler("onLeftBtnClick", this, &GCMAwardWindow::onClickLeftBtn);
    bind.handler("onRightBtnClick", this, &GCMAwardWindow::onClickRightBtn);
}

void GCMAwardWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Opened with nothing to collect, the window has nothing to show.
    if (GCMAwardController::getInstance()->pendingAwards.empty()) {
        // The close is put off through the scheduler, so the window is not removed while it is
        // still inside its own onEnter.
        scheduleOnce([this](float) { close(); }, "gcm_award_empty", 0);
    }
}

// Accepts a page outside the list, as the callers simply add or subtract one; such a page becomes
// the first.
void GCMAwardWindow::refreshInfo(int page)
{
    const std::vector<RewardDataInfo>& awards = GCMAwardController::getInstance()->pendingAwards;
    const auto count = static_cast<int>(awards.size());
    m_page = page;
    // An earlier page may have switched an arrow off, so both start enabled before the checks
    // below.
    for (engine::ControlButton* button : {m_leftBtn.getObject(), m_rightBtn.getObject()}) {
        if (button) {
            button->setTouchEnabled(true);
        }
    }
    // As unsigned, a negative page turns into a huge number, so one comparison catches both ends:
    // with three awards, -1 and 3 both give page 0.
    if (static_cast<unsigned>(page) >= static_cast<unsigned>(count)) {
        m_page = 0;
    }
    if (page == count - 1 && m_rightBtn) {
        m_rightBtn->setTouchEnabled(false);
    }
    if (m_page <= 0) {
        m_page = 0;
        if (m_leftBtn) {
            m_leftBtn->setTouchEnabled(false);
        }
    }
    // Cleared before the return for an empty list, so that no text of an earlier award is left to
    // fly.
    m_summary.clear();
    if (m_rewardNode) {
        m_rewardNode->removeAllChildren();
    }
    if (count == 0) {
        m_actId.clear();
        return;
    }
    const RewardDataInfo& award = awards.at(static_cast<size_t>(m_page));
    m_actId = award.actId;
    if (m_rewardTitle) {
        m_rewardTitle->setString(award.title);
    }
    if (m_rewardContent) {
        m_rewardContent->setString(award.contents);
    }
    float x = 0;
    std::vector<std::string> items;
    // Items are split by "|" and their fields by ",": "wood,0,500|gold,0,20" gives two cells and
    // the summary "  wood+ 500  gold+ 20".
    RVUsualMeths::splitStrByTag(award.reward, "|", items);
    for (const std::string& item : items) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(item, ",", fields);
        // An item without its kind, id and amount names no reward.
        if (fields.size() < kFieldsPerItem) {
            continue;
        }
        const std::string picture = pictureOf(fields[0], fields[1]);
        // Skipped before x moves on, so an unknown kind leaves no gap in the row and no piece in
        // the summary.
        if (picture.empty()) {
            continue;
        }
        GCMAwardCell* cell = GCMAwardCell::create(fields[0], picture, fields[2]);
        if (cell && m_rewardNode) {
            cell->setPosition({x, 0});
            m_rewardNode->addChild(cell);
        }
        x += kCellStep;
        m_summary += "  " + fields[0] + "+ " + fields[2];
    }
    // Takes back the step added after the last cell, so x is that cell's position. The node then
    // moves left by half of it, which centres the row: with the last cell at 201 it goes to -100,
    // cut to a whole number.
    x -= kCellStep;
    if (m_rewardNode) {
        m_rewardNode->setPositionX(static_cast<float>(static_cast<int>(-x) / 2));
    }
}

void GCMAwardWindow::onClickLeftBtn(engine::Ref*, engine::ControlEvent)
{
    refreshInfo(m_page - 1);
}

void GCMAwardWindow::onClickRightBtn(engine::Ref*, engine::ControlEvent)
{
    refreshInfo(m_page + 1);
}

void GCMAwardWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void GCMAwardWindow::onCloseViewHandle(engine::Ref*, engine::ControlEvent)
{
    close();
}

// Shows what refreshInfo last gathered, so it has to run before the next refresh clears m_summary.
void GCMAwardWindow::playFlyAwardAni()
{
    RVUsualMeths::flyTips(m_summary, kSummaryColour, kSummarySeconds);
}

// The order matters: the text flies and the id is sent while both still belong to the award on
// screen, because refreshInfo replaces them.
void GCMAwardWindow::onClickAward(engine::Ref*, engine::ControlEvent)
{
    GCMAwardController* awards = GCMAwardController::getInstance();
    if (awards->pendingAwards.empty()) {
        close();
        return;
    }
    playFlyAwardAni();
    awards->sendAwarRequest(m_actId);
    // The list is read again after the request, since what it holds now decides between another
    // page and closing. Past the last award the next page falls back to the first.
    if (!awards->pendingAwards.empty()) {
        refreshInfo(m_page + 1);
        return;
    }
    close();
}

/*
 * Builds the window of a gathering report and the row that shows one resource. init loads the
 * layout, moves the place and reward sections into one scrolling node, and then either fills them
 * at once or asks for the mail's content. In the second case a notice leads through contentArrived
 * to refreshWindow, which may run repeatedly because it rebuilds the rows from the mail's reward
 * array. The sections are stacked downwards with m_cursor, whose negated value becomes the scroll
 * height. Keep, delete and the jump to the map are handed to report_actions.
 */
#include "view/popup/mail/ResourceMailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kKeepSheet = 520;

constexpr int kIconSize = 50;

/// A coordinate rounded to a whole number.
std::string whole(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.f", static_cast<double>(value));
    return text;
}

} // namespace

// --- ResourceRewardPreviewCell -------------------------------------------------------------------------------------

ResourceRewardPreviewCell::~ResourceRewardPreviewCell() = default;

bool ResourceRewardPreviewCell::init(int rewardType, int amount)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    setData(rewardType, amount);
    return true;
}

void ResourceRewardPreviewCell::setData(int rewardType, int amount)
{
    m_rewardType = rewardType;
    m_amount = amount;
    refreshCell();
}

// Throws the old children away and builds the row from the two stored values, so the same cell can
// be given another resource later.
void ResourceRewardPreviewCell::refreshCell()
{
    removeAllChildren();
    const RewardNewManager* rewards = RewardNewManager::getInstance();
    engine::Sprite* icon = RVReloadRes::create_sprite(rewards->getPicByTypeHandle(m_rewardType, m_amount));
    icon->setAnchorPoint({0.5F, 0.5F});
    icon->setPosition({0, 30});
    RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
    addChild(icon);
    RVLabel* name = RVLabel::create(rewards->getNameByTypeHandle(m_rewardType, 0), 22);
    name->setColor({130, 99, 56});
    name->setAnchorPoint({0, 0.5F});
    name->setPosition({40, icon->getPositionY()});
    addChild(name);
    RVLabel* amount = RVLabel::create(" + " + RV_CMD_ITOA(m_amount), 22);
    amount->setColor({127, 35, 29});
    // Anchored on its right edge, the amount grows to the left from x 435, so the amounts of
    // several rows line up at their last digit.
    amount->setAnchorPoint({1, 0.5F});
    amount->setPosition({435, icon->getPositionY()});
    addChild(amount);
}

// --- ResourceMailWindow --------------------------------------------------------------------------------------------

ResourceMailWindow::ResourceMailWindow() = default;
ResourceMailWindow::~ResourceMailWindow() = default;

std::string ResourceMailWindow::positionText(int index)
{
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    // A place at 411, 87 gives "X:411 Y:87". refreshWindow writes the same point in another form,
    // after a translated prefix and with a comma.
    return "X:" + whole(at.x) + " " + "Y:" + whole(at.y);
}

bool ResourceMailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    // The report pictures live on the report sheet.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 205);
    // The keep toggle's pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    // The report's picture.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 9);
    // The loader fills the members through bindLayout, so the nodes and labels can be used only
    // after this call. One that the layout lacks stays null, hence the checks below.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");
    report_page::showDate(m_timeText, mail);
    if (m_titleText) {
        m_titleText->setString(langText("160600"));
    }
    if (m_rewardTitle) {
        m_rewardTitle->setString(langText("240004"));
    }
    report_page::fitToScreen(m_buildBG, {m_listContainer, m_bg}, m_downNode);
    m_contentNode = engine::Node::create();
    m_scrollView = report_page::addScrollView(m_listContainer, m_contentNode, {0, 0});
    if (m_deleteBtnTitle) {
        m_deleteBtnTitle->setString(langText("200009"));
    }
    if (m_playerTitle) {
        m_playerTitle->setString(langText("160602"));
    }
    m_cursor = 0;
    for (engine::Node* section : {m_playerNode.getObject(), m_rewardNode.getObject()}) {
        if (section) {
            // Holds a reference while the section has no parent. Leaving the old parent could
            // otherwise release the last one and destroy the node before it is added again.
            const engine::RefPtr<engine::Node> keep(section);
            section->removeFromParentAndCleanup(false);
            section->setAnchorPoint({0, 0});
            m_contentNode->addChild(section);
        }
    }
    // Subtract first, then place: with the anchor at the lower left, a section's y is its bottom
    // edge. The place reaches from 0 down to -444 and the rewards from there to -630, so
    // placeContent passes on a height of 630.
    m_cursor -= kPlaceDepth;
    if (m_playerNode) {
        m_playerNode->setPosition({0, static_cast<float>(m_cursor)});
    }
    m_cursor -= kRewardDepth;
    if (m_rewardNode) {
        m_rewardNode->setPosition({0, static_cast<float>(m_cursor)});
    }
    if (m_battlePicNode) {
        m_battlePicNode->addChild(RVReloadRes::create_sprite("Mail_caiji.png"));
    }
    // Content that was read before can be shown straight away. Otherwise it is requested here, and
    // the window fills when the notice arrives.
    if (mail && mail->contentRead) {
        refreshWindow();
    } else {
        getWindowData();
    }
    placeContent();
    if (m_posTxt && mail) {
        m_posTxt->setString(positionText(mail->pointId));
    }
    claimTouches(1, false);
    return true;
}

void ResourceMailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_rewardTitle", m_rewardTitle);
    bind.member("m_playerTitle", m_playerTitle);
    bind.member("m_timeText", m_timeText);
    bind.member("m_nameText", m_nameText);
    bind.member("m_descriptionText", m_descriptionText);
    bind.member("m_posTxt", m_posTxt);
    bind.member("m_deleteBtnTitle", m_deleteBtnTitle);
    bind.member("m_posBG", m_posBG);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_playerNode", m_playerNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_rewardCellNode", m_rewardCellNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.handler("onDeleteClick", this, &ResourceMailWindow::onDeleteClickHandler);
    bind.handler("onPosClick", this, &ResourceMailWindow::onPosClickHandler);
    bind.handler("onAddSaveClick", this, &ResourceMailWindow::onAddSaveClickHandler);
}

void ResourceMailWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("mailContentRead", &ResourceMailWindow::contentArrived);
    observeUntilExit("MAILNEW_DATA_BACK", &ResourceMailWindow::contentArrived);
    if (m_mail) {
        // Replaces the general title set by init with the mail's own name.
        setWindowTitleName(m_mail->showName, "");
    }
}

void ResourceMailWindow::onExit()
{
    if (m_battlePicNode) {
        m_battlePicNode->removeAllChildren();
    }
    BasePopWindow::onExit();
}

void ResourceMailWindow::getWindowData()
{
    report_page::readContent(m_mail);
}

// Serves both notices. It takes no argument, so it cannot tell which mail a notice is about and
// looks at this mail's own contentRead flag instead.
void ResourceMailWindow::contentArrived()
{
    if (m_mail && m_mail->contentRead) {
        refreshWindow();
    }
}

void ResourceMailWindow::placeContent()
{
    report_page::placeContent(m_scrollView, m_listContainer, m_contentNode, static_cast<float>(-m_cursor));
}

// Reached from init or contentArrived once the mail's content is there. With an empty reward list
// the reward section is hidden and the name and description keep their former text; the
// coordinates are written in either case.
void ResourceMailWindow::refreshWindow()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    report_actions::showSaveButtons(mail, m_addSaveBtn, m_unSaveBtn);
    const engine::Array* rewards = mail->reward;
    // The lines are built anew on every run.
    if (m_rewardCellNode) {
        m_rewardCellNode->removeAllChildren();
    }
    if (!rewards || rewards->empty()) {
        if (m_rewardNode) {
            m_rewardNode->setVisible(false);
        }
    } else {
        if (m_rewardNode) {
            m_rewardNode->setVisible(true);
        }
        // The first reward decides the name of the whole place: its type picks the product text,
        // and the mail's level goes in front, as in "Lv.5 " followed by that text.
        const engine::Dictionary* first = RVUsualMeths::dynamciCaseDict(rewards->objectAtIndex(0));
        const int kind = dict_read::integer(first, "t");
        const std::string place = "Lv." + std::to_string(mail->level) + " " + RVUsualMeths::getResProductByType(kind);
        if (m_nameText) {
            m_nameText->setString(place);
        }
        if (m_descriptionText) {
            m_descriptionText->setString(RegionalController::shared()->getLangForKey1("160601", place));
        }
        // Counts rows, not positions in the array, so an element that is no dictionary leaves no
        // gap. Rows 0, 1 and 2 stand at y -30, -80 and -130.
        int line = 0;
        for (engine::Ref* element : *rewards) {
            auto* entry = dynamic_cast<engine::Dictionary*>(element);
            if (!entry) {
                continue;
            }
            ResourceRewardPreviewCell* cell =
                ResourceRewardPreviewCell::create(dict_read::integer(entry, "t"), dict_read::integer(entry, "v"));
            if (cell && m_rewardCellNode) {
                cell->setPositionY(static_cast<float>(-30 - kLineGap * line));
                m_rewardCellNode->addChild(cell);
            }
            ++line;
        }
    }
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(mail->pointId));
    if (m_posTxt) {
        m_posTxt->setString(langText("200020") + whole(at.x) + "," + whole(at.y));
    }
    // Has to come after the name is set, because it uses the name's width: a name at x 100 that is
    // 150 wide puts the area at x 260.
    if (m_posBG && m_nameText) {
        m_posBG->setPositionX(m_nameText->getPositionX() + m_nameText->getContentSize().width + 10);
    }
}

unsigned ResourceMailWindow::numberOfCellsInTableView(RVMultiColTableView* table)
{
    const engine::Array* rewards = m_mail ? m_mail->reward.getObject() : nullptr;
    return rewards ? static_cast<unsigned>(rewards->count()) : 0;
}

engine::TableViewCell* ResourceMailWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    const engine::Array* rewards = m_mail ? m_mail->reward.getObject() : nullptr;
    if (!rewards || index >= rewards->count()) {
        return nullptr;
    }
    const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(rewards->objectAtIndex(index));
    const int kind = dict_read::integer(entry, "t");
    const int amount = dict_read::integer(entry, "v");
    // A recycled grid still carries its former resource, so setData has to overwrite it and
    // rebuild its children. With no table, or nothing to recycle, a new cell is made.
    if (auto* reused = table ? dynamic_cast<ResourceRewardPreviewCell*>(table->dequeueGrid()) : nullptr) {
        reused->setData(kind, amount);
        return reused;
    }
    return ResourceRewardPreviewCell::create(kind, amount);
}

bool ResourceMailWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // A touch is accepted only if it starts inside the list.
    return isNodeContainTouch(m_listContainer, touch);
}

// Treats the touch as a tap on the coordinates when it ends inside both the list and the position
// area and has moved little up or down. The distance is cut to a whole number first, so 20.9 still
// counts as a tap and 21 does not. Sideways movement is not measured.
void ResourceMailWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (!isNodeContainTouch(m_listContainer, touch) ||
        static_cast<int>(std::fabs(touch->getLocation().y - touch->getStartLocation().y)) > kTapTravel ||
        !isNodeContainTouch(m_posBG, touch)) {
        return;
    }
    onPosClickHandler();
}

void ResourceMailWindow::onDeleteClickHandler()
{
    // The callback holds its own reference, so the window still exists when the player confirms,
    // even if everything else has let go of it.
    const engine::RefPtr<ResourceMailWindow> self(this);
    report_actions::deleteClick(m_mail, this, [self] { self->onOkDeleteMailHandler(); });
}

void ResourceMailWindow::onOkDeleteMailHandler()
{
    report_actions::confirmedDelete(m_mail);
}

void ResourceMailWindow::onAddSaveClickHandler()
{
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}

void ResourceMailWindow::onPosClickHandler()
{
    if (m_mail) {
        report_actions::jumpToPosition(m_mail->pointId);
    }
}

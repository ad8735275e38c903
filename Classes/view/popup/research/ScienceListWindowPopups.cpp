// The popups a research cell opens: the research of the next level, the research under way, and a research at its
// maximum level.
#include "view/popup/research/ScienceListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/ScienceCellInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildLevelUpWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <vector>

namespace {

constexpr int kPopupSheet = 502;
constexpr int kShadePriority = 2;
constexpr int kIconFit = 118;
constexpr int kTimeKindResearch = 3;
constexpr int kResearchQueue = 9;
// The value of checkMakeItemByType() that onResearchClick() treats as having no queue for the
// research.
constexpr int kNoFreeQueue = 32767;
constexpr int kReturnToResearch = 6;
constexpr int kGoldResource = 5;
constexpr int kSpeedUpAction = 4;
constexpr int kSpeedEffect = 301;
// A research requirement carries its level in the last two digits: 700105 stands for key 700100 at
// level 5.
constexpr int kResearchLevelModulus = 100;
constexpr float kRowX = 10;
constexpr float kFirstRowY = 25;
// Rows are placed at y 25, 71, 117 and so on.
constexpr float kRowStep = 46;
/// The content ends this far below the next row's place (a single row gives a content of -9 points).
constexpr float kContentTail = 80;
constexpr float kTimeMainDrop = 200;
const engine::Color3B kRed(255, 0, 0);

// A label the layout doesn't supply is skipped, so the update methods can write every text without
// checks of their own.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void hideAndDisable(engine::ControlButton* button)
{
    if (button) {
        button->setVisible(false);
        button->setEnabled(false);
    }
}

// The pointer leads into the shared map of researches, so it is looked up anew in each method and
// not stored in a popup. Null means the key has no entry.
const ScienceCellInfo* recordOf(int researchKey)
{
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    const auto found = lines.find(researchKey);
    return found == lines.end() ? nullptr : &found->second;
}

/// The research time of the next level less the research-speed bonus, cut toward zero.
int reducedTime(const ScienceCellInfo& record)
{
    // The bonus is a percentage that raises speed rather than cutting time: 25 turns 1000 into
    // 1000 / 1.25 = 800, not 750.
    const double bonus = RVUsualMeths::getEffectValueById(kSpeedEffect, true);
    return static_cast<int>(record.nextDuration / (bonus / 100 + 1));
}

/// Puts the effect label under the description, and the next effect's block beside it.
void placeEffects(RVLabel* description, RVLabel* current, engine::Node* next, float gap)
{
    if (!description || !current) {
        return;
    }
    // The description's height depends on its text, so the text must be set before this is called.
    // A label at y 300 that is 60 high, with a gap of 20, puts the effects at 220.
    const float y = description->getPositionY() - description->getContentSize().height - gap;
    current->setPositionY(y);
    if (next) {
        next->setPositionY(y);
    }
}

void fillIcon(engine::Node* holder, const std::string& icon)
{
    if (!holder) {
        return;
    }
    // Emptying the holder first keeps a repeated fill from stacking icons.
    holder->removeAllChildrenWithCleanup(true);
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
        RVUsualMeths::setSpriteMaxSize(sprite, kIconFit, true);
        holder->addChild(sprite);
    }
}

} // namespace

// --- what the three popups share ------------------------------------------------------------------------------------

bool SciencePopupBase::initPopup(int researchKey, int category, std::string_view layout)
{
    // Every popup's init() calls this first: it stores the key and category, loads the layout that
    // fills the popup's members, and claims the touches. Code that uses a layout member has to
    // come after it.
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerTouchPriority(kShadePriority);
    holdSheet(RVReloadRes::kCommonPattern.data(), kPopupSheet);
    m_researchKey = researchKey;
    m_category = category;
    if (const ScienceCellInfo* record = recordOf(researchKey)) {
        // Two numbers are kept from here on: m_researchKey finds the live record, while m_rowId
        // finds the configured name, description and icon.
        m_rowId = record->id;
    }
    loadLayoutFile(layout, this, this);
    // The popup covers the whole window although its frame is smaller, since a touch beside the
    // frame has to reach it to close it.
    setContentSize(engine::Director::getInstance().getWinSize());
    // Registered before the layout's buttons enter, so that they take their own touches first.
    claimTouches(1, true, TouchOrder::BeforeChildren);
    return true;
}

// Besides drawing the background, this stores the frame that onTouchEnded() tests, so each popup
// must call it in init() with the node that bounds its visible part.
void SciencePopupBase::showFrame(engine::Node* frame, engine::ControlButton* detailButton)
{
    m_frame = frame;
    if (frame) {
        const engine::Size size = frame->getContentSize();
        // The casts cut the size to whole points, 580.6 becoming 580.
        RVUsualMeths::addWindowBg(frame, "tongyong_di.png", false, engine::Vec2(0, 0),
                                  static_cast<float>(static_cast<int>(size.width)),
                                  static_cast<float>(static_cast<int>(size.height)));
    }
    // All three popups pass their detail button here, so it is neither seen nor pressed in any of
    // them.
    hideAndDisable(detailButton);
}

// The common way out for the close buttons, the closing notifications and touches beside the
// frame. The popup may be released by it, so callers do nothing with their members afterwards.
void SciencePopupBase::closePopup()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Every touch the buttons and rows leave is claimed, so that one ending outside the frame closes the popup wherever
// it began.
bool SciencePopupBase::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void SciencePopupBase::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the place where the finger lifts counts: a touch that starts outside and ends on the
    // frame leaves the popup open.
    if (!isNodeContainTouch(m_frame, touch)) {
        closePopup();
    }
}

// --- the research popup --------------------------------------------------------------------------------------------

SciencePopupNewWindow::SciencePopupNewWindow() = default;
SciencePopupNewWindow::~SciencePopupNewWindow() = default;

// The scroll view must exist before updateSciencePopInfo() runs, because that call ends by adding
// the requirement rows to it.
bool SciencePopupNewWindow::init(int researchKey, int category)
{
    if (!initPopup(researchKey, category, kLayout)) {
        return false;
    }
    showFrame(m_bigNode, m_detailBtn);
    if (m_infoList) {
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        if (m_scrollView) {
            m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
            m_infoList->addChild(m_scrollView);
        }
    }
    updateSciencePopInfo(nullptr);
    return true;
}

void SciencePopupNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_upBtn", m_upBtn);
    bind.member("m_detailBtn", m_detailBtn);
    bind.member("m_picNode", m_picNode);
    bind.member("m_timeBar", m_timeBar);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_barLabel", m_barLabel);
    bind.member("m_curNumLabel", m_curNumLabel);
    bind.member("m_nextNumLabel", m_nextNumLabel);
    bind.member("m_lockSpr", m_lockSpr);
    bind.member("m_picbg", m_picbg);
    bind.member("m_levelBarBg", m_levelBarBg);
    bind.member("m_bg", m_bg);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_timeStartLabel", m_timeStartLabel);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_infoTimeNode", m_infoTimeNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_upDesc", m_upDesc);
    bind.member("m_upDetail", m_upDetail);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nextNode", m_nextNode);
    bind.member("m_bigNode", m_bigNode);
    bind.member("m_descNode", m_descNode);
    bind.member("m_descTxt", m_descTxt);
    // The three handlers are the ways on from this popup: close it, finish at once for gold, or
    // start the normal research.
    bind.handler("onClickCloseBtn", this, &SciencePopupNewWindow::onClickClose);
    bind.handler("onInstantClick", this, &SciencePopupNewWindow::onInstantFinishClick);
    bind.handler("onResearchBtnClick", this, &SciencePopupNewWindow::onResearchClick);
}

void SciencePopupNewWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("_science_close", &SciencePopupNewWindow::closeSciencePopView);
    observeUntilExit("msg_change_pop_layer_close_other", &SciencePopupNewWindow::closeSciencePopView);
}

// Combines the configured row, for names and texts, with the live record, for level and effects,
// then hands over to onUpdatePopRes() for time, costs and requirements. If either source is
// missing, the popup stays as it was.
void SciencePopupNewWindow::updateSciencePopInfo(engine::Ref* /*object*/)
{
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA_S(m_rowId));
    const ScienceCellInfo* record = recordOf(m_researchKey);
    if (!row || row->empty() || !record) {
        return;
    }
    const std::string name2 = dict_read::text(row, "name2");
    std::string name = langText(dict_read::text(row, "name"));
    // A name2 of "0" counts as no second part. Otherwise the two are joined by a hyphen, so
    // "Forge" and "II" show as "Forge-II".
    if (dict_read::has(row, "name2") && name2 != "0") {
        name += "-" + langText(name2);
    }
    setText(m_nameLabel, name);
    setText(m_desLabel, langText(dict_read::text(row, "lang_des")));
    // Called right after the description is set, since the position is worked out from its height.
    placeEffects(m_desLabel, m_curNumLabel, m_nextNode, 20);
    const std::string extra = dict_read::text(row, "lang_des2");
    if (dict_read::has(row, "lang_des2") && extra != "0") {
        setShown(m_descNode, true);
        setText(m_descTxt, langText(extra));
    } else {
        setShown(m_descNode, false);
    }
    setText(m_barLabel, fmt::format("{}/{}", record->level, record->maxLevel));
    // There is no next level to price at the maximum, so the costs and the next effect are left
    // out.
    if (record->level >= record->maxLevel) {
        return;
    }
    // The mode tells onUpdatePopRes() how the research stands: 0 for open, 3 for one with
    // conditions left.
    int mode = 0;
    if (m_picNode) {
        m_picNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* icon = RVReloadRes::create_sprite(dict_read::text(row, "icon") + ".png")) {
            // With conditions left, the icon and its badge turn grey and the level is hidden; the
            // other branch undoes each of these, so a refresh after unlocking shows the normal
            // look.
            if (record->getonCondition() >= 1) {
                RVUsualMeths::makeSpriteGray(icon, true, false);
                RVUsualMeths::makeSpriteGray(m_picbg, true, false);
                setShown(m_barLabel, false);
                setShown(m_levelBarBg, false);
                mode = 3;
            } else {
                if (m_picbg) {
                    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(scienceBadgeFrame(m_category))) {
                        m_picbg->setSpriteFrame(frame);
                    }
                }
                RVUsualMeths::makeSpriteGray(m_picbg, false, false);
                setShown(m_barLabel, true);
                setShown(m_levelBarBg, true);
            }
            RVUsualMeths::setSpriteMaxSize(icon, kIconFit, true);
            m_picNode->addChild(icon);
        }
    }
    setText(m_upDesc, langText("170204"));
    RVUsualMeths::setButtonLabelStr(m_instantBtn, langText("220109"));
    RVUsualMeths::setButtonLabelStr(m_upBtn, langText("170197"));
    setShown(m_infoNode, true);
    setText(m_upDetail, langText("170205"));
    setText(m_curNumLabel, scienceEffectText(record->para2, record->numType));
    setText(m_nextNumLabel, scienceEffectText(record->nextPara2, record->numType));
    // Goes last, because it also decides whether the two buttons can be pressed.
    onUpdatePopRes(mode);
}

// Adds one line to the list and moves y up for the next. y and met are shared with the caller
// across all calls; a row that can't be created changes neither.
void SciencePopupNewWindow::addRequirement(int kind, int id, int amount, bool resourceRow, float& y, bool& met)
{
    UpgradeCell* row = UpgradeCell::create(kind, id, amount, resourceRow);
    if (!row || !m_scrollView) {
        return;
    }
    row->setPosition(engine::Vec2(kRowX, y));
    // The row gets the list node as its touch node, along with the id of the research it belongs
    // to.
    row->setTouchNode(m_infoList, m_rowId, UpgradeCell::kResearchPopup);
    row->setCellForUpgrade();
    m_scrollView->addChild(row);
    y += kRowStep;
    // met can only turn false here, so one failed requirement decides for the whole list. Resource
    // rows are left out because a shortage can be paid for in gold.
    if (!resourceRow && !row->isMet()) {
        met = false;
    }
}

// Rebuilds the list and both gold sums from the current stock. m_missingGold covers the missing
// resources alone and is charged for a normal research; m_instantGold adds the price of the time.
// A time worth 120 and shortages worth 30 give 30 and 150.
void SciencePopupNewWindow::onUpdatePopRes(int mode)
{
    const ScienceCellInfo* record = recordOf(m_researchKey);
    if (!record) {
        return;
    }
    const int time = reducedTime(*record);
    m_instantGold = RVUsualMeths::getEnoughGoldCntByTime(time, kTimeKindResearch);
    setText(m_timeStartLabel, RV_SECTOA(time));
    // The sums are added to below, so they must start from zero at each rebuild, as the rows must
    // be removed.
    m_missingGold = 0;
    m_missingFood = m_missingWood = m_missingIron = m_missingSilver = 0;
    if (m_scrollView && m_scrollView->getContainer()) {
        m_scrollView->getContainer()->removeAllChildrenWithCleanup(true);
    }
    setText(m_inBtnGoldNum, "9999");
    bool met = true;
    float y = kFirstRowY;
    if (mode == 0 || mode == 3) {
        std::vector<std::string> costs;
        RVUsualMeths::splitStrByTag(record->nextCost, "|", costs);
        for (const std::string& cost : costs) {
            std::vector<std::string> fields;
            RVUsualMeths::splitStrByTag(cost, ";", fields);
            const int type = fields.empty() ? 0 : engine::String(fields[0]).intValue();
            const int amount = fields.size() > 1 ? engine::String(fields[1]).intValue() : 0;
            // An entry without an amount reads as 0 and is dropped, so it neither takes a row nor
            // costs gold.
            if (amount < 1) {
                continue;
            }
            addRequirement(UpgradeCell::kResource, type, amount, true, y, met);
            // A need of 500 with 320 in stock is 180 short; with 500 or more in stock the result
            // is below 1 and no gold is added.
            const int missing = amount - RVUsualMeths::getCurResCntByType(type);
            if (missing < 1) {
                continue;
            }
            const int gold = RVUsualMeths::getEnoughResGlodCntByType(type, missing);
            m_instantGold += gold;
            m_missingGold += gold;
            // The order follows the type numbers: 0 wood, 1 food, 2 iron, 3 silver. It differs
            // from the argument order of the confirmation dialog, which takes food first. Another
            // type still counts in the gold sums but has no amount of its own to show.
            int* stored[] = {&m_missingWood, &m_missingFood, &m_missingIron, &m_missingSilver};
            if (type >= 0 && type < static_cast<int>(std::size(stored))) {
                *stored[type] = missing;
            }
        }
        setText(m_inBtnGoldNum, RV_ITOA(m_instantGold));
        // Other researches are required for the first level, or while conditions are left; an open
        // research at level 1 or above lists only resources and buildings.
        if (mode == 3 || record->level < 1) {
            std::vector<std::string> researches;
            RVUsualMeths::splitStrByTag(record->researchLimit, ";", researches);
            for (const std::string& entry : researches) {
                const int v = engine::String(entry).intValue();
                // The entry is split into key and level: 700105 - 5 = 700100, and level 5.
                addRequirement(UpgradeCell::kResearch, v - v % kResearchLevelModulus, v % kResearchLevelModulus, false,
                               y, met);
            }
        }
        std::vector<std::string> buildings;
        RVUsualMeths::splitStrByTag(record->buildingLimit, "|", buildings);
        for (const std::string& entry : buildings) {
            // Unlike a research, the building number is passed whole, level included, with an
            // amount of 0.
            addRequirement(UpgradeCell::kBuilding, engine::String(entry).intValue(), 0, false, y, met);
        }
    }
    // y already stands at the place after the last row: three rows leave it at 163, which gives a
    // height of 83.
    const float contentHeight = y - kContentTail;
    if (m_scrollView && m_infoList) {
        const float listHeight = m_infoList->getContentSize().height;
        m_scrollView->setContentSize(engine::Size(m_infoList->getContentSize().width, contentHeight));
        // The offset lines up the upper edges of content and list, so the list opens at its top: a
        // list of 300 and a content of 500 give -200.
        m_scrollView->setContentOffset(engine::Vec2(0, listHeight - contentHeight), false);
        // When everything fits there is nothing to scroll, so dragging is turned off.
        if (listHeight >= contentHeight) {
            m_scrollView->setTouchEnabled(false);
        }
    }
    // Unmet research or building requirements block both ways of researching, even the one paid in
    // gold. Missing resources leave the buttons enabled and are settled after the click.
    for (engine::ControlButton* button : {m_upBtn.getObject(), m_instantBtn.getObject()}) {
        if (button) {
            button->setEnabled(met);
        }
    }
    onChangePopBG(0);
}

void SciencePopupNewWindow::onChangePopBG(int /*unused*/)
{
    setShown(m_instantBtn, true);
    setShown(m_infoTimeNode, true);
}

// Starts the normal research. It needs a queue, then either goes straight on or first asks the
// player to cover the missing resources with gold. Both ways end in lastScienceResearch().
void SciencePopupNewWindow::onResearchClick()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        // The return target is stored before any check, so it is set even when the click goes no
        // further.
        hud->setReturnPopViewType(kReturnToResearch);
        hud->setReturnPopViewParam(m_researchKey, m_category);
    }
    const ScienceCellInfo* record = recordOf(m_researchKey);
    const int time = record ? record->nextDuration : 0;
    // The time handed over is the configured one, without the speed bonus that the popup's label
    // takes into account.
    if (QueueNewManager::getInstance()->checkMakeItemByType(kResearchQueue, time) == kNoFreeQueue) {
        RVUsualMeths::flyTips(langText("220141"), kRed, 0.5F);
        return;
    }
    // With nothing to buy there is nothing to confirm, so the dialog is skipped.
    if (m_missingGold < 1) {
        lastScienceResearch();
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(
        DialogComfirmWindow::create(m_missingFood, m_missingWood, m_missingIron, m_missingSilver, 0, m_missingGold, 0,
                                    this, &SciencePopupNewWindow::lastScienceResearch, langText("220191"),
                                    langText("170197")),
        false, true, nullptr);
}

// The last step of the normal research, reached directly or through the dialog. Gold is checked
// here because neither way has done so yet; with nothing missing the amount asked for is 0.
void SciencePopupNewWindow::lastScienceResearch()
{
    // Too little gold leads to the payment hint and leaves this popup open, with no request sent.
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, m_missingGold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // Closing releases the popup: what the request needs is read first.
    const int researchKey = m_researchKey;
    const int gold = m_missingGold;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    ScienceNewManager::getInstance()->dealResearchScience(researchKey, gold);
    record_services::post("guide_index_change", engine::String::createWithFormat("SC3_%d_research", researchKey));
}

// Asks for confirmation and shows the full price, time and missing resources together. Nothing is
// spent until the panel calls onFinishInstResearch().
void SciencePopupNewWindow::onInstantFinishClick()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnToResearch);
        hud->setReturnPopViewParam(m_researchKey, m_category);
    }
    // The panel's button repeats the text of the button just pressed; without that button the text
    // is empty.
    const std::string title = m_instantBtn ? m_instantBtn->getTitleForState(engine::ControlState::Normal) : "";
    YesNoPanel::showButtonAndGold(langText("170201"),
                                  engine::CallFunc::create(this, &SciencePopupNewWindow::onFinishInstResearch), title,
                                  m_instantGold, "");
}

void SciencePopupNewWindow::onFinishInstResearch()
{
    // The test is strict, so a player holding exactly the price can go on.
    if (m_instantGold > WorldData::shared()->playerInfo.gold) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // The request goes out before the popup is removed, because it reads both values from members.
    ScienceNewManager::getInstance()->dealDirResearchScience(m_researchKey, m_instantGold);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void SciencePopupNewWindow::onClickClose()
{
    closePopup();
}

// Fits the observer's signature; both closing notifications end up in the same path as the close
// button.
void SciencePopupNewWindow::closeSciencePopView(engine::Ref* /*object*/)
{
    onClickClose();
}

// Offers the research button as the guide's target only for this popup's own research and only
// while it can be pressed. Any other key or a disabled button gives null.
engine::ControlButton* SciencePopupNewWindow::getUiGuideNode(int key)
{
    return key == m_researchKey && m_upBtn && m_upBtn->isEnabled() ? m_upBtn.getObject() : nullptr;
}

// --- the research under way ----------------------------------------------------------------------------------------

SciencePopupTimeNewWindow::SciencePopupTimeNewWindow() = default;
SciencePopupTimeNewWindow::~SciencePopupTimeNewWindow() = default;

// updatePopTimeInfo() starts the countdown values at once, while the timer that moves them is
// scheduled only in onEnter().
bool SciencePopupTimeNewWindow::init(int researchKey, int category)
{
    if (!initPopup(researchKey, category, kLayout)) {
        return false;
    }
    showFrame(m_smallNode, m_detailBtn);
    updatePopTimeInfo(nullptr);
    return true;
}

void SciencePopupTimeNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_smallNode", m_smallNode);
    bind.member("m_bg", m_bg);
    bind.member("m_picbg", m_picbg);
    bind.member("m_picNode", m_picNode);
    bind.member("m_levelBarBg", m_levelBarBg);
    bind.member("m_barLabel", m_barLabel);
    bind.member("m_upDesc", m_upDesc);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_curNumLabel", m_curNumLabel);
    bind.member("m_nextNode", m_nextNode);
    bind.member("m_nextNumLabel", m_nextNumLabel);
    bind.member("m_upDetail", m_upDetail);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_detailBtn", m_detailBtn);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_timeBar", m_timeBar);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.handler("onClickCloseBtn", this, &SciencePopupTimeNewWindow::onClickTimePopClose);
    bind.handler("onInstantClick", this, &SciencePopupTimeNewWindow::onInstTimePopClick);
}

void SciencePopupTimeNewWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("_science_close", &SciencePopupTimeNewWindow::closeTimePopView);
    observeUntilExit("msg_change_pop_layer_close_other", &SciencePopupTimeNewWindow::closeTimePopView);
    // A finished research refreshes the popup, which may then hand over to the maximum popup. The
    // notified object isn't read, so the update works from this popup's own record.
    observeUntilExit("_science_research_finish", &SciencePopupTimeNewWindow::updatePopTimeInfo);
    schedule(&SciencePopupTimeNewWindow::onEnterFrame, 1.0F);
}

void SciencePopupTimeNewWindow::onExit()
{
    unschedule(&SciencePopupTimeNewWindow::onEnterFrame);
    BasePopWindow::onExit();
}

// Fills in the texts and chooses between three outcomes: replacement by the maximum popup, a
// running countdown, or texts alone when the end time has passed.
void SciencePopupTimeNewWindow::updatePopTimeInfo(engine::Ref* /*object*/)
{
    const ScienceCellInfo* record = recordOf(m_researchKey);
    if (!record) {
        return;
    }
    setText(m_nameLabel, RVUsualMeths::getNameByPropId(RV_ITOA_S(m_rowId)));
    setText(m_desLabel, langText(RVUsualMeths::getPropValueByPropName(RV_ITOA_S(m_rowId), "lang_des")));
    placeEffects(m_desLabel, m_curNumLabel, m_nextNode, 15);
    setText(m_barLabel, fmt::format("{}/{}", record->level, record->maxLevel));
    if (record->level >= record->maxLevel) {
        // One popup stays: the maximum level's takes this one's place.
        PopupWindowManager::getInstance()->addPopupView(SciencePopupMaxNewWindow::create(m_researchKey, m_category),
                                                        false, true, nullptr);
        // Closing comes last and is followed by a return, as the popup may be gone after it.
        closeTimePopView(nullptr);
        return;
    }
    if (m_picNode) {
        m_picNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(RV_ITOA_S(m_rowId)))) {
            if (m_picbg) {
                if (engine::SpriteFrame* frame = RVReloadRes::load_resource(scienceBadgeFrame(m_category))) {
                    m_picbg->setSpriteFrame(frame);
                }
            }
            RVUsualMeths::makeSpriteGray(m_picbg, false, false);
            setShown(m_barLabel, true);
            setShown(m_levelBarBg, true);
            RVUsualMeths::setSpriteMaxSize(icon, kIconFit, true);
            m_picNode->addChild(icon);
        }
    }
    setText(m_upDesc, langText("170204"));
    RVUsualMeths::setButtonLabelStr(m_instantBtn, langText("220109"));
    // m_running must be set before onUpdateTimePopRes(), which takes the remaining time from the
    // record only when it is true.
    if (record->coolDown > WorldData::shared()->getWorldTime()) {
        m_running = true;
        setText(m_upDetail, langText("170206"));
        setText(m_curNumLabel, scienceEffectText(record->para2, record->numType));
        setText(m_nextNumLabel, scienceEffectText(record->nextPara2, record->numType));
        onUpdateTimePopRes(1);
    }
}

void SciencePopupTimeNewWindow::onUpdateTimePopRes(int /*mode*/)
{
    const ScienceCellInfo* record = recordOf(m_researchKey);
    if (!record) {
        return;
    }
    m_finishGold = RVUsualMeths::getEnoughGoldCntByTime(reducedTime(*record), kTimeKindResearch);
    // A negative value means no countdown: onEnterFrame() returns at once until a running research
    // replaces it.
    m_remaining = -1;
    if (m_running) {
        if (m_instantBtn) {
            m_instantBtn->setEnabled(true);
        }
        // World time is read only here; from then on onEnterFrame() counts down by one per call.
        m_remaining = record->coolDown - WorldData::shared()->getWorldTime();
        m_total = record->nextDuration;
    }
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() - kTimeMainDrop);
    }
    // Called directly so that time, bar and price are filled in now and not after the first
    // second.
    onEnterFrame(0);
}

// Shows the remaining time, then lowers it, so bar and price already belong to the next second.
// With 1 left it shows 1 and stores 0; the next call shows 0, stores -1 and closes the popup.
void SciencePopupTimeNewWindow::onEnterFrame(float /*unused*/)
{
    if (m_remaining < 0) {
        return;
    }
    setText(m_timeLabel, RV_SECTOA(m_remaining));
    m_remaining -= 1;
    if (m_timeBar) {
        // Without a configured time the bar shows full rather than dividing by zero.
        const double done = m_total > 0 ? 1 - static_cast<double>(m_remaining) / m_total : 1.0;
        // With a total of 100 and 40 left, the value has dropped to 39 by now and the bar is
        // scaled to 0.61.
        m_timeBar->setScaleX(static_cast<float>(done));
    }
    m_finishGold = RVUsualMeths::getEnoughGoldCntByTime(m_remaining, kTimeKindResearch);
    setText(m_inBtnGoldNum, RV_ITOA(m_finishGold));
    // Zero is still displayed for a second; only the step below it closes the popup. The close is
    // the last statement because the popup may be released by it.
    if (m_remaining < 0) {
        closeTimePopView(nullptr);
    }
}

// Finds the queue entry that runs this research, by a key made from the research and the queue
// type. onTimeFinishCostCD() accepts only a result above 0.
int SciencePopupTimeNewWindow::queueId() const
{
    return QueueNewManager::getInstance()->getQueListQidByKey(
        QueueNewManager::getListKey(m_researchKey, kResearchQueue));
}

void SciencePopupTimeNewWindow::onInstTimePopClick()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnToResearch);
        hud->setReturnPopViewParam(m_researchKey, m_category);
    }
    // Without a running countdown there is no time to buy off, so no panel opens.
    if (!m_running) {
        return;
    }
    // The panel gets the time left at this moment and the queue's id; its confirmation calls
    // onTimeFinishCostCD().
    YesNoPanel::showPanelTime(langText("220181"),
                              engine::CallFunc::create(this, &SciencePopupTimeNewWindow::onTimeFinishCostCD),
                              m_remaining, langText("220283"), false, 0, 0, queueId());
}

// Spends the gold once the player has confirmed. The popup closes in every case, even when the
// research is no longer in a queue and nothing is charged.
void SciencePopupTimeNewWindow::onTimeFinishCostCD()
{
    if (m_running) {
        if (const int queue = queueId(); queue > 0) {
            // The price is worked out again because the countdown may have gone on while the panel
            // was open, so the player pays for the time left now.
            m_finishGold = RVUsualMeths::getEnoughGoldCntByTime(m_remaining, kTimeKindResearch);
            QueueNewManager::getInstance()->startCCDQueList(queue, "", false, m_finishGold, "", kSpeedUpAction, true);
        }
    }
    closeTimePopView(nullptr);
}

void SciencePopupTimeNewWindow::onClickTimePopClose()
{
    closePopup();
}

void SciencePopupTimeNewWindow::closeTimePopView(engine::Ref* /*object*/)
{
    onClickTimePopClose();
}

// --- a research at its maximum -------------------------------------------------------------------------------------

SciencePopupMaxNewWindow::SciencePopupMaxNewWindow() = default;
SciencePopupMaxNewWindow::~SciencePopupMaxNewWindow() = default;

// Unlike the countdown popup, this one is filled once and has no timer.
bool SciencePopupMaxNewWindow::init(int researchKey, int category)
{
    if (!initPopup(researchKey, category, kLayout)) {
        return false;
    }
    showFrame(m_smallNode, m_detailBtn);
    updateMaxPopInfo(nullptr);
    return true;
}

void SciencePopupMaxNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_detailBtn", m_detailBtn);
    bind.member("m_picNode", m_picNode);
    bind.member("m_smallNode", m_smallNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_curNumLabel", m_curNumLabel);
    bind.member("m_maxMsgLabel", m_maxMsgLabel);
    bind.member("m_upDesc", m_upDesc);
    bind.handler("onClickCloseBtn", this, &SciencePopupMaxNewWindow::onClickMaxPopClose);
}

// Only the closing notifications are observed: the contents are set by init() and aren't refreshed
// afterwards.
void SciencePopupMaxNewWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("_science_close", &SciencePopupMaxNewWindow::closeMaxPopView);
    observeUntilExit("msg_change_pop_layer_close_other", &SciencePopupMaxNewWindow::closeMaxPopView);
}

// Shows the configured texts and the present effect. There is no next effect to place, hence the
// null passed to placeEffects().
void SciencePopupMaxNewWindow::updateMaxPopInfo(engine::Ref* /*object*/)
{
    const ScienceCellInfo* record = recordOf(m_researchKey);
    if (!record) {
        return;
    }
    const std::string rowId = RV_ITOA_S(m_rowId);
    setText(m_nameLabel, RVUsualMeths::getNameByPropId(rowId));
    setText(m_desLabel, langText(RVUsualMeths::getPropValueByPropName(rowId, "lang_des")));
    placeEffects(m_desLabel, m_curNumLabel, nullptr, 15);
    fillIcon(m_picNode, RVUsualMeths::getIconPath(rowId));
    setText(m_upDesc, langText("170204"));
    setText(m_curNumLabel, scienceEffectText(record->para2, record->numType));
    if (record->level >= record->maxLevel) {
        if (m_mainNode) {
            // The shift is relative to the current position, so each call would move the node
            // further down; init() makes the only call.
            m_mainNode->setPositionY(m_mainNode->getPositionY() - kMaxDrop);
        }
        // Replaces the general heading set above, which remains only if the level is below the
        // maximum.
        setText(m_upDesc, langText("170207"));
        setText(m_maxMsgLabel, langText("170195"));
    }
}

void SciencePopupMaxNewWindow::onClickMaxPopClose()
{
    closePopup();
}

void SciencePopupMaxNewWindow::closeMaxPopView(engine::Ref* /*object*/)
{
    onClickMaxPopClose();
}

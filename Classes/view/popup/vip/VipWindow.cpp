/*
 * Shows the player's VIP progress and, for one chosen level at a time, its privileges and gift
 * pack. init builds the window and asks the server for the data; the update notification then runs
 * updateVipByServer, which refreshes the progress and passes on to updateVipBylevel for the page.
 * The arrows call updateVipBylevel directly. m_showLevel holds the chosen page, and m_buffList
 * feeds the table, so it has to be filled before the table reloads. A one-second timer runs the
 * countdown of a timed VIP.
 */
#include "view/popup/vip/VipWindow.h"

#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/goldstore/GoldPayWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "DceVip.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/printf.h>

namespace {

// The constructor and the destructor both walk this list, so each sheet that is loaded is also
// released.
constexpr std::array<const char*, 5> kSheets{"vip", "equipIcon", "activity_boxshine", "activity_boxpot",
                                             "activity_boxstar"};
constexpr const char* kVipUpdate = "vipDataUpdate";
// Tags that let a page change find what the previous page put into a pack slot. The icon and the
// value label are replaced each time, while the placeholder is removed once a real item takes the
// slot.
constexpr int kIconTag = 1;
constexpr int kValueTag = 2;
constexpr int kPlaceholderTag = 999;
constexpr float kPackIconScale = 0.6F;
constexpr float kValueScale = 0.85F;
constexpr float kCountScale = 0.7F;
// A buff entry needs four fields: index 1 is the value, index 2 the name's text key and index 3
// the text key the value is put into.
constexpr size_t kBuffFields = 4;

const engine::Dictionary* vipRow(int level)
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("vip");
    return table ? table->objectAs<engine::Dictionary>(std::to_string(VipControl::kRowBase + level)) : nullptr;
}

const engine::Dictionary* itemRow(int itemId)
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    return table ? table->objectAs<engine::Dictionary>(std::to_string(itemId)) : nullptr;
}

std::vector<std::string> parts(const std::string& text, const char* separator)
{
    std::vector<std::string> out;
    RVUsualMeths::splitStrByTag(text, separator, out);
    return out;
}

// Layout members may be null when the layout lacks the node, so visibility is set through this
// check.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// The sheets are loaded in the constructor so that their pictures are ready before init creates
// the layout and the sprites.
VipWindow::VipWindow()
{
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
}

// The observer added in init stays registered through onExit and is taken off here, so that no
// notification reaches a destroyed window.
VipWindow::~VipWindow()
{
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kVipUpdate);
}

void VipWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_everyDayTxt", m_everyDayTxt);
    bind.member("m_priceTxt1", m_priceTxt1);
    bind.member("m_expTxt", m_expTxt);
    bind.member("m_payTxt1", m_payTxt1);
    bind.member("m_payTxt2", m_payTxt2);
    bind.member("m_payTxt3", m_payTxt3);
    bind.member("m_payTxt4", m_payTxt4);
    bind.member("m_cannot", m_cannot);
    bind.member("m_curShowlevel", m_curShowlevel);
    bind.member("m_vipBmFnt", m_vipBmFnt);
    for (int i = 0; i < kPackSlots; ++i) {
        // The layout numbers its pack slots from 1, the arrays from 0.
        const std::string n = std::to_string(i + 1);
        bind.member("m_vipPackNum" + n, m_vipPackNum.at(static_cast<size_t>(i)));
        bind.member("m_vipPack" + n, m_vipPack.at(static_cast<size_t>(i)));
    }
    bind.member("m_expBar", m_expBar);
    bind.member("m_vipPackGet", m_vipPackGet);
    bind.member("m_middle", m_middle);
    bind.member("m_top", m_top);
    bind.member("m_vipPackIcon", m_vipPackIcon);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_libaoNode", m_libaoNode);
    bind.member("m_pageLeft", m_pageLeft);
    bind.member("m_pageRight", m_pageRight);
    bind.member("m_buyEveryDay", m_buyEveryDay);
    bind.member("m_buyPack", m_buyPack);
    bind.member("m_recharge", m_recharge);
    bind.member("p_shine", p_shine);
    bind.member("p_lizi", p_lizi);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_timeText", m_timeText);
    bind.handler("pageLeftClick", this, &VipWindow::pageLeftClick);
    bind.handler("pageRightClick", this, &VipWindow::pageRightClick);
    bind.handler("onBuyEveryDay", this, &VipWindow::onBuyEveryDay);
    bind.handler("onBuyPack", this, &VipWindow::onBuyPack);
    bind.handler("onRecharge", this, &VipWindow::onRecharge);
}

bool VipWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowType);
    setShadeAtOrigin(true);
    loadLayoutFile("VipNewWindow", this, this);
    RVUsualMeths::setButtonLabelStr(m_buyPack, langText("120031"));
    RVUsualMeths::setButtonLabelStr(m_recharge, langText("103105"));
    if (m_everyDayTxt) {
        m_everyDayTxt->setString(langText("103207"));
    }
    if (m_vipPackIcon) {
        if (engine::Sprite* box = RVReloadRes::create_sprite("item_063.png")) {
            box->setScale(kPackIconScale);
            m_vipPackIcon->addChild(box, 1);
        }
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    // The extra height of the window is shared out among the parts below by fixed fractions.
    const float extra = getWindowExtHeight();
    if (m_top) {
        const float before = std::trunc(m_top->getPositionY());
        if (m_mainNode) {
            m_mainNode->setPositionY(m_mainNode->getPositionY() + extra);
        }
        // The top part moves down by a fifth of the extra height but not below kLowestTop, and the
        // middle part and the time node follow by the same distance. With the top at 600 and 200
        // extra, it goes to 560 if the floor allows it, and the others move by -40.
        const float lowered = m_top->getPositionY() - 0.2F * extra;
        m_top->setPositionY(lowered > kLowestTop ? lowered : kLowestTop);
        const float moved = m_top->getPositionY() - before;
        for (engine::Node* node : {m_middle.getObject(), m_timeNode.getObject()}) {
            if (node) {
                node->setPositionY(node->getPositionY() + moved);
            }
        }
    }
    for (engine::ControlButton* page : {m_pageLeft.getObject(), m_pageRight.getObject()}) {
        if (page) {
            // The arrows go down by three tenths of the extra height: 200 extra moves them by 60.
            page->setPositionY(page->getPositionY() - 0.3F * extra);
        }
    }
    setShown(m_priceTxt1, false);
    if (m_buyEveryDay) {
        m_buyEveryDay->setOpacity(0);
    }
    if (m_libaoNode) {
        const std::vector<std::pair<int, std::vector<const char*>>> boxes = {
            {6, {"activity_boxshine"}}, {7, {"activity_boxpot", "activity_boxstar"}}};
        for (const auto& [tag, effects] : boxes) {
            if (engine::Node* child = m_libaoNode->getChildByTag(tag)) {
                // Whatever the layout placed under these two tags is cleared, so the particle
                // effects replace it instead of lying over it.
                child->removeAllChildrenWithCleanup(true);
                for (const char* name : effects) {
                    if (SelfParticle* effect = ParticleManager::createParticle(name, engine::Vec2(), 0, nullptr)) {
                        child->addChild(effect);
                    }
                }
            }
        }
    }
    for (const auto& [holder, name] :
         {std::pair{p_shine.getObject(), "VipNew_shine"}, std::pair{p_lizi.getObject(), "VipNew_lizi"}}) {
        if (holder) {
            if (SelfParticle* effect = ParticleManager::createParticle(name, engine::Vec2(), 0, nullptr)) {
                holder->addChild(effect);
            }
        }
    }
    // Hidden at the start because updateVipByServer takes a visible time node as the sign that the
    // countdown is already showing.
    setShown(m_timeNode, false);
    if (m_scrollArea) {
        const engine::Size size = m_scrollArea->getContentSize();
        // The area takes its final size before the table is created from it: the width is fixed at
        // 540 and the height grows by 0.55 of the extra, so 200 extra adds 110.
        m_scrollArea->setContentSize(engine::Size(540, size.height + 0.55F * extra));
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(1);
        m_scrollArea->addChild(m_tableView);
    }
    // The observer is registered before the request goes out, so the update that follows the
    // answer finds the window listening.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &VipWindow::updateVipByServer,
                                                                                    kVipUpdate);
    DceVip request;
    request.set_type(VipOp::Data);
    NetManager::getInstance()->SendMessage(kMessageId<DceVip>, request, true);
    return true;
}

void VipWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("VIP"), "");
}

void VipWindow::onExit()
{
    if (VipControl::getInstance()->vipRestTime() > 0) {
        unschedule(&VipWindow::onTimedVipTick);
        m_timerRunning = false;
    }
    BasePopWindow::onExit();
}

// Refreshes everything that depends on the server's data. The effective level, which a timed VIP
// can raise, goes into the big number and decides whether the top level is reached, while progress
// is counted from the paid level.
void VipWindow::updateVipByServer(engine::Ref* /*object*/)
{
    VipControl* vip = VipControl::getInstance();
    const int effective = vip->getVipLevel();
    const int paid = vip->getRealVipLevel();
    const int score = vip->vipData.score();
    if (m_vipBmFnt) {
        m_vipBmFnt->setString(RV_ITOA(effective));
    }
    if (effective < kTopLevel) {
        // The goal is the level after the paid one: with paid level 3 and effective level 5, the
        // points come from the row of level 4.
        const int needed = dict_read::integer(vipRow(paid + 1), "point");
        if (m_payTxt1) {
            m_payTxt1->setString(langText("103105"));
        }
        if (m_payTxt2) {
            // Points and score come from the server: the difference is taken wide, so that no value overflows it.
            // A score already past the next level's points (the level lags the score) would make the plain
            // difference a negative number of points still needed; that is shown as 0.
            const int64_t missing = std::max<int64_t>(int64_t{needed} - score, 0);
            m_payTxt2->setString(fmt::sprintf("%s %d", langText("150012"), missing));
        }
        if (m_payTxt3) {
            m_payTxt3->setString(langText("102057"));
        }
        if (m_payTxt4) {
            m_payTxt4->setString(fmt::sprintf("VIP %d", paid + 1));
        }
        if (m_expTxt) {
            m_expTxt->setString(fmt::sprintf("%d / %d", score, needed));
        }
        if (m_expBar) {
            // A level without its points counts as reached.
            const float share = needed > 0 ? static_cast<float>(score) / static_cast<float>(needed) : 1.0F;
            // Clamped because the score can pass the goal: 150 of 600 points gives a scale of
            // 0.25, and 150 of 100 gives 1 rather than a bar drawn past its frame.
            m_expBar->setScaleX(std::clamp(share, 0.0F, 1.0F));
        }
    } else {
        // At the top level there is no next goal, so the numbers become dashes, the bar is full
        // and a single text, moved to x 0, replaces the four-part line.
        if (m_expTxt) {
            m_expTxt->setString("-- / --");
        }
        if (m_expBar) {
            m_expBar->setScaleX(1.0F);
        }
        setShown(m_payTxt1, false);
        setShown(m_payTxt3, false);
        setShown(m_payTxt4, false);
        if (m_payTxt2) {
            m_payTxt2->setPositionX(0);
            m_payTxt2->setString(langText("102056"));
        }
    }
    // A page value of -1 means that no page has been shown yet, so the first update opens the
    // player's own level, held within 0 and kTopLevel. Later updates keep the page the player has
    // turned to.
    updateVipBylevel(m_showLevel == -1 ? std::clamp(effective, 0, kTopLevel) : m_showLevel);
    const int rest = vip->vipRestTime();
    // Nothing to start when no timed VIP is left or when its countdown is already on screen; in
    // the latter case the tick keeps the text current.
    if (rest < 1 || (m_timeNode && m_timeNode->isVisible())) {
        return;
    }
    setShown(m_timeNode, true);
    setTimedText(rest);
    // The flag keeps a second update from scheduling the tick twice.
    if (!m_timerRunning) {
        schedule(&VipWindow::onTimedVipTick, 1.0F);
        m_timerRunning = true;
    }
}

void VipWindow::setTimedText(int seconds)
{
    if (m_timeText) {
        // The text takes two values, the effective level and the remaining time joined with
        // colons.
        m_timeText->setString(
            RegionalController::shared()->getLangForKey2("250124", RV_ITOA(VipControl::getInstance()->getVipLevel()),
                                                         RVUsualMeths::timeLeftToCountDown(seconds, ":")));
    }
}

void VipWindow::onTimedVipTick(float /*dt*/)
{
    VipControl* vip = VipControl::getInstance();
    const int rest = vip->vipRestTime();
    if (rest < 1) {
        // Hiding the node also lets a later update start a new countdown. The timer and its flag
        // are cleared before the VIP control is initialised again.
        setShown(m_timeNode, false);
        unschedule(&VipWindow::onTimedVipTick);
        m_timerRunning = false;
        vip->init();
        return;
    }
    setTimedText(rest);
}

// Builds the page of one level: title, privilege list, the state of the gift pack, its items and
// the daily offer's price. It can be called repeatedly, because it clears the old list and removes
// the tagged nodes of the page before.
void VipWindow::updateVipBylevel(int level)
{
    m_showLevel = level;
    // Level 0 has no page of its own and shows that of level 1, while m_showLevel keeps the 0 so
    // that the arrows and the purchase can tell the two apart.
    const int shown = level == 0 ? 1 : level;
    if (m_curShowlevel) {
        m_curShowlevel->setString(fmt::sprintf("VIP%d%s", shown, langText("220378")));
    }
    const engine::Dictionary* row = vipRow(shown);
    m_buffList.clear();
    // The buff text is split twice: "|" separates the entries and ";" the fields inside one entry.
    for (const std::string& entry : parts(dict_read::text(row, "buff"), "|")) {
        // An entry without its name and value keys would show as an empty row.
        if (parts(entry, ";").size() >= kBuffFields) {
            m_buffList.push_back(entry);
        }
    }
    if (m_tableView) {
        // The table asks for its row count and cells from m_buffList, so it is reloaded once the
        // list is complete.
        m_tableView->reloadData();
    }

    VipControl* vip = VipControl::getInstance();
    const int effective = vip->getVipLevel();
    const int paid = vip->getRealVipLevel();
    const auto& states = vip->vipData.statelist();
    // The pack's state goes from locked to claimed. With paid level 3 and effective level 5, level
    // 6 shows the locked text, level 4 shows a disabled button because a timed level does not earn
    // the pack, and level 2 goes by the server's state list.
    if (shown > effective) {
        if (m_cannot) {
            m_cannot->setString(RegionalController::shared()->getLangForKey1("102054", RV_ITOA(shown)));
            m_cannot->setVisible(true);
        }
        setShown(m_vipPackGet, false);
        setShown(m_buyPack, false);
    } else if (shown > paid) {
        setShown(m_cannot, false);
        setShown(m_vipPackGet, false);
        setShown(m_buyPack, true);
        if (m_buyPack) {
            m_buyPack->setEnabled(false);
        }
    } else if (shown - 1 >= states.size()) {
        // The server did not say whether this pack was claimed: neither claim nor mark.
        setShown(m_cannot, false);
        setShown(m_vipPackGet, false);
        setShown(m_buyPack, false);
    } else if (states.Get(shown - 1) == 0) {
        // A state of 0 means the pack has not been claimed, so the button is offered. The list
        // starts at level 1, hence the index shown - 1: level 2 reads entry 1.
        setShown(m_cannot, false);
        setShown(m_vipPackGet, false);
        setShown(m_buyPack, true);
        if (m_buyPack) {
            m_buyPack->setEnabled(true);
        }
    } else {
        setShown(m_vipPackGet, true);
        setShown(m_buyPack, false);
        setShown(m_cannot, false);
    }

    const std::vector<std::string> ids = parts(dict_read::text(row, "VipItemId"), ";");
    const std::vector<std::string> counts = parts(dict_read::text(row, "VipItemNumber"), ";");
    for (int i = 0; i < kPackSlots; ++i) {
        engine::Node* slot = m_vipPack.at(static_cast<size_t>(i));
        if (!slot) {
            continue;
        }
        // Removed before the new item is looked up, so a slot without an item on this page does
        // not keep the icon of the last one.
        for (const int tag : {kIconTag, kValueTag}) {
            if (slot->getChildByTag(tag)) {
                slot->removeChildByTag(tag, true);
            }
        }
        const auto at = static_cast<size_t>(i);
        // The index is checked against the list because a level may have fewer items than there
        // are slots; such a slot gets no item and is passed over.
        const int itemId = at < ids.size() ? std::atoi(ids[at].c_str()) : 0;
        const engine::Dictionary* item = at < ids.size() ? itemRow(itemId) : nullptr;
        if (!item) {
            continue;
        }
        if (engine::Sprite* icon = RVReloadRes::create_sprite(dict_read::text(item, "icon") + ".png")) {
            icon->setScale(kPackIconScale);
            slot->addChild(icon, 1, kIconTag);
        }
        if (engine::Node* value = RVUsualMeths::addItemNumberLabel(itemId, slot, engine::Size(100, 30))) {
            value->setPosition(-30, 30);
            value->setZOrder(2);
            // Tagged so that the next page change can find and remove this label.
            value->setTag(kValueTag);
            value->setScale(kValueScale);
        }
        if (slot->getChildByTag(kPlaceholderTag)) {
            slot->removeChildByTag(kPlaceholderTag, true);
        }
        RVLabelBMFont* countLabel = m_vipPackNum.at(at);
        if (!countLabel) {
            continue;
        }
        const int count = at < counts.size() ? std::atoi(counts[at].c_str()) : 0;
        // A single item needs no number: a count of 1, or one missing from the row, leaves the
        // label empty, while 5 shows as 5.
        if (count < 2) {
            countLabel->setString("");
        } else {
            countLabel->setZOrder(2);
            countLabel->setScale(kCountScale);
            countLabel->setString(fmt::sprintf("%d", count));
        }
    }

    const std::string daily = dict_read::text(row, "dailypackage");
    for (const auto& [key, offer] : WorldData::shared()->storeOffers) {
        // An offer matches by its id, not by its key in the map. A row without a daily package
        // matches nothing, and the first match ends the search.
        if (offer && !daily.empty() && offer->id == daily) {
            if (m_priceTxt1) {
                m_priceTxt1->setString(fmt::sprintf("%s: %d", langText("102055"), offer->payDollar));
            }
            break;
        }
    }
}

void VipWindow::pageLeftClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Stops at 0, the lowest page value.
    if (m_showLevel > 0) {
        updateVipBylevel(m_showLevel - 1);
    }
}

void VipWindow::pageRightClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_showLevel < kTopLevel) {
        // Pages 0 and 1 look the same, so from 0 the step goes straight to 2; going to 1 would
        // seem to do nothing. At kTopLevel the arrow has no effect.
        updateVipBylevel(m_showLevel == 0 ? 2 : m_showLevel + 1);
    }
}

void VipWindow::onBuyPack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    DceVip request;
    request.set_type(VipOp::BuyPack);
    // Uses the same mapping as the page, so on page 0 the pack that is asked for is the one of
    // level 1 that the player sees.
    request.set_index(m_showLevel == 0 ? 1 : m_showLevel);
    NetManager::getInstance()->SendMessage(kMessageId<DceVip>, request, true);
}

void VipWindow::onBuyEveryDay(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Opens the gold store on its VIP tab, while onRecharge opens it on the offers tab.
    PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(GoldPayWindow::kVipTab), false, true,
                                                      false);
}

void VipWindow::onRecharge(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(GoldPayWindow::kOffersTab), false, true,
                                                      false);
}

unsigned VipWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_buffList.size());
}

engine::TableViewCell* VipWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_buffList.size()) {
        return nullptr;
    }
    // A cell that has scrolled out is reused when the table has one. Its old texts don't matter,
    // since setData writes both again from the entry at this index.
    auto* cell = dynamic_cast<VipWindowCell*>(table ? table->dequeueCell("") : nullptr);
    if (!cell) {
        cell = VipWindowCell::create();
    }
    if (cell) {
        cell->setData(m_buffList[idx]);
    }
    return cell;
}

void VipWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("t_propName", t_propName);
    bind.member("t_propNum", t_propNum);
}

bool VipWindowCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile("VipNewCell", this, this);
    return true;
}

// Splits one buff entry and fills the two labels. An entry such as "a;10;b;c" shows the text of
// key b as the name and the text of key c with 10 put into it as the value.
void VipWindowCell::setData(const std::string& entry)
{
    const std::vector<std::string> fields = parts(entry, ";");
    // The fields are read by fixed index below, so a shorter entry is refused and the labels stay
    // as they are.
    if (fields.size() < kBuffFields) {
        return;
    }
    if (t_propName) {
        t_propName->setString(langText(fields[2]));
    }
    if (t_propNum) {
        t_propNum->setString(RegionalController::shared()->getLangForKey1(fields[3], fields[1]));
    }
}

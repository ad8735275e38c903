// The king's gifts page with its rows and reward name tips, and the history dialog of the gifts given.
#include "view/popup/kingdom/KingRewardViews.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>
#include <cstdlib>

namespace {

// Both the page and the history dialog observe this notice. While the two are on stage together,
// an answer to either one's request reaches both, and the page then rebuilds its gifts, which
// closes its open rows.
constexpr const char* kGiftsNotice = "KINGDOM_GIFT_DATA_BACK";
// Carries the gift's name key as an engine string, from a tapped row to the page that owns the
// open state.
constexpr const char* kOpenNotice = "OPEN_GIFT_CELL";
constexpr const char* kKingOffice = "1800";
constexpr int kFood = 1;
constexpr int kGold = 5;
// The one type of the three whose value is a dictionary, with "id" and "num". Food and gold carry
// their amount directly as text, so readers must look at the type before they read the value.
constexpr int kItem = 7;
constexpr float kDefaultWidth = 580;
constexpr float kDefaultHeight = 140;

/// A number the dictionary holds as an engine integer or as decimal text; 0 without one.
int64_t numberOf(const engine::Dictionary* dict, const char* key)
{
    engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    // An engine integer is returned as it is. Anything else goes on to valueForKey and is parsed
    // as text, and a null dictionary skips both ways and gives 0.
    if (const auto* number = dynamic_cast<const engine::Integer*>(value)) {
        return number->getValue();
    }
    return dict ? dict->valueForKey(key).longValue() : 0;
}

engine::Dictionary* giftTable()
{
    // May give null, and both callers allow for it: the page then lists no gifts, and the history
    // falls back to a fixed gift name.
    return RVConfigAnalyzer::getInstance()->getGroupDictByKey("king_gift");
}

void registerTouches(engine::TouchDelegate* delegate, int priority, bool& registered)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The false leaves a claimed touch unswallowed, so other delegates still receive it. The
        // rows and name tips rely on this: a tip claims each touch it is offered, and with
        // swallowing on it would keep touches from the rows and the scrolling list.
        touches->addTargetedDelegate(delegate, priority, false);
        registered = true;
    }
}

void unregisterTouches(engine::TouchDelegate* delegate, bool& registered)
{
    // Makes a second call harmless and skips nodes that never got registered because there was no
    // dispatcher.
    if (!registered) {
        return;
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(delegate);
    }
    registered = false;
}

engine::Dictionary* rewardEntry(int type, engine::Ref* value)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    // The type is stored as text because refreshWindow reads it back through valueForKey and
    // intValue.
    entry->setObject(engine::String::create(std::to_string(type)), "type");
    entry->setObject(value, "value");
    return entry;
}

/// Sends the request for the gifts already given.
void requestGifts()
{
    // Nothing is returned here. The answer comes later as a kGiftsNotice notification, so a caller
    // has to be observing that notice when it arrives.
    DceWorldOpt request;
    request.set_type(WorldOp::KingGifts);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

} // namespace

// --- the page --------------------------------------------------------------------------------------------------------

bool KingRewardViews::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Loading and releasing are a pair: the same sheet index goes in with true here and with false
    // in the cleanup function, so the two must be changed together.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    // Has to exist before the table is created, because the data source methods read m_gifts
    // without a null test.
    m_gifts = engine::Array::create();
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // The extra height is cut to whole points once and then added to both the background and the
    // list, so the two grow by the same amount: an extension of 86.7 gives each 86.
    const float extra = std::trunc(getWindowExtHeight());
    if (m_bg) {
        const engine::Size size = m_bg->getContentSize();
        m_bg->setPreferredSize({size.width, size.height + extra});
    }
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        m_listContainer->setContentSize({size.width, size.height + extra});
        // Takes the container's size after it was enlarged. Created earlier, the table would keep
        // the short size and leave the added space empty.
        m_tableView = engine::TableView::create(this, m_listContainer->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_listContainer->addChild(m_tableView);
    }
    RVUsualMeths::setButtonLabelStr(m_historyBtn, langText("180107"));
    if (m_historyTTF) {
        m_historyTTF->setString(langText("180106"));
    }
    PlusBG();
    return true;
}

void KingRewardViews::bindLayout(LayoutBindings& bind)
{
    // The names must match those in the layout file. Members the layout doesn't supply stay null,
    // which is why the other methods test them before use.
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_bgContainer", m_bgContainer);
    bind.member("m_historyBtn", m_historyBtn);
    bind.member("m_bg", m_bg);
    bind.member("m_historyTTF", m_historyTTF);
    bind.handler("onIntroClick", this, &KingRewardViews::IntroCallBack);
    bind.handler("onHistoryClick", this, &KingRewardViews::HistoryCallBack);
}

void KingRewardViews::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText("180020"), "");
    // Both observers are in place before getData sends the request, so the reply cannot arrive
    // unheard. They last until exit, so each entry sets them anew and also fetches the gifts
    // afresh.
    observeUntilExit(kGiftsNotice, &KingRewardViews::getDataBack);
    observeUntilExit(kOpenNotice, &KingRewardViews::CellsCallBack);
    getData();
}

void KingRewardViews::onExit()
{
    WorldData::shared()->isOutsidePage = false;
    BasePopWindow::onExit();
}

void KingRewardViews::getData()
{
    requestGifts();
}

void KingRewardViews::PlusBG()
{
    if (!m_bgContainer) {
        return;
    }
    // Clears former tiles, so a repeated call replaces the background and doesn't stack a second
    // one on it.
    m_bgContainer->removeAllChildrenWithCleanup(true);
    engine::SpriteFrame* frame = RVReloadRes::load_resource("tongyong_di.png");
    if (frame == nullptr || frame->getTexture() == nullptr) {
        return;
    }
    // A batch node draws its children from one texture, so the tiles below must come from the same
    // frame as the one it was created with.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
    m_bgContainer->addChild(batch);
    const auto limit = static_cast<float>(static_cast<int>(engine::Director::getInstance().getWinSize().height));
    float height = 0;
    for (int n = 0; height < limit; ++n) {
        engine::Sprite* tile = RVReloadRes::create_sprite("tongyong_di.png");
        const engine::Size size = tile->getContentSize();
        // A tile without height would never raise the running height, and the loop would not end.
        if (size.height <= 0) {
            break;
        }
        tile->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        tile->setPosition(
            engine::Vec2(-255 + size.width * static_cast<float>(n % 5), -size.height * static_cast<float>(n / 5)));
        if (n % 6 == 0) {
            height += std::trunc(size.height);
        }
        batch->addChild(tile);
    }
}

// Joins the gift table with the history in the reply. Each table row becomes a new KingRewardInfo,
// and its sent count is the number of history entries with the same id: a gift_num of 20 and three
// matching entries leave 17 to give. The old objects are dropped, so rows that were open come back
// closed.
void KingRewardViews::getDataBack(engine::Ref* object)
{
    m_gifts->removeAllObjects();
    const engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    auto* given = reply->objectAs<engine::Array>("arr");
    if (engine::Dictionary* table = giftTable()) {
        // The rows appear in the order in which the dictionary hands out its entries, since
        // nothing here sorts them.
        for (const auto& entry : *table) {
            const engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(entry.value.get());
            KingRewardInfo* gift = KingRewardInfo::create();
            gift->isOpen = false;
            gift->giftLimit = row->valueForKey("gift_num").intValue();
            gift->sentCount = 0;
            gift->giftId = row->valueForKey("id").getString();
            // A reply without "arr" leaves given null. The loop is then skipped and the gift
            // counts as not sent yet.
            for (size_t i = 0; given && i < given->count(); ++i) {
                const engine::Dictionary* history = RVUsualMeths::dynamciCaseDict(given->objectAtIndex(i));
                gift->sentCount += history->valueForKey("giftid").getString() == gift->giftId ? 1 : 0;
            }
            gift->giftNameKey = row->valueForKey("gift_name").getString();
            gift->displayName = langText(gift->giftNameKey);
            engine::Array* rewards = engine::Array::create();
            // Food and gold are added even when their amount is 0, so each gift has at least two
            // rewards and an open row has at least one line of icons.
            rewards->addObject(
                rewardEntry(kFood, engine::String::create(std::to_string(row->valueForKey("food").intValue()))));
            rewards->addObject(
                rewardEntry(kGold, engine::String::create(std::to_string(row->valueForKey("gold").intValue()))));
            std::vector<std::string> items;
            std::vector<std::string> counts;
            // Items and amounts are two parallel lists joined by position: item "101|102" with num
            // "5|2" means five of 101 and two of 102.
            RVUsualMeths::splitStrByTag(row->valueForKey("item").getString(), "|", items);
            RVUsualMeths::splitStrByTag(row->valueForKey("num").getString(), "|", counts);
            // A row with fewer counts than items is a broken row: the items without a count are left out.
            for (size_t j = 0; j < items.size() && j < counts.size(); ++j) {
                engine::Dictionary* value = engine::Dictionary::create();
                value->setObject(engine::String::create(counts[j]), "num");
                value->setObject(engine::String::create(items[j]), "id");
                rewards->addObject(rewardEntry(kItem, value));
            }
            gift->rewards = rewards;
            m_gifts->addObject(gift);
        }
    }
    refreshWindow();
}

void KingRewardViews::CellsCallBack(engine::Ref* object)
{
    auto* key = dynamic_cast<engine::String*>(object);
    if (key == nullptr) {
        return;
    }
    for (size_t i = 0; i < m_gifts->count(); ++i) {
        auto* gift = m_gifts->objectAt<KingRewardInfo>(i);
        // Gifts are matched by name key, and the search stops at the first hit, so the key has to
        // be unique in the table. Other rows keep their state, which means several can be open at
        // once.
        if (gift && gift->giftNameKey == key->getString()) {
            gift->isOpen = !gift->isOpen;
            break;
        }
    }
    refreshWindow();
}

void KingRewardViews::refreshWindow()
{
    if (m_tableView) {
        // Opening or closing a row changes its height, so redrawing the one cell would not do: the
        // table must ask for all sizes and positions again.
        m_tableView->reloadData();
    }
}

void KingRewardViews::HistoryCallBack()
{
    PopupWindowManager::getInstance()->addPopupView(RewardGetHistoryWindow::create(), false, true, nullptr);
}

engine::Size KingRewardViews::cellSizeForTable(engine::TableView* /*table*/)
{
    // One general size for the table. The true height of each row comes from
    // tableCellSizeForIndex.
    return {kDefaultWidth, kDefaultHeight};
}

engine::Size KingRewardViews::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    auto* gift = idx < m_gifts->count() ? m_gifts->objectAt<KingRewardInfo>(idx) : nullptr;
    if (gift == nullptr) {
        return {0, 0};
    }
    if (!gift->isOpen) {
        return {kDefaultWidth, KingRewardCell::kRowHeight};
    }
    const auto rewards = static_cast<int>(gift->rewards ? gift->rewards->count() : 0);
    // Division rounded up. If kIconsPerLine were 5, seven rewards would give (7 + 4) / 5 = 2
    // lines. KingRewardCell::refreshWindow works out the same height for its contents, so the two
    // formulas must change together.
    const int lines = (rewards + KingRewardCell::kIconsPerLine - 1) / KingRewardCell::kIconsPerLine;
    return {kDefaultWidth, KingRewardCell::kRowHeight + KingRewardCell::kLineHeight * static_cast<float>(lines)};
}

unsigned KingRewardViews::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_gifts->count());
}

engine::TableViewCell* KingRewardViews::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_gifts->count()) {
        return nullptr;
    }
    // Takes a cell that scrolled out of view if there is one, and a new one is built below
    // otherwise. A reused cell still shows its former gift until setData runs.
    auto* cell = dynamic_cast<KingRewardCell*>(table->dequeueCell(""));
    if (cell == nullptr) {
        cell = KingRewardCell::create();
    }
    if (cell) {
        cell->setData(m_gifts->objectAt<KingRewardInfo>(idx));
    }
    return cell;
}

// --- a gift's row --------------------------------------------------------------------------------------------------

KingRewardCell* KingRewardCell::create()
{
    // The new cell belongs to this function until init succeeds. After autorelease the caller
    // holds no ownership, and the cell lives on only if something such as the table retains it.
    auto* cell = new KingRewardCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool KingRewardCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_giftBtn, langText("180109"));
    if (m_giftBtn) {
        // Only the holder of this office sees the gift button. It is decided once per cell, and
        // setData doesn't look again, so a cell that is reused keeps the visibility it was built
        // with.
        m_giftBtn->setVisible(WorldData::shared()->playerInfo.officer == kKingOffice);
    }
    return true;
}

void KingRewardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameText", m_nameText);
    bind.member("m_numText", m_numText);
    bind.member("m_numText1", m_numText1);
    bind.member("m_iconContainer", m_iconContainer);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_giftBtn", m_giftBtn);
    bind.member("m_giftIcon", m_giftIcon);
    bind.member("m_bg0", m_bg0);
    bind.member("m_bg1", m_bg1);
    bind.member("m_bg2", m_bg2);
    bind.handler("onGiftClick", this, &KingRewardCell::RewardCallBack);
}

void KingRewardCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Registered only while the cell is on stage. onExit takes the steps in reverse and leaves the
    // dispatcher before the base class's exit.
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

void KingRewardCell::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::TableViewCell::onExit();
}

engine::Sprite* KingRewardCell::getBackground(int index) const
{
    switch (index) {
    case 0:
        return m_bg0;
    case 1:
        return m_bg1;
    case 2:
        return m_bg2;
    default:
        return nullptr;
    }
}

void KingRewardCell::setData(KingRewardInfo* gift)
{
    m_gift = gift;
    const std::string id = gift ? gift->giftId : "";
    if (m_bg0) {
        // The three ids differ, so at most one background shows, and an id outside them hides all
        // three. Each is set on every call because a reused cell may still show another gift's
        // background.
        m_bg0->setVisible(id == "1860");
    }
    if (m_bg1) {
        m_bg1->setVisible(id == "1861");
    }
    if (m_bg2) {
        m_bg2->setVisible(id == "1862");
    }
    refreshWindow();
}

void KingRewardCell::refreshWindow()
{
    if (!m_gift) {
        return;
    }
    if (m_giftBtn) {
        // Stops a further gift once the sent count reaches the limit. The button stays visible and
        // is only disabled.
        m_giftBtn->setEnabled(m_gift->giftLimit > m_gift->sentCount);
    }
    if (m_nameText) {
        m_nameText->setString(m_gift->displayName);
    }
    if (m_numText) {
        m_numText->setString(langText("180108"));
    }
    if (m_numText1) {
        // Shows what is left over the limit, not what was sent: a limit of 10 with 4 sent reads
        // "6/10".
        m_numText1->setString(RV_ITOA_S(m_gift->giftLimit - m_gift->sentCount) + "/" + RV_ITOA_S(m_gift->giftLimit));
    }
    if (m_iconContainer) {
        // Runs for closed rows too, so a cell reused from an open gift doesn't keep that gift's
        // icons.
        m_iconContainer->removeAllChildrenWithCleanup(true);
    }
    float height = kRowHeight;
    if (m_gift->isOpen && m_gift->rewards) {
        float x = 70;
        // Only a starting value. The first placeReward call finds placed at 0 and therefore moves
        // down one line and sets x to 85 before it draws, so the first icons stand at y = 70 -
        // kLineHeight.
        float y = 70;
        int placed = 0;
        for (engine::Ref* item : *m_gift->rewards) {
            const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(item);
            const int type = entry->valueForKey("type").intValue();
            if (type == kItem) {
                const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
                placeReward(value->valueForKey("num").intValue(), type, value->valueForKey("id").intValue(), x, y,
                            placed);
            } else {
                placeReward(entry->valueForKey("value").intValue(), type, 0, x, y, placed);
            }
        }
        // Since placeReward counts each reward once, placed equals the reward count here and this
        // height agrees with the one tableCellSizeForIndex gave the table. If they differed, the
        // contents would not fit the space reserved for the row.
        height = kRowHeight + kLineHeight * static_cast<float>((placed + kIconsPerLine - 1) / kIconsPerLine);
    }
    if (m_iconContainer) {
        // The icons are laid out downwards from the container's origin, so the origin has to rise
        // with the row's height to make room for them.
        m_iconContainer->setPositionY(height - 10);
    }
    // The head stays at the top of the row, open or closed; the rewards open out below it. The head's parts stand
    // above its origin, which a closed row puts at 0: raising an open row's head to the row's full height instead
    // would lift it out of the row, over the one above.
    if (m_titleNode) {
        m_titleNode->setPositionY(height - kRowHeight);
    }
}

// Places one reward and advances the cursor. x, y and placed belong to the caller and are passed
// by reference, so successive calls continue one grid, starting a new line whenever placed is a
// multiple of kIconsPerLine.
void KingRewardCell::placeReward(int amount, int type, int id, float& x, float& y, int& placed)
{
    if (placed % kIconsPerLine == 0) {
        y -= kLineHeight;
        x = 85;
    }
    // Counted even without an icon container, so the row's height doesn't depend on whether
    // anything could be drawn.
    ++placed;
    if (m_iconContainer) {
        RewardNewManager* rewards = RewardNewManager::getInstance();
        engine::Sprite* background = RVReloadRes::create_sprite(rewards->getBgPicByType(type, id));
        background->setPosition(engine::Vec2(x, y));
        m_iconContainer->addChild(background);
        engine::Sprite* icon = RVReloadRes::create_sprite(rewards->getPicByTypeHandle(type, id));
        icon->setPosition(engine::Vec2(x, y));
        m_iconContainer->addChild(icon);
        const engine::Size size = background->getContentSize();
        const float scale = background->getScale();
        RVLabelTTF* count = RVLabelTTF::create(std::to_string(amount), 20);
        count->setAnchorPoint(engine::Vec2(1, 0.5F));
        count->setColor(engine::Color3B(255, 255, 255));
        // The label is anchored at its right edge, so longer numbers grow to the left and stay
        // inside the frame. For a background 80 wide at scale 1 and x = 85, that edge lies at 85 +
        // 40 - 6 = 119.
        count->setPosition(engine::Vec2(x + size.width * scale / 2 - 6, y - size.height / 2 + 12));
        // Icons are added at the default depth, amounts at 1 and tips at 2, so a shown tip also
        // covers the amounts of rewards that are added after it.
        m_iconContainer->addChild(count, 1);
        GiftNameTips* tip = GiftNameTips::create();
        // The icon is the area that brings up the tip, so a touch on the frame outside the icon
        // shows no name.
        tip->setContent(icon, rewards->getNameByTypeHandle(type, id));
        tip->setPosition(engine::Vec2(x, y));
        m_iconContainer->addChild(tip, 2);
    }
    x += kIconStep;
}

void KingRewardCell::RewardCallBack()
{
    if (!m_gift) {
        return;
    }
    // The picker gets the gift through this dictionary. The id goes in as an integer, although the
    // page itself keeps it and compares it as text.
    engine::Dictionary* args = engine::Dictionary::create();
    args->setObject(engine::String::create(m_gift->displayName), "giftname");
    args->setObject(engine::Integer::create(std::atoi(m_gift->giftId.c_str())), "giftid");
    PopupWindowManager::getInstance()->addPopupInView(
        CountryOfficialSelectWindow::create(WorldData::shared()->playerInfo.getAllianceId(), args, false,
                                            CountryOfficialSelectWindow::kGiftMode),
        true, false, false);
}

bool KingRewardCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A press on the visible button is left to the button. Otherwise, with touches not swallowed,
    // the same tap would also open or close the row.
    if (m_giftBtn && m_giftBtn->isVisible() && isNodeContainTouch(m_giftBtn, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    // Only touches that fall on one of the row's backgrounds are claimed, and without a claim
    // onTouchEnded isn't called for that touch.
    for (engine::Sprite* background : {m_bg0.getObject(), m_bg1.getObject(), m_bg2.getObject()}) {
        if (background && isNodeContainTouch(background, touch)) {
            return true;
        }
    }
    return false;
}

void KingRewardCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Scrolling the list also ends here, so the distance to the start decides: a finger lifted 3
    // across and 4 down has travelled 5. The row doesn't open itself but posts its key, because
    // the page owns the open state and must reload the table.
    if (m_gift && touch->getLocation().distance(m_touchStart) < kTapTravel) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            kOpenNotice, engine::String::create(m_gift->giftNameKey));
    }
}

// --- a reward's name tip ---------------------------------------------------------------------------------------------

void GiftNameTips::onEnter()
{
    engine::Node::onEnter();
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

void GiftNameTips::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::Node::onExit();
}

void GiftNameTips::setContent(engine::Sprite* target, const std::string& name)
{
    m_name = name;
    if (target == nullptr) {
        return;
    }
    m_target = target;
    // A second call replaces the bubble. With a null target the method has returned above, so the
    // former target and bubble stay although the name has changed.
    if (m_bubble) {
        m_bubble->removeFromParentAndCleanup(true);
    }
    m_bubble = RVReloadRes::create_scale_9sprite("tongyong_toumingdi_07.png");
    addChild(m_bubble);
    RVLabel* label = RVLabel::create(name);
    m_bubble->addChild(label);
    const engine::Size size = label->getContentSize();
    // The bubble is 10 larger than the text each way, and the label is put at its middle: a text
    // of 90 by 20 gives a bubble of 100 by 30 and a label position of (50, 15).
    m_bubble->setPreferredSize({size.width + 10, size.height + 10});
    label->setPosition(engine::Vec2((size.width + 10) / 2, (size.height + 10) / 2));
    m_bubble->setVisible(false);
    m_bubble->setPosition(engine::Vec2(0, kBubbleRise));
}

bool GiftNameTips::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_bubble && m_target && isNodeContainTouch(m_target, touch)) {
        m_bubble->setVisible(true);
    }
    // Claims the touch even when it misses the icon, so that onTouchEnded follows and hides the
    // bubble wherever the finger is lifted. Rows and list still get the touch, as it isn't
    // swallowed.
    return true;
}

void GiftNameTips::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_bubble) {
        m_bubble->setVisible(false);
    }
}

// --- the history -----------------------------------------------------------------------------------------------------

bool RewardGetHistoryWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // This label is never added to the window. It only measures how high a text becomes when
    // wrapped, and it must exist before the table, since tableCellSizeForIndex uses it without a
    // null test.
    m_measure = RVLabelTTF::create("", 20);
    m_measure->setAlignment(engine::TextHAlignment::Left);
    m_measure->setVerticalAlignment(engine::TextVAlignment::Top);
    // Wraps at 400 and leaves the height open, so the content height grows with the number of
    // lines. The width and the font size of 20 have to fit the row's own text label, or the
    // measured rows will be too high or too low for their text.
    m_measure->setDimensions(engine::Size(400, 0));
    m_measure->setAnchorPoint(engine::Vec2(0, 1));
    if (m_listNode) {
        m_tableView = engine::TableView::create(this, m_listNode->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(1);
        m_listNode->addChild(m_tableView);
    }
    if (m_titleText) {
        m_titleText->setString(langText("180054"));
    }
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        // A touch outside the touch node closes the dialog. Without that node, any touch reported
        // here does.
        if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });
    getData();
    return true;
}

void RewardGetHistoryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listNode", m_listNode);
    bind.member("m_titleText", m_titleText);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCloseClick", this, &RewardGetHistoryWindow::CloseCallBack);
}

void RewardGetHistoryWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(kGiftsNotice, &RewardGetHistoryWindow::getDataBack);
}

void RewardGetHistoryWindow::onExit()
{
    BasePopWindow::onExit();
}

void RewardGetHistoryWindow::getData()
{
    requestGifts();
}

void RewardGetHistoryWindow::getDataBack(engine::Ref* object)
{
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    // An object that isn't a dictionary is ignored before anything is cleared, so the lines shown
    // so far remain.
    if (reply == nullptr) {
        return;
    }
    m_lines.clear();
    m_times.clear();
    auto* given = reply->objectAs<engine::Array>("arr");
    engine::Dictionary* table = giftTable();
    for (size_t i = 0; given && i < given->count(); ++i) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(given->objectAtIndex(i));
        const std::string& name = entry->valueForKey("giftusername").getString();
        const std::string& id = entry->valueForKey("giftid").getString();
        // Stays in the text when the gift's id is not found in the table or there is no table.
        std::string gift = "rewardName";
        // The conditional yields a temporary dictionary, a copy of the table or an empty one, and
        // the range-for keeps it alive for the whole loop. With no table the loop simply runs zero
        // times.
        for (const auto& row : table ? *table : engine::Dictionary()) {
            const engine::Dictionary* fields = RVUsualMeths::dynamciCaseDict(row.value.get());
            if (fields->valueForKey("id").getString() == id) {
                gift = langText(fields->valueForKey("gift_name").getString());
                break;
            }
        }
        // Lines and times are filled in step, one of each per gift, because the cells read both
        // with the same index.
        m_lines.push_back(RegionalController::shared()->getLangForKey2("180114", name, gift));
        m_times.push_back(RVUsualMeths::timeStampToDHM(numberOf(entry, "gifttime")));
    }
    // An empty history becomes one row with a message. The blank time is pushed with it to keep
    // the two vectors equally long.
    if (m_lines.empty()) {
        m_lines.push_back(langText("180115"));
        m_times.emplace_back();
    }
    refreshWindow();
}

void RewardGetHistoryWindow::refreshWindow()
{
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void RewardGetHistoryWindow::CloseCallBack()
{
    dealRemoveSelf();
}

engine::Size RewardGetHistoryWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

engine::Size RewardGetHistoryWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    const size_t count = m_lines.size();
    if (idx >= count) {
        return {0, 0};
    }
    // Rows run backwards through the vector: with three lines, row 0 shows index 2 and row 2 shows
    // index 0. tableCellAtIndex uses the same reversal, and without it a row would get the height
    // of another row's text.
    m_measure->setString(m_lines[count - 1 - idx]);
    const auto height =
        static_cast<float>(static_cast<int>(m_measure->getContentSize().height * m_measure->getOriginScaleY()));
    // Text of up to one line gets the fixed row height, and longer text gets its own height plus
    // 36. A text measured at 72.4 and above kOneLine is cut to 72 and gives a row of 108.
    return {kRowWidth, height <= kOneLine ? kRowHeight : height + 36};
}

unsigned RewardGetHistoryWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_lines.size());
}

engine::TableViewCell* RewardGetHistoryWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const size_t count = m_lines.size();
    if (idx >= count) {
        return nullptr;
    }
    auto* cell = dynamic_cast<KingRewardHistoryCell*>(table->dequeueCell(""));
    if (cell == nullptr) {
        cell = KingRewardHistoryCell::create();
    }
    if (cell) {
        // Replaces both texts of a reused cell, so nothing of its former entry remains.
        cell->setData(m_lines[count - 1 - idx], m_times[count - 1 - idx]);
    }
    return cell;
}

KingRewardHistoryCell* KingRewardHistoryCell::create()
{
    auto* cell = new KingRewardHistoryCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool KingRewardHistoryCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The cell takes no content size from its layout. The height of the row is the one the window
    // works out from the text.
    loadLayoutFile(kLayout, this, this);
    return true;
}

void KingRewardHistoryCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_contentTxt", m_contentTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_mainNode", m_mainNode);
}

void KingRewardHistoryCell::setData(const std::string& text, const std::string& time)
{
    m_text = text;
    m_time = time;
    // The texts are stored first because refresh reads the fields and takes no arguments, so it
    // can also be run again later on the same entry.
    refresh();
}

void KingRewardHistoryCell::refresh()
{
    if (m_contentTxt) {
        m_contentTxt->setString(m_text);
    }
    if (m_timeTxt) {
        m_timeTxt->setString(m_time);
    }
    // Measured after the new text was set, since the label's height depends on it. Without a label
    // the height counts as 0, and the main node stays at the bottom position.
    const float height = m_contentTxt ? m_contentTxt->getContentSize().height * m_contentTxt->getOriginScaleY() : 0;
    if (m_mainNode) {
        // A row grows upwards from its origin, so the contents are raised by what the text has
        // beyond one line: a text 30 higher than kOneLine puts the main node at 30. Reused cells
        // need the 0 as well, to undo an earlier shift.
        m_mainNode->setPositionY(
            height <= RewardGetHistoryWindow::kOneLine ? 0 : height - RewardGetHistoryWindow::kOneLine);
    }
}

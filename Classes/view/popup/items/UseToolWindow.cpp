/*
 * Lets the player spend an item for one purpose, chosen by a mode string, and buy it first when
 * none is owned. The mode decides which shop goods the window lists, and each row shows one of
 * them with either a use or a buy button. A use tap goes to dealUseTools; a buy tap runs through
 * dealClickBuy and dealConfirm, which hands dealUseTools to the purchase as its callback. Window
 * and rows share one context dictionary that carries the arguments of the action, such as a march
 * id, a picture or a new name. While a row's waiting panel is up, its buttons do nothing.
 */
#include "view/popup/items/UseToolWindow.h"
#include "view/popup/store/ToolNumSelectWindow.h"

#include "view/popup/items/ItemUseShared.h"
#include "view/popup/items/UseCDToolWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"

#include <cmath>

namespace {

// Loaded in init and released by the cleanup function; the two calls must name the same sheet.
constexpr int kCommonSheet = 501;
constexpr int kShowType = 5;
constexpr int kTableTouchPriority = 3;
constexpr int kButtonTouchPriority = 2;
constexpr float kIconSize = 88;
constexpr int kListGrowth = 20;
constexpr float kVipPanelOverlap = 10;
// Interval of onStartTimer, so the VIP texts are renewed about ten times a second while the window
// is shown.
constexpr float kNoteSeconds = 0.1F;
constexpr int kGoldType = 5;
// Matched against a shop record's type, while the next two values are matched against its type2.
constexpr int kVipGoodsType = 3;
constexpr int kVipPointsKind = 11;
constexpr int kVipActivityKind = 12;
// These three are item ids, not goods ids. dealConfirm sends them as a march request paid in gold
// instead of buying them.
constexpr int kGoldRecall = 200004;
constexpr int kGoldSpeedUpA = 200220;
constexpr int kGoldSpeedUpB = 200221;

// The mode strings are compared exactly. A new one needs a branch in goodsOfMode and in
// dealUseTools, or the window stays empty and its rows do nothing when used.
constexpr const char* kMarchCancel = "march.cancel";
constexpr const char* kRallyCancel = "march.cancel.rally";
constexpr const char* kChangePicture = "change.pic";
constexpr const char* kCityMove = "city.move";
constexpr const char* kChangeName = "change.nickName";
constexpr const char* kMateBox = "use.mate.box";
constexpr const char* kUseVip = "use.vip";
constexpr const char* kUseVipActivity = "use.vip.activity";

// The goods that the single-goods modes list.
constexpr int kRecallGoods = 1003;
// The ids in this group are shop goods ids. setCellData turns each into an item id through
// shopItemId, so they must not be compared with item ids such as kGoldRecall, though the numbers
// look alike.
constexpr int kRallyRecallGoods = 200006;
constexpr int kPortraitGoods = 200026;
constexpr int kFreeRelocationGoods = 200005;
constexpr int kRelocationGoods = 200002;
constexpr int kRenameGoods = 200021;
constexpr int kMateBoxGoods = 200603;

// A null context reads as empty text, so callers need no check of their own.
std::string contextText(engine::Dictionary* context, const char* key)
{
    return context ? context->valueForKey(key).getString() : std::string();
}

/// The VIP modes list the store goods of a "type2", in ascending goods id, owned or for sale.
std::vector<int> vipGoods(int kind)
{
    std::vector<int> goods;
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const auto& [id, record] : ShopItemNewManager::getInstance()->shopGoods) {
        if (record.type != kVipGoodsType || record.type2 != kind) {
            continue;
        }
        // An owned item stays listed even without a price, since it can still be used; one with
        // count 0 and price 0 could be neither used nor bought and is left out.
        if (tools->getToolInfoByIdHandle(record.shopItemId)->getCNT() >= 1 || record.price > 0) {
            goods.push_back(id);
        }
    }
    return goods;
}

} // namespace

// Returns shop goods ids in display order. An unknown mode gives an empty list, which shows as a
// table without rows.
std::vector<int> UseToolWindow::goodsOfMode(const std::string& mode)
{
    if (mode == kMarchCancel) {
        return {kRecallGoods};
    }
    if (mode == kRallyCancel) {
        return {kRallyRecallGoods};
    }
    if (mode == kChangePicture) {
        return {kPortraitGoods};
    }
    if (mode == kCityMove) {
        std::vector<int> goods;
        // The free relocation goods is listed only while its item is owned, and then comes first;
        // the ordinary relocation goods is always offered.
        if (ToolNewManager::getInstance()->getToolInfoByIdHandle(ToolNewManager::kRelocateItem3)->getCNT() > 0) {
            goods.push_back(kFreeRelocationGoods);
        }
        goods.push_back(kRelocationGoods);
        return goods;
    }
    if (mode == kChangeName) {
        return {kRenameGoods};
    }
    if (mode == kMateBox) {
        return {kMateBoxGoods};
    }
    if (mode == kUseVip) {
        return vipGoods(kVipPointsKind);
    }
    if (mode == kUseVipActivity) {
        return vipGoods(kVipActivityKind);
    }
    return {};
}

// --- the window ----------------------------------------------------------------------------------------------------

UseToolWindow::UseToolWindow() = default;
UseToolWindow::~UseToolWindow() = default;

void UseToolWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_numTTF", m_numTTF);
    bind.member("m_vipInfoNode", m_vipInfoNode);
    bind.member("m_vipShowPoint", m_vipShowPoint);
    bind.member("m_vipShowLv1", m_vipShowLv1);
    bind.member("m_vipShowLv2", m_vipShowLv2);
    bind.member("m_progressT0", m_progressT0);
    bind.member("m_progressT1", m_progressT1);
    bind.member("m_progress", m_progress);
}

bool UseToolWindow::init(const std::string& mode, engine::Dictionary* context, const std::string& titleKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    // Pairs with the sheet load above and also drops the goods sprites that the row icons use. The
    // lambda captures nothing, so it does not depend on the window's state when it runs.
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
    });
    setShowUItype(kShowType);
    m_mode = mode;
    m_context = context;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_numTTF) {
        m_numTTF->setVisible(false);
    }
    if (m_infoList) {
        const int extra = static_cast<int>(getWindowExtHeight());
        const engine::Size size = m_infoList->getContentSize();
        const int width = static_cast<int>(size.width);
        int height = static_cast<int>(size.height);
        // Every mode but the march recall gets a slightly taller list. With a list of 600 and an
        // extra height of 85.7, cut to 85, the result is 600 + 20 + 85 = 705, or 685 for the
        // recall.
        if (m_mode != kMarchCancel) {
            height += kListGrowth;
        }
        m_infoList->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height + extra)));
    }
    std::string title;
    // A title key from the caller wins over the mode's own title; the last text serves all modes
    // without one.
    if (!titleKey.empty()) {
        title = langText(titleKey);
    } else if (m_mode == kMarchCancel) {
        title = langText("241002");
    } else if (m_mode == kRallyCancel) {
        title = langText("230112");
    } else {
        title = langText("220283");
    }
    setWindowTitleName(title, "");
    // Makes room for the VIP panel. With a panel 100 high, the list's y drops by 90, because 10 of
    // overlap are given back, and its height shrinks by 100. This has to follow the growth above,
    // which sets the height it starts from.
    if (m_mode == kUseVip && m_vipInfoNode && m_infoList) {
        const float panel = m_vipInfoNode->getContentSize().height;
        m_infoList->setPositionY(m_infoList->getPositionY() - panel + kVipPanelOverlap);
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height - panel));
        m_vipInfoNode->setVisible(true);
        if (m_numTTF) {
            m_numTTF->setVisible(false);
        }
        refreshVipShowInfo();
    } else {
        if (m_vipInfoNode) {
            m_vipInfoNode->setVisible(false);
        }
        if (m_numTTF) {
            m_numTTF->setVisible(true);
        }
    }
    if (m_infoList) {
        // The table takes its size from the list node once, here, so all resizing of that node
        // must be finished by now.
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
    }
    return true;
}

// The goods are chosen on each entry rather than in init, so the list follows the item counts held
// at that moment.
void UseToolWindow::onEnter()
{
    BasePopWindow::onEnter();
    refreshInfo();
    observeUntilExit(ToolNewManager::kToolDataRefresh, &UseToolWindow::updateData);
    schedule(&UseToolWindow::onStartTimer, kNoteSeconds);
}

void UseToolWindow::onExit()
{
    unschedule(&UseToolWindow::onStartTimer);
    BasePopWindow::onExit();
}

// The goods must be replaced before reloadData, because the table's row count and rows are both
// read from m_shownGoods.
void UseToolWindow::refreshInfo()
{
    m_shownGoods = goodsOfMode(m_mode);
    if (m_table) {
        m_table->reloadData();
    }
}

void UseToolWindow::updateData(engine::Ref* /*object*/)
{
    // Only the VIP modes rebuild their rows when the tool data changes; the others keep the list
    // made on entry.
    if (m_mode == kUseVip || m_mode == kUseVipActivity) {
        refreshInfo();
    }
}

void UseToolWindow::onStartTimer(float /*dt*/)
{
    if (m_mode == kUseVipActivity) {
        // The note shows only while VIP time is left: an end time of 1000 at world time 990 leaves
        // 10 and shows it, and at 1000 the remainder is 0 and hides it.
        const int remaining = WorldData::shared()->playerInfo.vipEndTime - WorldData::shared()->getWorldTime();
        if (m_numTTF) {
            m_numTTF->setVisible(remaining > 0);
            if (remaining > 0) {
                m_numTTF->setString(langText("102008") + "0");
            }
        }
    } else if (m_mode == kUseVip) {
        if (m_numTTF) {
            m_numTTF->setVisible(false);
        }
        refreshVipShowInfo();
    }
}

unsigned UseToolWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_shownGoods.size());
}

engine::TableViewCell* UseToolWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= m_shownGoods.size()) {
        return nullptr;
    }
    // A recycled row is refilled completely by setCellData; a new one is made only when the table
    // has none to hand back. The cast also covers an empty queue, as casting null gives null.
    if (auto* row = table ? dynamic_cast<OneToolCells*>(table->dequeueGrid()) : nullptr) {
        row->setCellData(m_shownGoods[index], m_mode, m_context);
        return row;
    }
    return OneToolCells::create(m_shownGoods[index], m_mode, m_context, m_infoList);
}

// --- a row ---------------------------------------------------------------------------------------------------------

OneToolCells::OneToolCells() = default;

// Ends a wait still running, so that its panel does not outlast the row that would have removed
// it.
OneToolCells::~OneToolCells()
{
    removeWaiting();
}

void OneToolCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_useNode", m_useNode);
    bind.member("m_buyNode", m_buyNode);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.handler("onClickUseBtn", this, &OneToolCells::dealClickUse);
    bind.handler("onClickBuyBtn", this, &OneToolCells::dealClickBuy);
}

bool OneToolCells::init(int goodsId, const std::string& mode, engine::Dictionary* context, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    m_listNode = listNode;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    // Needs the loaded layout, since it works on the buttons under the root.
    item_use::raiseButtons(root, kButtonTouchPriority);
    setCellData(goodsId, mode, context);
    return true;
}

// Both notifications lead to updateData, which only lifts the waiting panel; the texts and count
// of the row change in setCellData. onExit has to remove the same two.
void OneToolCells::onEnter()
{
    TableViewCell::onEnter();
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &OneToolCells::updateData, ToolNewManager::kToolChanged);
    // A use the server refuses ends the wait as well.
    bus->addObserver(this, &OneToolCells::updateData, ToolNewManager::kRemoveWaitingPanel);
}

void OneToolCells::onExit()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, ToolNewManager::kToolChanged);
    bus->removeObserver(this, ToolNewManager::kRemoveWaitingPanel);
    TableViewCell::onExit();
}

bool OneToolCells::isMarchMode() const
{
    return m_mode == kMarchCancel || m_mode == kRallyCancel;
}

bool OneToolCells::isVipMode() const
{
    return m_mode == kUseVip || m_mode == kUseVipActivity;
}

void OneToolCells::showWaiting()
{
    item_use::showWaitingOverList(m_waitingPanel, m_listNode);
}

void OneToolCells::removeWaiting()
{
    item_use::removeWaiting(m_waitingPanel);
}

void OneToolCells::updateData(engine::Ref* /*object*/)
{
    removeWaiting();
}

// Fills new and recycled rows alike, so it must set every visible part. Otherwise a recycled row
// would keep something of its former goods.
void OneToolCells::setCellData(int goodsId, const std::string& mode, engine::Dictionary* context)
{
    // The wait belonged to the goods shown before; kept, it would block the buttons for the new
    // ones.
    removeWaiting();
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    m_goodsId = goodsId;
    m_itemId = goods.shopItemId;
    m_mode = mode;
    m_context = context;
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    item_use::setText(m_nameLabel, item->getName());
    item_use::setText(m_desLabel, langText(item->description));
    item_use::setText(m_numLabel, langText("160930") + RV_CMD_ITOA(item->getCNT()));
    m_price = goods.price;
    if (m_picNode) {
        // Without this, a recycled row would pile the new icon on the old one.
        m_picNode->removeAllChildren();
        RVUsualMeths::addItemIconToNode(m_itemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    item_use::setText(m_inBtnGoldNum, RV_CMD_ITOA(m_price));
    if (m_useBtn) {
        RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    }
    item_use::setText(m_btnMsgLabel, langText("240010"));
    // One owned unit is enough to offer use; at zero the buy button takes its place. Exactly one
    // of the two parts is shown.
    const bool owned = item->getCNT() >= 1;
    item_use::showPart(m_buyNode, m_buyBtn, !owned);
    item_use::showPart(m_useNode, m_useBtn, owned);
}

void OneToolCells::dealClickUse()
{
    if (m_waitingPanel) {
        return;
    }
    dealUseTools(m_itemId);
}

void OneToolCells::dealClickBuy()
{
    if (m_waitingPanel) {
        return;
    }
    const bool owned = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId)->getCNT() >= 1;
    // Recalls of an item not owned and all VIP purchases ask for confirmation with the price
    // first; the other modes buy at the first tap.
    if ((isMarchMode() && !owned) || isVipMode()) {
        if (!RVUsualMeths::getResIsEnoughByType(kGoldType, m_price)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        // The reference keeps the row alive while the question is open, and the copied ids keep
        // the purchase on the goods the player saw, even if the row is refilled meanwhile.
        engine::RefPtr<OneToolCells> self(this);
        const int itemId = m_itemId;
        const int goodsId = m_goodsId;
        YesNoPanel::showButtonAndGold(langText("240023"), engine::CallFunc::create([self, itemId, goodsId] {
                                          self->dealConfirm(itemId, goodsId);
                                      }),
                                      langText("240010"), m_price, "");
        return;
    }
    dealConfirm(m_itemId, m_goodsId);
}

void OneToolCells::dealConfirm(int itemId, int goodsId)
{
    // These items skip the shop: the request carries the march id, the item id and a type, "24"
    // for kGoldRecall and "31" for the other two. All popups close at once, so no waiting panel is
    // raised.
    if (itemId == kGoldRecall || itemId == kGoldSpeedUpA || itemId == kGoldSpeedUpB) {
        auto* request = engine::Dictionary::create();
        request->setObject(engine::String::create(marchIdToSend(contextText(m_context, "marchId"), false)), "marchId");
        request->setObject(engine::String::createWithFormat("%d", itemId), "itemId");
        request->setObject(engine::String::create(itemId == kGoldRecall ? "24" : "31"), "type");
        GlobalPlatScene::useMarchToolWithGold(request);
        PopupWindowManager::getInstance()->removeAllPopupView();
        return;
    }
    // A confirmed purchase goes out even when the list was laid out anew under the confirmation; the waiting panel
    // needs the list that still holds the row.
    if (getParent()) {
        showWaiting();
    }
    engine::RefPtr<OneToolCells> self(this);
    // The callback holds the row and the item id, so the use that follows a purchase concerns the
    // item bought, not whatever the row shows by then.
    if (!ToolNewManager::getInstance()->buyItems(
            1, goodsId, 1, engine::CallFunc::create([self, itemId] { self->dealUseTools(itemId); }), 0, true, false,
            "UseToolView")) {
        // Refused for want of gold: nothing was sent, so no answer will end the wait.
        removeWaiting();
    }
}

void OneToolCells::dealUseTools(int itemId)
{
    // A purchase may be answered after the row has left the table; then nothing is used here.
    if (!getParent()) {
        return;
    }
    removeWaiting();
    ToolNewManager* tools = ToolNewManager::getInstance();
    ToolDataInfo* item = tools->getToolInfoByIdHandle(itemId);
    // The chosen item is written into the shared context before the branches below pass that
    // context on. An item without an idText goes in as its number, so 200021 becomes "200021".
    if (m_context) {
        m_context->setObject(engine::String::create(item->idText.empty() ? std::to_string(itemId) : item->idText),
                             "goodsId");
    }
    // Going back closes the window and may drop the last other reference to this row, which must
    // survive until the method returns.
    const engine::RefPtr<OneToolCells> hold(this);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // The context is handed over first, then one unit is used, and the window closes last.
    if (isMarchMode()) {
        GlobalPlatScene::doAfterMarchCancel(m_context);
        tools->useToolHandle(itemId, 1, false, false);
        popups->goBackPopupView(nullptr);
    } else if (m_mode == kCityMove) {
        GlobalPlatScene::doAfterCityMove(m_context);
        tools->useToolHandle(itemId, 1, false, false);
        popups->goBackPopupView(nullptr);
    } else if (m_mode == kChangePicture) {
        tools->useItemChangePicHandle(itemId, contextText(m_context, "pic"));
        popups->goBackPopupView(nullptr);
    } else if (m_mode == kChangeName) {
        // Unlike the picture change, this leaves the window open.
        tools->useItemChnageNameHandle(itemId, contextText(m_context, "nickName"), 0);
    } else if (isVipMode()) {
        // With several units of an item that allows it, the player picks how many to use: 5 held
        // opens the number window, while 1 held is used directly.
        if (item->useall == 1 && item->getCNT() > 1) {
            PopupWindowManager::getInstance()->addPopupView(ToolNumSelectWindow::create(itemId, 0, false), false, true,
                                                            nullptr);
        } else {
            tools->useToolHandle(itemId, 1, true, false);
        }
    } else if (m_mode == kMateBox) {
        // The panel goes up before the use is sent, so the notification that ends the wait finds
        // it in place.
        showWaiting();
        // A use refused here sends nothing, so no answer would ever end the wait.
        if (!tools->useToolHandle(itemId, 1, true, false)) {
            removeWaiting();
        }
    }
}

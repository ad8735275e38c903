/*
 * Shows the lord portraits as pages swiped sideways and sends the request that changes the
 * player's portrait. init queues the portrait sheets for loading, and the list appears through
 * refreshWindow once enough have arrived. The window handles the touches itself: it drags the
 * table, snaps it to a page and calls setButtonStatus, which records m_currentPage and decides
 * whether the button, a gold price or an item icon is shown. The button handler and doChangePic
 * work on m_currentPage, so it must always match the page on view. Depending on what the player
 * has, a change is free, takes an item or costs gold after a confirmation.
 */
#include "view/popup/general/ChangePicWindow.h"

#include "view/popup/YesNoPanel.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kLayout = "PlayerPic";
constexpr const char* kRowLayout = "PlayerPicItem";
constexpr int kGeneralSheets = 7;
constexpr int kCommonSheet = 502;
/// The list shows once this many commander sheets have loaded.
constexpr int kSheetsBeforeShowing = 5;
constexpr int kPortraitItem = 200026;
constexpr int kGoldResource = 5;
constexpr int kTouchPriority = 1;
constexpr int kTableTouchPriority = 3;
/// A page is 450 points wide; the shown page stands 95 points from the list's left edge.
constexpr int kPageWidth = 450;
constexpr int kPageHeight = 520;
constexpr int kPageInset = 95;
constexpr int kPages = static_cast<int>(lordIcons.size());
/// The first pages free to everyone; the others ask a VIP level.
constexpr int kFreePages = 4;
constexpr int kSwipe = 20;
// Drags may run past both ends before the snap brings the list back. With 10 pages the limit is
// 150 - 4500 = -4350, while the last page rests at 95 - 4050 = -3955; on the other side the first
// page rests at 95 and may be pulled to 300.
constexpr int kDragLeftmost = 150 - kPageWidth * kPages;
constexpr int kDragRightmost = 300;
// The snap positions leave out the inset of 95, which onTouchEnded adds when it moves the list.
constexpr int kSnapLeftmost = -kPageWidth * (kPages - 1);
constexpr int kPictureSize = 500;
constexpr float kPictureScale = 0.9F;
constexpr int kItemIconSize = 50;
constexpr float kDotY = 75;
constexpr int kDotGap = 4;

void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

PlayerDataInfo& ownPlayer()
{
    return WorldData::shared()->playerInfo;
}

int portraitIndex(std::string_view name)
{
    return RVUsualMeths::getPortraitIndexByPic(std::string(name), false);
}

// An item without a record counts as none held, so callers need no null test of their own.
int itemsHeld()
{
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(kPortraitItem);
    return item ? item->getCNT() : 0;
}

void postRemoved()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("change.pic.remove");
}

} // namespace

// --- the row -------------------------------------------------------------------------------------------------

GeneralImgCell::GeneralImgCell() = default;
GeneralImgCell::~GeneralImgCell() = default;

// Only stores the name and loads the layout; the picture and the note arrive with setData, which
// tableCellAtIndex calls for new and reused rows alike.
bool GeneralImgCell::init(const std::string& name)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_name = name;
    loadLayoutFile(kRowLayout, this, this);
    return true;
}

void GeneralImgCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("t_notice", t_notice);
}

void GeneralImgCell::setData(const std::string& name, const std::string& note)
{
    m_name = name;
    if (t_notice) {
        t_notice->setString(note);
    }
    if (!m_picNode) {
        return;
    }
    // The table reuses rows, so the portrait of the page shown before has to go first.
    m_picNode->removeAllChildren();
    engine::Sprite* bust = RVReloadRes::create_sprite(
        engine::String::createWithFormat("lingzhu_lord_middle_%s.png", name.c_str())->getCString());
    RVUsualMeths::setSpriteMaxSize(bust, kPictureSize, false);
    // Multiplies the scale chosen by the fitting step instead of replacing it: the bound of 500
    // times 0.9 is 450, the width of one page.
    bust->setScale(bust->getScale() * kPictureScale);
    m_picNode->addChild(bust);
}

// --- the window ----------------------------------------------------------------------------------------------

ChangePicWindow::ChangePicWindow() = default;
ChangePicWindow::~ChangePicWindow() = default;

void ChangePicWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_scrollContainer", m_scrollContainer);
    bind.member("m_resetPicBtn", m_resetPicBtn);
    bind.member("m_goldNum", m_goldNum);
    bind.member("m_goldIcon", m_goldIcon);
    bind.member("m_iconBaseNode", m_iconBaseNode);
    bind.member("m_listPic", m_listPic);
    bind.member("m_bgColor", m_bgColor);
    bind.handler("onResetPicClick", this, &ChangePicWindow::onClickResetPic);
}

bool ChangePicWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (int sheet = 1; sheet <= kGeneralSheets; ++sheet) {
        holdSheet(RVReloadRes::kGeneralPattern.data(), sheet);
    }
    holdSheet(RVReloadRes::kCommonPattern.data(), kCommonSheet);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    const float extra = getWindowExtHeight();
    if (m_bgColor) {
        const engine::Size size = m_bgColor->getContentSize();
        m_bgColor->setContentSize({size.width, size.height + extra});
        // The background grows by the extra height and its Y falls by half of it: 100 more points
        // of height lower it by 50.
        m_bgColor->setPositionY(m_bgColor->getPositionY() - extra / 2);
    }
    show(m_resetPicBtn, false);
    RVUsualMeths::setButtonLabelStr(m_resetPicBtn, langText("120019"));

    // Without the container from the layout the table still gets a usable size, but it is not
    // added to the window.
    const engine::Size viewSize = m_scrollContainer ? m_scrollContainer->getContentSize() : engine::Size{640, 520};
    m_table = engine::TableView::create(this, viewSize);
    m_table->setDirection(engine::ScrollView::Direction::Horizontal);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setTouchPriority(kTableTouchPriority);
    m_table->setDelegate(this);
    if (m_scrollContainer) {
        m_scrollContainer->addChild(m_table);
    }
    // The window moves the list itself, a page at a time.
    m_table->setTouchEnabled(false);
    // The list stays hidden until asyDelayLoadHandle has counted enough loaded sheets.
    show(m_scrollContainer, false);
    for (int sheet = 1; sheet <= kGeneralSheets; ++sheet) {
        RVReloadRes::do_load_resource_async(
            RVReloadRes::kGeneralPattern.data(),
            engine::CallFuncO::create(this, &ChangePicWindow::asyDelayLoadHandle, nullptr), sheet);
    }
    return true;
}

void ChangePicWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
}

// Runs once for each sheet that init queued. The test is for equality so that the list is set up a
// single time: the sheets arriving later only raise the counter, where another refreshWindow would
// throw a swiping player back to the portrait in use.
void ChangePicWindow::asyDelayLoadHandle(engine::Ref* /*object*/)
{
    ++m_loadedSheets;
    if (m_loadedSheets == kSheetsBeforeShowing) {
        show(m_scrollContainer, true);
        refreshWindow();
    }
}

// Opens the list on the portrait in use. Page 2, counted from 0, needs the offset 95 - 900 = -805.
// If the player's picture is none of these portraits, no page is looked up and the list stays
// where reloadData left it.
void ChangePicWindow::refreshWindow()
{
    m_table->reloadData();
    for (int page = 0; page < kPages; ++page) {
        if (lordIcons[static_cast<size_t>(page)] == ownPlayer().pic) {
            m_table->setContentOffset({static_cast<float>(kPageInset - kPageWidth * page), 0}, false);
            break;
        }
    }
    setButtonStatus(static_cast<int>(m_table->getContentOffset().x));
}

engine::Size ChangePicWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < lordIcons.size() ? engine::Size{kPageWidth, kPageHeight} : engine::Size{};
}

engine::Size ChangePicWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kPageWidth, kPageHeight};
}

unsigned ChangePicWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(lordIcons.size());
}

engine::TableViewCell* ChangePicWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // The index is held to the last portrait, so an index past the end repeats that one instead of
    // reading beyond the array. This needs lordIcons to have at least one entry.
    const std::string name(lordIcons[std::min<size_t>(idx, lordIcons.size() - 1)]);
    auto* row = dynamic_cast<GeneralImgCell*>(table->dequeueCell());
    if (!row) {
        row = GeneralImgCell::create(name);
    }
    std::string note;
    // Rows are reused, so a free page must pass an empty note to wipe the VIP text of an earlier
    // page.
    if (idx >= kFreePages) {
        note = RegionalController::shared()->getLangForKey1(
            "102037", std::to_string(VipControl::getInstance()->getMinimumLevelPaintShow()));
    }
    row->setData(name, note);
    return row;
}

int ChangePicWindow::portraitPrice()
{
    return RVUsualMeths::getBuyItemNeedGoldCnt(std::to_string(kPortraitItem));
}

// Hides everything first and then shows only what the page needs, so each early return leaves a
// valid state. The cases run from no button at all, through the button alone for a portrait
// already owned, to the button with a gold price or with the item icon and a 1.
void ChangePicWindow::setButtonStatus(int offsetX)
{
    show(m_resetPicBtn, false);
    show(m_goldNum, false);
    show(m_goldIcon, false);
    show(m_iconBaseNode, false);
    // Works for offsets with and without the inset. For page 2, refreshWindow passes -805, giving
    // 900 / 450 = 2; onTouchEnded passes -900, giving 995 / 450, which also cuts to 2.
    const int page = std::abs(offsetX - kPageInset) / kPageWidth;
    if (page >= kPages) {
        return;
    }
    m_currentPage = page;
    // Pages count from 0 here but from 1 in tableViewchange.
    tableViewchange(page + 1);
    const int index = portraitIndex(lordIcons[static_cast<size_t>(page)]);
    const bool vipLocked = page >= kFreePages && VipControl::getInstance()->getVipLevel() < 1;
    // The portrait already in use needs no button, and neither does a page from index 4 on while
    // the VIP level is below 1. The dots have been updated by then, so they follow the swipe on
    // these pages too.
    if (ownPlayer().picType == index || vipLocked) {
        return;
    }
    show(m_resetPicBtn, true);
    if (CommanderControl::getInstance()->checkHeadPicById(index)) {
        return;
    }
    if (itemsHeld() < 1) {
        if (m_goldNum) {
            m_goldNum->setString(std::to_string(portraitPrice()));
        }
        show(m_goldNum, true);
        show(m_goldIcon, true);
        return;
    }
    if (m_iconBaseNode) {
        m_iconBaseNode->removeAllChildren();
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(kPortraitItem)),
                                                          true, kLoadSpriteGoods);
        RVUsualMeths::setSpriteMaxSize(icon, kItemIconSize, false);
        m_iconBaseNode->addChild(icon);
    }
    show(m_iconBaseNode, true);
    if (m_goldNum) {
        m_goldNum->setString("1");
    }
    show(m_goldNum, true);
}

// Rebuilds the row of dots, with a highlight at the given page. The dots are first laid out from
// the left and only then shifted, because their total width is not known until the loop ends. With
// the node at X 0, three dots 20 wide and a window of 640, x ends at 72, the shift is 320 - 36 =
// 284, and the dots stand at 284, 308 and 332.
void ChangePicWindow::tableViewchange(int page)
{
    if (!m_listPic) {
        return;
    }
    m_listPic->removeAllChildren();
    std::vector<engine::Sprite*> plain;
    std::vector<engine::Sprite*> lit;
    int x = -static_cast<int>(m_listPic->getPositionX());
    for (int n = 1; n <= kPages; ++n) {
        engine::Sprite* dot = RVReloadRes::create_sprite("durodedo_guanli_dian.png");
        dot->setPosition(static_cast<float>(x), kDotY);
        plain.push_back(dot);
        if (n == page) {
            engine::Sprite* highlight = RVReloadRes::create_sprite("durodedo_guanli_dian1.png");
            highlight->setPosition(static_cast<float>(x), kDotY);
            lit.push_back(highlight);
        }
        x += static_cast<int>(dot->getContentSize().width) + kDotGap;
    }
    const int shift = static_cast<int>(engine::Director::getInstance().getWinSize().width) / 2 - x / 2;
    // The highlight is added after the plain dots because it shares its place with one of them and
    // has to lie over it.
    for (auto* list : {&plain, &lit}) {
        for (engine::Sprite* dot : *list) {
            dot->setPositionX(dot->getPositionX() + static_cast<float>(shift));
            m_listPic->addChild(dot);
        }
    }
}

bool ChangePicWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // onTouchMoved adds the whole distance from the touch's start to this offset, so the steps of
    // a drag do not pile up.
    m_touchOffsetX = static_cast<int>(m_table->getContentOffset().x);
    return true;
}

void ChangePicWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Outside the list the drag pauses and the table keeps its last offset; a touch that ends
    // there closes the window.
    if (!m_scrollContainer || !isNodeContainTouch(m_scrollContainer, touch)) {
        return;
    }
    const int moved = static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
    const int x = std::clamp(m_touchOffsetX + moved, kDragLeftmost, kDragRightmost);
    m_table->setContentOffset({static_cast<float>(x), 0}, false);
}

void ChangePicWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_scrollContainer || !isNodeContainTouch(m_scrollContainer, touch)) {
        closeWindow();
        return;
    }
    const int dragged = static_cast<int>(touch->getStartLocation().x - touch->getLocation().x);
    // The step shifts the offset before the division, which cuts towards zero. From page 1, at
    // rest at -355, a drag of 100 to the left gives (-455 - 450) / 450 = -2, so page 2; the same
    // drag to the right gives -255 / 450 = 0, so page 0; a tap gives (-355 - 225) / 450 = -1 and
    // stays.
    const int step = dragged > kSwipe ? -kPageWidth : (dragged < -kSwipe ? 0 : -kPageWidth / 2);
    const int offset = static_cast<int>(m_table->getContentOffset().x);
    const int target = std::clamp((offset + step) / kPageWidth * kPageWidth, kSnapLeftmost, 0);
    m_table->setContentOffset({static_cast<float>(target + kPageInset), 0}, true);
    // The target is passed rather than the table's own offset, since the move above is animated
    // and the table may not have arrived yet.
    setButtonStatus(target);
}

void ChangePicWindow::closeWindow()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    postRemoved();
}

// The cases are tried in order, from a request without gold to the gold offer, and the first match
// ends the call. The window stays open after the first two, closes after the item is used, and in
// the gold case waits for confirmCostGold.
void ChangePicWindow::onClickResetPic()
{
    const std::string name(lordIcons[static_cast<size_t>(m_currentPage)]);
    const int index = portraitIndex(name);
    PlayerDataInfo& own = ownPlayer();
    if (own.isUserCustomsIcon() && name == own.pic) {
        doChangePic(false);
        return;
    }
    if (CommanderControl::getInstance()->checkHeadPicById(index)) {
        // An owned portrait is requested with gold and item both 0; doChangePic is not used here
        // because it fills in one of the two.
        DcePlayerModify request;
        request.set_type(PlayerOp::ChangePortrait);
        request.set_gold(0);
        request.set_itemid(0);
        request.set_pic(index);
        NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
        return;
    }
    if (itemsHeld() >= 1) {
        doChangePic(false);
        if (itemsHeld() > 0) {
            ToolNewManager::getInstance()->useToolHandle(kPortraitItem, 1, false, false);
        }
        closeWindow();
        return;
    }
    YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("120025", std::to_string(portraitPrice())),
                          engine::CallFunc::create(this, &ChangePicWindow::confirmCostGold), 0, false, nullptr, nullptr,
                          "", "");
}

void ChangePicWindow::confirmCostGold()
{
    // The price is compared with the player's gold only after the confirmation. If it falls short,
    // the payment hint appears, nothing is sent and the window stays open.
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, portraitPrice())) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    doChangePic(true);
    closeWindow();
}

void ChangePicWindow::doChangePic(bool withGold)
{
    DcePlayerModify request;
    request.set_type(PlayerOp::ChangePortrait);
    if (withGold) {
        // The amount is read back from the label that setButtonStatus filled, so the request
        // carries the price the player saw. atoi stops at the first character that is not a digit,
        // so the label has to hold the bare number: "1,200" would be sent as 1.
        request.set_gold(m_goldNum ? std::atoi(m_goldNum->getString().c_str()) : portraitPrice());
    } else {
        request.set_itemid(kPortraitItem);
    }
    // Reads m_currentPage at the moment of sending, so for a gold purchase it is the page recorded
    // when the player confirms.
    request.set_pic(portraitIndex(lordIcons[static_cast<size_t>(m_currentPage)]));
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
}

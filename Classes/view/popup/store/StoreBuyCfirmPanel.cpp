/*
 * Runs a purchase confirmation popup that prices a number of units and hands that number to the
 * caller's callback once the buyer agrees. One factory fills it from a shop goods id priced in
 * gold; the other takes icon, title, price and cost type from its caller. Slider, plus and minus
 * buttons and text field write the shared m_count, from which the shown price, the affordability
 * check and the purchase are worked out. After create, showStoreConfirmSliderBar turns on the
 * choice of count; after showBuyConfirmView, showStoreConfirmDialog flies the picture in and
 * reveals the frame.
 */
#include "view/popup/store/StoreBuyCfirmPanel.h"

#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/store/StoreRules.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

constexpr int kPanelTag = 5001;
constexpr int kSiblingTag = 5000;
constexpr int kWaitingOpacity = 64;
constexpr int kSliderTag = 1;
constexpr float kCursorAnchor = 0.6F;
constexpr float kOpenSeconds = 0.12F;
constexpr float kCloseButtonSeconds = 0.25F;
constexpr float kOutsideSeconds = 0.15F;
constexpr const char* kBuyConfirmed = "buy.confirm.ok";
constexpr engine::Color3B kAffordable{255, 255, 255};
constexpr engine::Color3B kTooDear{255, 0, 0};

// Cost types split at kGoldCost: a larger value is the id of an item whose held count pays the
// price, while gold and lower values are resources. For an item, holding exactly the total is
// enough, so 10 held against a total of 10 passes.
bool canPay(int costType, int64_t total)
{
    if (costType > StoreBuyCfirmPanel::kGoldCost) {
        return ToolNewManager::getInstance()->getToolInfoByIdHandle(costType)->getCNT() >= total;
    }
    return RVUsualMeths::getResIsEnoughByType(costType, total);
}

} // namespace

StoreBuyCfirmPanel::StoreBuyCfirmPanel() = default;
StoreBuyCfirmPanel::~StoreBuyCfirmPanel() = default;

// Callback and content are set before the panel goes on the popup stack. The add must also come
// before the release, since the release gives up the reference that new created. The returned
// pointer therefore carries no ownership, and a caller who keeps it beyond the popup's life needs
// a reference of its own.
StoreBuyCfirmPanel* StoreBuyCfirmPanel::create(int goodsId, engine::CallFuncO* yesCallback)
{
    auto* panel = new StoreBuyCfirmPanel();
    panel->init(goodsId);
    panel->setYesCallback(yesCallback);
    PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
    // The popup stack holds the panel from here on.
    panel->release();
    return panel;
}

// The start position is only stored here; showStoreConfirmDialog reads it later as the point the
// picture flies from. Until that method has run, the frame hidden by init stays hidden.
StoreBuyCfirmPanel* StoreBuyCfirmPanel::showBuyConfirmView(const std::string& icon, const std::string& title,
                                                           const std::string& text, int price, int colour,
                                                           engine::CallFuncO* yesCallback, const engine::Vec2& startPos,
                                                           int costType, long count)
{
    auto* panel = new StoreBuyCfirmPanel();
    panel->init(icon, title, text, price, colour, costType, count);
    panel->setYesCallback(yesCallback);
    panel->setStartPos(startPos);
    PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
    // The popup stack holds the panel from here on.
    panel->release();
    return panel;
}

// One table serves both layouts, which is why the code tests the bound nodes for null before using
// them. The quoted names are the keys shared with the layout files, so changing one here means
// changing it there too.
void StoreBuyCfirmPanel::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_costNum", m_costNum);
    bind.member("m_costNode", m_costNode);
    bind.member("m_sprIconBG", m_sprIconBG);
    bind.member("m_lblDesc", m_lblDesc);
    bind.member("m_lblTitle", m_lblTitle);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_editNode", m_editNode);
    bind.member("m_numNode", m_numNode);
    bind.member("m_barNode", m_barNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_itemNode", m_itemNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_detailBtn", m_detailBtn);
    bind.handler("keyPressedBtnOk", this, &StoreBuyCfirmPanel::dealPressedOk);
    bind.handler("onAddClick", this, &StoreBuyCfirmPanel::dealAddClick);
    bind.handler("onSubClick", this, &StoreBuyCfirmPanel::dealSubClick);
    bind.handler("onClickCloseBtn", this, &StoreBuyCfirmPanel::dealClickClose);
    bind.handler("onCloseClick", this, &StoreBuyCfirmPanel::dealCloseClick);
}

// Fills the goods form, whose cost is in gold. The layout has to load first because the steps
// after it work on the nodes it binds. The count controls start hidden and appear when
// showStoreConfirmSliderBar is called.
bool StoreBuyCfirmPanel::init(int goodsId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    if (!loadLayoutFile("ShopBuyConfirmWindow", this, this)) {
        return false;
    }
    claimTouches(1, true);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleTxt) {
        m_titleTxt->setString(langText("240015"));
    }
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(goods.shopItemId);
    if (m_picNode) {
        RVUsualMeths::addItemIconToNode(goods.shopItemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr,
                                        nullptr, nullptr);
    }
    if (m_lblTitle) {
        m_lblTitle->setString(item->getName());
    }
    if (m_lblDesc) {
        m_lblDesc->setString(langText(item->description));
    }
    if (m_btnOk) {
        m_btnOk->setTouchPriority(-1);
    }
    if (m_costNode) {
        m_costNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* gold = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(kGoldCost))) {
            RVUsualMeths::setSpriteMaxSize(gold, static_cast<int>(kCostIconSize), false);
            m_costNode->addChild(gold);
            // The content size ignores scaling, so the drawn width is the product of both: an 80
            // wide picture scaled by 0.5 counts as 40. The price line is centred with this width.
            m_iconWidth = gold->getContentSize().width * gold->getScaleX();
        }
    }
    m_unitPrice = goods.price;
    m_costType = kGoldCost;
    if (m_numNode) {
        m_numNode->setVisible(false);
    }
    // Price, cost type and icon width must all be set by now, because the figure's text, its
    // colour and its position are worked out from them.
    setStoreConfirmCostString();
    if (m_numLabel) {
        // The amount label is shown just for items of the resource type that carry a non-empty
        // parameter, and it prints that parameter as it stands. For other goods the label is
        // hidden.
        const bool amount = item->type == ToolNewManager::kResourceType && !item->getPara().empty();
        m_numLabel->setVisible(amount);
        if (amount) {
            m_numLabel->setString(item->getPara());
        }
    }
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + kMainLift);
    }
    // The panel starts at scale zero and grows to full size, so it pops open instead of appearing
    // at once.
    setScale(0);
    runAction(engine::ScaleTo::create(kOpenSeconds, 1.0F));
    return true;
}

// Fills the form whose picture, title and price come from the caller. The text argument is unused:
// the description is a fixed language entry. The count argument is not the number of units to buy
// but the amount printed on the picture, and zero or less leaves that badge out.
bool StoreBuyCfirmPanel::init(const std::string& icon, const std::string& title, const std::string& /*text*/, int price,
                              int colour, int costType, long count)
{
    if (!BasePopWindow::init() || !loadLayoutFile("StoreBuyConfirmDialog", this, this)) {
        return false;
    }
    claimTouches(1, true);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_sprIconBG && m_itemNode) {
        const engine::Size box(m_sprIconBG->getContentSize().width - 20, m_sprIconBG->getContentSize().height - 20);
        // Scales a sprite to the largest size that fits the box without distortion, then centres
        // it on the icon background. With a 100 by 100 box, a 200 by 50 sprite gets min(0.5, 2) =
        // 0.5 and is drawn 100 by 25. Smaller sprites are enlarged by the same rule. An empty
        // content size skips the scaling and so avoids a division by zero.
        const auto fit = [&](engine::Sprite* sprite) {
            if (!sprite) {
                return;
            }
            const engine::Size own = sprite->getContentSize();
            if (own.width > 0 && own.height > 0) {
                sprite->setScale(std::min(box.width / own.width, box.height / own.height));
            }
            sprite->setPosition(m_sprIconBG->getPosition());
            m_itemNode->addChild(sprite);
        };
        // A negative colour means no coloured background. When there is one, it is added before
        // the icon so that the icon lies on top of it.
        if (colour >= 0) {
            fit(RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(colour)));
        }
        fit(RVReloadRes::create_sprite(icon, true, kLoadSpriteGoods));
    }
    if (m_lblTitle) {
        m_lblTitle->setString(title);
    }
    if (m_lblDesc) {
        m_lblDesc->setString(langText("240023"));
    }
    if (m_btnOk) {
        m_btnOk->setTouchPriority(-1);
    }
    if (m_costNode) {
        // The icon's width stays unset here: the layout holds the icon apart from the figure.
        m_costNode->removeAllChildrenWithCleanup(true);
        if (costType > kGoldCost) {
            if (engine::Sprite* frame = RVReloadRes::create_sprite("Items_icon_kuang2.png")) {
                // Frame and item icon share one holder so that a single scale shrinks both
                // together. The holder is brought to a width of 38: a frame 76 wide gets a scale
                // of 0.5. The icon itself is given a box 20 units smaller than the frame on both
                // axes, measured before that scaling.
                engine::Node* holder = engine::Node::create();
                holder->addChild(frame);
                const engine::Size size = frame->getContentSize();
                RVUsualMeths::addItemIconToNode(costType, holder, engine::Size(size.width - 20, size.height - 20),
                                                nullptr, nullptr, nullptr);
                if (size.width > 0) {
                    holder->setScale(38 / size.width);
                }
                holder->setPositionY(-5);
                m_costNode->addChild(holder);
            }
        } else if (!RVUsualMeths::getResIconByType(costType).empty()) {
            if (engine::Sprite* resource = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(costType))) {
                m_costNode->addChild(resource);
            }
        }
    }
    // The frame waits for the fly-in of the picture; the count controls stay away: one unit is bought.
    if (m_sprBG) {
        m_sprBG->setVisible(false);
    }
    if (m_numNode) {
        m_numNode->setVisible(false);
    }
    m_unitPrice = price;
    m_costType = costType;
    setStoreConfirmCostString();
    if (count > 0 && m_sprIconBG && m_itemNode) {
        addAmountBadge(colour, count);
    }
    return true;
}

void StoreBuyCfirmPanel::addAmountBadge(int colour, long count)
{
    // How much one unit holds, on a coloured strip across the lower part of the picture.
    const engine::Size frame = m_sprIconBG->getContentSize();
    const float y = kBadgeRise * frame.height;
    if (engine::Scale9Sprite* badge = RVReloadRes::create_scale_9sprite("BG_quatnity.png")) {
        badge->setColor(RVUsualMeths::getItemColor(colour));
        badge->setOpacity(kBadgeOpacity);
        badge->setContentSize(engine::Size(frame.width, kBadgeHeight * frame.height));
        badge->setPositionY(y);
        m_itemNode->addChild(badge);
    }
    if (RVLabelBMFont* amount = RVLabelBMFont::create(RV_ITOA_K(count), std::string(kBadgeFont))) {
        const engine::Size drawn = amount->getContentSize();
        // The text is first scaled to the height of the strip, then reduced if that makes it wider
        // than the picture. With a strip 30 high, a picture 100 wide and text drawn at 80 by 20,
        // the height gives 1.5 and a width of 120, so the scale drops to 100 / 80 = 1.25.
        float scale = drawn.height > 0 ? kBadgeHeight * frame.height / drawn.height : 1;
        if (drawn.width * scale > frame.width && drawn.width > 0) {
            scale = frame.width / drawn.width;
        }
        amount->setScale(scale);
        amount->setPositionY(y);
        m_itemNode->addChild(amount);
    }
}

// The panel takes its own tag only when the parent has no child under either tag yet. A second
// panel under the same parent therefore stays untagged, and a lookup by tag keeps finding the one
// that was there first.
void StoreBuyCfirmPanel::onEnter()
{
    BasePopWindow::onEnter();
    engine::Node* parent = getParent();
    if (!parent || (!parent->getChildByTag(kSiblingTag) && !parent->getChildByTag(kPanelTag))) {
        setTag(kPanelTag);
    }
}

// Drops the observer and the waiting panel here as well as in startStoreBuyEffect, since the panel
// can leave the scene without that effect having run. Clearing the pointer keeps the waiting panel
// from being removed twice.
void StoreBuyCfirmPanel::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kBuyConfirmed);
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    BasePopWindow::onExit();
}

// Refreshes the figure, its colour and its place from the current unit price and count. It must
// run after a change to either of them, or to the cost type.
void StoreBuyCfirmPanel::setStoreConfirmCostString()
{
    // The cast comes before the multiplication so that the product is formed in 64 bits. A price
    // of 50,000 times 100,000 units is 5,000,000,000, which does not fit a 32-bit int.
    const int64_t total = static_cast<int64_t>(m_unitPrice) * m_count;
    if (!m_costNum) {
        return;
    }
    m_costNum->setString(RV_CMD_ITOA(total));
    m_costNum->setColor(canPay(m_costType, total) ? kAffordable : kTooDear);
    if (m_costNode) {
        const float w = m_iconWidth;
        const float t = m_costNum->getContentSize().width;
        // Centres icon and figure as one group around zero, with a gap of a quarter icon width,
        // given a centred icon and a left-anchored figure. For w = 40 and t = 100 the icon sits at
        // 20 - 75 = -55 and covers -75 to -35; the figure starts at -55 + 30 = -25 and ends at 75.
        // With w = 0 the figure alone is centred.
        m_costNode->setPositionX(0.5F * w - (1.25F * w + t) / 2);
        m_costNum->setPositionX(m_costNode->getPositionX() + 0.75F * w);
    }
}

// Turns on the choice of count. The maximum is raised to at least 1 and the count goes back to 1
// before the controls are built, because both take their starting value from these fields. The
// slider and the edit box are each built once; a later call keeps the existing ones.
void StoreBuyCfirmPanel::showStoreConfirmSliderBar(int maximum)
{
    m_maxCount = std::max(maximum, 1);
    m_count = 1;
    if (m_barNode && !m_slider) {
        engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite("tongyong_bg05.png");
        engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_2.png");
        engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong.png");
        // The slider is built only when all three pictures have loaded, as it needs each of them.
        // The edit box below does not depend on this, so a count can still be typed without a
        // slider.
        if (track && progress && thumb) {
            const engine::Size bar = m_barNode->getContentSize();
            track->setInsetLeft(19);
            track->setInsetRight(17);
            track->setInsetTop(3);
            track->setInsetBottom(4);
            track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            track->setPreferredSize(bar);
            track->setPosition(bar.width / 2, thumb->getContentSize().height / 2);
            track->setVisible(false);
            if (SliderBar* slider = SliderBar::createSlider(track, progress, thumb)) {
                m_slider = slider;
                slider->setMinimumValue(store_rules::sliderFromCount(m_count, m_maxCount));
                slider->setMaximumValue(1.0F);
                slider->setCursorAnchor(kCursorAnchor);
                slider->setLimitMoveValue(0);
                if (progress->getContentSize().width > 0) {
                    // Stretches the progress picture to the width of the bar: a picture 50 wide in
                    // a bar 300 wide gets a factor of 6. A zero width is skipped because it would
                    // be the divisor.
                    slider->setProgressScaleX(bar.width / progress->getContentSize().width);
                }
                slider->setTag(kSliderTag);
                slider->setPosition(bar.width / 2, bar.height / 2);
                m_barNode->addChild(slider);
                slider->addTargetWithActionForControlEvents(this, &StoreBuyCfirmPanel::dealMoveSlider,
                                                            engine::ControlEvent::ValueChanged);
                slider->setValue(store_rules::sliderFromCount(m_count, m_maxCount));
            }
        }
    }
    if (m_editNode && !m_editBox) {
        engine::Scale9Sprite* back = RVReloadRes::create_scale_9sprite("tongyong_toumingdi_07.png");
        if (back) {
            back->setInsetLeft(10);
            back->setInsetRight(10);
            back->setInsetTop(8);
            back->setInsetBottom(8);
        }
        m_editBox = engine::EditBox::create(m_editNode->getContentSize(), back, nullptr, nullptr);
        if (m_editBox) {
            m_editBox->setInputMode(engine::EditBoxInputMode::Numeric);
            m_editBox->setText(RV_CMD_ITOA(static_cast<int64_t>(m_count)));
            m_editBox->setDelegate(this);
            m_editBox->setMaxLength(kEditLength);
            m_editBox->setReturnType(engine::KeyboardReturnType::Done);
            m_editBox->setTouchPriority(1);
            m_editBox->setPosition(m_editNode->getContentSize().width / 2, m_editNode->getContentSize().height / 2);
            m_editNode->addChild(m_editBox);
        }
    }
    if (m_numNode) {
        m_numNode->setVisible(true);
    }
}

// Brings the text field and the price in line with m_count. It leaves the slider alone, so the
// slider's own handler can call it without moving the slider again; the other handlers set the
// slider themselves first.
void StoreBuyCfirmPanel::showCount()
{
    if (m_editBox) {
        m_editBox->setText(RV_CMD_ITOA(static_cast<int64_t>(m_count)));
    }
    setStoreConfirmCostString();
}

void StoreBuyCfirmPanel::dealMoveSlider(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_slider) {
        return;
    }
    // The reading is held within the slider's own limits before it is turned into a count, so the
    // conversion gets no value from outside that range.
    const float value = std::clamp(m_slider->getValue(), m_slider->getMinimumValue(), m_slider->getMaximumValue());
    m_count = store_rules::countFromSlider(value, m_maxCount);
    showCount();
}

void StoreBuyCfirmPanel::dealAddClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Widening to 64 bits before adding one keeps the sum from overflowing even when the count is
    // the largest int. The limit is applied afterwards by clampCount, using m_maxCount.
    m_count = store_rules::clampCount(static_cast<int64_t>(m_count) + 1, m_maxCount);
    if (m_slider) {
        m_slider->setValue(store_rules::sliderFromCount(m_count, m_maxCount));
    }
    showCount();
}

void StoreBuyCfirmPanel::dealSubClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    m_count = store_rules::clampCount(static_cast<int64_t>(m_count) - 1, m_maxCount);
    if (m_slider) {
        m_slider->setValue(store_rules::sliderFromCount(m_count, m_maxCount));
    }
    showCount();
}

// Cleans up the text while the buyer is still typing. The count, the slider and the price are left
// as they were until editBoxReturn takes the number over.
void StoreBuyCfirmPanel::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    // The field is twelve characters long: the number is read saturated, never overflowing.
    const int64_t typed = store_rules::digitsValue(text, false);
    if (box) {
        box->setText(RV_CMD_ITOA(typed));
    }
}

void StoreBuyCfirmPanel::editBoxReturn(engine::EditBox* box)
{
    std::string text = box ? box->getText() : std::string();
    // Commas that group the digits are taken out before the number is read, so "1,234" is handed
    // on as "1234". A null box yields an empty text, which goes through the same conversion and
    // clamping.
    std::erase(text, ',');
    m_count = store_rules::clampCount(store_rules::digitsValue(text, true), m_maxCount);
    if (m_slider) {
        m_slider->setValue(store_rules::sliderFromCount(m_count, m_maxCount));
    }
    showCount();
}

// Checks whether the buyer can pay before anything is bought. A shortage closes the panel with a
// message, a single unit is bought at once, and two or more units need a further yes. Both buying
// routes end in dealConfirmBuy.
void StoreBuyCfirmPanel::dealPressedOk(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_waitingPanel) {
        return;
    }
    const int now = WorldData::shared()->getWorldTime();
    // A repeated press at the same world time is ignored. The time is stored before the checks on
    // payment, so a refused press counts as well.
    if (now - m_lastOkTime < 1) {
        return;
    }
    m_lastOkTime = now;
    const int64_t total = static_cast<int64_t>(m_unitPrice) * m_count;
    if (m_costType > kGoldCost && ToolNewManager::getInstance()->getToolInfoByIdHandle(m_costType)->getCNT() < total) {
        const std::string payer = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_costType)->getName();
        // The message names the item that is short and the goods wanted. It is put together before
        // the panel closes because the title is read from the panel's own label. No callback is
        // passed, so the answer triggers nothing here.
        YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey2(
                                     "104957", payer, m_lblTitle ? m_lblTitle->getString() : std::string()),
                                 false, nullptr, false);
        closeStoreConfirmDialog();
        return;
    }
    if (m_costType <= kGoldCost && !RVUsualMeths::getResIsEnoughByType(m_costType, total)) {
        closeStoreConfirmDialog();
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    if (m_count < 2) {
        dealConfirmBuy();
        return;
    }
    const std::string what = (m_lblTitle ? m_lblTitle->getString() : std::string()) + " x " + RV_ITOA(m_count);
    YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey1("240030", what), false,
                             engine::CallFunc::create(this, &StoreBuyCfirmPanel::dealConfirmBuy), false);
}

// Completes the purchase from the panel's side: the count travels to the caller inside the
// callback's object, where the caller's method must pick it up. Without a callback, or once the
// panel is closing, nothing happens. The close callback is not run from this method.
void StoreBuyCfirmPanel::dealConfirmBuy()
{
    if (!m_yesCallback || m_closing) {
        return;
    }
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(this, kWaitingOpacity);
    m_yesCallback->setObject(engine::Integer::create(m_count));
    // The caller's method may close windows; the panel stays alive until it has closed itself.
    SafeObject<engine::CallFuncO> callback = m_yesCallback;
    SafeObject<StoreBuyCfirmPanel> self = this;
    callback->execute();
    m_closing = true;
    dealRemoveSelf();
}

void StoreBuyCfirmPanel::runCloseCallback()
{
    if (m_closeCallback) {
        // The field is emptied before the call, with a local reference keeping the callback alive.
        // If the callback leads back to another close of this panel, it is not run a second time.
        SafeObject<engine::CallFunc> callback = m_closeCallback;
        m_closeCallback = nullptr;
        callback->execute();
    }
}

// Stops the animations of frame and picture, removes the panel and then tells the caller. The
// local reference is needed because the removal may drop the last other one, while
// runCloseCallback still uses the panel's fields.
void StoreBuyCfirmPanel::closeStoreConfirmDialog()
{
    if (!m_sprBG) {
        return;
    }
    m_sprBG->stopAllActions();
    if (m_itemNode) {
        m_itemNode->stopAllActions();
    }
    m_closing = true;
    SafeObject<StoreBuyCfirmPanel> self = this;
    dealRemoveSelf();
    runCloseCallback();
}

void StoreBuyCfirmPanel::shrinkAndClose(float seconds)
{
    if (m_closing) {
        // Already shrinking or closed: the running shrink ends once and closes the panel once.
        return;
    }
    engine::Node* frame = m_sprBG ? m_sprBG->getParent() : nullptr;
    if (!frame) {
        closeStoreConfirmDialog();
        return;
    }
    m_closing = true;
    // The scale runs on the parent of m_sprBG, so what else hangs under that parent shrinks along
    // with the frame. Removal waits for the end of the sequence; removing the panel straight away
    // would cut the animation off.
    frame->runAction(engine::Sequence::create(engine::ScaleTo::create(seconds, 0), engine::CallFunc::create([this] {
                                                  m_closing = false;
                                                  closeStoreConfirmDialog();
                                              })));
}

void StoreBuyCfirmPanel::dealClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    shrinkAndClose(kCloseButtonSeconds);
}

// Closes at once, without the shrink. The order differs from closeStoreConfirmDialog: here the
// close callback runs while the panel is still on the popup stack, and the local reference keeps
// the panel alive should the callback remove it.
void StoreBuyCfirmPanel::dealCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SafeObject<StoreBuyCfirmPanel> self = this;
    runCloseCallback();
    m_closing = true;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// A touch on the frame is declined and leaves the panel open. A touch elsewhere is claimed and
// starts the closing shrink, which is a little quicker than the one behind the close button.
bool StoreBuyCfirmPanel::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_sprBG && isNodeContainTouch(m_sprBG, touch)) {
        return false;
    }
    shrinkAndClose(kOutsideSeconds);
    return true;
}

// Flies the picture from the stored start position to its place in the layout. The picture takes
// 0.5 seconds to arrive and 0.25 to reach its size. The frame starts to fade in after 0.15 seconds
// and takes 0.1, so it is fully visible just as the scaling ends.
void StoreBuyCfirmPanel::showStoreConfirmDialog()
{
    if (!m_itemNode || !m_itemNode->getParent()) {
        return;
    }
    // Place and scale from the layout must be read before the next lines overwrite them, since
    // they are the targets of the animation.
    const engine::Vec2 home = m_itemNode->getPosition();
    const float scale = m_itemNode->getScale();
    // The start position is converted into the space of the picture's parent, in which setPosition
    // works. The offset of 60 is added after the conversion and so is measured in that parent's
    // units.
    m_itemNode->setPosition(m_itemNode->getParent()->convertToNodeSpace(m_startPos) + engine::Vec2(60, 60));
    m_itemNode->setScale(0.8F);
    m_itemNode->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(0.5F, home)));
    m_itemNode->runAction(engine::ScaleTo::create(0.25F, scale));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.15F),
                                       engine::CallFunc::create(this, &StoreBuyCfirmPanel::showStoreConfirmBG)));
}

void StoreBuyCfirmPanel::showStoreConfirmBG()
{
    if (m_sprBG) {
        m_sprBG->setVisible(true);
        m_sprBG->setOpacity(0);
        m_sprBG->runAction(engine::FadeIn::create(0.1F));
    }
}

// Plays the animation after a purchase. The picture moves to the middle of the frame within 1
// second, sound and particles start at 0.8 seconds, and at 2.5 seconds the picture begins to
// shrink for 0.3 seconds. The panel then closes about 2.8 seconds after the start.
void StoreBuyCfirmPanel::startStoreBuyEffect(engine::Ref* /*object*/)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kBuyConfirmed);
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    if (!m_sprBG) {
        hideStoreConfirmEffect();
        return;
    }
    // These nodes are hidden rather than removed, because the position and the parent of m_sprBG
    // are still used by the movement below and by the particles.
    for (engine::Node* node : {m_sprBG.getObject(), static_cast<engine::Node*>(m_closeBtn.getObject()),
                               static_cast<engine::Node*>(m_detailBtn.getObject()), m_numNode.getObject()}) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (m_itemNode) {
        m_itemNode->runAction(engine::ScaleTo::create(1.4F, 1.0F));
        m_itemNode->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(1.0F, m_sprBG->getPosition())));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8F),
                                       engine::CallFunc::create(this, &StoreBuyCfirmPanel::showStoreConfirmEffect)));
    runAction(engine::Sequence::create(engine::DelayTime::create(2.5F),
                                       engine::CallFunc::create(this, &StoreBuyCfirmPanel::dealIconPlayFly)));
}

void StoreBuyCfirmPanel::showStoreConfirmEffect()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    engine::Node* parent = m_sprBG ? m_sprBG->getParent() : nullptr;
    if (!parent) {
        return;
    }
    // One step below the picture's order, so that the particles appear behind it.
    const int z = m_itemNode ? m_itemNode->getZOrder() - 1 : 0;
    for (const char* name : {"MallBag_1", "MallBag_2", "MallBag_3"}) {
        if (SelfParticle* effect = ParticleManager::createParticle(name, m_sprBG->getPosition(), 0, nullptr)) {
            parent->addChild(effect, z);
        }
    }
}

// Shrinks the picture to nothing and closes the panel afterwards. Without a picture there is
// nothing to wait for, and the closing step is called directly.
void StoreBuyCfirmPanel::dealIconPlayFly()
{
    if (!m_itemNode) {
        hideStoreConfirmEffect();
        return;
    }
    m_itemNode->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3F, 0), engine::CallFunc::create(this, &StoreBuyCfirmPanel::hideStoreConfirmEffect)));
}

void StoreBuyCfirmPanel::dealIconPlay1()
{
    dealIconPlayFly();
}

void StoreBuyCfirmPanel::hideStoreConfirmEffect()
{
    closeStoreConfirmDialog();
}

// Leads the buyer to a way of getting more of what the price is paid in. Gold opens the payment
// window on its offers tab, and a lower cost type opens the window for using resource items of
// that type. An item as the price has no such window here, so the method returns.
void StoreBuyCfirmPanel::dealConfirmBuyRes()
{
    if (m_costType > kGoldCost) {
        return;
    }
    if (m_costType == kGoldCost) {
        PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(GoldPayWindow::kOffersTab), false, true,
                                                          false);
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(m_costType, "", ""), true, false, false);
}

// The confirmation of a purchase from the store: the item's icon, name and description, the cost of the chosen count
// and, when the caller asks, a count slider with minus, plus and a number field. OK checks that the player can pay,
// asks again for more than one unit, and hands the count to the caller's call-back, which buys; the panel sends
// nothing itself.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"
#include "view/popup/WaitingPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <cstdint>
#include <string>

class RVLabel;
class SliderBar;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class StoreBuyCfirmPanel : public engine::Creatable<StoreBuyCfirmPanel, BasePopWindow>, public engine::EditBoxDelegate {
public:
    /// What pays: 0 to 4 resources, 5 gold, above 5 an item of that id.
    static constexpr int kGoldCost = 5;
    static constexpr int kEditLength = 12;
    static constexpr float kCostIconSize = 40;
    static constexpr float kIconSize = 93;
    static constexpr float kMainLift = 60;
    /// The amount badge of the second entry: its share of the picture's height, where it sits, and its opacity.
    static constexpr float kBadgeHeight = 0.3F;
    static constexpr float kBadgeRise = 0.15F;
    static constexpr int kBadgeOpacity = 200;
    static constexpr const char* kBadgeFont = "Font/RV_BOSS_Fnt.fnt";

    /// Shows the panel for one shop goods; the call-back gets the chosen count as an engine integer.
    static StoreBuyCfirmPanel* create(int goodsId, engine::CallFuncO* yesCallback);
    /// The panel of any priced thing: its icon, title and price of one unit in the given currency.
    static StoreBuyCfirmPanel* showBuyConfirmView(const std::string& icon, const std::string& title,
                                                  const std::string& text, int price, int colour,
                                                  engine::CallFuncO* yesCallback, const engine::Vec2& startPos,
                                                  int costType, long count);

    StoreBuyCfirmPanel();
    ~StoreBuyCfirmPanel() override;

    bool init(int goodsId);
    bool init(const std::string& icon, const std::string& title, const std::string& text, int price, int colour,
              int costType, long count);
    void onEnter() override;
    void onExit() override;

    /// Adds the count controls, from 1 to the maximum.
    void showStoreConfirmSliderBar(int maximum);

    engine::CallFuncO* getYesCallback() const { return m_yesCallback; }
    void setYesCallback(engine::CallFuncO* callback) { m_yesCallback = callback; }
    engine::CallFunc* getCloseCallback() const { return m_closeCallback; }
    void setCloseCallback(engine::CallFunc* callback) { m_closeCallback = callback; }
    const engine::Vec2& getStartPos() const { return m_startPos; }
    void setStartPos(const engine::Vec2& point) { m_startPos = point; }

    void dealPressedOk(engine::Ref* sender, engine::ControlEvent event);
    void dealAddClick(engine::Ref* sender, engine::ControlEvent event);
    void dealSubClick(engine::Ref* sender, engine::ControlEvent event);
    void dealClickClose(engine::Ref* sender, engine::ControlEvent event);
    void dealCloseClick(engine::Ref* sender, engine::ControlEvent event);
    void dealMoveSlider(engine::Ref* sender, engine::ControlEvent event);
    void setStoreConfirmCostString();
    void dealConfirmBuy();
    void closeStoreConfirmDialog();

    // The fly-in of the second entry, and the purchase show, which nothing starts.
    void showStoreConfirmDialog();
    void showStoreConfirmBG();
    void startStoreBuyEffect(engine::Ref* object);
    void showStoreConfirmEffect();
    void dealIconPlayFly();
    void dealIconPlay1();
    void hideStoreConfirmEffect();
    /// Leads to where the missing currency is got: the gold store, or the resource items.
    void dealConfirmBuyRes();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    int getCount() const { return m_count; }
    int getMaxCount() const { return m_maxCount; }
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    RVLabel* getCostLabel() const { return m_costNum; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showCount();
    void addAmountBadge(int colour, long count);
    void runCloseCallback();
    /// Shrinks the panel's frame, then closes it.
    void shrinkAndClose(float seconds);

    SafeObject<engine::CallFuncO> m_yesCallback;
    SafeObject<engine::CallFunc> m_closeCallback;
    engine::Vec2 m_startPos;
    SafeObject<engine::ControlButton> m_btnOk;
    SafeObject<RVLabel> m_costNum;
    SafeObject<engine::Node> m_costNode;
    SafeObject<engine::Sprite> m_sprIconBG;
    SafeObject<RVLabel> m_lblDesc;
    SafeObject<RVLabel> m_lblTitle;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::Node> m_sprBG;
    SafeObject<engine::Node> m_editNode;
    SafeObject<engine::Node> m_numNode;
    SafeObject<engine::Node> m_barNode;
    SafeObject<SliderBar> m_slider;
    SafeObject<engine::EditBox> m_editBox;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_itemNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_detailBtn;
    float m_iconWidth = 0;
    int m_lastOkTime = 0;
    int m_unitPrice = 0;
    int m_costType = kGoldCost;
    int m_maxCount = 1;
    int m_count = 1;
    SafeObject<WaitingPanel> m_waitingPanel;
    bool m_closing = false;
};

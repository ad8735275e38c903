// Sending resources to another alliance member by a trade march: one row per resource with a slider and a number
// box, and the summary of tax, load and march time above the trade button.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/PlayerDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RVLabel;
class SliderBar;

namespace engine {
class ScrollView;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// The resource types of the trade rows.
namespace trade_resource {
inline constexpr int kWood = 0;
inline constexpr int kStone = 1;
inline constexpr int kIron = 2;
inline constexpr int kFood = 3;

/// The player's stock of the type, never below 0; 0 for an unknown type.
uint32_t stock(int type);
/// The unit weight of the type; 0 for an unknown type.
int32_t weight(int type);
/// The most units of the type that the player may send: the stock, and what a march carries of it alone; 0 for an
/// unknown type or one without a weight.
uint32_t limit(int type);
} // namespace trade_resource

/// One resource of the trade: its stock, and the amount to send, kept within the stock and the march's load.
class UnionResourceCell : public engine::Creatable<UnionResourceCell, engine::Node>,
                          public LayoutBinder,
                          public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "UnionTradeItem";
    static constexpr const char* kChangedNotice = "msg_update_trade_value";
    static constexpr const char* kBlinkNotice = "msg_show_trade_max_red_blink";

    UnionResourceCell();
    ~UnionResourceCell() override;

    bool init(PlayerDataInfo* target, int type);

    /// Back to 0 without telling the window.
    void updateData();
    static void stringToNormal(std::string& text);

    void onClickSub();
    void onClickAdd();
    void sliderCallBackHandle(engine::Ref* sender, engine::ControlEvent event);
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    uint32_t getAmount() const { return m_amount; }
    int getResType() const { return m_resType; }
    /// The row's load: amount times the unit weight.
    int32_t load() const;
    bool isLocked() const { return m_locked; }
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Moves the slider to the amount's place; with limit 0 the slider stays at 0.
    void setSliderTo(uint32_t amount, uint32_t limit);

    uint32_t m_amount = 0;
    int m_resType = 0;
    bool m_locked = false;
    /// The load this row last told the window of.
    int32_t m_reportedLoad = 0;
    SafeObject<SliderBar> m_slider;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_resNode;
    SafeObject<engine::Node> m_sliderNode;
    SafeObject<RVLabel> m_coverTxt;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<RVLabel> m_currentTxt;
    SafeObject<engine::Sprite> m_lockPic;
    SafeObject<engine::Sprite> m_bgLight;
    SafeObject<engine::Sprite> m_iconBg;
    SafeObject<engine::Node> m_sliderContainer;
    SafeObject<engine::Node> m_useEditNode;
    SafeObject<engine::EditBox> m_editBox;
    SafeObject<engine::Node> m_barNode;
    PlayerDataInfo* m_playerInfo = nullptr;
    bool m_ignoreSliderEvent = false;
    bool m_amountSetByButton = false;
};

class UnionResourceTradeWindow : public engine::Creatable<UnionResourceTradeWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionResTradeWindow";
    static constexpr int kDefaultTax = 22;
    static constexpr int kDefaultCapacity = 1000;

    UnionResourceTradeWindow();
    ~UnionResourceTradeWindow() override;

    bool init(PlayerDataInfo* target);
    /// A window for the member of that uid, city and level, shown as a page.
    static UnionResourceTradeWindow* createResurceTradeByUid(const std::string& uid, int32_t pointId,
                                                             int32_t mainCityLevel, const std::string& name);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void refreshInfo();
    void refreshTradeData(bool flag);
    void refreshTradeValue(engine::Ref* object);
    void refreshChangeStatus(float elapsed);
    void showMaxRedBlind(engine::Ref* object = nullptr);
    void tradeSuccessBack(engine::Ref* object);
    void onClickTrade();
    void onClickDetail();

    const std::vector<engine::RefPtr<UnionResourceCell>>& getCells() const { return m_cellArray; }
    engine::ControlButton* getTradeButton() const { return m_btnTrade; }
    int getTaxRate() const { return m_taxRate; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void readCapacityAndTax();
    void placeRateText();

    int m_taxRate = kDefaultTax;
    SafeObject<PlayerDataInfo> m_playerInfo;
    SafeObject<RVLabel> m_rateTxt;
    SafeObject<RVLabel> m_loadTxt;
    SafeObject<RVLabel> m_resTxt;
    SafeObject<RVLabel> m_infoTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::ControlButton> m_btnTrade;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Scale9Sprite> m_container;
    SafeObject<RVLabel> m_tradeWood;
    SafeObject<RVLabel> m_tradeFood;
    SafeObject<RVLabel> m_tradeIron;
    SafeObject<RVLabel> m_tradePlayerTxt;
    SafeObject<engine::Node> m_coverNode1;
    SafeObject<engine::Node> m_funNode1;
    SafeObject<engine::Node> m_funNode2;
    SafeObject<engine::Node> m_buttomNode;
    SafeObject<engine::Node> m_scrollNode;
    SafeObject<engine::Node> m_ironTradeNode;
    SafeObject<RVLabel> m_rateTitle;
    SafeObject<RVLabel> m_loadTitle;
    SafeObject<RVLabel> m_loadCurrentTxt;
    SafeObject<RVLabel> m_tradeTitle;
    SafeObject<engine::Sprite> m_sanjiao;
    SafeObject<engine::ScrollView> m_scrollView;
    std::vector<engine::RefPtr<UnionResourceCell>> m_cellArray;
};

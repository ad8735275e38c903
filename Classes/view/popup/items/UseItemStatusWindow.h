// The page that starts or extends one timed item effect of the city: the running effect's count-down and bar, and
// the status items of its kind, used when owned or bought and used at once.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

/// One status goods of the page.
class UseItemStatuCells : public engine::Creatable<UseItemStatuCells, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UseItemStateItem";

    UseItemStatuCells();
    ~UseItemStatuCells() override;
    /// The text and the number are not read by item rows.
    bool init(int goodsId, const std::string& unused, int unusedNumber);
    void setCellData(int goodsId, const std::string& unused, int unusedNumber);
    void onEnter() override;
    void onExit() override;

    void dealClickUse();
    void dealClickBuy();
    void dealConfirm();
    void dealUseTools();

    int getGoodsId() const { return m_goodsId; }
    bool isConfirmed() const { return m_confirmed; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void onEnterFrame(float dt) {}

    int m_goodsId = 0;
    int m_itemId = 0;
    int m_price = 0;
    bool m_confirmed = false;

    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_des2Label;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_lockNode;
    SafeObject<engine::Node> m_buyNode;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
};

class UseItemStatusWindow : public engine::Creatable<UseItemStatusWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UseItemStateWindow";
    static constexpr int kRowHeight = 135;
    static constexpr int kIdleGrowth = 60;
    static constexpr float kDescriptionYRunning = 226;
    static constexpr float kDescriptionYIdle = 251;

    UseItemStatusWindow();
    ~UseItemStatusWindow() override;

    /// The title and description are texts already looked up by the opener.
    virtual bool init(int kind, const std::string& title, const std::string& description);
    void onEnter() override;
    void onExit() override;

    void updateItemData();
    void updateTime(float dt);
    void renewTime(engine::Ref* object);

    int getKind() const { return m_kind; }
    int getRemaining() const { return m_remaining; }
    int getRowCount() const { return m_contentHeight / kRowHeight; }
    engine::ScrollView* getList() const { return m_list; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void buildRows();
    void sizeList(int height);

    int m_kind = 0;
    std::string m_title;
    std::string m_description;
    SafeObject<engine::ScrollView> m_list;
    int m_listHeight = 0;
    int m_contentHeight = 0;
    int m_remaining = 0;
    int m_lastEndTime = 0;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<RVLabel> m_descriptionText;
    SafeObject<engine::Scale9Sprite> m_itemDesBg;
};

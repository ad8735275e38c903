// The king's gifts: one row per gift of the "king_gift" table with the copies left of its limit and, for the king,
// a give button that hands the gift to the player picker; a tapped row opens to show the gift's rewards, whose names
// show while a finger rests on them. The history button opens the list of the gifts given.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;

/// One gift of the table, with the copies already given.
class KingRewardInfo : public engine::Ref, public engine::Creatable<KingRewardInfo> {
public:
    bool init() { return true; }

    std::string displayName;
    std::string giftNameKey;
    std::string giftId;
    /// Food, gold, then one entry per item: {"type", "value"}.
    SafeObject<engine::Array> rewards;
    int32_t sentCount = 0;
    int32_t giftLimit = 0;
    bool isOpen = false;
};

/// The name of one reward icon, shown above it while a finger rests on it.
class GiftNameTips : public engine::Creatable<GiftNameTips, engine::Node>, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kBubbleRise = 80;

    virtual bool init() { return engine::Node::init(); }
    void onEnter() override;
    void onExit() override;
    void setContent(engine::Sprite* target, const std::string& name);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Scale9Sprite* getBubble() const { return m_bubble; }
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
    engine::Sprite* m_target = nullptr;
    SafeObject<engine::Scale9Sprite> m_bubble;
    bool m_touchRegistered = false;
};

/// One gift's row: its name, copies left and limit, the give button and, when open, its rewards.
class KingRewardCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "KingGift";
    static constexpr int kTouchPriority = 1;
    static constexpr float kRowHeight = 150;
    static constexpr float kLineHeight = 130;
    static constexpr float kIconStep = 135;
    static constexpr int kIconsPerLine = 4;
    /// A touch that ends this far from its start, or farther, is a scroll.
    static constexpr float kTapTravel = 10;

    static KingRewardCell* create();
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void setData(KingRewardInfo* gift);
    void refreshWindow();
    void RewardCallBack();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    KingRewardInfo* getGift() const { return m_gift; }
    engine::ControlButton* getGiftButton() const { return m_giftBtn; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getCountText() const { return m_numText1; }
    engine::Node* getIconContainer() const { return m_iconContainer; }
    engine::Node* getTitleNode() const { return m_titleNode; }
    engine::Sprite* getBackground(int index) const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void placeReward(int amount, int type, int id, float& x, float& y, int& placed);

    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabel> m_numText1;
    SafeObject<engine::Node> m_iconContainer;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::ControlButton> m_giftBtn;
    SafeObject<engine::Sprite> m_giftIcon;
    SafeObject<engine::Sprite> m_bg0;
    SafeObject<engine::Sprite> m_bg1;
    SafeObject<engine::Sprite> m_bg2;
    /// The gift shown, held so that a tap never reaches a record the page has let go.
    SafeObject<KingRewardInfo> m_gift;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;
};

class KingRewardViews : public engine::Creatable<KingRewardViews, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "KingGiftWindow";
    static constexpr int kPageUiType = 11;
    static constexpr int kTableTouchPriority = 1;
    static constexpr int kSheet = 522;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void getData();
    void getDataBack(engine::Ref* object);
    void CellsCallBack(engine::Ref* object);
    void refreshWindow();
    void PlusBG();
    void HistoryCallBack();
    void IntroCallBack() {}

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    engine::Array* getGifts() const { return m_gifts; }
    engine::TableView* getTable() const { return m_tableView; }
    engine::Node* getBackgroundContainer() const { return m_bgContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_bgContainer;
    SafeObject<engine::ControlButton> m_historyBtn;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<RVLabel> m_historyTTF;
    SafeObject<engine::Array> m_gifts;
    SafeObject<engine::TableView> m_tableView;
};

class RVLabelTTF;

/// One line of the gift history: who received which gift, and when.
class KingRewardHistoryCell : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "KingsGiftHistoryCell";

    static KingRewardHistoryCell* create();
    virtual bool init();
    void setData(const std::string& text, const std::string& time);
    void refresh();

    RVLabel* getContentText() const { return m_contentTxt; }
    RVLabel* getTimeText() const { return m_timeTxt; }
    engine::Node* getMainNode() const { return m_mainNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_text;
    std::string m_time;
    SafeObject<RVLabel> m_contentTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> m_mainNode;
};

/// The gifts the king has given, newest first.
class RewardGetHistoryWindow : public engine::Creatable<RewardGetHistoryWindow, BasePopWindow>,
                               public engine::TableViewDataSource,
                               public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "GiftSendListWindow";
    static constexpr float kRowWidth = 505;
    static constexpr float kRowHeight = 60;
    static constexpr float kOneLine = 24;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void getData();
    void getDataBack(engine::Ref* object);
    void refreshWindow();
    void CloseCallBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    const std::vector<std::string>& getLines() const { return m_lines; }
    const std::vector<std::string>& getTimes() const { return m_times; }
    engine::TableView* getTable() const { return m_tableView; }
    engine::Node* getTouchNode() const { return m_touchNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<std::string> m_lines;
    std::vector<std::string> m_times;
    SafeObject<RVLabelTTF> m_measure;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Node> m_listNode;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_touchNode;
};

// The battle detail of a battle report: every player who took part, the attackers in the left column and the
// defenders in the right, one card each, in a list that scrolls when the columns are taller than it. A tap outside
// the panel closes it; a tap on a card's coordinates goes to that tile of the world map.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"

#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Layer;
}

class MailsFightDetailWindow : public engine::Creatable<MailsFightDetailWindow, BasePopWindow>,
                               public engine::TableViewDataSource,
                               public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "LetterFightDetailWindow";
    static constexpr int kSheet = 205;
    /// The traps' pictures are the troops' own.
    static constexpr int kTrapSheet = 500;
    static constexpr int kTouchPriority = -2;
    static constexpr int kListTouchPriority = 1;
    static constexpr float kTopMargin = 15;
    static constexpr float kCardGap = 10;

    MailsFightDetailWindow();
    ~MailsFightDetailWindow() override;

    /// Builds every card at once from the battle report.
    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;

    void initedScrollView();
    void initedFightingDetail(bool unused);
    void CloseBtnCallBack(engine::Ref* sender, engine::ControlEvent event);

    // The list is a plain scroll view filled once: the table operations make nothing.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return {}; }
    engine::Size cellSizeForTable(engine::TableView* table) override { return {}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override { return nullptr; }
    unsigned numberOfCellsInTableView(engine::TableView* table) override { return 0; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override {}

    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getColumns() const { return m_columns; }
    engine::Node* getPanel() const { return m_touchNode; }
    RVLabel* getTitleLabel() const { return m_titleText; }
    float getAttackerHeight() const { return m_attackerHeight; }
    float getDefenderHeight() const { return m_defenderHeight; }
    float getContentHeight() const { return m_contentHeight; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    /// Read while the window builds; held so that a deleted mail cannot vanish under it.
    SafeObject<MailDataInfo> m_mail;
    float m_attackerHeight = 0;
    float m_defenderHeight = 0;
    float m_contentHeight = 0;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Layer> m_container;
    SafeObject<engine::Node> m_columns;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_touchNode;
};

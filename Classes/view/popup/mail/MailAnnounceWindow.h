// An announcement mail: its dated title, the text in a scrolling area, the attached rewards as rows, the keep toggle,
// delete, and one action button that offers the game update when the announcement names a newer version than the
// running one, or else collects the rewards.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;
class RVLabelTTF;

namespace engine {
class Scale9Sprite;
}

class MailAnnounceWindow : public engine::Creatable<MailAnnounceWindow, BasePopWindow>,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailAnnounce";
    static constexpr int kContentTop = -666;
    static constexpr int kRowHeight = 98;

    enum ButtonMode : int { kNoAction = 0, kUpdate = 1, kCollect = 2 };

    MailAnnounceWindow();
    ~MailAnnounceWindow() override;

    virtual bool init(MailDataInfo* mail);

    void getData();
    void refreshWindow(bool isRefresh);
    void refreshRewardStatus();
    void onOKDeleteMailDel();
    void onDeleteClick();
    void onAddSaveClick();
    void onUpdateBtnClick();

    /// A version "a.b.c" as a b c in one number; -1 when it has fewer than three parts.
    static int versionCode(const std::string& version);
    /// The text as shown: 18 blanks appended and every "\r" with the character after it made a line break and a
    /// blank.
    static std::string shownText(const std::string& text);

    // The window makes no grid table: these answer for an empty one.
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override { return nullptr; }
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {200, 160}; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 2; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override { return 0; }

    MailDataInfo* getMail() const { return m_mail; }
    int getButtonMode() const { return m_buttonMode; }
    int getContentBottom() const { return m_contentBottom; }
    engine::ControlButton* getUpdateButton() const { return m_updateBtn; }
    engine::ControlButton* getKeepButton() const { return m_unSaveBtn; }
    engine::ControlButton* getUnkeepButton() const { return m_addSaveBtn; }
    engine::Node* getRewardRows() const { return m_ListStartNode; }
    RVLabel* getRewardTitle() const { return m_rewardTitleText; }
    engine::Scale9Sprite* getListBackground() const { return m_listBG; }
    engine::Scale9Sprite* getListFrame() const { return m_kuangBG; }
    engine::Node* getBelowList() const { return m_moveDownListNode; }
    RVLabelTTF* getText() const { return m_updateContent; }
    RVLabel* getTitleText() const { return m_titleText; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showKeepButtons();
    void placeContent();
    engine::Node* rewardRow(int kind, int id, int64_t count) const;

    SafeObject<MailDataInfo> m_mail;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_buttonMode = kNoAction;
    int m_contentBottom = kContentTop;

    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_contentText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_rewardTitleText;
    SafeObject<RVLabel> m_updateTitle;
    SafeObject<RVLabel> m_tipText;
    SafeObject<RVLabelTTF> m_updateContent;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_ListStartNode;
    SafeObject<engine::Node> m_moveDownListNode;
    SafeObject<engine::Scale9Sprite> m_listBG;
    SafeObject<engine::Scale9Sprite> m_kuangBG;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_updateBtn;
};

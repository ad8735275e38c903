// A scout report (what the scouts saw at a target: the target, its resources and defence, its troops,
// reinforcements, forts and towers) or the notice that somebody scouted the city, as a scrolled page; with keep,
// delete and the share of the report to the alliance chat.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdint>
#include <string>
#include <string_view>

class DetectBgCell;
class MailDataInfo;
class RVLabel;

namespace engine {
class Dictionary;
class Scale9Sprite;
} // namespace engine

class MailDetectWindow : public engine::Creatable<MailDetectWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MailDetectWindow";
    static constexpr int kSheet = 205;
    static constexpr int kHeadRowDepth = 460;
    static constexpr int kShareCoolDown = 599;
    static constexpr float kTapTravel = 20;

    MailDetectWindow();
    ~MailDetectWindow() override;

    virtual bool init(MailDataInfo* mail);
    void onEnter() override;

    void getData();
    /// Builds the list from the record anew.
    void refreshView();
    void onShareClick();
    void onDeleteClick();
    void onOkDeleteMail();
    void onAddSaveClick();

    // The sections, each stacked below the cursor.
    void addPlayerInfo();
    void addResourceInfo();
    void addCityDefence();
    void addSelfHeroInfo();
    void addAllianceHelpInfo();
    void addFortInfo();
    void addTowerInfo();
    void addAbilityInfo();
    void addScienceInfo();
    void addTalentInfo();
    /// Shrinks an empty section to its title bar.
    void resetCellBG(DetectBgCell* frame);
    static RVLabel* createLabel(int x, int y, const std::string& text, int fontSize);

    /// The chat line that shares the report: the target's name, with its alliance tag in brackets before it.
    static std::string shareText(const engine::Dictionary* report);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mail; }
    int getCursor() const { return m_cursor; }
    engine::Node* getContentNode() const { return m_contentNode; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    RVLabel* getMailTitle() const { return m_mailTitle; }
    RVLabel* getTimeText() const { return m_timeText; }
    engine::ControlButton* getShareButton() const { return m_shareBtn; }
    engine::ControlButton* getDeleteButton() const { return m_deleteBtn; }
    engine::ControlButton* getKeepButton() const { return m_unSaveBtn; }
    engine::ControlButton* getUnkeepButton() const { return m_addSaveBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void contentArrived();
    engine::Dictionary* report() const;
    void placeFrame(DetectBgCell* frame);
    void growFrameDown(DetectBgCell* frame, int by);

    /// Held for the window's life: a delete drops the mailbox's reference while the page still shows it.
    SafeObject<MailDataInfo> m_mail;
    int32_t m_cursor = 0;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<RVLabel> m_mailTitle;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_shareBtn;
};

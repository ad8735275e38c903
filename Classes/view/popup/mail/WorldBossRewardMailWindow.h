// A world boss reward mail: its subject and date, the body text with its links, one row per reward with a collect
// button, and a share button when the mail allows it; with keep and delete (refused while a reward waits).
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MailDataInfo;
class RVLabel;
class RVLabelTTF;

namespace engine {
class Scale9Sprite;
}

class WorldBossRewardMailWindow : public engine::Creatable<WorldBossRewardMailWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "WorldBossRewardMailView";
    static constexpr int kRowHeight = 120;

    /// The body as the label shows it, with the link targets found in it in order.
    struct MarkedBody {
        std::string text;
        std::vector<std::string> targets;
    };
    /// Each `<a href="T">L</a>` becomes an underlined red link L whose target is T; a body whose markers are
    /// incomplete or out of order is shown whole.
    static MarkedBody markBody(const std::string& body);
    /// Whether an address may be opened outside the game: an http or https address with a host.
    static bool isOpenableAddress(const std::string& address);

    WorldBossRewardMailWindow();
    ~WorldBossRewardMailWindow() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;

    /// Builds the scroll content anew from the record.
    void updateContent();
    void updateReward();
    void dealSetAllPosition();
    void sealShowShare();
    void dealRewardClick();
    void dealLinkClicked(engine::Ref* index);
    void dealShareClick();
    void dealAddSaveClick();
    void dealDeleteClick();
    void dealConfirmDeleteMail();
    void dealReplyClick() {}
    void showRewardAnimation() {}

    MailDataInfo* getMail() const { return m_mail; }
    int getCursor() const { return m_cursor; }
    const std::vector<std::string>& getLinkTargets() const { return m_linkTargets; }
    RVLabelTTF* getBodyLabel() const { return m_bodyLabel; }
    engine::ControlButton* getRewardButton() const { return m_rewardBtn; }
    engine::ControlButton* getShareButton() const { return m_shareBtn; }
    engine::Node* getContentNode() const { return m_contentNode; }
    engine::Scale9Sprite* getListBG() const { return m_listBG; }
    engine::Scale9Sprite* getFrame() const { return m_kuangBG; }
    const std::vector<engine::Node*>& getRows() const { return m_rows; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void contentArrived();

    SafeObject<MailDataInfo> m_mail;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::ControlButton> m_rewardBtn;
    SafeObject<engine::ControlButton> m_shareBtn;
    SafeObject<RVLabelTTF> m_bodyLabel;
    std::vector<std::string> m_linkTargets;
    std::vector<engine::Node*> m_rows;
    int32_t m_cursor = 0;
    bool m_waiting = false;
    /// Set once the collect button asked for the reward: a refused claim leaves the button disabled.
    bool m_rewardAsked = false;
    float m_listHeight = 0;
    float m_kuangHeight = 0;

    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Node> m_contentContainer;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::Scale9Sprite> m_listBG;
    SafeObject<engine::Scale9Sprite> m_kuangBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<RVLabel> m_rewardTitleText;
    SafeObject<engine::Scale9Sprite> m_line;
    SafeObject<engine::Node> m_guideNode;
    SafeObject<engine::Node> m_rewardContainer;
};

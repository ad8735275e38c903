// The invitation to join a first alliance, shown over the alliance-finding page while the player has never joined
// one. The join button opens a fresh alliance-finding page; a tap outside the dialog's body closes it.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

class JoinallianceWindow : public engine::Creatable<JoinallianceWindow, BasePopWindow> {
public:
    ~JoinallianceWindow() override;
    static constexpr const char* kLayout = "UnionAdd";
    static constexpr int kFirstSheet = 517;
    static constexpr int kSecondSheet = 514;
    static constexpr int kTouchPriority = -2;
    static constexpr int kJoinButtonPriority = -3;
    static constexpr const char* kClosedNotice = "msg_refreash_tool_data";

    virtual bool init();
    void onExit() override;

    void onJoinClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_firstjoin;
    SafeObject<RVLabel> m_helplabel;
    SafeObject<RVLabel> m_describe1;
    SafeObject<RVLabel> m_describe2;
    SafeObject<engine::ControlButton> m_besttBtn;
    SafeObject<RVLabel> m_describe3;
    SafeObject<RVLabel> m_miaoshuTxt;
    SafeObject<engine::LabelBMFont> m_goldnum;
    SafeObject<engine::Sprite> m_mainpic;
    SafeObject<engine::Sprite> m_headpic;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Node> m_popnode;
    SafeObject<engine::Node> m_mainnode;
};

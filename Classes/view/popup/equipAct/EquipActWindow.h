// The equipment draw: three treasure boxes, some draws free on a timer, one or ten at a time, and one piece offered
// for gold that the server renews. Draw results open the single or the ten-draw result window.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"

#include "DseEquipGain.pb.h"

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
class RVLabel;
class WaitingPanel;

class EquipActWindow : public engine::Creatable<EquipActWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "EquipActWindow";
    static constexpr int kBoxes = 3;

    EquipActWindow();
    ~EquipActWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// The tutorial's target: "2" and "3" those boxes' draw buttons, anything else box 1's.
    engine::Node* getGuideNode(const std::string& key);
    void showAct(engine::Ref* object);
    void resetBoxImg();
    void openResult();
    void requestInitilize();
    void requestGetEquip(int index, int count);

    void onGetEquip1Click();
    void onGetEquip2Click();
    void onGetEquip3Click();
    void onDirectBuyClick();
    void onDirectBuyIconClick();
    void onTenToggle();
    void onEnterFrame(float elapsed);

    bool isStateLoaded() const { return m_stateLoaded; }
    bool isTenDraw() const;
    engine::Dictionary* boxRow(int box) const;

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Shows a waiting panel over the pressed button and asks for the draw.
    void drawFromBox(engine::ControlButton* button, int index, int count);
    /// The seconds until box 1's next free draw, and box 2's, and until box 2's first free draw.
    int boxOneLeft() const;
    int boxTwoLeft() const;
    int boxTwoFirst() const;
    /// Box 1's draws left today and its daily limit, as "left/limit".
    std::string drawsLeftText(const DseEquipGain& m) const;
    /// The box's daily limit is reached; shows the tip.
    bool limitReached(int box) const;

    SafeObject<engine::Dictionary> m_rows[kBoxes];
    SafeObject<RvAnimNode> m_boxNodes[kBoxes];
    SafeObject<WaitingPanel> m_waitingPanel;
    bool m_stateLoaded = false;
    /// The last draw answered, kept whole for the result window that opens once the box has opened: a state reply
    /// that comes meanwhile replaces the controller's copy, and with it the pieces drawn.
    DseEquipGain m_drawReply;

    SafeObject<RVLabel> m_countDown1;
    SafeObject<RVLabel> m_countDown2;
    SafeObject<RVLabel> m_countDown3;
    SafeObject<RVLabel> m_title1;
    SafeObject<RVLabel> m_title2;
    SafeObject<RVLabel> m_title3;
    SafeObject<RVLabel> m_freeLabel1;
    SafeObject<RVLabel> m_freeLabel2;
    SafeObject<RVLabel> m_makingEquip;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_centerCountDowm;
    SafeObject<RVLabel> m_ten;
    SafeObject<engine::Sprite> m_selectImg;
    SafeObject<engine::Sprite> m_selectBg;
    SafeObject<engine::Sprite> m_bgUnder;
    SafeObject<engine::Sprite> m_solider;
    SafeObject<engine::Node> m_centerNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_centerCountDownNode;
    SafeObject<engine::Node> m_directBuyNode;
    SafeObject<engine::Node> m_directBuyIconNode;
    SafeObject<engine::Node> m_costIcons[kBoxes];
    SafeObject<engine::Node> m_bgTop;
    SafeObject<engine::Node> m_boxHolders[kBoxes];
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::ControlButton> m_getEquipButtons[kBoxes];
    SafeObject<engine::ControlButton> m_directBuyButton;
    SafeObject<engine::ControlButton> m_directBuyIconTouch;
};

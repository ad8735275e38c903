/*
 * Loads the button ring's layout, gives its labels one font and claims touches on the ring's body.
 * loadRing names the ring as the layout's owner, so bindLayout can fill the members, and only then
 * can the labels get their font. enterRing and exitRing are a pair: what the first installs in the
 * animation manager and the touch dispatcher, the second takes out.
 */
#include "scene/cropscene/MainCityBuildRing.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kLabelFont = "Font/RV_B_Border.fnt";

} // namespace

// Number 1 reads entry 0 and number 5 reads entry 4. A number in range can still give null when
// the layout bound no such node, so callers have to check.
engine::Node* MainCityBuildRing::getButtonNode(int number) const
{
    return number >= 1 && number <= kButtonCount ? m_btnNodes[number - 1].getObject() : nullptr;
}

engine::ControlButton* MainCityBuildRing::getButton(int number) const
{
    return number >= 1 && number <= kButtonCount ? m_btns[number - 1].getObject() : nullptr;
}

engine::Node* MainCityBuildRing::getIconNode(int number) const
{
    return number >= 1 && number <= kButtonCount ? m_iconNodes[number - 1].getObject() : nullptr;
}

engine::Node* MainCityBuildRing::loadRing(std::initializer_list<RVLabel*> extraLabels)
{
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // A label that was not bound is null and is skipped, so a layout may lack some of them.
    auto setFont = [](RVLabel* label) {
        if (label) {
            label->setFntFile(kLabelFont);
        }
    };
    // The list copies raw pointers, so it has to be built after the load has filled the members.
    // m_nameLabel is not in it and keeps the font of the layout unless it is passed as an extra
    // label.
    for (RVLabel* label : {m_name1.getObject(), m_name2.getObject(), m_name3.getObject(), m_name4.getObject(),
                           m_name5.getObject(), m_msg5.getObject(), m_msgV5.getObject(), m_goldLabel.getObject()}) {
        setFont(label);
    }
    for (RVLabel* label : extraLabels) {
        setFont(label);
    }
    return root;
}

// The strings have to match the names in the layout file. They count from 1 and the arrays from 0,
// so "m_btn3Node" belongs in entry 2; a wrong pairing would make the numbered getters answer
// another button.
void MainCityBuildRing::bindLayout(LayoutBindings& bind)
{
    bind.member("m_toolNode", m_toolNode);
    bind.member("m_spdNode", m_spdNode);
    bind.member("m_btn1Node", m_btnNodes[0]);
    bind.member("m_btn2Node", m_btnNodes[1]);
    bind.member("m_btn3Node", m_btnNodes[2]);
    bind.member("m_btn4Node", m_btnNodes[3]);
    bind.member("m_btn5Node", m_btnNodes[4]);
    bind.member("m_icon1Node", m_iconNodes[0]);
    bind.member("m_icon2Node", m_iconNodes[1]);
    bind.member("m_icon3Node", m_iconNodes[2]);
    bind.member("m_icon4Node", m_iconNodes[3]);
    bind.member("m_icon5Node", m_iconNodes[4]);
    bind.member("m_btn1", m_btns[0]);
    bind.member("m_btn2", m_btns[1]);
    bind.member("m_btn3", m_btns[2]);
    bind.member("m_btn4", m_btns[3]);
    bind.member("m_btn5", m_btns[4]);
    bind.member("m_name1", m_name1);
    bind.member("m_name2", m_name2);
    bind.member("m_name3", m_name3);
    bind.member("m_name4", m_name4);
    bind.member("m_name5", m_name5);
    bind.member("m_msg5", m_msg5);
    bind.member("m_msgV5", m_msgV5);
    bind.member("m_goldLabel", m_goldLabel);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_touchNode", m_touchNode);
}

void MainCityBuildRing::enterRing(std::function<void()> completed)
{
    // The manager retains its callback's target, and the ring owns the manager: a callback installed when the ring is
    // made would keep the ring alive through its own manager for good. It is installed while the ring is on stage and
    // cleared when it leaves, so that the two go.
    if (engine::AnimationManager* manager = getAnimManager()) {
        // The callback is moved into the manager. A ring without a manager drops it but still
        // joins the touch dispatcher.
        manager->setAnimationCompletedCallback(this, std::move(completed));
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void MainCityBuildRing::exitRing()
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->clearAnimationCompletedCallback();
    }
}

bool MainCityBuildRing::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Visibility is tested first, so a hidden ring lets touches pass even while it is registered.
    // Without a bound m_touchNode it claims nothing.
    return isVisible() && m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

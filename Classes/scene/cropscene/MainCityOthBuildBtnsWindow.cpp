#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/NotYetBuilt.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kLabelFont = "Font/RV_B_Border.fnt";
constexpr int kIconSize = 90;
/// A wide caption wraps at this width; the one key that needs more room gets it.
constexpr float kWideCaption = 110;
constexpr float kWiderCaption = 120;
constexpr const char* kWiderKey = "133190";
/// A child of button 1's place that an older opening may have left.
constexpr int kStaleTag = 110;

constexpr std::array<engine::Vec2, 5> kPlaces = {{{-156, 30}, {-52, -10}, {52, -10}, {156, 30}, {259, 107}}};
constexpr std::array<engine::Vec2, 1> kOne = {{{0, -16}}};
constexpr std::array<engine::Vec2, 2> kTwo = {{{-52, -10}, {52, -10}}};
constexpr std::array<engine::Vec2, 3> kThree = {{{-107, 6}, {0, -16}, {107, 6}}};

} // namespace

bool MainCityOthBuildBtnsWindow::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    loadLayoutFile("StructureBtnWindow", this, this);
    for (RVLabel* label :
         {m_names[0].getObject(), m_names[1].getObject(), m_names[2].getObject(), m_names[3].getObject(),
          m_names[4].getObject(), m_msg5.getObject(), m_msgV5.getObject(), m_goldLabel.getObject()}) {
        if (label) {
            label->setFntFile(kLabelFont);
        }
    }
    return true;
}

void MainCityOthBuildBtnsWindow::bindLayout(LayoutBindings& bind)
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
    bind.member("m_name1", m_names[0]);
    bind.member("m_name2", m_names[1]);
    bind.member("m_name3", m_names[2]);
    bind.member("m_name4", m_names[3]);
    bind.member("m_name5", m_names[4]);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_goldLabel", m_goldLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_msg5", m_msg5);
    bind.member("m_msgV5", m_msgV5);
    bind.handler("onBtn1Click", this, &MainCityOthBuildBtnsWindow::onClickBtn1);
    bind.handler("onBtn2Click", this, &MainCityOthBuildBtnsWindow::onClickBtn2);
    bind.handler("onBtn3Click", this, &MainCityOthBuildBtnsWindow::onClickBtn3);
    bind.handler("onBtn4Click", this, &MainCityOthBuildBtnsWindow::onClickBtn4);
    bind.handler("onBtn5Click", this, &MainCityOthBuildBtnsWindow::onClickBtn5);
}

void MainCityOthBuildBtnsWindow::onEnter()
{
    RvAnimNode::onEnter();
    // The manager holds its callback's target: it is installed while the ring is on stage, so that the two go.
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->setAnimationCompletedCallback(this, &MainCityOthBuildBtnsWindow::doAniFunc);
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void MainCityOthBuildBtnsWindow::onExit()
{
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->clearAnimationCompletedCallback();
    }
    RvAnimNode::onExit();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
}

engine::Node* MainCityOthBuildBtnsWindow::getButtonNode(int number) const
{
    return number >= 1 && number <= kButtonCount ? m_btnNodes[number - 1].getObject() : nullptr;
}

void MainCityOthBuildBtnsWindow::doAniFunc()
{
    engine::AnimationManager* manager = getAnimManager();
    if (manager && manager->getLastCompletedSequenceName() == "FadeOut") {
        setVisible(false);
    }
}

void MainCityOthBuildBtnsWindow::doShowHandle(int id)
{
    m_showBuildId = id;
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    for (RVLabel* label :
         {m_nameLabel.getObject(), m_names[0].getObject(), m_names[1].getObject(), m_names[2].getObject(),
          m_names[3].getObject(), m_names[4].getObject(), m_msgV5.getObject()}) {
        if (label) {
            label->setString("");
        }
    }
    for (const SafeObject<engine::Node>& icon : m_iconNodes) {
        if (icon) {
            icon->removeAllChildren();
        }
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_btnNodes[i]) {
            m_btnNodes[i]->setPosition(kPlaces[i]);
        }
        if (m_btns[i]) {
            m_btns[i]->setTouchPriority(kButtonTouchPriority);
        }
    }
    if (m_spdNode) {
        m_spdNode->setVisible(false);
    }

    std::vector<std::string> icons;
    m_btnKeys.clear();
    bool wideCaption = false;
    int placed = 2;
    if (id == special_build::kTavern) {
        if (m_nameLabel) {
            m_nameLabel->setString(langText("102375"));
        }
        icons.emplace_back("icon_binding_FB.png");
        m_btnKeys.emplace_back("107050");
        wideCaption = true;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_btnNodes[i]) {
            m_btnNodes[i]->setVisible(false);
        }
        if (m_btns[i]) {
            m_btns[i]->setEnabled(false);
        }
        if (static_cast<size_t>(i) >= icons.size()) {
            continue;
        }
        engine::Sprite* icon = RVReloadRes::create_sprite(icons[i]);
        RVUsualMeths::setSpriteMaxSize(icon, kIconSize, true);
        if (m_iconNodes[i]) {
            m_iconNodes[i]->addChild(icon);
        }
        if (m_btnNodes[i]) {
            m_btnNodes[i]->setVisible(true);
        }
        if (m_btns[i]) {
            m_btns[i]->setEnabled(true);
        }
        // The shared layout captions button 1 with its second name label and button 2 with its first.
        const int captionIndex = i == 0 ? 1 : (i == 1 ? 0 : i);
        if (RVLabel* caption = m_names[captionIndex]) {
            float width = wideCaption ? kWideCaption : 0;
            if (i == 0 && m_btnKeys[0] == kWiderKey) {
                width = kWiderCaption;
            }
            caption->setDimensions({width, 0});
            caption->setString(langText(m_btnKeys[i]));
        }
        placed = i + 1;
    }
    auto place = [this](const auto& spots) {
        for (size_t i = 0; i < spots.size(); ++i) {
            if (m_btnNodes[i]) {
                m_btnNodes[i]->setPosition(spots[i]);
            }
        }
    };
    if (placed == 1) {
        place(kOne);
    } else if (placed == 2) {
        place(kTwo);
    } else if (placed == 3) {
        place(kThree);
    }
    if (m_btnNodes[0]) {
        m_btnNodes[0]->removeChildByTag(kStaleTag);
    }
    setVisible(true);
    showBuildInfo();
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeIn");
    }
}

void MainCityOthBuildBtnsWindow::doHideHandle()
{
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeOut");
    } else {
        setVisible(false);
    }
}

bool MainCityOthBuildBtnsWindow::showBuildInfo()
{
    if (m_toolNode) {
        m_toolNode->setVisible(true);
    }
    return true;
}

int MainCityOthBuildBtnsWindow::hideEffectShadow(bool reset)
{
    setVisible(false);
    if (MainCityScene* city = MainCityScene::current()) {
        city->doStopShadowHandle(m_showBuildId, nullptr, nullptr);
        if (reset) {
            city->doResetLastBuildId();
        }
    }
    return 0;
}

int MainCityOthBuildBtnsWindow::hideWindowBtn()
{
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    return hideEffectShadow(false);
}

void MainCityOthBuildBtnsWindow::onClickFuncByIndex(int /*index*/)
{
    // No action is attached to any button's key: the tap only closes the ring.
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    hideEffectShadow(true);
}

bool MainCityOthBuildBtnsWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return isVisible() && m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

#include "view/guide/BlackStoryWindow.h"

#include "view/guide/SimCity.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr uint8_t kOpaque = 255;

} // namespace

bool BlackStoryWindow::init(const std::string& storyKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVModelLayerColor* shade = getColorShowLayer();
    if (shade) {
        shade->setOpacity(0);
        shade->runAction(engine::FadeTo::create(kFadeInSeconds, kOpaque));
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    RVLabelTTF* label = RVLabelTTF::create(langText(storyKey), RVUsualMeths::getDefFontNameByLanguage(""), kFontSize);
    m_storyLabel = label;
    engine::Size size = label->getContentSize();
    if (size.width > kWrapWidth) {
        label->setDimensions(engine::Size(kWrapWidth, 0));
        size = label->getContentSize();
    }
    label->setOpacity(0);
    label->setPosition(engine::Vec2(screen.width * 0.5F, screen.height * 0.5F - size.height * 0.5F - kLabelRise));
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLabelDelaySeconds),
         engine::Spawn::create({engine::FadeIn::create(kLabelRiseSeconds),
                                engine::MoveBy::create(kLabelRiseSeconds, engine::Vec2(0, kLabelRise))})}));
    addChild(label);
    setColorShowLayerTouchCallback([this, storyKey](engine::Touch*) { close(storyKey); });
    return true;
}

void BlackStoryWindow::close(std::string storyKey)
{
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->stopAllActions();
        shade->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kFadeOutSeconds, 0), engine::CallFunc::create([] {
                 RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("plot_play_over");
             })}));
    }
    if (m_storyLabel) {
        m_storyLabel->runAction(engine::FadeTo::create(kFadeOutSeconds, 0));
    }
    InstructController* guide = InstructController::share();
    if (storyKey == kAttackStartKey) {
        if (MainCityScene* city = MainCityScene::current()) {
            if (SimCity* attack = SimCity::create()) {
                guide->setSimCity(attack);
                city->getTouchLayer()->addChild(attack, kAttackZOrder, kAttackTag);
            }
        }
    } else if (storyKey == kAttackEndKey) {
        if (engine::Node* attack = guide->getSimCity()) {
            attack->removeFromParent();
            guide->setSimCity(nullptr);
        }
    }
    // Replaces the running callback; nothing it captured is read after this.
    setColorShowLayerTouchCallback([](engine::Touch*) {});
}

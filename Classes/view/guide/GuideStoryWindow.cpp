#include "view/guide/GuideStoryWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

namespace {

constexpr float kCaptionScale = 2.0F;
constexpr float kCaptionWait = 1.0F;
constexpr float kCaptionFade = 0.5F;
constexpr float kCaptionHold = 2.0F;
constexpr float kLayerFade = 1.0F;
constexpr float kLayerHold = 2.75F;
constexpr uint8_t kOpaque = 255;

} // namespace

GuideStoryWindow::GuideStoryWindow() = default;

GuideStoryWindow::~GuideStoryWindow() = default;

bool GuideStoryWindow::init(const std::string& storyKey)
{
    if (!Node::init()) {
        return false;
    }
    m_storyKey = storyKey;
    loadLayoutFile(kLayout, this, this, false);
    refreshWindow();
    if (m_storyKey == kBattleCaptionKey) {
        playBattleCaption();
    } else {
        setPositionY(kPanelBaseY - engine::Director::getInstance().getWinSize().height / 2);
    }
    return true;
}

void GuideStoryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_contentText", m_contentText);
    bind.member("m_bg", m_bg);
    bind.member("m_colorLayer", m_colorLayer);
}

void GuideStoryWindow::refreshWindow()
{
    if (m_contentText) {
        m_contentText->setString(langText(m_storyKey));
    }
}

void GuideStoryWindow::playBattleCaption()
{
    if (m_bg) {
        m_bg->setVisible(false);
    }
    if (m_contentText) {
        m_contentText->setOpacity(0);
        m_contentText->setScale(kCaptionScale);
        m_contentText->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCaptionWait), engine::FadeIn::create(kCaptionFade),
             engine::DelayTime::create(kCaptionHold), engine::CallFunc::create([this] { guideFightOver(); }),
             engine::FadeOut::create(kCaptionFade), engine::CallFunc::create([this] { guidingNext(); })}));
    }
    if (m_colorLayer) {
        m_colorLayer->runAction(
            engine::Sequence::create({engine::FadeTo::create(kLayerFade, kOpaque),
                                      engine::DelayTime::create(kLayerHold), engine::FadeTo::create(kLayerFade, 0)}));
    }
}

void GuideStoryWindow::guideFightOver()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_battle_end");
}

void GuideStoryWindow::guidingNext()
{
    engine::String* key = engine::String::create(fmt::sprintf("%s", m_storyKey));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change", key);
}

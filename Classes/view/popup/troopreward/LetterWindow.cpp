/*
 * Shows a letter whose line keys come packed in one string, and reports its opening and its
 * leaving to whoever observes "guide_index_change". `init` splits the string, fills the labels,
 * centres the main node and posts the opening message last; `onExit` posts the closing one. A
 * touch on the shade starts the removal.
 */
#include "view/popup/troopreward/LetterWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"

#include <vector>

namespace {

// The text travels as the notification's object, so observers tell opening from closing by its
// content.
void postGuide(const std::string& text)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(text));
}

} // namespace

// The constructor and destructor are defined here because the header just forward-declares
// `RVLabel`, while this file includes its full type for the members that hold it.
LetterWindow::LetterWindow() = default;
LetterWindow::~LetterWindow() = default;

bool LetterWindow::init(const std::string& text)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The event windows' pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 517);
    setColorShowLayerOpacity(kShadeOpacity);
    setColorShowLayerTouchCallback([this](engine::Touch*) {
        // One touch closes the letter; the ones after it, while it goes, do nothing more.
        setColorShowLayerTouchCallback([](engine::Touch*) {});
        dealRemoveSelf();
    });
    loadLayoutFile(kLayout, this, this);
    // An empty part keeps its place: the keys stay on their own lines.
    std::vector<std::string> keys;
    // A null result from the split leaves `keys` empty, and the resize below still makes four
    // lines of it.
    if (engine::Array* parts = RVUsualMeths::split(text, "|")) {
        for (size_t i = 0; i < parts->count(); ++i) {
            const auto* part = parts->objectAt<engine::String>(i);
            keys.push_back(part ? part->getCString() : std::string());
        }
    }
    // Makes the indexes 0 to 3 valid whatever the text held: "a|b" gains two empty keys, and a
    // fifth key is dropped.
    keys.resize(kLines);
    const auto lineText = [](const std::string& key) { return key.empty() ? std::string() : langText(key); };
    if (m_contentTxt1) {
        m_contentTxt1->setString(lineText(keys[0]));
    }
    if (m_contentTxt2) {
        // An empty key skips the lookup, so the player's name does not appear without its
        // sentence.
        m_contentTxt2->setString(keys[1].empty() ? std::string()
                                                 : RegionalController::shared()->getLangForKey1(
                                                       keys[1], WorldData::shared()->playerInfo.nickName));
    }
    if (m_contentTxt3) {
        m_contentTxt3->setString(lineText(keys[2]));
    }
    if (m_contentTxt4) {
        m_contentTxt4->setString(lineText(keys[3]));
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        // `onShowMsg` has an empty body, so the end of the animation changes nothing in the
        // window.
        animations->setAnimationCompletedCallback(this, &LetterWindow::onShowMsg);
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition({screen.width / 2, screen.height / 2});
    }
    // Carries the whole text, not split: "a|b" is posted as "OPEN_Letter_a|b".
    postGuide(kShownPrefix + text);
    return true;
}

void LetterWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_contentTxt1", m_contentTxt1);
    bind.member("m_contentTxt2", m_contentTxt2);
    bind.member("m_contentTxt3", m_contentTxt3);
    bind.member("m_contentTxt4", m_contentTxt4);
}

// Lines count from 1, unlike the keys in `init`. Callers must expect null, for a number outside 1
// to 4 or for a label the layout did not supply.
RVLabel* LetterWindow::getLine(int line) const
{
    switch (line) {
    case 1:
        return m_contentTxt1;
    case 2:
        return m_contentTxt2;
    case 3:
        return m_contentTxt3;
    case 4:
        return m_contentTxt4;
    default:
        return nullptr;
    }
}

// Posting here rather than in the touch callback reports the closing however the window leaves the
// scene. The base's exit runs first, so observers are told after it has finished.
void LetterWindow::onExit()
{
    BasePopWindow::onExit();
    postGuide(kClosedKey);
}

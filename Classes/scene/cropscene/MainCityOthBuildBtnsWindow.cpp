/*
 * Fills, opens and closes the ring of buttons around a special city object. doShowHandle clears
 * what the last opening left, picks icons and caption keys by the object's id, places the buttons
 * in use and plays "FadeIn". Closing has two paths: doHideHandle plays "FadeOut" and leaves the
 * hiding to doAniFunc, while hideEffectShadow hides the ring at once and has the city stop the
 * object's highlight. The id kept in m_showBuildId at opening tells the city which highlight that
 * is.
 */
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr int kIconSize = 90;
/// A wide caption wraps at this width; the one key that needs more room gets it.
constexpr float kWideCaption = 110;
constexpr float kWiderCaption = 120;
constexpr const char* kWiderKey = "133190";
/// A child of button 1's place that an older opening may have left.
constexpr int kStaleTag = 110;

// Default spots by button index. They stay in force when four or five buttons are in use; shorter
// rows take their spots from the tables below.
constexpr std::array<engine::Vec2, 5> kPlaces = {{{-156, 30}, {-52, -10}, {52, -10}, {156, 30}, {259, 107}}};
constexpr std::array<engine::Vec2, 1> kOne = {{{0, -16}}};
constexpr std::array<engine::Vec2, 2> kTwo = {{{-52, -10}, {52, -10}}};
constexpr std::array<engine::Vec2, 3> kThree = {{{-107, 6}, {0, -16}, {107, 6}}};

} // namespace

bool MainCityOthBuildBtnsWindow::init()
{
    if (!MainCityBuildRing::init()) {
        return false;
    }
    loadRing({});
    return true;
}

void MainCityOthBuildBtnsWindow::bindLayout(LayoutBindings& bind)
{
    MainCityBuildRing::bindLayout(bind);
    bind.handler("onBtn1Click", this, &MainCityOthBuildBtnsWindow::onClickBtn1);
    bind.handler("onBtn2Click", this, &MainCityOthBuildBtnsWindow::onClickBtn2);
    bind.handler("onBtn3Click", this, &MainCityOthBuildBtnsWindow::onClickBtn3);
    bind.handler("onBtn4Click", this, &MainCityOthBuildBtnsWindow::onClickBtn4);
    bind.handler("onBtn5Click", this, &MainCityOthBuildBtnsWindow::onClickBtn5);
}

void MainCityOthBuildBtnsWindow::onEnter()
{
    MainCityBuildRing::onEnter();
    enterRing([this] { doAniFunc(); });
}

void MainCityOthBuildBtnsWindow::onExit()
{
    exitRing();
    MainCityBuildRing::onExit();
}

void MainCityOthBuildBtnsWindow::doAniFunc()
{
    engine::AnimationManager* manager = getAnimManager();
    // The name test tells the closing timeline from the opening one: after a completed "FadeIn"
    // the ring has to stay visible.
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
    const std::array<RVLabel*, kButtonCount> captions = {m_name1.getObject(), m_name2.getObject(), m_name3.getObject(),
                                                         m_name4.getObject(), m_name5.getObject()};
    for (RVLabel* label : {m_nameLabel.getObject(), captions[0], captions[1], captions[2], captions[3], captions[4],
                           m_msgV5.getObject()}) {
        if (label) {
            label->setString("");
        }
    }
    for (const SafeObject<engine::Node>& icon : m_iconNodes) {
        if (icon) {
            icon->removeAllChildren();
        }
    }
    // An earlier opening may have moved the first buttons into a shorter row, so all go back to
    // their default spots before the new row is chosen.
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
    // Becomes the number of buttons in use. With an id that adds none it stays 2, and the
    // two-button row is applied to nodes that are hidden anyway.
    int placed = 2;
    if (id == special_build::kTavern) {
        if (m_nameLabel) {
            m_nameLabel->setString(langText("102375"));
        }
        // Icon and caption key go in as a pair: the loop below is bounded by the icons but reads
        // m_btnKeys at the same index, so an icon without a key would read past the end.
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
        // Hiding and disabling come before this test, so a button without an icon ends up off
        // whatever its state was.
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
        // For the tavern i is 0, so captionIndex is 1 and "107050" goes into m_name2, wrapped at
        // 110.
        if (RVLabel* caption = captions[captionIndex]) {
            float width = wideCaption ? kWideCaption : 0;
            if (i == 0 && m_btnKeys[0] == kWiderKey) {
                width = kWiderCaption;
            }
            caption->setDimensions({width, 0});
            caption->setString(langText(m_btnKeys[i]));
        }
        placed = i + 1;
    }
    // Moves as many nodes as the row has spots; the others keep their default places.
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
    // Brings back the tool node hidden at the start, now that captions and icons are filled in.
    showBuildInfo();
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeIn");
    }
}

void MainCityOthBuildBtnsWindow::doHideHandle()
{
    // Without an animation manager no "FadeOut" could complete and make doAniFunc hide the ring,
    // so it is hidden directly.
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
        // Uses the id of the latest doShowHandle, so close the ring before opening it for another
        // object, or the old highlight is not the one stopped.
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
    // Passes false, so the scene keeps its last building id; a button tap passes true and resets
    // it.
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

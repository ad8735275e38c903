/*
 * Shows which of two turret models is in use and lets the player ask for the other one. init loads
 * the layout, fills the texts that stay the same and calls refreshShellInfo, which draws the model
 * kept in the world state. dealModelChange sends the request and puts up a waiting panel, whose
 * pointer also marks a request as pending. The two messages observed from onEnter lead back to
 * refreshShellInfo, which takes the panel down again. Leaving the screen or destroying the window
 * removes the panel as well.
 */
#include "view/popup/troops/ShellInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/items/BatchPayItemWindow.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const engine::Color3B kBuyTitle(143, 236, 239);
constexpr int kWaitingOpacity = 64;
// Highest model number. refreshShellInfo treats a posted value above it, such as 3, as a value to
// quote in a tip and not as a model to draw.
constexpr int kModels = 2;
/// The troops' sheet, which holds the turret's models and stars.
constexpr int kTroopsSheet = 500;
constexpr float kTipSeconds = 2.0F;
constexpr float kFirstStarX = 4;

// What the window shows for one model: title and description are keys for langText, the star
// counts fill the two rating rows, and picture is the sprite put into m_picNode.
struct ModelLook {
    const char* title;
    const char* description;
    int firstStars;
    int secondStars;
    const char* picture;
};

constexpr ModelLook kFirstModel{"220418", "220422", 3, 2, "build418000_1_2.png"};
constexpr ModelLook kSecondModel{"220419", "220423", 5, 4, "build418000_2_2.png"};

void setText(RVLabel* label, const std::string& text)
{
    // The labels are filled in by the layout and may be null, in which case the text is dropped.
    if (label) {
        label->setString(text);
    }
}

} // namespace

ShellInfoWindow::ShellInfoWindow() = default;

ShellInfoWindow::~ShellInfoWindow()
{
    // onExit normally has cleared the pointer already, and then this does nothing.
    removeWaitingPanel();
}

bool ShellInfoWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });
    // The turret's button opens the page straight from the city, which holds none of its pictures: without this
    // sheet of its own the page would show blanks in place of the turret and its stars.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kTroopsSheet);
    loadLayoutFile(kLayout, this, this);
    if (m_touchNode) {
        const engine::Size size = m_touchNode->getContentSize();
        // The cast through int drops the fraction, so a node 500.7 wide gets a background 500
        // wide.
        RVUsualMeths::addWindowBg(m_touchNode, "tongyong_di.png", false, engine::Vec2(0, 0),
                                  static_cast<float>(static_cast<int>(size.width)),
                                  static_cast<float>(static_cast<int>(size.height)));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    RVUsualMeths::setButtonLabelStr(m_buyBtn, langText("220138"));
    if (m_buyBtn) {
        m_buyBtn->setTitleColorForState(kBuyTitle, engine::ControlState::Normal);
    }
    setText(m_numInfoTTF, langText("220369") + ":");
    // The count is read only here; refreshShellInfo leaves it alone. An item without an entry
    // shows as 0.
    const ToolDataInfo* shells = ToolNewManager::getInstance()->getToolInfoByIdHandle(kShellItem);
    setText(m_numTTF, RV_ITOA(shells ? shells->getCNT() : 0));
    setText(m_infoTTF, langText("220370"));
    setText(m_paotaParam1, langText("220420"));
    setText(m_paotaParam2, langText("220421"));
    RVUsualMeths::setButtonLabelStr(m_changeModelBtn, langText("220424"));
    // Null skips the tip branch, so the first drawing takes its model from the world state. It has
    // to follow loadLayoutFile, which binds the nodes it fills.
    refreshShellInfo(nullptr);
    return true;
}

// Ties the names used in the layout to members and click handlers. A name changed on one side only
// leaves its member null or its button without effect.
void ShellInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_titleTTF", m_titleTTF);
    bind.member("m_paotaModelTTF", m_paotaModelTTF);
    bind.member("m_paotaParam1", m_paotaParam1);
    bind.member("m_paotaParam2", m_paotaParam2);
    bind.member("m_paramNode1", m_paramNode1);
    bind.member("m_paramNode2", m_paramNode2);
    bind.member("m_numInfoTTF", m_numInfoTTF);
    bind.member("m_numTTF", m_numTTF);
    bind.member("m_infoTTF", m_infoTTF);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_changeModelBtn", m_changeModelBtn);
    bind.handler("onBuyClick", this, &ShellInfoWindow::dealBuy);
    bind.handler("onCloseClick", this, &ShellInfoWindow::dealClose);
    bind.handler("onChangeModelClick", this, &ShellInfoWindow::dealModelChange);
}

void ShellInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("msg_change_player_cannotype", &ShellInfoWindow::refreshShellInfo);
    observeUntilExit("msg_change_player_cannotype_refused", &ShellInfoWindow::changeRefused);
}

void ShellInfoWindow::onExit()
{
    // The panel covers the whole screen: it must not outlive the window's place on it.
    removeWaitingPanel();
    BasePopWindow::onExit();
}

void ShellInfoWindow::removeWaitingPanel()
{
    // Clearing the pointer is what lets dealModelChange send again, and it makes repeated calls
    // harmless.
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

void ShellInfoWindow::refreshShellInfo(engine::Ref* object)
{
    removeWaitingPanel();
    // A null object, or one that is not a String, gives a null pointer here and goes on to the
    // redraw. A value of 1 or 2 does too: the posted number itself is never drawn.
    if (auto* posted = dynamic_cast<engine::String*>(object); posted && posted->intValue() > kModels) {
        RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey1("220425", posted->getCString()),
                             kTipSeconds, 0, true, INT_MAX);
        return;
    }
    // Overwrites the choice dealModelChange made in advance, so the world state has the last word.
    m_model = WorldData::shared()->playerInfo.cannonType;
    // Model 2 gets 5 and 4 stars; every other value, 0 included, falls back to the first model
    // with 3 and 2.
    const ModelLook& look = m_model == 2 ? kSecondModel : kFirstModel;
    setText(m_titleTTF, langText(look.title));
    setText(m_paotaModelTTF, langText(look.description));
    addStars(m_paramNode1, look.firstStars);
    addStars(m_paramNode2, look.secondStars);
    if (m_picNode) {
        // Emptied first so that repeated refreshes do not stack pictures; if the sprite cannot be
        // made, the node stays empty.
        m_picNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* picture = RVReloadRes::create_sprite(look.picture)) {
            m_picNode->addChild(picture);
        }
    }
}

void ShellInfoWindow::changeRefused(engine::Ref* /*object*/)
{
    // The posted object is dropped on purpose: passing null rules out the tip branch and forces
    // the redraw from the world state.
    refreshShellInfo(nullptr);
}

void ShellInfoWindow::addStars(engine::Node* node, int count)
{
    if (!node) {
        return;
    }
    node->removeAllChildrenWithCleanup(true);
    float x = kFirstStarX;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrame(RVReloadRes::load_resource("paota_star.png"));
        if (!star) {
            // x has not moved yet, so a star that could not be made leaves no gap.
            continue;
        }
        node->addChild(star);
        const float width = star->getContentSize().width;
        star->setPositionX(x + width / 2);
        // x is the left edge of the next star, cut to a whole number. With stars 20.5 wide the
        // centres fall at 14.25 and 34.25, as x goes from 4 to 24 to 44.
        x = std::trunc(x + width);
    }
}

void ShellInfoWindow::dealModelChange()
{
    // A panel still up means a request is unanswered, so a second click must not toggle and send
    // again.
    if (m_waitingPanel) {
        return;
    }
    // Only the number changes here; title, stars and picture keep showing the old model until the
    // answer triggers a refresh.
    m_model = m_model == 1 ? 2 : 1;
    DcePlayerModify request;
    request.set_type(PlayerOp::CannonModel);
    request.set_cannontype(m_model);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // The panel is handed the running scene and not this window, which is why onExit has to take
    // it down explicitly.
    m_waitingPanel = WaitingPanel::show(engine::Director::getInstance().getRunningScene(),
                                        engine::Vec2(screen.width / 2, screen.height / 2), screen, kWaitingOpacity, 0);
}

void ShellInfoWindow::dealBuy()
{
    PopupWindowManager::getInstance()->addPopupInView(BatchPayItemWindow::create(kShellItem, 0, "", ""), true, false,
                                                      false);
    // Kept last, so nothing of this window is used after it has asked to be removed.
    dealRemoveSelf();
}

void ShellInfoWindow::dealClose()
{
    dealRemoveSelf();
}

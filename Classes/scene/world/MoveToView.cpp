/*
 * Asks for map coordinates and a kingdom and takes the world map there. The boxes open with the
 * last target kept in WorldNewManager or, failing that, with the HUD's coordinates and the kingdom
 * being viewed. Coordinates are pulled into range when editing ends and tested again when the go
 * button is pressed. A target that passes is stored in the manager, the scene is told to go to it
 * and the window closes.
 */
#include "scene/world/MoveToView.h"

#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kLayout = "MoveToWindow";
constexpr engine::Color3B kButtonTitleColour{151, 253, 253};
constexpr engine::Color3B kInputColour{218, 177, 75};
constexpr float kKingdomCaptionWidth = 110;
/// Without a kingdom input the caption moves down into its place.
constexpr float kCaptionDropWithoutKingdom = 50;
constexpr float kRefusedTipSeconds = 3.0F;

// Gives an empty text when the HUD or its label is missing; the box then starts empty, and the go
// button reads it as 0.
std::string hudCoordinate(bool x)
{
    UIMainScence* hud = UIMainScence::getInstance();
    if (!hud) {
        return "";
    }
    RVLabel* label = x ? hud->m_xCoordText.getObject() : hud->m_yCoordText.getObject();
    return label ? label->getString() : "";
}

} // namespace

MoveToView::MoveToView() = default;
MoveToView::~MoveToView() = default;

bool MoveToView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The layout fills the bound members through bindLayout, so the labels, holders and button can
    // be used only after this call.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    if (m_input) {
        m_input->setString(langText("200014"));
    }
    if (m_xLabel) {
        m_xLabel->setString(langText("200015"));
    }
    if (m_yLabel) {
        m_yLabel->setString(langText("200016"));
    }
    RVUsualMeths::setButtonLabelStr(m_GotoBtn, langText("200017"));
    RVUsualMeths::setButtonLabelColor(m_GotoBtn, kButtonTitleColour);

    // A holder absent from the layout gives a null box, which is why each later use of the boxes
    // is guarded.
    m_xInput = makeInput(m_xNode);
    m_yInput = makeInput(m_yNode);
    m_kingdomInput = makeInput(m_zNode);
    const WorldNewManager* world = WorldNewManager::getInstance();
    if (m_xInput) {
        // A stored value of -1 means that no target is kept.
        m_xInput->setText(world->moveToX != -1 ? std::to_string(world->moveToX) : hudCoordinate(true));
    }
    if (m_yInput) {
        m_yInput->setText(world->moveToY != -1 ? std::to_string(world->moveToY) : hudCoordinate(false));
    }
    if (m_kingdomInput) {
        const int32_t kingdom =
            world->moveToKingdom != -1 ? world->moveToKingdom : WorldData::shared()->playerInfo.viewServerId;
        m_kingdomInput->setText(std::to_string(kingdom));
    }
    if (RVUsualMeths::serverCrossIsOpen()) {
        if (m_kingdom1) {
            m_kingdom1->setString(langText("200196"));
            m_kingdom1->setMaxScaleXByWidth(kKingdomCaptionWidth);
        }
    } else {
        // The box is hidden but keeps its text, so the go button still reads the kingdom filled in
        // above.
        if (m_kingdomInput) {
            m_kingdomInput->setVisible(false);
        }
        if (m_input) {
            m_input->setPositionY(m_input->getPositionY() - kCaptionDropWithoutKingdom);
        }
    }
    // The touch is converted into the node's own space, where its area starts at (0, 0). Without a
    // touch node, any touch that reaches the callback closes the window.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!m_touchNode) {
            dealRemoveSelf();
            return;
        }
        const engine::Vec2 local = m_touchNode->convertToNodeSpace(touch->getLocation());
        const engine::Size size = m_touchNode->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            dealRemoveSelf();
        }
    });
    return true;
}

engine::EditBox* MoveToView::makeInput(engine::Node* holder)
{
    if (!holder) {
        return nullptr;
    }
    const engine::Size size = holder->getContentSize();
    engine::EditBox* box = engine::EditBox::create(size, RVReloadRes::create_scale_9sprite("tongyong_bg03.png"));
    box->setFontColor(kInputColour);
    box->setMaxLength(kInputLength);
    // Makes this window receive the edit callbacks below, which clear a box on entry and correct
    // it on return.
    box->setDelegate(this);
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setPosition(size.width / 2, size.height / 2);
    holder->addChild(box);
    return box;
}

// The strings are the names the layout refers to, so renaming a C++ member must leave its string
// as it is.
void MoveToView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_input", m_input);
    bind.member("m_xLabel", m_xLabel);
    bind.member("m_yLabel", m_yLabel);
    bind.member("m_kingdom1", m_kingdom1);
    bind.member("m_xNode", m_xNode);
    bind.member("m_yNode", m_yNode);
    bind.member("m_zNode", m_zNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_GotoBtn", m_GotoBtn);
    bind.handler("keyPressedBtnGoto", this, &MoveToView::keyPressedBtnGoto);
    bind.handler("onCloseWindow", this, &MoveToView::onCloseWindow);
}

// Keeps a value within 1 to limit - 1. With a limit of 500, for example, 500 becomes 499, while 0
// and -5 become 1.
int MoveToView::clampCoordinate(int value, int limit)
{
    if (value >= limit) {
        return limit - 1;
    }
    if (value <= 0) {
        return 1;
    }
    return value;
}

// The player's own kingdom is accepted before the list is searched, so it passes even while the
// server list is empty.
bool MoveToView::isKnownKingdom(int kingdom)
{
    if (kingdom == WorldData::shared()->playerInfo.serverId) {
        return true;
    }
    for (const ServerListInfo& server : WorldNewManager::getInstance()->serverList) {
        if (server.id == kingdom) {
            return true;
        }
    }
    return false;
}

// Typing replaces the old value instead of adding to it. A coordinate box left empty becomes 1 in
// editBoxReturn, while the kingdom box stays empty and is read as 0.
void MoveToView::editBoxEditingDidBegin(engine::EditBox* box)
{
    box->setText("");
}

void MoveToView::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {}

void MoveToView::editBoxReturn(engine::EditBox* box)
{
    int limit = 0;
    if (box == m_xInput.getObject()) {
        limit = static_cast<int>(WorldNewManager::kMapWidth);
    } else if (box == m_yInput.getObject()) {
        limit = static_cast<int>(WorldNewManager::kMapHeight);
    } else {
        // The kingdom has no numeric range to keep to; it is checked against the known kingdoms
        // when the go button is pressed.
        return;
    }
    const int typed = std::atoi(box->getText().c_str());
    const int value = clampCoordinate(typed, limit);
    // The numbers are compared, not the texts, so a value in range keeps the form it was typed in:
    // 007 is not rewritten as 7.
    if (value != typed) {
        box->setText(std::to_string(value));
    }
}

void MoveToView::keyPressedBtnGoto(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    // Blocks a second press while this one is handled. Both refusals enable the button again; on
    // success it stays disabled because the window closes.
    if (button) {
        button->setEnabled(false);
    }
    // A missing box and a text that does not start with a number both count as 0. That passes the
    // range test for a coordinate, whereas a kingdom of 0 still has to be a known one.
    const int x = m_xInput ? std::atoi(m_xInput->getText().c_str()) : 0;
    const int y = m_yInput ? std::atoi(m_yInput->getText().c_str()) : 0;
    const int kingdom = m_kingdomInput ? std::atoi(m_kingdomInput->getText().c_str()) : 0;
    // Compared as unsigned numbers, so that negative coordinates are refused too.
    if (static_cast<unsigned>(x) > WorldNewManager::kMapWidth - 1 ||
        static_cast<unsigned>(y) > WorldNewManager::kMapHeight - 1) {
        // Coordinates out of range are refused without a message, and the window stays open for
        // another try.
        if (button) {
            button->setEnabled(true);
        }
        return;
    }
    if (!isKnownKingdom(kingdom)) {
        if (button) {
            button->setEnabled(true);
        }
        RVUsualMeths::flyTip("", "", langText("200303"), kRefusedTipSeconds, 0.0F, true,
                             std::numeric_limits<int>::max());
        return;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    // Stored only after both tests have passed, so the next opening is filled with a target that
    // was accepted.
    world->moveToX = x;
    world->moveToY = y;
    world->moveToKingdom = kingdom;
    // Without a world scene there is no jump, but the target stays stored and the window closes
    // all the same.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->gotoTilePtInPlat(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), kingdom, false);
    }
    dealRemoveSelf();
}

// Typed values are dropped here, so the next opening shows the target stored before.
void MoveToView::onCloseWindow(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

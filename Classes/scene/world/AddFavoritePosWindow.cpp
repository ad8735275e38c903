/*
 * Builds the bookmark panel from a layout, collects a name and one of three kinds, and hands both
 * to the map scene when the player confirms. init stores the tile, name, kind and edit flag, loads
 * the layout and places the name field and the icon buttons. From then on m_kind follows the
 * tapped icon, while the typed name stays in the field until onClickOk reads it. Confirming, the
 * close button and a touch outside the panel's body end in closeThis, which leaves by one of two
 * ways depending on who holds the panel.
 */
#include "scene/world/AddFavoritePosWindow.h"

#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVButtonNode.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

namespace {

constexpr const char* kLayout = "CollectionAdd";
constexpr engine::Color3B kButtonTitleColour{151, 253, 253};
constexpr engine::Color3B kInputColour{227, 201, 175};
constexpr float kInputFontSize = 24;

// Turns the touch into the node's own coordinates, so the test is a plain rectangle from 0,0 to
// the content size wherever the node sits on screen. A null node holds no touch.
bool nodeHoldsTouch(engine::Node* node, engine::Touch* touch)
{
    if (!node) {
        return false;
    }
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace

AddFavoritePosWindow::AddFavoritePosWindow() = default;
AddFavoritePosWindow::~AddFavoritePosWindow() = default;

bool AddFavoritePosWindow::init(uint32_t gridIndex, const std::string& name, int32_t kind, bool edit)
{
    m_gridIndex = gridIndex;
    m_name = name;
    m_kind = kind;
    m_edit = edit;
    if (!BasePopWindow::init()) {
        return false;
    }
    // The backing layer is given opacity 0 but still gets the touch callback set below, so it
    // serves to catch touches outside the panel.
    setColorShowLayerOpacity(0);
    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    // Without m_touchNode in the layout, nodeHoldsTouch answers false and any touch that reaches
    // this layer closes the panel.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!nodeHoldsTouch(m_touchNode, touch)) {
            closeThis();
        }
    });
    if (m_titleNew) {
        m_titleNew->setString(langText("200000"));
    }
    RVUsualMeths::setButtonLabelStr(m_btnOk, langText("E100015"));
    RVUsualMeths::setButtonLabelColor(m_btnOk, kButtonTitleColour);
    const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(gridIndex);
    if (m_location) {
        m_location->setString(RegionalController::shared()->getLangForKey2(
            "200001", RV_ITOA_S(static_cast<int>(position.x)), RV_ITOA_S(static_cast<int>(position.y))));
    }
    if (m_choLabel) {
        m_choLabel->setString(langText("200003"));
    }
    if (m_editTitleNode) {
        // The same text becomes both placeholder and content. With an empty name the default
        // wording is therefore real text in the field, and confirming without typing saves that
        // wording as the bookmark's name.
        const std::string shown = name.empty() ? langText("200002") : name;
        m_nameInput = engine::EditBox::create(m_editTitleNode->getContentSize(),
                                              RVReloadRes::create_scale_9sprite("tongyong_bg03.png"));
        m_nameInput->setAnchorPoint({0, 0});
        m_nameInput->setPosition(0, 0);
        m_nameInput->setMaxLength(kNameLength);
        m_nameInput->setFontColor(kInputColour);
        m_nameInput->setFontSize(kInputFontSize);
        m_nameInput->setReturnType(engine::KeyboardReturnType::Done);
        m_nameInput->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
        m_nameInput->setPlaceHolder(shown);
        m_nameInput->setText(shown);
        m_editTitleNode->addChild(m_nameInput);
    }
    // The array order fixes the kinds: m_icon1 is kind 1, m_icon2 kind 2, m_icon3 kind 3.
    // onClickIconByType relies on the same order.
    engine::Sprite* icons[] = {m_icon1.getObject(), m_icon2.getObject(), m_icon3.getObject()};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = icons[i];
        if (!icon) {
            continue;
        }
        // The touch square is a child of its icon and is placed at 45,45 in the icon's
        // coordinates, half of its side of 90. An icon missing from the layout gets no button.
        auto* button = RVUsualMeths::RVButtonNode::create(engine::Size(kIconTouchSide, kIconTouchSide));
        const int32_t iconKind = i + 1;
        button->setTouchDoBegin([this, iconKind](bool /*inside*/) { onClickIconByType(iconKind); });
        button->setSwallow(true);
        button->setPosition(kIconTouchSide / 2, kIconTouchSide / 2);
        icon->addChild(button);
    }
    // Runs last because it needs the icons and the marker from the layout; it moves the marker to
    // the kind passed in.
    onClickIconByType(kind);
    return true;
}

// The strings are the names used in the layout and must match it exactly. The bound members are
// what init tests for null before filling them.
void AddFavoritePosWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_location", m_location);
    bind.member("m_choLabel", m_choLabel);
    bind.member("m_editTitleNode", m_editTitleNode);
    bind.member("m_icon1", m_icon1);
    bind.member("m_icon2", m_icon2);
    bind.member("m_icon3", m_icon3);
    bind.member("m_selectSprite", m_selectSprite);
    bind.member("m_titleNew", m_titleNew);
    bind.member("m_btnOk", m_btnOk);
    bind.handler("keyPressedBtnOk", this, &AddFavoritePosWindow::onClickOk);
    bind.handler("onCloseClick", this, &AddFavoritePosWindow::onClickClose);
}

// The kind is stored before the range check, so a value outside 1 to 3 is kept and sent on confirm
// while the marker stays where it was. Kind 2 reads icons[1] and moves the marker to that icon's
// x; its height is not touched.
void AddFavoritePosWindow::onClickIconByType(int32_t kind)
{
    m_kind = kind;
    engine::Sprite* icons[] = {m_icon1.getObject(), m_icon2.getObject(), m_icon3.getObject()};
    if (kind < 1 || kind > 3 || !m_selectSprite || !icons[kind - 1]) {
        return;
    }
    m_selectSprite->setPositionX(icons[kind - 1]->getPositionX());
}

void AddFavoritePosWindow::onClickOk(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    // Disabled at once so that a second tap cannot send the same bookmark again.
    if (auto* button = dynamic_cast<engine::ControlButton*>(sender)) {
        button->setEnabled(false);
    }
    // A field the player has emptied does not erase the name: m_name then keeps what init
    // received.
    if (m_nameInput && !m_nameInput->getText().empty()) {
        m_name = m_nameInput->getText();
    }
    GlobalPlatScene::doFavoriteAdd(m_name, m_gridIndex, m_kind, m_edit);
    closeThis();
}

void AddFavoritePosWindow::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    closeThis();
}

void AddFavoritePosWindow::closeThis()
{
    // On the map the panel is a child of the scene's panel node; in a dialog it belongs to the popup stack.
    if (PopupWindowManager::getInstance()->getPopupView(getViewID()) == this) {
        dealRemoveSelf();
        return;
    }
    // Removal from the parent may drop the last reference; this one keeps the object alive until
    // the function returns.
    const engine::RefPtr<AddFavoritePosWindow> self(this);
    removeFromParent();
}

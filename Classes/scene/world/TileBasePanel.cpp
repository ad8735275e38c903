/*
 * Sets up a tile window and lays out its row of numbered buttons. Init installs the check that
 * closes the window when a touch lands outside the frame, and may load the shared layout, whose
 * nodes arrive through bindLayout. Updating the button count builds the buttons, places them from
 * the frame's height and then makes the frame taller. Names, callbacks and states are set
 * afterwards by button number, because a rebuild discards the earlier buttons and states. A
 * handler can also look up a state from the sender it was given.
 */
#include "scene/world/TileBasePanel.h"

#include "scene/world/AddFavoritePosWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "scene/world/GlobalPlatScene.h"

#include "RequestOperations.h"

#include "engine/scene/Scale9Sprite.h"

namespace {

const engine::Size kButtonSize{244, 74};
const engine::Size kWideButtonSize{500, 74};
// Centres stand 256 apart and a button is 244 wide, which leaves a gap of 12. A pair therefore
// spans 500, the width of the wide button.
constexpr float kColumnStep = 128;
constexpr float kRowStep = 84;
constexpr float kRowTop = 390;
constexpr float kRowLift = 15;
const engine::Color3B kTitleWhite{255, 255, 255};

// Turns a button number, counted from 1, into an index, or -1 when there is no such button. With
// three buttons, 3 gives 2, while 0 and 4 give -1.
int slotOf(unsigned n, size_t count)
{
    return (n == 0 || n > count) ? -1 : static_cast<int>(n) - 1;
}

} // namespace

bool TileBasePanel::init(bool loadSharedLayout)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(0);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->setOpacity(0);
    }
    // The frame is looked up at the time of the touch, so the callback can be set before a layout
    // has filled m_tileBg.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_tileBg, touch)) {
            closeThis();
        }
    });
    if (loadSharedLayout) {
        if (engine::Node* root = loadLayoutFile(kSharedLayout, this, this)) {
            setContentSize(root->getContentSize());
        }
    }
    return true;
}

void TileBasePanel::bindLayout(LayoutBindings& bind)
{
    bind.member("m_subNode", m_subNode);
    bind.member("m_tileBg", m_tileBg);
    bind.member("m_title", m_title);
    bind.member("m_buttonNode", m_buttonNode);
}

AddFavoritePosWindow* TileBasePanel::getFavoritePanel()
{
    return AddFavoritePosWindow::create(m_tile.cityIndex, "Untitled", FavoriteType::Place, false);
}

// The panel comes from a virtual call, so a subclass can offer a different one. Without a scene no
// panel is created, but this window still closes.
void TileBasePanel::onClickFavorite(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->addWindowPanel(getFavoritePanel());
    }
    closeThis();
}

void TileBasePanel::closeThis()
{
    removeFromParentAndCleanup(true);
}

// Gives 0 when no frame is bound, so button positions can still be worked out.
float TileBasePanel::getHeightFromBg() const
{
    return m_tileBg ? m_tileBg->getContentSize().height : 0;
}

void TileBasePanel::setHeightForBg(float height)
{
    if (m_tileBg && m_tileBg->getContentSize().height != height) {
        m_tileBg->setPreferredSize({m_tileBg->getContentSize().width, height});
    }
}

// Pairs fill rows from the top. With an odd count the last button stands alone in the middle of
// the top row and the pairs start one row lower. widenLast has an effect only for an odd count.
void TileBasePanel::updateButtonCnt(unsigned count, bool widenLast)
{
    if (m_buttonNode) {
        m_buttonNode->removeAllChildren();
    }
    m_buttons.clear();
    // A rebuilt row starts from no states, like its buttons.
    m_states.clear();
    int rows = 0;
    const bool odd = count % 2 == 1;
    for (unsigned i = 1; i <= count; ++i) {
        engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("btn_green3.png");
        engine::ControlButton* button = engine::ControlButton::create(background);
        button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("btn_green3.png"),
                                            engine::ControlState::Highlighted);
        button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("Btn_grey.png"),
                                            engine::ControlState::Disabled);
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
            button->setTitleColorForState(kTitleWhite, state);
        }
        button->setTag(static_cast<int>(i));
        button->setPreferredSize(kButtonSize);
        int row = 0;
        int column = 0;
        if (odd && i == count) {
            if (widenLast) {
                button->setPreferredSize(kWideButtonSize);
            }
        } else {
            // For 5 buttons, 1 to 4 give k = 2 to 5, so rows 1, 1, 2, 2. For 4 buttons, k = 0 to 3
            // gives rows 0, 0, 1, 1. An even k is the left column.
            const unsigned k = odd ? i + 1 : i - 1;
            row = static_cast<int>(k / 2);
            column = k % 2 == 0 ? -1 : 1;
            if (row != 0) {
                rows = row;
            }
        }
        button->setPosition({static_cast<float>(column) * kColumnStep,
                             kRowTop - static_cast<float>(row) * kRowStep - getHeightFromBg() + kRowLift});
        if (m_buttonNode) {
            m_buttonNode->addChild(button);
        }
        m_buttons.emplace_back(button);
        // One state is added per button, so the same index fits both lists. -1 means that no state
        // has been set.
        m_states.push_back(-1);
    }
    // Grows only after the loop, since each position above reads the old height. Five buttons
    // reach row 2 and add 168; one or two buttons add nothing.
    setHeightForBg(getHeightFromBg() + kRowStep * static_cast<float>(rows));
}

void TileBasePanel::updateButtonName(unsigned n, const std::string& text)
{
    if (engine::ControlButton* button = getBtnByOrder(n)) {
        RVUsualMeths::setButtonLabelStr(button, text);
    }
}

void TileBasePanel::updateButtonCallback(unsigned n, std::function<void(engine::Ref*, engine::ControlEvent)> handler)
{
    if (engine::ControlButton* button = getBtnByOrder(n)) {
        button->addTargetWithActionForControlEvents(this, std::move(handler), engine::ControlEvent::TouchUpInside);
    }
}

void TileBasePanel::updateButtonState(unsigned n, int state)
{
    const int slot = slotOf(n, m_states.size());
    if (slot >= 0) {
        m_states[static_cast<size_t>(slot)] = state;
    }
}

// Finds the button by identity, for handlers that know only their sender. A null or unknown sender
// changes nothing.
void TileBasePanel::updateButtonState(const engine::Ref* button, int state)
{
    for (size_t i = 0; button && i < m_buttons.size(); ++i) {
        if (static_cast<const engine::Ref*>(static_cast<engine::ControlButton*>(m_buttons[i])) == button) {
            updateButtonState(static_cast<unsigned>(i + 1), state);
            return;
        }
    }
}

int TileBasePanel::getBtnStateByOrder(unsigned n) const
{
    const int slot = slotOf(n, m_states.size());
    return slot < 0 ? -1 : m_states[static_cast<size_t>(slot)];
}

// -1 can mean an unknown sender as well as a button whose state was never set.
int TileBasePanel::getBtnStateByOrder(const engine::Ref* button) const
{
    for (size_t i = 0; button && i < m_buttons.size() && i < m_states.size(); ++i) {
        if (static_cast<const engine::Ref*>(static_cast<engine::ControlButton*>(m_buttons[i])) == button) {
            return m_states[i];
        }
    }
    return -1;
}

engine::ControlButton* TileBasePanel::getBtnByOrder(unsigned n) const
{
    const int slot = slotOf(n, m_buttons.size());
    return slot < 0 ? nullptr : static_cast<engine::ControlButton*>(m_buttons[static_cast<size_t>(slot)]);
}

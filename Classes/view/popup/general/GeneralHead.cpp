/*
 * Builds two small commander pictures out of sprites. The head is complete when init returns: the
 * kind picks the icon, background and icon are fitted to the frame's width, and the three are
 * stacked. The bust only stores its arguments in init; a one-shot timer then loads the commander's
 * sheet, builds the sprite and registers the sheet's release as cleanup, which keeps load and
 * release paired.
 */
#include "view/popup/general/GeneralHead.h"

#include "controller/city/CommanderControl.h"

#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {

constexpr int kDownloadedItemKind = 7;
constexpr int kItemKind = 8;
constexpr int kOwnColour = -1;
const engine::Color3B kGrey{166, 166, 166};
constexpr float kBodyDelay = 0.1F;

float widthOf(const engine::Sprite* sprite)
{
    return sprite ? sprite->getContentSize().width : 0;
}

} // namespace

bool GeneralHead::init(const std::string& name, int color, int kind)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (kind == kDownloadedItemKind) {
        m_icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(name), true, kLoadSpriteGoods);
    } else if (kind == kItemKind) {
        m_icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(name));
    } else {
        m_icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(kind));
    }
    setContentSize(m_icon->getContentSize());
    // atoi gives 0 when the item's "color" is empty or not a number, so background 0 is then asked
    // for.
    const int background =
        color == kOwnColour ? std::atoi(RVUsualMeths::getPropValueByPropName(name, "color").c_str()) : color;
    m_background = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(background));
    m_frame = RVReloadRes::create_sprite("icon_kuang.png");
    const float frame = widthOf(m_frame);
    // The guards avoid a division by zero. With a frame 120 wide, a background 200 wide is scaled
    // by 0.5, and so is an icon 220 wide.
    if (widthOf(m_background) > 0) {
        m_background->setScale((frame - 20) / widthOf(m_background));
    }
    if (widthOf(m_icon) > 0) {
        m_icon->setScale((frame - 10) / widthOf(m_icon));
    }
    // No z order is given, so the order of adding decides: the icon lies over the background, and
    // that over the frame.
    addChild(m_frame);
    addChild(m_background);
    addChild(m_icon);
    return true;
}

void GeneralHead::doSetGray()
{
    m_icon->setColor(kGrey);
    m_frame->setColor(kGrey);
}

GeneralBody* GeneralBody::create(const std::string& commanderId, int height, bool grey)
{
    return engine::detail::createObject<GeneralBody>(commanderId, height, grey);
}

bool GeneralBody::init(const std::string& commanderId, int height, bool grey)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_commanderId = commanderId;
    m_height = height;
    m_grey = grey;
    scheduleOnce(&GeneralBody::delayFunc, kBodyDelay);
    return true;
}

void GeneralBody::onEnter()
{
    engine::Node::onEnter();
}

void GeneralBody::onExit()
{
    engine::Node::onExit();
}

void GeneralBody::delayFunc(float /*dt*/)
{
    const int sheet = CommanderControl::getInstance()->getCommanderHalfPlistIndex(m_commanderId);
    RVReloadRes::do_resource_by_general_index(sheet, true);
    engine::Sprite* bust = RVReloadRes::create_sprite(RVUsualMeths::getGeneralBustImgById(m_commanderId));
    if (m_grey) {
        RVUsualMeths::makeSpriteGray(bust, true, false);
    }
    const float height = bust->getContentSize().height;
    // For a height of 110, a bust 200 high is scaled by 0.5; a height of zero or less keeps its
    // own size.
    if (m_height > 0 && height > 0) {
        bust->setScale((static_cast<float>(m_height) - 10) / height);
    }
    addChild(bust);
    // Registered only after the load, so a body dropped before its delay has run releases nothing.
    // The sheet is captured by value and needs no member.
    setCleanupFunction([sheet] { RVReloadRes::do_resource_by_general_index(sheet, false); });
}

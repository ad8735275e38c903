/*
 * Builds an event's page from a layout drawn for a fixed design height and stretches it to the
 * screen. init loads the layout, adjusts the bound nodes by the height difference, and moves the
 * story text out of the layout into a scroll view sized from the stretched list area. The picture
 * comes from the event's package through LuaManager, with a default banner carrying the name and
 * description as the fallback. The order matters, because later steps measure what earlier ones
 * have set.
 */
#include "view/popup/movement/MovementWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/online/LuaManager.h"
#include "model/MovementEventObj.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

// Centres of the two texts laid over the default banner, in the picture node's coordinates.
const engine::Vec2 kBannerName{324, 280.2f};
const engine::Vec2 kBannerDescription{324, 244.9f};

} // namespace

MovementWindow::MovementWindow() = default;
MovementWindow::~MovementWindow() = default;

bool MovementWindow::init(MovementEventObj* event)
{
    if (!BasePopWindow::init() || !event) {
        return false;
    }
    // The event windows' pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 517);
    m_event = event;
    setContentSize({kDesignWidth, kDesignHeight});
    loadLayoutFile(kLayout, this, this);
    // Height beyond the design. On a screen 1136 high this is 284: the bottom node drops by 284,
    // and the list drops by 284 and grows by as much. A list at y 200 and 500 high becomes 784
    // high at y -84, so its top stays at 700.
    const float extra = engine::Director::getInstance().getWinSize().height - kDesignHeight;
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
    }
    if (m_listNode) {
        m_listNode->setPositionY(m_listNode->getPositionY() - extra);
        const engine::Size size = m_listNode->getContentSize();
        m_listNode->setContentSize({size.width, size.height + extra});
    }
    if (m_rwdBtn) {
        m_rwdBtn->setVisible(event->exchange == "1" || event->exchange == "2");
    }
    if (m_titleLabel) {
        m_titleLabel->setString(event->name);
    }
    // The story is a text key, not the text itself. It must be set before the scroll view is
    // built, which takes its content height from this label.
    if (m_infoLabel) {
        m_infoLabel->setString(event->story.empty() ? std::string() : langText(event->story));
    }
    if (m_listNode) {
        const engine::Size area = m_listNode->getContentSize();
        m_storyView = engine::ScrollView::create(area);
        m_storyView->setDirection(engine::ScrollView::Direction::Vertical);
        m_storyView->setAnchorPoint({0, 0});
        const float height = m_infoLabel ? m_infoLabel->getContentSize().height : 0.0f;
        m_storyView->setContentSize({area.width, height});
        if (m_labelNode) {
            // The reference keeps the node alive between leaving its old parent and joining the
            // scroll view. Passing false leaves its actions and callbacks in place.
            engine::RefPtr<engine::Node> story(m_labelNode.getObject());
            story->removeFromParentAndCleanup(false);
            story->setPosition({0, 0});
            m_storyView->addChild(story.get());
        }
        m_storyView->setPosition({0, 0});
        m_listNode->addChild(m_storyView);
        // Lines the top of the story up with the top of the view. With an area of 600, a story of
        // 1000 starts at -400 and a story of 200 at 400.
        m_storyView->setContentOffset({0, area.height - height}, false);
    }
    RVUsualMeths::setButtonLabelStr(m_rwdBtn, langText("133076"));
    engine::Node* packageView = nullptr;
    LuaManager* packages = LuaManager::getInstance();
    if (packages->checkActLuaValid(event)) {
        packageView = packages->createActivityAdCell(event);
    }
    if (m_picNode) {
        // A package view without children would leave the picture blank, so it is treated like a
        // missing one and the default banner is built.
        if (packageView && packageView->getChildrenCount() > 0) {
            m_picNode->addChild(packageView);
        } else {
            if (engine::Sprite* banner = RVReloadRes::create_sprite(kDefaultBanner)) {
                banner->setAnchorPoint({0, 0});
                banner->setPosition({0, 0});
                m_picNode->addChild(banner);
            }
            for (const auto& [text, place] : {std::pair{event->name, kBannerName}, {event->desc, kBannerDescription}}) {
                if (RVLabel* label = RVLabel::create()) {
                    label->setString(text);
                    label->setAnchorPoint({0.5f, 0.5f});
                    label->setPosition(place);
                    m_picNode->addChild(label);
                }
            }
        }
    }
    return true;
}

void MovementWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listNode", m_listNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_labelNode", m_labelNode);
    bind.member("m_infoLabel", m_infoLabel);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_rwdBtn", m_rwdBtn);
    bind.handler("onClickRwdBtn", this, &MovementWindow::onClickRwdBtn);
}

void MovementWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(m_event->name, "");
}

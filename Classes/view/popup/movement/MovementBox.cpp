/*
 * Builds a small animated box for the store offer whose pay id the event controller names, and
 * fails to build when there is none. The content comes from the Lua manager if its check on the
 * offer's image and checksum passes, else from the layout. In the layout case a month card gets
 * fixed texts once, while other offers run a countdown every frame that also shows or hides the
 * parent node. The box joins the touch dispatcher on enter and leaves it on exit.
 */
#include "view/popup/movement/MovementBox.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/MovementController.h"
#include "controller/online/LuaManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"

#include <array>

MovementBox::MovementBox() = default;
MovementBox::~MovementBox() = default;

namespace {

/// Particles added at a point of the box, with a z order.
struct BoxParticle {
    const char* name;
    // True when the name is a file path for ParticleSystem, false when it is a name for
    // ParticleManager.
    bool isFile;
    float x;
    float y;
    int z;
};

// Walks the half-open range from first up to but not including last. An entry whose system cannot
// be created is skipped and the rest are still added.
void addParticles(engine::Node* box, const BoxParticle* first, const BoxParticle* last)
{
    for (const BoxParticle* entry = first; entry != last; ++entry) {
        engine::ParticleSystem* system = entry->isFile
                                             ? engine::ParticleSystem::create(entry->name)
                                             : ParticleManager::createParticle(entry->name, {0, 0}, 0, nullptr);
        if (system) {
            system->setPosition(entry->x, entry->y);
            box->addChild(system, entry->z);
        }
    }
}

} // namespace

bool MovementBox::init(int mode)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_mode = mode;
    return initMovementBox();
}

bool MovementBox::initMovementBox()
{
    // Cleared first because setBoxData leaves the member alone when the pay id is empty; the null
    // test below then reflects this lookup and no earlier one.
    m_offer = nullptr;
    setBoxData();
    if (!m_offer) {
        return false;
    }
    LuaManager* lua = LuaManager::getInstance();
    // This branch neither loads the layout here nor schedules the frame update, so the code after
    // it must allow for a null picture node.
    if (lua->checkLuaValid(m_offer->popupImage, m_offer->md5)) {
        lua->createExchangeIcon(this, m_offer->despriction());
    } else {
        loadLayoutFile("MovementBox", this, this);
        if (m_offer->type == kMonthCardType) {
            initMonthInfo();
        } else {
            // Run once by hand so that the label and the parent's visibility are right before the
            // first scheduled frame.
            onEnterFrame(0);
            schedule(&MovementBox::onEnterFrame);
        }
    }
    const std::string payId = MovementController::getInstance()->getPayIdToPopWindow();
    // The pay id is looked up a second time, now among the gold swap items; an empty id or an
    // unknown one keeps the picture the layout came with.
    GoldSwapItem* named = payId.empty() ? nullptr : WorldData::shared()->getGoldSwapItemById(payId);
    if (named && m_picNode) {
        engine::Sprite* picture = RVReloadRes::create_sprite(named->popupImage + "_03.png");
        picture->setAnchorPoint({0.5F, 0.5F});
        picture->setPosition(0, 0);
        // The old children go first, or the new picture would be added on top of them.
        m_picNode->removeAllChildren();
        m_picNode->addChild(picture);
    }
    return true;
}

void MovementBox::setBoxData()
{
    MovementController* events = MovementController::getInstance();
    events->showMovementMonthCard();
    const std::string payId = events->getPayIdToPopWindow();
    if (!payId.empty()) {
        m_offer = WorldData::shared()->findStoreOffer(payId);
    }
}

void MovementBox::initMonthInfo()
{
    if (m_contentNode) {
        // The cast gives null both for a missing tag and for a node of another type, and the text
        // is then left as it is.
        if (auto* days = dynamic_cast<engine::LabelBMFont*>(m_contentNode->getChildByTag(kDaysTag))) {
            days->setString("DAYS");
        }
        if (auto* count = dynamic_cast<engine::LabelBMFont*>(m_contentNode->getChildByTag(kDayCountTag))) {
            count->setString("30");
        }
    }
    if (m_timeLabel) {
        m_timeLabel->setFontSize(kMonthNameFontSize);
        m_timeLabel->setDimensions({kMonthNameWidth, 0});
        // Anchored at its top centre, the label lets a name that wraps at the fixed width grow
        // downwards, away from the raised top edge.
        m_timeLabel->setAnchorPoint({0.5F, 1});
        m_timeLabel->setPositionY(m_timeLabel->getPositionY() + kMonthNameRise);
        m_timeLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
        m_timeLabel->setString(m_offer->name);
    }
}

void MovementBox::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_contentNode", m_contentNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_giftPicSpr", m_giftPicSpr);
    bind.member("m_touchNode", m_touchNode);
}

void MovementBox::onEnter()
{
    RvAnimNode::onEnter();
    // Paired with removeDelegate in onExit, so the dispatcher holds the box just while it is on
    // the scene.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MovementBox::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void MovementBox::onEnterFrame(float)
{
    if (!m_offer) {
        return;
    }
    const int worldTime = WorldData::shared()->getWorldTime();
    int left = m_offer->end - worldTime;
    // A positive time, in hours, makes the countdown repeat within the offer's run; zero or less
    // shows the whole time left and keeps zero out of the division.
    if (m_offer->time > 0) {
        // A period of hours past what an int holds in seconds would overflow: it is taken as the longest there is.
        const int period = m_offer->time > INT32_MAX / kSecondsPerHour ? INT32_MAX : m_offer->time * kSecondsPerHour;
        // Keeps the remainder of the current period. With 200000 seconds left and a time of 24,
        // the period is 86400, two full periods (172800) are taken off and 27200 is shown.
        left -= left / period * period;
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(left));
    }
    if (engine::Node* column = getParent()) {
        // Judged by the offer's real end and not by the reduced value, which also reaches zero at
        // each period boundary while the offer still runs.
        column->setVisible(m_offer->end - worldTime > 0);
    }
}

void MovementBox::initChunjieParticle()
{
    for (const float x : {45.0F, -45.0F}) {
        const std::array<BoxParticle, 6> crackers{{
            {"particleImg/Firecrackers_2.plist", true, x, 33, 0},
            {"particleImg/Firecrackers_1.plist", true, x, 8, 0},
            {"Firecrackers_3", false, x, -18, 0},
            {"Firecrackers_4", false, x, -18, 0},
            {"Firecrackers_5", false, x, -18, 0},
            {"Firecrackers_6", false, x, -18, 0},
        }};
        addParticles(this, crackers.data(), crackers.data() + crackers.size());
    }
}

void MovementBox::initParticle()
{
    const std::array<BoxParticle, 3> roses{{
        {"Rose_1", false, 0, 0, -2},
        {"particleImg/Rose_2.plist", true, 0, -43, -1},
        {"Rose_3", false, 0, 0, 0},
    }};
    addParticles(this, roses.data(), roses.data() + roses.size());
}

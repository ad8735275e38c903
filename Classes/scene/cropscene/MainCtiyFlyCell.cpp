/*
 * Flies a sprite along a curve and then clears it away. initFlyCell puts the sprite into the given
 * batch rather than into the cell, so the cell mainly holds the flight's data and receives the
 * callback; deleteFlyCell, the last step of the sprite's action, tells the HUD and removes both.
 */
#include "scene/cropscene/MainCtiyFlyCell.h"

#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cmath>

MainCtiyFlyCell* MainCtiyFlyCell::create(const engine::Vec2& from, const engine::Vec2& to, int kind,
                                         const std::string& picture, int frameCount, engine::SpriteBatchNode* batch,
                                         float delay)
{
    auto* cell = new MainCtiyFlyCell();
    if (!cell->initFlyCell(from, to, kind, picture, frameCount, batch, delay)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

MainCtiyFlyCell::~MainCtiyFlyCell() = default;

float MainCtiyFlyCell::fanOffset(float delay)
{
    int n = static_cast<int>(delay * 10 / 2);
    if (n % 2 == 0) {
        n = -n;
    }
    return kFanStep * static_cast<float>(n);
}

bool MainCtiyFlyCell::initFlyCell(const engine::Vec2& from, const engine::Vec2& to, int kind,
                                  const std::string& picture, int frameCount, engine::SpriteBatchNode* batch,
                                  float delay)
{
    if (!Node::init()) {
        return false;
    }
    m_batchNode = batch;
    m_kind = kind;
    m_sprite = engine::Sprite::create();
    // For the still kind the picture is a whole frame name; otherwise it is the stem of numbered
    // frames.
    if (kind == kStillKind) {
        m_sprite->setSpriteFrame(RVReloadRes::load_resource(picture));
    } else {
        RVUsualMeths::makeAnimBySpr(m_sprite, picture + "_%d.png", frameCount, kFrameSeconds, 0);
    }
    m_sprite->setPosition(from);
    m_sprite->setScale(kind == kStoneKind ? kStoneScale : kScale);

    // Timed by the straight distance: 750 points take 1.5 seconds.
    const float seconds = from.distance(to) / kSpeed;
    engine::BezierConfig curve;
    curve.controlPoint1 = {from.x + fanOffset(delay), from.y};
    curve.controlPoint2 = to;
    curve.endPosition = to;

    // Hidden during the delay; the fade-in of 0 seconds then shows it at once.
    m_sprite->setOpacity(0);
    if (m_batchNode) {
        m_batchNode->addChild(m_sprite);
    } else {
        // Without the HUD's batch the picture flies in the cell itself.
        addChild(m_sprite);
    }
    m_sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0),
                                                 engine::BezierTo::create(seconds, curve),
                                                 engine::CallFunc::create(this, &MainCtiyFlyCell::deleteFlyCell)));
    return true;
}

void MainCtiyFlyCell::deleteFlyCell()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showIconWithType(m_kind);
    }
    // Removing the cell may drop its last reference while this method still runs, so one is held
    // until the end.
    const SafeObject<MainCtiyFlyCell> self(this);
    if (m_sprite) {
        m_sprite->removeFromParentAndCleanup(true);
    }
    removeFromParentAndCleanup(true);
}

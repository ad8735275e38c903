// A townsperson who walks a short loop in a batch of the city and, when made a talker, signals now and then that it
// speaks, for the speech bubble to show a line above it.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class Sprite;
class SpriteBatchNode;
} // namespace engine

class MainCityPerson : public engine::Creatable<MainCityPerson, engine::Node> {
public:
    static constexpr int kFrames = 8;
    static constexpr float kFrameSeconds = 0.1F;
    /// The figure kind whose back view is never mirrored, with its own frame sets.
    static constexpr int kTownsfolkType = 1;
    static constexpr float kTalkBase = 3;
    static constexpr float kTalkStep = 0.5F;
    static constexpr int kTalkMainLevel = 3;

    static MainCityPerson* create(float x, float y, engine::SpriteBatchNode* batch, int z,
                                  const std::vector<engine::Vec2>& route, float legSeconds, int type);
    ~MainCityPerson() override;

    bool initPerson(float x, float y, engine::SpriteBatchNode* batch, int z, const std::vector<engine::Vec2>& route,
                    float legSeconds, int type);
    void onEnter() override;
    void onExit() override;

    /// Makes the person a talker with that order; a negative order keeps it silent.
    void doSetTypeHandle(int order);
    void doDeletePerson();
    void doPersonTalk(engine::Ref* object);
    void doSendTalkStop(engine::Ref* object);
    void doTestSendAct(float dt);
    void showPersonState(int leg);

    /// The seconds between two talk signals of a talker of that order.
    static float talkInterval(int order) { return static_cast<float>(order) * kTalkStep + kTalkBase; }

    engine::Sprite* getFrontSprite() const { return m_frontSprite; }
    engine::Sprite* getBackSprite() const { return m_backSprite; }
    int getTalkIndex() const { return m_talkIndex; }
    bool isTalkAllowed() const { return m_talkAllowed; }

private:
    void startTalkTimer();
    void stopTalkTimer();

    SafeObject<engine::Sprite> m_frontSprite;
    std::vector<engine::Vec2> m_route;
    engine::SpriteBatchNode* m_personBatch = nullptr;
    SafeObject<engine::Sprite> m_backSprite;
    int m_talkIndex = -1;
    int m_talkOrder = -1;
    int m_personType = -1;
    bool m_talkAllowed = true;
};

// The world replies and pushes under test: messages fed through the dispatcher as the connection hands frames over,
// the notifications they post, and the answers of the requests that wait for them.
#pragma once

#include "../controller/world/WorldFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"
#include "event/DataManager.h"

#include "DceWorldOpt.pb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace world_testing {

class WorldReplyTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);
        WorldData::shared()->playerInfo.viewServerId = kKingdom;
    }

    void TearDown() override
    {
        for (auto& [name, seen] : m_notices) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&seen, name);
        }
        m_notices.clear();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
        WorldTest::TearDown();
    }

    static constexpr int32_t kKingdom = 7;

    template <class M>
    static void deliver(const M& message, int index = 0)
    {
        std::string body = message.SerializePartialAsString();
        DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
    }

    /// What was posted under a name since `watch`, oldest first.
    struct Seen {
        std::vector<engine::RefPtr<engine::Ref>> objects;
        int count = 0;
        engine::Ref* last() const { return objects.empty() ? nullptr : objects.back().get(); }
    };

    Seen& watch(const std::string& name)
    {
        Seen& seen = m_notices[name];
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            &seen,
            [&seen](engine::Ref* object) {
                ++seen.count;
                seen.objects.emplace_back(object);
            },
            name);
        return seen;
    }

    /// A request waiting for its reply: the index to answer under, and what the answers handed over.
    struct Asked {
        int index = 0;
        std::vector<engine::RefPtr<engine::Ref>> answers;
        int calls = 0;
    };

    /// Files a callback under the next sequence number and sends a request so that the number is used.
    Asked& ask()
    {
        m_asked.emplace_back(std::make_unique<Asked>());
        Asked& asked = *m_asked.back();
        NetManager* net = NetManager::getInstance();
        asked.index = net->getNextSequence();
        net->setCallbackFunc(engine::CallFuncO::create(
            nullptr,
            [&asked](engine::Ref* object) {
                ++asked.calls;
                asked.answers.emplace_back(object);
            },
            nullptr));
        DceWorldOpt request;
        net->SendMessage(kMessageId<DceWorldOpt>, request, true);
        return asked;
    }

    static const engine::Dictionary* asDict(engine::Ref* object) { return dynamic_cast<engine::Dictionary*>(object); }
    static const engine::Array* asArray(engine::Ref* object) { return dynamic_cast<engine::Array*>(object); }
    static std::string textOf(const engine::Dictionary* d, const char* key)
    {
        return d ? d->valueForKey(key).getString() : "<none>";
    }

private:
    std::map<std::string, Seen> m_notices;
    std::vector<std::unique_ptr<Asked>> m_asked;
};

} // namespace world_testing

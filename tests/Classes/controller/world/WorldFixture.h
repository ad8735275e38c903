// The world controllers under test: a stepped clock, tables and texts, a fresh world store and the requests that the
// controllers queued on the unconnected game-server link.
#pragma once

#include "../../model/ModelFixture.h"

#include "controller/world/EnemysDataController.h"
#include "controller/world/GlobalUtil.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "net/Buffer.h"
#include "net/NetManager.h"

#include "MessageTable.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

namespace world_testing {

using model_testing::dict;
using model_testing::list;
using model_testing::with;

// One request as the tests see it, with the id already in host byte order and the body without the
// frame's header.
struct Sent {
    uint16_t id = 0;
    std::string body;
};

class WorldTest : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The link's write buffer outlives a single test, so it is emptied before this one can
        // queue its first request.
        sentBuffer().Clear();
        resetStore();
    }

    void TearDown() override
    {
        resetStore();
        EnemysDataController::purgeData();
        TroopRewardController::getInstance()->purgeData();
        sentBuffer().Clear();
        ModelTest::TearDown();
    }

    // The store is a singleton, so leftovers of one test would show up in the next. The clock ends
    // up unset and a stamina of -1 stands for none reported yet; a test that needs the time calls
    // setWorldTime afterwards.
    static void resetStore()
    {
        WorldNewManager* store = WorldNewManager::getInstance();
        store->marches.clear();
        store->tileRecords.clear();
        store->favourites.clear();
        store->tileOccupants.clear();
        store->ownerCityInfos.clear();
        store->serverList.clear();
        store->worldActivities.clear();
        store->clockSet = false;
        store->clockOffset = 0;
        store->sceneActive = false;
        store->firstActivityCheck = true;
        store->stamina = -1;
        store->staminaTime = -1;
        store->selfPoint = {};
        store->pendingMoveIndex = -1;
        TimeUpMarchProcesser::getInstance()->clear();
    }

    static Buffer& sentBuffer() { return *NetManager::getInstance()->getSocket().GetWriteBuffer(); }

    /// The request frames queued since the test began, oldest first.
    static std::vector<Sent> sent()
    {
        Buffer& buffer = sentBuffer();
        const std::string bytes(buffer.GetBufferOffset(), static_cast<size_t>(buffer.GetSize()));
        std::vector<Sent> requests;
        for (size_t at = 0; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            // The 8-byte header holds the length in its first two bytes and the id in the next
            // two, both in network order. The length leaves out its own two bytes: a body of 4 has
            // length 10, so 10 - 6 = 4 bytes are read and the next frame starts 12 bytes on.
            const size_t bodyLength = ntohs(length) - 6u;
            requests.push_back({ntohs(id), bytes.substr(at + 8, bodyLength)});
            at += 8 + bodyLength;
        }
        return requests;
    }

    /// The queued requests of one message, parsed.
    template <class M>
    static std::vector<M> sentOf()
    {
        // Other messages in the buffer are skipped, so a test can count one kind whatever else was
        // queued.
        std::vector<M> found;
        for (const Sent& request : sent()) {
            if (request.id == kMessageId<M>) {
                M message;
                message.ParseFromString(request.body);
                found.push_back(message);
            }
        }
        return found;
    }

    /// Sets the world-map clock so that `getTime` answers `now`.
    void setWorldTime(double now)
    {
        // There are two clocks, the store's march clock and the one in WorldData. Setting just one
        // would let them disagree about the present.
        WorldNewManager::getInstance()->resetGlobalMarchTime(now);
        WorldData::shared()->setsWorldsTime(static_cast<int64_t>(now), 0);
    }

    WorldNewManager& store = *WorldNewManager::getInstance();
};

} // namespace world_testing

// The built city layouts and sheets, a stepped clock, a fresh world state and an empty request queue, for the tests
// of the building rings, the wall and the special objects.
#pragma once

#include "../../Ext/GUI/WidgetFixture.h"
#include "../../controller/ControllerFixture.h"

#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ProductionBoost.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"

#include <memory>
#include <string>

namespace city_ring_testing {

/// The world time the tests start at.
inline constexpr int64_t kNow = 1'800'000'000;

class CityRingTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto clock = std::make_unique<engine::SteppedClock>();
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        for (int sheet : {0, 31}) {
            RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%d.plist", sheet);
        }
        RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%s.plist", std::string("ground"));
        RVReloadRes::do_load_resource("Zpv_Common/Zpv_Common_%d.plist", 9);
        WorldData::shared()->setsWorldsTime(kNow, 0);
        WorldData::shared()->buildingMaxLevel = kLevelLimit;
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        production_boost::clear();
    }

    void TearDown() override
    {
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        production_boost::clear();
        ToolNewManager::purgeToolData();
        QueueNewManager::purgeData();
        FunctionBuildingController::purgeBuildingData();
        WorldData::clearData();
        engine::Clock::set(nullptr);
        WidgetTest::TearDown();
    }

    static constexpr int kLevelLimit = 30;

    /// A building of that type on slot 1, at that level and state.
    static BuildDataInfoFun& building(int type, int level = 5, int state = 0)
    {
        const int key = type * 1000 + 1;
        BuildDataInfoFun& record = WorldData::shared()->buildings[key];
        record.itemId = key;
        record.type = type;
        record.uuid = std::to_string(key);
        record.name = "name" + std::to_string(type);
        record.level = level;
        record.state = state;
        return record;
    }

    static int keyOf(int type) { return type * 1000 + 1; }

    /// An item in the backpack with its items-table type and queue kind.
    static ToolDataInfo& item(int id, int count, int type = 3, int kind = 0)
    {
        ToolDataInfo& record = *ToolNewManager::getInstance()->getToolInfoByIdHandle(id);
        record.id = id;
        record.type = type;
        record.type2 = kind;
        record.setItemCount(count);
        return record;
    }

    /// A running job of that queue type ending `secondsLeft` from now.
    static int queue(int id, int type, int secondsLeft, const std::string& key = "")
    {
        stackInfo& job = WorldData::shared()->queues[id];
        job.qid = id;
        job.type = type;
        job.key = key;
        job.updateTime = static_cast<int32_t>(kNow + secondsLeft);
        return id;
    }

    engine::SteppedClock& clock() { return *m_clock; }

private:
    engine::SteppedClock* m_clock = nullptr;
};

} // namespace city_ring_testing

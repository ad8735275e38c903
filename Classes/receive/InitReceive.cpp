/*
 * Passes three server replies on to the code that uses them. A login snapshot goes to the intake
 * parser unless one of two checks drops it, a building list is repacked into dictionaries for the
 * intake step that reads buildings, and a heartbeat reply is reported to the network manager.
 */
#include "receive/InitReceive.h"

#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/InitDataParse.h"
#include "receive/ReceiveUtil.h"

#include "DseBuilding.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseInit.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

void InitReceive::handleResponse(DseInit& message, int /*index*/)
{
    if (message.userid() == kIgnoredUserId) {
        return;
    }
    // A snapshot that arrives while a game is running is not taken in.
    if (WorldData::shared()->isMainUiCreated) {
        return;
    }
    InitDataParse::create()->parseData(message);
}

void InitReceive::handleResponseBuilding(DseBuilding& message, int /*index*/)
{
    engine::Dictionary* dictionary = engine::Dictionary::create();
    engine::Array* buildings = engine::Array::create();
    dictionary->setObject(buildings, "building");
    for (const auto& building : message.building()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        ReceiveUtil::parseBuildingInfo(building, entry);
        RVUsualMeths::printRecieveMsgData(entry, "");
        buildings->addObject(entry);
    }
    // A message without buildings still runs the step, with an empty array under "building".
    RVUsualMeths::initOperationData(kBuildingsStep, dictionary);
}

void InitReceive::handleResponseHeartBeat(DseHeartbeat& /*message*/, int /*index*/)
{
    NetManager::getInstance()->receiveHeartBeat();
}

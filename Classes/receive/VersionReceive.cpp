/*
 * Copies the version reply's fields into the shared world data, reports the loading step, then
 * sends the init request. The fields are stored before the request goes out, so they are already
 * in place when its answer arrives.
 */
#include "receive/VersionReceive.h"

#include "Ext/RVUsualMeths.h"
#include "controller/online/BindManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceInit.pb.h"
#include "DseVersion.pb.h"
#include "MessageTable.h"

namespace {
constexpr int kLoadingStepVersion = 5;
}

void VersionReceive::handleResponse(DseVersion& message)
{
    WorldData* world = WorldData::shared();
    world->xmlVersionCode = message.xmlversioncode();
    world->resourceZipUrl = message.zipurl();
    world->serverVersion = message.srvversion();
    world->appDownloadUrl = message.downloadurl();
    world->updateType = message.updatetype();

    BindManager::getInstance()->callWebForLoadingLog(kLoadingStepVersion);

    DceInit request;
    request.set_language(RVUsualMeths::getLanguageFlag(""));
    NetManager::getInstance()->SendMessage(kMessageId<DceInit>, request, true);
}

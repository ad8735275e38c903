/*
 * Turns the regions of a reply into one dictionary each, in the reply's order, and wraps them
 * under "list". The same dictionary goes first to the parser and then out with "serverListBack"; a
 * reply without regions still takes both steps, with an empty array.
 */
#include "receive/RegionLstReceive.h"

#include "controller/world/GlobalUtil.h"
#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"

#include "DseRegionLst.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

void RegionLstReceive::handleResponse(DseRegionLst& message, int /*index*/)
{
    engine::Array* kingdoms = engine::Array::create();
    for (const ExRegion& region : message.region()) {
        record_forms::appendDict(kingdoms)
            .text("name", region.regionname())
            .decimal("id", region.regionid())
            .flag("hot", region.hot())
            .decimal("banner", region.flagid())
            .text("kingAllianceName", region.kingalnname())
            .text("abbr", region.kingalnabbrname())
            .decimal("allianceIcon", region.kingalnicon())
            .text("kingName", region.kingname());
    }
    engine::Dictionary* list = engine::Dictionary::create();
    record_forms::Writer(list).object("list", kingdoms);
    // The parser must run before the post, so that its work is done when the notice goes out.
    GlobalUtil::parseServerListHandle(list);
    world_reply::post("serverListBack", list);
}

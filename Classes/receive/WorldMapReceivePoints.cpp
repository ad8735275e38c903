// The world point reply (573): the positions of an alliance's cities and of the small fortresses, for the minimap,
// and the whole message for the alliance fortress views.
#include "receive/WorldMapReceive.h"

#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"

#include "DseWorldPoint.pb.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

/// The reply that lists the player's own alliance.
constexpr int kOwnAlliancePoints = 1;

} // namespace

void WorldMapReceive::worldPointReceive(DseWorldPoint& message, int index)
{
    if (message.type() == kOwnAlliancePoints) {
        getAlMemPtBack(message);
    }
    dealWorldPoint(message, index);
}

void WorldMapReceive::getAlMemPtBack(DseWorldPoint& message)
{
    engine::Dictionary* points = engine::Dictionary::create();
    record_forms::Writer writer(points);
    engine::Array* members = engine::Array::create();
    for (int i = 1; i < message.alngrids_size(); ++i) {
        members->addObject(record_forms::decimal(message.alngrids(i)));
    }
    writer.object("memberPointId", members);
    if (const auto leader = rvAt(message.alngrids(), 0)) {
        writer.decimal("pointId", *leader);
    }
    engine::Array* fortresses = engine::Array::create();
    for (int i = 0; i < message.smallgrids_size(); ++i) {
        // A fortress without an owner entry counts as held by no alliance.
        record_forms::appendDict(fortresses)
            .decimal("index", message.smallgrids(i))
            .decimal("owner", rvAt(message.smallaln(), i).value_or(0));
    }
    writer.object("fortressLitPoints", fortresses);
    world_reply::post("getMemberPointBack", points);
}

void WorldMapReceive::dealWorldPoint(DseWorldPoint& message, int /*index*/)
{
    world_reply::post("dseWorldPointBack", engine::String::create(message.SerializeAsString()));
}

// The kingdom's government: throne battles, past kings, the management with its officers, the king's gifts, the
// abdication, the appointments and the kingdom's new name.
#include "receive/WorldMapReceive.h"

#include "Ext/RVUsualMeths.h"
#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"

#include "DseWorldOpt.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

namespace {

using record_forms::Writer;

/// The office of the king.
constexpr int kKingOffice = 1800;

/// An action's answer is its result code, so that the window tells success from failure.
void postCode(const char* name, const DseWorldOpt& m)
{
    world_reply::post(name, engine::Integer::create(m.ret()));
}

void writeOfficer(const ExOfficeData& office, int32_t kingdomFlag, engine::Dictionary* dict)
{
    Writer writer(dict);
    if (office.has_user()) {
        const ExLiteUser& holder = office.user();
        writer.text("name", holder.nickname())
            .text("uid", holder.userid())
            .text("pic", RVUsualMeths::getPicByIndex(holder.pic(), false))
            .text("abbr", office.aln().abbrname())
            .text("alliancename", office.aln().name());
        dict->setObject(engine::Integer::create(kingdomFlag), "flagID");
    } else {
        writer.text("uid", "");
    }
    writer.decimal("positionId", office.officeid()).decimal("time", office.time());
}

} // namespace

void WorldMapReceive::getFightRecordBack(DseWorldOpt& message, int index)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Array* records = engine::Array::create();
    for (const ExKingBtlRecord& record : message.kingbtlrecord()) {
        record_forms::appendDict(records)
            .decimal("time", record.time())
            .decimal("type", record.type())
            .text("defId", record.defid())
            .text("defName", record.defname())
            .decimal("defAlnId", record.defalnid())
            .text("defAlnName", record.defalnname())
            .text("defAlnAbbr", record.defalnabbr())
            .text("atkId", record.atkid())
            .text("atkName", record.atkname())
            .decimal("atkAlnId", record.atkalnid())
            .text("atkAlnName", record.atkalnname())
            .text("atkAlnAbbr", record.atkalnabbr());
    }
    engine::Dictionary* result = engine::Dictionary::create();
    Writer(result).object("result", records);
    world_reply::answer(index, result);
}

void WorldMapReceive::getKingRecordBack(DseWorldOpt& message, int index)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Array* kings = engine::Array::create();
    for (const ExHistoryKingData& king : message.kinghistory()) {
        record_forms::appendDict(kings)
            .decimal("kPic", king.pic())
            .text("kName", king.nickname())
            .text("kUid", king.userid())
            .text("kAbbr", king.guildnameabbrname())
            .decimal("kTime", king.time())
            .decimal("kPeriodId", king.idx());
    }
    engine::Dictionary* result = engine::Dictionary::create();
    Writer(result).decimal("totalPage", message.totalpage()).object("list", kings);
    world_reply::answer(index, result);
}

void WorldMapReceive::dealKingAbdicate(DseWorldOpt& message)
{
    postCode("KINGDOM_KING_ABDICATE_BACK", message);
}

void WorldMapReceive::getOpenKingManagerBack(DseWorldOpt& message)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Dictionary* management = engine::Dictionary::create();
    Writer writer(management);
    writer.decimal("serverId", message.serverid()).text("serverName", message.regionname());
    engine::Array* officers = engine::Array::create();
    for (const ExOfficeData& office : message.office()) {
        engine::Dictionary* officer = engine::Dictionary::create();
        writeOfficer(office, message.flagid(), officer);
        officers->addObject(officer);
        if (office.officeid() == kKingOffice) {
            writer.text("kingdomName", office.user().nickname())
                .text("alliancename", office.aln().name())
                .text("abbr", office.aln().abbrname());
        }
    }
    writer.object("officers", officers);
    world_reply::post("WORLD_OPEN_KINGMANAGE", management);
}

void WorldMapReceive::dealOfficerApoint(DseWorldOpt& message)
{
    postCode("KINGDOM_OFFICER_APPOINT_BACK", message);
}

void WorldMapReceive::getKindomGiftDataBack(DseWorldOpt& message)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Array* gifts = engine::Array::create();
    for (const ExGiftData& gift : message.gift()) {
        engine::Dictionary* record = engine::Dictionary::create();
        Writer(record).decimal("giftid", gift.giftid());
        record->setObject(engine::Integer::create(gift.time()), "gifttime");
        Writer(record)
            .text("giftuserid", gift.user().userid())
            .text("giftusername", gift.user().nickname())
            .text("giftkingid", gift.kingid());
        gifts->addObject(record);
    }
    engine::Dictionary* result = engine::Dictionary::create();
    Writer(result).object("arr", gifts);
    world_reply::post("KINGDOM_GIFT_DATA_BACK", result);
}

void WorldMapReceive::dealSendKindomGift(DseWorldOpt& message)
{
    postCode("KINGDOM_SEND_GIFT_BACK", message);
}

void WorldMapReceive::dealChangeKingdomName(DseWorldOpt& message)
{
    engine::Dictionary* result = engine::Dictionary::create();
    result->setObject(engine::Integer::create(message.ret()), "ret");
    if (message.ret() == 0) {
        Writer(result).text("newName", message.regionname());
        result->setObject(engine::Integer::create(message.flagid()), "newFlagID");
    }
    world_reply::post("KINGDOM_NAME_CHANGE_BACK", result);
}

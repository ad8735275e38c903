// Chat lines and store offers.
#include "receive/ReceiveUtil.h"

#include "receive/RVNumberFormat.h"
#include "receive/RecordForms.h"

#include "DsePushChat.pb.h"
#include "ExBaseData.pb.h"
#include "Ext/RVLangText.h"

using record_forms::Writer;

// Turns one chat record into the flat dictionary of a chat line. The content is stored three
// times, under "msg", "translationMsg" and "originalLang", so all three start out with the same
// text.
void ReceiveUtil::parseChatInfo(const ExChatInfo& line, engine::Dictionary* dict)
{
    // Both references stay valid when the record lacks a user or an alliance, because protobuf
    // then hands out a default instance. Such a line still gets the full set of keys.
    const ExLiteUser& sender = line.user();
    const ExAllianceLite& alliance = line.alliancedata();
    // The readers tell shared reports and notices apart by "type", "post" and "reportUid"; the rest are blanks
    // that every chat dictionary carries.
    Writer(dict)
        .decimal("sendLocalTime", line.sendtime())
        .text("senderUid", sender.userid())
        .decimal("type", line.type())
        .text("msg", line.content())
        .portrait("senderPic", sender.pic())
        .decimal64("time", line.time())
        .text("asn", alliance.name())
        .text("vip", sender.vip())
        .text("translationMsg", line.content())
        .text("originalLang", line.content())
        .decimal("post", line.subtype())
        .empty("gmFlag")
        .empty("banTime")
        .empty("banGmName")
        .empty("officer")
        .decimal("allianceId", alliance.id())
        .text("abbr", alliance.abbrname())
        .flagImage("icon", alliance.icon())
        .empty("translate")
        .text("name", sender.nickname())
        .language("lang", line.language())
        .empty("seqId")
        .empty("lastUpdateTime")
        .empty("reportAtt")
        .empty("reportDef")
        .empty("reportLang")
        .empty("reportAttAbbr")
        .empty("reportDefAbbr")
        .decimal("reportUid", line.mailid())
        .empty("itemId");
}

// Copies a store offer and adds two derived values: the end time and the translated name. The end
// is summed in 64 bits because start plus duration can pass the int32 limit: 2147480000 + 7200 is
// 2147487200, above 2147483647, and would overflow before clamp32 could act.
void ReceiveUtil::parsePayData(const ExPay& offer, engine::Dictionary* dict)
{
    // The offer ends a duration after its start; the record's own end is never used.
    const int32_t end = record_forms::clamp32(static_cast<int64_t>(offer.start()) + offer.duration());
    Writer writer(dict);
    // The gold amount appears both as formatted text and as a plain number in "gold_doller_num";
    // use the number for arithmetic. The name is a numeric language key, so 101 is looked up as
    // "101" while "nameId" keeps 101. "gift" and "item" share one source, and "monthcardend" comes
    // from endtime(), independent of "end".
    writer.decimal("id", offer.id())
        .decimal("type", offer.type())
        .text("gold_doller", RV_CMD_ITOA(offer.gold()))
        .text("name_doller", RV_CMD_ITOA(offer.gold_ext()))
        .decimal("gold_doller_num", offer.gold())
        .decimal("limitType", offer.limit())
        .text("showCondition", offer.condition())
        .decimal("start", offer.start())
        .decimal("end", end)
        .decimal("time", offer.duration())
        .text("gift", offer.item())
        .text("item", offer.item())
        .decimal("percent", offer.percent())
        .decimal("beforePayId", offer.before())
        .text("popup_image", offer.popup_image())
        .text("name", langText(std::to_string(offer.name())))
        .decimal("nameId", offer.name())
        .decimal("popup", offer.popup())
        .text("product_id", offer.marketname())
        .decimal("canbuycode", offer.canbuycode())
        .decimal("monthcardend", offer.endtime())
        .decimal("lasBuyTime", offer.lasbuytime())
        .decimal("dollarLast", offer.dollarlast())
        .decimal("dollarTotal", offer.dollartotal())
        .decimal("cntTotal", offer.cnttotal())
        .decimal("ori_dollar", offer.ori_dollar())
        .decimal("pay_dollar", offer.pay_dollar())
        .decimal("ori_rmb", offer.ori_rmb())
        .decimal("pay_rmb", offer.pay_rmb());
    // "bought" is a marker whose presence counts. With a total of 0 the key is left out, so
    // readers should test for the key and not compare its value.
    if (offer.cnttotal() > 0) {
        writer.text("bought", "bought");
    }
}

/*
 * Copies an "appoint" row into an office record, where a missing cooldown or picVer keeps its
 * earlier value, and derives the servant flag from the id.
 */
#include "model/OfficeDataInfo.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

void OfficeDataInfo::analysis(const engine::Dictionary* row)
{
    if (!row) {
        return;
    }
    id = dict_read::integer(row, "id");
    name = langText(dict_read::text(row, "office_name"));
    if (dict_read::has(row, "office_cd")) {
        cooldown = dict_read::text(row, "office_cd");
    }
    icon = dict_read::text(row, "office_icon");
    // Emptied first so that a repeated call again leaves three entries in each list.
    welfareTexts.clear();
    welfareAmounts.clear();
    for (const char* key : {"welfare_show1", "welfare_show2", "welfare_show3"}) {
        welfareTexts.push_back(dict_read::text(row, key));
    }
    for (const char* key : {"welfare_num1", "welfare_num2", "welfare_num3"}) {
        welfareAmounts.push_back(dict_read::text(row, key));
    }
    if (dict_read::has(row, "picVer")) {
        picVer = dict_read::integer(row, "picVer");
    }
    // Depends on the id read above: 1808 gives false, 1809 gives true.
    isServant = id > kLastOfficialId;
}

std::string OfficeDataInfo::getsPlayIcon() const
{
    return holderPic + ".png";
}

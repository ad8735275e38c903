#include "model/ThreeDaysRewardInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

void ThreeDaysRewardInfo::analysis(const engine::Dictionary* row)
{
    if (dict_read::integer(row, "id") < 0) {
        return;
    }
    id = dict_read::text(row, "id");
    descriptionKey = std::to_string(dict_read::integer(row, "lang_des"));
    description = langText(descriptionKey);
    const int32_t showType = dict_read::integer(row, "show_type");
    if (showType == 0) {
        picture = "icon_" + dict_read::text(row, "show_type") + ".png";
    } else {
        // An id that names no item leaves the goal without a picture.
        const auto& items = ToolNewManager::getInstance()->toolInfoMap;
        const auto item = items.find(showType);
        picture = item == items.end() || item->second.icon.empty() ? std::string() : item->second.icon + ".png";
    }
    showNum = dict_read::integer(row, "show_num");
    shownLines.clear();
    std::array<int32_t, kLineCount> lineKeys{};
    for (int k = 0; k < kLineCount; ++k) {
        lineKeys[k] = dict_read::integer(row, "lang_" + std::to_string(k + 1));
        // A line without a key (0) stays empty: looking up the text of "0", as the wording goes, asks for a key that
        // no table has. Only the lines with a key are shown either way.
        lines[k] = lineKeys[k] > 0 ? langText(std::to_string(lineKeys[k])) : std::string();
    }
    lineCursor = 0;
    for (int k = 0; k < kLineCount; ++k) {
        if (lineKeys[k] > 0) {
            shownLines.push_back(lines[k]);
        }
    }
    icon = dict_read::text(row, "icon");
    gotoTarget = dict_read::integer(row, "goto_target");
    gotoType = dict_read::integer(row, "goto_type");
    flash = dict_read::integer(row, "flash");
    langNum = dict_read::integer(row, "lang_num");
    para3 = dict_read::integer(row, "para3");
    para2 = dict_read::integer(row, "para2");
}

void ThreeDaysRewardInfo::analysisServerDic(engine::Ref* state)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(state);
    finished = dict_read::flag(dict, "finish");
    received = dict_read::flag(dict, "receive");
    progress = dict_read::integer(dict, "progress");
    aim = dict_read::integer(dict, "aim");
}

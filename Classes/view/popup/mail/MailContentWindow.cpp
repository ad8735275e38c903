#include "view/popup/mail/MailContentWindow.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"

#include "engine/base/Dictionary.h"

bool MailContentWindow::getsIfAttackFromFightingMail(const MailDataInfo* mail)
{
    return mail && mail->ifattack;
}

bool MailContentWindow::getsIfWinFromFightingMail(const MailDataInfo* mail)
{
    return mail && mail->ifwin;
}

int64_t MailContentWindow::getsArmyCountFromFightingMail(const MailDataInfo* mail)
{
    if (!mail) {
        return 0;
    }
    engine::Dictionary* totals = RVUsualMeths::dynamciCaseDict(mail->atkArmyTotal.getObject());
    int64_t sum = 0;
    for (const char* key : {"leftcnt", "hurt", "dead"}) {
        sum += static_cast<int64_t>(dict_read::number(totals, key));
    }
    return sum;
}

std::string MailContentWindow::getsPlayerNameFromDetectedDict(engine::Dictionary* dict)
{
    std::string name;
    if (!dict) {
        return RegionalController::shared()->getLangForKey1("115312", "1");
    }
    const std::string tag = dict_read::text(dict, "abbr");
    if (!tag.empty()) {
        name += "(" + tag + ")";
    }
    const std::string own = dict_read::text(dict, "name");
    if (!own.empty()) {
        return name + own;
    }
    const int count = dict_read::has(dict, "count") ? dict_read::integer(dict, "count") : 1;
    return name + RegionalController::shared()->getLangForKey1("115312", RV_ITOA(count));
}

// The typed report lists and the record-based mailbox: the battle detail table of a report with helpers on both
// sides, towers, fortifications and the defender's protection, and of a report with the defender's side only.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "ExMailData.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace host {
namespace {

engine::Dictionary* dictOf(std::initializer_list<std::pair<const char*, std::string>> values)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : values) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

engine::Dictionary* troop(const char* armId, int num, int dead, int kill, int hurt)
{
    return dictOf({{"armId", armId},
                   {"num", std::to_string(num)},
                   {"dead", std::to_string(dead)},
                   {"kill", std::to_string(kill)},
                   {"hurt", std::to_string(hurt)}});
}

engine::Array* listOf(std::vector<engine::Ref*> items)
{
    auto* list = engine::Array::create();
    for (engine::Ref* item : items) {
        list->addObject(item);
    }
    return list;
}

engine::Dictionary* helper(const char* name, engine::Array* army)
{
    auto* dict = dictOf({{"name", name}});
    dict->setObject(army, "armyInfo");
    return dict;
}

/// A battle report as the converter fills it; `full` adds the attacker's side, helpers, towers, fortifications and
/// the defender's protection.
MailDataInfo* battleReport(bool full)
{
    MailDataInfo* mail = MailDataInfo::create();
    mail->uid = "7001";
    mail->type = mail_type::kBattle;
    mail->atkUser = dictOf({{"name", "(EC)Brannoc"}});
    mail->defUser = dictOf({{"name", "Aldwin"}});
    mail->defReport = listOf({troop("107200", 2000, 120, 380, 260), troop("108100", 850, 40, 96, 61)});
    if (full) {
        mail->atkReport = listOf(
            {troop("107101", 1200, 380, 120, 210), troop("107302", 600, 75, 40, 18), troop("108000", 12345, 0, 0, 0)});
        mail->atkHelpReport = listOf({helper("Osric", listOf({troop("107000", 400, 120, 20, 35)}))});
        mail->defHelpReport =
            listOf({helper("Ysolde", listOf({troop("107201", 700, 50, 88, 42)})), engine::String::create("?")});
        mail->defTowerKill = listOf({dictOf({{"level", "3"}, {"kill", "140"}})});
        mail->defFortLost = listOf({dictOf({{"armId", "107000"}, {"num", "300"}, {"dead", "80"}, {"kill", "52"}})});
        mail->defProtectActivate = true;
    }
    return mail;
}

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailBattleDetailWindow",
    .className = "MailBattleDetailWindow",
    .show = popsUpOnRoot([] { return MailBattleDetailWindow::create(battleReport(true)); },
                         "MailBattleDetailWindow/m_upTitle"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailBattleDetailWindowDefenceOnly",
    .className = "MailBattleDetailWindow",
    .show = popsUpOnRoot([] { return MailBattleDetailWindow::create(battleReport(false)); },
                         "MailBattleDetailWindow/m_upTitle"),
    .close = leaveRootScene,
});

constexpr int32_t kHome = 1501 * 604 + 612;
constexpr int32_t kRebel = 710001;

/// One attack on a monster as the server sends it: `win` 1 won, 2 lost, any other missed.
void attack(ExMail& mail, int32_t ago, int32_t win, bool kill, bool first, int rewards)
{
    ExMail4MonsterContent& c = *mail.mutable_monstermail()->add_content();
    c.set_time(WorldData::shared()->getWorldTime() - ago);
    c.set_grid(kHome + 6 + ago % 7);
    c.set_win(win);
    c.set_killmonster(kill);
    c.mutable_monrst()->set_monsterid(kRebel);
    c.mutable_monrst()->set_firstkill(first);
    c.mutable_atkrst()->set_leftcnt(1840);
    c.mutable_atkrst()->set_woundedcnt(96);
    c.mutable_atkrst()->set_deadcnt(64);
    c.mutable_atkrst()->set_powerlost(win == 1 ? 0 : 12500);
    ExReward& reward = *c.mutable_reward();
    const int64_t amounts[] = {12000, 8000, 5000, 2000};
    for (int i = 0; i < rewards && i < 4; ++i) {
        reward.add_res(amounts[i]);
    }
    for (int i = 4; i < rewards; ++i) {
        ExBagItem& item = *reward.add_item();
        item.set_id(200001 + (i - 4));
        item.set_count(i - 2);
    }
    if (win == 1) {
        reward.set_exp(240);
    }
}

/// The grouped monster report as the mailbox holds it once its content has come: `held` of `total` reports.
MailFreakCellList* monsterGroup(int held, int total, int rewards)
{
    ExMail mail;
    mail.set_id(7100);
    mail.set_type(mail_type::kMonsterGroup);
    mail.set_time(WorldData::shared()->getWorldTime() - 600);
    mail.set_unread(3);
    mail.set_totalchatcnt(total);
    const int32_t kinds[][3] = {{1, 1, 1}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 1, 0}};
    for (int i = 0; i < held; ++i) {
        const auto& kind = kinds[i % 5];
        attack(mail, 600 + 1800 * i, kind[0], kind[1] != 0, kind[2] != 0, i == 0 ? rewards : 1 + i % 3);
    }
    auto* dict = engine::Dictionary::create();
    ReceiveUtil::parseMailInfo(mail, dict, true);
    MailFreakCellList* group = MailFreakCellList::create();
    group->analysis(dict);
    return group;
}

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailMonsterListWindow",
    .className = "MailMonsterListWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(
                MailMonsterListWindow::create(monsterGroup(5, 5, 6)), true);
        },
        "MailMonsterListWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailMonsterListWindowMore",
    .className = "MailMonsterListWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(
                MailMonsterListWindow::create(monsterGroup(3, 30, 1)), true);
        },
        "MailMonsterListWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host

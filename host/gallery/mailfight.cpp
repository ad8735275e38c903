// The battle detail of a city's defence with helpers on both sides, traps and the turret, and of a field battle
// between two lone players; the leader blocks of a battle report for both sides, their army bonuses, a scout
// report's reinforcing player and traps, the soldier icon of an occupation and the king of a throne mail.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/CommanderControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "receive/MailOptReceive.h"
#include "view/popup/mail/MailSoldierCell.h"
#include "view/popup/mail/MailTrapCell.h"
#include "view/popup/mail/MailUserArmyCell.h"
#include "view/popup/mail/MailsFightDetailWindow.h"
#include "view/popup/mail/MailsFightingLeaderCell.h"
#include "view/popup/mail/ThroneKingCell.h"
#include "view/popup/mail/armysMailParamCell.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include "DseMailOpt.pb.h"

#include <functional>
#include <string>

namespace host {
namespace {

// Cells in one row of the map. Adding it to a position moves one row on, and adding 1 moves one
// cell along the row.
constexpr int32_t kWidth = 1501;
constexpr int32_t kHome = kWidth * 604 + 612;
// Mail id of the city battle; the field battle takes the next one, 7302. The world state keeps
// mails under the id written as text, so the two must differ to stay apart.
constexpr int32_t kBattleId = 7301;
// Drawing order of the holder on the scene, high enough to lie above the windows.
constexpr int kOverWindows = 1000;
// The tag by which takeCells finds the holder again. It has to be the same number in both places,
// or the cells would stay on the scene.
constexpr int kCellsTag = 5402;
const engine::Color4B kGround{58, 40, 24, 255};

// The fate of one kind of troops. `left`, `dead` and `hurt` are parts of the same force, while
// `kill` counts enemies and is not part of the sum.
struct Unit {
    int32_t id;
    int32_t left;
    int32_t dead;
    int32_t kill;
    int32_t hurt;
};

// Builds one player of a battle with any number of troop kinds; an empty list gives a player
// without an army.
ExFightUser fighter(const char* uid, const char* name, int32_t pos, int32_t level, std::initializer_list<Unit> army)
{
    ExFightUser f;
    f.set_uid(uid);
    f.mutable_user()->set_userid(uid);
    f.mutable_user()->set_nickname(name);
    f.mutable_user()->set_level(level);
    f.set_pos(pos);
    for (const Unit& unit : army) {
        ExFightArmy& line = *f.add_army();
        line.set_armyid(unit.id);
        line.set_leftcnt(unit.left);
        line.set_deadcnt(unit.dead);
        line.set_killcnt(unit.kill);
        line.set_woundedcnt(unit.hurt);
        // The total is worked out so that it always agrees with its parts: 820 left, 260 dead and
        // 120 wounded make 1200. Kills are left out.
        line.set_totalcnt(unit.left + unit.dead + unit.hurt);
    }
    return f;
}

// Adds one army bonus to a fighter already in the mail. The reference must be to the stored
// fighter, since a bonus added to a copy would be lost.
void bonus(ExFightUser& f, int32_t effect, int64_t value)
{
    ExFightEff& e = *f.add_addprop();
    e.set_effid(effect);
    e.set_value(value);
}

/// Brannoc's war band with two allies against the player's city, held by the player and one ally.
ExMail cityDefence()
{
    ExMail m;
    m.set_id(kBattleId);
    m.set_type(6);
    m.set_time(WorldData::shared()->getWorldTime() - 1200);
    m.set_titleid(210011);
    m.set_messageid(210011);
    ExMail4Battle& b = *m.mutable_battlemail();
    // The attack comes from 907216 + 3002 = 910218, two rows from home, and the leader below is
    // placed on the same cell.
    b.set_fromgrid(kHome + 2 * kWidth);
    b.set_grid(kHome);
    b.set_win(true);
    b.set_fighttype(2);
    // `lead` refers to the fighter stored in the mail, so the bonuses that follow reach the
    // report. The first attacker is the leader and the two after him are helpers.
    ExFightUser& lead = *b.add_atkplayer() = fighter("npc-brannoc", "Brannoc", kHome + 2 * kWidth, 14,
                                                     {{107000, 820, 260, 410, 120}, {107100, 300, 90, 150, 40}});
    bonus(lead, 10, 15);
    bonus(lead, 12, 8);
    *b.add_atkplayer() = fighter("npc-edda", "Edda", kHome + 3 * kWidth + 8, 11, {{107200, 240, 60, 70, 30}});
    *b.add_atkplayer() = fighter("npc-osric", "Osric", kHome - 4 * kWidth + 2, 9, {{107000, 150, 50, 40, 20}});
    // The player is added first among the defenders, with the traps and the turret on his own
    // record; the ally who follows has troops only.
    ExFightUser& me = *b.add_defplayer() =
        fighter("me", "Aldwin", kHome, 16, {{107000, 1200, 180, 520, 90}, {107300, 400, 40, 160, 20}});
    bonus(me, 11, 20);
    bonus(me, 13, 10);
    // Traps use the same message as troops, but only left, dead and kill are passed on. The last
    // number of each Unit is just a filler here.
    for (const Unit& trap : {Unit{108000, 60, 40, 120, 0}, Unit{108100, 30, 20, 80, 0}}) {
        ExFightArmy& line = *me.add_trap();
        line.set_armyid(trap.id);
        line.set_leftcnt(trap.left);
        line.set_deadcnt(trap.dead);
        line.set_killcnt(trap.kill);
    }
    me.mutable_turret()->set_killcnt(95);
    me.mutable_turret()->set_deadcnt(0);
    me.mutable_turret()->set_leftcnt(1);
    *b.add_defplayer() = fighter("npc-wynn", "Wynn", kHome + 6, 12, {{107100, 180, 30, 60, 10}});
    b.mutable_atkaln()->set_name("Iron Wardens");
    b.mutable_atkaln()->set_abbrname("IRW");
    b.mutable_defaln()->set_name("Oakhold");
    b.mutable_defaln()->set_abbrname("OAK");
    // The totals are fixed numbers, the same for both sides, and do not follow the armies above.
    // Left, dead and wounded agree with the attackers: 820 + 300 + 240 + 150 = 1510 left, 460 dead
    // and 210 wounded. Anyone who changes those armies has to change these too.
    for (ExFightResult4User* side : {b.mutable_atkrst(), b.mutable_defrst()}) {
        side->set_killcnt(900);
        side->set_deadcnt(460);
        side->set_woundedcnt(210);
        side->set_leftcnt(1510);
        side->set_powerlost(1500);
        side->set_trapcost(60);
    }
    b.mutable_defrst()->set_win(true);
    b.set_defmaxarmy(2000);
    return m;
}

/// Two lone players meeting at a mine; the defender's army was already gone.
ExMail fieldBattle()
{
    ExMail m;
    // The next id after the city battle, so showing both does not overwrite one with the other.
    m.set_id(kBattleId + 1);
    m.set_type(6);
    m.set_time(WorldData::shared()->getWorldTime() - 600);
    ExMail4Battle& b = *m.mutable_battlemail();
    b.set_grid(kHome + 8);
    // Marks the player as the attacker, which fits the fighters below: here "me" is the one
    // attacking.
    b.set_attackside(true);
    b.set_win(true);
    b.set_fighttype(1);
    *b.add_atkplayer() = fighter("me", "Aldwin", kHome, 16, {{107200, 500, 20, 140, 15}});
    *b.add_defplayer() = fighter("npc-brannoc", "Brannoc", kHome + 2 * kWidth, 14, {});
    return m;
}

/// The soldier and trap kinds the player owns, so that their pictures show.
void ownKinds()
{
    // Indexing the maps creates an entry that is missing and leaves the other fields of one that
    // is there, so this may be called any number of times.
    WorldData* world = WorldData::shared();
    for (const char* kind : {"107000", "107100", "107200", "107300"}) {
        world->soldierKinds[kind].id = kind;
    }
    for (const char* kind : {"108000", "108100", "108200"}) {
        world->trapKinds[kind].id = kind;
    }
}

/// The battle mail as the mail replies leave it in the world state: listed, then opened.
MailDataInfo* delivered(const ExMail& mail)
{
    // The kinds are set up before the mail comes in, so that whatever is built from it finds them.
    // Callers that use delivered() need not call ownKinds themselves.
    ownKinds();
    DseMailOpt page;
    page.set_type(11);
    page.set_mailgroup(1);
    *page.add_mail() = mail;
    page.set_total(1);
    // One mail in one page, used for both replies. The copy differs only in its type, and the list
    // goes in before the contents, the order in which a mail is first known and then opened.
    DseMailOpt contents = page;
    contents.set_type(12);
    MailOptReceive::getMailListBack(page, 0);
    MailOptReceive::openMailBack(contents, 0);
    // The key is the mail's id as text, such as "7301". The result is null if the replies left no
    // such mail; otherwise it belongs to the world's map and is only borrowed here.
    const auto found = WorldData::shared()->mails.find(std::to_string(mail.id()));
    return found == WorldData::shared()->mails.end() ? nullptr : found->second.getObject();
}

// Sends the mail through the replies and not straight to the window, so the window reads what the
// reply code made of it.
BasePopWindow* detailOf(const ExMail& mail)
{
    return MailsFightDetailWindow::create(delivered(mail));
}

/// Cells of a report body laid on the root scene, above every window.
std::function<bool(Driver&, std::string*)> cellsOnRoot(std::function<void(engine::Node*)> lay, std::string shown)
{
    return opensOnRoot(
        [lay = std::move(lay)] {
            // Without a running scene there is nothing to attach to, so the step ends without
            // laying any cells.
            engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            if (!scene) {
                return;
            }
            // The cells stand on a report's ground, as in the reading window.
            engine::Node* holder = engine::LayerColor::create(kGround);
            holder->setTag(kCellsTag);
            // The holder joins the scene before `lay` runs, so the cells are added to a node that
            // is already on stage.
            scene->addChild(holder, kOverWindows, kCellsTag);
            lay(holder);
        },
        std::move(shown));
}

// Closes what cellsOnRoot has laid. The holder was added to the scene itself and not through the
// popup manager, so it has to be taken off here by its tag, before the root scene is left.
void takeCells(Driver& driver)
{
    if (engine::Node* scene = engine::Director::getInstance().getRunningScene()) {
        scene->removeChildByTag(kCellsTag);
    }
    leaveRootScene(driver);
}

// Puts a cell with the middle of its upper edge at (x, top), so cells of different heights line up
// at the top. A null cell is skipped, so one that could not be made does not stop the rest.
void place(engine::Node* holder, engine::Node* cell, float x, float top)
{
    if (!cell) {
        return;
    }
    cell->setAnchorPoint({0.5F, 1});
    cell->setPosition({x, top});
    holder->addChild(cell);
}

float screenTop()
{
    // Leaves a margin of 40 between the upper edge of the window and the first cell.
    return engine::Director::getInstance().getWinSize().height - 40;
}

// Makes a dictionary with text values only. Numbers are given as text as well, such as {"count",
// "1250"}, so the cells have to convert them.
engine::Dictionary* dictOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

// Keeps the entries in the order given, which is the order of the rows handed to the cell.
engine::Array* listOf(std::initializer_list<engine::Dictionary*> entries)
{
    auto* list = engine::Array::create();
    for (engine::Dictionary* entry : entries) {
        list->addObject(entry);
    }
    return list;
}

RV_GALLERY_ENTRY({
    .name = "mailfight/MailsFightDetailWindow",
    .className = "MailsFightDetailWindow",
    .show = popsUpOnRoot([] { return detailOf(cityDefence()); }, "MailsFightDetailWindow/m_closeBtn"),
    .close = leaveRootScene,
});

// Here the defender has no troops at all and the mail names no alliances, so the window has to
// cope with a side that is nearly empty.
RV_GALLERY_ENTRY({
    .name = "mailfight/MailsFightDetailWindowField",
    .className = "MailsFightDetailWindow",
    .show = popsUpOnRoot([] { return detailOf(fieldBattle()); }, "MailsFightDetailWindow/m_closeBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "mailfight/MailsFightingLeaderCell",
    .className = "MailsFightingLeaderCell",
    .show = cellsOnRoot(
        [](engine::Node* holder) {
            const float top = screenTop();
            MailsFightingLeaderCell* attacker = MailsFightingLeaderCell::create();
            // The figures repeat the side totals of cityDefence: 1500 power lost, written as a
            // negative number, then 900 killed, 210 wounded, 1510 left, no traps and 460 dead.
            attacker->setsParam(-1500, 900, 210, 1510, 0, 460);
            attacker->setName("(IRW)Brannoc", kHome + 2 * kWidth, true, "", "Lv.14");
            // The columns at 165 and 475 lie 155 to either side of 320, so the two leaders stand
            // side by side.
            place(holder, attacker, 165, top);
            MailsFightingLeaderCell* defender = MailsFightingLeaderCell::create();
            defender->setsParam(-820, 640, 90, 1600, 60, 220);
            defender->setName("(OAK)Aldwin Longstride", kHome, false, "portrait041", "Lv.16");
            place(holder, defender, 475, top);
            // The bare case: all figures 0, position 0, no portrait and no level. It goes 320
            // below the attacker, in the same column.
            MailsFightingLeaderCell* unplaced = MailsFightingLeaderCell::create();
            unplaced->setsParam(0, 0, 0, 0, 0, 0);
            unplaced->setName("Rebel Camp", 0, false, "", "");
            place(holder, unplaced, 165, top - 320);
        },
        "MailsFightingLeaderCell"),
    .close = takeCells,
});

RV_GALLERY_ENTRY({
    .name = "mailfight/armysMailParamCell",
    .className = "armysMailParamCell",
    .show = cellsOnRoot(
        [](engine::Node* holder) {
            // The attribute tables are built before the cells, which show bonuses that the mail
            // holds only as effect numbers and values.
            CommanderControl::getInstance()->buildAttributeTables();
            // One mail feeds both cells and the flag picks the side. The bonuses come from the
            // calls to bonus() in cityDefence, two for each leader.
            MailDataInfo* mail = delivered(cityDefence());
            const float top = screenTop();
            place(holder, armysMailParamCell::create(mail, true), 165, top);
            place(holder, armysMailParamCell::create(mail, false), 475, top);
        },
        "armysMailParamCell"),
    .close = takeCells,
});

RV_GALLERY_ENTRY({
    .name = "mailfight/MailUserArmyCell",
    .className = "MailUserArmyCell",
    .show = cellsOnRoot(
        [](engine::Node* holder) {
            // No mail is delivered in this entry, so the kinds have to be set up directly.
            ownKinds();
            float top = screenTop();
            engine::Array* army = listOf({dictOf({{"armyId", "107000"}, {"count", "1250"}}),
                                          dictOf({{"armyId", "107100"}, {"count", "480"}}),
                                          dictOf({{"armyId", "107300"}, {"count", "96"}})});
            MailUserArmyCell* helper = MailUserArmyCell::create(
                dictOf({{"pic", "portrait041"}, {"name", "Wynn"}, {"abbr", "OAK"}, {"lv", "12"}}), army, true);
            place(holder, helper, 320, top);
            // The next cell starts below this one's real height plus a gap of 10, because the
            // height can vary with the number of rows.
            top -= helper->getContentSize().height + 10;
            // A player without troops: the army is null instead of an empty list, and the "abbr"
            // key for the alliance is left out.
            MailUserArmyCell* empty = MailUserArmyCell::create(
                dictOf({{"pic", "portrait044"}, {"name", "Osric"}, {"lv", "9"}}), nullptr, true);
            place(holder, empty, 320, top);
            top -= empty->getContentSize().height + 10;
            // Trap rows use the keys "id" and "num", where the army rows above use "armyId" and
            // "count". The two lists cannot be swapped.
            engine::Array* traps =
                listOf({dictOf({{"id", "108000"}, {"num", "1200"}}), dictOf({{"id", "108100"}, {"num", "640"}}),
                        dictOf({{"id", "108200"}, {"num", "75"}})});
            place(holder, MailTrapCell::create(traps, true), 320, top);
        },
        "MailUserArmyCell"),
    .close = takeCells,
});

RV_GALLERY_ENTRY({
    .name = "mailfight/MailSoldierCell",
    .className = "MailSoldierCell",
    .show = cellsOnRoot(
        [](engine::Node* holder) {
            ownKinds();
            const float top = screenTop();
            // The three soldier cells try a count of seven digits, a count of 0 and a count of -1,
            // with the last flag set only on the first.
            place(holder, MailSoldierCell::create("107000", 1234567, true), 175, top);
            place(holder, MailSoldierCell::create("107200", 0, false), 465, top);
            place(holder, MailSoldierCell::create("107300", -1, false), 175, top - 140);
            // The king's cell shares this entry with the soldier cells. Only "MailSoldierCell" is
            // waited for, so the entry can count as shown even if this cell is missing.
            engine::Dictionary* throne = dictOf({{"kingIcon", "portrait041"},
                                                 {"allianceIcon", "AllianceFlag_Angel"},
                                                 {"kingName", "Aldwin"},
                                                 {"allianceName", "Oakhold"}});
            place(holder, ThroneKingCell::create(throne), 320, top - 300);
        },
        "MailSoldierCell"),
    .close = takeCells,
});

} // namespace
} // namespace host

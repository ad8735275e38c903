// The mail reading window on its built layouts: the picture, title and result of each kind, the read notice, paging
// by buttons and by a swipe, keeping, deleting (with the records that deleting frees), the header's share lock and
// buttons, and the report cells' heights, grids, looks and buttons.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/ButtonsMailCell.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailContentsSubjectCell.h"
#include "view/popup/mail/MailResCell.h"
#include "view/popup/mail/MailScoutCell.h"
#include "view/popup/mail/MailSoldierCell.h"
#include "view/popup/mail/MailTitleCell.h"
#include "view/popup/mail/MailsContentsCell.h"
#include "view/popup/mail/MailsFightingLeaderCell.h"
#include "view/popup/mail/MailsIconCell.h"
#include "view/popup/mail/MailsItemIconCells.h"
#include "view/popup/mail/MailsLabelCells.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceChat.pb.h"
#include "DceMailOpt.pb.h"
#include "ExBaseData.pb.h"
#include "ExMailData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

// Every value goes in as an engine::String, numbers included, so a count of 2000 is stored as the
// text "2000". Nested dictionaries and arrays do not fit the pair list; the tests add those
// afterwards with setObject.
engine::Dictionary* dict(Pairs pairs)
{
    auto* d = engine::Dictionary::create();
    for (const auto& [key, value] : pairs) {
        d->setObject(engine::String::create(value), key);
    }
    return d;
}

// Takes a 64-bit value because one test passes 5,000,000,000, which a 32-bit int cannot hold.
engine::Dictionary* reward(int type, int64_t value)
{
    return dict({{"type", std::to_string(type)}, {"value", std::to_string(value)}});
}

// The types cycle through 0 to 4 and each amount is 100, so rewards(9) holds the types 0, 1, 2, 3,
// 4, 0, 1, 2, 3. The tests use it for layout, where the number of entries matters and not what
// they are.
engine::Array* rewards(int count)
{
    auto* list = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        list->addObject(reward(i % 5, 100));
    }
    return list;
}

// Shared ground for the mail window tests: the helpers put records straight into the world's mail
// map, open windows on the popup layer, and then read back the nodes, the hints and the requests
// that resulted.
class MailReadingTest : public RequestTest {
protected:
    // The base fixture is set up first. The language texts are loaded here because nearly all
    // expected strings are looked up by key at run time rather than written out.
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = "me-1";
    }

    // Some tests switch the scene manager to the world scene. It is a singleton, so the id is put
    // back here, or the next test would start in that scene.
    void TearDown() override
    {
        SceneNewManager::getInstance()->setCurrentSceneId(SceneNewManager::kNoScene);
        RequestTest::TearDown();
    }

    // Files a record under its uid and returns a plain pointer. The local RefPtr ends with the
    // function, so afterwards the map's entry keeps the record alive: the pointer is good until
    // that entry is erased or replaced, unless something else holds the record. Storing a second
    // record under the same uid replaces the first. Status 1 means already read, so opening such a
    // record sends no read notice.
    template <class Record = MailDataInfo>
    static Record* stored(const std::string& uid, int type)
    {
        engine::RefPtr<Record> mail(Record::create());
        mail->uid = uid;
        mail->type = type;
        mail->listKind = MailDataInfo::categoryOfType(type);
        mail->status = 1;
        WorldData::shared()->mails[uid] = mail.get();
        return mail.get();
    }

    // A group with one monster entry, whose result decides picture, title and text. The position
    // packs both coordinates into one number with 1501 points to a row: 1501 * 10 + 20 = 15030
    // stands for x 20, y 10.
    static MailFreakCellList* monsterGroup(const std::string& uid, int result)
    {
        auto* group = stored<MailFreakCellList>(uid, mail_type::kMonsterGroup);
        engine::RefPtr<MailFreakInfo> entry(MailFreakInfo::create());
        entry->monsterId = "710001";
        entry->result = result;
        entry->xy = 1501 * 10 + 20;
        group->monsterList = engine::Array::create();
        group->monsterList->addObject(entry.get());
        return group;
    }

    // `left` is what remains of the attacker's army and `largest` the defender's greatest army.
    // Their ratio decides whether a lost attack counts as crushed: 10 of 2000 does, 300 of 2000
    // does not. Passing 0 for both leaves that rule out of play.
    static MailDataInfo* battle(const std::string& uid, bool attacked, bool won, int left, int largest)
    {
        MailDataInfo* mail = stored(uid, mail_type::kBattle);
        mail->ifattack = attacked;
        mail->ifwin = won;
        mail->atkUser = dict({{"name", "Bob"}});
        mail->defUser = dict({{"name", "Kai"}});
        mail->atkArmyTotal = dict({{"leftcnt", std::to_string(left)}});
        mail->defArmyTotal = dict({{"defmaxarmy", std::to_string(largest)}});
        return mail;
    }

    // Creates the window and shows it as a popup, which also triggers what opening does, such as
    // the read notice. The null check is an EXPECT because an ASSERT can only be used in a
    // function that returns void.
    MailContentWindow* open(MailDataInfo* mail)
    {
        MailContentWindow* window = MailContentWindow::create(mail);
        EXPECT_NE(window, nullptr);
        popups().addPopupInViewWithAnim(window, true);
        return window;
    }

    // The header is found by its type among the direct children of the title node. A window
    // without one gives null, so callers that go on to use the result depend on the header having
    // been built by create().
    static MailTitleCell* headerOf(MailContentWindow* window)
    {
        for (engine::Node* child : window->getTitleNode()->getChildren()) {
            if (auto* header = dynamic_cast<MailTitleCell*>(child)) {
                return header;
            }
        }
        return nullptr;
    }

    /// The delete button at the window's foot, which the layout gives the delete selector.
    static engine::ControlButton* deleteButtonOf(MailContentWindow* window)
    {
        // The cast gives null both when no child has that name and when the child is not a control
        // button, so one null check in the test covers both.
        return dynamic_cast<engine::ControlButton*>(window->getDownNode()->getChildByName("deleteButton"));
    }

    // Looks at direct children only and keeps their order, so tests can index the result as first,
    // second and last cell. A cell nested inside another cell is not found.
    template <class Cell>
    static std::vector<Cell*> cellsOf(engine::Node* parent)
    {
        std::vector<Cell*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* cell = dynamic_cast<Cell*>(child)) {
                found.push_back(cell);
            }
        }
        return found;
    }

    // The last hint among the layer's children wins. Hints said earlier in the same test are still
    // seen while they remain on the layer, and an empty string means that none is there.
    std::string lastHint()
    {
        std::string shown;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown = hint->getContentText()->getString();
            }
        }
        return shown;
    }

    // Holds what was sent since the last clearSent(), so tests clear after their setup to keep the
    // read notices of opening out of the counts.
    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }
};

// Picture, title and result line come from three static functions that need only the record, so no
// window is opened here. Each row gives one record and what all three must answer for it.
TEST_F(MailReadingTest, EachKindHasItsPictureTitleAndResult)
{
    struct Case {
        const char* name;
        MailDataInfo* mail;
        const char* picture;
        const char* title;
        bool banner;
        const char* key;
        bool victory;
    };
    // A won defence with battle type 2: the same flags on an attack would give another picture and
    // another result key.
    MailDataInfo* defended = battle("1", false, true, 0, 0);
    defended->battleType = 2;
    // 10 left against 2000 is below a tenth, so this lost attack gets the key 160925.
    MailDataInfo* crushed = battle("2", true, false, 10, 2000);
    crushed->battleType = 2;
    MailDataInfo* overrun = battle("3", true, true, 0, 0);
    // This flag gives a won attack its own result key, 160924.
    overrun->situationFlag = true;
    MailDataInfo* scout = stored("4", mail_type::kScout);
    scout->detectInfo = dict({{"result", "1"}});
    // The mail converter files the scout's outcome in the report's "user".
    MailDataInfo* nested = stored("11", mail_type::kScout);
    // Here the result lies one level down, under "user", while the record before has it at the
    // top. Both shapes must read as the same success.
    nested->detectInfo = engine::Dictionary::create();
    nested->detectInfo->setObject(dict({{"result", "1"}}), "user");
    MailDataInfo* camp = stored("5", mail_type::kOccupation);
    // With no entry to look at there is no picture name and no result key, yet the title and the
    // banner are still given.
    MailDataInfo* emptyGroup = stored<MailFreakCellList>("6", mail_type::kMonsterGroup);
    const std::vector<Case> cases = {
        {"defended wall", defended, "mail_tu_shoucheng.png", "160010", true, "160921", true},
        {"crushed attack", crushed, "mail_tu_zhandou00.png", "160010", true, "160925", false},
        {"overrun", overrun, "mail_tu_zhandou00.png", "160010", true, "160924", true},
        {"scout", scout, "mail_tu_zhencha.png", "160804", true, "160800", true},
        {"scout as converted", nested, "mail_tu_zhencha.png", "160804", true, "160800", true},
        {"camp without its user", camp, "mail_tu_zhanling.png", "160700", false, "", false},
        {"empty monster group", emptyGroup, "", "210010", true, "", false},
        {"slain monster", monsterGroup("7", 1), "mail_tu_guaiwu.png", "210010", true, "210017", true},
        {"lost to a monster", monsterGroup("8", 2), "mail_tu_guaiwu00.png", "210010", true, "210018", false},
        {"help", stored<MailShortageHelpCellInfo>("9", 9), "mail_tu_yuanzhu.png", "161000", true, "200080", true},
        {"system", stored("10", mail_type::kSystem), "mail_tu_zhencha.png", "160010", false, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailContentWindow::getsMailIconNameByMailInfo(c.mail), c.picture) << c.name;
        EXPECT_EQ(MailContentWindow::getsMailSubjectByMailInfo(c.mail), langText(c.title)) << c.name;
        const MailContentWindow::ResultLine line = MailContentWindow::resultLineOf(c.mail);
        EXPECT_EQ(line.shown, c.banner) << c.name;
        EXPECT_EQ(line.key, c.key) << c.name;
        EXPECT_EQ(line.victory, c.victory) << c.name;
    }
}

// The two functions read the same dictionary independently: one makes the shown name, the other
// tells whether the scouting succeeded.
TEST_F(MailReadingTest, AScoutedPlayerIsNamedWithItsTagOrCountedWhenNameless)
{
    RegionalController* texts = RegionalController::shared();
    struct Case {
        const char* name;
        engine::Dictionary* user;
        std::string shown;
        bool succeeded;
    };
    // A name wins over a count, and a tag is put before either in brackets. Without a name the
    // count is filled into the text 115312, and a missing count reads as 1. Empty strings act like
    // missing ones, so an empty tag leaves no "()" behind. Only the result "1" is a success; "0",
    // "2" and none at all are not.
    const std::vector<Case> cases = {
        {"tag and name", dict({{"abbr", "KNT"}, {"name", "Brannoc"}, {"result", "1"}}), "(KNT)Brannoc", true},
        {"name alone", dict({{"name", "Brannoc"}, {"result", "2"}}), "Brannoc", false},
        {"tagged camp", dict({{"abbr", "KNT"}, {"count", "3"}}), "(KNT)" + texts->getLangForKey1("115312", "3"), false},
        {"camp", dict({{"count", "5"}, {"result", "0"}}), texts->getLangForKey1("115312", "5"), false},
        {"empty tag and name", dict({{"abbr", ""}, {"name", ""}}), texts->getLangForKey1("115312", "1"), false},
        {"nothing", engine::Dictionary::create(), texts->getLangForKey1("115312", "1"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailContentWindow::getsPlayerNameFromDetectedDict(c.user), c.shown) << c.name;
        EXPECT_EQ(MailContentWindow::getsDetectResultFromDetectedDict(c.user), c.succeeded) << c.name;
    }
}

// Opening a report sends a read request in two cases: a single record whose status is 0, or a
// group with unread entries. Both must also be in the mail map.
TEST_F(MailReadingTest, AnUnreadReportIsMarkedReadOnceAndAGroupByItsUnreadCount)
{
    MailDataInfo* report = stored("21", mail_type::kBattle);
    report->status = 0;
    MailFreakCellList* group = monsterGroup("22", 1);
    group->groupUnread = 3;
    WorldData::shared()->mailCounts.unreadCategory1 = 5;
    // Complete enough to open, but never put in the map. The RefPtr keeps it alive, since no map
    // entry does.
    engine::RefPtr<MailDataInfo> loose(MailDataInfo::create());
    loose->uid = "23";
    loose->type = mail_type::kBattle;

    clearSent();
    open(report);
    open(group);
    open(loose.get());
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 2U) << "a record the mail map does not hold is not marked";
    EXPECT_EQ(ops[0].type(), mail_op::kMarkRead);
    EXPECT_EQ(ops[0].mailid(), 21);
    EXPECT_EQ(ops[1].mailid(), 22);
    // The group takes its whole unread count off at once, 5 - 3 = 2. The battle report opened
    // before it takes nothing off this counter.
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory1, 2);
    EXPECT_EQ(group->groupUnread, 0);

    // The report is set to read by hand, while the group already stands at 0 unread from its first
    // opening. Opening both again must send nothing.
    report->status = 1;
    clearSent();
    open(report);
    open(group);
    EXPECT_TRUE(mailOps().empty());
}

// Turning a page opens a further window on top instead of refilling the current one, so the test
// counts the windows on the page layer to see whether a swipe paged.
TEST_F(MailReadingTest, PagingFollowsTheMailboxPageAndASwipeMustPassHalfTheWidth)
{
    // Newest first: 31, 32, 33.
    int sent = 3000;
    // The times fall as 3000, 2999, 2998, which puts 31 first and 33 last in newest-first order.
    for (const char* uid : {"31", "32", "33"}) {
        stored(uid, mail_type::kBattle)->createTime = sent--;
    }
    PostController* posts = PostController::getInstance();
    // Fills the reading list that ifHasOtherEmail walks. It has to run after the records are
    // stored and before a window is created, because the window sets up its page buttons from that
    // list.
    posts->copyPostListByPageType(mail_type::kBattle);
    MailContentWindow* first = MailContentWindow::create(WorldData::shared()->mails["31"].getObject());
    ASSERT_NE(posts->ifHasOtherEmail("31", false), nullptr) << "the reading list holds the page's mails";
    // The flag picks the direction: false asks for the following mail, true for the one before.
    // Mail 31 is the newest, so it has a follower, 32, and nothing before it.
    EXPECT_EQ(posts->ifHasOtherEmail("31", false)->uid, "32");
    EXPECT_EQ(posts->ifHasOtherEmail("31", true), nullptr);
    // At the start of the list the button is disabled and its arrow turns grey; both are checked
    // because the arrow is a node of its own.
    EXPECT_FALSE(first->getPrevButton()->isEnabled());
    EXPECT_EQ(first->getPrevArrow()->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_TRUE(first->getNextButton()->isEnabled());

    MailContentWindow* window = open(WorldData::shared()->mails["31"].getObject());
    auto windowsOnPages = [this] { return cellsOf<MailContentWindow>(level(scene_level::kPage)).size(); };
    const size_t before = windowsOnPages();
    const engine::Vec2 start = window->getInfoList()->convertToWorldSpace({10, 10});
    const float half = engine::Director::getInstance().getWinSize().width / 2;
    // One touch serves all the swipes below. It begins once, and each moveTo gives a new end point
    // that is measured from the same start.
    engine::Touch touch(0, start);
    ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
    // The limit itself must not page: the distance has to be greater than half the width. On a
    // window 640 wide, 320 stays and 321 turns the page.
    touch.moveTo({start.x - half, start.y});
    window->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(windowsOnPages(), before) << "exactly half the width does not page";
    // A swipe to the right asks for the mail before. It is long enough this time, but 31 has none,
    // so no window is added.
    touch.moveTo({start.x + half + 1, start.y});
    window->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(windowsOnPages(), before) << "there is no mail before the first";

    touch.moveTo({start.x - half - 1, start.y});
    window->onTouchEnded(&touch, nullptr);
    ASSERT_EQ(windowsOnPages(), before + 1) << "one point past half the width pages to the next mail";
    // The newest window is the last child of the layer, and it must show 32, the follower of 31.
    EXPECT_EQ(cellsOf<MailContentWindow>(level(scene_level::kPage)).back()->getMail()->uid,
              posts->ifHasOtherEmail("31", false)->uid);

    // Switching paging off has to cover both ways of turning: the next button and its arrow
    // disappear, and the same swipe that worked a moment ago does nothing.
    window->setIfCanTurnPage(false);
    EXPECT_FALSE(window->getNextButton()->isVisible());
    EXPECT_FALSE(window->getNextArrow()->isVisible());
    touch.moveTo({start.x - half - 1, start.y});
    window->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(windowsOnPages(), before + 1) << "a chat link's report does not page";
}

// The keep flag and the hint change as soon as the button is pressed, without waiting for an
// answer from the server.
TEST_F(MailReadingTest, KeepingTogglesAtOnceAndAKeptMailIsNotDeleted)
{
    MailFreakCellList* group = monsterGroup("41", 1);
    MailContentWindow* window = open(group);
    MailTitleCell* header = headerOf(window);
    ASSERT_NE(header, nullptr);
    // The buttons are named the other way round from what one might expect: getUnSaveButton() is
    // the one seen while the mail is not kept, and getAddSaveButton() the one seen while it is.
    EXPECT_TRUE(header->getUnSaveButton()->isVisible());
    EXPECT_FALSE(header->getDeleteButton()->isVisible());

    clearSent();
    header->onAddSaveClick();
    EXPECT_EQ(group->save, 1);
    EXPECT_EQ(lastHint(), langText("160015"));
    EXPECT_TRUE(header->getAddSaveButton()->isVisible());
    EXPECT_FALSE(header->getUnSaveButton()->isVisible());
    // The mail is kept at this point, so the delete must stop early. That it also sends nothing is
    // shown further down, where only the keep and the release are among the requests.
    window->DeletedCallBack();
    EXPECT_TRUE(WorldData::shared()->mails.contains("41")) << "a kept mail stays";
    // The same toggle reached through the window instead of the header: it reads the current flag,
    // so the second call releases the mail.
    window->plusSaveCallBack();
    EXPECT_EQ(group->save, 0);
    EXPECT_EQ(lastHint(), langText("160016"));
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 2U);
    EXPECT_EQ(ops[0].type(), mail_op::kSave);
    EXPECT_EQ(ops[0].page(), 0);
    EXPECT_EQ(ops[0].mailid(), 41);
    EXPECT_EQ(ops[1].type(), mail_op::kUnsave);
}

// Deleting erases the map entry while window and header are still on screen. Both must hold a
// reference of their own, or reading the uid afterwards would touch a freed record.
TEST_F(MailReadingTest, DeletingAGroupLeavesTheWindowAndItsHeaderARecordToRead)
{
    // The map's entry is the record's only other holder: deleting erases it while the header still shows it.
    MailFreakCellList* monsters = monsterGroup("51", 1);
    MailContentWindow* window = open(monsters);
    clearSent();
    window->DeletedCallBack();
    EXPECT_FALSE(WorldData::shared()->mails.contains("51"));
    EXPECT_EQ(window->getMail()->uid, "51");
    EXPECT_EQ(headerOf(window)->getMail()->uid, "51");

    auto* gathering = stored<MailShortageCellInfo>("52", mail_type::kGatheringGroup);
    gathering->groupUnread = 2;
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    counts.countCategory1 = 4;
    counts.unreadCategory1 = 3;
    MailContentWindow* second = open(gathering);
    // Opening already takes the two unread entries off: 3 - 2 = 1. It also sets the group's own
    // count to 0.
    EXPECT_EQ(counts.unreadCategory1, 1) << "opening reads the group's two";
    // Opening used up the unread count, so it is filled again to give the delete something to take
    // off. The list loses one mail, 4 - 1 = 3, and the counter loses the two entries, 5 - 2 = 3.
    gathering->groupUnread = 2;
    counts.unreadCategory1 = 5;
    second->DeletedCallBack();
    EXPECT_FALSE(WorldData::shared()->mails.contains("52"));
    EXPECT_EQ(counts.countCategory1, 3);
    EXPECT_EQ(counts.unreadCategory1, 3) << "the delete takes the group's unread entries too";
    EXPECT_EQ(second->getMail()->groupUnread, 0);
    const std::vector<DceMailOpt> ops = mailOps();
    // Checked before back() is used, which must not be called on an empty vector. The count is a
    // lower bound because opening the second group sends its read request in between.
    ASSERT_GE(ops.size(), 2U);
    EXPECT_EQ(ops.back().type(), mail_op::kDelete);
}

// The button is visible on every kind tried here, but what pressing it does depends on the kind
// and on whether the mail is kept.
TEST_F(MailReadingTest, TheFootsDeleteButtonStandsOnEveryKindAndDeletesOnlyItsKinds)
{
    MailDataInfo* system = stored("54", mail_type::kSystem);
    system->sysDict = dict({{"rewardState", "1"}});
    MailDataInfo* note = stored("55", mail_type::kSystemNote);
    note->sysDict = engine::Dictionary::create();
    MailDataInfo* camp = stored("56", mail_type::kOccupation);
    camp->occupyUser = dict({{"result", "1"}});
    MailDataInfo* scout = stored("57", mail_type::kScout);
    scout->detectInfo = dict({{"result", "1"}});
    // All elements of a braced list must have one type, so the group pointer is cast to its base
    // record.
    for (MailDataInfo* mail : {battle("53", true, true, 0, 0), system, note, camp, scout,
                               static_cast<MailDataInfo*>(monsterGroup("58", 1))}) {
        MailContentWindow* window = open(mail);
        engine::ControlButton* button = deleteButtonOf(window);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << "type " << mail->type;
    }

    // A battle or occupation report stays where it is and nothing is asked.
    clearSent();
    // Each record is opened again and its delete called directly. Neither kind may lose its map
    // entry.
    for (const std::string uid : {"53", "56"}) {
        open(WorldData::shared()->mails[uid].getObject())->DeletedCallBack();
        EXPECT_TRUE(WorldData::shared()->mails.contains(uid));
    }
    // These records are stored as read, so opening them sends nothing either; an empty list
    // therefore speaks for the delete alone.
    EXPECT_TRUE(mailOps().empty());
    EXPECT_EQ(lastHint(), "");

    // A kept one says why it stays.
    MailDataInfo* kept = battle("59", true, true, 0, 0);
    // The kept check comes before the check of the kind: this is a battle report too, yet it gives
    // the hint that the two above did not.
    kept->save = 1;
    open(kept)->DeletedCallBack();
    EXPECT_EQ(lastHint(), langText("160015"));
    EXPECT_TRUE(mailOps().empty());
}

// A share sends one chat line and sets the time from which the report may be shared again. Until
// then a click sends nothing and only says how many minutes are left.
TEST_F(MailReadingTest, SharingLocksTheReportForTenMinutes)
{
    // Without an alliance the share button is hidden, so the player is given one first.
    WorldData::shared()->playerInfo.setAllianceId("100001");
    MailDataInfo* mail = battle("61", true, true, 0, 0);
    mail->defUser = dict({{"name", "Kai"}, {"allianceAbbrName", "ABC"}});
    MailContentWindow* window = open(mail);
    MailTitleCell* header = headerOf(window);
    // The title names the opponent with the alliance tag, "(ABC)Kai", while the chat line sent
    // below carries the plain name "Kai".
    EXPECT_EQ(header->getTitleText()->getString(),
              RegionalController::shared()->getLangForKey2("160914", langText("220164"), "(ABC)Kai"));
    clearSent();
    header->onShareClick();
    std::vector<DceChat> lines = sent<DceChat>();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].type(), 2);
    EXPECT_EQ(lines[0].subtype(), 4);
    EXPECT_EQ(lines[0].mailid(), 61);
    EXPECT_EQ(lines[0].content(), RegionalController::shared()->getLangForKey1("160933", "Kai"));
    EXPECT_EQ(lastHint(), langText("230650"));

    // Right after the first share the whole lock is left, so the hint says 10 and the number of
    // chat lines stays at one.
    header->onShareClick();
    EXPECT_EQ(sent<DceChat>().size(), 1U);
    EXPECT_EQ(lastHint(), RegionalController::shared()->getLangForKey1("230651", "10"));
    // A part of a minute is shown as a full one: 59 seconds left reads as 1, not 0.
    mail->nextShareTime = WorldData::shared()->getWorldTime() + 59;
    header->onShareClick();
    EXPECT_EQ(lastHint(), RegionalController::shared()->getLangForKey1("230651", "1"));
    // The chat's send result runs no reply callback, so sharing files none; the cell's success step, called on its
    // own, says the hint again.
    header->shareSuccess(nullptr);
    EXPECT_EQ(lastHint(), langText("230650"));
    EXPECT_EQ(sent<DceChat>().size(), 1U);

    MailDataInfo* scout = stored("62", mail_type::kScout);
    auto* content = dict({{"result", "1"}});
    // A scout report finds its player one level down, under "user", and the shared text puts the
    // tag before the name.
    content->setObject(dict({{"name", "Kai"}, {"abbr", "ABC"}}), "user");
    scout->detectInfo = content;
    EXPECT_EQ(MailTitleCell::shareTextOf(scout), RegionalController::shared()->getLangForKey1("230678", "(ABC)Kai"));
}

// Covers the reasons for hiding the button one by one: a crushed attack, a report opened from a
// chat link, and a player without an alliance.
TEST_F(MailReadingTest, TheShareButtonHidesOutsideAnAllianceOnACrushedAttackAndForAChatLink)
{
    WorldData::shared()->playerInfo.setAllianceId("100001");
    // The window is created but never opened, which is enough because create() already builds the
    // header and sets its buttons.
    auto shareShown = [](MailDataInfo* mail) {
        return headerOf(MailContentWindow::create(mail))->getShareButton()->isVisible();
    };
    // A tenth of 2000 is 200. With 300 left the report may be shared, with 199 in the next line it
    // may not.
    EXPECT_TRUE(shareShown(battle("71", true, false, 300, 2000))) << "a lost attack with a tenth of the defence";
    EXPECT_FALSE(shareShown(battle("72", true, false, 199, 2000)));
    EXPECT_TRUE(shareShown(battle("73", false, false, 10, 2000))) << "a defence is never crushed";
    MailDataInfo* linked = battle("74", true, true, 0, 0);
    // A report reached through a chat link hides all four header buttons. It is marked as kept
    // too, to show that the keep flag does not bring one of them back.
    linked->openedFromChat = true;
    linked->save = 1;
    MailTitleCell* header = headerOf(MailContentWindow::create(linked));
    for (engine::ControlButton* button :
         {header->getShareButton(), header->getAddSaveButton(), header->getUnSaveButton(), header->getDeleteButton()}) {
        EXPECT_FALSE(button->isVisible());
    }
    WorldData::shared()->playerInfo.setAllianceId("");
    EXPECT_FALSE(shareShown(battle("75", true, true, 0, 0)));
}

// An occupation record can exist before its details have arrived. The header must then come up
// without a picture instead of reading a null dictionary.
TEST_F(MailReadingTest, ACampHeaderIsBuiltOnlyOnceItsDictionaryCame)
{
    MailDataInfo* camp = stored("76", mail_type::kOccupation);
    // 15030 = 10 * 1501 + 20, which the full header shows as x 20, y 10.
    camp->occupyPointId = 1501 * 10 + 20;
    MailTitleCell* bare = MailTitleCell::create(camp);
    EXPECT_TRUE(bare->getHeadNode()->getChildren().empty()) << "no picture without the camp's dictionary";
    EXPECT_NE(bare->getTitleText()->getString(), langText("160703"));

    camp->occupyUser = dict({{"result", "1"}});
    MailTitleCell* full = MailTitleCell::create(camp);
    EXPECT_EQ(full->getHeadNode()->getChildren().size(), 1U);
    EXPECT_EQ(full->getTitleText()->getString(), langText("160701"));
    EXPECT_EQ(full->getContentText()->getString(), RegionalController::shared()->getLangForKey2("160902", "20", "10"));
}

// The notice carries the uid of the mail whose reward was taken, and an open header compares it
// with its own: "82" leaves mail 81 alone, "81" sets its reward state to "1".
TEST_F(MailReadingTest, TheRewardNoticeMarksOnlyItsOwnMail)
{
    MailDataInfo* mail = stored("81", mail_type::kSystem);
    mail->sysDict = dict({{"rewardState", "0"}});
    MailContentWindow* window = open(mail);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification(notice_mail::kGetRewardRefresh, engine::String::create("82"));
    EXPECT_EQ(dict_read::text(mail->sysDict, "rewardState"), "0");
    bus->postNotification(notice_mail::kGetRewardRefresh, engine::String::create("81"));
    EXPECT_EQ(dict_read::text(mail->sysDict, "rewardState"), "1");

    // Only the open window's header listens.
    mail->sysDict->setObject(engine::String::create("0"), "rewardState");
    // Makes sure the window was open until now. Otherwise the unchanged state at the end would
    // prove nothing about closing it.
    ASSERT_TRUE(popups().isOpenView(window));
    popups().removeAllPopupView();
    bus->postNotification(notice_mail::kGetRewardRefresh, engine::String::create("81"));
    EXPECT_EQ(dict_read::text(mail->sysDict, "rewardState"), "0");
}

// Checks the body's height, the places of the icons and the button row separately, each on cells
// built without a window.
TEST_F(MailReadingTest, ASystemMailStacksItsRewardsInRowsOfFourAndCollectsOnce)
{
    // Each call stores a fresh record under the same uid, so the heights do not influence one
    // another. A null list leaves the key out altogether, which is different from an empty list.
    auto body = [](engine::Array* list) {
        MailDataInfo* mail = stored("91", mail_type::kSystem);
        mail->sysDict = dict({{"rewardState", "0"}});
        if (list) {
            mail->sysDict->setObject(list, "rewardList");
        }
        return MailsContentsCell::create(mail);
    };
    const float subject = MailContentsSubjectCell::create("x")->getContentSize().height;
    // Five rewards need two rows of four places, and a row is 150 high: 2 * 150 + 25 = 325 below
    // the subject. Without a list only the 25 remain.
    EXPECT_FLOAT_EQ(body(rewards(5))->getContentSize().height, subject + 325);
    EXPECT_FLOAT_EQ(body(nullptr)->getContentSize().height, subject + 25);
    MailsContentsCell* three = body(rewards(3));
    std::vector<float> xs;
    for (MailsItemIconCells* icon : cellsOf<MailsItemIconCells>(three->getBaseNode())) {
        xs.push_back(icon->getPositionX());
    }
    // Three icons at 135 apart take 405, so a centred row starts at -202.5 and goes on at -67.5
    // and 67.5.
    EXPECT_EQ(xs, (std::vector<float>{-202.5F, -67.5F, 67.5F}));

    MailDataInfo* mail = stored("92", mail_type::kSystem);
    ButtonsMailCell* row = ButtonsMailCell::create(mail);
    EXPECT_EQ(row->getButton()->getTitleForState(engine::ControlState::Normal), langText("160301"));
    // The callback is called directly and not through the button, so one reward request goes out
    // although the button is disabled, and the button must still be disabled afterwards.
    row->setButtonEnabled(false);
    clearSent();
    row->buttonCallBack();
    EXPECT_FALSE(row->getButton()->isEnabled());
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), mail_op::kReward);
    EXPECT_EQ(ops[0].mailid(), 92);
}

// The entry's result decides the look: 1 is a kill and 5 a first kill, each with its own sprite,
// and 3 shows no kill mark at all. Only the plain kill gets the greater height.
TEST_F(MailReadingTest, AMonsterKillGrowsThePictureAndTheLossRowMarksNoPowerLost)
{
    MailsIconCell* killed = MailsIconCell::create(monsterGroup("101", 1));
    EXPECT_FLOAT_EQ(killed->getContentSize().height, MailsIconCell::kKilledHeight);
    EXPECT_TRUE(killed->getKillNode()->isVisible());
    EXPECT_TRUE(killed->getKillSprite()->isVisible());
    EXPECT_EQ(killed->getMessage()->getString(), langText("211054"));
    MailsIconCell* first = MailsIconCell::create(monsterGroup("102", 5));
    EXPECT_TRUE(first->getFirstKillSprite()->isVisible());
    EXPECT_LT(first->getContentSize().height, MailsIconCell::kKilledHeight);
    EXPECT_FALSE(MailsIconCell::create(monsterGroup("103", 3))->getKillNode()->isVisible());

    // An empty text with the victory flag off: the label hides, and only the background of the
    // defeat is shown.
    MailsLabelCells* lost = MailsLabelCells::create("", false);
    EXPECT_FALSE(lost->getVictoryLabel()->isVisible());
    EXPECT_TRUE(lost->getDefeatBg()->isVisible());
    EXPECT_FALSE(lost->getVictoryBg()->isVisible());
}

// A scouting that reached a point without a player is valid: it names no player, and it is no failure.
TEST_F(MailReadingTest, ASuccessfulScoutingThatFoundNoPlayerDoesNotReadAsFailed)
{
    // Collects the labels of the whole tree with a stack, since the text may sit at any depth. The
    // order in which they are found does not matter, as the result is only searched.
    const auto texts = [](engine::Node* root) {
        std::vector<std::string> found;
        std::vector<engine::Node*> open{root};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            if (auto* label = dynamic_cast<RVLabel*>(node)) {
                found.push_back(label->getString());
            }
            for (engine::Node* child : node->getChildren()) {
                open.push_back(child);
            }
        }
        return found;
    };
    // The two passes differ only in the result, so a player missing from the report cannot be what
    // makes the failure text appear.
    for (const int result : {1, 0}) {
        SCOPED_TRACE(result);
        ExMail mail;
        // Gives the ids 171 and 170, so each pass has a record of its own.
        mail.set_id(170 + result);
        mail.set_type(mail_type::kScout);
        mail.mutable_detectmail()->set_pttype(3);
        mail.mutable_detectmail()->set_result(result);
        auto* converted = engine::Dictionary::create();
        // Goes the way a real mail does: the message is converted to a dictionary, the dictionary
        // is filed into the stored record by uid, and the window reads it from there. A hand-made
        // dictionary would miss a result that the converter puts elsewhere.
        ReceiveUtil::parseMailInfo(mail, converted, true);
        const std::string uid = std::to_string(mail.id());
        MailDataInfo* scout = stored(uid, mail_type::kScout);
        PostController::getInstance()->refreshDetectPostContent(uid, converted);
        EXPECT_EQ(MailContentWindow::scoutResultOf(scout->detectInfo), result);
        MailContentWindow* window = open(scout);
        const std::vector<std::string> shown = texts(window->getContentNode());
        const bool failureText = std::find(shown.begin(), shown.end(), langText("160816")) != shown.end();
        EXPECT_EQ(failureText, result != 1);
        // Failure text and detail cell exclude each other: a success has the cell and no text, a
        // failure the text and no cell.
        EXPECT_EQ(cellsOf<MailsContentsCell>(window->getContentNode()).size(), result == 1 ? 1U : 0U);
        popups().removeAllPopupView();
    }
}

// The column under a report's picture: the detail cell, or a text in its place; a fortress battle's banner.
TEST_F(MailReadingTest, EachReportsColumnShowsItsDetailsOrTheTextOfItsOutcome)
{
    // Reads direct children only, so texts inside a detail cell are not mistaken for a text that
    // stands in its place. Both label classes are looked for, because the column uses plain labels
    // as well as the game's own.
    const auto body = [](engine::Node* column) {
        std::vector<std::string> texts;
        for (engine::Node* child : column->getChildren()) {
            if (auto* plain = dynamic_cast<engine::LabelTTF*>(child)) {
                texts.push_back(plain->getString());
            } else if (auto* label = dynamic_cast<RVLabel*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    };
    engine::SpriteFrame* blue = RVReloadRes::load_resource("tongyong_hengtiao_blue_02.png");
    ASSERT_NE(blue, nullptr);
    // A banner carries no name to search for, so it is recognised by the frame it draws. The frame
    // is checked for null first, as the comparison needs a real one.
    const auto banners = [blue](engine::Node* column) {
        int found = 0;
        for (engine::Node* child : column->getChildren()) {
            const auto* sprite = dynamic_cast<engine::Sprite*>(child);
            found += sprite && sprite->isFrameDisplayed(blue) ? 1 : 0;
        }
        return found;
    };
    const auto pointed = [](MailDataInfo* mail, int pointType) {
        mail->pointType = pointType;
        return mail;
    };
    const auto scout = [&](const std::string& uid, int result, int pointType) {
        MailDataInfo* mail = stored(uid, mail_type::kScout);
        mail->detectInfo = dict({{"result", std::to_string(result)}});
        return pointed(mail, pointType);
    };
    MailDataInfo* crushed = battle("301", true, false, 10, 2000);
    // The two crushed attacks have the same armies and differ only in the battle type: type 2
    // replaces the details with a text, type 1 keeps them.
    crushed->battleType = 2;
    MailDataInfo* crushedInTheField = battle("302", true, false, 10, 2000);
    crushedInTheField->battleType = 1;
    MailDataInfo* gone = battle("303", true, true, 0, 0);
    gone->situationFlag = true;
    const std::string monster = langText("210009", RVUsualMeths::getNameByPropId("710001"));
    // The point type changes the outcome in two ways. For a battle, 10 and 11 add the banner and a
    // text above the usual details, while 5 adds nothing. For a scouting with result 4, 8 gives
    // the text of an empty camp and 5 the general failure text.
    const struct {
        const char* name;
        MailDataInfo* mail;
        std::string text; // shown in place of the details, or empty
        bool details;
        bool banner;
    } cases[] = {
        {"crushed attack", crushed, langText("160909"), false, false},
        {"crushed outside a siege", crushedInTheField, "", true, false},
        {"enemy gone", gone, langText("160942"), false, false},
        {"fortress", pointed(battle("304", true, true, 0, 0), 10), langText("181023"), true, true},
        {"fortress of the kingdom", pointed(battle("305", true, true, 0, 0), 11), langText("181023"), true, true},
        {"field battle", pointed(battle("306", true, true, 0, 0), 5), "", true, false},
        {"scouted", scout("307", 1, 8), "", true, false},
        {"empty camp", scout("308", 4, 8), langText("180044"), false, false},
        {"nothing found", scout("309", 4, 5), langText("160816"), false, false},
        {"monster gone", monsterGroup("310", 4), monster, false, false},
        {"monster slain", monsterGroup("311", 1), "", true, false},
    };
    // Each case is checked against all of these texts, not just its own, so a column that shows a
    // second, wrong text fails as well. A case with an empty text must show none of them.
    const std::vector<std::string> outcomeTexts = {langText("160909"), langText("160942"), langText("181023"),
                                                   langText("180044"), langText("160816"), monster};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailContentWindow* window = open(c.mail);
        engine::Node* column = window->getContentNode();
        const std::vector<std::string> shown = body(column);
        for (const std::string& outcome : outcomeTexts) {
            const bool present = std::find(shown.begin(), shown.end(), outcome) != shown.end();
            EXPECT_EQ(present, outcome == c.text) << outcome;
        }
        EXPECT_EQ(cellsOf<MailsContentsCell>(column).size(), c.details ? 1U : 0U);
        EXPECT_EQ(banners(column), c.banner ? 1 : 0);
        // Closes the window before the next case, so that windows do not pile up over the run.
        popups().removeAllPopupView();
    }
}

// The same total of 1234 is shown as "~1,234" at level 1 and as "1,234" at level 3, while level 0
// adds no row at all.
TEST_F(MailReadingTest, ScoutTotalsAreApproximateBelowTheTopDetailLevel)
{
    // Comparing the whole list of values also proves that there is exactly one total row, not
    // merely that the right one is among them.
    auto totalShown = [](const char* level) {
        MailDataInfo* mail = stored("111", mail_type::kScout);
        mail->pointType = 5;
        auto* content = dict({{"result", "1"}, {"armyDetLv", level}});
        content->setObject(dict({{"total", "1234"}}), "defence");
        mail->detectInfo = content;
        std::vector<std::string> values;
        for (auto* row : cellsOf<MailContentsSubjectCell>(MailsContentsCell::create(mail)->getBaseNode())) {
            values.push_back(row->getValueLabel()->getString());
        }
        return values;
    };
    EXPECT_EQ(totalShown("1"), std::vector<std::string>{"~1,234"});
    EXPECT_EQ(totalShown("3"), std::vector<std::string>{"1,234"});
    EXPECT_TRUE(totalShown("0").empty());
}

// The height follows the entry's contents, and a missing reward list is not the same as an empty
// one: null gives 100, an empty list 70.
TEST_F(MailReadingTest, GatheringRowsGrowByTheirIconsAndShowTheirNotices)
{
    auto row = [](engine::Array* list, engine::Array* drops) {
        engine::RefPtr<MailShortageInfo> entry(MailShortageInfo::create());
        entry->level = 3;
        entry->reward = list;
        entry->drop = drops;
        return MailResCell::create(entry.get());
    };
    auto* taken = engine::Array::create();
    // An entry with the amount "0" and a player's name is no reward to draw but the notice of who
    // took the place, and that row is 110 high. Its keys are "t" and "v", unlike those that
    // reward() writes.
    taken->addObject(dict({{"t", "1"}, {"v", "0"}, {"name", "Bob"}}));
    MailResCell* occupied = row(taken, nullptr);
    EXPECT_FLOAT_EQ(occupied->getHeight(), 110);
    EXPECT_EQ(occupied->getOccupyLabel()->getString(), RegionalController::shared()->getLangForKey1("160603", "Bob"));
    EXPECT_FLOAT_EQ(row(nullptr, nullptr)->getHeight(), 100);
    EXPECT_FALSE(row(nullptr, nullptr)->getNameLabel()->isVisible());
    EXPECT_FLOAT_EQ(row(engine::Array::create(), nullptr)->getHeight(), 70);
    // The base of 70 grows by 150 for each row of up to four icons: four give 70 + 150 = 220, one
    // drop more gives 370, and nine need three rows, 70 + 450 = 520.
    EXPECT_FLOAT_EQ(row(rewards(4), nullptr)->getHeight(), 220);
    EXPECT_FLOAT_EQ(row(rewards(4), rewards(1))->getHeight(), 370);
    EXPECT_FLOAT_EQ(row(rewards(9), nullptr)->getHeight(), 520);
}

// A row starts at minus half its width. Three icons of 135 start at -202.5; a full row of four
// starts at -270. With five, the last one wraps to the left edge, 150 below the first, instead of
// being centred alone.
TEST_F(MailReadingTest, GatheringIconsCentreARowOfFewAndWrapAfterFour)
{
    auto icons = [](int count) {
        engine::RefPtr<MailShortageInfo> entry(MailShortageInfo::create());
        entry->level = 2;
        entry->reward = rewards(count);
        return cellsOf<MailsItemIconCells>(MailResCell::create(entry.get())->getBaseNode());
    };
    const std::vector<MailsItemIconCells*> three = icons(3);
    ASSERT_EQ(three.size(), 3U);
    EXPECT_FLOAT_EQ(three[0]->getPositionX(), -202.5F);
    EXPECT_FLOAT_EQ(three[2]->getPositionX(), -202.5F + 2 * 135);
    EXPECT_FLOAT_EQ(three[0]->getPositionY(), -70);
    const std::vector<MailsItemIconCells*> five = icons(5);
    ASSERT_EQ(five.size(), 5U);
    EXPECT_FLOAT_EQ(five[0]->getPositionX(), -270);
    EXPECT_FLOAT_EQ(five[4]->getPositionX(), -270);
    EXPECT_FLOAT_EQ(five[4]->getPositionY(), five[0]->getPositionY() - 150);
}

// Rows beyond the visible part of the list still exist as nodes, and a touch at their position
// must be refused, or a tap outside the list would act on a row nobody sees.
TEST_F(MailReadingTest, AGatheringRowScrolledOutOfTheListTakesNoTap)
{
    auto* group = stored<MailShortageCellInfo>("155", mail_type::kGatheringGroup);
    group->collectList = engine::Array::create();
    // Six rows of four rewards are meant to be taller than the list, so that the last one lies
    // outside it; the assertion below makes sure of that before the tap is tried.
    for (int i = 0; i < 6; ++i) {
        engine::RefPtr<MailShortageInfo> entry(MailShortageInfo::create());
        entry->level = 3;
        entry->pointId = 3003 + i;
        entry->reward = rewards(4);
        group->collectList->addObject(entry.get());
    }
    MailContentWindow* window = open(group);
    const std::vector<MailResCell*> shown = cellsOf<MailResCell>(window->getContentNode());
    ASSERT_EQ(shown.size(), 6U);
    const engine::Rect view = window->getScrollView()->getViewRect();
    engine::Node* link = shown.back()->getTouchNode();
    const engine::Vec2 at = link->convertToWorldSpace({link->getContentSize().width / 2, 5});
    ASSERT_FALSE(view.containsPoint(at)) << "the last row lies below the list";
    engine::Touch finger(0, at);
    EXPECT_FALSE(shown.back()->onTouchBegan(&finger, nullptr));
    engine::Node* first = shown.front()->getTouchNode();
    // The counterpart: the same spot on the first row, which is in view, is accepted. Without it
    // the refusal above could come from a row that takes no touch at all.
    engine::Touch near(0, first->convertToWorldSpace({first->getContentSize().width / 2, 5}));
    EXPECT_TRUE(shown.front()->onTouchBegan(&near, nullptr));
}

// A loss gets a minus sign and turns red. Amounts pass through unshortened by type, and entries
// the cell cannot read show "0".
TEST_F(MailReadingTest, IconsShowAmountsAsLossesAndReadAnyValueSafely)
{
    MailsItemIconCells* wood = MailsItemIconCells::create(reward(0, 12));
    wood->setLoss();
    EXPECT_EQ(wood->getNumLabel()->getString(), "-12");
    EXPECT_EQ(wood->getNumLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(MailsItemIconCells::create(reward(1, 5'000'000'000))->getNumLabel()->getString(),
              RV_ITOA_K(5'000'000'000))
        << "the wire's amounts are 64-bit";
    // A type 7 entry is an item whose value is a dictionary with id and count. Here it is the bare
    // text "3", which must end in "0" and not in a bad cast. The unknown type 12 does the same.
    EXPECT_EQ(MailsItemIconCells::create(dict({{"type", "7"}, {"value", "3"}}))->getNumLabel()->getString(), "0");
    EXPECT_EQ(MailsItemIconCells::create(reward(12, 40))->getNumLabel()->getString(), "0");
}

// Two different records lead to such a block: a system note shows its own message, an occupation
// with result "0" the text 160707.
TEST_F(MailReadingTest, PlainTextBlocksAreDrawnInTheEnginesDefaultFont)
{
    MailDataInfo* note = stored("161", mail_type::kSystemNote);
    note->sysDict = dict({{"msg", "The harvest festival begins at dawn."}});
    MailDataInfo* camp = stored("162", mail_type::kOccupation);
    camp->occupyUser = dict({{"result", "0"}});
    const std::pair<MailDataInfo*, std::string> cases[] = {{note, "The harvest festival begins at dawn."},
                                                           {camp, langText("160707")}};
    for (const auto& [mail, text] : cases) {
        SCOPED_TRACE(text);
        MailContentWindow* window = open(mail);
        engine::LabelTTF* block = nullptr;
        for (engine::Node* child : window->getContentNode()->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            // A block drawn with the game's own label would hold the same words, so the text alone
            // does not settle it; the class has to be checked too.
            EXPECT_FALSE(dynamic_cast<RVLabel*>(child) && dynamic_cast<RVLabel*>(child)->getString() == text)
                << "not the game's label, whose font follows the language";
            if (label && label->getString() == text) {
                block = label;
            }
        }
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getFontName(), "") << "no family named: the engine's default";
        EXPECT_FLOAT_EQ(block->getFontSize(), 18);
        // A width of 540 placed at -270 runs from -270 to 270, so the block is centred in the
        // column although its lines are set to the left.
        EXPECT_FLOAT_EQ(block->getDimensions().width, 540);
        EXPECT_EQ(block->getHorizontalAlignment(), engine::TextHAlignment::Left);
        EXPECT_FLOAT_EQ(block->getPositionX(), -270);
    }
}

TEST_F(MailReadingTest, AReportItemIsTimedByTheLastStampOfItsList)
{
    // Whether the item's picture carries the timed mark: the only sprite drawn on another sprite.
    const auto marked = [](MailsItemIconCells* cell) {
        // Searches the whole tree below the picture node, because the mark may sit at any depth.
        // The first sprite with a sprite as parent ends the search.
        std::vector<engine::Node*> open{cell->getPicNode()};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            if (dynamic_cast<engine::Sprite*>(node) && dynamic_cast<engine::Sprite*>(node->getParent())) {
                return true;
            }
            for (engine::Node* child : node->getChildren()) {
                open.push_back(child);
            }
        }
        return false;
    };

    // As the mail converter files a report's items: the stamps are integers.
    ExReward wire;
    // One item without stamps and one whose stamps are 0 and then a real time. Only the second may
    // be marked, which also shows that a 0 in front does not matter.
    ExBagItem* plain = wire.add_item();
    plain->set_id(200001);
    plain->set_count(3);
    ExBagItem* timed = wire.add_item();
    timed->set_id(200002);
    timed->set_count(1);
    timed->add_timelist(0);
    timed->add_timelist(1700003600);
    auto* converted = engine::Array::create();
    ReceiveUtil::parseRewardInfoEx(wire, converted);
    ASSERT_EQ(converted->count(), 2U);
    EXPECT_FALSE(marked(MailsItemIconCells::create(converted->objectAt<engine::Dictionary>(0))));
    EXPECT_TRUE(marked(MailsItemIconCells::create(converted->objectAt<engine::Dictionary>(1))));

    struct Case {
        engine::Ref* last;
        bool timed;
    };
    // Only an integer above 0 counts as a time. Strings never do, not even "3600", and the
    // malformed or overlong ones are here to show that they are passed over without harm.
    const Case cases[] = {
        {engine::Integer::create(3600), true},
        {engine::Integer::create(0), false},
        {engine::Integer::create(-5), false},
        {engine::String::create("3600"), false},
        {engine::String::create("0"), false},
        {engine::String::create("-7"), false},
        {engine::String::create("-"), false},
        {engine::String::create("--"), false},
        {engine::String::create(""), false},
        {engine::String::create("12ab"), false},
        {engine::String::create("99999999999999999999"), false},
        {engine::Dictionary::create(), false},
    };
    for (const Case& c : cases) {
        auto* stamps = engine::Array::create();
        // The first stamp is a positive integer in every case, so a cell that looked at any stamp
        // but the last would mark them all and fail the rows that expect no mark.
        stamps->addObject(engine::Integer::create(1));
        stamps->addObject(c.last);
        engine::Dictionary* value = dict({{"itemId", "200002"}, {"count", "1"}});
        value->setObject(stamps, "timeList");
        auto* entry = dict({{"type", "7"}});
        entry->setObject(value, "value");
        const auto* text = dynamic_cast<engine::String*>(c.last);
        EXPECT_EQ(marked(MailsItemIconCells::create(entry)), c.timed) << (text ? text->getCString() : "a number");
    }
}

// An empty troop list and a missing one must give the same height, so that no blank strip is left
// where the grid would stand.
TEST_F(MailReadingTest, AnOccupationWithoutTroopsAddsNoGrid)
{
    MailDataInfo* camp = stored("121", mail_type::kOccupation);
    camp->occupyUser = dict({{"result", "1"}});
    camp->occupyArms = engine::Array::create();
    MailContentWindow* window = open(camp);
    camp->occupyArms = nullptr;
    MailContentWindow* without = open(camp);
    EXPECT_FLOAT_EQ(window->getTotalHeight(), without->getTotalHeight());
}

// Both layouts are built around x = 0: the attacker's cell begins one width to the left of it and
// the defender's right at it.
TEST_F(MailReadingTest, TheBattleLeadersStandEitherSideOfTheCentreAndTroopsFillRowsOfTwo)
{
    MailDataInfo* mail = battle("131", true, true, 0, 0);
    MailsContentsCell* body = MailsContentsCell::create(mail);
    const std::vector<MailsFightingLeaderCell*> leaders = cellsOf<MailsFightingLeaderCell>(body->getBaseNode());
    ASSERT_EQ(leaders.size(), 2U);
    EXPECT_FLOAT_EQ(leaders[0]->getPositionX(), -leaders[0]->getContentSize().width) << "the attacker, left";
    EXPECT_FLOAT_EQ(leaders[1]->getPositionX(), 0);

    // Counts the cells of a window that is really opened, since the troop grid belongs to the
    // window's column and not to a cell of its own.
    auto troops = [this](int count) {
        MailDataInfo* camp = stored("132", mail_type::kOccupation);
        camp->occupyUser = dict({{"result", "1"}});
        camp->occupyArms = engine::Array::create();
        for (int i = 0; i < count; ++i) {
            camp->occupyArms->addObject(dict({{"armyId", "107200"}, {"armyNum", "50"}}));
        }
        return cellsOf<MailSoldierCell>(open(camp)->getContentNode());
    };
    const std::vector<MailSoldierCell*> five = troops(5);
    ASSERT_EQ(five.size(), 5U);
    const float w = five[0]->getContentSize().width;
    // The column is 640 wide and centred on 0, so a pair of width w begins at (640 - 2w) / 2 - 320
    // = -w. Index 4 falls in the third row, 4 / 2 = 2, which puts it two cell heights below the
    // first. A single troop is centred alone, at -w / 2.
    EXPECT_FLOAT_EQ(five[4]->getPositionX(), (640 - 2 * w) / 2 - 320) << "the fifth takes the left place";
    EXPECT_FLOAT_EQ(five[4]->getPositionY(), five[0]->getPositionY() - 2 * five[0]->getContentSize().height);
    const std::vector<MailSoldierCell*> one = troops(1);
    ASSERT_EQ(one.size(), 1U);
    EXPECT_FLOAT_EQ(one[0]->getPositionX(), (640 - w) / 2 - 320);
}

// The same cell class draws both the player's own scout report and the warning of having been
// scouted. The warning has one more line of text, and coordinates and tap area move together by
// 30.
TEST_F(MailReadingTest, TheScoutedWarningSaysWhatWasScoutedAndLiftsItsCoordinatesThirtyPoints)
{
    auto scoutCell = [](int type, int pointType, engine::Dictionary* user) {
        // Type and point type go into the uid, so the records do not replace each other and the
        // first report stays valid while the warnings are compared with it.
        MailDataInfo* mail = stored("151-" + std::to_string(type) + "-" + std::to_string(pointType), type);
        mail->pointType = pointType;
        auto* content = engine::Dictionary::create();
        if (user) {
            content->setObject(user, "user");
        }
        (type == mail_type::kScouted ? mail->detectedInfo : mail->detectInfo) = content;
        return MailScoutCell::create(mail);
    };
    RegionalController* texts = RegionalController::shared();
    // The first argument is empty because the user dictionary of the warnings has a point but no
    // name.
    auto scouted = [&](const char* what) { return texts->getLangForKey2("160812", "", langText(what)); };
    // The point types 2 and 7 share a text. For 10 and 11 the lookup key is itself a sentence, and
    // it has to match character for character.
    const std::pair<int, std::string> lines[] = {
        {1, scouted("160813")},
        {2, scouted("160815")},
        {3, scouted("160814")},
        {7, scouted("160815")},
        {10, langText("xx玩家侦查了你的要塞")},
        {11, langText("xx玩家侦查了你的要塞")},
    };
    MailScoutCell* report = scoutCell(mail_type::kScout, 1, dict({{"pointId", "3003"}, {"name", "Kai"}}));
    EXPECT_FALSE(report->getContentText()->isVisible());
    // 3003 = 2 * 1501 + 1, so the point is shown as x 1, y 2.
    EXPECT_EQ(report->getPosText()->getString(), texts->getLangForKey2("160902", "1", "2"));
    for (const auto& [pointType, line] : lines) {
        MailScoutCell* warning = scoutCell(mail_type::kScouted, pointType, dict({{"pointId", "3003"}}));
        EXPECT_TRUE(warning->getContentText()->isVisible()) << pointType;
        EXPECT_EQ(warning->getContentText()->getString(), line) << pointType;
        EXPECT_FLOAT_EQ(warning->getPosText()->getPositionY(), report->getPosText()->getPositionY() + 30);
        EXPECT_FLOAT_EQ(warning->getPointNode()->getPositionY(), report->getPointNode()->getPositionY() + 30);
    }
    // The tap area and the underline follow the coordinates' width; the tap area keeps its own height, taller than
    // the text, so that a tap on the top of the coordinates counts too.
    engine::Node* link = report->getPointNode();
    // The label's content size does not include its scale, so the expected width is multiplied by
    // it.
    EXPECT_FLOAT_EQ(link->getContentSize().width,
                    report->getPosText()->getContentSize().width * report->getPosText()->getOriginScaleX());
    EXPECT_FLOAT_EQ(link->getContentSize().height, 30) << "the layout's height";
    EXPECT_GT(link->getContentSize().height, report->getPosText()->getContentSize().height);
    // One point below the top edge of the 30-point area, which is higher than the text reaches.
    engine::Touch top(0, link->convertToWorldSpace({link->getContentSize().width / 2, 29}));
    EXPECT_TRUE(report->onTouchBegan(&top, nullptr));
}

// A record without its player has no position to go to. The cell must leave the coordinates blank
// and must not act on a tap.
TEST_F(MailReadingTest, AScoutSummaryWithoutItsPlayerShowsNoCoordinatesAndTakesNoTap)
{
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    // Serves as a probe: a tap that goes to a map position closes every window, so this one
    // staying open shows that the tap went nowhere. The cell is added to it.
    BasePopWindow* under = TestWindow::create();
    popups().addPopupView(under, false, true, nullptr);
    MailDataInfo* scout = stored("152", mail_type::kScout);
    scout->detectInfo = dict({{"result", "1"}});
    MailScoutCell* bare = MailScoutCell::create(scout);
    under->addChild(bare);
    EXPECT_EQ(bare->getPicNode()->getChildrenCount(), 0U) << "no portrait without the player";
    EXPECT_TRUE(bare->getPosText()->getString().empty());
    engine::Node* link = bare->getPointNode();
    engine::Touch finger(0, link->convertToWorldSpace({link->getContentSize().width / 2, 5}));
    // The end of a touch is passed on only if its beginning was accepted. Either is allowed here:
    // refusing the touch, or taking it and doing nothing.
    if (bare->onTouchBegan(&finger, nullptr)) {
        bare->onTouchEnded(&finger, nullptr);
    }
    EXPECT_TRUE(popups().isOpenView(under)) << "a tap without a position goes nowhere";

    // A resource help without entries still shows the default portrait, and no name.
    auto* help = stored<MailShortageHelpCellInfo>("153", mail_type::kResourceHelpGroup);
    help->collectList = engine::Array::create();
    MailScoutCell* empty = MailScoutCell::create(help);
    EXPECT_EQ(empty->getPicNode()->getChildrenCount(), 1U);
    EXPECT_TRUE(empty->getNameLabel()->getString().empty());
    EXPECT_TRUE(empty->getPosText()->getString().empty());
}

// Only the vertical distance separates a tap from a drag, and the limit of 10 still counts as a
// tap.
TEST_F(MailReadingTest, AScoutTargetsCoordinatesAreATapWithinTenPointsUpOrDown)
{
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    BasePopWindow* under = TestWindow::create();
    popups().addPopupView(under, false, true, nullptr);
    MailDataInfo* scout = stored("154", mail_type::kScout);
    auto* content = engine::Dictionary::create();
    content->setObject(dict({{"pointId", "3003"}, {"name", "Kai"}}), "user");
    scout->detectInfo = content;
    MailScoutCell* cell = MailScoutCell::create(scout);
    under->addChild(cell);
    engine::Node* link = cell->getPointNode();
    // Presses near the lower edge of the coordinates, moves by the given offset and lets go. The
    // return value only tells whether the press was accepted, so the effect is read from the
    // window below.
    auto tap = [&](engine::Vec2 by) {
        engine::Touch finger(0, link->convertToWorldSpace({link->getContentSize().width / 2, 5}));
        if (!cell->onTouchBegan(&finger, nullptr)) {
            return false;
        }
        finger.moveTo(finger.getLocation() + by);
        cell->onTouchEnded(&finger, nullptr);
        return true;
    };
    EXPECT_TRUE(tap({0, 11}));
    EXPECT_TRUE(popups().isOpenView(under)) << "a drag is no tap";
    // Moves 60 sideways and exactly 10 down, and is still a tap. It comes last because it closes
    // the window that holds the cell.
    EXPECT_TRUE(tap({60, -10}));
    EXPECT_FALSE(popups().isOpenView(under)) << "every window closes";
}

} // namespace
} // namespace testing_popup

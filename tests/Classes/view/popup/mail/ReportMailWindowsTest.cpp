// The report mail windows on their built layouts: keeping and deleting, the content request and its arrival, the
// scout report's sections, its share and its cool-down, the camp and gathering reports built twice, the monster
// chest, the world boss report's figures and rewards, and the reward mail's links, rows and refusals.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/NormalDataInfo.h"
#include "model/WorldData.h"
#include "receive/MailOptReceive.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/DetectSectionCells.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/MailDetectWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MonsterAttackPopUpWindow.h"
#include "view/popup/mail/OccupyMailWindow.h"
#include "view/popup/mail/ReportPreviewCells.h"
#include "view/popup/mail/ResourceMailWindow.h"
#include "view/popup/mail/WorldBossMailWindow.h"
#include "view/popup/mail/WorldBossRewardMailWindow.h"
#include "view/popup/player/RoleInfoWindow.h"

#include "DceChat.pb.h"
#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelProtocol.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

// Puts every value in as a string, figures included, since the reports hold their numbers as text.
// Nested dictionaries and lists are added by the caller afterwards.
engine::Dictionary* dictOf(Pairs pairs)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : pairs) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

/// The first node of that name in the tree under `root`, the layouts' member names included.
engine::Node* named(engine::Node* root, std::string_view name)
{
    // A null root is accepted, so a lookup can follow another lookup that found nothing.
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    // Depth first: a match inside an earlier child wins over a later sibling with the same name.
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// Whether any label in the tree under `root` reads `text`.
bool shows(engine::Node* root, const std::string& text)
{
    // The whole text has to match, so "5" is not found inside "1,234,567". Visibility is not
    // looked at, so a hidden label counts as well.
    if (const auto* label = dynamic_cast<const engine::LabelProtocol*>(root); label && label->getString() == text) {
        return true;
    }
    for (engine::Node* child : root->getChildren()) {
        if (shows(child, text)) {
            return true;
        }
    }
    return false;
}

// Takes any object and keeps the order, which lets a test place a plain string among dictionaries
// and check that it is passed over.
engine::Array* listOf(std::initializer_list<engine::Ref*> items)
{
    auto* list = engine::Array::create();
    for (engine::Ref* item : items) {
        list->addObject(item);
    }
    return list;
}

// Most tests store a mail, give it report data, create its window directly and read the result
// from accessors or the node tree. Only those that need a popup on the stack go through the popup
// manager.
class ReportMailWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        // Reports recognise the player's own entry by this uid: the boss report picks its damage
        // with it, and the scouted notice opens the own profile with it.
        WorldData::shared()->playerInfo.uid = "me-1";
    }

    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }

    /// A report in the mail map, its content in.
    MailDataInfo* stored(const std::string& uid, int type, bool group = false)
    {
        // Held through the base type, so one path fills in both a plain mail and a group record.
        // The monster windows are given the group record.
        engine::RefPtr<MailDataInfo> mail;
        if (group) {
            mail = MailFreakCellList::create();
        } else {
            mail = MailDataInfo::create();
        }
        mail->uid = uid;
        mail->type = type;
        // Follows from the type. The boss reward mail shares type 29 with the boss report, so its
        // tests set the kind to 1 themselves afterwards.
        mail->listKind = MailDataInfo::categoryOfType(type);
        mail->contentRead = true;
        // Storing under a uid already in use replaces the earlier mail, which the portrait test
        // does in each round.
        WorldData::shared()->mails[uid] = mail.get();
        return mail.get();
    }

    // The target's point 3003 is 2 * 1501 + 1 on a map 1501 points wide, so it reads as X 1, Y 2
    // wherever the place is shown.
    static engine::Dictionary* target(const std::string& abbr = "ABC", const std::string& name = "Kai")
    {
        return dictOf({{"abbr", abbr}, {"name", name}, {"pointId", "3003"}, {"lv", "7"}, {"uid", "npc-kai"}});
    }
};

// --- keeping, deleting and the content -----------------------------------------------------------------------------

TEST_F(ReportMailWindowsTest, KeepingBlocksDeleteAndDeleteAsksThenSendsOnce)
{
    MailDataInfo* mail = stored("701", 7);
    mail->detectInfo = engine::Dictionary::create();
    mail->detectInfo->setObject(target(), "user");
    // The test holds its own reference, because it still reads the window after the confirmed
    // delete.
    engine::RefPtr<MailDetectWindow> window = MailDetectWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    EXPECT_TRUE(window->getKeepButton()->isVisible());
    EXPECT_FALSE(window->getUnkeepButton()->isVisible());

    clearSent();
    // One handler does both: on a mail that is not kept it sends type 21 and keeps it, and the
    // next call sends 22 and releases it. The flag and the buttons change at once, without a
    // reply.
    window->onAddSaveClick();
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 21);
    EXPECT_EQ(ops[0].page(), 0);
    EXPECT_EQ(ops[0].mailid(), 701);
    EXPECT_EQ(mail->save, 1);
    EXPECT_TRUE(window->getUnkeepButton()->isVisible());
    EXPECT_FALSE(window->getKeepButton()->isVisible());

    clearSent();
    // Remembered so that a confirmation opening on top would be noticed as a change of the current
    // popup.
    BasePopWindow* before = popups().getCurrentPopupView();
    window->onDeleteClick();
    EXPECT_TRUE(mailOps().empty());
    EXPECT_EQ(popups().getCurrentPopupView(), before) << "no confirmation for a kept mail";

    window->onAddSaveClick();
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 22);
    EXPECT_EQ(mail->save, 0);

    // The confirmed delete drops the mailbox's reference; the window still holds the record.
    clearSent();
    // Calls the confirmation's handler directly, without going through the question. The mail
    // leaves the map as soon as the request is sent.
    window->onOkDeleteMail();
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 31);
    ASSERT_EQ(ops[0].mailids_size(), 1);
    EXPECT_EQ(ops[0].mailids(0), 701);
    EXPECT_FALSE(WorldData::shared()->mails.contains("701"));
    EXPECT_EQ(window->getMail()->uid, "701");
}

TEST_F(ReportMailWindowsTest, AKeptReportOpensShowingKeptInEveryWindow)
{
    // The lambdas capture nothing and so convert to plain function pointers. They return the base
    // node because the window classes differ. A listKind of 0 means that the category derived from
    // the type is used.
    const struct {
        const char* window;
        int type;
        bool group;
        int listKind;
        engine::Node* (*open)(MailDataInfo*);
    } windows[] = {
        {"scout", 7, false, 0, [](MailDataInfo* m) -> engine::Node* { return MailDetectWindow::create(m); }},
        {"monster attack", 3, true, 0,
         [](MailDataInfo* m) -> engine::Node* { return MonsterAttackPopUpWindow::create(m); }},
        {"occupation", 4, false, 0, [](MailDataInfo* m) -> engine::Node* { return OccupyMailWindow::create(m); }},
        {"gathering", 5, false, 0, [](MailDataInfo* m) -> engine::Node* { return ResourceMailWindow::create(m); }},
        {"world boss", 29, false, 0, [](MailDataInfo* m) -> engine::Node* { return WorldBossMailWindow::create(m); }},
        {"world boss reward", 29, false, 1,
         [](MailDataInfo* m) -> engine::Node* { return WorldBossRewardMailWindow::create(m); }},
        {"monster list", 3, true, 0,
         [](MailDataInfo* m) -> engine::Node* {
             return MailMonsterListWindow::create(static_cast<MailFreakCellList*>(m));
         }},
    };
    int uid = 780;
    for (const auto& w : windows) {
        // Each window is built once for a kept mail and once for one that is not, under a new uid
        // every time, so no state of the first can decide the second.
        for (const int save : {1, 0}) {
            MailDataInfo* mail = stored(std::to_string(uid++), w.type, w.group);
            if (w.listKind != 0) {
                mail->listKind = w.listKind;
            }
            mail->save = save;
            engine::Node* window = w.open(mail);
            ASSERT_NE(window, nullptr) << w.window;
            // The layout names read the other way round from what is shown: m_addSaveBtn is the
            // visible one when the mail is kept, m_unSaveBtn when it is not.
            engine::Node* kept = named(window, "m_addSaveBtn");
            engine::Node* unkept = named(window, "m_unSaveBtn");
            ASSERT_TRUE(kept && unkept) << w.window;
            EXPECT_EQ(kept->isVisible(), save == 1) << w.window << ", save " << save;
            EXPECT_EQ(unkept->isVisible(), save == 0) << w.window << ", save " << save;
        }
    }
}

TEST_F(ReportMailWindowsTest, TheDeleteAndShareButtonsKeepTheirLayoutsTitles)
{
    // The four windows whose button titles are checked, one layout name each. As in the table
    // above, a listKind of 0 leaves the derived category alone.
    const struct {
        const char* layout;
        int type;
        bool group;
        int listKind;
        engine::Node* (*open)(MailDataInfo*);
    } windows[] = {
        {"MonsterAttackPopUpWindow", 3, true, 0,
         [](MailDataInfo* m) -> engine::Node* { return MonsterAttackPopUpWindow::create(m); }},
        {"WorldBossMailWindow", 29, false, 0,
         [](MailDataInfo* m) -> engine::Node* { return WorldBossMailWindow::create(m); }},
        {"WorldBossRewardMailView", 29, false, 1,
         [](MailDataInfo* m) -> engine::Node* { return WorldBossRewardMailWindow::create(m); }},
        {"MailDetectWindow", 7, false, 0, [](MailDataInfo* m) -> engine::Node* { return MailDetectWindow::create(m); }},
    };
    int uid = 800;
    for (const auto& w : windows) {
        // The built layout with another title on its delete button: the window shows the layout's.
        std::ifstream in(std::string(RV_TEST_BUILD_DIR) + "/content/layouts/" + w.layout + ".xml");
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration; the string takes in the whole file.
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t title = xml.find("title=\"Delete\"");
        // This must stop the test, because replacing at npos would throw.
        ASSERT_NE(title, std::string::npos) << w.layout;
        xml.replace(title, std::string_view("title=\"Delete\"").size(), "title=\"Bin\"");
        // Not every layout has a share button, so its absence is accepted here and the matching
        // check below is skipped.
        const size_t share = xml.find("title=\"Share\"");
        if (share != std::string::npos) {
            xml.replace(share, std::string_view("title=\"Share\"").size(), "title=\"Pass on\"");
        }
        // Has to come before the window is created, since the layout is read while the window is
        // being built.
        writeLayout(w.layout, xml);
        MailDataInfo* mail = stored(std::to_string(uid++), w.type, w.group);
        if (w.listKind != 0) {
            mail->listKind = w.listKind;
        }
        engine::Node* window = w.open(mail);
        ASSERT_NE(window, nullptr) << w.layout;
        auto* button = dynamic_cast<engine::ControlButton*>(named(window, "m_deleteBtn"));
        ASSERT_NE(button, nullptr) << w.layout;
        // The title comes from the changed layout. A window that set its own text in code would
        // still show something other than "Bin".
        EXPECT_EQ(button->getTitleForState(engine::ControlState::Normal), "Bin") << w.layout;
        if (share != std::string::npos) {
            auto* shareButton = dynamic_cast<engine::ControlButton*>(named(window, "m_shareBtn"));
            ASSERT_NE(shareButton, nullptr) << w.layout;
            EXPECT_EQ(shareButton->getTitleForState(engine::ControlState::Normal), "Pass on") << w.layout;
        }
    }
}

TEST_F(ReportMailWindowsTest, AReportWithoutContentAsksOnceAndFillsWhenItsContentArrives)
{
    MailDataInfo* mail = stored("702", 7);
    mail->contentRead = false;
    clearSent();
    // Creating the window and entering it together may send one content request, not one each.
    engine::RefPtr<MailDetectWindow> window = MailDetectWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 12);
    ASSERT_EQ(ops[0].mailids_size(), 1);
    EXPECT_EQ(ops[0].mailids(0), 702);
    // Nothing is drawn until the content is in, so the count above zero further down can only come
    // from the reply.
    EXPECT_EQ(window->getContentNode()->getChildrenCount(), 0U);

    // The read reply, as the server sends it: the content arrives and the page fills without a reopen.
    DseMailOpt reply;
    reply.set_type(12);
    // The entry needs the id of the waiting mail and its type, so that the reply can be matched to
    // the stored record and its scout part read.
    ExMail& m = *reply.add_mail();
    m.set_id(702);
    m.set_type(7);
    ExMail4Detect& d = *m.mutable_detectmail();
    d.set_grid(3003);
    d.set_result(1);
    ExFightUser& user = *d.add_user();
    user.mutable_user()->set_nickname("Kai");
    user.mutable_user()->set_userid("npc-kai");
    // The reply goes through the receive code and nothing is called on the window, so the page
    // fills only if the window hears of the arrival itself.
    MailOptReceive::openMailBack(reply, 0);
    ASSERT_TRUE(mail->contentRead);
    EXPECT_GT(window->getContentNode()->getChildrenCount(), 0U);
    EXPECT_EQ(window->getMailTitle()->getString(), langText("160800"));
}

// --- the scout report ---------------------------------------------------------------------------------------------

TEST_F(ReportMailWindowsTest, TheNoticeAndTheHeadRowSetTheContentHeight)
{
    MailDataInfo* notice = stored("703", 8);
    notice->title = "You were scouted";
    MailDetectWindow* scouted = MailDetectWindow::create(notice);
    // The notice shows the mail's own title and cannot be shared, while the report below has a
    // fixed title from the language file.
    EXPECT_EQ(scouted->getScrollView()->getContentSize().height, 463);
    EXPECT_FALSE(scouted->getShareButton()->isVisible());
    EXPECT_EQ(scouted->getMailTitle()->getString(), "You were scouted");

    MailDataInfo* report = stored("704", 7);
    report->detectInfo = engine::Dictionary::create();
    report->detectInfo->setObject(target(), "user");
    MailDetectWindow* window = MailDetectWindow::create(report);
    // 23 of this is the bottom margin, which the page without a target has alone further down; the
    // head row takes the other 460.
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 483);
    EXPECT_EQ(window->getMailTitle()->getString(), langText("160800"));

    // A second build does not stack the page twice.
    const size_t rows = window->getContentNode()->getChildrenCount();
    window->refreshView();
    // The rebuild has to remove the old nodes and start its height afresh, or both figures would
    // double.
    EXPECT_EQ(window->getContentNode()->getChildrenCount(), rows);
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 483);

    // Without a target there is no head row: the page is its bottom margin alone, or starts with its sections.
    MailDataInfo* bare = stored("717", 7);
    bare->detectInfo = engine::Dictionary::create();
    MailDetectWindow* untargeted = MailDetectWindow::create(bare);
    EXPECT_EQ(untargeted->getContentNode()->getChildrenCount(), 0U);
    // With an empty report no head row and no failure note is added, so only the margin counts
    // towards the height.
    EXPECT_EQ(untargeted->getScrollView()->getContentSize().height, 23);
    bare->detectInfo->setObject(dictOf({{"cityDefValue", "1200"}, {"cityDefMax", "5000"}}), "resource");
    // The same window is built again with a section added to its record, which moves it from the
    // empty page to one that starts with its sections.
    untargeted->refreshView();
    for (engine::Node* child : untargeted->getContentNode()->getChildren()) {
        EXPECT_EQ(dynamic_cast<DetectPlayerInfoCell*>(child), nullptr) << "no failure note for a report with sections";
    }
    // Less than a head row alone would take, so no space is left where the missing row would have
    // been.
    EXPECT_LT(untargeted->getScrollView()->getContentSize().height, 460);
}

TEST_F(ReportMailWindowsTest, SectionsStackTheirRowsAndSkipWhatIsNotADictionary)
{
    MailDataInfo* report = stored("705", 7);
    auto* dict = engine::Dictionary::create();
    dict->setObject(target(), "user");
    // The "about" mark makes the figures estimates: both the section's total and each row's count
    // get a leading "~".
    auto* defence = dictOf({{"total", "3000"}, {"about", "1"}});
    // The text entry stands second on purpose. Were it given a place, the row after it would move
    // up by one step.
    defence->setObject(
        listOf({dictOf({{"id", "107000"}, {"num", "1000"}}), engine::String::create("junk"),
                dictOf({{"id", "107001"}, {"num", "1000"}}), dictOf({{"id", "107002"}, {"num", "1000"}})}),
        "arms");
    dict->setObject(defence, "defence");
    auto* fort = dictOf({{"total", "30"}});
    fort->setObject(listOf({dictOf({{"id", "417000"}, {"num", "10"}}), dictOf({{"id", "417001"}, {"num", "20"}})}),
                    "fortsarray");
    dict->setObject(fort, "fort");
    // Holds only the city defence figures and no amounts, yet it yields two frames: the resources
    // without rows and the city defence.
    dict->setObject(dictOf({{"cityDefValue", "1200"}, {"cityDefMax", "5000"}}), "resource");
    report->detectInfo = dict;
    MailDetectWindow* window = MailDetectWindow::create(report);

    // Collected in the order they were added, which is the order of the sections on the page, so
    // the indices below name fixed sections.
    std::vector<DetectBgCell*> frames;
    for (engine::Node* child : window->getContentNode()->getChildren()) {
        if (auto* frame = dynamic_cast<DetectBgCell*>(child)) {
            frames.push_back(frame);
        }
    }
    // Resources (no amounts), city defence, troops, forts.
    ASSERT_EQ(frames.size(), 4U);
    EXPECT_EQ(frames[1]->getTitle1()->getString(), langText("220063"));
    EXPECT_EQ(frames[1]->getTitle2()->getString(), "1,200/5,000");
    EXPECT_EQ(frames[2]->getTitle2()->getString(), "~3,000");
    std::vector<float> troopRows;
    // The rows hang on the frame's background node and not on the frame itself, so their positions
    // are relative to it.
    for (engine::Node* row : frames[2]->m_bg->getChildren()) {
        if (auto* troop = dynamic_cast<DetectArmyCell*>(row)) {
            troopRows.push_back(troop->getPositionY());
            EXPECT_EQ(troop->getCountText()->getString(), "~1,000");
        }
    }
    // Rows start at 40 and are 110 apart, so three valid entries end at 260.
    EXPECT_EQ(troopRows, (std::vector<float>{40, 150, 260})) << "the text entry takes no row";
    std::vector<float> fortRows;
    for (engine::Node* row : frames[3]->m_bg->getChildren()) {
        if (dynamic_cast<OccupyLossPreviewCell*>(row)) {
            fortRows.push_back(row->getPositionY());
        }
    }
    // The fort rows also start at 40 but are only 45 apart.
    EXPECT_EQ(fortRows, (std::vector<float>{40, 85}));
}

TEST_F(ReportMailWindowsTest, SharingSendsOnceAndWaitsTenMinutes)
{
    MailDataInfo* report = stored("706", 7);
    report->detectInfo = engine::Dictionary::create();
    report->detectInfo->setObject(target(), "user");
    MailDetectWindow* window = MailDetectWindow::create(report);
    clearSent();
    window->onShareClick();
    std::vector<DceChat> lines = sent<DceChat>();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].type(), 2);
    EXPECT_EQ(lines[0].subtype(), 4);
    EXPECT_EQ(lines[0].mailid(), 706);
    // The line names the target with its alliance in brackets in front, from the "abbr" and "name"
    // of the report's user.
    EXPECT_EQ(lines[0].content(), RegionalController::shared()->getLangForKey1("230678", "(ABC)Kai"));
    EXPECT_FALSE(lines[0].has_sendtime());

    clearSent();
    window->onShareClick();
    EXPECT_TRUE(sent<DceChat>().empty()) << "inside the cool-down";
    // Exact to the second, so the test relies on the world time not moving on between the share
    // and this check.
    EXPECT_EQ(report->nextShareTime, WorldData::shared()->getWorldTime() + 599) << "a share locks the next for 599 s";

    // Puts the lock one second into the past in place of waiting, so the next share is due.
    report->nextShareTime = WorldData::shared()->getWorldTime() - 1;
    window->onShareClick();
    EXPECT_EQ(sent<DceChat>().size(), 1U) << "after the cool-down";

    auto* plain = engine::Dictionary::create();
    // Without an alliance the brackets go too, leaving "Kai" alone. A missing report gives the
    // bare text with nothing filled in.
    plain->setObject(target("", "Kai"), "user");
    EXPECT_EQ(MailDetectWindow::shareText(plain), RegionalController::shared()->getLangForKey1("230678", "Kai"));
    EXPECT_EQ(MailDetectWindow::shareText(nullptr), langText("230678"));
}

TEST_F(ReportMailWindowsTest, TheHeadRowNamesTheTargetOrTheTerritoryOrTheFailure)
{
    DetectPlayerInfoCell* player = DetectPlayerInfoCell::create(target(), 7);
    EXPECT_EQ(player->getNameText()->getString(), "(ABC)Kai");
    EXPECT_EQ(player->getLevelText()->getString(), "Lv.7");
    // Point 3003 split by the map's width of 1501: the remainder 1 is X and the quotient 2 is Y.
    EXPECT_EQ(player->getPointText()->getString(), "X:1  Y:2");
    EXPECT_EQ(player->getTitleText()->getString(), "");
    EXPECT_FALSE(player->getTowerTip()->isVisible());

    // The "noDef" mark turns the row into a territory: its name is then built from the level, and
    // no player name is needed.
    DetectPlayerInfoCell* territory = DetectPlayerInfoCell::create(dictOf({{"noDef", "1"}, {"level", "1"}}), 8);
    EXPECT_EQ(territory->getNameText()->getString(), RegionalController::shared()->getLangForKey1("115312", "1"));
    EXPECT_EQ(territory->getTitleText()->getString(), langText("180078"));

    // No target data and the type 10000 select the failure branch, which shows the note and hides
    // the whole info node.
    DetectPlayerInfoCell* failed = DetectPlayerInfoCell::create(nullptr, 10000);
    EXPECT_TRUE(failed->getFailNode()->isVisible());
    EXPECT_EQ(failed->getFailText()->getString(), langText("160802"));
    EXPECT_FALSE(failed->getInfoNode()->isVisible());
}

TEST_F(ReportMailWindowsTest, TroopRowsCountAndNumeralsAndSectionsOnlyGrow)
{
    const struct {
        int count;
        bool approximate;
        // A count of -1 stands for no figure and shows nothing, which differs from a real 0.
        // Larger figures get thousands separators and, when approximate, the "~".
        const char* shown;
    } counts[] = {{-1, false, ""}, {0, false, "0"}, {1234567, true, "~1,234,567"}};
    for (const auto& c : counts) {
        EXPECT_EQ(DetectArmyCell::countText(c.count, c.approximate), c.shown) << c.count;
    }
    // The level is read from the end of the id and counted from one: 107004 ends in 4 and takes
    // picture 5, 107000 ends in 0 and takes picture 1.
    EXPECT_EQ(DetectArmyCell::numeralPicture("107004"), "Roman_5.png");
    EXPECT_EQ(DetectArmyCell::numeralPicture("107000"), "Roman_1.png");
    EXPECT_EQ(DetectArmyCell::numeralPicture("7"), "") << "too short for a level";

    DetectBgCell* frame = DetectBgCell::create("t");
    // Heights are compared with the starting one, so the test does not depend on the frame's own
    // size.
    const int base = frame->getBgCellHeight();
    const float titleY = frame->getTitle()->getPositionY();
    frame->setBgHeight(static_cast<float>(base + 100));
    EXPECT_EQ(frame->getBgCellHeight(), base + 100);
    // The title moves up by the same 100 the frame has grown, so it keeps its distance from the
    // upper edge.
    EXPECT_FLOAT_EQ(frame->getTitle()->getPositionY(), titleY + 100);
    frame->setBgHeight(static_cast<float>(base + 50));
    EXPECT_EQ(frame->getBgCellHeight(), base + 100) << "a section never shrinks";
    // The pair of titles takes the place of the single one, which is emptied so that they do not
    // overlap.
    frame->setNumTitle("a", "b");
    EXPECT_EQ(frame->getTitle()->getString(), "");
}

TEST_F(ReportMailWindowsTest, AnEntryOpensItsTalentTreeInPlaceOfTheBattleDetailTable)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    auto* detail = MailBattleDetailWindow::create(mail.get());
    popups().addPopupInView(detail, true, false, false);
    ASSERT_EQ(popups().getCurrentPopupView(), detail);

    // Made without general data, like a tower in the battle table, so a click must leave the popup
    // stack as it is.
    MailItemCell* tower = MailItemCell::create("Arrow Tower", "build417000_2.png", "");
    tower->clickAbilityHandle();
    EXPECT_EQ(popups().getCurrentPopupView(), detail) << "an entry without a talent key does nothing";

    auto* commander = new NormalDataInfo();
    // Leaves the object to the autorelease pool, so it needs no delete here; the entry receives it
    // two lines further on.
    commander->autorelease();
    MailItemCell* entry = MailItemCell::create("Aldwin", "portrait044.png", "50000");
    // This is what makes the entry clickable: the same call did nothing on the tower, which has no
    // such data.
    entry->generalData = commander;
    entry->clickAbilityHandle();
    // The detail table is gone from the stack, not merely covered, before the skill list becomes
    // the current popup.
    EXPECT_FALSE(popups().isOpenView(detail)) << "the table closes first";
    EXPECT_NE(dynamic_cast<GeneralSkillListWindow*>(popups().getCurrentPopupView()), nullptr);
}

// --- camp and gathering reports ------------------------------------------------------------------------------------

TEST_F(ReportMailWindowsTest, TheCampReportBuildsTheSamePageTwice)
{
    MailDataInfo* mail = stored("707", 4);
    // Built as row times width plus column, so the text below has to name X 7 and Y 20.
    mail->occupyPointId = 1501 * 20 + 7;
    mail->occupyUser = dictOf({{"name", "Aldwin"}, {"lv", "14"}});
    mail->occupyArms =
        listOf({dictOf({{"armyId", "107000"}, {"armyNum", "10"}}), dictOf({{"armyId", "107001"}, {"armyNum", "20"}}),
                dictOf({{"armyId", "107002"}, {"armyNum", "30"}})});
    OccupyMailWindow* window = OccupyMailWindow::create(mail);
    // The cursor runs downwards from 0 as parts are placed, and the content height is the same
    // distance as a positive number.
    EXPECT_EQ(window->getCursor(), -886);
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 886);
    EXPECT_EQ(window->getArmsList()->getChildrenCount(), 3U);
    EXPECT_EQ(window->getOccupyText()->getString(),
              RegionalController::shared()->getLangForKey3("160702", "", "7", "20"));
    // Kept so that the rebuild can be compared with it: a list panel that added its rows' height
    // again would grow on every refresh.
    const float listHeight = window->getListBG()->getContentSize().height;
    window->refreshWindow();
    EXPECT_EQ(window->getArmsList()->getChildrenCount(), 3U);
    EXPECT_EQ(window->getCursor(), -886);
    EXPECT_FLOAT_EQ(window->getListBG()->getContentSize().height, listHeight);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 2U);
    // An index past the last cell gives null and no cell.
    EXPECT_EQ(window->gridAtIndex(nullptr, 3), nullptr);

    MailDataInfo* empty = stored("708", 4);
    // An empty list of troops is taken as a failed occupation: the note appears, the text changes
    // and the player part is hidden.
    empty->occupyArms = engine::Array::create();
    OccupyMailWindow* failed = OccupyMailWindow::create(empty);
    EXPECT_TRUE(failed->getFailNode()->isVisible());
    EXPECT_EQ(failed->getFailText()->getString(), langText("160705"));
    EXPECT_EQ(failed->getOccupyText()->getString(), langText("160703"));
    EXPECT_FALSE(failed->getPlayerNode()->isVisible());
    // The note stands wholly inside the list's panel: a line of its font around its middle, unless it is drawn taller.
    const auto box = [](engine::Node* node) {
        // Both corners are taken to world space, so nodes under different parents can be compared
        // directly.
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high =
            node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Rect panel = box(failed->getListBG());
    const engine::Rect drawn = box(failed->getFailText());
    // The label's box may be lower than the line it draws, so the font size serves as the least
    // height.
    const float line = std::max(drawn.size.height, failed->getFailText()->getFontSize());
    // Spreads that height evenly around the label's middle, so the check covers half a line above
    // and half below.
    const engine::Rect note(drawn.getMinX(), drawn.getMidY() - line / 2, drawn.size.width, line);
    EXPECT_TRUE(panel.containsPoint({note.getMinX(), note.getMinY()}) &&
                panel.containsPoint({note.getMaxX(), note.getMaxY()}))
        << "note " << note.getMinY() << ".." << note.getMaxY() << ", panel " << panel.getMinY() << ".."
        << panel.getMaxY();

    MailDataInfo* soil = stored("709", 4);
    // The point type alone decides here. The troops are the same array that gave three rows above,
    // yet no row and no heading appears.
    soil->pointType = 8;
    soil->occupyArms = mail->occupyArms;
    OccupyMailWindow* dark = OccupyMailWindow::create(soil);
    EXPECT_EQ(dark->getArmsList()->getChildrenCount(), 0U);
    EXPECT_EQ(dark->getArmsName()->getString(), "");
    EXPECT_FLOAT_EQ(dark->getListBG()->getContentSize().height, 430);
}

TEST_F(ReportMailWindowsTest, TheGatheringReportDrawsItsLinesOnceAndNamesThePlace)
{
    MailDataInfo* mail = stored("710", 5);
    mail->level = 3;
    // Column 42 and row 300 of the 1501-wide map.
    mail->pointId = 1501 * 300 + 42;
    mail->reward = listOf({dictOf({{"t", "2"}, {"v", "12000"}}), dictOf({{"t", "3"}, {"v", "500"}})});
    ResourceMailWindow* window = ResourceMailWindow::create(mail);
    EXPECT_EQ(window->getPositionText()->getString(), "X:42 Y:300") << "the form of the first build";
    ASSERT_EQ(window->getRewardLines()->getChildrenCount(), 2U);
    // The second line lies below the first, so its offset is negative.
    EXPECT_FLOAT_EQ(window->getRewardLines()->getChildren()[1]->getPositionY(), -80);
    window->refreshWindow();
    EXPECT_EQ(window->getRewardLines()->getChildrenCount(), 2U) << "lines are not added twice";
    // A refresh writes the place in another form than the first build did: a leading text and a
    // comma, without the X and Y marks.
    EXPECT_EQ(window->getPositionText()->getString(), langText("200020") + "42,300");
    EXPECT_EQ(window->getCursor(), -630);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 2U);
    // There are two cells, so index 2 is the first one outside and must give null.
    EXPECT_EQ(window->gridAtIndex(nullptr, 2), nullptr);
}

TEST_F(ReportMailWindowsTest, ATapOnAReportsPlaceJumpsTheMapThereAndADragDoesNot)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // Minus one marks that no jump is waiting. The manager is a singleton, so the mark is set
    // again after each jump to let the next check see a new one.
    world->pendingMoveIndex = -1;
    MailDataInfo* mail = stored("712", 5);
    mail->pointId = 1501 * 300 + 42;
    mail->reward = listOf({dictOf({{"t", "2"}, {"v", "100"}})});
    const engine::RefPtr<ResourceMailWindow> gathering(ResourceMailWindow::create(mail));
    // Put straight into the scene without a popup; world positions for the touches are taken only
    // after this.
    scene->addChild(gathering.get());
    const engine::Vec2 place = gathering->getPositionArea()->convertToWorldSpace({4, 4});
    // Starts 21 points away and ends exactly on the place, so only the distance travelled can keep
    // the jump from happening.
    engine::Touch drag(0, {place.x, place.y + 21});
    ASSERT_TRUE(gathering->onTouchBegan(&drag, nullptr)) << "the place lies in the scrolled list";
    drag.moveTo(place);
    gathering->onTouchEnded(&drag, nullptr);
    EXPECT_EQ(world->pendingMoveIndex, -1) << "21 points of travel is a scroll";
    // Here the finger travels 200 points sideways but only 20 vertically, and it still counts as a
    // tap: just the vertical distance is measured, with 20 as the largest allowed.
    engine::Touch tap(0, {place.x + 200, place.y + 20});
    tap.moveTo(place);
    gathering->onTouchEnded(&tap, nullptr);
    EXPECT_EQ(world->pendingMoveIndex, 1501 * 300 + 42);
    world->pendingMoveIndex = -1;

    // The scout report's head row jumps to its target the same way, and only from its place.
    const engine::RefPtr<DetectPlayerInfoCell> head(DetectPlayerInfoCell::create(target(), 7));
    scene->addChild(head.get());
    // Lies outside the place's area, left of and below its corner, so the row must ignore it.
    engine::Touch aside(0, head->getPositionArea()->convertToWorldSpace({-30, -30}));
    head->cellTouch(&aside);
    EXPECT_EQ(world->pendingMoveIndex, -1);
    engine::Touch onPlace(0, head->getPositionArea()->convertToWorldSpace({4, 4}));
    head->cellTouch(&onPlace);
    // The jump goes to the "pointId" given in the target's data.
    EXPECT_EQ(world->pendingMoveIndex, 3003);
    world->pendingMoveIndex = -1;

    // A failed scout names no target: its hidden place leads nowhere.
    const engine::RefPtr<DetectPlayerInfoCell> failed(DetectPlayerInfoCell::create(nullptr, 10000));
    scene->addChild(failed.get());
    // The area still has a position although its node is hidden, so a touch can hit it; without a
    // target it must not lead anywhere.
    engine::Touch onHidden(0, failed->getPositionArea()->convertToWorldSpace({4, 4}));
    failed->cellTouch(&onHidden);
    EXPECT_EQ(world->pendingMoveIndex, -1);
}

TEST_F(ReportMailWindowsTest, TheScoutedNoticesPortraitTakesATouchOnlyFromANamedSenderWithATitle)
{
    // The uid and the title decide, and both are needed. The shown name plays no part: the second
    // case has none and the touch is still taken.
    const struct {
        const char* fromUid;
        const char* title;
        const char* showName;
        bool claimed;
    } cases[] = {
        {"me-1", "Scouted", "Kai", true},
        {"me-1", "Scouted", "", true},
        {"me-1", "", "Kai", false},
        {"", "Scouted", "Kai", false},
    };
    for (const auto& c : cases) {
        // The same uid serves all rounds, each storing a fresh mail in place of the last.
        MailDataInfo* mail = stored("730", mail_type::kScouted);
        mail->fromUid = c.fromUid;
        mail->title = c.title;
        mail->showName = c.showName;
        const engine::RefPtr<DetectedByPlayerCell> row(DetectedByPlayerCell::create(mail));
        ASSERT_TRUE(row);
        scene->addChild(row.get());
        engine::Touch onHead(0, row->getHeadBG()->convertToWorldSpace({4, 4}));
        EXPECT_EQ(row->onTouchBegan(&onHead, nullptr), c.claimed)
            << "uid \"" << c.fromUid << "\", title \"" << c.title << "\", name \"" << c.showName << "\"";
        // Taken out so that rows of earlier rounds do not pile up in the scene.
        row->removeFromParent();
    }

    // A tap on the own portrait opens the own profile; 21 points of travel, or another sender, open nothing.
    const struct {
        const char* fromUid;
        float travel;
        // The first two differ by a single point of travel around the limit of 20. The third does
        // not move at all, so only its foreign sender can be the reason that nothing opens.
        bool opens;
    } taps[] = {{"me-1", 20, true}, {"me-1", 21, false}, {"npc-kai", 0, false}};
    for (const auto& t : taps) {
        MailDataInfo* mail = stored("731", mail_type::kScouted);
        mail->fromUid = t.fromUid;
        mail->title = "Scouted";
        const engine::RefPtr<DetectedByPlayerCell> row(DetectedByPlayerCell::create(mail));
        ASSERT_TRUE(row);
        scene->addChild(row.get());
        BasePopWindow* before = popups().getCurrentPopupView();
        const engine::Vec2 start = row->getHeadBG()->convertToWorldSpace({4, 4});
        engine::Touch tap(0, start);
        ASSERT_TRUE(row->onTouchBegan(&tap, nullptr));
        tap.moveTo({start.x, start.y + t.travel});
        row->onTouchEnded(&tap, nullptr);
        BasePopWindow* after = popups().getCurrentPopupView();
        // Both parts matter: the current popup has to have changed, and the new one has to be the
        // profile window.
        EXPECT_EQ(after != before && dynamic_cast<RoleInfoWindow*>(after) != nullptr, t.opens)
            << t.fromUid << " after " << t.travel << " points";
        // An opened profile is closed again, so the next round starts from the same popup stack.
        if (after != before && after) {
            popups().removePopupView(after, false, false);
        }
        row->removeFromParent();
    }
}

// --- monster attack ------------------------------------------------------------------------------------------------

TEST_F(ReportMailWindowsTest, TheChestClaimsOnlyAnOpenRewardAndLeavesTheStatusToTheReply)
{
    ParticleManager::initParticle(false);
    MailDataInfo* mail = stored("711", 3, true);
    // A reward on a mail whose status is still 0 is what makes the chest appear; the mail without
    // one further down shows none.
    mail->rewardId = "7,200001,1";
    MonsterAttackPopUpWindow* window = MonsterAttackPopUpWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    ASSERT_TRUE(window->getChest()->isVisible());
    EXPECT_EQ(window->getTitle1()->getString(), langText("103702"));
    EXPECT_FALSE(window->getBattleButton()->isVisible());
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 608);

    clearSent();
    // The chest's position is relative to its parent, so the parent has to convert it before it
    // can serve as a touch point.
    const engine::Vec2 at = window->getChest()->getParent()->convertToWorldSpace(window->getChest()->getPosition());
    engine::Touch touch(0, at);
    ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
    window->onTouchEnded(&touch, nullptr);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 25);
    EXPECT_EQ(ops[0].mailid(), 711);
    // The claim closes the chest and sends the request but leaves the record alone, so nothing
    // counts as granted that the server might refuse.
    EXPECT_EQ(mail->rewardStatus, 0) << "the reply decides";
    EXPECT_FALSE(window->getChest()->isVisible());
    EXPECT_GT(window->getParticles()->getChildrenCount(), 0U);
    // The chest is already closed, so lifting the finger at the same spot must not claim again.
    window->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(mailOps().size(), 1U) << "a second tap does nothing";
    // A refusal posts nothing; another mail's grant refreshes the page, and the chest stays closed.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailGetRewardRefresh",
                                                                                         nullptr);
    // The status is still 0, which at opening meant a visible chest. The window therefore has to
    // remember its own claim and not decide by the record alone.
    EXPECT_FALSE(window->getChest()->isVisible());

    MailDataInfo* bare = stored("712", 3, true);
    MonsterAttackPopUpWindow* nothing = MonsterAttackPopUpWindow::create(bare);
    EXPECT_FALSE(nothing->getChest()->isVisible()) << "no reward, no chest";
}

// --- world boss ----------------------------------------------------------------------------------------------------

TEST_F(ReportMailWindowsTest, WorldBossFiguresGoThroughTheirPrecision)
{
    // 1/80 is 1.25 percent and shows as 1.2, but the nearest float lies slightly above and shows
    // as 1.3. 3/400 is 0.75 percent and shows as 0.8, while its nearest float lies slightly below
    // and shows as 0.7.
    const struct {
        double fraction;
        const char* shown;
    } percents[] = {{1.0, "100.0%"},
                    {0.0, "0.0%"},
                    {1.0 / 3, "33.3%"},
                    {1.0 / 80, "1.2%"},
                    {static_cast<double>(1.0F / 80.0F), "1.3%"},
                    {3.0 / 400, "0.8%"},
                    {static_cast<double>(static_cast<float>(3.0 / 400)), "0.7%"}};
    for (const auto& p : percents) {
        EXPECT_EQ(RV_ITOA_PERCENT(p.fraction), p.shown) << p.fraction;
    }

    // The portraits' sheet, which the game loads at start.
    RVReloadRes::do_resource_by_zpv_common_index(1, true);
    // The portrait is compared with this frame later, so a sheet that failed to load must end the
    // test here.
    ASSERT_NE(RVReloadRes::get_sf("portrait044.png"), nullptr);
    MailDataInfo* mail = stored("713", 29);
    // Entries are parted by "|" and their fields by commas, the last being the count. The fourth
    // has the distinctive 987, so that its absence can be searched for.
    mail->rewardId = "7,200001,2|7,200002,1|7,200005,5|7,200001,987";
    // Place 3007 is 2 * 1501 + 5, which gives X 5 and Y 2 below.
    auto* report = dictOf({{"xy", "3007"}});
    report->setObject(dictOf({{"id", "710001"}, {"mchp", "1234"}, {"mmhp", "5000"}}), "def");
    // Has no picture and is marked as leader. The second attacker carries the same mark, and the
    // later one in the list is the one named.
    auto* own = dictOf({{"uid", "me-1"}, {"name", "Aldwin"}, {"leader", "1"}, {"pic", ""}});
    own->setObject(dictOf({{"kill", "1000"}, {"dead", "2"}, {"hurt", "3"}}), "att");
    report->setObject(listOf({own, dictOf({{"uid", "x"}, {"name", "Later"}, {"leader", "1"}})}), "attList");
    mail->worldBossInfo = report;
    WorldBossMailWindow* window = WorldBossMailWindow::create(mail);
    // 1234 of 5000 is 24.68 percent, rounded to one decimal; the bar is scaled by the same
    // fraction.
    EXPECT_EQ(window->getLifeText()->getString(), "24.7%");
    EXPECT_FLOAT_EQ(window->getBar()->getScaleX(), 1234.0F / 5000.0F);
    EXPECT_EQ(window->getPlaceText()->getString(), RegionalController::shared()->getLangForKey2("160900", "5", "2"));
    EXPECT_EQ(window->getLeaderText()->getString(), RegionalController::shared()->getLangForKey1("137455", "Later"));
    // 1000 of 5000. The figure comes from the entry whose uid is the player's own.
    EXPECT_EQ(window->getKillCountText()->getString(), "20.0%") << "the damage against the boss's whole life";
    EXPECT_EQ(static_cast<RVLabel*>(named(window, "m_deadCountTxt"))->getString(), "2");
    EXPECT_EQ(static_cast<RVLabel*>(named(window, "m_woundCountTxt"))->getString(), "3");
    // A participant without a portrait of their own shows the default one, not a blank square.
    engine::Node* portraits = named(window, "m_picNode");
    ASSERT_NE(portraits, nullptr);
    ASSERT_EQ(portraits->getChildrenCount(), 1U);
    const auto* portrait = static_cast<engine::Sprite*>(portraits->getChildren()[0]);
    EXPECT_TRUE(portrait->isFrameDisplayed(RVReloadRes::get_sf("portrait044.png")));
    EXPECT_TRUE(window->getRewardButton()->isEnabled());
    // The first three entries in order; the fourth is shown nowhere.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->getRewardCount(i)->getString(), (std::vector<std::string>{"2", "1", "5"})[i]) << i;
    }
    EXPECT_FALSE(shows(window, "987")) << "only the first three are shown";
    EXPECT_FALSE(window->getRewardCover(0)->isVisible());

    // Disables the button at once, before any reply, so the reward cannot be claimed twice.
    window->dealGetRewardPressed();
    EXPECT_FALSE(window->getRewardButton()->isEnabled());
    window->refreshRewardWindow();
    EXPECT_FALSE(window->getRewardButton()->isEnabled()) << "another mail's grant leaves a refused claim disabled";

    // Only the record's status marks the reward as collected: the covers over the items appear now
    // and did not after the click alone.
    mail->rewardStatus = 1;
    window->refreshRewardWindow();
    EXPECT_FALSE(window->getRewardButton()->isEnabled());
    EXPECT_TRUE(window->getRewardCover(0)->isVisible());

    // The life passes through a single-precision float, the damage share does not.
    MailDataInfo* close = stored("718", 29);
    auto* near = engine::Dictionary::create();
    // One of 80 is the value from the table above whose last digit depends on the precision, so
    // the two figures can tell the paths apart.
    near->setObject(dictOf({{"id", "710001"}, {"mchp", "1"}, {"mmhp", "80"}}), "def");
    auto* hitter = dictOf({{"uid", "me-1"}, {"name", "Aldwin"}});
    hitter->setObject(dictOf({{"kill", "1"}}), "att");
    near->setObject(listOf({hitter}), "attList");
    close->worldBossInfo = near;
    WorldBossMailWindow* precise = WorldBossMailWindow::create(close);
    EXPECT_EQ(precise->getLifeText()->getString(), "1.3%");
    // The same fraction as the life, yet 1.2 and not 1.3, because it stays a double all the way.
    EXPECT_EQ(precise->getKillCountText()->getString(), "1.2%");

    // A report never attached reads as empty.
    MailDataInfo* bare = stored("714", 29);
    // No report data is set, so the window has to do without it: no life, an empty bar and nothing
    // to claim.
    WorldBossMailWindow* empty = WorldBossMailWindow::create(bare);
    EXPECT_EQ(empty->getLifeText()->getString(), "0.0%");
    EXPECT_FLOAT_EQ(empty->getBar()->getScaleX(), 0);
    EXPECT_FALSE(empty->getRewardButton()->isEnabled());
    // Undoes the load made at the start of the portrait part, so the sheet does not stay loaded
    // for other tests.
    RVReloadRes::do_resource_by_zpv_common_index(1, false);
}

TEST_F(ReportMailWindowsTest, RewardMailLinksAreMarkedInOrderAndOnlyWebAddressesOpen)
{
    using Marked = WorldBossRewardMailWindow::MarkedBody;
    // The anchor becomes a coloured, underlined link inside the body's colour. The address does
    // not go into the text but into the target list, in the order of the links.
    const Marked linked = WorldBossRewardMailWindow::markBody("A<a href=\"T\">L</a>B");
    EXPECT_EQ(linked.text, "[color=ff380800]A[u][color=ff0000ff][link bg=00000000 bg_click=00000000]L[/link][/color]"
                           "[/u]B[/color]\n");
    EXPECT_EQ(linked.targets, std::vector<std::string>{"T"});
    // Text without a link gets the colour alone and no line break at the end, unlike text with
    // one.
    EXPECT_EQ(WorldBossRewardMailWindow::markBody("plain").text, "[color=ff380800]plain[/color]");
    // Markers out of order are not a link: the text shows whole.
    const Marked odd = WorldBossRewardMailWindow::markBody("x\">y</a>z<a href=\"w");
    // All three markers are present but in the wrong order, so finding them is not enough: each
    // has to follow the one before.
    EXPECT_TRUE(odd.targets.empty());
    EXPECT_EQ(odd.text, "[color=ff380800]x\">y</a>z<a href=\"w[/color]");

    // An address opens when its scheme is http or https in either case, something follows the
    // slashes and it holds no space. Any other scheme is turned down.
    const struct {
        const char* address;
        bool opens;
    } addresses[] = {{"https://ravenmoor.example/boss", true},
                     {"HTTP://example.org", true},
                     {"javascript:alert(1)", false},
                     {"file:///etc/passwd", false},
                     {"http://", false},
                     {"https://a b", false}};
    for (const auto& a : addresses) {
        EXPECT_EQ(WorldBossRewardMailWindow::isOpenableAddress(a.address), a.opens) << a.address;
    }
}

TEST_F(ReportMailWindowsTest, RewardMailRowsRefusalsAndTheContentRequest)
{
    MailDataInfo* mail = stored("715", 29);
    // Marks this type 29 mail as the reward mail and not the boss report.
    mail->listKind = 1;
    mail->contents = "<a href=\"https://one.example\">one</a>";
    // Three entries with the count as third field, of which only the first is large enough to need
    // separators.
    mail->rewardId = "wood,0,1234567|7,200001,2|gold,0,5";
    WorldBossRewardMailWindow* window = WorldBossRewardMailWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    ASSERT_EQ(window->getRows().size(), 3U);
    EXPECT_TRUE(shows(window->getRows()[0], "1,234,567")) << "counts with their thousands marked";
    // Fits the formula checked further down: two steps of 120 plus 220 make 460.
    EXPECT_FLOAT_EQ(window->getListBG()->getContentSize().height, 460);
    EXPECT_FLOAT_EQ(window->getFrame()->getContentSize().height, 400);
    // Three rows have two steps between first and last, each 120.
    EXPECT_FLOAT_EQ(window->getRows()[0]->getPositionY() - window->getRows()[2]->getPositionY(), 240);
    EXPECT_EQ(window->getShareButton(), nullptr);
    ASSERT_TRUE(window->getRewardButton()->isEnabled());

    clearSent();
    // The popup on top is remembered, so that a delete question would show as a change.
    BasePopWindow* before = popups().getCurrentPopupView();
    window->dealDeleteClick();
    EXPECT_EQ(popups().getCurrentPopupView(), before) << "an uncollected reward refuses the delete";
    window->dealRewardClick();
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 25);
    // Switched off by the click itself; the record's status has not changed at this point.
    EXPECT_FALSE(window->getRewardButton()->isEnabled());
    // Refused: nothing is posted. Other mails' replies rebuild nothing or keep the button disabled.
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification("MAILNEW_DATA_BACK", nullptr);
    // The uid belongs to no mail of this test, so the notification concerns somebody else's claim.
    bus->postNotification("mailGetRewardRefresh", engine::String::create("999"));
    EXPECT_FALSE(window->getRewardButton()->isEnabled()) << "a refused claim stays refused while the window is open";

    // Every entry of the reward list has its row, however many there are.
    MailDataInfo* many = stored("719", 29);
    many->listKind = 1;
    std::string list;
    for (int i = 0; i < 25; ++i) {
        // The separator goes in front of every entry but the first. Each count differs, from 1 to
        // 25.
        list += (i ? "|" : "") + std::string("7,200001,") + std::to_string(i + 1);
    }
    many->rewardId = list;
    WorldBossRewardMailWindow* lengthy = WorldBossRewardMailWindow::create(many);
    ASSERT_EQ(lengthy->getRows().size(), 25U);
    // Twenty-five rows need 24 steps, which gives 3100: the panel grows with the list and is not
    // capped.
    EXPECT_FLOAT_EQ(lengthy->getListBG()->getContentSize().height, 24 * 120 + 220);
    EXPECT_FLOAT_EQ(lengthy->getRows()[0]->getPositionY() - lengthy->getRows()[24]->getPositionY(), 24 * 120);

    // An entry of fewer than three fields is a row of kind 0 with nothing to count.
    MailDataInfo* shortList = stored("720", 29);
    shortList->listKind = 1;
    // Only two fields, so there is no third to read as the count. The row shows 0, and the 5 must
    // not be taken for it.
    shortList->rewardId = "gold,5";
    WorldBossRewardMailWindow* bare = WorldBossRewardMailWindow::create(shortList);
    ASSERT_EQ(bare->getRows().size(), 1U);
    EXPECT_TRUE(shows(bare->getRows()[0], "0"));
    EXPECT_FALSE(shows(bare->getRows()[0], "5"));

    // The body changes between builds: the targets are those of the text shown.
    mail->contents = "<a href=\"https://two.example\">two</a>";
    window->updateContent();
    // The new target replaces the old one. Were it added, the first link of the shown text would
    // lead to the earlier address.
    EXPECT_EQ(window->getLinkTargets(), std::vector<std::string>{"https://two.example"});

    // Without its content the mail asks once and waits; the waiting ends when this mail's content is in.
    MailDataInfo* unread = stored("716", 29);
    // Without content the window sends its request and puts up the waiting panel, which it has to
    // take down itself later.
    unread->contentRead = false;
    clearSent();
    WorldBossRewardMailWindow* waiting = WorldBossRewardMailWindow::create(unread);
    popups().addPopupInView(waiting, true, false, false);
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 12);
    EXPECT_TRUE(MainManagerController::getInstance()->hasWaitingPanel());
    // The notification names no mail, so the window checks its own record. That still lacks its
    // content, and the panel stays.
    bus->postNotification("MAILNEW_DATA_BACK", nullptr);
    EXPECT_TRUE(MainManagerController::getInstance()->hasWaitingPanel()) << "another mail's content";
    // The record is filled before the notification is posted, in the order a real arrival needs,
    // since the window looks at the record when it hears of it.
    unread->contentRead = true;
    unread->contents = "in";
    bus->postNotification("MAILNEW_DATA_BACK", nullptr);
    EXPECT_FALSE(MainManagerController::getInstance()->hasWaitingPanel());
    // The body is built in the same step that ends the waiting.
    EXPECT_NE(waiting->getBodyLabel(), nullptr);
}

TEST_F(ReportMailWindowsTest, AReinforcementCardIsAsTallAsItsTroopRows)
{
    // Taken from the picture itself, so the expected heights follow it if its size changes.
    const float frame = RVReloadRes::create_sprite("icon_kuang.png")->getContentSize().height;
    auto* player = dictOf({{"name", "Sefa"}, {"abbr", "IW"}, {"lv", "9"}});
    // Three entries, but the text among them is no troop and must not add a row.
    auto* army = listOf({dictOf({{"armyId", "107000"}, {"count", "100"}}), engine::String::create("junk"),
                         dictOf({{"armyId", "107001"}, {"count", "250"}, {"about", "1"}})});
    AllianceHelpCell* cell = AllianceHelpCell::create(player, army);
    // Above the fixed 25 and 5 come two rows of 110 each; the frame part is cut to a whole number
    // first, as the height is an integer.
    EXPECT_EQ(cell->getH(), static_cast<int>(frame + 5) + 25 + 2 * 110 + 5);
    EXPECT_TRUE(shows(cell, "(IW)Sefa"));
    EXPECT_TRUE(shows(cell, "Lv.1")) << "the card reads no level from the report";
    EXPECT_FALSE(shows(cell, "Lv.9"));
    // An empty list keeps the fixed 25 and 5, together 30, without any row. No list at all, in the
    // next check, drops those as well and leaves the head alone.
    EXPECT_EQ(AllianceHelpCell::create(player, engine::Array::create())->getH(), static_cast<int>(frame + 5) + 30);
    EXPECT_EQ(AllianceHelpCell::create(player, nullptr)->getH(), static_cast<int>(frame + 5));
}

} // namespace
} // namespace testing_popup

// The community links page on its built layouts: which links a language and a publishing channel see, in which
// order, and what the Korean and the Russian rows show.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/social/SocialPopUpWindow.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Searches depth first: each child is compared before its own subtree is entered, and the first
// match ends the search. The root's own name is not compared, and a null root gives an empty list
// and so nullptr, which lets a failed cast or lookup be passed straight in.
engine::Node* named(engine::Node* root, const std::string& name)
{
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class SocialPopUpWindowTest : public RequestTest {
protected:
    // Language and channel live in shared singletons, so both are noted before a case changes them
    // and put back in TearDown.
    void SetUp() override
    {
        RequestTest::SetUp();
        m_language = RegionalController::shared()->getLanguageFileName();
        m_channel = WorldData::shared()->channelId;
    }

    // The page goes first, while its case's language and channel still stand. setLang comes before
    // loadLanguageINI, so that the texts loaded again are those of the restored language.
    void TearDown() override
    {
        popups().removeAllPopupView();
        RegionalController::shared()->setLang(m_language);
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->channelId = m_channel;
        RequestTest::TearDown();
    }

    std::string m_language;
    std::string m_channel;
};

TEST_F(SocialPopUpWindowTest, TheLanguageComesBeforeTheChannelAndPicksTheRows)
{
    // English reads the built texts; Korean and Russian read texts of their own, so that no row borrows from
    // another language.
    const std::map<std::string, std::map<int, std::string>> kDescriptions = {
        {"en",
         {{0, "Follow the kingdom's news on Facebook"},
          {1, "Follow us on Twitter"},
          {2, "Watch battles and guides on YouTube"},
          {3, "Join our community on VK"},
          {5, "Join the Google+ community"},
          {6, "Talk strategy on the official forum"}}},
        {"ko", {{0, "페이스북 소식"}, {1, "트위터 소식"}, {2, "유튜브 영상"}, {3, "VK 커뮤니티"}}},
        {"ru",
         {{0, "Новости в Facebook"},
          {1, "Мы в Twitter"},
          {2, "Видео на YouTube"},
          {3, "Сообщество ВКонтакте"},
          {5, "Сообщество Google+"},
          {6, "Официальный форум"}}},
    };
    // Indexed by link number, so link 3 in Korean writes the line "101297=VK 커뮤니티". Slot 4 only
    // keeps the later links in place: no description map has an entry 4, so its empty key is not
    // written.
    const char* const kKeys[] = {"101265", "101266", "101267", "101297", "", "101268", "101269"};
    for (const char* language : {"ko", "ru"}) {
        std::string texts;
        for (const auto& [link, text] : kDescriptions.at(language)) {
            texts += std::string(kKeys[link]) + "=" + text + "\n";
        }
        writeFile(std::string("regional/language_") + language + ".ini", texts);
    }
    // Korean on "amazon" gets five links where English on "amazon" gets four, so the language
    // decides before the channel does. English loses links 5 and 6 on both "AppStore" and "amazon"
    // but has them on an empty channel.
    const struct {
        const char* language;
        const char* channel;
        std::vector<int> links;
    } cases[] = {
        {"ko", "amazon", {0, 1, 2, 3, 4}},    {"en", "AppStore", {0, 1, 2, 3}}, {"en", "amazon", {0, 1, 2, 3}},
        {"ru", "google", {0, 1, 2, 3, 5, 6}}, {"en", "", {0, 1, 2, 3, 5, 6}},
    };
    for (const auto& c : cases) {
        RegionalController::shared()->setLang(c.language);
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->channelId = c.channel;
        SocialPopUpWindow* window = SocialPopUpWindow::create();
        ASSERT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        engine::TableView* table = window->table();
        // Fatal on purpose: the loops below take their bound from c.links and ask the window for
        // that many rows.
        ASSERT_EQ(window->numberOfCellsInTableView(table), c.links.size()) << c.language << " " << c.channel;
        std::vector<int> shown;
        for (unsigned i = 0; i < c.links.size(); ++i) {
            // Asking the window itself builds a row for every index; the table's cellAtIndex, used
            // further down, can give null.
            auto* row = dynamic_cast<SocialBtnsCell*>(window->tableCellAtIndex(table, i));
            ASSERT_NE(row, nullptr);
            shown.push_back(row->link());
            auto* description = dynamic_cast<RVLabel*>(named(row, "m_descTxt"));
            ASSERT_NE(description, nullptr);
            // The Korean row's text is fixed; the others read their keys in the language shown.
            EXPECT_EQ(description->getString(), row->link() == SocialBtnsCell::kKoreanLink
                                                    ? "한국 유저 팬까페에 가입하세요！"
                                                    : kDescriptions.at(c.language).at(row->link()))
                << c.language << " " << row->link();
            EXPECT_EQ(named(row, "m_icon")->getChildrenCount(), 1u) << "one icon";
        }
        EXPECT_EQ(shown, c.links) << c.language << " " << c.channel;
        // A reload refills the table's own rows from its queue: a reused row still holds one icon.
        std::set<engine::TableViewCell*> before;
        for (unsigned i = 0; i < c.links.size(); ++i) {
            before.insert(table->cellAtIndex(i));
        }
        // Indexes without a cell left a null in the set. Dropping it makes before.size() the
        // number of real rows, which the reuse count below is compared with.
        before.erase(nullptr);
        ASSERT_FALSE(before.empty());
        table->reloadData();
        unsigned reused = 0;
        for (unsigned i = 0; i < c.links.size(); ++i) {
            auto* row = dynamic_cast<SocialBtnsCell*>(table->cellAtIndex(i));
            if (!row) {
                continue;
            }
            // Adds 1 when this very object was in the table before the reload. The sum reaches
            // before.size() only if every earlier row turns up again.
            reused += before.count(row);
            EXPECT_EQ(row->link(), c.links[i]);
            EXPECT_EQ(named(row, "m_icon")->getChildrenCount(), 1u) << "one icon in a reused row";
        }
        EXPECT_EQ(reused, before.size());
        // One past the last link gives no row.
        EXPECT_EQ(window->tableCellAtIndex(table, static_cast<unsigned>(c.links.size())), nullptr);
        popups().removeAllPopupView();
    }
    // The VK icon depends on the language: Russian has its own and English takes the general one.
    EXPECT_EQ(SocialBtnsCell::iconOf(SocialBtnsCell::kVkLink, "ru"), "icon_vk_ru.png");
    EXPECT_EQ(SocialBtnsCell::iconOf(SocialBtnsCell::kVkLink, "en"), "icon_vk_general.png");
    EXPECT_EQ(SocialBtnsCell::iconOf(SocialBtnsCell::kKoreanLink, "ko"), "social_kr.png");
}

} // namespace
} // namespace testing_popup

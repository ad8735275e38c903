// The column of the reading window by mail type: which report cells, text blocks and gaps appear, in which order,
// and the result banner above the column.
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailSoldierCell.h"
#include "view/popup/mail/ThroneKingCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "view/popup/mail/ButtonsMailCell.h"
#include "view/popup/mail/MailResCell.h"
#include "view/popup/mail/MailScoutCell.h"
#include "view/popup/mail/MailsContentsCell.h"
#include "view/popup/mail/MailsIconCell.h"
#include "view/popup/mail/MailsLabelCells.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <optional>

namespace {

// Both subject and body texts of system mails take this colour through the coloured
// initedLabelWords, while plain notes keep the default colour of LabelTTF.
const engine::Color3B kSystemColour{254, 220, 165};
const engine::Color3B kScoutColour{162, 123, 72};
const engine::Color3B kTipColour{192, 144, 81};
constexpr float kGap = 10;
constexpr float kWideGap = 15;
constexpr float kResourceGap = 30;
constexpr float kPlainFontSize = 18;
/// No family named: the system-font label draws in the engine's default family.
const std::string kSystemFont;
constexpr float kColouredFontSize = 20;
// The tip strip is stretched to this width, while its height stays that of the picture.
constexpr float kBannerWidth = 615;
// The column's x runs from its centre, so plusItemCell centres a row within this width and then
// subtracts half of it.
constexpr float kScreenWidth = 640;
constexpr int kTroopsPerRow = 2;

} // namespace

// m_totalHeight is a positive depth, and y is its negative. With a depth of 10, a cell 120 high
// has its top at y -10 and leaves the depth at 130. A null cell leaves the depth untouched, so
// builders can pass on a failed create without a hole appearing.
void MailContentWindow::stack(engine::Node* cell)
{
    if (!cell || !m_contentNode) {
        return;
    }
    cell->setAnchorPoint({0.5F, 1});
    cell->setPosition({0, -m_totalHeight});
    m_contentNode->addChild(cell);
    plusVertialOffset(cell->getContentSize().height);
}

// --- the result banner -----------------------------------------------------------------------------------------

void MailContentWindow::initedLabelCellOutSideCells()
{
    if (!m_mailInfo || !m_labelNode) {
        return;
    }
    // For the remaining types nothing is added above the column, even if resultLineOf would have a
    // line for them.
    switch (m_mailInfo->type) {
    case mail_type::kMonsterGroup:
    case mail_type::kOccupation:
    case mail_type::kBattle:
    case mail_type::kScout:
    case mail_type::kScouted:
    case mail_type::kResourceHelpGroup:
        break;
    default:
        return;
    }
    const ResultLine line = resultLineOf(m_mailInfo);
    if (!line.shown) {
        return;
    }
    // A line can be shown with an empty key. The banner then gets an empty text and no language
    // lookup is made.
    MailsLabelCells* banner = MailsLabelCells::create(line.key.empty() ? "" : langText(line.key), line.victory);
    // The bottom anchor makes the banner rise from the label node's origin. It belongs to that
    // node and not to the column, so m_totalHeight must not move here.
    banner->setAnchorPoint({0.5F, 0});
    banner->setPosition({0, 0});
    m_labelNode->addChild(banner);
}

// Puts the same result line inside the column. It goes through stack, so it takes up height there,
// and a line that is not shown takes none.
void MailContentWindow::initedLabelCells()
{
    const ResultLine line = resultLineOf(m_mailInfo);
    if (line.shown) {
        stack(MailsLabelCells::create(line.key.empty() ? "" : langText(line.key), line.victory));
    }
}

// --- cells -----------------------------------------------------------------------------------------------------

void MailContentWindow::initedPicCells()
{
    stack(MailsIconCell::create(m_mailInfo.getObject()));
}

void MailContentWindow::initedContentCells()
{
    stack(MailsContentsCell::create(m_mailInfo.getObject()));
}

void MailContentWindow::initedDetectedCells()
{
    stack(MailScoutCell::create(m_mailInfo.getObject()));
}

void MailContentWindow::initedFightReportButtons()
{
    stack(ButtonsMailCell::create(m_mailInfo.getObject()));
}

void MailContentWindow::initedCollectItemButtons(bool taken)
{
    ButtonsMailCell* row = ButtonsMailCell::create(m_mailInfo.getObject());
    row->setButtonEnabled(taken);
    stack(row);
}

void MailContentWindow::initedThronedKingData()
{
    // A mail without a system dictionary, or one without this entry, gives null and the column
    // stays as it is.
    engine::Dictionary* king = m_mailInfo && m_mailInfo->sysDict
                                   ? m_mailInfo->sysDict->objectAs<engine::Dictionary>("throneKingData")
                                   : nullptr;
    if (king) {
        stack(ThroneKingCell::create(king));
    }
}

void MailContentWindow::initedResCells()
{
    // Only a grouped mail carries the collect list, so the cast decides whether there is anything
    // to lay out. Another mail type adds nothing.
    auto* group = dynamic_cast<MailShortageCellInfo*>(m_mailInfo.getObject());
    if (!group || !group->collectList) {
        return;
    }
    for (size_t i = 0; i < group->collectList->count(); ++i) {
        // An index that yields no entry adds neither a cell nor a gap. The last entry is followed
        // by its gap too.
        if (auto* entry = group->collectList->objectAt<MailShortageInfo>(i)) {
            stack(MailResCell::create(entry));
            plusVertialOffset(kResourceGap);
        }
    }
}

// Places one cell of a centred grid by its left edge, measured from the current offset. It never
// moves m_totalHeight, so the caller has to add the height of the whole grid once, after the last
// cell. perRow must not be 0, since the second branch divides by it.
void MailContentWindow::plusItemCell(int count, int index, engine::Node* node, float width, float height, int perRow)
{
    if (!node || !m_contentNode) {
        return;
    }
    float x = 0;
    float y = -m_totalHeight;
    if (count <= perRow && count > 0) {
        // A row that is not overfull is centred by its real count. One cell 200 wide gives (640 -
        // 200) / 2 + 0 - 320 = -100, so it spans -100 to 100.
        x = (kScreenWidth - width * static_cast<float>(count)) / 2 + width * static_cast<float>(index) -
            kScreenWidth / 2;
    } else {
        // With more cells than fit one row, each row is centred as if full. For 3 cells 300 wide,
        // two per row, index 2 gets x (640 - 600) / 2 + 0 - 320 = -300 and sits one cell height
        // lower, starting the second row on the left.
        x = (kScreenWidth - width * static_cast<float>(perRow)) / 2 + width * static_cast<float>(index % perRow) -
            kScreenWidth / 2;
        y -= height * static_cast<float>(index / perRow);
    }
    node->setPosition({x, y});
    m_contentNode->addChild(node);
}

void MailContentWindow::initedOccupyArmys()
{
    engine::Array* arms = m_mailInfo ? m_mailInfo->occupyArms.getObject() : nullptr;
    // Without troops neither cells nor height are added.
    if (!arms || arms->count() == 0) {
        return;
    }
    const int count = static_cast<int>(arms->count());
    float rowHeight = 0;
    for (int i = 0; i < count; ++i) {
        // An entry that is not a troop reads as an empty one.
        engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(arms->objectAtIndex(static_cast<unsigned>(i)));
        MailSoldierCell* cell =
            MailSoldierCell::create(dict_read::text(entry, "armyId"), dict_read::integer(entry, "armyNum"), false);
        if (!cell) {
            // The index still counts for a cell that could not be created, so its place in the
            // grid stays empty and the others keep theirs.
            continue;
        }
        // plusItemCell computes a left edge and a top, so the cell has to be anchored at its top
        // left corner.
        cell->setAnchorPoint({0, 1});
        cell->setBgVisible(true);
        const engine::Size size = cell->getContentSize();
        plusItemCell(count, i, cell, size.width, size.height, kTroopsPerRow);
        // The height of the last cell created stands for all rows, which relies on troop cells
        // being equally high. The row count below rounds up: 5 troops give (5 - 1) / 2 + 1 = 3
        // rows. If no cell was created the height stays 0 and the offset does not move.
        rowHeight = size.height;
    }
    // One row height per two troops.
    plusVertialOffset(static_cast<float>((count - 1) / kTroopsPerRow + 1) * rowHeight);
}

// --- text blocks -----------------------------------------------------------------------------------------------

void MailContentWindow::initedLabelWords(const std::string& text)
{
    if (!m_contentNode) {
        return;
    }
    // The engine's own label in its default family, not the game's label with its font by language.
    engine::LabelTTF* label = engine::LabelTTF::create(text, kSystemFont, kPlainFontSize, engine::Size{kTextWidth, 0},
                                                       engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) {
        return;
    }
    // Unlike the cells of stack, a text block hangs from its top left corner, so its lines start
    // at the common left edge kTextLeft.
    label->setAnchorPoint({0, 1});
    label->setPosition({kTextLeft, -m_totalHeight});
    m_contentNode->addChild(label);
    // The step is the height measured after the text was laid out, so a longer text pushes
    // everything after it further down.
    plusVertialOffset(label->getContentSize().height);
}

// Places its block just like the plain overload and moves the offset the same way, but draws with
// the game's own label at size 20 and in the given colour.
void MailContentWindow::initedLabelWords(const std::string& text, const engine::Color3B& colour)
{
    if (!m_contentNode) {
        return;
    }
    RVLabel* label = RVLabel::create(text, kColouredFontSize, {kTextWidth, 0}, engine::TextHAlignment::Left,
                                     engine::TextVAlignment::Top);
    if (!label) {
        return;
    }
    label->setColor(colour);
    label->setAnchorPoint({0, 1});
    label->setPosition({kTextLeft, -m_totalHeight});
    m_contentNode->addChild(label);
    plusVertialOffset(label->getContentSize().height);
}

void MailContentWindow::initedLabelTips(const std::string& text)
{
    if (!m_contentNode) {
        return;
    }
    engine::Sprite* banner = RVReloadRes::create_sprite("tongyong_hengtiao_blue_02.png");
    const engine::Size size = banner->getContentSize();
    // The check keeps a picture without width from causing a division by zero. A picture 205 wide
    // would get the factor 3.
    if (size.width > 0) {
        banner->setScaleX(kBannerWidth / size.width);
    }
    banner->setAnchorPoint({0.5F, 1});
    banner->setPosition({0, -m_totalHeight});
    m_contentNode->addChild(banner);
    if (RVLabel* label = RVLabel::create(text, kColouredFontSize, {kTextWidth, 0}, engine::TextHAlignment::Left,
                                         engine::TextVAlignment::Top)) {
        label->setColor(kTipColour);
        label->setAnchorPoint({0.5F, 0.5F});
        // Half the height below the strip's top is its middle, where the text is centred. The
        // unscaled height is right here because only the x scale was changed.
        label->setPosition({0, banner->getPositionY() - size.height / 2});
        m_contentNode->addChild(label);
    }
    // Only the strip's height moves the offset and the label's does not count, so the text has to
    // fit within the strip.
    plusVertialOffset(size.height);
}

// --- builders by mail type -------------------------------------------------------------------------------------

void MailContentWindow::initedMonstersReport()
{
    initedPicCells();
    // The first report of the group decides the form of the whole body. Without one the column
    // ends after the picture.
    const MailFreakInfo* first = MailFreakCellList::firstReport(m_mailInfo);
    if (!first) {
        return;
    }
    const int kind = first->result;
    // These four results have a report body. Any other one, such as 4, gets a single sentence with
    // the monster's name, set directly under the picture without a gap.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 5) {
        plusVertialOffset(kGap);
        initedContentCells();
    } else {
        initedLabelWords(langText("210009", RVUsualMeths::getNameByPropId(first->monsterId)));
    }
}

void MailContentWindow::initedOccupyReports()
{
    initedPicCells();
    plusVertialOffset(kGap);
    // If the mail has no result line this adds nothing, and the gaps around it simply add up to
    // 20.
    initedLabelCells();
    if (!m_mailInfo->occupyUser) {
        return;
    }
    plusVertialOffset(kGap);
    // An occupation that succeeded lists the troops; otherwise one sentence takes their place.
    if (dict_read::flag(m_mailInfo->occupyUser, "result")) {
        initedOccupyArmys();
    } else {
        initedLabelWords(langText("160707"));
    }
}

void MailContentWindow::initedResourceReports()
{
    initedPicCells();
    plusVertialOffset(kGap);
    initedResCells();
}

// Lays out a battle report. Two special cases are tested first, and each ends the column with one
// sentence in place of the body and the buttons. The order matters: a report that meets both shows
// the text of the crushed attack.
void MailContentWindow::initedFightReports()
{
    initedPicCells();
    if (isCrushedAttack(m_mailInfo) && m_mailInfo->battleType == 2) {
        plusVertialOffset(kWideGap);
        initedLabelWords(langText("160909"));
        return;
    }
    if (m_mailInfo->situationFlag) {
        plusVertialOffset(kWideGap);
        initedLabelWords(langText("160942"));
        return;
    }
    // These two point types only add a tip strip. The body and the buttons still follow it.
    if (m_mailInfo->pointType == 10 || m_mailInfo->pointType == 11) {
        plusVertialOffset(kGap);
        initedLabelTips(langText("181023"));
    }
    plusVertialOffset(kGap);
    initedContentCells();
    plusVertialOffset(kGap);
    initedFightReportButtons();
}

void MailContentWindow::initedDetectedReport()
{
    initedPicCells();
    // This builder reads detectInfo, while initDetectedReport, named almost alike, reads
    // detectedInfo. The two must not be swapped.
    const int result = scoutResultOf(m_mailInfo->detectInfo);
    switch (result) {
    case 1:
        initedContentCells();
        break;
    case 2:
        initedLabelWords(langText("160808"), kScoutColour);
        break;
    case 3:
        initedLabelWords(langText("160802"), kScoutColour);
        break;
    // Every result other than 1, 2 and 3 ends up here, and the point type then chooses between two
    // texts.
    default:
        initedLabelWords(langText(m_mailInfo->pointType == 8 ? "180044" : "160816"), kScoutColour);
        break;
    }
}

void MailContentWindow::initDetectedReport()
{
    initedPicCells();
    engine::Dictionary* user =
        m_mailInfo->detectedInfo ? m_mailInfo->detectedInfo->objectAs<engine::Dictionary>("user") : nullptr;
    // Without the user's dictionary there is neither an outcome nor a name to show, so only the
    // picture remains.
    if (!user) {
        return;
    }
    plusVertialOffset(kGap);
    // Only the result 1 opens the scout cells. Any other outcome becomes one sentence naming the
    // player.
    if (getsDetectResultFromDetectedDict(user)) {
        initedDetectedCells();
    } else {
        initedLabelWords(langText("160806", getsPlayerNameFromDetectedDict(user)), kScoutColour);
    }
}

void MailContentWindow::initedResHelpReports()
{
    initedPicCells();
    plusVertialOffset(kGap);
    initedContentCells();
}

std::optional<std::string> MailContentWindow::systemMessage(bool& coloured)
{
    // Set on every call, so the caller's earlier value does not matter. Only a text taken from
    // "gmcontent" turns it off.
    coloured = true;
    engine::Dictionary* sys = m_mailInfo->sysDict;
    const std::string key = dict_read::text(sys, "messageId");
    RegionalController* texts = RegionalController::shared();
    // The subtype decides how many arguments the language text takes and where they come from.
    switch (dict_read::integer(sys, "subtype")) {
    case 0:
    case 2:
    case 4:
        return texts->getLangForKey(key);
    case 1:
        return texts->getLangForKey1(key, RV_ITOA(dict_read::integer(sys, "citylv")));
    case 3: {
        const std::string gm = dict_read::text(sys, "gmcontent");
        // This text is shown as it stands and is not used as a language key. The key serves only
        // when it is empty.
        if (!gm.empty()) {
            coloured = false;
            return gm;
        }
        return texts->getLangForKey(key);
    }
    case 5: {
        engine::Array* args = sys ? sys->objectAs<engine::Array>("msgargs") : nullptr;
        if (!args) {
            return texts->getLangForKey(key);
        }
        // An argument that is not a string reads as empty text.
        auto textAt = [args](size_t i) {
            auto* value = args->objectAt<engine::String>(i);
            return value ? value->getCString() : std::string();
        };
        // A single argument is itself a language key and is translated before it is inserted.
        if (args->count() == 1) {
            return texts->getLangForKey1(key, texts->getLangForKey(textAt(0)));
        }
        // Of two arguments only the first is a language key; the second goes in as it is. An empty
        // list or more than two arguments show no block at all.
        if (args->count() == 2) {
            return texts->getLangForKey2(key, texts->getLangForKey(textAt(0)), textAt(1));
        }
        return std::nullopt;
    }
    case 6: {
        auto* king = sys ? sys->objectAs<engine::Dictionary>("throneKingData") : nullptr;
        if (!king) {
            return std::nullopt;
        }
        return texts->getLangForKey1(key, dict_read::text(king, "kingName"));
    }
    case 7: {
        std::string office;
        std::string welfare;
        const std::string officer = dict_read::text(sys, "newofficerid");
        if (const engine::Dictionary* table = texts->DBXMLManager()->getGroupDictByKey("appoint")) {
            // Looks for the row of the new officer by its id. If the table or the row is missing,
            // the message is still returned, with an empty office name.
            for (const auto& entry : *table) {
                auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
                if (!row || dict_read::text(row, "id") != officer) {
                    continue;
                }
                office = texts->getLangForKey(dict_read::text(row, "office_name"));
                for (int i = 1; i <= 3; ++i) {
                    const std::string show = dict_read::text(row, "welfare_show" + std::to_string(i));
                    const std::string value = dict_read::text(row, "welfare_num" + std::to_string(i));
                    // Negative values bring their own sign, others get a plus: "15" becomes "+15%"
                    // and "-5" stays "-5%".
                    const std::string number = (value.starts_with("-") ? "" : "+") + value + "%";
                    // The number is used only when the slot names a text, so unused slots among
                    // the three leave no trace.
                    if (!show.empty()) {
                        welfare += " ";
                        welfare += texts->getLangForKey1(show, number);
                    }
                }
            }
        }
        welfare += " ";
        return texts->getLangForKey2(key, office, welfare);
    }
    default:
        return std::nullopt;
    }
}

void MailContentWindow::initSystemsReports()
{
    plusVertialOffset(kGap);
    engine::Dictionary* sys = m_mailInfo->sysDict;
    // This type carries its finished text in "msg"; all others go through systemMessage.
    if (m_mailInfo->type == mail_type::kSystemNote) {
        initedLabelWords(dict_read::text(sys, "msg"));
    } else {
        bool coloured = true;
        // Without a message there is no text block, but the gap and the rewards below are still
        // laid out.
        if (const std::optional<std::string> message = systemMessage(coloured)) {
            if (coloured) {
                initedLabelWords(*message, kSystemColour);
            } else {
                initedLabelWords(*message);
            }
            // Tested inside the message branch, so the king's cell appears only under its text.
            // For subtype 6, systemMessage has already returned none if the king's data is
            // missing.
            if (dict_read::integer(sys, "subtype") == 6) {
                initedThronedKingData();
            }
        }
    }
    plusVertialOffset(kGap);
    engine::Array* rewards = sys ? sys->objectAs<engine::Array>("rewardList") : nullptr;
    // Without rewards the column ends here, and with them the contents cell and the button row
    // follow.
    if (!rewards || rewards->count() == 0) {
        return;
    }
    plusVertialOffset(kGap);
    initedContentCells();
    plusVertialOffset(kGap);
    initedCollectItemButtons(dict_read::integer(sys, "rewardState") == 1);
}

/*
 * Builds the body of a mail as a column that grows downwards. The mail's type picks a builder,
 * which adds headings, icon grids and report cells to m_baseNode at a depth of m_height and then
 * increases m_height. Single rows added through stack advance the height themselves, whereas grid
 * cells do not, so whoever places a grid must add its height afterwards. When the builder is done,
 * init sizes the cell and background to the total and lifts m_baseNode to the top edge. The
 * builders read m_mail, which is set just for the duration of init.
 */
#include "view/popup/mail/MailsContentsCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailContentsSubjectCell.h"
#include "view/popup/mail/MailScoutCell.h"
#include "view/popup/mail/MailsFightingLeaderCell.h"
#include "view/popup/mail/MailsItemIconCells.h"
#include "view/popup/mail/MailsMissCell.h"
#include "view/popup/mail/armysMailParamCell.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

constexpr float kGap = 10;
constexpr float kWideGap = 15;
constexpr float kDefeatTextWidth = 510;
constexpr float kDefeatTextHeight = 30;
constexpr float kDefeatFontSize = 22;
const engine::Color3B kDefeatColour{188, 155, 113};

// Rounds up to whole rows: with four per row, 4 items give 1 and 5 give 2. Zero is handled apart
// because count is unsigned and count - 1 would wrap round.
int rowsOf(size_t count, int perRow)
{
    return count == 0 ? 0 : static_cast<int>((count - 1) / static_cast<size_t>(perRow)) + 1;
}

} // namespace

MailsContentsCell::MailsContentsCell() = default;
MailsContentsCell::~MailsContentsCell() = default;

bool MailsContentsCell::init(MailDataInfo* mail)
{
    if (!Node::init()) {
        return false;
    }
    m_mail = mail;
    // The layout has to be loaded before any builder runs, since it binds m_baseNode, to which
    // they add their nodes. Its root also supplies the width that is kept below.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_height = 0;
    // A null mail is switched on as -1 instead of being dereferenced.
    switch (mail ? mail->type : -1) {
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        initedSystemReported();
        break;
    case mail_type::kMonsterGroup:
        initedMonsterReport();
        break;
    case mail_type::kBattle:
        initedFightReported();
        break;
    case mail_type::kScout:
        initedDetectetReport();
        break;
    case mail_type::kResourceHelpGroup:
        initedResHelpContented();
        break;
    default:
        break;
    }
    const float h = m_height;
    if (m_BG9Spr) {
        // The background keeps its width and takes the stacked height, which is final only after
        // the switch.
        m_BG9Spr->setPreferredSize({m_BG9Spr->getContentSize().width, h});
    }
    setContentSize({getContentSize().width, h});
    if (m_baseNode) {
        // Children sit at negative y, so raising their parent by the full height brings them
        // inside the cell. In a body 400 high, a row stacked at -150 ends up at 250.
        m_baseNode->setPositionY(h);
    }
    if (m_bgNode) {
        m_bgNode->setPositionY(h / 2);
    }
    // The content is read only while it is built.
    m_mail = nullptr;
    return true;
}

void MailsContentsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_BG9Spr", m_BG9Spr);
    bind.member("m_bgNode", m_bgNode);
}

// --- stacking --------------------------------------------------------------------------------------------------

void MailsContentsCell::stack(engine::Node* node)
{
    // Nothing is added and the height stays as it was when the node or the base node is missing.
    if (!node || !m_baseNode) {
        return;
    }
    // The anchor is the middle of the top edge, so the node hangs down from the current depth,
    // centred on x 0. Adding its height then puts the next row directly beneath.
    node->setAnchorPoint({0.5F, 1});
    node->setPosition({0, -m_height});
    m_baseNode->addChild(node);
    plusVertOffset(node->getContentSize().height);
}

void MailsContentsCell::initTitle(const std::string& text, bool kill, bool firstBlood)
{
    MailContentsSubjectCell* row = MailContentsSubjectCell::create(text);
    stack(row);
    // First blood takes precedence: if both flags are set, the kill mark is not applied.
    if (firstBlood) {
        row->setsfirBlood();
    } else if (kill) {
        row->setKilledGift();
    }
}

void MailsContentsCell::initTitle(const std::string& text, const std::string& value)
{
    stack(MailContentsSubjectCell::create(text, value));
}

// Places one cell of a grid relative to the centre line without changing m_height, so cells of one
// grid share the same start. The x is a left edge for cells anchored at their top left corner, as
// the callers here do.
void MailsContentsCell::plusItemCell(int count, int index, engine::Node* node, float step, float pitch, int perRow)
{
    if (!node || !m_baseNode) {
        return;
    }
    float x = 0;
    float y = -m_height;
    // A single row is centred by its real count: two icons at step 135 start at (580 - 270) / 2 -
    // 290 = -135 and at 0.
    if (count >= 1 && count <= perRow) {
        x = (kGridWidth - step * static_cast<float>(count)) / 2 + step * static_cast<float>(index) - kGridWidth / 2;
    } else {
        // With more items than fit a row, each row uses the full row's margin, so a short last row
        // lines up on the left. For index 5 of 6 at four per row, x is 20 + 135 - 290 = -135 and y
        // is one pitch lower.
        x = (kGridWidth - step * static_cast<float>(perRow)) / 2 + step * static_cast<float>(index % perRow) -
            kGridWidth / 2;
        y -= pitch * static_cast<float>(index / perRow);
    }
    node->setPosition({x, y});
    m_baseNode->addChild(node);
}

// Adds the icons but leaves the height to the caller, who multiplies the returned rows by a row
// height of its own choice. A null or empty list gives 0.
int MailsContentsCell::rewardGrid(engine::Array* list, float pitch, bool asLoss)
{
    if (!list) {
        return 0;
    }
    const int count = static_cast<int>(list->count());
    for (int i = 0; i < count; ++i) {
        MailsItemIconCells* icon =
            MailsItemIconCells::create(list->objectAt<engine::Dictionary>(static_cast<size_t>(i)));
        icon->setAnchorPoint({0, 1});
        if (asLoss) {
            icon->setLoss();
        }
        plusItemCell(count, i, icon, kIconStep, pitch, kIconsPerRow);
    }
    return rowsOf(list->count(), kIconsPerRow);
}

// --- system mails ----------------------------------------------------------------------------------------------

void MailsContentsCell::initedSystemReported()
{
    initTitle(langText("120023"), false, false);
    plusVertOffset(kWideGap);
    // Without a dictionary or a reward list the grid adds no rows, and the heading and its gaps
    // remain.
    engine::Array* rewards = m_mail->sysDict ? m_mail->sysDict->objectAs<engine::Array>("rewardList") : nullptr;
    // The grid is built while the argument is worked out, before m_height grows, so the icons
    // start at the current depth. Six rewards make 2 rows and add 300.
    plusVertOffset(kIconPitch * static_cast<float>(rewardGrid(rewards, kIconPitch, false)));
    plusVertOffset(kGap);
}

// --- monster reports -------------------------------------------------------------------------------------------

void MailsContentsCell::initedMonsterReport()
{
    MailFreakInfo* first = MailFreakCellList::firstReport(m_mail);
    if (!first) {
        return;
    }
    const int kind = first->result;
    // Results 1, 3 and 5 list rewards and then losses, with the kill mark for 1, the first blood
    // mark for 5 and none for 3. Result 2 has a sentence in place of the rewards. Any other result
    // adds nothing.
    if (kind == 1 || kind == 3 || kind == 5) {
        initTitle(langText("210013"), kind == 1, kind == 5);
        plusVertOffset(kWideGap);
        initedItem(first);
        plusVertOffset(kWideGap);
        initTitle(langText("160911"), false, false);
        initedLostCell();
    } else if (kind == 2) {
        initTitle(langText("160911"), false, false);
        plusVertOffset(kGap);
        const std::string name = RVUsualMeths::getNameByPropId(first->monsterId);
        const std::string level = RVUsualMeths::getPropValueByPropName(first->monsterId, "level");
        // This label is placed by hand, not through stack: the column moves on by the fixed
        // kDefeatTextHeight, whether or not the label was created.
        if (RVLabel* label =
                RVLabel::create(RegionalController::shared()->getLangForKey2("210006", level, name), kDefeatFontSize,
                                {kDefeatTextWidth, 0}, engine::TextHAlignment::Left, engine::TextVAlignment::Top)) {
            label->setAnchorPoint({0.5F, 1});
            label->setColor(kDefeatColour);
            label->setPosition({0, -m_height});
            if (m_baseNode) {
                m_baseNode->addChild(label);
            }
        }
        plusVertOffset(kDefeatTextHeight);
        initedLostCell();
    }
}

void MailsContentsCell::initedItem(MailFreakInfo* entry)
{
    // A null entry is passed on as a null list, which adds no height.
    plusVertOffset(kIconPitch *
                   static_cast<float>(rewardGrid(entry ? entry->rateReward.getObject() : nullptr, kIconPitch, false)));
}

void MailsContentsCell::initedLostCell()
{
    if (!m_mail || m_mail->type != mail_type::kMonsterGroup) {
        return;
    }
    const MailFreakInfo* first = MailFreakCellList::firstReport(m_mail);
    if (!first) {
        return;
    }
    // A loss of zero is shown as "~"; otherwise the formatted number gets a minus sign in front.
    const std::string power = first->powerLost != 0 ? "-" + RV_CMD_ITOA(first->powerLost) : "~";
    stack(MailsMissCell::create(power, RV_CMD_ITOA(first->survived), RV_CMD_ITOA(first->dead),
                                RV_CMD_ITOA(first->total)));
}

// --- battle reports --------------------------------------------------------------------------------------------

void MailsContentsCell::initedFightReported()
{
    MailDataInfo* mail = m_mail;
    const bool attacked = MailContentWindow::getsIfAttackFromFightingMail(mail);
    const bool won = MailContentWindow::getsIfWinFromFightingMail(mail);
    // attacked == won holds for an attacker who won and for a defender who lost, the two cases
    // where resources changed hands. A shielded mail or an empty reward list skips the section.
    if (!mail->isResourceShieldState && mail->reward && mail->reward->count() > 0 && attacked == won) {
        initedResFightReport(attacked);
    }
    if (mail->atkArmyTotal && mail->defArmyTotal) {
        initedLeadFightReport();
    }
    initedArmysParams();
}

// The same list serves both sides: an attacker sees it as gains, a defender under another heading
// with the icons marked as losses.
void MailsContentsCell::initedResFightReport(bool attacked)
{
    initTitle(langText(attacked ? "210013" : "240004"), false, false);
    plusVertOffset(kWideGap);
    // Rows stand 150 apart but count 165 each, so two rows add 330 and leave some room beneath the
    // grid.
    plusVertOffset(kBattleRowHeight * static_cast<float>(rewardGrid(m_mail->reward, kIconPitch, !attacked)));
}

void MailsContentsCell::initedLeadFightReport()
{
    initTitle(langText("160911"), false, false);
    plusVertOffset(kWideGap);
    MailDataInfo* mail = m_mail;
    // The attacker comes first and takes the left place. Both cells start at the same depth, which
    // is why the height is added after the defender's cell and not after each.
    for (const bool attacker : {true, false}) {
        engine::Dictionary* totals = attacker ? mail->atkArmyTotal.getObject() : mail->defArmyTotal.getObject();
        engine::Dictionary* user =
            RVUsualMeths::dynamciCaseDict(attacker ? mail->atkUser.getObject() : mail->defUser.getObject());
        engine::Dictionary* alliance = attacker ? mail->atkAlliance.getObject() : mail->defAlliance.getObject();
        std::string name = dict_read::text(user, "name");
        const std::string tag = dict_read::text(alliance, "allianceAbbrName");
        if (alliance && !tag.empty()) {
            name = "(" + tag + ")" + name;
        }
        // A level of "0" is shown as no level at all.
        const std::string userLevel = dict_read::text(user, "userLevel");
        const std::string level = userLevel == "0" ? std::string() : "Lv." + userLevel;
        MailsFightingLeaderCell* leader = MailsFightingLeaderCell::create();
        if (!leader) {
            continue;
        }
        // The power loss is negated for display: 300 is passed as -300, while the other counts go
        // in unchanged.
        leader->setsParam(-dict_read::integer(totals, "powerlost"), dict_read::integer(totals, "kill"),
                          dict_read::integer(totals, "hurt"), dict_read::integer(totals, "leftcnt"),
                          dict_read::integer(totals, "trapcost"), dict_read::integer(totals, "dead"));
        leader->setName(name, dict_read::integer(user, "pointId"), attacker, dict_read::text(user, "pic"), level);
        leader->setAnchorPoint({0, 1});
        const engine::Size size = leader->getContentSize();
        // With the cell's own width as step, the sides meet on the centre line: the left x is (580
        // - 2w) / 2 - 290 = -w and the right x is 0.
        plusItemCell(kSidesPerRow, attacker ? 0 : 1, leader, size.width, size.height, kSidesPerRow);
        if (!attacker) {
            plusVertOffset(size.height);
        }
    }
    plusVertOffset(kWideGap);
}

void MailsContentsCell::initedArmysParams()
{
    initTitle(langText("160932"), false, false);
    plusVertOffset(kGap);
    // A side whose cell can't be created keeps height 0, so the other one decides how far the
    // column moves.
    float heights[kSidesPerRow] = {0, 0};
    for (const bool attacker : {true, false}) {
        armysMailParamCell* bonuses = armysMailParamCell::create(m_mail.getObject(), attacker);
        if (!bonuses) {
            continue;
        }
        bonuses->setAnchorPoint({0, 1});
        const engine::Size size = bonuses->getContentSize();
        plusItemCell(kSidesPerRow, attacker ? 0 : 1, bonuses, size.width, size.height, kSidesPerRow);
        heights[attacker ? 0 : 1] = size.height;
    }
    // The taller of the two: the first when it is strictly taller, else the second.
    plusVertOffset(heights[0] > heights[1] ? heights[0] : heights[1]);
    plusVertOffset(kWideGap);
}

// --- resource help ---------------------------------------------------------------------------------------------

void MailsContentsCell::initedResHelpContented()
{
    initedResHelperHeadIcon();
    initTitle(langText("240004"), false, false);
    plusVertOffset(kGap);
    initedResHelpItems();
}

void MailsContentsCell::initedResHelperHeadIcon()
{
    stack(MailScoutCell::create(m_mail.getObject()));
}

void MailsContentsCell::initedResHelpItems()
{
    const auto* help = dynamic_cast<const MailShortageHelpCellInfo*>(m_mail.getObject());
    // A missing or empty list ends the section with its heading alone. From a filled one, just the
    // first help entry's resources are shown.
    if (!help || !help->collectList || help->collectList->count() == 0) {
        return;
    }
    const auto* first = help->collectList->objectAt<MailShortageHelpInfo>(0);
    if (!first || !first->resources || first->resources->count() == 0) {
        return;
    }
    plusVertOffset(kBattleRowHeight * static_cast<float>(rewardGrid(first->resources, kIconPitch, false)));
}

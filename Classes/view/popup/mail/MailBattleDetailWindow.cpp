/*
 * Lays a battle report out as a table of typed rows. getGenerateData flattens the mail into
 * dictionaries whose "type" says what they are: "-1" the column heads, "0" and "2" the side
 * titles, "1" and "3" the attacker and defender blocks, "4" a closing note. The table takes a
 * row's size from rowHeight, and MailPlayerCell draws the same dictionary on its own, so a change
 * to the lines of a block has to be made in both. m_rows has to be filled before the table
 * reloads.
 */
#include "view/popup/mail/MailBattleDetailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/NormalDataInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <vector>

namespace {

const engine::Color3B kDefenderTitle{0, 26, 89};
const engine::Color3B kAttackerTitle{169, 21, 0};
const engine::Color3B kGeneralText{255, 0, 0};
constexpr float kGeneralFont = 22;
constexpr float kKillLabelY = -220;
constexpr int kNumeralAtlas = 500;

std::string textOf(engine::Dictionary* dict, const char* key)
{
    return dict_read::text(dict, key);
}

int numberOf(engine::Dictionary* dict, const char* key)
{
    return std::atoi(textOf(dict, key).c_str());
}

engine::Array* listOf(engine::Dictionary* dict, const char* key)
{
    return dict ? dict->objectAs<engine::Array>(key) : nullptr;
}

unsigned countOf(engine::Dictionary* dict, const char* key)
{
    engine::Array* list = listOf(dict, key);
    return list ? list->count() : 0;
}

// Decides both whether a block is given its kill list and whether rowHeight counts a line for it,
// so the two stay in step.
bool showsGeneralKills()
{
    return WorldData::shared()->playerInfo.gmFlag == 1;
}

void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void say(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// The dictionary elements of a list, in order; other elements are skipped.
std::vector<engine::Dictionary*> entriesOf(engine::Array* list)
{
    // The pointers are borrowed from the list and no reference is taken, so the vector must not
    // outlive it.
    std::vector<engine::Dictionary*> entries;
    if (!list) {
        return entries;
    }
    for (engine::Ref* element : *list) {
        if (auto* dict = dynamic_cast<engine::Dictionary*>(element)) {
            entries.push_back(dict);
        }
    }
    return entries;
}

// The last two digits of the id count from 0 and the numerals from 1: an id ending in 03 gives
// "Roman_4.png". An id shorter than two characters gives an empty name, and DetailBattleCell then
// shows the troop's name in place of a numeral.
std::string levelPicture(const std::string& armId)
{
    if (armId.size() < 2) {
        return {};
    }
    const int level = std::atoi(armId.substr(armId.size() - 2).c_str());
    return std::string("Roman_") + RV_ITOA(level + 1) + ".png";
}

// An unknown id gives an empty string, which DetailBattleCell takes as no picture.
std::string headOfTroop(const std::string& armId)
{
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto found = kinds.find(armId);
    return found == kinds.end() ? std::string() : found->second.getsHeadIcon();
}

} // namespace

// --- DetailBattleCell --------------------------------------------------------------------------------------------

bool DetailBattleCell::init(const std::string& name, const std::string& count, const std::string& lost,
                            const std::string& kill, const std::string& hurt, const std::string& head,
                            const std::string& level)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    say(m_nameTxt, name);
    say(m_numTxt, count);
    say(m_lostTxt, lost);
    say(m_killTxt, kill);
    say(m_hurtTxt, hurt);
    // A numeral takes the place of the name: when there is one, the name set above is blanked
    // again. Tower, fort and kill lines pass an empty level and so keep their name.
    if (!level.empty()) {
        if (m_levelSprNode) {
            m_levelSprNode->addChild(RVReloadRes::create_sprite(level));
            m_levelSprNode->setVisible(true);
        }
        say(m_nameTxt, "");
    } else {
        show(m_levelSprNode, false);
    }
    if (!head.empty() && m_picHead) {
        engine::Sprite* picture = RVReloadRes::create_sprite(head);
        m_picHead->addChild(picture);
        m_picHead->setVisible(true);
        RVUsualMeths::setSpriteMaxSize(picture, kHeadSize, false);
    }
    return true;
}

void DetailBattleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_lostTxt", m_lostTxt);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_hurtTxt", m_hurtTxt);
    bind.member("m_picHead", m_picHead);
    bind.member("m_levelSprNode", m_levelSprNode);
}

// --- GeneralItemCell ---------------------------------------------------------------------------------------------

bool GeneralItemCell::init(NormalDataInfo* general, int kills)
{
    if (!engine::Node::init() || !general) {
        return false;
    }
    m_general = general;
    m_kills = kills;
    const int sheet = CommanderControl::getInstance()->getCommanderHalfPlistIndex(general->generalId);
    // The sheet with the bust is loaded asynchronously, so the labels go up without it and
    // asyResHandler adds the picture when the load calls back.
    RVReloadRes::do_load_resource_async("General/General_%d.plist",
                                        engine::CallFuncO::create(
                                            this, [this](engine::Ref* object) { asyResHandler(object); }, nullptr),
                                        sheet);

    m_nameLabel = RVLabel::create(general->getName(), kGeneralFont);
    m_nameLabel->setAnchorPoint({0.5F, 0.5F});
    m_nameLabel->setPosition({0, 0});
    m_nameLabel->setColor(kGeneralText);
    addChild(m_nameLabel);
    m_killLabel = RVLabel::create(std::string("kill:") + RV_ITOA(kills), kGeneralFont);
    m_killLabel->setAnchorPoint({0.5F, 0.5F});
    m_killLabel->setPosition({0, kKillLabelY});
    m_killLabel->setColor(kGeneralText);
    addChild(m_killLabel);
    return true;
}

void GeneralItemCell::asyResHandler(engine::Ref* /*object*/)
{
    if (!m_general) {
        return;
    }
    engine::Sprite* bust = RVReloadRes::create_sprite(RVUsualMeths::getGeneralBustImgById(m_general->generalId));
    bust->setAnchorPoint({0.5F, 1});
    bust->setPosition({0, 0});
    RVUsualMeths::setSpriteMaxSize(bust, kBustSize, false);
    // Order -1 puts the late picture behind the labels. Its anchor is the top edge, so it hangs
    // down from the name toward the kill label at -220.
    addChild(bust, -1);
}

// --- MailPlayerCell ----------------------------------------------------------------------------------------------

MailPlayerCell::MailPlayerCell() = default;
MailPlayerCell::~MailPlayerCell() = default;

bool MailPlayerCell::init(engine::Dictionary* row, bool first, bool second)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Drawn as the window always asks; the flags given to `create` are kept, and nothing depends on them.
    setCellData(row, true, false);
    // Written after the draw, because setCellData has just put its own flags into the same fields.
    m_first = first;
    m_second = second;
    return true;
}

void MailPlayerCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_tipNode", m_tipNode);
    bind.member("m_tipTitleText", m_tipTitleText);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_lostTxt", m_lostTxt);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_hurtTxt", m_hurtTxt);
    bind.member("m_cellTitleNode", m_cellTitleNode);
    bind.member("m_titleText", m_titleText);
    bind.member("m_cellNode", m_cellNode);
    bind.member("m_atkFlag", m_atkFlag);
    bind.member("m_dftFlag", m_dftFlag);
    bind.member("m_playerNameTxt", m_playerNameTxt);
    bind.member("m_listNode", m_listNode);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_kuangBG", m_kuangBG);
    bind.member("m_bg", m_bg);
    bind.member("m_endNode", m_endNode);
    bind.member("m_endTxt", m_endTxt);
    bind.member("m_nameTxt", m_nameTxt);
}

void MailPlayerCell::setBlockHeight(int height)
{
    for (engine::Scale9Sprite* panel : {m_kuangBG.getObject(), m_bg.getObject()}) {
        if (panel) {
            panel->setPreferredSize({panel->getContentSize().width, static_cast<float>(height)});
        }
    }
}

// Also runs on cells the table hands back for reuse, so it first undoes what the last row left:
// lines, panel height, title position, visible parts and title colour. Anything new that a row
// type changes needs its reset here too.
void MailPlayerCell::setCellData(engine::Dictionary* row, bool first, bool second)
{
    if (m_listNode) {
        m_listNode->removeAllChildren();
    }
    setBlockHeight(kBlockHeight);
    if (m_titleNode) {
        m_titleNode->setPositionY(0);
    }
    m_row = row;
    m_first = first;
    m_second = second;
    // Title and note rows return before drawBlock, so the value left by a former block is cleared
    // here.
    m_dh = 0;

    const std::string type = textOf(row, "type");
    for (engine::Node* node : {m_cellTitleNode.getObject(), m_cellNode.getObject(), m_tipNode.getObject(),
                               static_cast<engine::Node*>(m_dftFlag.getObject()),
                               static_cast<engine::Node*>(m_atkFlag.getObject()), m_endNode.getObject()}) {
        show(node, false);
    }
    if (m_titleText) {
        m_titleText->setColor(kDefenderTitle);
    }
    if (type == "-1") {
        show(m_tipNode, true);
        say(m_numTxt, langText("160927"));
        say(m_lostTxt, langText("160911"));
        say(m_killTxt, langText("160910"));
        say(m_hurtTxt, langText("160912"));
        say(m_tipTitleText, langText("160929"));
        return;
    }
    if (type == "0" || type == "2") {
        show(m_cellTitleNode, true);
        say(m_titleText, langText(type == "0" ? "160918" : "160919"));
        // Only the attacker title needs a colour of its own; the defender title keeps the one set
        // above.
        if (type == "0" && m_titleText) {
            m_titleText->setColor(kAttackerTitle);
        }
        return;
    }
    if (type == "4") {
        show(m_endNode, true);
        say(m_endTxt, langText("200260"));
        return;
    }
    if (type == "1" || type == "3") {
        show(type == "1" ? m_atkFlag.getObject() : m_dftFlag.getObject(), true);
        show(m_cellNode, true);
    }
    drawBlock(row);
}

// Lines are stacked from y 0 upward, so the first one placed is the lowest. From the bottom come
// towers, forts, troops and the sum of the generals' kills, and the title is moved up to suit.
void MailPlayerCell::drawBlock(engine::Dictionary* row)
{
    // The key is spelled as getGenerateData writes it; changing it on one side alone would lose
    // the name.
    say(m_playerNameTxt, textOf(row, "palyerName"));
    int y = 0;
    auto place = [this, &y](DetailBattleCell* line) {
        if (line && m_listNode) {
            line->setPosition({0, static_cast<float>(y)});
            m_listNode->addChild(line);
        }
        // Moves up even when no line could be added, so the height still follows the number of
        // entries, which is what rowHeight counts.
        y += kLineHeight;
    };
    for (engine::Dictionary* tower : entriesOf(listOf(row, "defTowerKill"))) {
        // A tower has only its level and its kills to show; "~" fills the columns without a
        // figure.
        place(DetailBattleCell::create(langText("220018") + "Lv" + RV_CMD_ITOA(numberOf(tower, "level")), "~", "~",
                                       RV_CMD_ITOA(numberOf(tower, "kill")), "~", "battle_tower.png", ""));
    }
    for (engine::Dictionary* fort : entriesOf(listOf(row, "defFortLost"))) {
        const std::string armId = textOf(fort, "armId");
        place(DetailBattleCell::create(RVUsualMeths::getNameByPropId(armId), RV_CMD_ITOA(numberOf(fort, "num")),
                                       RV_CMD_ITOA(numberOf(fort, "dead")), RV_CMD_ITOA(numberOf(fort, "kill")), "~",
                                       "arm" + armId + ".png", ""));
    }
    // Sorted from the largest key (the kind, the id modulo 100) to the smallest, equal keys in list order; placed
    // from the end so that the smallest key gets the lowest line.
    std::vector<engine::Dictionary*> troops;
    for (engine::Dictionary* troop : entriesOf(listOf(row, "armList"))) {
        const int key = numberOf(troop, "armId") % 100;
        auto at = troops.begin();
        // The >= puts an equal key after those already there. Ids ending in 02, 05 and 01 are
        // sorted to 05, 02, 01 and then placed from the back: 01 lowest, 02 above it, 05 on top.
        while (at != troops.end() && numberOf(*at, "armId") % 100 >= key) {
            ++at;
        }
        troops.insert(at, troop);
    }
    for (auto it = troops.rbegin(); it != troops.rend(); ++it) {
        engine::Dictionary* troop = *it;
        const std::string armId = textOf(troop, "armId");
        place(DetailBattleCell::create(RVUsualMeths::getNameByPropId(armId), RV_CMD_ITOA(numberOf(troop, "num")),
                                       RV_CMD_ITOA(numberOf(troop, "dead")), RV_CMD_ITOA(numberOf(troop, "kill")),
                                       RV_CMD_ITOA(numberOf(troop, "hurt")), headOfTroop(armId), levelPicture(armId)));
    }
    if (engine::Array* kills = listOf(row, "mainGenKill")) {
        // Adds up numbers held as text, in 64 bits: "12" and "30" give 42. Elements that are not
        // strings are skipped, and the line is drawn even when the sum is 0.
        int64_t sum = 0;
        for (engine::Ref* element : *kills) {
            if (auto* number = dynamic_cast<engine::String*>(element)) {
                sum += std::atoll(number->getCString());
            }
        }
        place(DetailBattleCell::create(langText("3000004"), "~", "~", RV_CMD_ITOA(sum), "~", "", ""));
    }
    // A block without lines is drawn as a block of one line.
    m_dh = std::max(0, y - kLineHeight);
    setBlockHeight(m_dh + kBlockHeight);
    if (m_titleNode) {
        m_titleNode->setPositionY(static_cast<float>(m_dh));
    }
}

// --- MailBattleDetailWindow --------------------------------------------------------------------------------------

MailBattleDetailWindow::MailBattleDetailWindow() = default;
MailBattleDetailWindow::~MailBattleDetailWindow() = default;

bool MailBattleDetailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    // Has to exist before the table does, since the data source methods read m_rows without a null
    // test.
    m_rows = engine::Array::create();
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    RVReloadRes::do_resource_by_zpv_common_index(kCommonAtlas, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonAtlas, false); });
    // The level numerals of the troop lines.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kNumeralAtlas);
    say(m_upTitle, langText("160928"));
    if (m_infoContainer) {
        m_tableView = engine::TableView::create(this, m_infoContainer->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setPositionX(-6);
        m_infoContainer->addChild(m_tableView);
    }
    // With the button hidden, a touch outside the list area closes the window, through the same
    // handler.
    show(m_btnClose, false);
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_infoContainer, touch)) {
            btnCloseHandler();
        }
    });
    getGenerateData();
    if (m_tableView) {
        m_tableView->reloadData();
    }
    return true;
}

void MailBattleDetailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoContainer", m_infoContainer);
    bind.member("m_upTitle", m_upTitle);
    bind.member("m_btnClose", m_btnClose);
    bind.handler("btnClose", this, &MailBattleDetailWindow::btnCloseHandler);
}

void MailBattleDetailWindow::btnCloseHandler()
{
    dealRemoveSelf();
}

// The order of adding is the order on screen, because the table's index is used directly as the
// index into m_rows: column heads, attacker, attacker's helpers, defender, defender's helpers,
// closing note.
void MailBattleDetailWindow::getGenerateData()
{
    m_rows->removeAllObjects();
    // Returns the dictionary after it has gone into m_rows, so callers can still add keys to the
    // same object.
    auto row = [this](const char* type) {
        auto* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(type), "type");
        m_rows->addObject(dict);
        return dict;
    };
    auto block = [&row](const char* type, const std::string& name, engine::Array* troops, engine::Array* kills) {
        engine::Dictionary* dict = row(type);
        dict->setObject(engine::String::create(name), "palyerName");
        if (troops) {
            dict->setObject(troops, "armList");
        }
        // The kill list is left out here when it is not to be shown, so drawBlock need not ask
        // again and draws the line whenever the key is there.
        if (kills && showsGeneralKills()) {
            dict->setObject(kills, "mainGenKill");
        }
        return dict;
    };
    // Helper blocks take the type of their side and with it the flag. They carry troops and kills
    // but no towers or forts, which go only to the defender's own block.
    auto helpers = [&block](const char* type, engine::Array* list) {
        if (!list) {
            return;
        }
        for (engine::Ref* element : *list) {
            engine::Dictionary* helper = RVUsualMeths::dynamciCaseDict(element);
            block(type, textOf(helper, "name"), listOf(helper, "armyInfo"), listOf(helper, "genKill"));
        }
    };

    // Added before the mail is tested, so the column heads appear even without a mail.
    row("-1");
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    if (mail->atkReport) {
        row("0");
        block("1", textOf(mail->atkUser, "name"), mail->atkReport, mail->atkGenKill);
    }
    helpers("1", mail->atkHelpReport);
    if (mail->defReport) {
        row("2");
        engine::Dictionary* defender = block("3", textOf(mail->defUser, "name"), mail->defReport, mail->defGenKill);
        if (mail->defTowerKill) {
            defender->setObject(mail->defTowerKill, "defTowerKill");
        }
        if (mail->defFortLost) {
            defender->setObject(mail->defFortLost, "defFortLost");
        }
    }
    helpers("3", mail->defHelpReport);
    if (mail->defProtectActivate) {
        row("4");
    }
}

// Must agree with drawBlock: one line for each troop, fort and tower, and a single one for the
// kills, however many generals are summed. Two towers, three troops and a kill list make 6 lines,
// so 6 * kLineHeight + 80.
int MailBattleDetailWindow::rowHeight(engine::Dictionary* row)
{
    const std::string type = textOf(row, "type");
    if (type == "-1") {
        return 120;
    }
    if (type == "0" || type == "2") {
        return 100;
    }
    if (type == "4") {
        return 130;
    }
    unsigned lines = countOf(row, "armList") + countOf(row, "defFortLost") + countOf(row, "defTowerKill");
    if (listOf(row, "mainGenKill") && showsGeneralKills()) {
        ++lines;
    }
    return lines < 1 ? MailPlayerCell::kBlockHeight : MailPlayerCell::kLineHeight * static_cast<int>(lines) + 80;
}

engine::Size MailBattleDetailWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // An index past the end gets no height, just as tableCellAtIndex gives no cell for it.
    if (idx >= m_rows->count()) {
        return {kRowWidth, 0};
    }
    return {kRowWidth, static_cast<float>(rowHeight(dynamic_cast<engine::Dictionary*>(m_rows->objectAtIndex(idx))))};
}

unsigned MailBattleDetailWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_rows->count();
}

engine::TableViewCell* MailBattleDetailWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rows->count()) {
        return nullptr;
    }
    auto* row = dynamic_cast<engine::Dictionary*>(m_rows->objectAtIndex(idx));
    // A cell given back by the table is filled with the new row, which saves loading the layout
    // again. When there is none to reuse, the cast gives null and a new cell is made.
    if (auto* reused = dynamic_cast<MailPlayerCell*>(table->dequeueCell())) {
        reused->setCellData(row, true, false);
        return reused;
    }
    return MailPlayerCell::create(row, true, false);
}

/*
 * Builds the blocks from which the sections of a scout report are stacked. Most cells load a
 * layout, which binds their members, and then fill them from plain values or from a report
 * dictionary; the reward line and the reinforcement card create their children in code instead.
 * Sizes matter to whoever stacks the blocks: the section frame can be grown after creation, and
 * the reinforcement card adds up its height while it is built. The talent entry is the one piece
 * here that opens another window.
 */
#include "view/popup/mail/DetectSectionCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/NormalDataInfo.h"
#include "view/popup/general/GeneralHead.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/ReportPreviewCells.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>

namespace {

const engine::Color3B kNameColour{130, 99, 56};
const engine::Color3B kCountColour{127, 35, 29};
// The reward type whose value is an item id, with the amount passed separately. For other types
// the value is itself the amount.
constexpr int kItem = 7;

// The y axis points up, so adding to y moves a node towards the top.
void growUp(engine::Node* node, float by)
{
    if (node) {
        node->setPositionY(node->getPositionY() + by);
    }
}

void resize(engine::Node* node, float width, float height)
{
    if (!node) {
        return;
    }
    // A nine-slice panel has to be resized through its preferred size so that its borders keep
    // their shape and the middle stretches. Other nodes have just a content size. The caller
    // passes a plain node pointer, hence the check at run time.
    if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node)) {
        panel->setPreferredSize({width, height});
    } else {
        node->setContentSize({width, height});
    }
}

} // namespace

// --- DetectBgCell --------------------------------------------------------------------------------------------------

DetectBgCell::~DetectBgCell() = default;

bool DetectBgCell::init(const std::string& title)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_sectionTitle = title;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_title) {
        m_title->setString(title);
    }
    return true;
}

void DetectBgCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_kuangbg", m_kuangbg);
    bind.member("m_titleBG", m_titleBG);
    bind.member("m_title", m_title);
    bind.member("m_title2", m_title2);
    bind.member("m_title1", m_title1);
    bind.member("m_head", m_head);
}

int DetectBgCell::getBgCellHeight() const
{
    // Gives 0 when the layout supplied no background, and drops any fraction of the height.
    return m_bg ? static_cast<int>(m_bg->getContentSize().height) : 0;
}

// Works by stretching the background and the inner frame and lifting the title parts by the same
// amount. With a background 200 high and a request for 350, the difference is 150: an inner frame
// of 180 becomes 330 and the titles rise by 150. A request for 200 or less changes nothing.
void DetectBgCell::setBgHeight(float height)
{
    if (!m_bg || height <= m_bg->getContentSize().height) {
        return;
    }
    // Must be worked out before the background is resized, since the next statement replaces the
    // height it is measured from.
    const int by = static_cast<int>(height - m_bg->getContentSize().height);
    m_bg->setPreferredSize({m_bg->getContentSize().width, height});
    if (m_kuangbg) {
        resize(m_kuangbg, m_kuangbg->getContentSize().width, m_kuangbg->getContentSize().height + by);
    }
    // The parts have different types, so they are cast to a common node pointer for one loop. Any
    // of them may be null; growUp skips those.
    for (engine::Node* node :
         {m_titleBG.getObject(), static_cast<engine::Node*>(m_title.getObject()),
          static_cast<engine::Node*>(m_title1.getObject()), static_cast<engine::Node*>(m_title2.getObject())}) {
        growUp(node, static_cast<float>(by));
    }
}

// The texts go to m_title, m_title1 and m_title2 in that order, which differs from the order in
// which the members are declared and bound.
void DetectBgCell::setTitle(const std::string& a, const std::string& b, const std::string& c)
{
    if (m_title) {
        m_title->setString(a);
    }
    if (m_title1) {
        m_title1->setString(b);
    }
    if (m_title2) {
        m_title2->setString(c);
    }
}

void DetectBgCell::setNumTitle(const std::string& a, const std::string& b)
{
    // Clears the main title, so a section shows either that one text or the pair in the other two
    // labels.
    setTitle("", a, b);
}

// --- MailItemCell --------------------------------------------------------------------------------------------------

MailItemCell::~MailItemCell() = default;

bool MailItemCell::init(const std::string& itemText, const std::string& iconName, const std::string& talentKey)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_itemText = itemText;
    m_iconName = iconName;
    m_talentKey = talentKey;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_nameTxt) {
        m_nameTxt->setString(itemText);
    }
    if (m_icon) {
        engine::Sprite* icon = RVReloadRes::create_sprite(iconName);
        RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
        m_icon->addChild(icon);
    }
    // Both sources are cleared here, so an owner must assign generalDict or generalData after
    // init; a value set earlier would be lost.
    generalDict = nullptr;
    generalData = nullptr;
    // Without a talent key there is nothing to open, so the button is disabled. clickAbilityHandle
    // checks the key again for direct calls.
    if (talentKey.empty() && m_btn) {
        m_btn->setEnabled(false);
    }
    return true;
}

void MailItemCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_btn", m_btn);
    bind.member("m_icon", m_icon);
    bind.handler("clickAbilityHandle", this, &MailItemCell::clickAbilityHandle);
}

void MailItemCell::clickAbilityHandle()
{
    if (m_talentKey.empty()) {
        return;
    }
    engine::RefPtr<NormalDataInfo> general;
    // The general is chosen in a fixed order: a ready record wins, then one built from the
    // dictionary, and last a default one made from the id "240000". The window therefore gets a
    // general even when the owner supplied neither.
    if (generalData) {
        general = generalData.getObject();
    } else if (generalDict) {
        auto* made = new NormalDataInfo(generalDict);
        // autorelease balances the new, while the RefPtr holds its own reference until this method
        // ends.
        made->autorelease();
        general = made;
    } else {
        auto* made = new NormalDataInfo();
        made->autorelease();
        made->setXMLNormalInfo("240000");
        general = made;
    }
    // The talent tree opens in place of a battle detail table on top; closing it may take this cell with it.
    const engine::RefPtr<MailItemCell> self(this);
    const std::string talentKey = m_talentKey;
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // The cast gives null when another kind of window, or none, is on top, and then nothing is
    // closed. This has to come before the talent window is added, because afterwards that window
    // would be the one on top.
    if (auto* detail = dynamic_cast<MailBattleDetailWindow*>(popups->getCurrentPopupView())) {
        popups->removePopupView(detail, true, true);
    }
    popups->addPopupInView(GeneralSkillListWindow::create(general.get(), talentKey, ""), true, false, false);
}

// --- DetectRewardPreviewCell ---------------------------------------------------------------------------------------

DetectRewardPreviewCell::~DetectRewardPreviewCell() = default;

bool DetectRewardPreviewCell::init(int rewardType, int rewardValue, int itemCount, bool showCount)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    setData(rewardType, rewardValue, itemCount, showCount);
    return true;
}

// Can be called again on a living cell to show another reward: it replaces all four values and
// redraws, which suits a table that reuses its cells.
void DetectRewardPreviewCell::setData(int rewardType, int rewardValue, int itemCount, bool showCount)
{
    m_rewardType = rewardType;
    m_rewardValue = rewardValue;
    m_itemCount = itemCount;
    m_showCount = showCount;
    refreshView();
}

void DetectRewardPreviewCell::refreshView()
{
    // The line is rebuilt from nothing each time. Without this, a second setData would draw the
    // new icon and texts over the old ones.
    removeAllChildren();
    if (m_rewardType == kItem) {
        ToolNewManager* tools = ToolNewManager::getInstance();
        // The id is looked up before its record is read. An unknown item, or one with a negative
        // colour, simply gets no coloured ground.
        if (tools->toolInfoMap.contains(m_rewardValue)) {
            const int colour = tools->getToolInfoByIdHandle(m_rewardValue)->color;
            if (colour >= 0) {
                engine::Sprite* ground = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(colour));
                RVUsualMeths::setSpriteMaxSize(ground, kIconSize, false);
                // Added before the icon so that the icon is drawn on top of it.
                addChild(ground);
            }
        }
    }
    const RewardNewManager* rewards = RewardNewManager::getInstance();
    engine::Sprite* icon = RVReloadRes::create_sprite(rewards->getPicByTypeHandle(m_rewardType, m_rewardValue));
    icon->setAnchorPoint({0.5F, 0.5F});
    RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
    addChild(icon);
    RVLabel* name = RVLabel::create(rewards->getNameByTypeHandle(m_rewardType, m_rewardValue), 22);
    name->setColor(kNameColour);
    name->setAnchorPoint({0, 0.5F});
    name->setPosition({40, 0});
    addChild(name);
    if (m_showCount) {
        // For an item with id 200 and a count of 3 the number shown comes from the 3, as 200 is
        // just the id. For a resource with value 5000 it comes from the 5000, and the item count
        // is ignored.
        RVLabel* count = RVLabel::create(RV_CMD_ITOA(m_rewardType == kItem ? m_itemCount : m_rewardValue), 22);
        count->setColor(kCountColour);
        // Anchored at its right edge, so longer numbers grow to the left and the amounts of
        // several lines end in one column.
        count->setAnchorPoint({1, 0.5F});
        count->setPosition({495, 0});
        addChild(count);
    }
}

// --- DetectSiceneInfoCell ------------------------------------------------------------------------------------------

DetectSiceneInfoCell::~DetectSiceneInfoCell() = default;

bool DetectSiceneInfoCell::init(engine::Dictionary* entry)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The one id yields both the name and the icon. A talent named "Attack" at level 3 reads
    // "Attack LV 3".
    const std::string id = dict_read::text(entry, "id");
    if (m_nameText) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(id) + " LV " +
                              std::to_string(dict_read::integer(entry, "level")));
    }
    if (m_iconContainer) {
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(id));
        if (icon->getContentSize().width > 0) {
            // Brings the icon to exactly 68 wide, enlarging small ones too: 136 wide gives a scale
            // of 0.5 and 34 wide gives 2.0. The check above prevents a division by zero.
            icon->setScale(68 / icon->getContentSize().width);
        }
        m_iconContainer->addChild(icon);
    }
    return true;
}

void DetectSiceneInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_iconContainer", m_iconContainer);
    bind.member("m_nameText", m_nameText);
}

// --- DetectGeneralInfoCell -----------------------------------------------------------------------------------------

DetectGeneralInfoCell::~DetectGeneralInfoCell() = default;

bool DetectGeneralInfoCell::init(engine::Dictionary* entry)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const std::string id = dict_read::text(entry, "genId");
    // The colour serves twice, for the frame of the head and for the level text, so the two match.
    const int colour = dict_read::integer(entry, "color");
    if (m_headContainer) {
        if (GeneralHead* head = GeneralHead::create(id, colour, -1)) {
            m_headContainer->addChild(head);
        }
    }
    if (m_nameText) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(id));
    }
    // A report without a level leaves the label as the layout has it.
    if (dict_read::has(entry, "level") && m_levelText) {
        m_levelText->setString(std::to_string(dict_read::integer(entry, "level")));
        m_levelText->setColor(RVUsualMeths::getItemColor(colour));
    }
    // The troop icon and the number appear together or not at all, depending on whether the report
    // carries "num".
    if (dict_read::has(entry, "num")) {
        if (m_armyIconContainer) {
            engine::Sprite* icon =
                RVReloadRes::create_sprite(CommanderControl::getInstance()->getCommanderArmyIcon(id));
            if (icon->getContentSize().width > 0) {
                // Scales the icon to a width of 28, so one 56 wide is halved.
                icon->setScale(28 / icon->getContentSize().width);
            }
            m_armyIconContainer->addChild(icon);
        }
        if (m_numText) {
            m_numText->setString(RV_CMD_ITOA(dict_read::integer(entry, "num")));
        }
    }
    return true;
}

void DetectGeneralInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_levelText", m_levelText);
    bind.member("m_numText", m_numText);
    bind.member("m_armyIconContainer", m_armyIconContainer);
    bind.member("m_headContainer", m_headContainer);
    bind.member("m_nameText", m_nameText);
}

// --- AllianceHelpCell ----------------------------------------------------------------------------------------------

AllianceHelpCell::~AllianceHelpCell() = default;

// Lays everything out downwards from the origin, at negative y, with m_usedHeight as the running
// depth. For a frame 100 high and two troops, the head takes 105, the divider sits at -105, the
// rows at -240 and -350, and getH then gives 355.
bool AllianceHelpCell::init(engine::Dictionary* player, engine::Array* army)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_usedHeight = 0;
    engine::Sprite* frame = RVReloadRes::create_sprite("icon_kuang.png");
    frame->setAnchorPoint({0, 1});
    frame->setPosition({20, 0});
    addChild(frame);
    const engine::Size box = frame->getContentSize();
    // The frame is anchored at its top left corner, so its middle lies half a width to the right
    // and half a height down: a frame of 100 by 100 at (20, 0) has its centre at (70, -50).
    const engine::Vec2 centre{frame->getPositionX() + box.width / 2, frame->getPositionY() - box.height / 2};

    // An empty "pic" takes the default portrait: the bare ".png" would name no picture and draw a blank.
    engine::Sprite* portrait = RVReloadRes::create_sprite(reportPortraitFile(dict_read::text(player, "pic")));
    portrait->setPosition(centre);
    // Ten less than the frame's width leaves a margin of 5 on each side.
    RVUsualMeths::setSpriteMaxSize(portrait, static_cast<int>(box.width - 10), false);
    addChild(portrait);

    const std::string abbr = dict_read::text(player, "abbr");
    const std::string name =
        abbr.empty() ? dict_read::text(player, "name") : "(" + abbr + ")" + dict_read::text(player, "name");
    RVLabelTTF* nameLabel = RVLabelTTF::create();
    nameLabel->setColor({47, 22, 0});
    nameLabel->setFontSize(24);
    nameLabel->setString(name);
    nameLabel->setAnchorPoint({0, 0.5F});
    nameLabel->setPosition({frame->getPositionX() + box.width + 10, centre.y});
    addChild(nameLabel);

    // The card reads no level from the report: it always shows the lowest.
    RVLabel* levelLabel = RVLabel::create("Lv.1", 24);
    levelLabel->setColor({143, 113, 73});
    levelLabel->setAnchorPoint({0, 0.5F});
    // Measured from where the name starts and not from where it ends, so the level keeps its
    // column whatever the name's length.
    levelLabel->setPosition({nameLabel->getPositionX() + 300, centre.y});
    addChild(levelLabel);

    m_usedHeight += static_cast<int>(box.height + 5);
    // Without an army the card ends after the head, with no divider, and the height covers the
    // head alone.
    if (army) {
        engine::Scale9Sprite* divider = RVReloadRes::create_scale_9sprite("Mail_line_02.png");
        divider->setPreferredSize({560, 2});
        divider->setAnchorPoint({0, 0.5F});
        divider->setPosition({10, static_cast<float>(-m_usedHeight)});
        addChild(divider);
        m_usedHeight += 25;
        for (engine::Ref* element : *army) {
            // A null element ends the list, whereas an element that is not a dictionary is merely
            // skipped.
            if (!element) {
                break;
            }
            auto* troop = dynamic_cast<engine::Dictionary*>(element);
            if (!troop) {
                continue;
            }
            DetectArmyCell* row = DetectArmyCell::create(
                dict_read::text(troop, "armyId"), dict_read::integer(troop, "count"), dict_read::flag(troop, "about"));
            // Skipped before any height is added, so a row that could not be made leaves no gap.
            if (!row) {
                continue;
            }
            row->setAnchorPoint({0, 0});
            // The depth grows before the row is placed because the row is anchored at its bottom
            // left: its position is the lower edge of its band of 110.
            m_usedHeight += kArmyRowHeight;
            row->setPosition({0, static_cast<float>(-m_usedHeight)});
            addChild(row);
        }
        m_usedHeight += 5;
    }
    return true;
}

void AllianceHelpCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_icon", m_icon);
    bind.member("m_lvText", m_lvText);
}

// The sections of the scout report, each stacked below the window's cursor from its part of the report.
#include "view/popup/mail/MailDetectWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/DetectSectionCells.h"
#include "view/popup/mail/ReportPreviewCells.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

constexpr int kSectionGap = 10;
constexpr int kLineHeight = 45;
// Room for one troop line in the defence section, used both for growing the frame and for spacing
// the cells.
constexpr int kTroopRowHeight = 110;
constexpr int kItemRowHeight = 145;
const engine::Color3B kValueColour{130, 99, 56};

using dict_read::flag;
using dict_read::has;
using dict_read::integer;
using dict_read::text;

// A null dictionary gives null, so lookups can be nested without a check at each level.
engine::Dictionary* dictAt(const engine::Dictionary* dict, std::string_view key)
{
    return dict ? dict->objectAs<engine::Dictionary>(key) : nullptr;
}

engine::Array* arrayAt(const engine::Dictionary* dict, std::string_view key)
{
    return dict ? dict->objectAs<engine::Array>(key) : nullptr;
}

/// The dictionaries of an array, skipping anything else.
std::vector<engine::Dictionary*> dictsOf(const engine::Array* list)
{
    std::vector<engine::Dictionary*> found;
    if (list) {
        for (engine::Ref* element : *list) {
            if (auto* dict = dynamic_cast<engine::Dictionary*>(element)) {
                found.push_back(dict);
            }
        }
    }
    return found;
}

// A Scale9Sprite is stretched through its preferred size, which keeps its corners undistorted.
// Other nodes just take the content size.
void resize(engine::Node* node, float width, float height)
{
    if (!node) {
        return;
    }
    if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node)) {
        panel->setPreferredSize({width, height});
    } else {
        node->setContentSize({width, height});
    }
}

// The mark put before a number that is only an estimate.
std::string about(bool estimate)
{
    return estimate ? "~" : "";
}

} // namespace

// The cursor is a y coordinate that falls as sections are added. It is lowered by the gap and the
// frame's height first, because the frame is placed by its bottom: from -100, a frame 80 high
// lands at -190. The height must therefore be final before this call, or the later change must be
// applied to the cursor separately.
void MailDetectWindow::placeFrame(DetectBgCell* frame)
{
    m_cursor -= kSectionGap;
    m_cursor -= frame->getBgCellHeight();
    frame->setPosition({0, static_cast<float>(m_cursor)});
    m_contentNode->addChild(frame);
}

// Adds height and lowers y by the same amount, which keeps the top edge of a bottom-anchored node
// in place. The cursor is not touched, so the caller has to lower it by the same amount.
void MailDetectWindow::growFrameDown(DetectBgCell* frame, int by)
{
    for (engine::Node* node : {static_cast<engine::Node*>(frame->m_bg.getObject()), frame->m_kuangbg.getObject()}) {
        if (node) {
            resize(node, node->getContentSize().width, node->getContentSize().height + static_cast<float>(by));
            node->setPositionY(node->getPositionY() - static_cast<float>(by));
        }
    }
}

// Shrinks an empty section to its title bar plus 10. The height given up is added to the
// background's y and to the cursor: going from 137 to 60 raises both by 77. The cursor must
// already have been lowered by the frame's full height, or it would end up too high.
void MailDetectWindow::resetCellBG(DetectBgCell* frame)
{
    if (!frame->m_bg) {
        return;
    }
    const int before = frame->getBgCellHeight();
    const float bar = frame->m_titleBG ? frame->m_titleBG->getContentSize().height : 0;
    frame->m_bg->setPreferredSize({frame->m_bg->getContentSize().width, bar + 10});
    const int after = frame->getBgCellHeight();
    frame->m_bg->setPositionY(frame->m_bg->getPositionY() + static_cast<float>(before - after));
    m_cursor += before - after;
}

// The label comes back without a parent, and the caller has to add it to a node.
RVLabel* MailDetectWindow::createLabel(int x, int y, const std::string& text, int fontSize)
{
    RVLabel* label = RVLabel::create(text);
    label->setFontSize(static_cast<float>(fontSize));
    label->setPosition({static_cast<float>(x), static_cast<float>(y)});
    return label;
}

void MailDetectWindow::addPlayerInfo()
{
    // A report without a target has no head row: its sections start at the top.
    engine::Dictionary* user = dictAt(report(), "user");
    if (!user) {
        return;
    }
    if (DetectPlayerInfoCell* row = DetectPlayerInfoCell::create(user, m_mail->pointType)) {
        // The cursor is set here, not lowered, so this section has to run before all others. Later
        // it would throw away the depth they have used.
        m_cursor = -kHeadRowDepth;
        row->setPosition({0, static_cast<float>(-kHeadRowDepth)});
        m_contentNode->addChild(row);
    }
}

void MailDetectWindow::addResourceInfo()
{
    engine::Dictionary* resources = dictAt(report(), "resource");
    if (!resources) {
        return;
    }
    const bool shielded = flag(resources, "isResourceShieldState");
    // The reference keeps the converted array alive while the loop below uses the plain pointers
    // taken from it.
    engine::RefPtr<engine::Array> entries = RewardNewManager::getInstance()->getRewardArrHandle(resources);
    const std::vector<engine::Dictionary*> lines = dictsOf(entries);
    const int n = static_cast<int>(lines.size());
    DetectBgCell* frame = DetectBgCell::create(langText("160931"));
    if (!frame) {
        return;
    }
    // The frame's own height has room for two lines of 45, hence the 90 taken off. Four lines add
    // 4 * 45 - 90 = 90. This has to happen before placeFrame, which reads the height.
    if (n > 2) {
        frame->setBgHeight(static_cast<float>(frame->getBgCellHeight() + n * kLineHeight - 90));
    }
    placeFrame(frame);
    frame->setTitle(langText("160930"), "", "");
    for (int i = 0; i < n; ++i) {
        engine::Dictionary* line = lines[static_cast<size_t>(i)];
        DetectRewardPreviewCell* cell =
            DetectRewardPreviewCell::create(integer(line, "type"), integer(line, "notCollect"), 0, false);
        if (!cell || !frame->m_bg) {
            continue;
        }
        // Lines are counted from the bottom of the background: the first stands at y 40, the
        // second at 85, so the first entry is the lowest. A single line sits a little higher, at
        // 60.
        const engine::Vec2 at =
            n == 1 ? engine::Vec2{60, 60} : engine::Vec2{60, static_cast<float>(i * kLineHeight + 40)};
        cell->setAnchorPoint({0, 0});
        cell->setPosition(at);
        frame->m_bg->addChild(cell);
        RVLabel* amount = RVLabel::create(RV_CMD_ITOA(static_cast<int64_t>(dict_read::number(line, "value"))) + " +");
        amount->setColor(kValueColour);
        // Anchored at its right edge, so amounts of different length end at the same x.
        amount->setAnchorPoint({1, 0.5F});
        amount->setPosition({at.x + 330, at.y});
        frame->m_bg->addChild(amount);
    }
    // A shielded stock is still listed, but a half-transparent black cover and a note lie over it.
    // Both are added to the content node after the frame, so they draw on top of it.
    if (shielded) {
        // The cover's height follows the line count: three lines give 3 * 45 + 25 = 160.
        const engine::Size size{625, static_cast<float>(n * kLineHeight + 25)};
        engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B{0, 0, 0, 127}, size.width, size.height);
        cover->setPosition(frame->getPosition());
        m_contentNode->addChild(cover);
        RVLabel* note = RVLabel::create(langText("103766"), 22, engine::Size{600, 0}, engine::TextHAlignment::Center,
                                        engine::TextVAlignment::Center);
        note->setPosition({cover->getPositionX() + size.width / 2, cover->getPositionY() + size.height / 2});
        m_contentNode->addChild(note);
    }
}

void MailDetectWindow::addCityDefence()
{
    engine::Dictionary* resources = dictAt(report(), "resource");
    // The city's defence is filed with the resources, so a report without that part, or without
    // this value in it, has no such section.
    if (!resources || !has(resources, "cityDefValue")) {
        return;
    }
    DetectBgCell* frame = DetectBgCell::create(langText("220063"));
    if (!frame) {
        return;
    }
    placeFrame(frame);
    frame->setNumTitle(langText("220063"), RV_CMD_ITOA(integer(resources, "cityDefValue")) + "/" +
                                               RV_CMD_ITOA(integer(resources, "cityDefMax")));
    // This section has only a title line, so the frame is cut down to its bar. It comes after
    // placeFrame because it hands the spare height back to the cursor.
    resetCellBG(frame);
    if (frame->m_kuangbg) {
        frame->m_kuangbg->setVisible(false);
    }
}

void MailDetectWindow::addSelfHeroInfo()
{
    if (!has(report(), "defence")) {
        return;
    }
    engine::Dictionary* defence = RVUsualMeths::dynamciCaseDict(report()->objectForKey("defence"));
    const engine::Array* arms = arrayAt(defence, "arms");
    // The count comes from the raw array and sets the frame's height, while the rows below are
    // made only from its dictionaries.
    const int n = arms ? static_cast<int>(arms->count()) : 0;
    const std::string total = RV_CMD_ITOA(integer(defence, "total"));
    const bool estimate = flag(defence, "about");
    DetectBgCell* frame = DetectBgCell::create(langText("160904") + "(~" + total + ")");
    if (!frame) {
        return;
    }
    frame->setNumTitle(langText("160904"), about(estimate) + total);
    // The steps of placeFrame are written out here, since the frame has to grow between the gap
    // and the lowering by its height.
    m_cursor -= kSectionGap;
    frame->setBgHeight(static_cast<float>(frame->getBgCellHeight() + 60));
    if (n > 1) {
        // Each troop after the first adds a row. Three troops add 60 from the line above and 3 *
        // 110 - 110 = 220 here.
        frame->setBgHeight(static_cast<float>(frame->getBgCellHeight() + n * kTroopRowHeight - kTroopRowHeight));
    }
    m_cursor -= frame->getBgCellHeight();
    frame->setPosition({0, static_cast<float>(m_cursor)});
    // Without troops the frame collapses to its title. The cursor was lowered just before, as
    // resetCellBG needs.
    if (n == 0) {
        resetCellBG(frame);
        if (frame->m_kuangbg) {
            frame->m_kuangbg->setVisible(false);
        }
    }
    m_contentNode->addChild(frame);
    int row = 0;
    for (engine::Dictionary* entry : dictsOf(arms)) {
        DetectArmyCell* cell = DetectArmyCell::create(text(entry, "id"), integer(entry, "num"), estimate);
        if (cell && frame->m_bg) {
            cell->setAnchorPoint({0, 0});
            // Rows rise from the bottom: the first stands at y 40, the second at 150.
            cell->setPosition({0, static_cast<float>(row * kTroopRowHeight + 40)});
            frame->m_bg->addChild(cell);
        }
        // Counts even when the cell could not be created, so the rows above keep their places.
        ++row;
    }
}

void MailDetectWindow::addAllianceHelpInfo()
{
    // The keys are the ones the report converter writes: each helper with its own "army" list under "reinforce", and
    // the total under "reinforcetotal". The converter keeps no separate detail list, summary or estimate flag for
    // the helpers, so there is none to read or store back.
    engine::Dictionary* data = report();
    // Either key is enough, so a report that knows only the total still shows the section with its
    // title.
    if (!has(data, "reinforce") && !has(data, "reinforcetotal")) {
        return;
    }
    DetectBgCell* frame = DetectBgCell::create("");
    if (!frame) {
        return;
    }
    frame->setNumTitle(langText("160905"), RV_CMD_ITOA(integer(data, "reinforcetotal")));
    placeFrame(frame);
    int used = 0;
    const std::vector<engine::Dictionary*> helpers = dictsOf(arrayAt(data, "reinforce"));
    for (engine::Dictionary* helper : helpers) {
        AllianceHelpCell* cell = AllianceHelpCell::create(helper, arrayAt(helper, "army"));
        if (!cell) {
            continue;
        }
        // The cell is set 90 above the cursor, which reaches back into the height placeFrame has
        // already used for the frame.
        cell->setPosition({25, static_cast<float>(m_cursor + 90)});
        m_contentNode->addChild(cell);
        // Helpers differ in height by their troops, so each cell moves the cursor by its own
        // height, and the sum later sizes the frame.
        m_cursor -= cell->getH();
        used += cell->getH();
    }
    int growth = 0;
    if (!helpers.empty()) {
        // The frame already offers 75 for the helpers, so only the rest is growth and the cursor
        // gets the 75 back. Two helpers of 100 each use 200: the frame grows by 125 and the cursor
        // ends 125 below its place after placeFrame.
        growth = used - 75;
        m_cursor += 75;
    } else {
        resetCellBG(frame);
        if (frame->m_kuangbg) {
            frame->m_kuangbg->setVisible(false);
        }
    }
    // Without helpers the growth is 0 and the frame keeps the size resetCellBG gave it.
    growFrameDown(frame, growth);
}

void MailDetectWindow::addFortInfo()
{
    engine::Dictionary* fort = dictAt(report(), "fort");
    if (!fort) {
        return;
    }
    // The converter files the forts under "fortsarray"; a report that names them "forts" is read too.
    const engine::Array* forts = arrayAt(fort, "fortsarray");
    if (!forts) {
        forts = arrayAt(fort, "forts");
    }
    const int n = forts ? static_cast<int>(forts->count()) : 0;
    const bool estimate = flag(fort, "about");
    const std::string number = about(estimate) + RV_CMD_ITOA(integer(fort, "total"));
    DetectBgCell* frame = DetectBgCell::create(number);
    if (!frame) {
        return;
    }
    frame->setNumTitle(langText("160903"), number);
    m_cursor -= kSectionGap;
    if (n > 1) {
        // The first line and another 40 are covered by the frame's own height. Four kinds of fort
        // add 4 * 45 - 45 - 40 = 95, two add only 5.
        frame->setBgHeight(static_cast<float>(frame->getBgCellHeight() + n * kLineHeight - kLineHeight - 40));
    }
    m_cursor -= frame->getBgCellHeight();
    frame->setPosition({0, static_cast<float>(m_cursor)});
    if (n == 0) {
        resetCellBG(frame);
        if (frame->m_kuangbg) {
            frame->m_kuangbg->setVisible(false);
        }
    }
    m_contentNode->addChild(frame);
    int row = 0;
    for (engine::Dictionary* entry : dictsOf(forts)) {
        OccupyLossPreviewCell* cell = OccupyLossPreviewCell::create(RVUsualMeths::getNameByPropId(text(entry, "id")),
                                                                    integer(entry, "num"), estimate);
        if (cell && frame->m_bg) {
            cell->setAnchorPoint({0, 0});
            // One fort stands alone at y 60. Several rise from y 40 in steps of 45, the first
            // entry lowest.
            cell->setPosition(n == 1 ? engine::Vec2{60, 60}
                                     : engine::Vec2{60, static_cast<float>(row * kLineHeight + 40)});
            frame->m_bg->addChild(cell);
        }
        ++row;
    }
}

void MailDetectWindow::addTowerInfo()
{
    engine::Dictionary* data = report();
    if (!has(data, "tower")) {
        return;
    }
    DetectBgCell* frame = DetectBgCell::create(langText("220018"));
    if (!frame) {
        return;
    }
    placeFrame(frame);
    auto tower = [&](engine::Dictionary* entry, float x) {
        MailItemCell* cell = MailItemCell::create(langText("200098") + about(flag(entry, "about")) +
                                                      RV_CMD_ITOA(integer(entry, "level")),
                                                  "build417000_2.png", "");
        if (cell && frame->m_bg) {
            cell->setPosition({x, 0});
            frame->m_bg->addChild(cell);
        }
    };
    // The value may be an array of towers or a single dictionary. For a dictionary the cast to an
    // array gives null and the list stays empty, so the last branch below picks it up.
    engine::Ref* value = data->objectForKey("tower");
    const std::vector<engine::Dictionary*> entries = dictsOf(dynamic_cast<engine::Array*>(value));
    if (entries.size() == 1) {
        tower(entries[0], 262);
    } else if (entries.size() >= 2) {
        tower(entries[0], 151);
        tower(entries[1], 384);
    } else if (auto* single = dynamic_cast<engine::Dictionary*>(value)) {
        tower(single, 262);
    }
    // The tower pictures need 60 more than the frame offers. The frame was placed before, so both
    // it and the cursor have to be lowered by the same amount.
    growFrameDown(frame, 60);
    m_cursor -= 60;
}

void MailDetectWindow::addAbilityInfo()
{
    const std::vector<engine::Dictionary*> entries = dictsOf(arrayAt(report(), "ability"));
    if (entries.empty()) {
        return;
    }
    m_cursor -= kSectionGap;
    DetectBgCell* frame = DetectBgCell::create(langText("160907"));
    if (!frame || !frame->m_bg) {
        return;
    }
    m_cursor -= frame->getBgCellHeight();
    frame->setPosition({0, static_cast<float>(m_cursor)});
    m_contentNode->addChild(frame);
    const size_t n = entries.size();
    // The top row starts from the background's height before it is resized below. With a height of
    // 300 that is 300 - 40 - 145 = 115.
    float rowY = frame->m_bg->getContentSize().height - 40 - kItemRowHeight;
    for (size_t k = 0; k < n; ++k) {
        const std::string id = text(entries[k], "id");
        MailItemCell* cell = MailItemCell::create(RVUsualMeths::getNameByPropId(id), RVUsualMeths::getIconPath(id), id);
        if (!cell) {
            continue;
        }
        if (n == 1) {
            cell->setPosition({262, 0});
        } else if (n == 2) {
            cell->setPosition({k == 0 ? 151.0F : 384.0F, 0});
        } else {
            // Each even entry opens a new row, and rows run downward. The 145 added back below
            // cancels the first step, so with the numbers above the first row stands at 115 and
            // the second at -30.
            if (k % 2 == 0) {
                rowY -= kItemRowHeight;
            }
            cell->setPosition({k % 2 == 0 ? 151.0F : 384.0F, rowY + kItemRowHeight});
            cell->generalDict = report();
        }
        frame->m_bg->addChild(cell);
    }
    const int step = static_cast<int>(frame->m_bg->getContentSize().height + 60 - 62);
    // Rounds up, so an odd last entry gets a row of its own: three entries make two rows.
    const int rows = (static_cast<int>(n) + 1) / 2;
    for (engine::Node* node : {static_cast<engine::Node*>(frame->m_bg.getObject()), frame->m_kuangbg.getObject()}) {
        if (node) {
            // The height grows by step * rows - 62 and y falls by just as much, which keeps the
            // top edge in place for a bottom anchor. A background 150 high has a step of 148; with
            // two rows it becomes 150 - 62 + 296 = 384 and moves down by 234.
            resize(node, node->getContentSize().width,
                   node->getContentSize().height - 62 + static_cast<float>(step * rows));
            node->setPositionY(node->getPositionY() - static_cast<float>(step * rows) + 62);
        }
    }
    m_cursor -= step;
}

void MailDetectWindow::addScienceInfo()
{
    const std::vector<engine::Dictionary*> entries = dictsOf(arrayAt(report(), "science"));
    if (entries.empty()) {
        return;
    }
    m_cursor -= kSectionGap;
    DetectBgCell* frame = DetectBgCell::create(langText("160907"));
    if (!frame || !frame->m_bg) {
        return;
    }
    m_cursor -= frame->getBgCellHeight();
    frame->setPosition({0, static_cast<float>(m_cursor)});
    m_contentNode->addChild(frame);
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        const std::string id = text(entries[k], "id");
        MailItemCell* cell = MailItemCell::create(RVUsualMeths::getNameByPropId(id), RVUsualMeths::getIconPath(id), "");
        if (!cell) {
            continue;
        }
        if (n == 1) {
            cell->setPosition({262, 0});
        } else if (n == 2) {
            cell->setPosition({k == 0 ? 151.0F : 384.0F, 0});
        } else {
            // Rows rise from the bottom here, unlike in addAbilityInfo: entries 0 and 1 stand at y
            // 0, entries 2 and 3 at 145. The integer division gives both cells of a pair the same
            // row.
            cell->setPosition({k % 2 == 0 ? 151.0F : 384.0F, static_cast<float>(kItemRowHeight * (k / 2))});
        }
        frame->m_bg->addChild(cell);
    }
    // The frame already offers 75 for the items. Five entries make three rows and a growth of 3 *
    // 145 - 75 = 360; a single one needs 70. Frame and cursor then move by the same amount.
    const int growth = (static_cast<int>(n) + 1) / 2 * kItemRowHeight - 75;
    growFrameDown(frame, growth);
    m_cursor -= growth;
}

void MailDetectWindow::addTalentInfo()
{
    const std::vector<engine::Dictionary*> entries = dictsOf(arrayAt(report(), "talent"));
    if (entries.empty()) {
        return;
    }
    // The background scrolls with the rows it frames: it goes on the content node, in whose coordinates the cursor
    // counts, behind them.
    engine::Scale9Sprite* back = RVReloadRes::create_scale_9sprite("rect_1.png");
    back->setAnchorPoint({0, 1});
    back->setPosition({30, static_cast<float>(m_cursor)});
    m_contentNode->addChild(back, -1);
    // Kept so that the background can be sized from the distance the cursor has covered once the
    // rows are laid out.
    const int top = m_cursor;
    // The columns follow the list's width: the content node is an empty node of width 0, on which both columns
    // would stand at the same place.
    const float width = m_listContainer ? m_listContainer->getContentSize().width : 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        // Two talents share a row, so the cursor falls only at each even index. The step comes
        // before the cell is created, so a failed cell leaves its place empty without shifting the
        // others.
        if (k % 2 == 0) {
            m_cursor -= 115;
        }
        DetectSiceneInfoCell* cell = DetectSiceneInfoCell::create(entries[k]);
        if (!cell) {
            continue;
        }
        cell->setAnchorPoint({0.5F, 1});
        // The columns stand 50 left of the first and third quarter of the list: a width of 640
        // gives 110 and 430.
        const int x = k % 2 == 0 ? static_cast<int>(width / 4 - 50) : static_cast<int>(width * 3 / 4 - 50);
        cell->setPosition({static_cast<float>(x), static_cast<float>(m_cursor)});
        m_contentNode->addChild(cell);
    }
    // The height is known only now. Three talents make two rows of 115, so the background becomes
    // 230 + 5 = 235 high.
    back->setPreferredSize({580, static_cast<float>(top - m_cursor + 5)});
    m_cursor -= 30;
}

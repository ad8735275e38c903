// The information area of the building information window: the header and, by building type, the figure rows or
// one centred text; the research, healing, training and trap buildings also pick the queue the window counts down.
#include "view/popup/building/FunBuildWindow.h"

#include "view/popup/building/BuildWindowParts.h"

#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr float kLevelGap = 24;
constexpr float kLongDescription = 300;
constexpr float kSmallDescriptionFont = 16;
constexpr float kTextFont = 24;
constexpr float kTextWidth = 480;
constexpr float kWideTextWidth = 600;
constexpr int kWideTextLift = 100;
constexpr const char* kResearchIcon = "button_research.png";
constexpr const char* kDepositIcon = "icon_deposit.png";

// These numbers name the resource for getResourceNameByType and the rows. The rate index used for
// the producing buildings further down is a different numbering: wood is 0 here but 1 there.
enum ResourceKind { kWood = 0, kFood = 1, kIron = 2, kSilver = 3 };

/// The leading integer of a level parameter; a missing one reads as empty text, so 0.
int para(const BuildDataInfoFun& record, int number)
{
    // Reading stops at the first character that is no digit, so "5;10" gives 5. A parameter
    // holding a list therefore has to be split before its later parts can be read.
    const auto found = record.paras.find(number);
    return found == record.paras.end() ? 0 : std::atoi(found->second.c_str());
}

float effect(int id)
{
    return RVUsualMeths::getEffectValueById(id, true);
}

// Drops the fraction toward zero: 12.9 becomes 12 and -0.5 becomes 0.
int cut(double value)
{
    return static_cast<int>(value);
}

// The sign is added whatever the value is; callers that want no text for zero test the value first
// and pass an empty string.
std::string plus(int value)
{
    return "+" + RV_CMD_ITOA(value);
}

} // namespace

// Places the row at the current content height and then raises that height by one step, so the
// first row sits at 0, the next at 50. A row that cannot be created takes up no space.
void FunBuildWindow::addRow(int resourceType, const std::string& name, int value, const std::string& icon,
                            const std::string& valueText, int tag, const std::string& suffix, const std::string& extra)
{
    BuildResCell* row = BuildResCell::create(resourceType, name, value, icon, valueText, tag, suffix);
    if (!row) {
        return;
    }
    if (!extra.empty()) {
        row->setOtherInfo(extra);
    }
    row->setPosition(engine::Vec2(0, static_cast<float>(m_contentHeight)));
    if (m_scrollView) {
        m_scrollView->addChild(row);
    }
    m_contentHeight += kRowStep;
}

// The wide form adds to the running height: starting from 0, the text sits at 100 and the height
// ends at 137. The other form ignores what came before, puts the text at half the area's height
// and sets the height to that of the area, which leaves nothing to scroll.
void FunBuildWindow::addText(const std::string& text, bool wide)
{
    RVLabel* label = RVLabel::create(text, kTextFont, engine::Size(wide ? kWideTextWidth : kTextWidth, 0),
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label || !m_infoList) {
        return;
    }
    label->setColor(engine::Color3B(255, 255, 255));
    const engine::Size list = m_infoList->getContentSize();
    if (wide) {
        m_contentHeight += kWideTextLift;
    } else {
        m_contentHeight = cut(list.height / 2);
    }
    // The text is placed by its left edge: x is the margin that centres its width in the area.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The label's original scale is included to get the width as drawn. In an area 600 wide, a
    // text 480 wide starts at x = 60.
    const float width = static_cast<float>(cut(label->getContentSize().width * label->getOriginScaleX()));
    label->setPosition(engine::Vec2((list.width - width) / 2, static_cast<float>(m_contentHeight)));
    if (m_scrollView) {
        m_scrollView->addChild(label);
    }
    if (wide) {
        m_contentHeight += kRowStep - kLastRowTrim;
    } else {
        m_contentHeight = cut(list.height);
    }
}

// Chooses a queue by type only while none is set, so a queue found by building key in init, or
// picked on an earlier pass, survives a rebuild. The test for a negative type matters for callers
// that derive the type from the building.
void FunBuildWindow::pickQueue(int queueType)
{
    if (m_queueId == kNoQueue && queueType >= 0) {
        m_queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(queueType, "");
    }
}

// Builds the whole information area anew from a fresh record, so it can be called again at any
// time: old rows are removed, m_contentHeight starts over, and the building type decides what is
// added. It may also set m_queueId through pickQueue, which is why updateInfo calls it before
// looking at the queue.
void FunBuildWindow::updateDetailList()
{
    if (m_scrollView) {
        m_scrollView->unscheduleAllSelectors();
        if (engine::Node* container = m_scrollView->getContainer()) {
            container->stopAllActions();
            container->removeAllChildrenWithCleanup(true);
        }
    }
    auto* buildings = FunctionBuildingController::getInstance();
    const BuildDataInfoFun record = currentRecord();
    RegionalController* regional = RegionalController::shared();

    setLabelString(m_nameLabel, record.name.empty() ? std::string() : langText(record.name));
    std::string level = regional->getLangForKey1("220177", RV_ITOA(record.level));
    if (record.level >= WorldData::shared()->buildingMaxLevel) {
        level += langText("220161");
    }
    setLabelString(m_lvLabel, level);
    if (m_lvLabel && m_nameLabel) {
        // The name label is taken as centred on its position, so half its width leads to its right
        // edge: a name at 100 that is 80 wide puts the level at 100 + 40 + 24 = 164. The name text
        // has to be set before this.
        m_lvLabel->setPositionX(m_nameLabel->getPositionX() + m_nameLabel->getContentSize().width / 2 + kLevelGap);
    }
    setLabelString(m_nextMsgLabel, record.langDes.empty() ? std::string() : langText(record.langDes));
    // The height is measured after the text is set; a description taller than 300 switches to the
    // small font.
    if (m_nextMsgLabel && m_nextMsgLabel->getContentSize().height > kLongDescription) {
        m_nextMsgLabel->setFontSize(kSmallDescriptionFont);
    }

    // Without this reset, a rebuild would stack its rows above the space of the removed ones.
    m_contentHeight = 0;
    // A shorthand that translates the name and passes resource kind 0. Its arguments are in a
    // different order from addRow: the extra text comes right after the value, and the value text
    // comes last.
    const auto row = [this](const std::string& key, int value, const std::string& extra, const std::string& icon = {},
                            const std::string& suffix = {}, int tag = 0, const std::string& valueText = {}) {
        addRow(0, langText(key), value, icon, valueText, tag, suffix, extra);
    };
    const auto p = [&record](int number) { return para(record, number); };

    // Rows are stacked upward from 0, so in each case the row added first ends up lowest in the
    // list.
    switch (record.type) {
    case 404000: {
        // Yields only the gain over the base. With a base of 1000, effect 222 at 10 and effect 221
        // at 50, it is 1000 * 1.1 + 50 - 1000 = 150.
        const auto bonus = [](int value) { return cut(value * (1 + effect(222) / 100) + cut(effect(221)) - value); };
        // The iron row appears only once the main building has reached the level in
        // extraResLevel1.
        if (buildings->getMainBuildingLv() >= buildings->extraResLevel1) {
            const int b = bonus(p(3));
            addRow(kIron, RVUsualMeths::getResourceNameByType(kIron), p(3), "", "", 0, "",
                   b > 0 ? std::string("+") + RV_ITOA(b) : std::string());
        }
        const int food = bonus(p(4));
        addRow(kFood, RVUsualMeths::getResourceNameByType(kFood), p(4), "", "", 0, "", food > 0 ? plus(food) : "");
        const int wood = bonus(p(1));
        addRow(kWood, RVUsualMeths::getResourceNameByType(kWood), p(1), "", "", 0, "", wood > 0 ? plus(wood) : "");
        // The last row needs less than a full step: three rows give 150 - 13 = 137.
        m_contentHeight -= kLastRowTrim;
        break;
    }
    case 418000:
        setVisibleIf(m_detailBtn, false);
        setVisibleIf(m_lvLabel, false);
        addText(langText("220036"), false);
        break;
    case 407000:
        addText(langText("200112"), true);
        break;
    case 403000:
        addText(langText("220040"), false);
        pickQueue(kQueueResearch);
        break;
    case 402000: {
        std::vector<std::string> parts;
        const auto found = record.paras.find(4);
        RVUsualMeths::splitStrByTag(found == record.paras.end() ? std::string() : found->second, ";", parts);
        // Parameter 4 holds two numbers parted by a semicolon, and both rows are left out unless
        // both are there. For "10;3600" the first row is built from 3600 and the second shows 10.
        if (parts.size() >= 2) {
            const int second = std::atoi(parts[1].c_str());
            // The last argument is a ready-made text that replaces the plain number in the value
            // label.
            row("220074", second, "-" + RV_CMD_ITOA(cut(effect(503))) + "%", kResearchIcon, "", 3,
                regional->getLangForKey1("220062", parts[1]));
            row("220073", std::atoi(parts[0].c_str()), plus(cut(effect(504))), kResearchIcon);
        }
        row("220081", p(3), plus(cut(effect(505))), kResearchIcon);
        // Effect 502 is a flat amount, while effect 504 counts as a percentage of the base: with a
        // base of 200, 502 at 30 and 504 at 5, the extra is 30 + 10 = 40.
        row("220075", p(2), plus(cut(effect(502) + effect(504) * 0.01 * p(2))), kResearchIcon);
        row("220072", p(1), "", kResearchIcon);
        m_contentHeight -= kLastRowTrim;
        break;
    }
    case 419000: {
        row("220406", p(4), "");
        // The percentage of effect 345 raises both the base and the flat effect 344. A base of
        // 1000 with 345 at 20 and 344 at 50 gives 200 + 60 = 260.
        row("220063", p(2), plus(cut(p(2) * effect(345) / 100 + effect(344) * (1 + effect(345) / 100))), kResearchIcon);
        const int traps = ForcesController::getInstance()->getMaxCountByType(1, false);
        // The controller answers the full maximum, so the base is subtracted to show only what
        // comes on top; the cases 411000 and 427000 do the same with their own figures.
        row("220077", p(1), plus(traps - p(1)), kResearchIcon);
        row("220076", p(3), plus(cut(effect(330))) + "%", "", "%");
        m_contentHeight -= kLastRowTrim;
        pickQueue(kQueueTraps);
        break;
    }
    case 411000: {
        auto* forces = ForcesController::getInstance();
        const int raw = forces->getMaxCountByType(2, true);
        row("220071", raw, plus(forces->getMaxCountByType(2, false) - raw), kResearchIcon, "", 4);
        row("220070", p(1), "", kResearchIcon);
        m_contentHeight -= kLastRowTrim;
        pickQueue(kQueueHealing);
        break;
    }
    case 400000:
        addText(langText("220405"), false);
        break;
    case 427000:
        row("220079", p(1), plus(TroopsNewManager::getInstance()->getMaxTroopsSoiler() - p(1)), kResearchIcon);
        m_contentHeight -= kLastRowTrim;
        break;
    case 417000:
        addText(langText("220107"), false);
        break;
    case 423000:
    case 424000:
    case 425000:
    case 426000: {
        // Maps the four types to effects 311 to 314: 425000 gives 311 + 2 = 313. Effect 310 is
        // added for all four.
        const int t = 311 + (record.type - 423000) / 1000;
        row("220175", p(2), "+ " + RV_CMD_ITOA(cut(effect(310) + effect(t))) + "%", "", "%");
        row("220069", p(1), "");
        m_contentHeight -= kLastRowTrim;
        pickQueue(RVUsualMeths::getQueueTypeByBuildingType(record.type));
        break;
    }
    case 428000: {
        std::vector<std::string> lines;
        RVUsualMeths::splitStrByTag(record.details, "|", lines);
        if (record.level >= 0 && static_cast<size_t>(record.level) < lines.size()) {
            std::vector<std::string> names;
            std::vector<std::string> values;
            RVUsualMeths::splitStrByTag(lines[0], ";", names);
            RVUsualMeths::splitStrByTag(lines[static_cast<size_t>(record.level)], ";", values);
            if (names.size() >= 6 && values.size() >= 6) {
                // Only columns 1 to 4 are shown. Counting down puts column 1 in the top row,
                // because later rows sit higher.
                for (int i = 4; i >= 1; --i) {
                    std::vector<std::string> pieces;
                    RVUsualMeths::splitStrByTag(values[static_cast<size_t>(i)], ",", pieces);
                    // The figure is the second part of the cell, so "7,250" shows 250; a cell
                    // without a comma shows 0.
                    const int value = pieces.size() >= 2 ? std::atoi(pieces[1].c_str()) : 0;
                    addRow(i - 1, langText(names[static_cast<size_t>(i)]), value, "", "", 0, "", "");
                }
            }
        }
        m_contentHeight -= kLastRowTrim;
        break;
    }
    case 412000:
    case 413000:
    case 414000:
    case 415000: {
        // The starting values are those for type 412000; the branches replace both numbers
        // together because the resource kind and the rate index are ordered differently.
        int kind = kSilver;
        int rateIndex = 3;
        if (record.type == 413000) {
            kind = kWood;
            rateIndex = 1;
        } else if (record.type == 414000) {
            kind = kIron;
            rateIndex = 2;
        } else if (record.type == 415000) {
            kind = kFood;
            rateIndex = 0;
        }
        if (record.type != 412000) {
            addRow(kind, langText("220060"), p(2), kDepositIcon, "", 1, "", "");
        }
        // A negative rate is treated as 0, so the row never shows a production loss.
        const float rate = std::max(0.0F, RVUsualMeths::getResourceEffectByType(rateIndex));
        const int v = p(1);
        const int b = cut(v * rate);
        int x = 0;
        if (m_effectActive) {
            // The boost applies to the base plus its bonus. With a base of 1000, a rate of 0.25
            // and a boost of 50 percent, the bonus is 250, the boost 625, and the row shows 875 as
            // the extra.
            x = cut(buildings->boostPercent * (v + b) / 100.0);
        }
        addRow(kind, langText("220059"), v, "", "", 0, "", b + x > 0 ? plus(b + x) : "");
        m_contentHeight -= kLastRowTrim;
        break;
    }
    default:
        addText(langText("220169"), false);
        break;
    }

    // The size and offset are set here as well as in updateDetailShow, because onEffectData
    // rebuilds the rows without calling that method.
    if (m_scrollView && m_infoList) {
        const engine::Size list = m_infoList->getContentSize();
        m_scrollView->setContentSize(engine::Size(list.width, static_cast<float>(m_contentHeight)));
        m_scrollView->setContentOffset(engine::Vec2(0, list.height - static_cast<float>(m_contentHeight)), false);
        if (static_cast<float>(m_contentHeight) <= list.height) {
            m_scrollView->setTouchEnabled(false);
        }
    }
}

// --- one figure row ------------------------------------------------------------------------------------------------

BuildResCell::BuildResCell() = default;
BuildResCell::~BuildResCell() = default;

// Answers null if the cell cannot be initialised, which addRow checks. The new row is
// autoreleased, so it has to be added to a parent soon to stay alive.
BuildResCell* BuildResCell::create(int /*resourceType*/, const std::string& name, int value,
                                   const std::string& /*icon*/, const std::string& valueText, int tag,
                                   const std::string& suffix)
{
    auto* row = new BuildResCell();
    if (!row->initCell(name, value, valueText, tag, suffix)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

void BuildResCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_addLabel", m_addLabel);
}

// The layout is loaded first because it binds the labels filled below. The add label starts empty,
// and addRow fills it only when there is an extra text.
bool BuildResCell::initCell(const std::string& name, int value, const std::string& valueText, int tag,
                            const std::string& suffix)
{
    if (!init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setLabelString(m_addLabel, "");
    m_tag = tag;
    setLabelString(m_nameLabel, name);
    setLabelString(m_valueLabel, RV_CMD_ITOA(value) + suffix);
    float limit = kNameWidth;
    // A given value text replaces both the number and its suffix, and the name may then be 560
    // wide instead of 250.
    if (!valueText.empty()) {
        setLabelString(m_valueLabel, valueText);
        limit = kWideNameWidth;
    }
    if (m_nameLabel) {
        const float width = m_nameLabel->getContentSize().width;
        // Names are only ever narrowed, never stretched: at the limit of 250, a width of 312.5
        // gives a scale of 0.8.
        if (width > limit) {
            m_nameLabel->setScaleX(limit / width);
        }
    }
    return true;
}

void BuildResCell::setOtherInfo(const std::string& text)
{
    setLabelString(m_addLabel, text);
}

// The shift is relative to the present position, so repeated calls add up: two calls with 10 move
// the value by 20.
void BuildResCell::offSetMsgX(int dx)
{
    if (m_valueLabel) {
        m_valueLabel->setPositionX(m_valueLabel->getPositionX() + static_cast<float>(dx));
    }
}

// What the next level brings: the parameter lines and the after-upgrade rows of the upgrade window.
#include "view/popup/building/BuildLevelUpWindow.h"

#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <iterator>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

// The largest side, in layout units, that an after-upgrade row's icon is scaled to fit by
// initItem.
constexpr int kIconSize = 50;
// Used on both sides of the arrow: between the current value and the arrow, and between the arrow
// and the next value.
constexpr float kArrowGap = 10;
// Passed to setLabelPos for the three rows of type 404000; being negative, it moves their values
// and arrow 50 to the left of where initItem put them.
constexpr float kStorehouseShift = -50;

/// Reads past the end of a list as an empty text.
std::string at(const std::vector<std::string>& list, size_t index)
{
    return index < list.size() ? list[index] : std::string();
}

/// The current value of a parameter number; a number the record lacks reads empty.
std::string cur(const BuildDataInfoFun& record, int number)
{
    // The lookup uses find because the record is const and because operator[] would insert an
    // empty entry, which would change the size that holds() checks.
    const auto found = record.paras.find(number);
    return found != record.paras.end() ? found->second : std::string();
}

/// The pieces between separators, empty ones kept in their places; an empty text has none.
std::vector<std::string> partsOf(const std::string& text, const char* separator)
{
    // The separator must be a single character, because the scan resumes at end + 1. With ";" the
    // text "a;;b" gives "a", "", "b", and "a;" gives "a" and "". Keeping the empty pieces matters,
    // since callers address the values by index and a dropped piece would shift the ones after it.
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The next level's values count from 0 while the record's parameters count from 1, so parameter 1
// is normally compared with index 0, parameter 2 with index 1 and so on. The text "120,35" gives
// "120" for parameter 1 and "35" for parameter 2.
std::vector<std::string> nextValues(const BuildDataInfoFun& record)
{
    return partsOf(record.nextLevelParas, ",");
}

/// Both lists are long enough for a branch.
bool holds(const BuildDataInfoFun& record, const std::vector<std::string>& next, size_t count)
{
    // This compares sizes and does not look at the parameter numbers themselves. A number absent
    // from a large enough record still reads as an empty text through cur().
    return next.size() >= count && record.paras.size() >= count;
}

/// The element 1 of a part's split at ",", or empty.
std::string detailValue(const std::vector<std::string>& entry, size_t part)
{
    // For the part "7,25,3" the result is "25". A missing part, or one without a comma, falls
    // through both at() calls to an empty text.
    return at(partsOf(at(entry, part), ","), 1);
}

} // namespace

std::string BuildLevelUpWindow::riseText(const std::string& current, const std::string& next, bool percent, bool plus)
{
    std::string rise = plus ? "+" : "";
    // atoi reads the leading integer and gives 0 for an empty text, so "100" and "120" give "+20",
    // and "10%" and "15%" give "+5%" when the percent flag is set. For a value that falls with the
    // level, pass plus as false: "30" and "25" then give "-5", where the minus comes from the
    // number itself.
    rise += std::to_string(std::atoi(next.c_str()) - std::atoi(current.c_str()));
    if (percent) {
        rise += "%";
    }
    return rise;
}

// Fills one parameter line and makes it visible. The line number counts from 1 to kParaLines and
// is not checked here, so a caller must stay in that range. The right-hand label gets the
// difference between the two values, not the next value itself.
void BuildLevelUpWindow::showParaLine(int line, const std::string& name, const std::string& current,
                                      const std::string& next, bool percent, bool plus)
{
    const size_t index = static_cast<size_t>(line - 1);
    setVisibleIf(m_paraNode[index], true);
    setLabelString(m_paraName[index], name);
    setLabelString(m_paraNum[index], current);
    setLabelString(m_nextNum[index], riseText(current, next, percent, plus));
}

// Rebuilds what the window says about the next level, from a single copy of the building's record.
// It hides lines, replaces the after-upgrade rows, fills the parameter lines for the building type
// and finally spaces out the visible lines by their count. A type without a branch, or a record
// with too few values, leaves the count at 0, and the layout's positions stay.
void BuildLevelUpWindow::updateParasInfo()
{
    for (int line = 0; line < kParaLines - 1; ++line) {
        setVisibleIf(m_paraNode[line], false);
    }
    int count = 0;
    const BuildDataInfoFun record = currentRecord();
    // Clearing has to come before filling: setAfterUpgradeInfo adds children to the holders
    // without removing earlier ones, so a second update would otherwise draw new rows over the
    // old.
    clrAfterUpgradeInfo();
    setAfterUpgradeInfo(record);

    const std::vector<std::string> next = nextValues(record);
    auto resourceName = [](int kind) { return RVUsualMeths::getResourceNameByType(kind); };
    // Empties the next-level message once parameter lines take its place. Branches that show no
    // lines do not call it, so the message keeps its text.
    auto linesShown = [this] { setLabelString(m_nextMsgLabel, ""); };
    switch (record.type) {
    case 412000:
    case 413000:
    case 414000:
    case 415000:
        if (holds(record, next, 2)) {
            showParaLine(1, langTextOrEmpty("220121"), cur(record, 1), at(next, 0));
            showParaLine(2, RegionalController::shared()->getLangForKey1("220122", ""), cur(record, 2), at(next, 1));
            count = 2;
            linesShown();
        }
        break;
    case 411000:
        if (holds(record, next, 1)) {
            showParaLine(1, langTextOrEmpty("220163"), cur(record, 1), at(next, 0));
            count = 1;
            linesShown();
        }
        break;
    case 419000:
        if (holds(record, next, 2)) {
            showParaLine(1, langTextOrEmpty("220162"), cur(record, 1), at(next, 0));
            showParaLine(2, langTextOrEmpty("220063"), cur(record, 2), at(next, 1));
            count = 2;
            linesShown();
        }
        break;
    case 427000:
        if (holds(record, next, 1)) {
            showParaLine(1, langTextOrEmpty("220079"), cur(record, 1), at(next, 0));
            count = 1;
            linesShown();
        }
        break;
    case 407000:
        if (holds(record, next, 1)) {
            showParaLine(1, langTextOrEmpty("220078"), cur(record, 1), at(next, 0));
            count = 1;
            linesShown();
        }
        break;
    case 402000:
        if (holds(record, next, 3)) {
            showParaLine(1, langTextOrEmpty("220072"), cur(record, 1), at(next, 0));
            showParaLine(2, langTextOrEmpty("220075"), cur(record, 2), at(next, 1));
            showParaLine(3, langTextOrEmpty("220081"), cur(record, 3), at(next, 2));
            count = 3;
            const std::vector<std::string> a = partsOf(cur(record, 4), ";");
            const std::vector<std::string> b = partsOf(at(next, 3), ";");
            if (a.size() >= 2) {
                showParaLine(4, langTextOrEmpty("220073"), a[0], at(b, 0));
                showParaLine(5, langTextOrEmpty("220074"), a[1], at(b, 1), false, false);
                count += 2;
            }
            linesShown();
        }
        break;
    case 404000:
        if (holds(record, next, 4)) {
            showParaLine(1, resourceName(0), cur(record, 1), at(next, 0));
            showParaLine(2, resourceName(1), cur(record, 4), at(next, 3));
            count = 2;
            FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
            const int mainLevel = buildings->getMainBuildingLv();
            if (mainLevel >= buildings->extraResLevel1) {
                showParaLine(3, resourceName(2), cur(record, 3), at(next, 2));
                ++count;
            }
            if (mainLevel >= buildings->extraResLevel2) {
                showParaLine(4, resourceName(3), cur(record, 2), at(next, 1));
                ++count;
            }
            linesShown();
        }
        break;
    case 418000: {
        // The details text holds an entry per level between "|", with parts between ";" and fields
        // between ",". At level 1, "x|a;1,5;2,10|a;1,8;2,15" compares entry 1 with entry 2: the
        // first line gets 5 and "+3", the second 10 and "+5%".
        const std::vector<std::string> entries = partsOf(record.details, "|");
        std::string firstCurrent;
        std::string firstNext;
        std::string secondCurrent;
        std::string secondNext;
        // A negative level becomes 0 here so that the conversion to an unsigned index cannot wrap
        // to a huge number; the test below still rejects it through record.level.
        const size_t level = record.level > 0 ? static_cast<size_t>(record.level) : 0;
        if (record.level >= 0 && level < entries.size()) {
            const std::vector<std::string> e = partsOf(entries[level], ";");
            // At the last entry there is no following one, so at() gives an empty text, the split
            // gives no parts and the four values stay empty. The two lines are still shown then,
            // with a rise of "+0" and "+0%".
            const std::vector<std::string> f = partsOf(at(entries, level + 1), ";");
            if (e.size() >= 3 && f.size() >= 3) {
                firstCurrent = detailValue(e, 1);
                firstNext = detailValue(f, 1);
                secondCurrent = detailValue(e, 2);
                secondNext = detailValue(f, 2);
            }
        }
        showParaLine(1, langTextOrEmpty("220082"), firstCurrent, firstNext);
        showParaLine(2, langTextOrEmpty("220083"), secondCurrent, secondNext, true, true);
        count = 2;
        linesShown();
        break;
    }
    default:
        break;
    }

    // Vertical places of the visible lines by their number; 0 and 4 lines keep the layout's places.
    struct Places {
        int count;
        float y[kParaLines];
    };
    static constexpr Places kPlaces[] = {
        {1, {23, 0, 0, 0, 0}},
        {2, {45, 0, 0, 0, 0}},
        {3, {68, 23, -22, -22, 0}},
        {5, {94, 58, 22, -14, -50}},
    };
    for (const Places& places : kPlaces) {
        if (places.count != count) {
            continue;
        }
        const int moved = count == 3 ? 4 : count;
        for (int line = 0; line < moved; ++line) {
            if (m_paraNode[line]) {
                m_paraNode[line]->setPositionY(places.y[line]);
            }
        }
    }
}

// Empties the six holders that setAfterUpgradeInfo fills for layouts of one, two or three rows.
// The building type may use a different group than the previous record did, so clearing just the
// group about to be filled would leave old rows behind.
void BuildLevelUpWindow::clrAfterUpgradeInfo()
{
    for (engine::Node* holder : {m_1from1Node.getObject(), m_1from2Node.getObject(), m_2from2Node.getObject(),
                                 m_1from3Node.getObject(), m_2from3Node.getObject(), m_3from3Node.getObject()}) {
        if (holder) {
            holder->removeAllChildren();
        }
    }
}

// Shows either a describing text or up to three rows, chosen by building type. The text is emptied
// first, so that one from an earlier record does not stay beside new rows. Types without a branch
// leave the area blank.
void BuildLevelUpWindow::setAfterUpgradeInfo(BuildDataInfoFun record)
{
    const std::vector<std::string> next = nextValues(record);
    setLabelString(m_afterDescribLabel, "");
    // Skips a holder the layout does not have and a row that could not be created. The shift is
    // applied after creation because it is relative to the positions that initItem computes from
    // the text widths.
    auto add = [](engine::Node* holder, int code, const std::string& current, const std::string& after, bool icon,
                  float shift = 0) {
        if (!holder) {
            return;
        }
        if (UpgradeResUpItem* row = UpgradeResUpItem::create(code, current, after, icon)) {
            if (shift != 0) {
                row->setLabelPos(shift);
            }
            holder->addChild(row);
        }
    };
    const auto c = [&record](int number) { return cur(record, number); };
    const auto n = [&next](size_t index) { return at(next, index); };
    switch (record.type) {
    case 400000:
        setLabelString(m_afterDescribLabel, langTextOrEmpty("220038"));
        break;
    case 402000:
        if (holds(record, next, 3)) {
            add(m_1from3Node, 13, c(1), n(0), false);
            add(m_2from3Node, 14, c(2), n(1), false);
            add(m_3from3Node, 15, c(3), n(2), false);
        }
        break;
    case 403000:
        setLabelString(m_afterDescribLabel, langTextOrEmpty("220040"));
        break;
    case 404000:
        if (holds(record, next, 3)) {
            add(m_1from3Node, 2, c(1), n(0), true, kStorehouseShift);
            add(m_2from3Node, 1, c(4), n(2), true, kStorehouseShift);
            add(m_3from3Node, 3, c(3), n(1), true, kStorehouseShift);
        }
        break;
    case 407000:
        if (holds(record, next, 1)) {
            add(m_1from1Node, 16, c(1), n(0), false);
        }
        break;
    case 411000:
        if (holds(record, next, 1)) {
            add(m_1from1Node, 6, c(1), n(0), true);
        }
        break;
    case 412000:
        if (holds(record, next, 1)) {
            add(m_1from1Node, 4, c(1) + "/h", n(0) + "/h", true);
        }
        break;
    case 413000:
    case 414000:
    case 415000: {
        // Indexed by the type's distance from 413000 in thousands: 413000 gives code 2, 414000
        // code 3 and 415000 code 1. A type added to these case labels needs an entry here too.
        static constexpr int kIcon[] = {2, 3, 1};
        if (holds(record, next, 2)) {
            add(m_1from2Node, kIcon[(record.type - 413000) / 1000], c(1) + "/h", n(0) + "/h", true);
            add(m_2from2Node, 5, c(2), n(1), true);
        }
        break;
    }
    case 417000:
        setLabelString(m_afterDescribLabel, langTextOrEmpty("220107"));
        break;
    case 419000:
        if (holds(record, next, 3)) {
            add(m_1from3Node, 10, c(1), n(0), false);
            add(m_2from3Node, 21, c(4), n(3), false);
            add(m_3from3Node, 12, c(3) + "%", n(2) + "%", false);
        }
        break;
    case 423000:
    case 424000:
    case 425000:
    case 426000:
        if (holds(record, next, 2)) {
            add(m_1from2Node, 7, c(1), n(0), true);
            add(m_2from2Node, 8, c(2) + "%", n(1) + "%", true);
        }
        break;
    case 427000:
        if (holds(record, next, 1)) {
            add(m_1from1Node, 9, c(1), n(0), false);
        }
        break;
    case 428000:
        setLabelString(m_afterDescribLabel, langTextOrEmpty("220056"));
        break;
    default:
        break;
    }
}

// Turns a row code into an icon file name for codes 1 to 8 and into a translated text for codes 9
// to 21; other codes give an empty text. Code 3 is "icon_iron.png" and code 13 is key "220072".
// The caller's icon flag must match the range, since the returned string does not tell which kind
// it is.
std::string BuildLevelUpWindow::getLabelByNextParaType(int code)
{
    static constexpr const char* kIcons[] = {"icon_food.png",       "icon_wood.png",      "icon_iron.png",
                                             "icon_silver.png",     "icon_cangku.png",    "icon_hospital_up.png",
                                             "icon_soldiernum.png", "icon_soldierspd.png"};
    static constexpr const char* kKeys[] = {"220079", "220162", "220063", "220076", "220072", "220075", "220081",
                                            "220078", "220080", "220040", "220107", "220056", "220406"};
    constexpr int kFirstIcon = 1;
    // Fixed at one past the eight icons. The icon range is tested first, so a ninth icon would
    // take over code 9 unless this start and the codes passed by setAfterUpgradeInfo move along.
    constexpr int kFirstKey = 9;
    if (code >= kFirstIcon && code < kFirstIcon + static_cast<int>(std::size(kIcons))) {
        return kIcons[code - kFirstIcon];
    }
    if (code >= kFirstKey && code < kFirstKey + static_cast<int>(std::size(kKeys))) {
        return langTextOrEmpty(kKeys[code - kFirstKey]);
    }
    return "";
}

// --- the after-upgrade row
// ---------------------------------------------------------------------------------------------

UpgradeResUpItem* UpgradeResUpItem::create(int code, const std::string& current, const std::string& next, bool iconForm)
{
    auto* row = new UpgradeResUpItem();
    if (!row->initItem(code, current, next, iconForm)) {
        // A row that failed to initialise is deleted directly, which is correct just because
        // autorelease has not been called on it yet.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

void UpgradeResUpItem::bindLayout(LayoutBindings& bind)
{
    bind.member("m_afterLabel", m_afterLabel);
    bind.member("m_beforeLabel", m_beforeLabel);
    bind.member("m_arrowSprite", m_arrowSprite);
    bind.member("m_picNode", m_picNode);
    bind.member("m_desLabel", m_desLabel);
}

bool UpgradeResUpItem::initItem(int code, const std::string& current, const std::string& next, bool iconForm)
{
    if (!init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    const std::string name = BuildLevelUpWindow::getLabelByNextParaType(code);
    if (iconForm) {
        if (engine::Sprite* icon = RVReloadRes::create_sprite(name)) {
            RVUsualMeths::setSpriteMaxSize(icon, kIconSize, true);
            if (m_picNode) {
                m_picNode->addChild(icon);
            }
        }
        // The icon form hides the name label even when no sprite could be made, so such a row
        // shows its two values alone.
        setVisibleIf(m_desLabel, false);
    } else {
        setVisibleIf(m_desLabel, true);
        setLabelString(m_desLabel, name);
    }
    setLabelString(m_beforeLabel, current);
    setLabelString(m_afterLabel, next);
    // Placed after the texts are set, because the label's width depends on them. With the current
    // value at x 100 and 40 wide, the arrow goes to 150; with an arrow 20 wide, the next value
    // goes to 180.
    if (m_beforeLabel && m_arrowSprite && m_afterLabel) {
        m_arrowSprite->setPositionX(m_beforeLabel->getPositionX() + m_beforeLabel->getContentSize().width + kArrowGap);
        m_afterLabel->setPositionX(m_arrowSprite->getPositionX() + m_arrowSprite->getContentSize().width + kArrowGap);
    }
    return true;
}

// Moves the current value, the arrow and the next value together and leaves the icon and the name
// in place. The offset is added to the present positions, so calling it twice moves them twice.
// The casts give the list one element type, as the members are labels and a sprite.
void UpgradeResUpItem::setLabelPos(float offset)
{
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_beforeLabel.getObject()), static_cast<engine::Node*>(m_arrowSprite.getObject()),
          static_cast<engine::Node*>(m_afterLabel.getObject())}) {
        if (node) {
            node->setPositionX(node->getPositionX() + offset);
        }
    }
}

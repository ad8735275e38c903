// The scout report's body: what the scouts saw, section by section, as far as the detail levels reveal it.

#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/MailScoutCell.h"
#include "view/popup/mail/MailSoldierCell.h"
#include "view/popup/mail/MailTrapCell.h"
#include "view/popup/mail/MailUserArmyCell.h"
#include "view/popup/mail/MailsContentsCell.h"
#include "view/popup/mail/MailsItemIconCells.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

constexpr float kWideGap = 15;
constexpr int kExactLevel = 3;
constexpr int kCityPoint = 1;
constexpr int kIronCityLevel = 12;

// A null dictionary gives a null result here and in listOf, so a section can chain its lookups
// from detectInfo and test only the last pointer.
engine::Dictionary* dictOf(engine::Dictionary* content, const char* key)
{
    return content ? content->objectAs<engine::Dictionary>(key) : nullptr;
}

engine::Array* listOf(engine::Dictionary* content, const char* key)
{
    return content ? content->objectAs<engine::Array>(key) : nullptr;
}

/// The total as the scouts report it: "~" in front when it is only approximate.
std::string totalText(int64_t total, bool approximate)
{
    // The parentheses matter: without them the number would join only the empty branch, and an
    // approximate total would read just "~". With them 500 becomes "~500" or "500".
    return (approximate ? "~" : "") + RV_CMD_ITOA(total);
}

} // namespace

// The calls run in the order the sections appear down the page. A city (point type 1) gets
// resources, wall, army, helpers, traps and cannonballs; types 8, 10 and 11 get army and helpers;
// other types get the army alone.
void MailsContentsCell::initedDetectetReport()
{
    initedDetectCell();
    const int point = m_mail->pointType;
    if (point == kCityPoint) {
        initedDetectResource();
        initedDetectCitys();
        plusVertOffset(kWideGap);
    }
    initedDetectArmy();
    // Added even when initedDetectArmy returns early, since the section methods do not report
    // whether they wrote anything.
    plusVertOffset(kWideGap);
    if (point == kCityPoint) {
        initedDetectHelpArmy();
        initedDetectedTraps();
        initedDetectedCanballs();
    } else if (point == 8 || point == 10 || point == 11) {
        initedDetectHelpArmy();
    }
}

void MailsContentsCell::initedDetectCell()
{
    stack(MailScoutCell::create(m_mail.getObject()));
}

// The section needs the resource record, the permission flag and the scouted player's city level,
// and otherwise adds neither title nor space. The resource test comes first: a non-null resource
// implies a non-null content, so the flag is read from a real dictionary.
void MailsContentsCell::initedDetectResource()
{
    engine::Dictionary* content = m_mail->detectInfo;
    engine::Dictionary* resource = dictOf(content, "resource");
    engine::Dictionary* user = dictOf(content, "user");
    if (!resource || !dict_read::flag(content, "showResAndDefValue") || !user || !dict_read::has(user, "citylv")) {
        return;
    }
    initTitle(langText("161246"), false, false);
    plusVertOffset(kWideGap);
    engine::Array* shown = engine::Array::create();
    // Packs a resource as a small dictionary with both fields as strings, the form handed to the
    // icon cell below. The captures are by reference, so the lambda must not outlive this method.
    auto add = [&](int type, const char* key) {
        auto* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(RV_ITOA(type)), "type");
        reward->setObject(engine::String::create(dict_read::text(resource, key)), "value");
        shown->addObject(reward);
    };
    add(0, "wood");
    add(1, "food");
    // Iron is listed from city level 12: at level 11 the list holds two entries, at level 12
    // three. The count is taken after this, so the layout follows it.
    if (dict_read::integer(user, "citylv") >= kIronCityLevel) {
        add(2, "iron");
    }
    const int count = static_cast<int>(shown->count());
    for (int i = 0; i < count; ++i) {
        MailsItemIconCells* icon =
            MailsItemIconCells::create(shown->objectAt<engine::Dictionary>(static_cast<size_t>(i)));
        icon->setAnchorPoint({0, 1});
        icon->hidedName();
        plusItemCell(count, i, icon, kIconStep, kScoutIconPitch, kIconsPerRow);
    }
    // One pitch is added for the two or three icons together, whereas the soldier list adds one
    // for each row.
    plusVertOffset(kScoutIconPitch);
}

// Writes a title only, with the wall's current and maximum values as its right-hand text.
// Fractions are cut off by the casts, so 300.7 of 500 reads "300/500".
void MailsContentsCell::initedDetectCitys()
{
    engine::Dictionary* content = m_mail->detectInfo;
    engine::Dictionary* resource = dictOf(content, "resource");
    if (!resource || !dict_read::flag(content, "showResAndDefValue") || !dict_read::has(resource, "cityDefValue")) {
        return;
    }
    initTitle(langText("220063"), RV_CMD_ITOA(static_cast<int64_t>(dict_read::number(resource, "cityDefValue"))) + "/" +
                                      RV_CMD_ITOA(static_cast<int64_t>(dict_read::number(resource, "cityDefMax"))));
}

// The detection level decides how much appears: at 0 or below nothing, at 1 the title with an
// approximate total, at 2 also the unit kinds, still approximate, and at 3 the same with exact
// numbers.
void MailsContentsCell::initedDetectArmy()
{
    engine::Dictionary* content = m_mail->detectInfo;
    engine::Dictionary* defence = dictOf(content, "defence");
    const int level = dict_read::integer(content, "armyDetLv");
    if (!defence || level <= 0) {
        return;
    }
    const bool approximate = level != kExactLevel;
    initTitle(langText("160904"), totalText(static_cast<int64_t>(dict_read::number(defence, "total")), approximate));
    engine::Array* arms = listOf(defence, "arms");
    // At level 1, or with no kinds to list, the section ends at its title and adds no height for
    // rows.
    if (level < 2 || !arms || arms->count() == 0) {
        return;
    }
    // The count sets both each cell's place and the height added at the end, which rounds up to
    // whole rows: with 4 to a row, 5 kinds would give (5 + 3) / 4 = 2 rows.
    const int count = static_cast<int>(arms->count());
    for (int i = 0; i < count; ++i) {
        engine::Dictionary* soldier = RVUsualMeths::dynamciCaseDict(arms->objectAtIndex(static_cast<unsigned>(i)));
        MailSoldierCell* cell =
            MailSoldierCell::create(dict_read::text(soldier, "id"), dict_read::integer(soldier, "num"), approximate);
        // A skipped cell leaves its slot empty: i still advances and count still includes it, so
        // the later cells keep their places.
        if (!cell) {
            continue;
        }
        cell->setAnchorPoint({0, 1});
        plusItemCell(count, i, cell, kSoldierStep, kSoldierPitch, kSoldiersPerRow);
    }
    // One pitch per row begun.
    plusVertOffset(kSoldierPitch * static_cast<float>((count + kSoldiersPerRow - 1) / kSoldiersPerRow));
}

// Follows the army's level rules with helpDetLv, but the total comes from the report itself, not
// from a nested record. The helpers' own rows also need the showHelperHead flag; without it only
// the title is written.
void MailsContentsCell::initedDetectHelpArmy()
{
    engine::Dictionary* content = m_mail->detectInfo;
    engine::Array* helpers = listOf(content, "reinforce");
    const int level = dict_read::integer(content, "helpDetLv");
    if (!helpers || level <= 0) {
        return;
    }
    const bool approximate = level != kExactLevel;
    initTitle(langText("160905"),
              totalText(static_cast<int64_t>(dict_read::number(content, "reinforcetotal")), approximate));
    if (dict_read::flag(content, "showHelperHead")) {
        for (size_t i = 0; i < helpers->count(); ++i) {
            auto* helper = helpers->objectAt<engine::Dictionary>(i);
            if (!helper) {
                continue;
            }
            plusVertOffset(kWideGap);
            // At level 1 the helper is still shown, but with a null soldier list, so the troops
            // stay undisclosed.
            initedDetectedHelpPlayerArmy(helper, level >= 2 ? listOf(helper, "army") : nullptr, approximate);
        }
    }
    plusVertOffset(kWideGap);
}

void MailsContentsCell::initedDetectedHelpPlayerArmy(engine::Dictionary* player, engine::Array* soldiers,
                                                     bool approximate)
{
    stack(MailUserArmyCell::create(player, soldiers, approximate));
}

// Same level rules again, read from trapDetLv. The gap under the title is added at level 1 too;
// the second gap comes only with the trap list.
void MailsContentsCell::initedDetectedTraps()
{
    engine::Dictionary* content = m_mail->detectInfo;
    engine::Dictionary* fort = dictOf(content, "fort");
    const int level = dict_read::integer(content, "trapDetLv");
    if (!fort || level <= 0) {
        return;
    }
    const bool approximate = level != kExactLevel;
    initTitle(langText("160903"), totalText(static_cast<int64_t>(dict_read::number(fort, "total")), approximate));
    plusVertOffset(kWideGap);
    engine::Array* traps = listOf(fort, "fortsarray");
    if (level >= 2 && traps && traps->count() > 0) {
        // One cell takes the whole array, unlike the army section, which creates a cell for each
        // kind.
        stack(MailTrapCell::create(traps, approximate));
        plusVertOffset(kWideGap);
    }
}

// No detection level applies here: the flag alone decides, and the text is shown as the report
// gives it, without a "~".
void MailsContentsCell::initedDetectedCanballs()
{
    engine::Dictionary* content = m_mail->detectInfo;
    if (dict_read::flag(content, "showCannonball")) {
        initTitle(langText("220369"), dict_read::text(content, "canonball"));
    }
}

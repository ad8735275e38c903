/*
 * Builds a contact page around the flag of a stored language, and supplies the language lookup,
 * tiled background, fires and flag scaling as free functions that other pages can call. Opening
 * the page loads the layout, fills it and then asks for the list of moderator languages. The
 * answer is kept in a member, and the language button opens its popup only once that list has
 * entries. While the page is on screen, a flag notice carrying a language code replaces the flag.
 * The answer with a moderator's data leads straight to a mail dialog.
 */
#include "view/popup/setting/MODContactWindow.h"

#include "view/popup/setting/IntroPopUpWindow.h"
#include "view/popup/setting/MODLanguageWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/mail/PostController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <array>
#include <climits>
#include <cmath>
#include <fmt/printf.h>

namespace {

// A language with a single code leaves the second slot null, which a search has to skip. The flag
// is stored without its file ending.
struct ModeratorLanguage {
    std::array<const char*, 2> codes;
    const char* name;
    const char* flag;
};

// Each language under the codes it goes by; a code matches exactly, case included.
constexpr std::array<ModeratorLanguage, 17> kModeratorLanguages{{
    {{"zh-Hans", "zh_CN"}, "简体中文", "CN"},
    {{"zh-Hant", "zh_TW"}, "繁體中文", "TW"},
    {{"ms", "id"}, "Indonesia", "ID"},
    {{"ja", nullptr}, "日本語", "JP"},
    {{"en", nullptr}, "English", "GbUs"},
    {{"fr", nullptr}, "Français", "FR"},
    {{"it", nullptr}, "Italiano", "IT"},
    {{"de", nullptr}, "Deutsch", "DE"},
    // The first letter is the Latin capital P, as the name has always been shown.
    {{"ru", nullptr}, "Pусский", "RU"},
    {{"ko", nullptr}, "한국어", "KR"},
    {{"th", nullptr}, "ไทย", "TH"},
    {{"pt", nullptr}, "Português", "BrPr"},
    {{"es", nullptr}, "Español", "ES"},
    {{"ar", nullptr}, "العربية", "AE"},
    {{"tr", nullptr}, "Türkçe", "TR"},
    {{"pl", nullptr}, "Polski", "PL"},
    {{"nl", nullptr}, "Nederlands", "NL"},
}};

// Returns a pointer into the constant table, so it stays valid and must not be freed, or null for
// an unknown code. For example, "zh_TW" finds the second row through its second code, while "EN"
// finds nothing.
const ModeratorLanguage* findLanguage(const std::string& code)
{
    for (const ModeratorLanguage& language : kModeratorLanguages) {
        for (const char* known : language.codes) {
            // The null test must come first, because comparing a string with a null pointer is
            // undefined.
            if (known != nullptr && code == known) {
                return &language;
            }
        }
    }
    return nullptr;
}

constexpr const char* kTitleKey = "132000";
constexpr const char* kContactKey = "132001";
constexpr const char* kIntroTextKey = "132002";
constexpr const char* kIntroButtonKey = "132003";
constexpr const char* kIntroLockedKey = "132034";
constexpr const char* kMailKey = "132035";
constexpr const char* kGroundTile = "technology_09.png";
constexpr const char* kFireFormat = "UiFire_%d";
constexpr int kFireEffects = 4;
/// The flag of a traditional-Chinese speaker registered in China, while its own flag is switched off.
constexpr const char* kChinaCountry = "CN";
constexpr const char* kTaiwanFlag = "TW";

// Moves relative to the present position, so calling it twice for one node lowers it twice. A node
// the layout did not bind is skipped.
void moveDown(engine::Node* node, float distance)
{
    if (node) {
        node->setPositionY(node->getPositionY() - distance);
    }
}

} // namespace

// --- what the moderator pages share --------------------------------------------------------------------------------

std::string getStringByType(const std::string& code, int type)
{
    const ModeratorLanguage* language = findLanguage(code);
    // An unknown code gives an empty text for either type, without the ".png" ending, so callers
    // can tell it from an image name.
    if (language == nullptr) {
        return "";
    }
    if (type == moderator::kLanguageName) {
        return language->name;
    }
    if (type != moderator::kFlagImage) {
        return "";
    }
    // Copied into a string so that it can be replaced below and so that the comparison is by text,
    // not by pointer.
    std::string flag = language->flag;
    const WorldData* world = WorldData::shared();
    // All three conditions must hold. "zh-Hant" normally gives "TW.png"; with registration country
    // "CN" and the flag choice off it gives "CN.png". Other languages keep their own flag.
    if (world->playerInfo.regCountry == kChinaCountry && flag == kTaiwanFlag && !world->isFlagChoiceOn) {
        flag = kChinaCountry;
    }
    return flag + ".png";
}

namespace moderator {

float extraScreenHeight()
{
    // Drops the fraction so that nodes move by whole units: 85.7 becomes 85.
    return std::trunc(BasePopWindow::getWindowExtHeight());
}

void addTiledBackground(engine::Node* container)
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kGroundTile);
    if (container == nullptr || frame == nullptr || frame->getTexture() == nullptr) {
        return;
    }
    // A batch node draws its children from one texture, so it is created with the texture of the
    // same frame that the tiles use.
    auto* batch = engine::SpriteBatchNode::create(frame->getTexture());
    container->addChild(batch);
    const float screenHeight = engine::Director::getInstance().getWinSize().height;
    // The step is at the end of the body because it depends on the height of the tile just made.
    // The last tile may reach past the top of the screen.
    for (float y = 0; y < screenHeight;) {
        engine::Sprite* tile = RVReloadRes::create_sprite(kGroundTile);
        const float height = tile->getContentSize().height;
        // With a height of 0, y would stay at 0 and the loop would never end.
        if (height <= 0) {
            break;
        }
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setPosition(0, y);
        batch->addChild(tile);
        // Dropping the fraction of y before adding makes tiles overlap slightly instead of leaving
        // a seam. With a height of 100.5 they start at 0, 100.5, 200.5 and 300.5.
        y = std::trunc(y) + height;
    }
}

void addFires(engine::Node* first, engine::Node* second)
{
    // Counts from 1 because the number goes into the effect's name, giving UiFire_1 to UiFire_4.
    for (int i = 1; i <= kFireEffects; ++i) {
        const std::string name = fmt::sprintf(kFireFormat, i);
        for (engine::Node* holder : {first, second}) {
            // A node can have only one parent, so each holder needs its own instance of the
            // effect. One that fails to load is left out and the others still appear.
            engine::ParticleSystem* fire = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr);
            if (fire && holder) {
                holder->addChild(fire);
            }
        }
    }
}

// The limit itself counts as narrow: only a width above kWideFlag takes the wide scale. The flag
// must not be null.
float flagScale(const engine::Node* flag, float wideScale, float narrowScale)
{
    return flag->getContentSize().width > MODContactWindow::kWideFlag ? wideScale : narrowScale;
}

} // namespace moderator

// --- the contact page ----------------------------------------------------------------------------------------------

MODContactWindow::~MODContactWindow() = default;

bool MODContactWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Has to come before the rest of init, since it binds the nodes and buttons that the following
    // lines move and label.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const float extra = moderator::extraScreenHeight();
    moveDown(m_bottomNode, extra);
    RVUsualMeths::setButtonLabelStr(m_contactBtn, langText(kContactKey));
    RVUsualMeths::setButtonLabelStr(m_howToBtn, langText(kIntroButtonKey));
    RVUsualMeths::setButtonLabelStr(m_mailBtn, langText(kMailKey));
    // Before any language has been stored, the default one supplies the flag.
    showFlag(engine::UserDefault::getInstance().getStringForKey(moderator::kLanguageKey, moderator::kDefaultLanguage));
    if (m_introText) {
        m_introText->setString(langText(kIntroTextKey));
    }
    moveDown(m_bgContainer, extra);
    addBackground();
    moderator::addFires(m_fireNode1, m_fireNode2);
    // Until the answer has been stored, m_languages is null and the language button does nothing.
    getMODLangFromSever();
    return true;
}

void MODContactWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_contactBtn", m_contactBtn);
    bind.member("m_howToBtn", m_howToBtn);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_introText", m_introText);
    bind.member("m_bgContainer", m_bgContainer);
    bind.member("m_fireNode1", m_fireNode1);
    bind.member("m_fireNode2", m_fireNode2);
    bind.member("m_lanNode", m_lanNode);
    bind.member("m_lanBtn", m_lanBtn);
    bind.member("m_mailBtn", m_mailBtn);
    bind.handler("onClickSendMail", this, &MODContactWindow::onClickSendMailHandler);
    bind.handler("onClickIntro", this, &MODContactWindow::onClickIntroHandler);
    bind.handler("onClickLanBtn", this, &MODContactWindow::onClickLanBtn);
    bind.handler("onClickMailBtn", this, &MODContactWindow::onClickMailBtn);
}

void MODContactWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText(kTitleKey), "");
    // The observer lasts only until the page exits, so it is registered on each entry and not once
    // in init.
    observeUntilExit(moderator::kFlagChanged, &MODContactWindow::changeFlagIcon);
}

void MODContactWindow::addBackground()
{
    moderator::addTiledBackground(m_bgContainer);
}

void MODContactWindow::showFlag(const std::string& code)
{
    if (!m_lanNode) {
        return;
    }
    engine::Sprite* flag = RVReloadRes::create_sprite(getStringByType(code, moderator::kFlagImage));
    flag->setScale(moderator::flagScale(flag, kWideFlagScale, kNarrowFlagScale));
    // The tag is how changeFlagIcon finds this sprite again in order to remove it.
    m_lanNode->addChild(flag, 0, kFlagTag);
}

// The old flags go first because showFlag only adds a sprite; without this step the flags would
// pile up in the node.
void MODContactWindow::changeFlagIcon(engine::Ref* object)
{
    const auto* code = dynamic_cast<engine::String*>(object);
    if (m_lanNode) {
        for (const int tag : {kFlagTag, kOldFlagTag}) {
            // A lookup by tag returns one child at a time, so it is repeated until none with that
            // tag is left.
            while (engine::Node* old = m_lanNode->getChildByTag(tag)) {
                old->removeFromParent();
            }
        }
    }
    showFlag(code ? code->getString() : std::string());
}

void MODContactWindow::getMODLangFromSeverBack(engine::Ref* object)
{
    engine::Dictionary* answer = RVUsualMeths::dynamciCaseDict(object);
    // An entry that is not an array is stored as null, which onClickLanBtn treats like an empty
    // list.
    m_languages = dynamic_cast<engine::Array*>(answer->objectForKey("langlist"));
}

void MODContactWindow::onGetModDataBackHandler(engine::Ref* object)
{
    const engine::Dictionary* answer = RVUsualMeths::dynamciCaseDict(object);
    const std::string uid = dict_read::text(answer, "uid");
    const std::string name = dict_read::text(answer, "name");
    const std::string lang = dict_read::text(answer, "lang");
    // The dialog takes the name before the uid. Both are texts, so swapping them would still
    // compile.
    PostController::getInstance()->openPostDialogWindowFirst(name, uid, lang, 0);
}

void MODContactWindow::onClickIntroHandler()
{
    // Reaching kIntroLevel exactly is enough to open the introduction; below it the player gets
    // only a tip.
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() >= kIntroLevel) {
        PopupWindowManager::getInstance()->addPopupInView(IntroPopUpWindow::create(), true, false, false);
        return;
    }
    RVUsualMeths::flyTip("", "", langText(kIntroLockedKey), 7.0F, 0.0F, false, INT_MAX);
}

void MODContactWindow::onClickLanBtn()
{
    // Covers both a list that has not arrived and one that came back empty. The popup receives the
    // same array object that this page holds.
    if (m_languages && m_languages->count() > 0) {
        PopupWindowManager::getInstance()->addPopupInView(MODLanguageWindow2::create(m_languages), true, false, false);
    }
}

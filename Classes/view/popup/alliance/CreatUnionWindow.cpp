/*
 * Runs the form in which a player founds an alliance. Each edit of the name goes through a local
 * check, and a name that passes and differs from the last one checked is sent to the server, whose
 * answer comes back as a notice and sets the marks and the create button again. The create click
 * sends name, introduction, language and cost, then disables the button and shows a spinner. A
 * failure notice undoes both, while a success notice stores the new alliance in the world state
 * and leads, after a confirmation, to its page. The notices are observed between onEnter and
 * onExit.
 */
#include "view/popup/alliance/CreatUnionWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr float kSpinnerSeconds = 0.5F;
constexpr float kSpinnerDegrees = 720;
constexpr int kSpinnerZ = 1000000;
// The notices that carry the answers to this window. onEnter adds an observer for each and onExit
// walks the same four, so a further notice has to be entered in both places.
constexpr const char* kNameNotice = "CREATE_ALLIANCE_CHECK_NAME";
constexpr const char* kTagNotice = "CREATE_ALLIANCE_CHECK_TAG";
constexpr const char* kSuccessNotice = "CREATE_ALLIANCE_SUCCESS";
constexpr const char* kFailNotice = "CREATE_ALLIANCE_FAIL";

const engine::Size kNameBoxSize{386, 40};
constexpr const char* kFieldBackground = "tongyong_toumingdi_07.png";
constexpr float kNameFontSize = 20;
constexpr int kIntroFontSize = 23;
constexpr int kIntroLines = 5;
const engine::Color3B kFieldColour{246, 220, 195};
// The status line takes the accepted colour when the local check returns 0 and the refused colour
// for any other code.
const engine::Color3B kAcceptedColour{169, 140, 101};
const engine::Color3B kRefusedColour{255, 0, 0};
/// The chat channel and kind of a kingdom announcement.
constexpr int kKingdomChannel = 0;
constexpr int kAnnouncementKind = 1;
constexpr int kBlockedWordList = 1;

// Pairs a code of the local name check with the key of the text shown for it. Only code 0 lets a
// name through; the other codes differ just in what the player reads.
struct NameVerdict {
    int code;
    const char* statusKey;
};
/// What the local name check says, by its code; a code not listed is refused with the length text.
constexpr NameVerdict kVerdicts[] = {
    {0, "230013"}, {1, "230806"}, {2, "230804"}, {3, "230807"}, {5, "120006"}, {6, "120006"},
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

CreatUnionWindow::CreatUnionWindow() = default;
CreatUnionWindow::~CreatUnionWindow() = default;

// The quoted names are the layout's own and have to match it letter for letter, "ontClickCreate"
// included; changing one here alone breaks the link.
void CreatUnionWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_step1TitleLabel", m_step1TitleLabel);
    bind.member("m_step1ContentLabel", m_step1ContentLabel);
    bind.member("m_nameOkNode", m_nameOkNode);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_btnCreate", m_btnCreate);
    bind.member("m_allianceBtnTitle", m_allianceBtnTitle);
    bind.member("m_createBtnCost", m_createBtnCost);
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_enterNameTxt", m_enterNameTxt);
    bind.member("m_unionTitleTxt", m_unionTitleTxt);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_iconGold", m_iconGold);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_second", m_second);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("ontClickCreate", this, &CreatUnionWindow::onCreateClick);
    bind.handler("onCancelClick", this, &CreatUnionWindow::onCancelClick);
    bind.handler("onNameBgClick", this, &CreatUnionWindow::onNameBgClick);
    bind.handler("onClickCloseBtn", this, &CreatUnionWindow::onCloseClick);
}

// The comparison is strict, so the level in allianceCosts[5] is itself already free: with 10 there
// and 500 in allianceCosts[4], level 9 pays 500 and level 10 pays 0.
int CreatUnionWindow::foundingCost()
{
    const WorldData* world = WorldData::shared();
    return FunctionBuildingController::getInstance()->getMainBuildingLv() < world->allianceCosts[5]
               ? world->allianceCosts[4]
               : 0;
}

// Fails only when the base does. A layout that does not load, or lacks a node, is tolerated, which
// is why the bound members are tested before use.
bool CreatUnionWindow::init(float value)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_value = value;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    m_nameBox = engine::EditBox::create(kNameBoxSize, RVReloadRes::create_scale_9sprite(kFieldBackground));
    m_nameBox->setMaxLength(kNameMaxChars);
    m_nameBox->setFontSize(kNameFontSize);
    m_nameBox->setFontColor(kFieldColour);
    m_nameBox->setReturnType(engine::KeyboardReturnType::Done);
    m_nameBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
    // Makes the box report each edit to editBoxTextChanged, where the name check starts.
    m_nameBox->setDelegate(this);
    m_nameBox->setPlaceholderFontSize(kNameFontSize);
    m_nameBox->setPlaceHolder(langText("230012"));
    m_nameBox->setPlaceholderFontColor(kFieldColour);
    if (m_nameNode) {
        m_nameNode->addChild(m_nameBox);
    }

    // The field takes the node's full size. With its anchor at the left middle it sits at half the
    // height, so in a node 120 high it is placed at y 60 and spans 0 to 120.
    if (m_second) {
        const engine::Size size = m_second->getContentSize();
        m_introField = RVInputFieldMultiLine::create(size, kFieldBackground, kIntroFontSize);
        if (m_introField) {
            m_introField->set_add_H(0);
            m_introField->setAnchorPoint({0, 0.5F});
            m_introField->setPosition({0, size.height / 2});
            m_introField->set_max_chars(kIntroMaxChars);
            m_introField->setLineNumber(kIntroLines);
            m_introField->setFontColor(kFieldColour);
            m_introField->setSwallowsTouches(true);
            m_introField->setMoveFlag(true);
            m_introField->setTouchPriority(0);
            m_introField->setcalCharLen(true);
            m_introField->setOnlySingleLine(true);
            m_introField->set_place_holder(langText("230016"));
            m_second->addChild(m_introField);
        }
    }

    for (RVLabel* label : {m_step1TitleLabel.getObject(), m_titleLabel.getObject()}) {
        if (label) {
            label->setString(langText("230010"));
        }
    }
    if (m_step1ContentLabel) {
        m_step1ContentLabel->setString(langText("230013"));
    }
    if (m_unionTitleTxt) {
        m_unionTitleTxt->setString(langText("230422"));
    }
    // Hidden until the first verdict arrives through onCheckUnionName, so an untouched form shows
    // neither mark.
    if (m_nameOkNode) {
        m_nameOkNode->setVisible(false);
    }

    const WorldData* world = WorldData::shared();
    // The same test as in foundingCost. The text is fixed here, while the amount sent is worked
    // out again at the click.
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() < world->allianceCosts[5]) {
        const std::string cost =
            std::to_string(world->allianceCosts[4]) + "/" +
            RegionalController::shared()->getLangForKey1("230011", std::to_string(world->allianceCosts[5]));
        if (m_allianceBtnTitle) {
            m_allianceBtnTitle->setString("");
        }
        if (m_iconGold) {
            m_iconGold->setVisible(true);
        }
        if (m_createBtnCost) {
            m_createBtnCost->setString(cost);
        }
    } else {
        if (m_iconGold) {
            m_iconGold->setVisible(false);
        }
        if (m_createBtnCost) {
            m_createBtnCost->setString("");
        }
        if (m_allianceBtnTitle) {
            m_allianceBtnTitle->setString(langText("220231"));
        }
    }
    RVUsualMeths::setButtonLabelStr(m_btnCancel, langText("E100016"));
    // Stays off until a name passes the check in checkNameHandle.
    if (m_btnCreate) {
        m_btnCreate->setEnabled(false);
    }
    RVUsualMeths::setButtonLabelStr(m_btnCreate, langText("230010"));
    // Starting from an empty text makes a check of a still empty box count as already done, so it
    // ends before the marks are brought up.
    m_lastCheckedName.clear();
    return true;
}

void CreatUnionWindow::onEnter()
{
    BasePopWindow::onEnter();
    bus()->addObserver(this, &CreatUnionWindow::onCheckUnionName, kNameNotice);
    bus()->addObserver(this, &CreatUnionWindow::onCheckUnionTag, kTagNotice);
    bus()->addObserver(this, &CreatUnionWindow::onCreateUnion, kSuccessNotice);
    bus()->addObserver(this, &CreatUnionWindow::createFailBack, kFailNotice);
}

void CreatUnionWindow::onExit()
{
    for (const char* notice : {kNameNotice, kTagNotice, kSuccessNotice, kFailNotice}) {
        bus()->removeObserver(this, notice);
    }
    BasePopWindow::onExit();
}

// Cuts an overlong text back to kNameMaxChars characters, counted in UTF-8 characters and not in
// bytes. The check then reads the box again, so it sees the shortened name and not `text`.
void CreatUnionWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    if (box && RV_UTF8Utils::getStrLen(text) > kNameMaxChars) {
        box->setText(RV_UTF8Utils::UTF8SubStr(text, 0, kNameMaxChars));
    }
    checkNameHandle();
}

// Switches the two marks and the create button together, so that they agree. The node that holds
// the marks is left as it is; onCheckUnionName makes that visible.
void CreatUnionWindow::showNameMarks(bool usable)
{
    if (m_nameOkNode) {
        if (engine::Node* refused = m_nameOkNode->getChildByTag(kRefusedMarkTag)) {
            refused->setVisible(!usable);
        }
        if (engine::Node* accepted = m_nameOkNode->getChildByTag(kAcceptedMarkTag)) {
            accepted->setVisible(usable);
        }
    }
    if (m_btnCreate) {
        m_btnCreate->setEnabled(usable);
    }
}

// Gives the local verdict at once and asks the server only about names that passed it. The answer
// comes later through kNameNotice.
void CreatUnionWindow::checkNameHandle(float /*ignored*/)
{
    const std::string name = m_nameBox ? m_nameBox->getText() : std::string();
    const int code = RVUsualMeths::checkAllianceNameWrongType(name);
    // Stands for codes that the table does not list, such as 4.
    const char* statusKey = "230806";
    for (const NameVerdict& verdict : kVerdicts) {
        if (verdict.code == code) {
            statusKey = verdict.statusKey;
        }
    }
    const bool usable = code == 0;
    if (m_step1ContentLabel) {
        m_step1ContentLabel->setString(langText(statusKey));
        m_step1ContentLabel->setColor(usable ? kAcceptedColour : kRefusedColour);
    }
    // The button already follows the local verdict here, before the server has answered; a refusal
    // from the server turns it off again.
    showNameMarks(usable);
    // Keeps an unchanged name from being sent twice. The status text and marks above are refreshed
    // all the same.
    if (name == m_lastCheckedName) {
        return;
    }
    m_lastCheckedName = name;
    if (!usable) {
        // Takes the path of a server refusal, where "1" means refused, and so brings up the marks
        // without a request.
        onCheckUnionName(engine::String::create("1"));
        return;
    }
    DceAllianceOpt request;
    request.mutable_base()->set_name(name);
    request.set_type(AllianceOp::CheckName);
    alliance_browse::send(request);
}

// Serves both the server's answer and the local refusal from checkNameHandle. Only a string with
// the value 1 refuses; an answer of another kind, or none, accepts.
void CreatUnionWindow::onCheckUnionName(engine::Ref* object)
{
    if (m_nameOkNode) {
        m_nameOkNode->setVisible(true);
    }
    const auto* answer = dynamic_cast<engine::String*>(object);
    // The box may have been emptied while the request was out, so a favourable answer does not
    // count for an empty name.
    const bool accepted = (!answer || answer->intValue() != 1) && m_nameBox && !m_nameBox->getText().empty();
    showNameMarks(accepted);
}

void CreatUnionWindow::onNameBgClick()
{
    if (m_enterNameTxt) {
        m_enterNameTxt->setString("");
    }
}

// Reads rows kLanguageRowBase, kLanguageRowBase + 1 and so on, as many as the table has, so the
// ids must run without gaps. With no table the result is empty.
std::string CreatUnionWindow::setDefaultUnionLanguge()
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("union_language");
    const size_t rows = table ? table->count() : 0;
    const std::string& device = WorldData::shared()->deviceLanguage;
    std::string result;
    std::string fallback;
    for (size_t i = 0; i < rows; ++i) {
        const engine::Dictionary* row =
            RVUsualMeths::dynamciCaseDict(table->objectForKey(std::to_string(kLanguageRowBase + static_cast<int>(i))));
        const std::string code = dict_read::text(row, "code");
        // The code only has to occur somewhere in the device language: "pt" matches "pt-BR". The
        // loop runs on after a match, so of several matching rows the last one wins.
        if (!code.empty() && device.find(code) != std::string::npos) {
            result = dict_read::text(row, "lang_name");
        } else if (code.empty()) {
            fallback = dict_read::text(row, "lang_name");
        }
    }
    return result.empty() ? fallback : result;
}

// Does nothing without a name. The name is not checked again here; the button's state stands for
// that.
void CreatUnionWindow::onCreateClick()
{
    const std::string name = m_nameBox ? m_nameBox->getText() : std::string();
    if (name.empty()) {
        return;
    }
    const std::string intro = m_introField ? m_introField->getText() : std::string();
    // The filter returns a changed text when it finds a blocked word, so any difference means the
    // introduction is refused. It is not sent in its filtered form.
    if (RegionalController::shared()->getStringWithoutBlock(intro, kBlockedWordList) != intro) {
        RVUsualMeths::flyTip("", "", langText("120006"), 7.0F, 0.0F, false, 2147483647);
        return;
    }
    const std::string language = setDefaultUnionLanguge();
    DceAllianceOpt request;
    ExAllianceBase& base = *request.mutable_base();
    base.set_name(name);
    base.set_abbrname("");
    base.set_icon(0);
    base.set_intro(intro);
    base.set_language(RVUsualMeths::getLanguageFlag(language));
    // Taken at the moment of the click, so a Keep level reached while the window was open counts.
    request.set_gold(foundingCost());
    request.set_type(AllianceOp::Create);
    alliance_browse::send(request);
    // Keeps a second click from founding twice while this request is out; createFailBack turns the
    // button on again.
    if (m_btnCreate) {
        m_btnCreate->setEnabled(false);
    }
    addLoadAni();
}

// Ends the request after success. An answer without alliance data closes all popups instead, since
// there is nothing to store or show.
void CreatUnionWindow::onCreateUnion(engine::Ref* object)
{
    const auto* alliance = dynamic_cast<engine::Dictionary*>(object);
    if (!alliance) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        return;
    }
    // The introduction field takes every touch in its box, even under the panel that now covers it.
    if (m_introField) {
        m_introField->setTouchEnabled(false);
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.alliance.updateUnionInfo(alliance);
    // Must follow the update, which fills the id that is copied here.
    player.setAllianceId(player.alliance.allianceId);
    YesNoPanel::showPanelVariableTitle(RegionalController::shared()->getLangForKey1("230014", player.alliance.name),
                                       engine::CallFunc::create([this] { createSuccessBack(); }), langText("E100015"),
                                       false, 0);
}

// Runs when the player confirms the success panel.
void CreatUnionWindow::createSuccessBack()
{
    // Closing every window takes this one too.
    engine::RefPtr<CreatUnionWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    UnionManager::getInstance()->addUnionAnounEvent();
    UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    // Opened after the other windows are closed; the other way round the new page would be closed
    // with them. It shows the player's own record in the world state, which does not depend on
    // this window.
    alliance_browse::showPage(UnionInfoPopupWindow::create(&alliance));
    const std::string line =
        RegionalController::shared()->getLangForKey1("230015", alliance.name) + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, kKingdomChannel, kAnnouncementKind, "");
}

// Lets the player try again with the same input: the fields keep their text and the button works
// once more.
void CreatUnionWindow::createFailBack(engine::Ref* /*object*/)
{
    if (m_btnCreate) {
        m_btnCreate->setEnabled(true);
    }
    // Off the screen only: the sprite stays for the next request. (The base's spinner would be dropped.)
    if (m_loadingSprite) {
        m_loadingSprite->removeFromParentAndCleanup(false);
    }
}

// Builds the sprite on the first call and places it at half the screen size, 320 by 480 on a
// screen of 640 by 960. Without the picture there is no spinner, and the request goes on
// regardless.
void CreatUnionWindow::addLoadAni()
{
    if (!m_loadingSprite) {
        m_loadingSprite = RVReloadRes::create_sprite("loading.png");
        if (!m_loadingSprite) {
            return;
        }
        m_loadingSprite->setAnchorPoint({0.5F, 0.5F});
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        m_loadingSprite->setPosition({screen.width / 2, screen.height / 2});
    }
    m_loadingSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinnerSeconds, kSpinnerDegrees))));
    // A node may have one parent only, so a sprite that is still on the window is not added again.
    if (!m_loadingSprite->getParent()) {
        addChild(m_loadingSprite, kSpinnerZ);
    }
}

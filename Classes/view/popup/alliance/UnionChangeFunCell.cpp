// The edit page's panel: its frame (header, opening and closing, touches), what each kind shows and the boxes it
// builds, and the recruitment switch.
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "view/popup/alliance/LangList.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <utility>

namespace {

// Indexed by the panel index, so the order here has to follow the panel kinds; init checks the
// range before it reads an entry.
constexpr const char* kIcons[UnionChangeFunCell::kPanelCount] = {
    "lm_set_icon0.png", "lm_set_icon1.png", "lm_set_icon2.png",
    "lm_set_icon3.png", "lm_set_icon4.png", "lm_set_icon5.png",
};
constexpr int kIconSize = 80;
constexpr const char* kFillerImage = "tongyong_di.png";
// The filler's height also enters its position in addLastPanelHandle, so changing it moves the
// filler as well as resizing it.
constexpr float kFillerWidth = 640;
constexpr float kFillerHeight = 800;
constexpr const char* kBoxBackground = "tongyong_toumingdi_07.png";
const engine::Size kNameBoxSize{262, 54};
const engine::Size kRankBoxSize{220, 40};
constexpr int kNameMaxLength = 12;
constexpr int kTagMaxLength = 4;
constexpr int kRankMaxLength = 10;
constexpr float kNameFontSize = 20;
constexpr float kRankFontSize = 24;
// Rotation of the arrow while the panel is open; refreshInfo turns it back to 0.
constexpr float kOpenArrow = 90;

/// The default title of each rank, rank 1 first.
constexpr const char* kDefaultRankTitles[UnionChangeFunCell::kRanks] = {"230304", "230305", "230306", "230307",
                                                                        "230308"};

/// The notices the switch and the edit operations observe.
constexpr const char* kObservedNotices[] = {
    "MODIFY_ALLIANCE_ATTR_MSG",     "MODIFY_ALLIANCE_NAME_MSG",   "MODIFY_ALLIANCE_SHORTNAME_MSG",
    "MODIFY_ALLIANCE_INTRO_MSG",    "CREATE_ALLIANCE_CHECK_NAME", "CREATE_ALLIANCE_CHECK_TAG",
    "MODIFY_ALLIANCE_RANKNAME_MSG",
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// Milliseconds of a clock that never goes back. The switch's 500 ms guard is measured on it rather than on the
/// process's processor time: processor time runs only while the process computes, so a guard measured on it would
/// last as long as the game happened to be busy, not half a second.
int32_t nowMs()
{
    // The remainder stays below 2,000,000,000 and so fits int32_t, whose top is 2,147,483,647; the
    // plain millisecond count would outgrow it after about 24 days.
    return static_cast<int32_t>(std::fmod(engine::Clock::get().monotonicSeconds() * 1000.0, 2'000'000'000.0));
}

void setHeight(engine::Node* node, float height)
{
    // The width is read back and kept, so the layout alone decides it.
    if (node) {
        node->setContentSize({node->getContentSize().width, height});
    }
}

float heightOf(const engine::Node* node)
{
    // A missing node counts as 0, which lets the height sums in openCell and addLastPanelHandle
    // run without their own null checks.
    return node ? node->getContentSize().height : 0;
}

void setButtonTitle(engine::ControlButton* button, const std::string& text)
{
    if (button) {
        RVUsualMeths::setButtonLabelStr(button, text);
    }
}

void setLabel(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void enable(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

void showChild(engine::Node* holder, int tag, bool shown)
{
    // A missing holder and a holder without that tag are both passed over, since the marks come
    // from the layout and may be absent.
    if (engine::Node* child = holder ? holder->getChildByTag(tag) : nullptr) {
        child->setVisible(shown);
    }
}

} // namespace

// The rank counts from 1 and must lie within 1 to kRanks, because rank - 1 indexes both tables
// unchecked. An empty own title means none was set: rank 1 reads slot 0 and, if that is empty,
// gives the text of "230304".
std::string UnionChangeFunCell::rankTitle(const UnionInfo& alliance, int rank)
{
    const std::string& own = alliance.rankTitles[static_cast<size_t>(rank - 1)];
    return own.empty() ? langText(kDefaultRankTitles[rank - 1]) : own;
}

UnionChangeFunCell::UnionChangeFunCell(std::string title, UnionInfo* record, int32_t panelIndex)
    : index(panelIndex), titleText(std::move(title)), alliance(record)
{
}

UnionChangeFunCell::~UnionChangeFunCell() = default;

// The panel is handed out autoreleased, so a caller that wants to keep it must retain it or add it
// to a parent. A failed init deletes it here and yields null.
UnionChangeFunCell* UnionChangeFunCell::create(const std::string& title, UnionInfo* record, int32_t panelIndex)
{
    auto* panel = new UnionChangeFunCell(title, record, panelIndex);
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// The strings are the names used in the layout file and must match it exactly. A name the layout
// lacks leaves its member unset, which is why the other methods test members before use.
void UnionChangeFunCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_bg2", m_bg2);
    bind.member("m_bgSprite", m_bgSprite);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_itemcon", m_itemcon);
    bind.member("m_arrow", m_arrow);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_nameGold", m_nameGold);
    bind.member("m_funNode1", m_funNode1);
    bind.member("m_funNode2", m_funNode2);
    bind.member("m_funNameNode", m_funNameNode);
    bind.member("m_funAbbrNode", m_funAbbrNode);
    bind.member("m_allianceLangNode", m_allianceLangNode);
    bind.member("m_funRankNode", m_funRankNode);
    bind.member("m_btnSave", m_btnSave);
    bind.member("m_btnEdit", m_btnEdit);
    bind.member("m_announceTxt", m_announceTxt);
    bind.member("m_announceNode", m_announceNode);
    bind.member("m_announce_text_bg", m_announce_text_bg);
    bind.member("m_touchBtn1", m_touchBtn1);
    bind.member("m_touchBtnBg", m_touchBtnBg);
    bind.member("m_tipResuitTxt", m_tipResuitTxt);
    bind.member("m_nameTip1", m_nameTip1);
    bind.member("m_nameTip2", m_nameTip2);
    bind.member("m_modifyNameTxt", m_modifyNameTxt);
    bind.member("m_nameGoldTxt", m_nameGoldTxt);
    bind.member("m_inputNameNode", m_inputNameNode);
    bind.member("m_modifyBtn", m_modifyBtn);
    bind.member("m_nameOKNode", m_nameOKNode);
    bind.member("m_abbrTip1", m_abbrTip1);
    bind.member("m_abbrTip2", m_abbrTip2);
    bind.member("m_modifyAbbrTxt", m_modifyAbbrTxt);
    bind.member("m_abbrGoldTxt", m_abbrGoldTxt);
    bind.member("m_inputAbbrNode", m_inputAbbrNode);
    bind.member("m_modifyAbbrBtn", m_modifyAbbrBtn);
    bind.member("m_brifGold", m_brifGold);
    bind.member("m_abbrOKNode", m_abbrOKNode);
    bind.member("m_langList", m_langList);
    bind.member("m_allianceLangIntr", m_allianceLangIntr);
    bind.member("m_oldTitle", m_oldTitle);
    bind.member("m_newTitle", m_newTitle);
    bind.member("m_rankTip", m_rankTip);
    static constexpr const char* kRankTxt[kRanks] = {"m_rank1Txt", "m_rank2Txt", "m_rank3Txt", "m_rank4Txt",
                                                     "m_rank5Txt"};
    static constexpr const char* kInputRank[kRanks] = {"m_inputRank1", "m_inputRank2", "m_inputRank3", "m_inputRank4",
                                                       "m_inputRank5"};
    static constexpr const char* kCheck[kRanks] = {"m_check1", "m_check2", "m_check3", "m_check4", "m_check5"};
    // Rank r goes into slot r - 1 of all three arrays, the same shift that the rank getters use.
    for (size_t i = 0; i < kRanks; ++i) {
        bind.member(kRankTxt[i], m_rankTxt[i]);
        bind.member(kInputRank[i], m_inputRank[i]);
        bind.member(kCheck[i], m_check[i]);
    }
    bind.member("m_rankBtn", m_rankBtn);
    // The layout's click does nothing here; opening and closing are decided in onTouchEnded
    // instead.
    bind.handler("clickHandle", [](engine::Ref*, engine::ControlEvent) {});
    bind.handler("onSaveClick", this, &UnionChangeFunCell::onClickSave);
    bind.handler("onEditClick", this, &UnionChangeFunCell::onClickEdit);
    bind.handler("modifyNameClick", this, &UnionChangeFunCell::onClickNameModify);
    bind.handler("modifyAbbrClick", this, &UnionChangeFunCell::onClickModifyAbbr);
    bind.handler("modifyRankClick", this, &UnionChangeFunCell::onClickModifyRank);
}

bool UnionChangeFunCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // This fills the bound members, so everything below that reads one has to come after it.
    loadLayoutFile(kLayout, this, this);
    if (m_bg) {
        // The cell takes the size of the closed frame as the layout drew it; openCell and
        // refreshInfo later change the frame's height but not this content size.
        setContentSize(m_bg->getContentSize());
    }
    if (m_nameTxt) {
        m_nameTxt->setString(titleText);
    }
    setFixedTexts();
    // An index outside the icon table still gives a working panel, just without an icon.
    if (index >= 0 && index < kPanelCount) {
        engine::Sprite* icon = RVReloadRes::create_sprite(kIcons[index]);
        if (icon && m_itemcon) {
            m_itemcon->addChild(icon);
            RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
        }
    }
    if (index == kLanguage) {
        // The list is built from the scheduler, after init has returned, rather than while the
        // panel is still being set up.
        scheduleOnce(&UnionChangeFunCell::showTabView, 0);
        setLabel(m_allianceLangIntr, langText("230431"));
    }
    enable(m_btnSave, false);
    isOpen = false;
    lastTouchTime = 0;
    lastCheckedText.clear();
    return true;
}

// Fills the texts that need no opening. The tag button's title set here is provisional:
// fillOnOpening replaces it according to whether a price applies.
void UnionChangeFunCell::setFixedTexts()
{
    setButtonTitle(m_btnEdit, langText("230404"));
    setButtonTitle(m_btnSave, langText("230405"));
    if (m_announceTxt && alliance) {
        m_announceTxt->setString(alliance->intro);
    }
    setLabel(m_tipResuitTxt, langText("230419"));
    setLabel(m_nameTip1, langText("230500"));
    if (m_nameTip2) {
        m_nameTip2->setString(langText("230013"));
        // Keeps the colour the layout gave the hint, read before any other code here could change
        // it.
        nameTipColor = m_nameTip2->getColor();
    }
    setLabel(m_modifyNameTxt, langText("230427"));
    // Entry 0 of the costs prices a new name; entry 1, read in fillOnOpening, prices a new tag.
    setLabel(m_nameGoldTxt, RV_ITOA(WorldData::shared()->allianceCosts[0]));
    setLabel(m_abbrTip1, langText("230425"));
    setLabel(m_abbrTip2, langText("230426"));
    setButtonTitle(m_modifyAbbrBtn, langText("230427"));
}

void UnionChangeFunCell::showTabView(float /*ignored*/)
{
    if (m_langList) {
        // The list is given its host node at creation and is then added to that same node.
        if (LangList* list = LangList::create(m_langList)) {
            m_langList->addChild(list);
        }
    }
}

void UnionChangeFunCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembered so that onExit takes back just what was registered here, even if there was no
        // dispatcher at this point.
        m_touchRegistered = true;
    }
}

void UnionChangeFunCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    // Every listed notice is dropped, whether or not it was being observed. A notice newly passed
    // to observe must be added to kObservedNotices too, or its registration would outlast the
    // panel's time on the scene.
    for (const char* notice : kObservedNotices) {
        bus()->removeObserver(this, notice);
    }
    // Their answers go unheard now: a later answer is for a later check.
    m_checksAsked.clear();
    engine::TableViewCell::onExit();
}

engine::Size UnionChangeFunCell::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {120, 120};
}

// Maps a panel kind to the node holding its content. The result is null for an unknown kind and
// for a node the layout lacks, so callers test it.
engine::Node* UnionChangeFunCell::getFunctionArea(int32_t which) const
{
    switch (which) {
    case kIntro:
        return m_funNode1;
    case kRecruit:
        return m_funNode2;
    case kName:
        return m_funNameNode;
    case kTag:
        return m_funAbbrNode;
    case kLanguage:
        return m_allianceLangNode;
    case kRankTitles:
        return m_funRankNode;
    default:
        return nullptr;
    }
}

engine::Sprite* UnionChangeFunCell::getRankCheck(int rank) const
{
    // As in getRankLabel, the rank must be within 1 to kRanks; 0 would wrap to a huge index when
    // converted to size_t.
    return m_check[static_cast<size_t>(rank - 1)];
}

RVLabelTTF* UnionChangeFunCell::getRankLabel(int rank) const
{
    return m_rankTxt[static_cast<size_t>(rank - 1)];
}

engine::ControlButton* UnionChangeFunCell::getButton(std::string_view name) const
{
    // The table is rebuilt from the members on each call, so it reflects what is bound now. A
    // known name whose button is missing gives null, just like an unknown name.
    const std::pair<std::string_view, engine::ControlButton*> buttons[] = {
        {"m_btnSave", m_btnSave},     {"m_btnEdit", m_btnEdit},
        {"m_modifyBtn", m_modifyBtn}, {"m_modifyAbbrBtn", m_modifyAbbrBtn},
        {"m_rankBtn", m_rankBtn},
    };
    for (const auto& [key, button] : buttons) {
        if (key == name) {
            return button;
        }
    }
    return nullptr;
}

// --- opening and closing -------------------------------------------------------------------------------------------

void UnionChangeFunCell::openCell()
{
    // Set before anything else, as onTouchEnded reads this flag to tell a closing tap from an
    // opening one. The edit boxes are not built here; addEditBoxByIndex does that.
    isOpen = true;
    if (m_arrow) {
        m_arrow->setRotation(kOpenArrow);
    }
    if (lastPanelBg) {
        lastPanelBg->setVisible(true);
    }
    if (engine::Node* area = getFunctionArea(index)) {
        area->setVisible(true);
        // The open height is the header plus the content: a header of 100 and an area of 250 give
        // 350, and the tag panel adds kTagExtraHeight on top.
        setHeight(m_bg, heightOf(m_bg2) + heightOf(area) + (index == kTag ? kTagExtraHeight : 0));
        fillOnOpening();
    }
    // Has to follow the frame's resize, because it copies the frame's height. With no content area
    // the frame is unchanged and so is the height copied.
    setHeight(m_bgSprite, heightOf(m_bg));
    if (index == kRecruit) {
        // The switch starts from the stored setting at each opening, dropping any knob position
        // left from before; without a record it shows off.
        setTouchBtnIsOpen(alliance && alliance->recruit == 1);
    }
}

// Resets what an earlier opening may have left behind: the submit buttons of the name, tag and
// rank panels are disabled and the result marks hidden. The other kinds have nothing to reset
// here.
void UnionChangeFunCell::fillOnOpening()
{
    switch (index) {
    case kName:
        enable(m_modifyBtn, false);
        showChild(m_nameOKNode, kRefusedMark, false);
        showChild(m_nameOKNode, kAcceptedMark, false);
        break;
    case kTag:
        // A zero abbrRename, or no record at all, shows the button with its own title and hides
        // the price and gold icon. Any other value shows the price.
        if (!alliance || alliance->abbrRename == 0) {
            setButtonTitle(m_modifyAbbrBtn, langText("230428"));
            setLabel(m_modifyAbbrTxt, "");
            setLabel(m_abbrGoldTxt, "");
            if (m_brifGold) {
                m_brifGold->setVisible(false);
            }
        } else {
            // The button's own title is emptied because the separate label next to the price
            // carries the words; keeping both would show the text twice.
            setButtonTitle(m_modifyAbbrBtn, "");
            setLabel(m_modifyAbbrTxt, langText("230427"));
            setLabel(m_abbrGoldTxt, RV_ITOA(WorldData::shared()->allianceCosts[1]));
            if (m_brifGold) {
                m_brifGold->setVisible(true);
            }
        }
        enable(m_modifyAbbrBtn, false);
        showChild(m_abbrOKNode, kRefusedMark, false);
        showChild(m_abbrOKNode, kAcceptedMark, false);
        break;
    case kRankTitles:
        setLabel(m_rankTip, langText("230436"));
        setLabel(m_oldTitle, langText("230434"));
        setLabel(m_newTitle, langText("230435"));
        setButtonTitle(m_rankBtn, langText("230427"));
        for (int rank = kRanks; rank >= 1; --rank) {
            if (RVLabelTTF* label = getRankLabel(rank); label && alliance) {
                // Shows the titles in force now, own or default, as the old column beside the
                // boxes for new ones.
                label->setString(rankTitle(*alliance, rank));
            }
        }
        enable(m_rankBtn, false);
        break;
    default:
        break;
    }
}

void UnionChangeFunCell::closeBoxes()
{
    // A box that was not built is skipped, so this can run for any kind of panel. The pointer
    // itself is not reset here; addEditBoxByIndex overwrites it when it builds the next box.
    auto drop = [](SafeObject<engine::EditBox>& box) {
        if (box) {
            box->setEnabled(false);
            box->removeFromParentAndCleanup(true);
        }
    };
    drop(inputBox);
    for (int rank = kRanks; rank >= 1; --rank) {
        drop(rankBoxes[static_cast<size_t>(rank - 1)]);
    }
}

// Returns the panel to its closed state whatever its kind, undoing openCell and addEditBoxByIndex
// together. It posts no notice, so a caller that needs the page to move its panels posts one
// afterwards, as onTouchEnded does.
void UnionChangeFunCell::refreshInfo()
{
    if (m_arrow) {
        m_arrow->setRotation(0);
    }
    isOpen = false;
    setHeight(m_bg, heightOf(m_bg2));
    // All areas are hidden, not just the panel's own, since the layout carries the content of
    // every kind.
    for (int32_t i = 0; i < kPanelCount; ++i) {
        if (engine::Node* area = getFunctionArea(i)) {
            area->setVisible(false);
        }
    }
    lastCheckedText.clear();
    closeBoxes();
    // The closed sprite has a fixed height of its own, unlike the open one, which copies the
    // frame.
    setHeight(m_bgSprite, kClosedSpriteHeight);
    if (m_inputAbbrNode) {
        m_inputAbbrNode->removeAllChildrenWithCleanup(true);
    }
    if (m_inputNameNode) {
        m_inputNameNode->removeAllChildrenWithCleanup(true);
    }
    // The check reads the rank boxes removed above, so its timer has to end with them.
    unschedule(&UnionChangeFunCell::checkRankTitle);
    if (lastPanelBg) {
        lastPanelBg->setVisible(false);
    }
}

void UnionChangeFunCell::addLastPanelHandle()
{
    // Creates the filler for below an open panel. It starts hidden, and openCell and refreshInfo
    // show and hide it along with the content.
    lastPanelBg = RVUsualMeths::addWindowBg(this, kFillerImage, false, engine::Vec2(0, 0),
                                            static_cast<int>(kFillerWidth), static_cast<int>(kFillerHeight));
    if (!lastPanelBg) {
        return;
    }
    engine::Node* area = getFunctionArea(index);
    const int openH = area ? static_cast<int>(heightOf(m_bg2) + heightOf(area)) : 0;
    // Places the filler by its own height below the open content: with a header of 100 and an area
    // of 250, openH is 350 and y is -350 - 800 = -1150. Without an area y is -800.
    lastPanelBg->setPosition(engine::Vec2(0, static_cast<float>(-openH) - kFillerHeight));
    lastPanelBg->setVisible(false);
}

// --- edit boxes ----------------------------------------------------------------------------------------------------

engine::EditBox* UnionChangeFunCell::makeBox(engine::Size size, int maxLength, float fontSize)
{
    // Holds what all boxes share. Starting text, delegate, parent node and the member that keeps
    // the box are left to the caller.
    engine::EditBox* box = engine::EditBox::create(size, RVReloadRes::create_scale_9sprite(kBoxBackground));
    box->setMaxLength(maxLength);
    box->setFontSize(fontSize);
    box->setFontColor(inputColor);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
    return box;
}

// Kinds other than name, tag and rank titles get no box. Run closeBoxes before calling this again:
// a second call would add new boxes over the old ones and lose the pointers to the old ones.
void UnionChangeFunCell::addEditBoxByIndex()
{
    if (index == kName || index == kTag) {
        engine::EditBox* box = makeBox(kNameBoxSize, index == kName ? kNameMaxLength : kTagMaxLength, kNameFontSize);
        box->setText("");
        // This panel hears the box's edits directly, whereas the rank boxes below get no delegate
        // and are watched by the scheduled checkRankTitle.
        box->setDelegate(this);
        inputBox = box;
        if (engine::Node* host = index == kName ? m_inputNameNode : m_inputAbbrNode) {
            host->addChild(box);
        }
    } else if (index == kRankTitles) {
        for (int rank = kRanks; rank >= 1; --rank) {
            engine::EditBox* box = makeBox(kRankBoxSize, kRankMaxLength, kRankFontSize);
            rankBoxes[static_cast<size_t>(rank - 1)] = box;
            if (engine::Node* host = m_inputRank[static_cast<size_t>(rank - 1)]) {
                host->addChild(box);
            }
        }
        // Cancelling first leaves a single timer even when the boxes are built again without a
        // close in between.
        unschedule(&UnionChangeFunCell::checkRankTitle);
        schedule(&UnionChangeFunCell::checkRankTitle);
    }
}

// --- touches -------------------------------------------------------------------------------------------------------

bool UnionChangeFunCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Cleared ahead of the refusals below, so a drag from an earlier touch cannot carry over into
    // this one.
    switchDragged = false;
    // A dialog over the page keeps its taps to itself.
    if (!m_bg || !isNodeContainTouch(m_bg, touch) || !member_parts::ownerOnTop(this)) {
        return false;
    }
    touchBeganPos = touch->getLocation();
    const int32_t now = nowMs();
    // Holds back quick repeats on the switch track, each of which could send a request. With the
    // last accepted touch at 1000 ms, one at 1400 is refused and one at 1500 passes. The rest of
    // the panel is not held back.
    if (index == kRecruit && m_touchBtnBg && isNodeContainTouch(m_touchBtnBg, touch) &&
        now - lastTouchTime < kSwitchDebounceMs) {
        return false;
    }
    // Any accepted touch on the panel restarts the wait, not just one on the switch. A refused
    // touch leaves the time alone, so impatient tapping does not lengthen it.
    lastTouchTime = now;
    return true;
}

void UnionChangeFunCell::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The knob follows the finger only in an open recruitment panel and while the finger is over
    // the track; outside it the knob stays where it was.
    if (!isOpen || index != kRecruit || !m_funNode2 || !m_funNode2->isVisible() || !m_touchBtnBg ||
        !isNodeContainTouch(m_touchBtnBg, touch)) {
        return;
    }
    const float dx = touch->getLocation().x - touchBeganPos.x;
    // Sideways movement within the slop still counts as a tap. Once past it, the touch remains a
    // drag until the next one begins, even if the finger comes back.
    if (std::abs(dx) > kTapSlop) {
        setTouchBtnPox(static_cast<int>(dx));
        switchDragged = true;
    }
}

void UnionChangeFunCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A long vertical movement is taken as scrolling the page and changes nothing here. A switch
    // drag is exempt, since a finger sliding the knob may drift up or down.
    if (std::abs(touch->getLocation().y - touchBeganPos.y) > kTapSlop && !switchDragged) {
        return;
    }
    // While open, only the header closes the panel, so taps on the content reach its controls. The
    // return matters: refreshInfo has just cleared isOpen, and the next test would open the panel
    // again with the same touch.
    if (m_bg2 && isNodeContainTouch(m_bg2, touch) && isOpen) {
        refreshInfo();
        // A null object reports a closing, and the panel's index reports an opening.
        bus()->postNotification(UpdateUnionInfoWindow::kPositionNotice, nullptr);
        return;
    }
    if (m_bg && isNodeContainTouch(m_bg, touch) && !isOpen) {
        openCell();
        // Posted after openCell, so the new height is already set when the observers run.
        bus()->postNotification(UpdateUnionInfoWindow::kPositionNotice, engine::Integer::create(index));
    }
    finishSwitchTouch(touch);
}

// --- the recruitment switch ----------------------------------------------------------------------------------------

void UnionChangeFunCell::setTouchBtnIsOpen(bool on)
{
    // The knob's x is the switch's whole state, as checkTouchBtnIsOpen reads nothing else; picture
    // and mirroring follow from it. Change them together here, not one by one.
    if (m_touchBtn1) {
        m_touchBtn1->setFlipX(!on);
        m_touchBtn1->setPositionX(on ? kSwitchOnX : kSwitchOffX);
        // If the picture cannot be loaded the old one stays, but the position, and with it the
        // state, has still changed.
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(on ? "shezhi_yuan2.png" : "shezhi_yuan1.png")) {
            m_touchBtn1->setSpriteFrame(frame);
        }
    }
    if (m_touchBtnBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(on ? "shezhi_di2.png" : "shezhi_di1.png")) {
            m_touchBtnBg->setSpriteFrame(frame);
        }
    }
}

bool UnionChangeFunCell::checkTouchBtnIsOpen() const
{
    // A knob exactly on the middle counts as off, and so does a missing knob.
    return m_touchBtn1 && m_touchBtn1->getPositionX() > kSwitchMiddle;
}

void UnionChangeFunCell::setTouchBtnPox(int dx)
{
    if (!m_touchBtn1) {
        return;
    }
    // Passing either end snaps to that end and changes the pictures too. Between the ends only the
    // position changes, so the pictures keep showing the previous state until the touch is
    // finished.
    const float x = m_touchBtn1->getPositionX() + static_cast<float>(dx);
    if (x > kSwitchOnX) {
        setTouchBtnIsOpen(true);
    } else if (x < kSwitchOffX) {
        setTouchBtnIsOpen(false);
    } else {
        m_touchBtn1->setPositionX(x);
    }
}

// Shows the new setting at once, without waiting for the answer, and keeps the value in
// pendingRecruit for when the answer comes. The value is 1 for on; anything else is sent as off.
void UnionChangeFunCell::sendRecruit(int value)
{
    setTouchBtnIsOpen(value == 1);
    pendingRecruit = value;
    // Observing starts before the request leaves, so that the answer cannot come while nobody
    // listens.
    observe("MODIFY_ALLIANCE_ATTR_MSG", &UnionChangeFunCell::attrSuccessBack);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_recruit(value == 1);
    member_parts::send(request);
}

void UnionChangeFunCell::finishSwitchTouch(engine::Touch* touch)
{
    if (index != kRecruit) {
        return;
    }
    if (switchDragged) {
        setTouchBtnPox(static_cast<int>(touch->getLocation().x - touchBeganPos.x));
        // The side of the middle where the knob was let go decides, and sendRecruit then snaps it
        // to that end. A request goes out even if the knob came back to its old side.
        sendRecruit(checkTouchBtnIsOpen() ? 1 : 0);
        return;
    }
    // A plain tap flips the switch when it lands on the track beside the knob: from on it sends 0,
    // from off 1. A tap on the knob itself is left out, as the knob is there to be dragged.
    if (m_funNode2 && m_funNode2->isVisible() && m_touchBtnBg && isNodeContainTouch(m_touchBtnBg, touch) &&
        !(m_touchBtn1 && isNodeContainTouch(m_touchBtn1, touch))) {
        sendRecruit(checkTouchBtnIsOpen() ? 0 : 1);
    }
}

// --- the notice bus ------------------------------------------------------------------------------------------------

void UnionChangeFunCell::observe(std::string_view name, void (UnionChangeFunCell::*method)(engine::Ref*))
{
    // The method belongs to this panel and receives the notice's object, which may be null.
    // Registration lasts until stopObserving or onExit.
    bus()->addObserver(this, method, name);
}

void UnionChangeFunCell::stopObserving(std::string_view name)
{
    // Ends a single notice early while the panel stays on the scene; the others remain observed.
    bus()->removeObserver(this, name);
}

/*
 * Lets the player send resources to another player's city, within what is held and what the market
 * can carry. Each row turns its slider, buttons and edit box into one amount, and all three inputs
 * end in the slider's callback, which caps the amount and posts a notice. The window answers by
 * adding up the loads of the rows, storing the total in the shared `UnionManager` and redrawing
 * the taxed amounts. The next callback reads that total to find the room left, so notice and total
 * must stay in step. Sending turns the amounts into a march request, and the reply resets
 * everything.
 */
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kCommonSheets[] = {504, 508};
constexpr int kPageShowType = 11;
constexpr int kMarketType = 402000;
/// The market row's "para4": capacity;tax.
constexpr int kCapacityParam = 4;
constexpr int kCapacityEffect = 504;
constexpr int kTaxEffect = 503;
constexpr float kRowHeight = 144;
// Room for three rows, 3 * 144 = 432, even when only two are shown.
constexpr float kMinContentHeight = 3 * kRowHeight;
/// What the screen's height leaves for the row frame.
constexpr float kFrameMargin = 680;
constexpr float kScrollInset = 15;
constexpr float kRateGap = 5;
constexpr double kRefreshSeconds = 0.1;
constexpr const char* kRefreshKey = "trade_scroll_gate";
/// The target of a trade march is a city, reached by the transport method.
constexpr int kCityTarget = 1;
constexpr int kTransportMethod = 4;
constexpr int kTradeMarch = 4;
constexpr int kWorldScene = 11;
/// The rows' order: food, wood, iron (stone is never offered).
constexpr std::array<int, 4> kRowTypes = {trade_resource::kFood, trade_resource::kWood, trade_resource::kIron,
                                          trade_resource::kStone};
/// The rows of wood, food and iron in `m_cellArray`, in the order the request carries them.
constexpr std::array<size_t, 3> kSentRows = {1, 0, 2};
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;
/// The slider's thumb sits a little below the track's middle line.
constexpr float kCursorAnchor = 0.6F;
constexpr int kEditTouchPriority = 3;
const engine::Size kEditSize{90, 36};
const engine::Vec2 kEditPlace{50, 15};
constexpr float kIconSize = 100;
constexpr int kCoverFontSize = 24;
constexpr float kButtonInset = 2;

// What a row needs to know of its type. The weights have an order of their own, different from
// both this table's and the rows', hence the explicit index.
struct ResourceKind {
    int type;
    /// Its place among the login's unit weights.
    size_t weightIndex;
    const char* icon;
    const char* nameKey;
};
constexpr std::array<ResourceKind, 4> kKinds = {{
    {trade_resource::kWood, 0, "item_030.png", "220066"},
    {trade_resource::kStone, 3, "item_033.png", "220065"},
    {trade_resource::kIron, 2, "item_034.png", "220067"},
    {trade_resource::kFood, 1, "item_037.png", "220068"},
}};

// Null for a type not in the table; the callers test for it.
const ResourceKind* kindOf(int type)
{
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(), [type](const ResourceKind& k) { return k.type == type; });
    return found == kKinds.end() ? nullptr : &*found;
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

/// A label's width as drawn; the label measures its text when asked.
float boxWidth(RVLabel* label)
{
    // The content size is unscaled, so the scale is multiplied in; its absolute value keeps the
    // width positive for a mirrored label.
    return label ? label->getContentSize().width * std::abs(label->getOriginScaleX()) : 0;
}

UnionManager& trade()
{
    return *UnionManager::getInstance();
}

/// The amount that arrives after the tax.
long afterTax(uint32_t amount)
{
    const auto sent = static_cast<float>(amount);
    return static_cast<long>(sent - sent * trade().tradeTaxRate);
}

} // namespace

namespace trade_resource {

// How much of the type the player holds; stone is kept in the `silver` field. An unknown type
// counts as 0.
uint32_t stock(int type)
{
    const ShortageInfo& resources = WorldData::shared()->resources;
    int32_t held = 0;
    switch (type) {
    case kWood:
        held = resources.wood;
        break;
    case kStone:
        held = resources.silver;
        break;
    case kIron:
        held = resources.iron;
        break;
    case kFood:
        held = resources.food;
        break;
    default:
        break;
    }
    // Raised to 0 before the cast, since a negative count would become a huge unsigned one: -1
    // would read as 4294967295.
    return static_cast<uint32_t>(std::max(0, held));
}

// The load of one unit, or 0 for an unknown type, which `limit` then takes as nothing to send.
int32_t weight(int type)
{
    const ResourceKind* kind = kindOf(type);
    return kind ? WorldData::shared()->resourceWeights.at(kind->weightIndex) : 0;
}

// The most one row could send if it had the whole capacity to itself; the other rows are not
// counted here but in `sliderCallBackHandle`. With a capacity of 1000 and a weight of 4 the load
// allows 250, and a stock of 100 lowers that to 100.
uint32_t limit(int type)
{
    const int32_t unit = weight(type);
    // Guards the division below against a missing or zero weight.
    if (unit <= 0) {
        return 0;
    }
    const double carried = std::floor(static_cast<double>(trade().tradeCapacity) / static_cast<float>(unit));
    // The clamp comes before the cast because converting a negative or too large floating value to
    // an unsigned integer is undefined.
    const auto byLoad = static_cast<uint32_t>(std::clamp(carried, 0.0, double{std::numeric_limits<uint32_t>::max()}));
    return std::min(stock(type), byLoad);
}

} // namespace trade_resource

// --- a resource row
// ----------------------------------------------------------------------------------------------------

UnionResourceCell::UnionResourceCell() = default;
UnionResourceCell::~UnionResourceCell() = default;

// Builds the row in the order its parts depend on each other: the lock is settled first, because
// the slider made later takes its enabled state from it. Neither capacity nor tax is read here, as
// the window works them out only after its rows exist.
bool UnionResourceCell::init(PlayerDataInfo* target, int type)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_playerInfo = target;
    m_resType = type;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    setShown(m_lockPic, false);
    setShown(m_bgLight, true);
    setShown(m_sliderContainer, true);

    const ResourceKind* kind = kindOf(type);
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // Only stone and iron can be locked. The player's own main building is tested first, so if
    // both cities are too low the cover names the level the player has to reach; otherwise the
    // target's city level decides. A missing target does not lock the row.
    if (type == trade_resource::kStone || type == trade_resource::kIron) {
        const int unlock = type == trade_resource::kStone ? buildings->extraResLevel2 : buildings->extraResLevel1;
        if (buildings->getMainBuildingLv() < unlock) {
            m_locked = true;
            if (m_coverTxt) {
                m_coverTxt->setFontSize(kCoverFontSize);
                m_coverTxt->setString(RegionalController::shared()->getLangForKey1("220187", std::to_string(unlock)));
            }
        } else if (target && target->mainCityLv < unlock) {
            m_locked = true;
            if (m_coverTxt) {
                m_coverTxt->setFontSize(kCoverFontSize);
                m_coverTxt->setString(langText("230511"));
            }
        } else if (m_coverTxt) {
            m_coverTxt->setString("");
        }
        setShown(m_lockPic, m_locked);
        setShown(m_coverTxt, m_locked);
        setShown(m_bgLight, !m_locked);
        setShown(m_sliderContainer, !m_locked);
        RVUsualMeths::makeSpriteGray(m_iconBg, m_locked, false);
    }

    if (m_nameTxt && kind) {
        m_nameTxt->setString(langText(kind->nameKey));
    }
    if (kind) {
        if (engine::Sprite* icon = RVReloadRes::create_sprite(kind->icon)) {
            RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconSize), false);
            if (m_resNode) {
                m_resNode->addChild(icon);
            }
        }
    }

    auto* field = RVReloadRes::create_scale_9sprite("tongyong_bg03.png");
    if (field) {
        field->setInsetLeft(10);
        field->setInsetRight(10);
        field->setInsetTop(10);
        field->setInsetBottom(10);
        field->setPreferredSize(kEditSize);
    }
    m_editBox = engine::EditBox::create(kEditSize, field);
    if (m_editBox) {
        m_editBox->setName("m_editBox");
        m_editBox->setInputMode(engine::EditBoxInputMode::Numeric);
        // The row is the box's delegate: `editBoxTextChanged` tidies the text during typing and
        // `editBoxReturn` takes it over as the amount.
        m_editBox->setDelegate(this);
        m_editBox->setTouchPriority(kEditTouchPriority);
        m_editBox->setReturnType(engine::KeyboardReturnType::Done);
        m_editBox->setPosition(kEditPlace);
        if (m_useEditNode) {
            m_useEditNode->addChild(m_editBox);
        }
    }

    auto* track = RVReloadRes::create_scale_9sprite("tongyong_bg05.png");
    engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_2.png");
    engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong.png");
    // The fallback size serves a layout without the bar node, so that the slider can still be
    // built.
    const engine::Size bar = m_barNode ? m_barNode->getContentSize() : engine::Size(300, 20);
    // All three pictures are needed. If one is missing the row has no slider, which is why
    // `m_slider` is tested wherever it is used.
    if (track && progress && thumb) {
        track->setInsetBottom(4);
        track->setInsetLeft(19);
        track->setInsetRight(17);
        track->setInsetTop(3);
        track->setVisible(false);
        track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        track->setPreferredSize(bar);
        track->setPosition(bar.width * 0.5F, thumb->getContentSize().height * 0.5F);
        if (SliderBar* slider = SliderBar::createSlider(track, progress, thumb)) {
            m_slider = slider;
            // The range is 0 to 1, a share of `limit` and not an amount, so it need not change
            // when the capacity or the stock does. It is set before the callback is attached, so
            // setting it up reports no change.
            slider->setMinimumValue(0);
            slider->setMaximumValue(1);
            slider->setCursorAnchor(kCursorAnchor);
            if (progress->getContentSize().width > 0) {
                // Stretches the progress picture to the bar's width; the test above avoids
                // dividing by a width of 0.
                slider->setProgressScaleX(bar.width / progress->getContentSize().width);
            }
            slider->setTag(1);
            slider->setLimitMoveValue(0);
            slider->addTargetWithActionForControlEvents(this, &UnionResourceCell::sliderCallBackHandle,
                                                        engine::ControlEvent::ValueChanged);
            if (m_sliderNode) {
                m_sliderNode->addChild(slider, 1);
            }
            slider->setEnabled(!m_locked);
        }
    }

    if (m_editBox) {
        m_editBox->setText("0");
    }
    m_amount = 0;
    m_ignoreSliderEvent = false;
    const uint32_t held = trade_resource::stock(type);
    if (m_currentTxt) {
        m_currentTxt->setString(langText("220407") + RV_ITOA_K(held));
    }
    // With nothing in stock the slider is switched off even in an unlocked row; the add button
    // then only shows a hint.
    if (held == 0 && m_slider) {
        m_slider->setEnabled(false);
    }
    for (engine::ControlButton* button : {m_subBtn.getObject(), m_addBtn.getObject()}) {
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            if (engine::Scale9Sprite* ground = button ? button->getBackgroundSpriteForState(state) : nullptr) {
                ground->setInsetLeft(kButtonInset);
                ground->setInsetRight(kButtonInset);
                ground->setInsetTop(kButtonInset);
                ground->setInsetBottom(kButtonInset);
            }
        }
    }
    m_amountSetByButton = false;
    return true;
}

void UnionResourceCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_resNode", m_resNode);
    bind.member("m_sliderNode", m_sliderNode);
    bind.member("m_coverTxt", m_coverTxt);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_currentTxt", m_currentTxt);
    bind.member("m_lockPic", m_lockPic);
    bind.member("m_bgLight", m_bgLight);
    bind.member("m_iconBg", m_iconBg);
    bind.member("m_sliderContainer", m_sliderContainer);
    bind.member("m_useEditNode", m_useEditNode);
    bind.member("m_barNode", m_barNode);
    bind.handler("onSubClick", this, &UnionResourceCell::onClickSub);
    bind.handler("onAddClick", this, &UnionResourceCell::onClickAdd);
}

// The weight of the chosen amount, which the window adds up and the row remembers in
// `m_reportedLoad`. An amount of 150 with a weight of 4 loads 600.
int32_t UnionResourceCell::load() const
{
    // Multiplied in 64 bits and kept within an int: a 32-bit product of a large amount would wrap negative.
    const int64_t product = int64_t{m_amount} * trade_resource::weight(m_resType);
    return static_cast<int32_t>(std::clamp<int64_t>(product, 0, std::numeric_limits<int32_t>::max()));
}

// Puts the row back to nothing after a trade. The flag makes the callback skip the slider's move,
// so no notice goes out and the caller has to reset the shared total itself.
void UnionResourceCell::updateData()
{
    m_amount = 0;
    m_reportedLoad = 0;
    m_ignoreSliderEvent = true;
    if (m_slider) {
        m_slider->setValue(0);
    }
    // A slider already at 0 raises no event: a flag left set would swallow the player's next drag.
    m_ignoreSliderEvent = false;
}

// Removes the thousands separators, since the number parser stops at the first comma and would
// read "1,200" as 1.
void UnionResourceCell::stringToNormal(std::string& text)
{
    std::erase(text, ',');
}

// Moves the slider to the amount's share of the limit, 50 of 200 giving 0.25. The move raises the
// slider's event, and it is that callback which caps the amount, updates the text and tells the
// window.
void UnionResourceCell::setSliderTo(uint32_t amount, uint32_t limit)
{
    if (!m_slider) {
        return;
    }
    // With nothing to send at all there is no position to take; the slider rests at 0.
    m_slider->setValue(limit == 0 ? 0.0F : static_cast<float>(amount) / static_cast<float>(limit));
}

// The one place where an amount becomes final, whether dragged, stepped or typed. It works out the
// room left, caps or keeps the amount, shows it, and then posts the notice on which the window
// recounts the total.
void UnionResourceCell::sliderCallBackHandle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Set for moves made by the code itself; the event is used up here so that it neither changes
    // the amount nor posts a second notice.
    if (m_ignoreSliderEvent) {
        m_ignoreSliderEvent = false;
        return;
    }
    const int32_t unit = trade_resource::weight(m_resType);
    const uint32_t limit = trade_resource::limit(m_resType);
    // A weight of 0 is replaced by 1 only to keep the division valid; `limit` is 0 in that case
    // and the amount ends at 0 anyway.
    const auto weight = static_cast<float>(unit > 0 ? unit : 1);
    // The room is what the other rows leave, counted afresh: the total less this row's own last load.
    const int64_t others = std::max<int64_t>(0, int64_t{trade().tradeLoad} - m_reportedLoad);
    const int64_t room = std::max<int64_t>(0, int64_t{trade().tradeCapacity} - others);
    const auto roomUnits = static_cast<uint32_t>(std::floor(static_cast<float>(room) / weight));
    const float value = m_slider ? m_slider->getValue() : 0.0F;
    // Rounded up for the test against the room, while a dragged amount is rounded down below. At
    // 0.5 of a limit of 25 the test uses 13 and the amount becomes 12.
    const auto wanted = static_cast<uint32_t>(std::ceil(value * static_cast<float>(limit)));
    if (limit == 0) {
        m_amount = 0;
        m_amountSetByButton = false;
    } else if (wanted > roomUnits) {
        m_amount = roomUnits;
        // The clamped amount is the slider's now: a later drag must not keep a stale typed one.
        m_amountSetByButton = false;
        m_ignoreSliderEvent = true;
        if (m_slider) {
            // Takes the thumb back to the capped place: with room for 150 of a limit of 250, a
            // drag to 0.8 asks for 200 and returns to 0.6. The flag set above absorbs the event of
            // this move.
            m_slider->setValue(static_cast<float>(m_amount * 1.0 / limit));
        }
    } else if (m_amountSetByButton) {
        m_amountSetByButton = false;
    } else {
        m_amount = static_cast<uint32_t>(std::floor(value * static_cast<float>(limit)));
    }
    if (m_editBox) {
        m_editBox->setText(RV_CMD_ITOA_L(static_cast<int32_t>(std::min<uint32_t>(m_amount, INT32_MAX))));
    }
    // Stored before the notice, so that it matches the load the window counts for this row while
    // handling it. The next call subtracts it from the total to find the load of the other rows.
    m_reportedLoad = load();
    bus()->postNotification(kChangedNotice, engine::String::createWithFormat("%d", m_resType));
}

// Steps up by one unit. The limit covers stock and capacity alike, so the load text blinks when
// either is used up; the room taken by other rows is checked in the slider's callback.
void UnionResourceCell::onClickAdd()
{
    if (trade_resource::stock(m_resType) == 0) {
        RVUsualMeths::flyTip("quest_icon_1.png", "", langText("230515"), kHintFirstValue, 0.0F, false, kHintNumber);
        return;
    }
    const uint32_t limit = trade_resource::limit(m_resType);
    ++m_amount;
    if (m_amount > limit) {
        bus()->postNotification(kBlinkNotice);
    }
    m_amount = std::min(m_amount, limit);
    m_amountSetByButton = true;
    setSliderTo(m_amount, limit);
}

void UnionResourceCell::onClickSub()
{
    if (trade_resource::stock(m_resType) == 0) {
        return;
    }
    const uint32_t limit = trade_resource::limit(m_resType);
    // The amount is unsigned, so going below 0 would wrap to a huge number.
    if (m_amount > 0) {
        --m_amount;
    }
    m_amountSetByButton = true;
    setSliderTo(m_amount, limit);
}

// Takes the typed text as the amount when editing ends. An empty box counts as 1, and so does 0 or
// a text that is not a number.
void UnionResourceCell::editBoxReturn(engine::EditBox* box)
{
    int64_t n = 1;
    if (box && !box->getText().empty()) {
        std::string text = box->getText();
        stringToNormal(text);
        // Read wide and clamped below: a long entry would overflow a 32-bit read.
        n = std::atoll(text.c_str());
    }
    const uint32_t limit = trade_resource::limit(m_resType);
    // The lower bound is applied first and the limit last, so a limit of 0 gives 0 and not 1. With
    // a limit of 250, an entry of 900 becomes 250.
    n = std::min<int64_t>(std::max<int64_t>(n, 1), limit);
    // The amount typed is kept as typed: the slider's place would round it down for some limits.
    m_amount = static_cast<uint32_t>(n);
    m_amountSetByButton = true;
    setSliderTo(m_amount, limit);
}

// Rewrites the text during typing: everything but digits is dropped, which also removes the
// separators of the previous rewrite, and the number is formatted anew. An empty text becomes 0.
// The amount itself stays unchanged until `editBoxReturn`.
void UnionResourceCell::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    // Clamped to an int: a long entry would overflow the shown number.
    const long value = std::min<long>(std::atol(digits.c_str()), std::numeric_limits<int32_t>::max());
    if (box) {
        box->setText(RV_CMD_ITOA_L(static_cast<int32_t>(value)));
    }
}

// --- the window
// --------------------------------------------------------------------------------------------------------

UnionResourceTradeWindow::UnionResourceTradeWindow() = default;
UnionResourceTradeWindow::~UnionResourceTradeWindow() = default;

// Packs the loose values into a record for the window and opens it as a popup. If the window
// cannot be created nothing is shown and null is returned.
UnionResourceTradeWindow* UnionResourceTradeWindow::createResurceTradeByUid(const std::string& uid, int32_t pointId,
                                                                            int32_t mainCityLevel,
                                                                            const std::string& name)
{
    auto* target = new PlayerDataInfo();
    target->autorelease();
    target->uid = uid;
    target->pointId = pointId;
    target->mainCityLv = mainCityLevel;
    target->name = name;
    UnionResourceTradeWindow* window = create(target);
    if (window) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
    return window;
}

// Builds the page from top to bottom, then reads the capacity and tax, and only then calls
// `refreshInfo`, which displays them. The order matters, since the shared state may still hold the
// values of an earlier trade until `readCapacityAndTax` has run.
bool UnionResourceTradeWindow::init(PlayerDataInfo* target)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Without a target the window shows an empty player rather than reading through a null record.
    if (!target) {
        target = new PlayerDataInfo();
        target->autorelease();
    }
    m_playerInfo = target;
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Mirrors the loop above with false, over the same list of sheets, so the two calls stay
    // paired for each sheet.
    setCleanupFunction([] {
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    if (m_viewBg) {
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        // How much the background grew to suit the screen; the nodes below it move down by the
        // same amount to keep their distance.
        const auto grown = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height) - before);
        for (engine::Node* node : {static_cast<engine::Node*>(m_funNode2), static_cast<engine::Node*>(m_buttomNode)}) {
            if (node) {
                node->setPositionY(node->getPositionY() - grown);
            }
        }
    }
    const float width = m_scrollNode ? static_cast<float>(static_cast<int>(m_scrollNode->getContentSize().width)) : 0;

    if (m_tradePlayerTxt) {
        m_tradePlayerTxt->setString(m_playerInfo->name);
    }
    if (m_infoTxt) {
        m_infoTxt->setString(langText("230504"));
    }
    if (m_rateTitle) {
        m_rateTitle->setString(langText("220074") + ":");
    }
    placeRateText();
    if (m_loadTitle) {
        m_loadTitle->setString(langText("220073") + ":");
    }
    if (m_tradeTitle) {
        m_tradeTitle->setString(langText("220374"));
    }

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int mainLevel = buildings->getMainBuildingLv();
    // Reaching either level adds the third row, iron; below both, only food and wood are made. The
    // row then decides for itself whether it is locked.
    const size_t rows = mainLevel >= buildings->extraResLevel2 || mainLevel >= buildings->extraResLevel1 ? 3 : 2;

    if (m_container) {
        const engine::Size before = m_container->getContentSize();
        const float height = engine::Director::getInstance().getWinSize().height - kFrameMargin;
        m_container->setContentSize({before.width, height});
        if (m_sanjiao) {
            // Follows the frame's lower edge: if the frame grows by 100, this node goes down by
            // 100.
            m_sanjiao->setPositionY(m_sanjiao->getPositionY() - (height - before.height));
        }
        if (m_scrollNode) {
            m_scrollNode->setContentSize({width, height - kScrollInset});
        }
    }
    const float viewHeight = m_scrollNode ? m_scrollNode->getContentSize().height : kMinContentHeight;
    engine::Layer* content = engine::Layer::create();
    // Never lower than three rows, so that a short view scrolls instead of cutting rows off.
    content->setContentSize({width, std::max(viewHeight, kMinContentHeight)});
    content->setPosition(engine::Vec2());
    auto* holder = engine::Node::create();
    // Put at the middle of the content's upper edge, so rows can be placed downwards with negative
    // heights whatever the content's size.
    holder->setPosition(content->getContentSize().width / 2, content->getContentSize().height);
    content->addChild(holder);
    m_scrollView = engine::ScrollView::create(engine::Size(width, viewHeight), content);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_scrollNode) {
        m_scrollNode->addChild(m_scrollView);
    }
    float y = 0;
    for (size_t i = 0; i < rows; ++i) {
        UnionResourceCell* cell = UnionResourceCell::create(m_playerInfo.getObject(), kRowTypes.at(i));
        if (!cell) {
            continue;
        }
        // Anchored at the bottom middle, so `y` is the row's lower edge: -144 for the first row,
        // -288 for the second and -432 for the third.
        cell->setAnchorPoint(engine::Vec2(0.5F, 0));
        y -= kRowHeight;
        cell->setPosition(0, y);
        holder->addChild(cell);
        m_cellArray.emplace_back(cell);
    }
    if (viewHeight < kMinContentHeight) {
        // Starts the list at its top. With a view of 300 the content of 432 is shifted by -132,
        // which brings its upper edge level with the view's.
        m_scrollView->setContentOffset(engine::Vec2(0, viewHeight - kMinContentHeight), false);
    }

    setShown(m_ironTradeNode, mainLevel >= buildings->extraResLevel1);
    // This cover depends on the target's city level, while the node above depends on the player's
    // own main building.
    setShown(m_coverNode1, m_playerInfo->mainCityLv < buildings->extraResLevel1);

    WorldNewManager* world = WorldNewManager::getInstance();
    const auto own = static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(world->selfPoint));
    const double seconds =
        world->getParadeTimeHandle(own, m_playerInfo->pointId, static_cast<WORLD_CITY_TYPE>(kCityTarget),
                                   static_cast<MARCH_METHOD_TYPE>(kTransportMethod), true, false);
    if (m_timeTxt) {
        m_timeTxt->setString(RV_SECTOA(static_cast<int>(seconds)));
    }
    readCapacityAndTax();
    // Cleared because the state is shared and outlives the window; `readCapacityAndTax` has
    // already cleared the total.
    trade().tradeOtherLoad = 0;
    schedule([this](float elapsed) { refreshChangeStatus(elapsed); }, kRefreshKey, kRefreshSeconds);
    refreshInfo();
    return true;
}

void UnionResourceTradeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_rateTxt", m_rateTxt);
    bind.member("m_loadTxt", m_loadTxt);
    bind.member("m_resTxt", m_resTxt);
    bind.member("m_infoTxt", m_infoTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_btnTrade", m_btnTrade);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_container", m_container);
    bind.member("m_tradeWood", m_tradeWood);
    bind.member("m_tradeFood", m_tradeFood);
    bind.member("m_tradeIron", m_tradeIron);
    bind.member("m_tradePlayerTxt", m_tradePlayerTxt);
    bind.member("m_coverNode1", m_coverNode1);
    bind.member("m_funNode1", m_funNode1);
    bind.member("m_funNode2", m_funNode2);
    bind.member("m_buttomNode", m_buttomNode);
    bind.member("m_scrollNode", m_scrollNode);
    bind.member("m_ironTradeNode", m_ironTradeNode);
    bind.member("m_rateTitle", m_rateTitle);
    bind.member("m_loadTitle", m_loadTitle);
    bind.member("m_loadCurrentTxt", m_loadCurrentTxt);
    bind.member("m_tradeTitle", m_tradeTitle);
    bind.member("m_sanjiao", m_sanjiao);
    bind.handler("onBtnTradeClick", this, &UnionResourceTradeWindow::onClickTrade);
    bind.handler("onDetailClick", this, &UnionResourceTradeWindow::onClickDetail);
}

// Takes the base values from the player's highest market and adjusts them by the effects:
// "5000;30" with effects of 500 and 5 gives a capacity of 5500 and a tax of 25 per cent. Without a
// market, its record or both parts of the text, the defaults stay, with no effects applied.
void UnionResourceTradeWindow::readCapacityAndTax()
{
    UnionManager& state = trade();
    state.tradeLoad = 0;
    int tax = kDefaultTax;
    int capacity = kDefaultCapacity;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    if (const int market = buildings->getMaxLvBuildingByType(kMarketType); market != 0) {
        if (const BuildDataInfoFun* record = buildings->getFuncBuildingById(market)) {
            const auto found = record->paras.find(kCapacityParam);
            std::vector<std::string> parts;
            if (found != record->paras.end()) {
                RVUsualMeths::splitStrByTag(found->second, ";", parts);
            }
            if (parts.size() >= 2) {
                capacity = static_cast<int>(static_cast<float>(std::atoi(parts[0].c_str())) +
                                            RVUsualMeths::getEffectValueById(kCapacityEffect, true));
                // The cast drops fractions, so 30 less 4.5 becomes 25 per cent.
                tax = static_cast<int>(static_cast<float>(std::atoi(parts[1].c_str())) -
                                       RVUsualMeths::getEffectValueById(kTaxEffect, true));
            }
        }
    }
    m_taxRate = tax;
    // Two forms of the same tax: whole per cents for the text, and a share for `afterTax`, 25
    // becoming 0.25.
    state.tradeTaxRate = static_cast<float>(tax * 0.01);
    state.tradeCapacity = capacity;
}

void UnionResourceTradeWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    // The rows post these notices without knowing the window. Until they are observed, a changed
    // row would not reach the shared total.
    observeUntilExit(UnionResourceCell::kChangedNotice, &UnionResourceTradeWindow::refreshTradeValue);
    observeUntilExit(UnionResourceCell::kBlinkNotice, &UnionResourceTradeWindow::showMaxRedBlind);
    claimTouches(0, false);
    setWindowTitleName(langText("230505"), "");
}

void UnionResourceTradeWindow::onExit()
{
    BasePopWindow::onExit();
}

bool UnionResourceTradeWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void UnionResourceTradeWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    refreshTradeData(true);
}

// Sets the page to nothing chosen. The labels are zeroed before `refreshTradeData`, which reads
// the arriving amounts back from them.
void UnionResourceTradeWindow::refreshInfo()
{
    for (RVLabel* label : {m_tradeWood.getObject(), m_tradeFood.getObject(), m_tradeIron.getObject()}) {
        if (label) {
            label->setString("0");
        }
    }
    trade().tradeLoad = 0;
    refreshTradeData(false);
    if (m_btnTrade) {
        m_btnTrade->setEnabled(false);
    }
}

// Puts the rate right behind its title. It depends on the title's drawn width, so it has to follow
// any change of the title's text.
void UnionResourceTradeWindow::placeRateText()
{
    if (m_rateTxt && m_rateTitle) {
        m_rateTxt->setPositionX(m_rateTitle->getPositionX() + boxWidth(m_rateTitle) + kRateGap);
    }
}

void UnionResourceTradeWindow::refreshTradeData(bool /*flag*/)
{
    if (m_rateTxt) {
        m_rateTxt->setString(std::string(RV_ITOA(m_taxRate)) + "%");
    }
    placeRateText();
    if (m_loadCurrentTxt) {
        m_loadCurrentTxt->setString(RV_ITOA(trade().tradeLoad));
        if (m_loadTitle) {
            // The title is moved left by the width of the current load, so it makes way as the
            // number gets longer.
            m_loadTitle->setPositionX(m_loadCurrentTxt->getPositionX() - boxWidth(m_loadCurrentTxt));
        }
    }
    if (m_loadTxt) {
        m_loadTxt->setString(std::string("/") + RV_ITOA(trade().tradeCapacity));
    }
    // The labels themselves are the source of the sum, so they must hold plain digits: a separator
    // would end the reading early. The button is enabled only if something arrives after tax, so a
    // single unit taxed down to 0 is not enough.
    long arriving = 0;
    for (const RVLabel* label : {m_tradeWood.getObject(), m_tradeFood.getObject(), m_tradeIron.getObject()}) {
        if (label) {
            arriving += std::atol(label->getString().c_str());
        }
    }
    if (m_btnTrade) {
        m_btnTrade->setEnabled(arriving > 0);
    }
}

// Answers a row's change by recounting every row instead of adding a difference, so the total
// cannot drift. The notice carries the row's type as text; without it no row matches and the load
// of the others equals the total.
void UnionResourceTradeWindow::refreshTradeValue(engine::Ref* object)
{
    if (m_scrollView) {
        // Stops the list from scrolling along while a slider is dragged. The scheduled
        // `refreshChangeStatus` switches it back on within about 0.1 seconds, and each further
        // change switches it off again.
        m_scrollView->setTouchEnabled(false);
    }
    const auto* changed = dynamic_cast<const engine::String*>(object);
    const std::string changedType = changed ? changed->getCString() : std::string();
    UnionManager& state = trade();
    int64_t total = 0;
    int64_t others = 0;
    for (const auto& cell : m_cellArray) {
        const int32_t load = cell->load();
        RVLabel* label = nullptr;
        switch (cell->getResType()) {
        case trade_resource::kWood:
            label = m_tradeWood;
            break;
        case trade_resource::kIron:
            label = m_tradeIron;
            break;
        case trade_resource::kFood:
            label = m_tradeFood;
            break;
        default:
            break;
        }
        if (label) {
            label->setString(std::to_string(afterTax(cell->getAmount())));
        }
        total += load;
        if (changedType != std::to_string(cell->getResType())) {
            others += load;
        }
    }
    // Added up in 64 bits and capped, as several rows at the int limit would overflow an int.
    state.tradeLoad = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    state.tradeOtherLoad = static_cast<int32_t>(std::min<int64_t>(others, std::numeric_limits<int32_t>::max()));
    refreshTradeData(false);
}

// Runs on the timer set in `init`, not on an event, so scrolling comes back without the row having
// to report the end of a drag.
void UnionResourceTradeWindow::refreshChangeStatus(float /*elapsed*/)
{
    if (m_scrollView) {
        m_scrollView->setTouchEnabled(true);
    }
}

void UnionResourceTradeWindow::showMaxRedBlind(engine::Ref* /*object*/)
{
    if (!m_loadTxt) {
        return;
    }
    // Ends a blink still running, so quick presses do not stack. The new one finishes at full
    // green and scale 1, which also repairs a label stopped halfway.
    m_loadTxt->stopAllActions();
    engine::Action* blink = engine::Spawn::create(engine::ScaleTo::create(0.1F, 1.05F),
                                                  engine::Sequence::create(engine::TintTo::create(0.25F, 255, 0, 0),
                                                                           engine::TintTo::create(0.01F, 0, 244, 0),
                                                                           engine::ScaleTo::create(0.08F, 1.0F)));
    blink->setTag(-1);
    m_loadTxt->runAction(blink);
}

// Sends the trade after two local checks, each with its own message: first the distance to the
// target, then a free march. A failed check leaves the chosen amounts in place.
void UnionResourceTradeWindow::onClickTrade()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const engine::Vec2 target = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_playerInfo->pointId));
    const double distance = WorldNewManager::getHandleDistanceHandle(world->selfPoint, target, false, false, false);
    if (distance > WorldData::shared()->worldConfig.marchValues.at(1)) {
        RVUsualMeths::flyTips(langText("200304"), engine::Color3B(255, 0, 0), 0.5F);
        return;
    }
    const unsigned most = world->getMaxParadeCount();
    if (world->getCurrentParadeCount() >= most) {
        world->showParadeAlert(static_cast<int32_t>(most));
        return;
    }
    DceWorldOpt request;
    request.set_type(WorldOp::SendMarch);
    request.set_gridid(m_playerInfo->pointId);
    request.set_taruserid(m_playerInfo->uid);
    ExMarchUse* use = request.mutable_marchuse();
    use->set_marchtype(kTradeMarch);
    // The amounts go out before tax. With only two rows the iron entry is past the end and is left
    // out, which does not shift the others since it comes last.
    for (const size_t row : kSentRows) {
        if (row < m_cellArray.size()) {
            use->add_res(static_cast<int64_t>(m_cellArray[row]->getAmount()));
        }
    }
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &UnionResourceTradeWindow::tradeSuccessBack, nullptr));
    net->SendMessage(kMessageId<DceWorldOpt>, request, true);
    if (m_btnTrade) {
        m_btnTrade->setEnabled(false);
    }
}

void UnionResourceTradeWindow::tradeSuccessBack(engine::Ref* /*object*/)
{
    // Keeps the window alive to the end of this method, since `removeAllPopupView` takes it off
    // the screen and may drop the last other reference.
    engine::RefPtr<UnionResourceTradeWindow> hold(this);
    for (const auto& cell : m_cellArray) {
        // The rows reset silently, so the shared total and the labels are cleared separately
        // below.
        cell->updateData();
    }
    trade().tradeLoad = 0;
    refreshInfo();
    bus()->postNotification("city_resources_update");
    RVUsualMeths::flyTip("", "", langText("230514"), kHintFirstValue, 0.0F, false, kHintNumber);
    PopupWindowManager::getInstance()->removeAllPopupView();
    SceneNewManager::getInstance()->gotoSceneById(kWorldScene, false, true, -1);
}

void UnionResourceTradeWindow::onClickDetail()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("220396"), engine::TextHAlignment::Center), false, true, nullptr);
}

/*
 * Shows what an action lacks and its price in gold, then runs the caller's callback on OK or
 * simply closes. `init` stores the amounts and texts, loads the layout, which fills the label
 * members through `bindLayout`, and then writes the texts and builds the row of missing amounts.
 * OK, Cancel and a touch outside the panel all end in the popup manager removing the window.
 */
#include "view/popup/DialogComfirmWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kButtonKey = "220128";
constexpr const char* kPromptKey = "220156";
constexpr const char* kNeedKey = "220157";
constexpr const char* kTitleKey = "220157";

/// The row: an icon, then its number 2 points on, then the next icon.
constexpr int kIconStep = 30;
constexpr int kNumberGap = 2;
constexpr int kNumberStep = 110;
constexpr int kItemIconSize = 60;
const engine::Color3B kMissingColour{255, 0, 0};

} // namespace

// A window whose `init` fails is deleted directly, as it has not been autoreleased yet. One that
// succeeds is handed back autoreleased, so the caller must show or retain it.
DialogComfirmWindow* DialogComfirmWindow::createWith(int food, int wood, int iron, int silver, int money, int gold,
                                                     int item, engine::Ref* target, std::function<void()> callback,
                                                     const std::string& prompt, const std::string& buttonText)
{
    auto* window = new DialogComfirmWindow();
    if (!window->init(food, wood, iron, silver, money, gold, item, target, std::move(callback), prompt, buttonText)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool DialogComfirmWindow::init(int food, int wood, int iron, int silver, int money, int gold, int item,
                               engine::Ref* target, std::function<void()> callback, const std::string& prompt,
                               const std::string& buttonText)
{
    // Stored before anything else because the label texts and `layOutMissing` read these members
    // further down.
    m_food = food;
    m_wood = wood;
    m_iron = iron;
    m_silver = silver;
    m_money = money;
    m_gold = gold;
    m_item = item;
    m_target = target;
    m_callback = std::move(callback);
    m_prompt = prompt;
    m_buttonText = buttonText;
    if (!BasePopWindow::init()) {
        return false;
    }
    claimTouches(kTouchPriority);
    // Has to come before the label code: the members are null until the layout binds them, and one
    // that the layout does not supply stays null, hence the checks below.
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_useGoldTxt) {
        m_useGoldTxt->setString(RV_ITOA(m_gold));
    }
    if (m_btnTxt) {
        m_btnTxt->setString(langText(kButtonKey));
    }
    if (m_tipTxt) {
        m_tipTxt->setString(langText(kPromptKey));
    }
    if (m_needTip) {
        m_needTip->setString(langText(kNeedKey));
    }
    if (m_titleText) {
        m_titleText->setString(langText(kTitleKey));
    }
    // Runs after the default texts are set, so that the caller's wording replaces them.
    if (!m_prompt.empty() && m_tipTxt) {
        m_tipTxt->setString(m_prompt);
    }
    if (!m_buttonText.empty() && m_btnTxt) {
        m_btnTxt->setString(m_buttonText);
    }
    layOutMissing();
    return true;
}

// Walks the kinds in a fixed order with `x` as a running cursor, adding an icon and a number for
// each one that is lacking, then shifts the whole row to centre it.
void DialogComfirmWindow::layOutMissing()
{
    struct Kind {
        int amount = 0;
        const char* icon = nullptr;
        float fontSize = 0;
        bool fitted = false;
    };
    // Gold is not in the table, since it is the price and goes to `m_useGoldTxt`. The item always
    // has the same picture and is the one icon fitted to a maximum size.
    const Kind kinds[] = {
        {m_food, "icon_food.png", 24, false}, {m_wood, "icon_wood.png", 24, false},
        {m_iron, "icon_iron.png", 24, false}, {m_silver, "icon_silver.png", 24, false},
        {m_money, "ui_money.png", 22, false}, {m_item, "item_039.png", 22, true},
    };
    int x = 0;
    for (const Kind& kind : kinds) {
        // A kind that is not lacking takes no room, so the later ones close up.
        if (kind.amount <= 0) {
            continue;
        }
        if (engine::Sprite* icon = RVReloadRes::create_sprite(kind.icon)) {
            if (kind.fitted) {
                RVUsualMeths::setSpriteMaxSize(icon, kItemIconSize, true);
            }
            icon->setPosition(engine::Vec2(static_cast<float>(x), 0));
            if (m_resNode) {
                m_resNode->addChild(icon);
            }
        }
        // Advances even when the icon could not be made, so the number keeps its place.
        x += kIconStep;
        RVLabel* number = RVLabel::create(RV_ITOA_K(kind.amount), kind.fontSize);
        number->setAnchorPoint(engine::Vec2(0, 0.5F));
        number->setColor(kMissingColour);
        number->setVerticalAlignment(engine::TextVAlignment::Top);
        number->setHorizontalAlignment(engine::TextHAlignment::Left);
        number->setPosition(engine::Vec2(static_cast<float>(x + kNumberGap), 0));
        if (m_resNode) {
            m_resNode->addChild(number);
        }
        x += kNumberStep;
    }
    if (m_resNode) {
        // Moves the row left by half its width, leaving out the last icon step. Two kinds bring
        // `x` to 280, so the row is placed at -(280 - 30) / 2 = -125; one kind gives -55.
        m_resNode->setPositionX(static_cast<float>((0 - (x - kIconStep)) / 2));
    }
}

// The strings are the names looked up for the layout, so they must change together with it.
void DialogComfirmWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnTxt", m_btnTxt);
    bind.member("m_tipTxt", m_tipTxt);
    bind.member("m_needTip", m_needTip);
    bind.member("m_resNode", m_resNode);
    bind.member("m_useGoldTxt", m_useGoldTxt);
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_titleText", m_titleText);
    bind.handler("keyPressedBtnOk", this, &DialogComfirmWindow::onOkClick);
    bind.handler("keyPressedBtnCancel", this, &DialogComfirmWindow::onCancelClick);
}

void DialogComfirmWindow::onOkClick()
{
    // The callback runs while the window is still open. The target serves here only as a
    // condition, because the callback already carries the object it calls. Without either, OK just
    // closes.
    if (m_target && m_callback) {
        m_callback();
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void DialogComfirmWindow::onCancelClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Returning false for a touch on the panel leaves it unclaimed by this window. A touch elsewhere
// acts as Cancel and is claimed; with no `m_touchNode` bound, that goes for every touch.
bool DialogComfirmWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    if (m_touchNode && isNodeContainTouch(m_touchNode, touch)) {
        return false;
    }
    onCancelClick();
    return true;
}

DialogComfirmWindow::~DialogComfirmWindow() = default;

// Asks the player to pay gold for the resources an action lacks: the missing amounts, the price, OK and a way out.
// The caller computes the amounts and the price; its callback checks the gold and sends the request.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/widgets/ControlButton.h"
#include "view/popup/BasePopWindow.h"

#include <functional>
#include <string>

class DialogComfirmWindow : public engine::Creatable<DialogComfirmWindow, BasePopWindow> {
public:
    ~DialogComfirmWindow() override;
    static constexpr std::string_view kLayout = "ConfirmDialogWindow";
    static constexpr int kTouchPriority = 1;

    /// The missing amounts (0 for none), the gold price, and the method of the target that OK calls; empty texts
    /// keep the defaults. The target is not retained: it is the window below, which outlives the dialog.
    template <class T>
    static DialogComfirmWindow* create(int food, int wood, int iron, int silver, int money, int gold, int item,
                                       T* target, void (T::*method)(), const std::string& prompt,
                                       const std::string& buttonText)
    {
        std::function<void()> callback;
        if (target && method) {
            callback = [target, method] { (target->*method)(); };
        }
        return createWith(food, wood, iron, silver, money, gold, item, target, std::move(callback), prompt, buttonText);
    }

    bool init(int food, int wood, int iron, int silver, int money, int gold, int item, engine::Ref* target,
              std::function<void()> callback, const std::string& prompt, const std::string& buttonText);

    void onOkClick();
    void onCancelClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// Where the row of missing amounts begins; read by tests and callers that place beside it.
    engine::Node* getResourceRow() const { return m_resNode; }

private:
    static DialogComfirmWindow* createWith(int food, int wood, int iron, int silver, int money, int gold, int item,
                                           engine::Ref* target, std::function<void()> callback,
                                           const std::string& prompt, const std::string& buttonText);
    void bindLayout(LayoutBindings& bind) override;
    void layOutMissing();

    SafeObject<RVLabel> m_btnTxt;
    SafeObject<RVLabel> m_tipTxt;
    SafeObject<RVLabel> m_needTip;
    SafeObject<engine::Node> m_resNode;
    SafeObject<RVLabel> m_useGoldTxt;
    SafeObject<engine::ControlButton> m_btnOk;
    SafeObject<engine::Node> m_touchNode;
    engine::Ref* m_target = nullptr;
    SafeObject<RVLabel> m_titleText;
    int m_food = 0;
    int m_wood = 0;
    std::function<void()> m_callback;
    int m_silver = 0;
    int m_money = 0;
    int m_iron = 0;
    int m_item = 0;
    std::string m_buttonText;
    int m_gold = 0;
    std::string m_prompt;
};

// The commander's rename: every change of the typed name is tested against the name rules at once, a name that
// passes them is asked of the server, and confirming spends a rename item, or its gold price after a question.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include <string>

class RVInputFieldMultiLine;
class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class ChangeNameWindow : public engine::Creatable<ChangeNameWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "NameChange";
    static constexpr int kRenameItem = 200021;
    static constexpr const char* kRenameItemText = "200021";
    /// A name's length in units: a one-byte character counts 1, any other 2.
    static constexpr int kLongestName = 16;
    static constexpr int kShortestName = 4;
    static constexpr int kUnitWeight = 2;
    /// The field takes twice as many bytes as the longest name has units.
    static constexpr int kInputLimit = 2 * kLongestName;
    /// The HUD reopens this window by this type when the player comes back from the gold store.
    static constexpr int kReturnType = 3;
    /// Tags of the two marks under `m_nameOkNode`.
    static constexpr int kInvalidMark = 0;
    static constexpr int kValidMark = 1;

    ChangeNameWindow();
    ~ChangeNameWindow() override;

    /// The item id plays no part: every check is of the rename item.
    virtual bool init(const std::string& itemId);
    void onEnter() override;
    void onExit() override;
    /// The back key leaves the window open; touches are swallowed at the default priority.
    virtual void keyBackClicked() {}
    virtual bool isSwallow() const { return true; }
    virtual int getPriority() const { return 0; }

    void onOkBtnClick();
    void onClickCloseBtn();
    void chechNameFun(float unused);
    void checkSuccess(engine::Ref* reply);
    void checkResult();
    void onOKCostGold();
    void onEditTextEvent();
    void onInputFieldCloseEvent();
    void resetButtonState();
    void changeViewCloseCallBack();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVInputFieldMultiLine* getInput() const { return m_nameInput; }
    engine::ControlButton* getOkButton() const { return m_okBtn; }
    RVLabel* getMessageLabel() const { return m_msgLabel; }
    const std::string& getCheckedName() const { return m_checkedName; }
    bool isNameInvalid() const { return m_nameInvalid; }
    /// Which mark shows: 1 valid, 0 invalid, -1 none.
    int shownMark() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void showRemaining(int units);
    void refuse(const std::string& key);
    void showMark(bool valid);
    static bool holdsRenameItem();

    SafeObject<RVInputFieldMultiLine> m_nameInput;
    std::string m_checkedName;
    bool m_nameInvalid = false;
    int m_maxNameLen = kLongestName;

    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_nickNameTitle;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_nameOkNode;
    SafeObject<engine::Node> m_bg;
    SafeObject<RVLabel> m_btnText;
    SafeObject<RVLabel> m_goldNum;
    SafeObject<engine::Sprite> m_goldIcon;
};

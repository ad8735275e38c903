// Founding an alliance: a name checked as it is typed, first here and then by the server, an introduction, the
// founding cost (free from a Keep level on) and the creation request. The alliance list's create button opens it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/EditBox.h"

#include <string>
#include <string_view>

class RVInputFieldMultiLine;
class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CreatUnionWindow : public engine::Creatable<CreatUnionWindow, BasePopWindow>, public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "UnionCreateUnionWindow";
    /// What the alliance list passes.
    static constexpr float kDefaultValue = 11;
    static constexpr int kNameMaxChars = 12;
    static constexpr int kIntroMaxChars = 199;
    static constexpr int kRefusedMarkTag = 0;
    static constexpr int kAcceptedMarkTag = 1;
    /// The "union_language" rows start at this id.
    static constexpr int kLanguageRowBase = 9500;

    CreatUnionWindow();
    ~CreatUnionWindow() override;

    virtual bool init(float value);
    void onEnter() override;
    void onExit() override;

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void checkNameHandle(float ignored = 0);
    void onCheckUnionName(engine::Ref* object);
    void onCheckUnionTag(engine::Ref* object) {}
    void onCreateUnion(engine::Ref* object);
    void createFailBack(engine::Ref* object);
    void createSuccessBack();
    void onCreateClick();
    void onCancelClick() { dealRemoveSelf(); }
    void onCloseClick() { dealRemoveSelf(); }
    void onNameBgClick();

    /// The founding cost now: the configured gold below the free Keep level, else 0.
    static int foundingCost();
    /// The language code a new alliance takes: the "union_language" row whose code the device language holds, else
    /// the row without a code.
    static std::string setDefaultUnionLanguge();

    /// Unused properties of the window, kept for the layout's accessors.
    virtual const std::string& getName() const { return m_nameProperty; }
    virtual void setName(const std::string& value) { m_nameProperty = value; }
    virtual const std::string& getAllianceTag() const { return m_tagProperty; }
    virtual void setAllianceTag(const std::string& value) { m_tagProperty = value; }
    virtual const std::string& getSymbol() const { return m_symbolProperty; }
    virtual void setSymbol(const std::string& value) { m_symbolProperty = value; }
    virtual const std::string& getLanguage() const { return m_languageProperty; }
    virtual void setLanguage(const std::string& value) { m_languageProperty = value; }

    engine::EditBox* getNameBox() const { return m_nameBox; }
    RVInputFieldMultiLine* getIntroField() const { return m_introField; }
    engine::ControlButton* getCreateButton() const { return m_btnCreate; }
    RVLabel* getStatusLabel() const { return m_step1ContentLabel; }
    engine::Node* getNameOkNode() const { return m_nameOkNode; }
    const std::string& getLastCheckedName() const { return m_lastCheckedName; }

    /// The window's own loading sprite: made on first use, kept for the next request until the window goes.
    void addLoadAni();

private:
    void bindLayout(LayoutBindings& bind) override;
    void showNameMarks(bool usable);

    float m_value = kDefaultValue;
    std::string m_lastCheckedName;
    std::string m_nameProperty;
    std::string m_tagProperty;
    std::string m_symbolProperty;
    std::string m_languageProperty;

    SafeObject<RVLabel> m_step1TitleLabel;
    SafeObject<RVLabel> m_step1ContentLabel;
    SafeObject<engine::Node> m_nameOkNode;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::ControlButton> m_btnCreate;
    SafeObject<RVLabel> m_allianceBtnTitle;
    SafeObject<RVLabel> m_createBtnCost;
    SafeObject<engine::ControlButton> m_btnCancel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_enterNameTxt;
    SafeObject<RVLabel> m_unionTitleTxt;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Sprite> m_iconGold;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_second;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::EditBox> m_nameBox;
    SafeObject<engine::Sprite> m_loadingSprite;
    SafeObject<RVInputFieldMultiLine> m_introField;
};

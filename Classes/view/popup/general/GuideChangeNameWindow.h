// The tutorial's naming step: a male or a female portrait, and the player's name, confirmed with the server.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

// Only declared here, like the engine types below. That is enough for pointers and SafeObject
// members; code that calls into these types has to include their own headers.
class RVLabel;

namespace engine {
class ControlButton;
class EditBox;
class Scale9Sprite;
class Sprite;
} // namespace engine

class GuideChangeNameWindow : public engine::Creatable<GuideChangeNameWindow, BasePopWindow> {
public:
    /// The two portraits offered.
    static constexpr int kMale = 1;
    // Zero is a real choice, so compare a selected profile with these constants and do not test it
    // as true or false.
    static constexpr int kFemale = 0;

    GuideChangeNameWindow();
    // Defined out of line, so that the SafeObject members can be destroyed where the
    // forward-declared types are complete.
    ~GuideChangeNameWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initParticles();
    void setProfileActive(engine::Node* profile, bool active, bool animated);
    void onOkBtnClick();
    void checkInputContent();
    void checkInputContentBack(engine::Ref* object);
    void changeNameSucceedBack(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getSelectedProfile() const { return m_selectedProfile; }
    bool isNameAccepted() const { return m_nameAccepted; }
    engine::EditBox* getInputBox() const { return m_inputBox; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void selectMale();
    void selectFemale();
    void showMessage(const std::string& text, bool error);
    void refuse(const std::string& key);

    SafeObject<engine::EditBox> m_inputBox;
    // Starts on a valid portrait, so getSelectedProfile returns 1 until a selection changes it.
    int m_selectedProfile = kMale;
    std::string m_portrait;
    // Starts true, so isNameAccepted answers true before any text has been checked; a true result
    // alone does not show that a check has run.
    bool m_nameAccepted = true;
    bool m_swiping = false;
    std::string m_lastText;

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::Node> m_profileFemale;
    SafeObject<engine::Node> m_profileMale;
    SafeObject<engine::Node> m_touchNode;
    // Valid indices run from 0 to 7; code that walks the holders depends on this size.
    SafeObject<engine::Node> m_particleHolders[8];
    SafeObject<engine::Scale9Sprite> m_boxBG;
    SafeObject<engine::Sprite> m_inputBG;
    SafeObject<engine::Sprite> m_lightBack_f;
    SafeObject<engine::Sprite> m_lightFront_f;
    SafeObject<engine::Sprite> m_lightBack_m;
    SafeObject<engine::Sprite> m_lightFront_m;
};

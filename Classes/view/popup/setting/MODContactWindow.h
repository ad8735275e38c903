// The page through which a player reaches the game's moderators: an introduction, the flag of the moderator
// language the player chose, the grid of moderator languages, the longer introduction (from Keep level 10), and
// the contact and mail buttons. Also the parts that the moderator pages share: the language names and flags, the
// extra screen height, the tiled ground and the two fires.
#pragma once

#include "Ext/GUI/RVLabel.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/widgets/ControlButton.h"

#include <string>

namespace moderator {

/// What `getStringByType` answers for a type.
inline constexpr int kFlagImage = 0;
inline constexpr int kLanguageName = 1;
/// The stored moderator language, and what it reads as while nothing is stored.
inline constexpr const char* kLanguageKey = "usd_mod_language";
inline constexpr const char* kDefaultLanguage = "en";
/// Posted with the chosen code (a text object) once a moderator language is stored.
inline constexpr const char* kFlagChanged = "changeFlagIcon";

/// The screen height beyond the design height, as a whole number; negative on shorter screens.
float extraScreenHeight();
/// Tiles of the ground picture from the container's foot up to the screen's height.
void addTiledBackground(engine::Node* container);
/// The four fire effects, once into each holder.
void addFires(engine::Node* first, engine::Node* second);
/// The flag image's scale in a holder: wide flags shrink more.
float flagScale(const engine::Node* flag, float wideScale, float narrowScale);

} // namespace moderator

/// A moderator language's own name (type 1) or its flag image (type 0); an empty text for an unknown code or type.
std::string getStringByType(const std::string& code, int type);

class MODContactWindow : public engine::Creatable<MODContactWindow, BasePopWindow> {
public:
    ~MODContactWindow() override;
    static constexpr const char* kLayout = "MODContactView";
    static constexpr int kFlagTag = 111;
    static constexpr int kOldFlagTag = 222;
    static constexpr float kWideFlag = 111;
    static constexpr float kWideFlagScale = 0.6776F;
    static constexpr float kNarrowFlagScale = 0.88F;
    /// The Keep level from which the longer introduction opens.
    static constexpr int kIntroLevel = 10;

    bool init();
    void onEnter() override;

    /// Shows the flag of the language code the object holds.
    virtual void changeFlagIcon(engine::Ref* object);
    /// Asks for nothing: no request of the game names the moderators' languages.
    void getMODLangFromSever() {}
    /// Keeps the "langlist" array of the answer as the moderator language list; anything else leaves no list.
    void getMODLangFromSeverBack(engine::Ref* object);
    /// Opens the conversation with the moderator the answer names ("uid", "name", "lang").
    void onGetModDataBackHandler(engine::Ref* object);
    void addBackground();

    void onClickSendMailHandler() {}
    void onClickIntroHandler();
    void onClickLanBtn();
    void onClickMailBtn() {}

    engine::Array* languageList() const { return m_languages; }
    engine::Node* flagHolder() const { return m_lanNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void showFlag(const std::string& code);

    SafeObject<engine::ControlButton> m_contactBtn;
    SafeObject<engine::ControlButton> m_howToBtn;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<RVLabel> m_introText;
    SafeObject<engine::Node> m_bgContainer;
    SafeObject<engine::Node> m_fireNode1;
    SafeObject<engine::Node> m_fireNode2;
    SafeObject<engine::Node> m_lanNode;
    SafeObject<engine::ControlButton> m_lanBtn;
    SafeObject<engine::ControlButton> m_mailBtn;
    SafeObject<engine::Array> m_languages;
};

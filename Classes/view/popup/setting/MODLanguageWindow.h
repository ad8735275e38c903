// The grids of moderator languages, four flags a row. `MODLanguageWindow2` shows the languages the moderators speak
// (the contact page's list); `MODLanguageWindow` the interface languages the server offers, and closes at a touch
// outside its list. A tapped flag stores its language as the moderator language and tells the contact page.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

namespace moderator {
/// Flags a row, and the step from one flag to the next.
inline constexpr size_t kFlagColumns = 4;
inline constexpr float kFlagStepX = 153;
inline constexpr float kFlagStepY = 150;
} // namespace moderator

/// One flag of a moderator language grid.
class MODLangViewCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~MODLangViewCell() override;
    static constexpr const char* kLayout = "MODLanguageViewCell";
    static constexpr float kNameFontSize = 20;
    static constexpr float kWideFlagScale = 0.77F;
    static constexpr float kTapSlack = 30;
    static constexpr int kTouchPriority = 1;

    static MODLangViewCell* create(const std::string& code);
    virtual bool init(const std::string& code);
    void setCellData(const std::string& code);
    /// Stores the language, closes the grid's page and tells the contact page.
    void dealTouchEvent();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

    const std::string& code() const { return m_code; }
    engine::Node* flagHolder() const { return m_picNode; }
    engine::Scale9Sprite* tapArea() const { return m_iconBG; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabelTTF> m_name;
    SafeObject<engine::Scale9Sprite> m_iconBG;
    std::string m_code;
    std::string m_codeCopy;
    engine::Vec2 m_touchBegan;
    bool m_touchRegistered = false;
};

/// The languages the moderators speak, as a page in the HUD frame.
class MODLanguageWindow2 : public engine::Creatable<MODLanguageWindow2, BasePopWindow> {
public:
    ~MODLanguageWindow2() override;
    static constexpr const char* kLayout = "MODLanguageView2";
    /// The list's frame ends this far above the foot of the screen.
    static constexpr float kListGap = 40;
    static constexpr float kSubTitleRise = 50;

    /// The entries are dictionaries whose "lang" is a language code.
    virtual bool init(engine::Array* languages);
    void addText();
    void addBackground();

    engine::ScrollView* scrollView() const { return m_scroll; }
    engine::Node* cellHolder() const { return m_cells; }
    engine::Node* container() const { return m_container; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Array> m_languages;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_bgContainer;
    SafeObject<engine::Node> m_fireNode1;
    SafeObject<engine::Node> m_fireNode2;
    SafeObject<RVLabel> m_subTitle;
    SafeObject<engine::Scale9Sprite> m_upSpr;
    SafeObject<engine::Scale9Sprite> m_libBg;
    SafeObject<engine::Node> m_cells;
};

/// The interface languages the server offers, as a dialog that closes at a touch outside its list.
class MODLanguageWindow : public engine::Creatable<MODLanguageWindow, BasePopWindow> {
public:
    ~MODLanguageWindow() override;
    static constexpr const char* kLayout = "MODLanguageView";
    static constexpr int kTouchPriority = 1;

    bool init();
    /// Refills the grid from the language switches.
    void setData();
    void touchEvent() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

    const std::vector<std::string>& entries() const { return m_entries; }
    engine::Node* listNode() const { return m_listNode; }
    engine::Node* totalNode() const { return m_totalNode; }
    engine::Scale9Sprite* listBackground() const { return m_listBG; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_translationTitle;
    SafeObject<RVLabel> m_translationDes;
    SafeObject<engine::Scale9Sprite> m_listBG;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_totalNode;
    std::vector<std::string> m_entries;
    engine::Vec2 m_touchBegan;
};

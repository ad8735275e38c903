// The language settings page: a flag for each interface language the server offers. A confirmed choice stores the
// language, reloads the texts and tables and signs the player out and in again. The same list row can show the chat
// translation switches, which no list of the game holds today.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string>
#include <vector>

/// The interface languages, index for index with the world state's language switches.
struct LanguageRow {
    const char* langType;
    /// The language's own name, in its own script.
    const char* langName;
    /// The flag, without ".png".
    const char* langIcon;
    /// The key of the language's name in the player's language.
    const char* langCode;
};
extern const std::array<LanguageRow, 13> kLanguageRows;

/// One flag of the language grid.
class LanguageSettingCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~LanguageSettingCell() override;
    static constexpr const char* kLayout = "LanguageConfigItem";
    static constexpr float kTapSlack = 30;
    static constexpr int kTouchPriority = 2;

    static LanguageSettingCell* create(const std::string& index);
    virtual bool init(const std::string& index);
    void setCellData(const std::string& index);
    /// Applies the confirmed choice.
    void dealTouchEvent();
    void cancelChangeLanguage() {}

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

    const std::string& code() const { return m_code; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    std::string m_entry;
    std::string m_code;
    std::string m_nameKey;
    engine::Vec2 m_touchBegan;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_name;
    SafeObject<engine::Scale9Sprite> m_iconBG;
    SafeObject<engine::Sprite> m_flagIcon;
    bool m_touchRegistered = false;
};

/// One translation switch; stored as "1" (closed) or an empty text (open).
class LanguageTranslateCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~LanguageTranslateCell() override;
    static constexpr const char* kLayout = "TransConfigItem";
    static constexpr const char* kKeyPrefix = "LanguageTranslation.set.";
    static constexpr float kTapSlack = 30;
    static constexpr int kTouchPriority = 2;

    static LanguageTranslateCell* create(engine::Dictionary* row);
    virtual bool init(engine::Dictionary* row);
    void setCellData(engine::Dictionary* row);
    /// Flips the switch.
    void dealTouchEvent();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    std::string storeKey() const;
    void showClosed(bool closed);

    engine::Vec2 m_touchBegan;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::Sprite> m_touchBtnCloseBg;
    SafeObject<engine::Sprite> m_touchBtn;
    SafeObject<engine::Dictionary> m_row;
    SafeObject<engine::Sprite> m_touchBtnOpenBg;
    bool m_touchRegistered = false;
};

/// A row of the list: the flag grid ("0") or the translation switches ("1").
class LanguageSettingTranslateCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~LanguageSettingTranslateCell() override;
    static constexpr const char* kLayout = "TransItem";
    static constexpr const char* kLanguages = "0";
    static constexpr const char* kTranslations = "1";

    static LanguageSettingTranslateCell* create(const std::string& section);
    virtual bool init(const std::string& section);
    void setData(const std::string& section);
    void touchEvent() {}

    bool onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override { return false; }
    void onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

    engine::Node* listNode() const { return m_listNode; }
    engine::Node* totalNode() const { return m_totalNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void showLanguages();
    void showTranslations();

    std::string m_section;
    engine::Vec2 m_touchBegan;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_totalNode;
    std::vector<std::string> m_entries;
    SafeObject<RVLabel> m_translationTitle;
    SafeObject<RVLabel> m_translationDes;
};

class LanguageSettingWindow : public engine::Creatable<LanguageSettingWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public DefaultTableViewDelegate {
public:
    ~LanguageSettingWindow() override;
    static constexpr const char* kLayout = "LanguageConfigWindow";
    static constexpr int kPopupViewType = 11;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 353;
    static constexpr float kFlagRowHeight = 150;

    virtual bool init();
    void onEnter() override;

    /// The flag image, without ".png", of a language code; empty for a code the game does not know.
    static std::string getLangIconByType(const std::string& code);
    /// The languages offered: the table indexes whose switch is 0.
    static std::vector<int> offeredLanguages();
    /// The list holds the language section alone.
    void setDataList();

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* /*table*/) override { return {kRowWidth, kRowHeight}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* table() const { return m_table; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::TableView> m_table;
    std::vector<std::string> m_entries;
};

class LanguageSettingTool {
public:
    /// No id has more languages today.
    static int getMoreLanguageById(const std::string& /*id*/) { return 0; }
};

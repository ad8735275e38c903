// The row of languages in the edit page's language panel: the languages of the language table with their flags,
// the alliance's present one marked. Tapping a language marks it and asks the server to make it the alliance's.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}
class RVLabel;

/// One language of the row.
class LangListCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UpdateUnionLanguageItem";
    static constexpr int kMarkTag = 1;
    static constexpr float kWidth = 280;
    static constexpr float kHeight = 100;

    LangListCell();
    ~LangListCell() override;
    static LangListCell* create(const std::string& nameKey, const std::string& icon, bool selected);
    bool init(const std::string& nameKey, const std::string& icon, bool selected);
    void setData(const std::string& nameKey, const std::string& icon, bool selected);
    void setCelect(bool selected);

    /// The listed row it shows.
    int getListIndex() const { return m_listIndex; }
    void setListIndex(int index) { m_listIndex = index; }
    engine::Node* getClickNode() const { return m_clickNode; }
    bool isMarked() const;
    RVLabel* getLangText() const { return m_langText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_nameKey;
    std::string m_icon;
    bool m_selected = false;
    int m_listIndex = -1;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Node> m_celectNode;
    SafeObject<RVLabel> m_langText;
    SafeObject<engine::Sprite> m_langFlag;
};

class LangList : public engine::Node,
                 public DefaultTableViewDelegate,
                 public engine::TableViewDataSource,
                 public engine::TouchDelegate {
public:
    static constexpr int kFirstRow = 9500;
    static constexpr int kNone = 999;
    /// Width of a table cell; a language stands half a step further in for each index.
    static constexpr int kCellStep = 100;
    /// Languages that a row shows without scrolling; a longer row gains empty slots up to its last language.
    static constexpr int kShownCount = 4;
    static constexpr float kTapSlop = 30;
    static constexpr const char* kChangedNotice = "MODIFY_ALLIANCE_LANG_MSG";

    explicit LangList(engine::Node* host);
    ~LangList() override;
    static LangList* create(engine::Node* host);
    bool init();
    void onEnter() override;
    void onExit() override;

    void changeLangSuccessBack(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getCount() const { return m_count; }
    int getSelected() const { return m_selected; }
    const std::vector<std::string>& getCodes() const { return m_codes; }
    const std::vector<SafeObject<LangListCell>>& getCells() const { return m_cells; }
    engine::TableView* getTable() const { return m_table; }

private:
    engine::Vec2 placeOf(int index) const;
    /// Slots of the table: one per language, and past four languages as many more as reach the last one's end.
    int slotCount() const;

    SafeObject<engine::TableView> m_table;
    /// The panel node that holds the list; not held, as it holds the list.
    engine::Node* m_host = nullptr;
    std::vector<std::string> m_names;
    std::vector<std::string> m_codes;
    std::vector<std::string> m_icons;
    int m_count = 0;
    int m_cellStep = kCellStep;
    /// How far into a language's cell its drawing and tap area reach.
    float m_cardReach = LangListCell::kWidth;
    int m_selected = kNone;
    std::vector<SafeObject<LangListCell>> m_cells;
    bool m_touchRegistered = false;
};
